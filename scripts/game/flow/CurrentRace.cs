// The race being set up or run; until the race flow is built no race is set up.
public static class CurrentRace
{
    public static bool modeFlag;
    public static bool secondFlag;
    public static RaceEventData raceEvent;
}
