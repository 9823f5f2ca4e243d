// The event tiers of the game data; until they are built no event is one of the two extra events.
public static class RaceEventTiers
{
    public static bool IsExtraEvent(RaceEventData raceEvent)
    {
        return false;
    }
}
