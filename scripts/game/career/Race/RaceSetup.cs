// The coming race; until the race set-up is built only its event, its flags, the bonus count, the race
// distance and the reward records of a tier's special event.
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
    // Metres: 402.325 or 804.65.
    public float RaceDistance = 402.325f;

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
