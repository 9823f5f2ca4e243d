using VantleEngine;

// The car's engine: a torque curve in pound-feet over rpm, a throttle, an rpm that chases the throttle
// in neutral or the road in gear, a rev limiter, nitrous, and engine braking past the redline.
public class Engine : MonoBehaviour
{
    private CarPhysics car;
    private EngineData engineData;
    private EngineTorqueCurve torqueCurve;
    private float throttle;
    private float targetRpm;
    private float rpm;
    private bool bouncing;
    private float limiterTimer = -1f;
    private float engageThrottle;
    private int peakPower;
    private bool wobbleRising;
    private float wobbleAmplitude = 165f;
    private int wobbleSteps = 4;
    private float wobbleOffset;
    private float engageExcess;
    private bool nitrousButton;
    private float engageRpm;
    private float driveForce;
    private float power;
    private float displayedRpm;
    private float nitrousRemaining;
    private float nitrousCapacity;
    private float nitrousPower;
    private float rpmOverride = -1f;
    private float maxRpm;
    private bool inGearStarted;
    private float redline;
    private float idleRpm;
    private bool nitrousOverride;
    private float nitrousOverrideScale;
    private bool nitrousBurning;
    private float nitrousDurationBonus;
    private float nitrousPowerBonus;

    public CarPhysics Car { set { car = value; } }
    public EngineData EngineData { set { engineData = value; } }
    public EngineTorqueCurve TorqueCurve { get { return torqueCurve; } set { torqueCurve = value; } }
    public float Throttle { get { return throttle; } set { throttle = value; } }
    public float TargetRpm { get { return targetRpm; } set { targetRpm = value; } }
    public float Rpm { get { return rpm; } set { rpm = value; } }
    public bool Bouncing { get { return bouncing; } set { bouncing = value; } }
    public float LimiterTimer { get { return limiterTimer; } set { limiterTimer = value; } }
    public float EngageThrottle { get { return engageThrottle; } set { engageThrottle = value; } }
    public int PeakPower { get { return peakPower; } set { peakPower = value; } }
    public bool WobbleRising { get { return wobbleRising; } set { wobbleRising = value; } }
    public float WobbleAmplitude { get { return wobbleAmplitude; } set { wobbleAmplitude = value; } }
    public int WobbleSteps { get { return wobbleSteps; } set { wobbleSteps = value; } }
    public float WobbleOffset { get { return wobbleOffset; } set { wobbleOffset = value; } }
    public float EngageExcess { get { return engageExcess; } }
    public bool NitrousButton { get { return nitrousButton; } set { nitrousButton = value; } }
    public float EngageRpm { get { return engageRpm; } set { engageRpm = value; } }
    public float DriveForce { get { return driveForce; } set { driveForce = value; } }
    public float Power { get { return power; } set { power = value; } }
    public float DisplayedRpm { get { return displayedRpm; } set { displayedRpm = value; } }
    public float NitrousRemaining { get { return nitrousRemaining; } set { nitrousRemaining = value; } }
    public float NitrousCapacity { get { return nitrousCapacity; } set { nitrousCapacity = value; } }
    public float NitrousPower { get { return nitrousPower; } set { nitrousPower = value; } }
    public float RpmOverride { get { return rpmOverride; } set { rpmOverride = value; } }
    public float MaxRpm { get { return maxRpm; } set { maxRpm = value; } }
    public bool InGearStarted { get { return inGearStarted; } set { inGearStarted = value; } }
    public float Redline { get { return redline; } set { redline = value; } }
    public float IdleRpm { get { return idleRpm; } set { idleRpm = value; } }
    public bool NitrousOverride { get { return nitrousOverride; } set { nitrousOverride = value; } }
    public float NitrousOverrideScale { get { return nitrousOverrideScale; } set { nitrousOverrideScale = value; } }
    public bool NitrousBurning { get { return nitrousBurning; } set { nitrousBurning = value; } }
    public float NitrousDurationBonus { get { return nitrousDurationBonus; } set { nitrousDurationBonus = value; } }
    public float NitrousPowerBonus { get { return nitrousPowerBonus; } set { nitrousPowerBonus = value; } }

    private GearBox Box { get { return car.GearBox; } }
    private TireData Tires { get { return car.TireData; } }

    public void Initialise(float torqueScale)
    {
        torqueCurve = new EngineTorqueCurve();
        torqueCurve.Build(engineData.torqueSource.Curve, torqueScale);
        maxRpm = redline = torqueCurve.EndTime;
        idleRpm = torqueCurve.StartTime;
        nitrousOverride = false;
        nitrousOverrideScale = 0f;
    }

    public float NormalisedRpm(float r)
    {
        return Mathf.Clamp01((r - idleRpm) / (maxRpm - idleRpm));
    }

    public void Reset()
    {
        targetRpm = rpm = displayedRpm = idleRpm;
        inGearStarted = false;
        engageExcess = 0f;
        rpmOverride = -1f;
        limiterTimer = -1f;
        nitrousBurning = false;
        nitrousButton = false;
        throttle = 0f;
        bouncing = false;
        NitrousData nitrous = car.NitrousData;
        nitrousPower = nitrous.power * (1f + nitrousPowerBonus / 100f);
        nitrousRemaining = nitrousCapacity = nitrous.duration * (1f + nitrousDurationBonus / 100f);
        engageRpm = 0f;
        wobbleRising = false;
        wobbleOffset = 0f;
        ApplyNitrousOverride();
        peakPower = GetPeakPower();
    }

    public void ApplyNitrousOverride()
    {
        if (!nitrousOverride)
            return;
        NitrousData nitrous = car.NitrousData;
        nitrousRemaining = nitrousCapacity = nitrous.overrideDuration * nitrousOverrideScale;
        nitrousPower = nitrous.overridePower * nitrousOverrideScale;
    }

    public void Update()
    {
        float dt = car.DeltaTime;
        GearBox box = Box;
        if (limiterTimer > 0f && box.IsInNeutralAtRest())
            throttle = 0f;
        throttle = Mathf.Clamp(throttle, 0f, 1f);
        limiterTimer -= dt;
        float roadRpm = RpmMath.SpeedToRpm(Tires.radius, car.Speed) * box.GetOverallRatio();
        targetRpm = Mathf.Clamp(redline * throttle, idleRpm, redline);

        car.NitrousActive = false;
        if ((nitrousButton || (!car.NitrousData.HoldToBurn && nitrousBurning)) && nitrousRemaining > 0f)
        {
            nitrousBurning = true;
            nitrousRemaining -= dt;
            car.NitrousActive = true;
        }

        UpdateDriveForce();

        if (box.Gear == 0 && box.ShiftProgress == 0f)
        {
            float revRate = engineData.revRate;
            if (rpm < targetRpm)
            {
                rpm += revRate * 1.5f * dt;
            }
            else
            {
                float k = Mathf.Clamp((rpm - idleRpm) / (redline - idleRpm), 0.6f, 1f);
                rpm -= revRate * k * k * dt;
            }
            if (rpmOverride != -1f)
                rpm = rpmOverride;
            rpm = Mathf.Clamp(rpm, idleRpm, redline);
            displayedRpm = rpm;
        }
        else
        {
            if (!inGearStarted)
            {
                inGearStarted = true;
                engageThrottle = 1f;
                throttle = 1f;
                UpdateDriveForce();
                car.Wheels.ComputeExcessNow();
                engageExcess = car.Wheels.Excess;
                engageRpm = rpm;
            }
            float excess = car.Wheels.Excess;
            if (excess > 0f && roadRpm < rpm)
            {
                // The tyres spin: the engine runs away from the road.
                rpm += 1f + excess;
                UpdateNeedleWobble();
            }
            else
            {
                float p = box.ShiftProgress;
                rpm = ((rpm - roadRpm) / 2f + roadRpm) * p + rpm * (1f - p);
                rpm = Mathf.Clamp(rpm, idleRpm, redline);
                displayedRpm = rpm;
            }
        }
        power = GetCurrentPower();
    }

    public void UpdateDriveForce()
    {
        driveForce = GetDriveAcceleration() * car.ChassisData.mass;
    }

    private void UpdateNeedleWobble()
    {
        displayedRpm = rpm + wobbleOffset;
        float half = wobbleAmplitude * 0.5f;
        wobbleOffset += (half / wobbleSteps) * (wobbleRising ? 1f : -1f);
        if (wobbleOffset > half)
        {
            wobbleOffset = half - 0.001f;
            wobbleRising = !wobbleRising;
        }
        else if (wobbleOffset < -half)
        {
            wobbleOffset = -half + 0.001f;
            wobbleRising = !wobbleRising;
        }
        displayedRpm = Mathf.Clamp(displayedRpm, idleRpm, redline);
    }

    public float GetDriveAcceleration()
    {
        GearBox box = Box;
        if (rpm >= redline && limiterTimer < 0f && box.IsInNeutralAtRest())
            limiterTimer = engineData.limiterCut * 0.25f;
        float over = RpmMath.SpeedToRpm(Tires.radius, car.Speed) * box.GetOverallRatio() - redline;
        if (over > 0f)
        {
            // The road spins the engine past the redline: engine braking.
            float x = Mathf.Clamp01((over - 50f) / 500f);
            if (!box.IsInNeutralAtRest() && !box.IsShifting())
                bouncing = true;
            return -x * peakPower * 0.5f;
        }
        return GetWheelAcceleration(rpm, box.Gear) * throttle;
    }

    public float GetWheelAcceleration(float r, int gear)
    {
        float x = NormalisedRpm(r);
        float bonus = GetNitrousTorque();
        float ratio = Box.GetGearRatio(gear) * Box.FinalDrive;
        float torque = CarPhysics.WheelTorque(torqueCurve, x, bonus, ratio);
        return torque / (Tires.radius * car.ChassisData.mass);
    }

    public float GetNitrousTorque()
    {
        if (!car.NitrousActive || nitrousRemaining <= 0f)
            return 0f;
        // Pound-feet that add the nitrous horsepower at this rpm; none at a standstill engine.
        if (!(rpm > 0f))
            return 0f;
        return nitrousPower * 5252f / rpm;
    }

    public float GetCurrentPower()
    {
        return (torqueCurve.Evaluate(NormalisedRpm(rpm)) + GetNitrousTorque()) * rpm / 5252f * car.PowerDisplayScale;
    }

    public float GetDriveForcePerWheel()
    {
        GearBox box = Box;
        int g = box.IsInNeutralAtRest() ? 1 : box.Gear;
        int wheels = car.Wheels.DrivenWheelCount();
        if (wheels == 0)
            return 0f;
        return GetWheelAcceleration(rpm, g) * throttle * car.ChassisData.mass * box.ShiftProgress / wheels;
    }

    public float FindPeakPowerRpm(float step, bool useMaxRpm)
    {
        float s = Mathf.Clamp(step, 0.01f, 0.99f);
        float limit = useMaxRpm ? maxRpm : redline;
        float best = 0f, bestRpm = 0f;
        for (float x = 0f; x < 1f; x += s)
        {
            float r = idleRpm + (maxRpm - idleRpm) * x;
            float hp = torqueCurve.Evaluate(x) * r / 5252f;
            if (hp > best && r <= limit)
            {
                best = hp;
                bestRpm = r;
            }
        }
        return bestRpm;
    }

    public int GetPeakPower()
    {
        float p = FindPeakPowerRpm(0f, false);
        return Mathf.FloorToInt(torqueCurve.Evaluate(NormalisedRpm(p)) * p / 5252f);
    }

    public int GetPeakPowerAtMaxRpm()
    {
        float p = FindPeakPowerRpm(0f, true);
        return Mathf.FloorToInt(torqueCurve.Evaluate(NormalisedRpm(p)) * p / 5252f);
    }

    public float FindPeakTorqueRpm(float step)
    {
        float s = Mathf.Clamp(step, 0.01f, 0.99f);
        float best = 0f;
        float result = idleRpm;
        for (float x = 0f; x < 1f; x += s)
        {
            float t = torqueCurve.Evaluate(x);
            if (t > best)
            {
                best = t;
                result = x * (maxRpm - idleRpm) + idleRpm;
            }
        }
        return result;
    }

    public float FindBestLaunchRpm(float step)
    {
        float s = Mathf.Clamp(step, 0.01f, 0.99f);
        float result = idleRpm;
        float best = 0f;
        float limit = car.Wheels.DriveLimit();
        for (float x = 0f; x < 1f; x += s)
        {
            float t = torqueCurve.Evaluate(x);
            float candidate = x * maxRpm;
            float a = GetWheelAcceleration(candidate, 1);
            if (t > best && a * car.ChassisData.mass / limit < 1f && redline >= result)
            {
                result = candidate;
                best = t;
            }
        }
        return result;
    }
}
