// The coming race; until the race set-up is built only its event, the same-car flag and no bonus.
public class RaceSetup
{
    private static RaceSetup instance;

    public RaceEventData Event;
    public bool SameCarRace;
    public int BonusCount;

    public static RaceSetup GetInstance()
    {
        return instance ?? (instance = new RaceSetup());
    }
}
