// The coming race; until the race set-up is built only its event, its flags, the bonus count and the
// reward records of a tier's special event.
public class RaceSetup
{
    private static RaceSetup instance;

    public RaceEventData Event;
    public bool SameCarRace;
    public int BonusCount;
    // Set for a race whose result changes no car record and consumes no bonus race.
    public bool NoRecords;
    // Set for a race whose won event is completed without the kind test and tier count.
    public bool SkipKindTest;
    // The car a tier's special reward grants and its upgrade set-up.
    public RewardCarRecord RewardCar;
    public CarUpgradeSetup RewardSetup;
    public string PlayerCarKey = string.Empty;
    public string OpponentCarKey = string.Empty;
    public AIDriverData OpponentDriver;
    public CarGarageInstance PlayerGarageEntry;
    public CarGarageInstance OpponentGarageEntry;

    // The opponent driver's name (empty without a driver).
    public string GetOpponentName()
    {
        return OpponentDriver != null ? OpponentDriver.Name : string.Empty;
    }

    public static RaceSetup GetInstance()
    {
        return instance ?? (instance = new RaceSetup());
    }
}

// A reward car: its key, its definition text and the value it is acquired with.
public class RewardCarRecord
{
    public string CarKey;
    public string Text;
    public int Value;
}
