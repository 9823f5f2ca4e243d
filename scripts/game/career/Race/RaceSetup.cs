// The coming race; until the race set-up is built only its event and the same-car flag.
public class RaceSetup
{
    private static RaceSetup instance;

    public RaceEventData Event;
    public bool SameCarRace;

    public static RaceSetup GetInstance()
    {
        return instance ?? (instance = new RaceSetup());
    }
}
