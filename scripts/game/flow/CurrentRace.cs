// The race being set up or run, as the menus read it: the race set-up's event, whether it is a free run and
// whether it is a test drive.
public static class CurrentRace
{
    public static bool modeFlag
    {
        get { return RaceSetup.GetInstance().FreeRun; }
        set { RaceSetup.GetInstance().FreeRun = value; }
    }

    public static bool secondFlag
    {
        get { return RaceSetup.GetInstance().TestDrive; }
        set { RaceSetup.GetInstance().TestDrive = value; }
    }

    public static RaceEventData raceEvent
    {
        get { return RaceSetup.GetInstance().Event; }
        set { RaceSetup.GetInstance().Event = value; }
    }
}
