using System.Collections.Generic;

// The current profile's completed events; none without a profile holding a career record.
public static class CompletedEvents
{
    // The current profile when it holds a career record, else none.
    public static PlayerProfile CurrentProfile()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (ReferenceEquals(manager, null) || manager == null)
            return null;
        PlayerProfile profile = manager.Current;
        return profile != null && profile.Data != null ? profile : null;
    }

    public static List<int> Current()
    {
        PlayerProfile profile = CurrentProfile();
        return profile != null ? profile.GetCompletedEventIds() : null;
    }
}

// The performance index and tier of the player's current car, as the car display shows them.
public static class CarDisplayProgress
{
    public static int GetIndex()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetOrCreateGarageCar().DefinitionNumber : 0;
    }

    public static int GetTier()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? (int)profile.GetOrCreateGarageCar().Tier : 0;
    }

    // The car's place in its tier's rating bracket, 0-1.
    public static float GetTierProgress()
    {
        return PerformanceRatingRun.TierProgress(GetIndex(), GetTier());
    }
}
