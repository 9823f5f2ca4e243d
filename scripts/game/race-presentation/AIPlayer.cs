using VantleEngine;

// The computer opponent on its car: each decision refreshes a snapshot of the car and lets the current
// behaviour write a fresh input record, which the opponent's competitor copies into the car. The race's
// events move it from one behaviour to the next.
public class AIPlayer : MonoBehaviour
{
    private CarPhysics car;
    private IAIBehaviour behaviour;
    private AIDriverData driverData;
    private float timeSinceGo;
    private bool goPending;
    private DriverInputs inputs;
    private bool skipRevWait;
    private AIBehaviourInputData inputData;
    private float nitrousSpeedMph;
    private Engine peakEngine;
    private object peakCurve;
    private float peakRedline, peakMaxRpm, peakIdleRpm, peakPowerRpm;
    // The behaviours after the go hold nothing of their own: one of each serves every race.
    private AILaunchBehaviour launching;
    private AIRacingBehaviour racing;
    private AIStopBehaviour stopped;

    public float NitrousSpeedMph { get { return nitrousSpeedMph; } set { nitrousSpeedMph = value; } }
    public DriverInputs Inputs { get { return inputs; } }
    public AIDriverData DriverData { get { return driverData; } set { driverData = value; } }
    public CarPhysics Car { get { return car; } set { car = value; } }
    public bool SkipRevWait { get { return skipRevWait; } set { skipRevWait = value; } }
    public AIBehaviourInputData InputData { get { return inputData; } internal set { inputData = value; } }
    public IAIBehaviour Behaviour { get { return behaviour; } }
    public float TimeSinceGo { get { return timeSinceGo; } }
    public bool GoPending { get { return goPending; } }

    internal AILaunchBehaviour Launching { get { MakeBehaviours(); return launching; } }
    internal AIRacingBehaviour Racing { get { MakeBehaviours(); return racing; } }
    internal AIStopBehaviour Stopped { get { MakeBehaviours(); return stopped; } }

    private void MakeBehaviours()
    {
        if (launching != null)
            return;
        launching = new AILaunchBehaviour(this);
        racing = new AIRacingBehaviour(this);
        stopped = new AIStopBehaviour();
    }

    // The clocks the behaviours count with, read afresh.
    public static float FrameTime()
    {
        return Time.deltaTime;
    }

    public void Start()
    {
        RaceController controller = Object.FindObjectOfType(typeof(RaceController)) as RaceController;
        if (controller != null && controller.EventBus != null)
        {
            controller.EventBus.Subscribe(RaceEventBus.RaceStart, OnRaceStart);
            controller.EventBus.Subscribe(RaceEventBus.RaceFinish, OnRaceFinish);
            controller.EventBus.Subscribe(RaceEventBus.RaceRestart, OnRaceRestart);
        }
        if (driverData == null)
            driverData = new AIDriverData();
        car = GetComponent<CarPhysics>();
        nitrousSpeedMph = DrawNitrousSpeed();
        if (car != null && car.Engine != null)
            inputData.LaunchRpm = car.Engine.FindBestLaunchRpm(0.01f);
        // Made before the race, so that its frames make none.
        MakeBehaviours();
        ResetBehaviour();
    }

    private static float DrawNitrousSpeed()
    {
        return 60f + RaceRandom.FloatRange(-5f, 5f);
    }

    public void ResetBehaviour()
    {
        goPending = false;
        timeSinceGo = 0f;
        nitrousSpeedMph = DrawNitrousSpeed();
        behaviour = new AIRevBehaviour(this);
        behaviour.Enter();
    }

    public void UpdateInputs()
    {
        if (ReferenceEquals(car, null) || (!car.Headless && car == null))
            return;
        inputs.Reset();
        Refresh();
        IAIBehaviour next = behaviour.Update(ref inputs);
        if (next != behaviour)
        {
            behaviour = null;
            next.Enter();
            behaviour = next;
        }
        if (goPending)
        {
            timeSinceGo += Time.fixedDeltaTime;
            inputs.shiftUp = true;
            goPending = false;
            inputs.throttle = 1f;
            behaviour = Launching;
        }
    }

    private void Refresh()
    {
        Engine engine = car.Engine;
        GearBox box = car.GearBox;
        inputData.EngineRpm = engine.Rpm;
        inputData.WheelSpin = car.Wheels.Excess;
        inputData.Gear = box.Gear;
        inputData.LaunchWheelSpin = engine.EngageExcess;
        inputData.SpeedMph = car.Speed * 2.236f;
        inputData.MaxRpm = engine.Redline;
        inputData.GearTopSpeedMph = car.RedlineSpeed * 2.236f;
        inputData.PeakPowerRpm = PeakPowerRpm(engine);
        float[] speeds = box.ShiftSpeedsMph;
        if (box.Gear != 0 && speeds != null && box.Gear - 1 < speeds.Length && box.Gear >= 1)
            inputData.GearShiftSpeedMph = speeds[box.Gear - 1];
    }

    // The engine's peak-power rpm (scan step 0.01, up to the maximum rpm). The scan's answer depends only
    // on the torque curve and the limits, so it is asked again only when one of them has changed.
    private float PeakPowerRpm(Engine engine)
    {
        if (!ReferenceEquals(engine, peakEngine) || !ReferenceEquals(engine.TorqueCurve, peakCurve) ||
            engine.Redline != peakRedline || engine.MaxRpm != peakMaxRpm || engine.IdleRpm != peakIdleRpm)
        {
            peakEngine = engine;
            peakCurve = engine.TorqueCurve;
            peakRedline = engine.Redline;
            peakMaxRpm = engine.MaxRpm;
            peakIdleRpm = engine.IdleRpm;
            peakPowerRpm = engine.FindPeakPowerRpm(0.01f, false);
        }
        return peakPowerRpm;
    }

    public void OnRaceStart()
    {
        goPending = true;
    }

    public void OnRaceFinish()
    {
        behaviour = behaviour.Next();
        behaviour.Enter();
    }

    public void OnRaceRestart()
    {
        ResetBehaviour();
    }
}
