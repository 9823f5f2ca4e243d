using System.Collections.Generic;

// The current profile's completed events; none without a profile.
public static class CompletedEvents
{
    public static PlayerProfile CurrentProfile()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        return manager != null ? manager.Current : null;
    }

    public static ICollection<int> Current()
    {
        PlayerProfile profile = CurrentProfile();
        return profile != null ? profile.CompletedEventIds : null;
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
