using System.Collections.Generic;
using System.Globalization;
using JsonTree;
using VantleEngine;

// The race test bundle's set-up: the first sample event of the game data, both cars built from their car
// data, dressed and placed on the start markers, a short line-up, then the start and a full-throttle run
// in which the player's latched inputs shift at each gear's shift speed. The race states of later stages
// will do this work; until then this bench steps the competitors. It prints each car's screen point once
// the cars stand.
public class RaceTestBench : MonoBehaviour
{
    public const string Prefix = "race-bench ";

    public TextAsset GameData;
    public CarInfo PlayerCar;
    public CarInfo OpponentCar;
    public GameObject BodyTemplate;
    public int LineUpFrames = 20;

    [System.NonSerialized] public RaceEventData Event;
    [System.NonSerialized] public int Frame;
    [System.NonSerialized] public bool Racing;
    [System.NonSerialized] public int RaceStartFrame = -1;

    private RaceInputLatch latch;

    public void Start()
    {
        RaceEventTiers tiers = LoadTiers();
        Event = tiers != null ? tiers.TierSet0.KindA.Groups[0].Events[0] : null;
        if (Event == null)
        {
            Debug.LogError("RaceTestBench: the game data hold no first event");
            return;
        }
        RaceSetup setup = RaceSetup.GetInstance();
        setup.SetUpEventRace(Event);
        RaceController controller = RaceController.Instance;
        latch = gameObject.AddComponent<RaceInputLatch>();
        controller.InputSampler = latch;
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        Place(registry.Player, PlayerCar, setup.PlayerCarConfig, controller.PlayerStartMarker, false);
        Place(registry.Opponent, OpponentCar, setup.OpponentCarConfig, controller.OpponentStartMarker, true);
        controller.Machine.ChangeState(RaceStateEnum.LineUp);
        foreach (RaceCompetitor c in registry.Competitors)
            if (c.EngineSound != null)
                c.EngineSound.StartSounds();
        Debug.Log(Prefix + "event " + Event.Name + " " + setup.OpponentCarKey + " " + setup.OpponentDriver.Name);
    }

    // The game data's events and drivers, taken from the shipped game-data text.
    private RaceEventTiers LoadTiers()
    {
        if (GameData == null)
            return null;
        List<string> parts = JsonMapper.ToObject<List<string>>(GameData.text);
        AIDriverDatabase.GetInstance();
        GameDataStore.GetInstance().Distribute(JsonMapper.ToObject<GameDataRoot>(parts[1]));
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        tiers.TierSet0.LinkKinds();
        return tiers;
    }

    private void Place(RaceCompetitor competitor, CarInfo info, CarUpgradeSetup config, GameObject marker, bool isOpponent)
    {
        GameObject car = new GameObject(isOpponent ? "Opponent Car" : "Player Car");
        car.transform.position = marker.transform.position;
        car.transform.rotation = marker.transform.rotation;
        car.AddComponent<Engine>();
        car.AddComponent<GearBox>();
        car.AddComponent<Wheels>();
        CarPhysics physics = car.AddComponent<CarPhysics>();
        physics.Position = marker.transform.position;
        CarAppearance appearance = car.AddComponent<CarAppearance>();
        GameObject body = Object.Instantiate(BodyTemplate) as GameObject;
        body.name = "Body";
        body.active = true;
        body.transform.parent = car.transform;
        body.transform.localPosition = new Vector3(0f, 0.7f, 0f);
        appearance.bodyObject = body;
        RaceCar raceCar = car.AddComponent<RaceCar>();
        raceCar.SetUp(info, appearance, isOpponent, config ?? new CarUpgradeSetup());
        if (isOpponent)
            car.AddComponent<AIPlayer>().DriverData = RaceSetup.GetInstance().OpponentDriver;
        car.AddComponent<RaceCarLook>().Init(appearance, raceCar, !isOpponent);
        competitor.Attach(car);
    }

    public void Update()
    {
        RaceController controller = RaceController.Instance;
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (Event == null || controller == null)
            return;
        Frame++;
        if (Frame == 2)
            ReportScreenPoints(registry);
        if (!Racing)
        {
            registry.LineUpUpdateAll();
            if (Frame >= LineUpFrames)
            {
                controller.Machine.ChangeState(RaceStateEnum.Racing);
                Racing = true;
                RaceStartFrame = Time.frameCount;
                controller.EventBus.Raise(RaceEventBus.RaceStart);
            }
            else
                return;
        }
        PressPlayerInputs(registry.Player.Car);
        registry.RacingUpdateAll();
    }

    // Throttle held; a shift at the gear's shift speed; nitrous from 60 mph.
    private void PressPlayerInputs(CarPhysics car)
    {
        latch.pending2 = true;
        GearBox box = car.GearBox;
        if (box.Gear >= 1 && car.SpeedMph > box.ShiftSpeedMph(box.Gear))
            latch.pending0 = true;
        if (car.SpeedMph > 60f)
            latch.pending3 = true;
    }

    private static void ReportScreenPoints(RaceCompetitorRegistry registry)
    {
        Camera camera = Camera.main;
        if (camera == null)
            return;
        foreach (RaceCompetitor c in new[] { registry.Player, registry.Opponent })
        {
            Vector3 p = camera.WorldToScreenPoint(c.Appearance.bodyObject.transform.position);
            Debug.Log(Prefix + (c.Kind == CompetitorKind.Player ? "player" : "opponent") + " at " +
                      Mathf.RoundToInt(p.x).ToString(CultureInfo.InvariantCulture) + " " +
                      Mathf.RoundToInt(p.y).ToString(CultureInfo.InvariantCulture));
        }
    }
}
