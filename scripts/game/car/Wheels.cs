using VantleEngine;

// Turns the engine's drive force into a traction limit and an excess-drive ratio (wheelspin).
public class Wheels : MonoBehaviour
{
    private const float MaxExcess = 99999.9f;

    private TireData tireData;
    private TractionCurve tractionCurve;
    private WheelspinCurve wheelspinCurve;
    private CarPhysics car;
    private bool spinArmed = true;
    private int extraGrip;
    private float wheelRpm;
    private float excess;
    private bool nitrousGrip;

    public TireData TireData { get { return tireData; } set { tireData = value; } }
    public CarPhysics Car { get { return car; } set { car = value; } }
    public float WheelRpm { get { return wheelRpm; } set { wheelRpm = value; } }
    public float Excess { get { return excess; } set { excess = value; } }
    public bool NitrousGrip { get { return nitrousGrip; } set { nitrousGrip = value; } }
    public bool SpinArmed { get { return spinArmed; } }

    public void Setup(int n)
    {
        tractionCurve = new TractionCurve();
        wheelspinCurve = new WheelspinCurve();
        tractionCurve.Build(tireData.tractionSource.Curve, 1f);
        wheelspinCurve.Build(tireData.wheelspinSource.Curve, 1f);
        extraGrip = n;
    }

    public void Reset()
    {
        wheelRpm = 0f;
        excess = 0f;
        spinArmed = true;
    }

    public int DrivenWheelCount()
    {
        return (tireData.secondAxleDriven ? 2 : 0) + (tireData.firstAxleDriven ? 2 : 0);
    }

    public float DriveLimit()
    {
        float v = tireData.gripBase;
        if (nitrousGrip && car.NitrousActive)
            v += car.NitrousData.gripBonus;
        v += extraGrip;
        return v * tireData.gripMultiplier * DrivenWheelCount();
    }

    public void Step()
    {
        wheelRpm = RpmMath.SpeedToRpm(tireData.radius, car.Speed);
        UpdateExcess();
    }

    private void UpdateExcess()
    {
        Engine engine = car.Engine;
        GearBox box = car.GearBox;
        excess = ExcessOf(engine.DriveForce, DriveLimit());
        if (!box.IsInNeutralAtRest())
        {
            float x = (engine.EngageRpm - engine.IdleRpm) / (engine.MaxRpm - engine.IdleRpm);
            if (wheelspinCurve.Evaluate(x) == 0f)
                spinArmed = false;
        }
        int gear = box.Gear;
        if ((gear == 1 && spinArmed) ||
            (gear == 2 && spinArmed && car.Speed * 2.236f < car.FirstGearTopSpeedMph))
        {
            float y = (engine.EngageRpm - wheelspinCurve.StartTime) / (wheelspinCurve.EndTime - wheelspinCurve.StartTime);
            excess += wheelspinCurve.Evaluate(y);
        }
        excess = Mathf.Clamp(excess, 0f, MaxExcess);
    }

    // drive / limit - 1; with no grip at all (no driven wheel) any drive is all excess.
    private static float ExcessOf(float drive, float limit)
    {
        if (!(limit > 0f))
            return drive > 0f ? MaxExcess : 0f;
        return drive / limit - 1f;
    }

    public void ComputeExcessNow()
    {
        excess = 0f;
        float r = DriveLimit();
        float w = car.Engine.DriveForce;
        if (r < w)
            excess = Mathf.Clamp(ExcessOf(w, r), 0f, MaxExcess);
    }

    public void ClearExcess()
    {
        excess = 0f;
    }

    public float TractionFactor()
    {
        return tractionCurve.Evaluate((excess - tractionCurve.StartTime) / (tractionCurve.EndTime - tractionCurve.StartTime));
    }
}
