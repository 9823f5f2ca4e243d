using System.Collections.Generic;
using System.Globalization;
using JsonTree;
using VantleEngine;

// The introduction race test bundle's driver: a career on a profile manager kept across loads, the game data's
// first introduction event raced in the race mode with one sample car, the tutorial's steps started as the
// guided prompt starts them, and the race's intro reached once the car is placed. The car runs at full throttle
// and shifts up once its speed passes ShiftRatio of the current gear's rev-limit speed (early shifts below
// 0.55).
public class IntroRaceTestDriver : MonoBehaviour
{
    public const string ProfileId = "intro-race-test";

    public TextAsset GameData;
    public CarInfo PlayerCar;
    public GameObject BodyTemplate;
    public float ShiftRatio = 0.4f;
    public bool Drive = true;

    [System.NonSerialized] public CarPhysics Car;
    [System.NonSerialized] public int Frame;
    [System.NonSerialized] public int Upshifts;

    private bool placed;
    private int lastGear;

    public void Awake()
    {
        TestDevice.PutBundlesOnDevice();
        LocalisationManager.LoadLanguage();
        if (PlayerProfileManager.Instance == null)
        {
            var holder = new GameObject("Profiles");
            DontDestroyOnLoad(holder);
            PlayerProfileManager manager = holder.AddComponent<PlayerProfileManager>();
            var profile = new PlayerProfile(ProfileId);
            profile.Data = new PlayerProfileData();
            // The first race's shift tutorial seen: the early-shift tip is this race's only pop-up (the shift
            // tutorial's tip would freeze the race as the HUD's pieces rise at the start).
            profile.Data.introRaceTutorialDone = true;
            manager.SetCurrent(profile);
        }
    }

    private RaceEventData LoadIntroEvent()
    {
        if (GameData == null)
            return null;
        List<string> parts = JsonMapper.ToObject<List<string>>(GameData.text);
        AIDriverDatabase.GetInstance();
        GameDataStore.GetInstance().Distribute(JsonMapper.ToObject<GameDataRoot>(parts[1]));
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        tiers.LinkAll();
        return tiers.ExtraEventA;
    }

    private void Place()
    {
        placed = true;
        RaceEventData raceEvent = LoadIntroEvent();
        if (raceEvent == null)
        {
            Debug.LogError("IntroRaceTestDriver: the game data hold no introduction event");
            return;
        }
        GameModeState modes = GameModeState.Instance;
        modes.LoadedMode = GameMode.Race;
        modes.LevelLoaded = true;
        RaceSetup setup = RaceSetup.GetInstance();
        setup.SetUpDemoRace(raceEvent, "");
        RaceController controller = RaceController.Instance;
        GameObject car = new GameObject("Player Car");
        GameObject marker = controller.PlayerStartMarker;
        car.transform.position = marker.transform.position;
        car.AddComponent<Engine>();
        car.AddComponent<GearBox>();
        car.AddComponent<Wheels>();
        CarPhysics physics = car.AddComponent<CarPhysics>();
        physics.Position = marker.transform.position;
        CarAppearance appearance = car.AddComponent<CarAppearance>();
        GameObject body = Object.Instantiate(BodyTemplate) as GameObject;
        body.active = true;
        body.transform.parent = car.transform;
        body.transform.localPosition = new Vector3(0f, 0.7f, 0f);
        appearance.bodyObject = body;
        RaceCar raceCar = car.AddComponent<RaceCar>();
        raceCar.SetUp(PlayerCar, appearance, false, setup.PlayerCarConfig ?? new CarUpgradeSetup());
        RaceCompetitorRegistry.Instance.Player.Attach(car);
        Car = physics;
        RaceHudLoader.GetInstance().ShowFor(physics, setup.RaceDistance);
        // The race's intro as the race flow enters it with its player set up.
        if (FirstRaceShiftTutorial.instance != null)
            FirstRaceShiftTutorial.instance.TryStart();
        if (RaceTutorialController.instance != null)
            RaceTutorialController.instance.Restart();
        controller.Machine.ChangeState(RaceStateEnum.LineUp);
    }

    public const string Prefix = "intro-race-test ";
    private bool tipReported;

    // Once, when the early-shift tip is up: the frame, and the screen point (input-script points, from the
    // top left) of its button.
    private void ReportTip()
    {
        RaceTutorialController tutorial = RaceTutorialController.instance;
        PopupView window = PopupManager.GetInstance().GetShownWindow();
        if (tipReported || tutorial == null || !tutorial.tipShown || window == null || UICamera.Instance == null)
            return;
        tipReported = true;
        Vector2 s = UICamera.Instance.WorldToScreen(window.secondButton.GetLabelButton().transform.position);
        Debug.Log(Prefix + "tip frame " + Time.frameCount + " button " +
                  (s.x / 2f).ToString("F0", CultureInfo.InvariantCulture) + " " +
                  ((Screen.height - s.y) / 2f).ToString("F0", CultureInfo.InvariantCulture) + " distance " +
                  Car.Distance.ToString("F2", CultureInfo.InvariantCulture));
    }

    public void Update()
    {
        if (!placed && LocalisationManager.IsLoaded && RaceController.Instance != null)
            Place();
        if (Car != null)
            ReportTip();
        if (Car == null || !Drive)
            return;
        Frame++;
        if (Frame == 2)
        {
            RaceController.Instance.Machine.ChangeState(RaceStateEnum.Racing);
            RaceController.Instance.EventBus.Raise(RaceEventBus.RaceStart);
        }
        var inputs = new DriverInputs();
        inputs.throttle = 1f;
        GearBox box = Car.GearBox;
        inputs.shiftUp = !box.IsInTopGear() && (box.Gear == 0 || Car.Speed > ShiftRatio * Car.RedlineSpeed);
        if (box.Gear > lastGear)
            Upshifts++;
        lastGear = box.Gear;
        Car.Inputs = inputs;
    }
}
