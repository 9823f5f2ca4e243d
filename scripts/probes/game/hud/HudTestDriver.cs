using System.Collections.Generic;
using System.Globalization;
using JsonTree;
using VantleEngine;

// The HUD test bundle's driver: the first sample event of the game data with one sample car on the player's
// marker, shown through the HUD loader as the race shows it. Mode "hold" keeps the engine at HoldRpm in
// neutral and starts the countdown after CountdownFrame frames; mode "drive" races the quarter mile with a
// shift at each gear's shift speed. It prints the HUD's layout and the gear-change state once shown.
public class HudTestDriver : MonoBehaviour
{
    public const string Prefix = "hud-test ";

    public TextAsset GameData;
    public CarInfo PlayerCar;
    public GameObject BodyTemplate;
    public string Mode = "hold";
    public float HoldRpm = 6000f;
    public int CountdownFrame = 30;
    public int ReportFrame = 20;

    [System.NonSerialized] public CarPhysics Car;
    [System.NonSerialized] public int Frame;

    public void Awake()
    {
        TestDevice.PutBundlesOnDevice();
        LocalisationManager.LoadLanguage();
    }

    // The car is placed once the language table has come, so the HUD's words are set up in it.
    private bool placed;

    public void Start()
    {
    }

    private void Place()
    {
        placed = true;
        RaceEventData raceEvent = LoadFirstEvent();
        if (raceEvent == null)
        {
            Debug.LogError("HudTestDriver: the game data hold no first event");
            return;
        }
        RaceSetup setup = RaceSetup.GetInstance();
        setup.SetUpEventRace(raceEvent);
        RaceController controller = RaceController.Instance;
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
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
        registry.Player.Attach(car);
        Car = physics;
        controller.Machine.ChangeState(RaceStateEnum.LineUp);
    }

    private RaceEventData LoadFirstEvent()
    {
        if (GameData == null)
            return null;
        List<string> parts = JsonMapper.ToObject<List<string>>(GameData.text);
        AIDriverDatabase.GetInstance();
        GameDataStore.GetInstance().Distribute(JsonMapper.ToObject<GameDataRoot>(parts[1]));
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        tiers.TierSet0.LinkKinds();
        return tiers.TierSet0.KindA.Groups[0].Events[0];
    }

    public void Update()
    {
        if (!placed && LocalisationManager.IsLoaded)
            Place();
        if (Car == null)
            return;
        Frame++;
        DriverInputs inputs = new DriverInputs();
        if (Mode == "hold")
        {
            Car.Engine.RpmOverride = HoldRpm;
            inputs.throttle = HoldRpm / Car.Engine.Redline;
            if (Frame == CountdownFrame && RaceHud.instance != null)
                RaceHud.instance.countdown.Begin();
        }
        else
        {
            inputs.throttle = 1f;
            GearBox box = Car.GearBox;
            inputs.shiftUp = box.Gear == 0 || (box.Gear >= 1 && Car.SpeedMph > box.ShiftSpeedMph(box.Gear));
            if (Frame == 2)
            {
                RaceController.Instance.Machine.ChangeState(RaceStateEnum.Racing);
                RaceController.Instance.EventBus.Raise(RaceEventBus.RaceStart);
            }
        }
        Car.Inputs = inputs;
        if (Frame == ReportFrame)
            Report();
        ReportWord();
    }

    private string lastWord = "";
    private bool latchSeen;
    private bool pressedSeen;

    // After the race has collected its inputs: the shift control's input in the latch, and its pressed look.
    public void LateUpdate()
    {
        RaceHud hud = RaceHud.instance;
        RaceController controller = RaceController.Instance;
        RaceInputLatch latch = controller != null ? controller.InputSampler : null;
        if (latch != null && latch.GetFlags().input0 != latchSeen)
        {
            latchSeen = latch.GetFlags().input0;
            Debug.Log(Prefix + "latch input0 " + (latchSeen ? "set" : "clear") + " frame " + Time.frameCount);
        }
        if (hud == null)
            return;
        PressOffsetVisual look = null;
        foreach (PressOffsetVisual v in hud.GetComponentsInChildren<PressOffsetVisual>())
            if (v.control != null && v.control.name == "Shift Control")
                look = v;
        if (look != null && look.pressedShown != pressedSeen)
        {
            pressedSeen = look.pressedShown;
            Vector3 p = look.target.transform.localPosition;
            Debug.Log(Prefix + "pressed look " + (pressedSeen ? "on" : "off") + " frame " + Time.frameCount + " at " +
                      F(p.x) + " " + F(p.y));
        }
    }

    // Each countdown word with the frame it came on, and the frame time.
    private void ReportWord()
    {
        RaceHud hud = RaceHud.instance;
        if (hud == null || hud.countdown == null || hud.countdown.text == null)
            return;
        string word = hud.countdown.text.text ?? "";
        if (word == lastWord)
            return;
        lastWord = word;
        Debug.Log(Prefix + "word '" + word + "' frame " + Time.frameCount + " dt " + F(Time.deltaTime));
    }

    private static string F(float v)
    {
        return v.ToString("0.#####", CultureInfo.InvariantCulture);
    }

    // The tachometer's dial centre, radius unit and angles, and the gear-change state, for the region tests.
    private void Report()
    {
        RaceHud hud = RaceHud.instance;
        if (hud == null)
        {
            Debug.LogError("HudTestDriver: no HUD shown");
            return;
        }
        Tachometer tach = hud.tachometer;
        Vector3 centre = tach.transform.position;
        Debug.Log(Prefix + "dial " + F(centre.x) + " " + F(centre.y) + " start " + F(tach.startAngle) + " per-rev " +
                  F(tach.degreesPerRev) + " limit " + F(tach.revLimit) + " rpm " + F(Car.Engine.DisplayedRpm));
        GearChangeLogic.OutputState s = Car.GearChangeLogic.Output;
        Debug.Log(Prefix + "state " + F(s.normalisedRpm) + " " + F(s.earlyLimit) + " " + F(s.goodLimit) + " " +
                  F(s.overRevLimit) + " " + F(s.perfectLow) + " " + F(s.perfectHigh) + " " + (s.inNeutral ? 1 : 0));
        foreach (ShiftLightBar bar in new[] { hud.mainShiftLights, hud.compactShiftLights })
        {
            string line = Prefix + "lamps " + bar.name + " " + bar.lampCount + " lit " + bar.litCount;
            foreach (ShiftLightSegment lamp in bar.lamps)
            {
                Vector3 p = lamp.transform.position;
                line += " " + F(p.x) + "," + F(p.y);
            }
            Debug.Log(line);
        }
        Vector3 word = hud.countdown.transform.position;
        Debug.Log(Prefix + "countdown " + F(word.x) + " " + F(word.y));
    }
}
