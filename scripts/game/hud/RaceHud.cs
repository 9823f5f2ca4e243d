using System.Collections.Generic;
using VantleEngine;

// The race head-up display: binds the player's and the opponent's cars and pushes their values into the
// HUD's widgets every frame.
public class RaceHud : MonoBehaviour
{
    public RaceProgressBar progressBar;
    public FloatReadout valueReadout;
    public Tachometer tachometer;
    public SpeedReadout speedReadout;
    public GearReadout gearReadout;
    public BlinkingIndicator drivelineIndicator;
    public FrameGauge auxFrameGauge;
    public ShaderGauge auxShaderGauge;
    public ShiftLightBar mainShiftLights;
    public ShiftLightBar compactShiftLights;
    public ShiftFeedbackDisplay shiftFeedback;
    public RevRegionMessage revRegionMessage;
    public RaceCountdown countdown;
    public Component extraWidget;
    public PieceGridAnimator pieceGrid;
    public CarPhysics playerCar;
    public CarPhysics opponentCar;
    public bool altGaugeFlag;
    public int gear;
    public int lastGear = -1;
    // The message area's two flags: the line-up's countdown is due, the player has crossed the line. The area
    // is busy while either is set.
    public bool messageFlag1;
    public bool messageFlag2;

    public static RaceHud instance;

    // The current HUD's piece grid; none without a HUD.
    public static PieceGridAnimator CurrentGrid()
    {
        return instance != null ? instance.pieceGrid : null;
    }

    // The parts Hide took out of sight, null while the HUD is shown.
    private List<GameObject> hiddenParts;

    // The shift-light presentation: the main bar with the feedback display's region words; off, the
    // rev-region message answers the regions instead.
    public static bool ShiftLightMode()
    {
        GameDataStore store = GameDataStore.Instance;
        GameDataRoot data = store != null ? store.Data : null;
        if (data == null || data.Catalog == null || data.Catalog.Sale == null)
            return new SaleSettings().ShiftLightMode;
        return data.Catalog.Sale.ShiftLightMode;
    }

    // Miles per hour as the speed readout shows them: m/s times 2.236, truncated.
    public static int SpeedMph(float metresPerSecond)
    {
        return (int)(metresPerSecond * 2.236f);
    }

    public static float GaugeFraction(float value, float maximum)
    {
        return maximum > 0f ? value / maximum : 0f;
    }

    public void Awake()
    {
        if (instance == null)
            instance = this;
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    public void Start()
    {
    }

    public void Setup(CarPhysics car, float raceLength)
    {
        bool shiftLights = ShiftLightMode();
        playerCar = car;
        opponentCar = null;
        if (car != null)
        {
            if (tachometer != null && car.Engine != null)
                tachometer.revLimit = car.Engine.Redline;
            if (progressBar != null)
                progressBar.raceLength = raceLength;
        }
        pieceGrid = GetComponent(typeof(PieceGridAnimator)) as PieceGridAnimator;
        if (pieceGrid != null)
            pieceGrid.Reset();
        if (tachometer != null)
            tachometer.Setup();
        if (speedReadout != null)
            speedReadout.Reset();
        if (gearReadout != null)
            gearReadout.Reset();
        if (mainShiftLights != null)
            mainShiftLights.Clear(shiftLights);
        if (compactShiftLights != null)
            compactShiftLights.Clear(true);
        if (auxFrameGauge != null)
            auxFrameGauge.Reset();
        if (auxShaderGauge != null)
            auxShaderGauge.Reset();
        altGaugeFlag = false;
        if (drivelineIndicator != null)
            drivelineIndicator.Reset();
        if (progressBar != null)
            progressBar.Setup();
        if (valueReadout != null)
            valueReadout.Reset();
        if (countdown != null)
            countdown.Reset();
        if (shiftFeedback != null)
            shiftFeedback.Setup(shiftLights);
        if (revRegionMessage != null)
            revRegionMessage.Setup(!shiftLights);
        lastGear = -1;
        gear = 0;
        messageFlag1 = messageFlag2 = false;
    }

    public bool IsMessageAreaBusy()
    {
        return messageFlag1 || messageFlag2;
    }

    public void SetOpponent(CarPhysics car)
    {
        opponentCar = car;
        if (progressBar != null)
            progressBar.SetMarkersVisible(true);
    }

    public void SetReadoutValue(float value)
    {
        if (valueReadout != null)
            valueReadout.value = value;
    }

    public void SetAltGaugeFlag(bool flag)
    {
        altGaugeFlag = flag;
    }

    public Component GetExtraWidget()
    {
        return extraWidget;
    }

    public bool IsHidden()
    {
        return hiddenParts != null;
    }

    // Out of sight while the menus stand over the race, every part of it; Show brings back exactly the parts
    // that were shown, so a part the HUD keeps hidden stays hidden.
    public void Hide()
    {
        if (hiddenParts != null)
            return;
        hiddenParts = new List<GameObject>();
        foreach (Transform part in GetComponentsInChildren<Transform>(true))
            if (part.gameObject.active)
                hiddenParts.Add(part.gameObject);
        foreach (GameObject part in hiddenParts)
            part.active = false;
    }

    public void Show()
    {
        if (hiddenParts == null)
            return;
        foreach (GameObject part in hiddenParts)
            if (part != null)
                part.active = true;
        hiddenParts = null;
    }

    public Vector3 GetHintAnchor()
    {
        if (ShiftLightMode() && mainShiftLights != null)
            return mainShiftLights.transform.position + new Vector3(0f, -0.45f, -0.2f);
        ShiftLightBar bar = compactShiftLights;
        if (bar == null || bar.lamps.Count == 0 || bar.lamps[bar.lamps.Count - 1] == null)
            return transform.position;
        return bar.lamps[bar.lamps.Count - 1].transform.position + new Vector3(0f, 0.03f, -0.3f);
    }

    public void Update()
    {
        CarPhysics car = playerCar;
        if (car == null)
            return;
        Engine engine = car.Engine;
        GearBox box = car.GearBox;
        gear = box != null ? box.Gear : 0;
        if (speedReadout != null)
            speedReadout.value = SpeedMph(car.Speed);
        if (gearReadout != null)
            gearReadout.value = gear;
        if (drivelineIndicator != null)
            drivelineIndicator.on = car.Wheels != null && car.Wheels.Excess > 0f;
        if (engine != null)
        {
            if (tachometer != null)
                tachometer.engineSpeed = engine.DisplayedRpm;
            float fraction = GaugeFraction(engine.NitrousRemaining, engine.NitrousCapacity);
            bool gaugeOn = car.HasNitrous || engine.NitrousBurning;
            if (auxFrameGauge != null)
            {
                auxFrameGauge.visible = gaugeOn;
                auxFrameGauge.value = fraction;
            }
            if (auxShaderGauge != null)
            {
                auxShaderGauge.visible = gaugeOn;
                auxShaderGauge.value = fraction;
                auxShaderGauge.hidden = altGaugeFlag;
            }
            if (car.GearChangeLogic != null)
            {
                GearChangeLogic.OutputState state = car.GearChangeLogic.Output;
                Feed(mainShiftLights, engine.Rpm, ref state);
                Feed(compactShiftLights, engine.Rpm, ref state);
            }
        }
        if (progressBar != null)
        {
            progressBar.playerDistance = car.Distance;
            if (opponentCar != null)
                progressBar.opponentDistance = opponentCar.Distance;
        }
        if (gear != lastGear)
        {
            lastGear = gear;
            if (pieceGrid != null)
                pieceGrid.SetGearObjectActive(gear > 1);
            if (box != null && box.Gear == box.GearCount && revRegionMessage != null)
                revRegionMessage.ClearMessage();
        }
    }

    private static void Feed(ShiftLightBar bar, float engineSpeed, ref GearChangeLogic.OutputState state)
    {
        if (bar == null)
            return;
        bar.engineSpeed = engineSpeed;
        bar.outputState = state;
    }
}

// Loads, resets and destroys the HUD prefab.
public class RaceHudLoader
{
    public const string PrefabResource = "race/hud";

    private static RaceHudLoader instance;

    public GameObject hudObject;

    public static RaceHudLoader GetInstance()
    {
        if (instance == null)
            instance = new RaceHudLoader();
        return instance;
    }

    public void Show(CarPhysics car, float raceLength)
    {
        if (hudObject == null)
        {
            Object prefab = Resources.Load(PrefabResource);
            if (prefab == null)
            {
                Debug.LogError("RaceHudLoader: no HUD prefab \"" + PrefabResource + "\" in the resources");
                return;
            }
            if (!(prefab is GameObject))
            {
                Debug.LogError("RaceHudLoader: the HUD resource \"" + PrefabResource + "\" is not a game object");
                return;
            }
            hudObject = (GameObject)Object.Instantiate(prefab);
            if (RaceHud.instance != null)
                RaceHud.instance.Setup(car, raceLength);
        }
        RaceHud hud = RaceHud.instance;
        if (hud == null)
            return;
        if (hud.shiftFeedback != null)
            hud.shiftFeedback.Subscribe();
        if (hud.revRegionMessage != null)
            hud.revRegionMessage.Subscribe();
    }

    // The race's road to the HUD: shown when the race level starts, and set up again for the player's car once
    // the race places it; the race reads its controls' latch unless it has one.
    public void ShowFor(CarPhysics car, float raceLength)
    {
        bool fresh = hudObject == null;
        Show(car, raceLength);
        RaceHud hud = RaceHud.instance;
        if (hud == null)
            return;
        if (!fresh && car != null && hud.playerCar != car)
        {
            hud.Setup(car, raceLength);
            Show(car, raceLength);
        }
        RaceController controller = RaceController.Instance;
        RaceInputLatch latch = hud.extraWidget as RaceInputLatch;
        if (controller != null && controller.InputSampler == null && latch != null)
            controller.InputSampler = latch;
    }

    public void ResetHud()
    {
        RaceHud hud = RaceHud.instance;
        if (hud == null)
            return;
        bool shiftLights = RaceHud.ShiftLightMode();
        hud.messageFlag1 = hud.messageFlag2 = false;
        if (hud.pieceGrid != null)
            hud.pieceGrid.Reset();
        // The race run again starts its timer from zero, not from the last race's time.
        if (hud.valueReadout != null)
            hud.valueReadout.Reset();
        if (hud.shiftFeedback != null)
            hud.shiftFeedback.Setup(shiftLights);
        if (hud.revRegionMessage != null)
            hud.revRegionMessage.Setup(!shiftLights);
        BubbleManager bubbles = BubbleManager.Instance;
        if (bubbles != null)
            bubbles.DestroyAll();
    }

    public void DestroyHud()
    {
        if (hudObject != null)
            Object.Destroy(hudObject);
        hudObject = null;
    }
}
