using VantleEngine;

// Moves one drag-racing car along the strip (world +z): a longitudinal velocity and a distance,
// stepped in a fixed order through its engine, gearbox, wheels and gear-change logic. A headless car
// (off-screen runs) touches no scene and is stepped by its owner with the step length it sets.
public class CarPhysics : MonoBehaviour
{
    public const string DriftPrefabName = "LaneDrift";
    public const string RaceStartEvent = "RaceStart";

    private Engine engine;
    private GearBox gearBox;
    private Wheels wheels;
    private GearBoxData gearBoxData;
    private EngineData engineData;
    private TireData tireData;
    private ChassisData chassisData;
    private NitrousData nitrousData;
    private LaneDriftCurve laneDrift;
    private AnimationCurve laneDriftCurve;
    private GearChangeLogic gearChangeLogic;
    private RaceTimingRecorder timingRecorder;
    private float wheelRevolutionsPerStep;
    private float redlineSpeed;
    private DriverInputs inputs;
    private float dragForce;
    private float driveForce;
    private float unclampedDriveForce;
    private float rollingForce;
    private float speedResistanceForce;
    private float distance;
    private Vector3 position;
    private bool inputsEnabled;
    private float laneCentreX;
    private bool awaitingLaunch;
    private float dragConstant;
    private float rollingResistance;
    private float speedResistanceFactor;
    private float topSpeedMph;
    private float firstGearTopSpeedMph;
    private bool frozen;
    private bool launchWheelspin;
    private int tier;
    private float torqueScale;
    private int extraGrip;
    private bool nitrousActive;
    private bool hasNitrous;
    private bool nitrousUsed;
    private float previousDistance;
    private float velocity;
    private float velocityBeforeStep;
    private float speed;
    private float previousSpeed;
    private float powerDisplayScale = 1f;
    private float driveForceScale = 1f;
    private float launchRpm;
    private float wheelspinDistance;
    private bool headless;
    private float bodyPitch;
    private float smoothedAcceleration;
    private float stepLength = 0.02f;
    private bool isPlayerCar;

    // The set-up records, given by the car builder before Initialise.
    public EngineData EngineData { get { return engineData; } set { engineData = value; } }
    public GearBoxData GearBoxData { get { return gearBoxData; } set { gearBoxData = value; } }
    public TireData TireData { get { return tireData; } set { tireData = value; } }
    public ChassisData ChassisData { get { return chassisData; } set { chassisData = value; } }
    public NitrousData NitrousData { get { return nitrousData; } set { nitrousData = value; } }

    // Components; a headless car is given them, a scene car finds them on its game object.
    public Engine Engine { get { return engine; } set { engine = value; } }
    public GearBox GearBox { get { return gearBox; } set { gearBox = value; } }
    public Wheels Wheels { get { return wheels; } set { wheels = value; } }

    public float TopSpeedMph { get { return topSpeedMph; } set { topSpeedMph = value; } }
    public float FirstGearTopSpeedMph { get { return firstGearTopSpeedMph; } set { firstGearTopSpeedMph = value; } }
    public DriverInputs Inputs { get { return inputs; } set { inputs = value; } }
    public bool Frozen { get { return frozen; } set { frozen = value; } }
    public GearChangeLogic GearChangeLogic { get { return gearChangeLogic; } set { gearChangeLogic = value; } }
    public bool LaunchWheelspin { get { return launchWheelspin; } set { launchWheelspin = value; } }
    public int Tier { get { return tier; } set { tier = value; } }
    public float TorqueScale { get { return torqueScale; } set { torqueScale = value; } }
    public int ExtraGrip { get { return extraGrip; } set { extraGrip = value; } }
    public bool NitrousActive { get { return nitrousActive; } set { nitrousActive = value; } }
    public bool HasNitrous { get { return hasNitrous; } set { hasNitrous = value; } }
    public bool NitrousUsed { get { return nitrousUsed; } set { nitrousUsed = value; } }
    public float PreviousDistance { get { return previousDistance; } set { previousDistance = value; } }
    public float Velocity { get { return velocity; } set { velocity = value; } }
    public float VelocityBeforeStep { get { return velocityBeforeStep; } set { velocityBeforeStep = value; } }
    public float Speed { get { return speed; } set { speed = value; } }
    public float PreviousSpeed { get { return previousSpeed; } set { previousSpeed = value; } }
    public float PowerDisplayScale { get { return powerDisplayScale; } set { powerDisplayScale = value; } }
    public float DriveForceScale { get { return driveForceScale; } set { driveForceScale = value; } }
    public float LaunchRpm { get { return launchRpm; } set { launchRpm = value; } }
    public float WheelspinDistance { get { return wheelspinDistance; } set { wheelspinDistance = value; } }
    public RaceTimingRecorder TimingRecorder { get { return timingRecorder; } set { timingRecorder = value; } }
    public bool Headless { get { return headless; } set { headless = value; } }
    public float BodyPitch { get { return bodyPitch; } set { bodyPitch = value; } }
    // The acceleration (m/s²) smoothed as the body's pitch is.
    public float SmoothedAcceleration { get { return smoothedAcceleration; } }
    public float WheelRevolutionsPerStep { get { return wheelRevolutionsPerStep; } }
    public float RedlineSpeed { get { return redlineSpeed; } }
    public float DriveForce { get { return driveForce; } }
    public float UnclampedDriveForce { get { return unclampedDriveForce; } }
    public float DragForce { get { return dragForce; } }
    public float RollingForce { get { return rollingForce; } }
    public float SpeedResistanceForce { get { return speedResistanceForce; } }
    public float Distance { get { return distance; } }
    public Vector3 Position { get { return position; } set { position = value; } }
    public bool InputsEnabled { get { return inputsEnabled; } }
    public bool AwaitingLaunch { get { return awaitingLaunch; } }
    // Set by the race set-up for the player's own car: only it plays the rating sounds.
    public bool IsPlayerCar { get { return isPlayerCar; } set { isPlayerCar = value; } }

    // The length of a headless car's steps (its owner's choice); a scene car uses the fixed step.
    public float StepLength { get { return stepLength; } set { stepLength = value; } }

    public float SpeedMph { get { return speed * 2.236f; } }
    public float SpeedKph { get { return speed * 3.5776f; } }
    public GearChangeLogic.OutputState GearChangeOutput { get { return gearChangeLogic.Output; } }
    public float Redline { get { return engine.Redline; } set { engine.Redline = value; } }
    public float MaxRpm { get { return engine.MaxRpm; } set { engine.MaxRpm = value; } }
    public float IdleRpm { get { return engine.IdleRpm; } }
    public bool EngineInGear { get { return engine.InGearStarted; } }

    // The fixed step, read afresh wherever it is used.
    public float DeltaTime { get { return headless ? stepLength : CarScene.FixedDeltaTime(); } }
    // The engine's frame time.
    public float FrameTime { get { return headless ? stepLength : CarScene.FrameDeltaTime(); } }

    // A headless car's parts are plain objects with no engine object behind them: only a missing
    // reference is missing. A scene car's part is also missing once destroyed.
    private bool IsMissing(MonoBehaviour part)
    {
        return ReferenceEquals(part, null) || (!headless && part == null);
    }

    public static float RpmToSpeed(float rpm, float overallRatio, float radius)
    {
        return radius * 6.28318f * (rpm / (60f * overallRatio));
    }

    // Wheel torque (N m) from a torque curve in pound-feet.
    public static float WheelTorque(SampledCurve curve, float x, float bonusTorque, float overallRatio)
    {
        return (curve.Evaluate(x) + bonusTorque) * overallRatio * 1.355818f;
    }

    public void Initialise()
    {
        if (IsMissing(engine))
            engine = CarScene.FindComponent<Engine>(this);
        if (IsMissing(gearBox))
            gearBox = CarScene.FindComponent<GearBox>(this);
        if (IsMissing(wheels))
            wheels = CarScene.FindComponent<Wheels>(this);
        engine.Car = this;
        gearBox.Car = this;
        wheels.Car = this;
        engine.EngineData = engineData;
        gearBox.GearBoxData = gearBoxData;
        wheels.TireData = tireData;
        engine.Initialise(torqueScale);
        wheels.Setup(extraGrip);
        gearBox.CountGears();
        hasNitrous = nitrousData.duration > 0f;
        timingRecorder = new RaceTimingRecorder();
        timingRecorder.Car = this;
        nitrousActive = false;
        if (!headless)
            laneDrift = CarScene.LoadDriftPrefab(DriftPrefabName);
        speedResistanceFactor = 0.014906667f;
        gearChangeLogic = new GearChangeLogic(this);
    }

    private void Start()
    {
        CarScene.OnRaceStart(this, EnableInputs);
        Reset();
    }

    public void EnableInputs()
    {
        inputsEnabled = true;
    }

    public void Reset()
    {
        dragForce = driveForce = speedResistanceForce = distance = velocity = speed = previousSpeed = 0f;
        launchWheelspin = false;
        nitrousUsed = false;
        smoothedAcceleration = 0f;
        if (!headless)
        {
            CarScene.WritePosition(this, position);
            laneCentreX = position.x;
            if (!IsMissing(laneDrift))
                laneDriftCurve = laneDrift.curve;
        }
        gearBox.Reset();
        engine.Reset();
        wheels.Reset();
        inputsEnabled = false;
        topSpeedMph = 0f;
        wheelspinDistance = 0f;
        inputs.Reset();
        timingRecorder.Reset();
        awaitingLaunch = true;
        rollingResistance = chassisData.mass * 9.81f * tireData.rollingCoefficient;
        dragConstant = 0.5f * chassisData.dragCoefficient * 1.2f * (0.85f * chassisData.width * chassisData.height);
        gearChangeLogic.Reset();
        gearChangeLogic.Clear();
    }

    private void FixedUpdate()
    {
        if (!headless && !frozen)
            Step();
    }

    public void Step()
    {
        ApplyDriverInputs();
        launchWheelspin = (wheels.Excess > 0f || launchWheelspin) && gearBox.Gear == 1 && !engine.Bouncing;
        float radius = tireData.radius;
        firstGearTopSpeedMph = RpmToSpeed(engine.Redline, gearBox.GetGearRatio(1) * gearBoxData.finalDrive, radius) * 2.236f;
        engine.Update();
        hasNitrous = engine.NitrousRemaining > 0f;
        gearBox.UpdateShift();
        wheels.Step();
        gearChangeLogic.Update();
        redlineSpeed = RpmToSpeed(engine.Redline, gearBoxData.finalDrive * gearBox.CurrentGearRatio(), radius);
        float drive = engine.GetDriveAcceleration() * chassisData.mass * gearBox.ShiftProgress * driveForceScale;
        speedResistanceForce = 200f * Mathf.Clamp01(speed * speedResistanceFactor);
        dragForce = dragConstant * velocity * velocity;
        driveForce = unclampedDriveForce = drive;
        rollingForce = velocity < 0.1f ? 0f : rollingResistance;
        float limit = wheels.TractionFactor() * wheels.DriveLimit();
        driveForce = Mathf.Clamp(driveForce, -limit, limit);
        velocityBeforeStep = velocity;
        Integrate();
        UpdatePitch();
        UpdateWheelRotation();
        if (speed * 2.236f > topSpeedMph)
            topSpeedMph = speed * 2.236f;
        timingRecorder.Update();
    }

    private void ApplyDriverInputs()
    {
        engine.Throttle = inputs.throttle;
        engine.NitrousButton = inputs.nitrous;
        if (inputs.nitrous)
            nitrousUsed = true;
        if (inputs.shiftDown && inputsEnabled && gearBox.ShiftDown())
        {
            engine.Bouncing = false;
            gearChangeLogic.OnShiftDown();
        }
        if (inputs.shiftUp && inputsEnabled)
        {
            if (awaitingLaunch)
            {
                awaitingLaunch = false;
                timingRecorder.Begin();
            }
            if (gearBox.ShiftUp())
            {
                engine.Bouncing = false;
                gearChangeLogic.OnShiftUp(gearBox.Gear == 1);
            }
        }
    }

    private void Integrate()
    {
        float dt = DeltaTime;
        float net = driveForce - dragForce - rollingForce - speedResistanceForce;
        previousSpeed = speed;
        velocity += net * dt / chassisData.mass;
        speed = velocity;
        float step = speed * dt;
        previousDistance = distance;
        distance += step;
        position.z += step;
        if (wheels.Excess > 0f && !engine.Bouncing)
            wheelspinDistance += step;
        if (!headless)
            CarScene.WritePosition(this, position);
        if (laneDriftCurve != null)
            position.x = laneCentreX + laneDriftCurve.Evaluate(distance / RaceTimingRecorder.QuarterMile) * laneDrift.scale;
    }

    private void UpdatePitch()
    {
        float a = (velocity - velocityBeforeStep) / DeltaTime;
        if (nitrousActive && engine.NitrousOverride)
            a *= 2f;
        float k = chassisData.pitchSmoothing;
        float g = chassisData.pitchGain;
        smoothedAcceleration = k * smoothedAcceleration + (1f - k) * a;
        bodyPitch = k * bodyPitch - (1f - k) * a * g;
        float ratio = speed * 2.236f / chassisData.pitchFadeSpeedMph;
        float f = Mathf.Clamp01(ratio * ratio);
        bodyPitch *= 1f - f;
    }

    private void UpdateWheelRotation()
    {
        wheelRevolutionsPerStep = speed * DeltaTime / (6.28318f * tireData.radius);
    }

    // When a car that has not crossed the line would cross it, extrapolated at constant acceleration.
    public float EstimateFinishTime(bool halfMile)
    {
        float d = halfMile ? RaceTimingRecorder.HalfMile : RaceTimingRecorder.QuarterMile;
        float v = speed;
        float remaining = d - distance;
        float elapsed = timingRecorder.Elapsed;
        if (remaining <= 0f)
            return elapsed;
        float a = Mathf.Clamp((speed - previousSpeed) / DeltaTime, 0.01f, 100f);
        float radicand = v * v + 2f * a * remaining;
        if (radicand < 0f)
            return elapsed;
        return elapsed + (Mathf.Sqrt(radicand) - v) / a;
    }

    public void DestroyParts()
    {
        CarScene.DestroyComponent(wheels);
        CarScene.DestroyComponent(gearBox);
        CarScene.DestroyComponent(engine);
        wheels = null;
        gearBox = null;
        engine = null;
        laneDrift = null;
    }
}
