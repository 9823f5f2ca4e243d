using VantleEngine;

// The coming race: its cars, their configurations and the opponent's driver, the event, the distance and
// the race-mode options; setting a race up also registers its competitors.
public class RaceSetup
{
    public const float QuarterMile = RaceTimingRecorder.QuarterMile;
    public const float HalfMile = RaceTimingRecorder.HalfMile;
    public const string DemoCarKey = "starter";
    public const string FreeRunDriverKey = "freerun";
    public const string DriverByCarMarker = "bycar";
    public const string DriverByCarPrefix = "car_";
    // The name the special opponent of a kind-B race always races under.
    public const string SpecialOpponentName = "The Champion";

    // The event's seven opponent levels go to these configuration slots, in order.
    private static readonly int[] EventLevelSlots = { 0, 1, 5, 3, 6, 2, 4 };

    private static RaceSetup instance;

    public string PlayerCarKey;
    public string OpponentCarKey;
    public AIDriverData OpponentDriver;
    // The name the opponent races under, picked once for its driver.
    private string opponentName;
    private AIDriverData namedDriver;
    public CarGarageInstance OpponentGarageEntry;
    public CarGarageInstance PlayerGarageEntry;
    public RaceEventData Event;
    public CarUpgradeSetup OpponentCarConfig;
    public CarUpgradeSetup PlayerCarConfig;
    public int Tier;
    public bool FreeRun;
    public bool SameCarRace;
    public bool RandomOpponentRace;
    public bool EventColourRace;
    private bool reserved;
    public bool NotificationRace;
    // A test drive of a car the player does not own (the demo race).
    public bool TestDrive;
    public float RaceDistance = QuarterMile;

    public int BonusCount;
    // Set for a race whose result changes no car record and consumes no bonus race.
    public bool NoRecords;
    // Set for a race whose won event is completed without the kind test and tier count.
    public bool SkipKindTest;
    // The car a tier's special reward grants and its upgrade set-up.
    public RewardCarRecord RewardCar;
    public CarUpgradeSetup RewardSetup;
    // The race mode: 5 for a career event, the tier (0 to 4) for a tier's car offer race.
    public int Mode = CareerMode;
    public const int CareerMode = 5;

    public bool Reserved { get { return reserved; } set { reserved = value; } }

    public static RaceSetup GetInstance()
    {
        if (instance == null)
        {
            instance = new RaceSetup();
            instance.PlayerCarKey = instance.OpponentCarKey = CarDatabase.DefaultCarKey;
            instance.OpponentDriver = AIDriverDatabase.GetInstance().Default;
            instance.RaceDistance = QuarterMile;
            instance.Event = null;
        }
        return instance;
    }

    private static RaceCompetitorRegistry Registry()
    {
        return RaceCompetitorRegistry.CreateInstance();
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    public void SetUpEventRace(RaceEventData raceEvent)
    {
        SetUpRace(raceEvent, 5);
    }

    public void SetUpRace(RaceEventData raceEvent, int mode)
    {
        Mode = mode;
        RewardCar = null;
        RewardSetup = null;
        OpponentCarKey = string.Empty;
        OpponentCarConfig = null;
        Registry().Reset();
        SetEventFlags(raceEvent);
        Event = raceEvent;
        if (mode == CareerMode)
            Tier = LevelFigure(raceEvent);
        else if (IsOfferRace())
            Tier = mode;
        RaceDistance = raceEvent.IsHalfMile ? HalfMile : QuarterMile;
        FreeRun = false;
        TestDrive = false;
        PlayerProfile profile = Profile();
        if (profile != null)
        {
            PlayerCarKey = profile.GetCurrentCarKey();
            PlayerCarConfig = profile.GetCurrentCarSetup();
        }
        Registry().AddCompetitor(CompetitorKind.Player);
        SetUpEventOpponent(raceEvent);
        if (SameCarRace)
        {
            // A daily race starts: one of the day's uses.
            if (profile != null)
            {
                profile.RecordDailyUse();
                profile.RebuildCurrentCarSetup();
            }
            CarUpgradeSetup config;
            string key;
            CreateRandomCar(out config, out key);
            PlayerCarKey = key;
            PlayerCarConfig = config;
            EventHub hub = EventHub.Instance;
            if (hub != null)
            {
                hub.SetCurrentCarKey(key);
                hub.CaptureCounts(config.Upgrades);
            }
            if (raceEvent.OpponentCarKey != null)
            {
                OpponentCarKey = key;
                config.CarKey = key;
                OpponentCarConfig = config;
                SetOpponentDriver(key, raceEvent);
            }
        }
        if (RandomOpponentRace)
        {
            string key = new OpponentCarPicker().PickRandomCarOfTier(Tier);
            if (!string.IsNullOrEmpty(raceEvent.OpponentCarKey))
            {
                SetOpponentDriver(key, raceEvent);
                OpponentCarKey = key;
                if (OpponentCarConfig != null)
                    OpponentCarConfig.CarKey = key;
            }
        }
        if (!string.IsNullOrEmpty(raceEvent.OpponentCarKey))
            Registry().AddCompetitor(CompetitorKind.Computer);
        if (IsOfferRace())
            SetUpRewardCar();
    }

    // A tier's car offer race (its mode is the tier).
    public bool IsOfferRace()
    {
        return Mode >= 0 && Mode <= 4;
    }

    // The offer race is raced for its opponent's car: won, that car joins the garage as the opponent raced it.
    private void SetUpRewardCar()
    {
        if (string.IsNullOrEmpty(OpponentCarKey) || OpponentCarConfig == null)
        {
            Debug.LogError("RaceSetup: the offer race of tier " + Mode + " has no opponent car; it grants no car");
            return;
        }
        CarDatabase cars = CarDatabase.Instance;
        CarInfo info = !ReferenceEquals(cars, null) && cars != null ? cars.GetCarInfo(OpponentCarKey) : null;
        RewardCar = new RewardCarRecord();
        RewardCar.CarKey = OpponentCarKey;
        RewardCar.Text = info != null ? info.DefinitionText : string.Empty;
        RewardCar.Value = info != null ? info.DefinitionNumber : 0;
        RewardSetup = new CarUpgradeSetup();
        RewardSetup.CarKey = OpponentCarKey;
        for (int i = 0; i < RewardSetup.Upgrades.Length && i < OpponentCarConfig.Upgrades.Length; i++)
        {
            RewardSetup.Upgrades[i].OwnedLevel = OpponentCarConfig.Upgrades[i].FittedLevel;
            RewardSetup.Upgrades[i].FittedLevel = OpponentCarConfig.Upgrades[i].FittedLevel;
        }
    }

    // The event's own opponent, when it names both a driver and a car.
    private void SetUpEventOpponent(RaceEventData raceEvent)
    {
        if (string.IsNullOrEmpty(raceEvent.OpponentDriverKey) || string.IsNullOrEmpty(raceEvent.OpponentCarKey))
            return;
        CarUpgradeSetup config = new CarUpgradeSetup();
        for (int i = 0; i < EventLevelSlots.Length; i++)
            config.Upgrades[EventLevelSlots[i]].FittedLevel = raceEvent.OpponentUpgradeLevels[i];
        config.CarKey = raceEvent.OpponentCarKey;
        OpponentCarConfig = config;
        OpponentCarKey = raceEvent.OpponentCarKey;
        SetDriver(AIDriverDatabase.GetInstance().FindByKey(raceEvent.OpponentDriverKey));
    }

    private void SetDriver(AIDriverData driver)
    {
        OpponentDriver = driver;
        namedDriver = null;
    }

    private static int LevelFigure(RaceEventData raceEvent)
    {
        if (raceEvent.Kind == null || raceEvent.Kind.GetTierSet() == null)
            return 0;
        return raceEvent.Kind.GetTierSet().GetTier();
    }

    public void SetEventFlags(RaceEventData raceEvent)
    {
        SameCarRace = RandomOpponentRace = EventColourRace = reserved = false;
        NotificationRace = raceEvent != null && NotificationIdList.Contains(raceEvent.Id);
        if (raceEvent == null || raceEvent.Kind == null)
            return;
        if (raceEvent.IsRaceKindE())
            RandomOpponentRace = true;
        else if (raceEvent.IsRaceKindC())
            SameCarRace = true;
        else if (raceEvent.IsRaceKindA())
            EventColourRace = true;
    }

    public void CreateRandomCar(out CarUpgradeSetup config, out string key)
    {
        config = new CarUpgradeSetup();
        config.Randomise();
        key = new OpponentCarPicker().PickOpponentCar(Tier);
    }

    public void SetOpponentDriver(string carKey, RaceEventData raceEvent)
    {
        AIDriverDatabase drivers = AIDriverDatabase.GetInstance();
        string driverKey = raceEvent.OpponentDriverKey;
        if (driverKey != null && driverKey.ToLowerInvariant() == DriverByCarMarker)
            SetDriver(drivers.FindByName(DriverByCarPrefix + carKey));
        else
            SetDriver(drivers.FindByKey(driverKey));
    }

    public void SetUpFreeRun()
    {
        ClearOffer();
        Registry().Reset();
        PlayerProfile profile = Profile();
        string key = profile != null ? profile.GetCurrentCarKey() : CarDatabase.DefaultCarKey;
        PlayerCarKey = OpponentCarKey = key;
        SetDriver(AIDriverDatabase.GetInstance().FindByKey(FreeRunDriverKey));
        PlayerCarConfig = OpponentCarConfig = profile != null ? profile.GetCurrentCarSetup() : null;
        SameCarRace = RandomOpponentRace = EventColourRace = reserved = false;
        RaceDistance = QuarterMile;
        FreeRun = true;
        TestDrive = false;
        Registry().AddCompetitor(CompetitorKind.Player);
    }

    public void SetUpDemoRace(RaceEventData raceEvent, string carKey)
    {
        ClearOffer();
        FreeRun = false;
        TestDrive = true;
        SameCarRace = RandomOpponentRace = EventColourRace = reserved = false;
        Registry().Reset();
        Event = raceEvent;
        PlayerCarKey = string.IsNullOrEmpty(carKey) ? DemoCarKey : carKey;
        CarUpgradeSetup config = new CarUpgradeSetup();
        config.CarKey = PlayerCarKey;
        config.Upgrades[0].FittedLevel = 1;
        config.Upgrades[5].FittedLevel = 1;
        PlayerCarConfig = config;
        Registry().AddCompetitor(CompetitorKind.Player);
        if (raceEvent != null && !string.IsNullOrEmpty(raceEvent.OpponentDriverKey) &&
            !string.IsNullOrEmpty(raceEvent.OpponentCarKey))
        {
            SetUpEventOpponent(raceEvent);
            Registry().AddCompetitor(CompetitorKind.Computer);
        }
    }

    private void ClearOffer()
    {
        Mode = CareerMode;
        RewardCar = null;
        RewardSetup = null;
    }

    public string GetOpponentName()
    {
        if (Event != null && Event.IsRaceKindB())
            return SpecialOpponentName;
        if (OpponentDriver == null)
            return null;
        if (namedDriver != OpponentDriver)
        {
            namedDriver = OpponentDriver;
            opponentName = AIDriverDatabase.GetInstance().PickDisplayName(OpponentDriver);
        }
        return opponentName;
    }
}

// A reward car: its key, its definition text and the value it is acquired with.
public class RewardCarRecord
{
    public string CarKey;
    public string Text;
    public int Value;
}
