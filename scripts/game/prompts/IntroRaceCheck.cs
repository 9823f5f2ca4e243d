// Whether the race being run is the introduction race: one of the two events outside the tiers, raced while
// the race mode is the pending mode.
public static class IntroRaceCheck
{
    public static bool IsIntroductionRace()
    {
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        if (raceEvent == null || !RaceEventTiers.IsExtraEvent(raceEvent))
            return false;
        return GameModeState.CurrentPendingMode() == (int)GameMode.Race;
    }

    public static bool IsSecondIntroductionRace()
    {
        if (!IsIntroductionRace())
            return false;
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        return tiers != null && ReferenceEquals(RaceSetup.GetInstance().Event, tiers.ExtraEventB);
    }
}
