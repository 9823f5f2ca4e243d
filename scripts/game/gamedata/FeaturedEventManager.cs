// The featured event offered in the race-event list; until it is built there is none (its id is -1), so the
// list offers its usual events, and a refresh finds nothing to fetch.
public static class FeaturedEventManager
{
    public static int featuredId = -1;
    // Set to keep the featured event out of the race-event list.
    public static bool suppressed;

    public static RaceEventData GetFeaturedEvent()
    {
        return featuredId == -1 ? null : RaceEventRegistry.Instance.FindById(featuredId);
    }

    // The featured event's tier; 0 when there is none.
    public static int GetFeaturedEventTier()
    {
        RaceEventData featured = GetFeaturedEvent();
        TierEventSet set = featured != null && featured.Kind != null ? featured.Kind.GetTierSet() : null;
        return set != null ? set.GetTier() : 0;
    }

    public static void Refresh()
    {
    }
}
