using System;

// The road speed at which each gear should be left, worked out from the torque curve and the ratios,
// kept in the car's gearbox.
public class ShiftSpeedTable
{
    private readonly CarPhysics car;
    private float[] speeds;
    private bool verbose;

    public ShiftSpeedTable(CarPhysics car)
    {
        this.car = car;
        GearBox box = car.GearBox;
        speeds = new float[box.GearCount];
    }

    private void Report()
    {
        GearBox box = car.GearBox;
        if (!verbose)
            return;
        if (box.ShiftSpeedsMph == null || box.ShiftSpeedsMph.Length == 0)
            Console.WriteLine("ShiftSpeedTable: the gearbox has no shift speeds");
        Console.WriteLine("ShiftSpeedTable: " + box.GearCount + " gears");
    }

    public float[] Speeds { get { return speeds; } set { speeds = value; } }
    public bool Verbose { get { return verbose; } set { verbose = value; } }

    public void Compute()
    {
        Report();
        GearBox box = car.GearBox;
        float[] current = box.ShiftSpeedsMph;
        for (int i = 0; i < speeds.Length && i < current.Length; i++)
            speeds[i] = current[i];
        Engine engine = car.Engine;
        float radius = car.TireData.radius;
        float idle = engine.IdleRpm;
        float top = engine.TorqueCurve.EndTime;
        // The engine never runs past its redline, which may lie below the curve's top.
        float highest = engine.Redline - 15f;
        for (int gear = 1; gear < box.GearCount; gear++)
        {
            float ratio = box.GetGearRatio(gear) * box.FinalDrive;
            float nextRatio = box.GetGearRatio(gear + 1) * box.FinalDrive;
            for (float a = 0f; a < 1.02f; a += 0.01f)
            {
                float rpm = idle + (top - idle) * a;
                if (rpm > highest)
                {
                    speeds[gear - 1] = CarPhysics.RpmToSpeed(highest, ratio, radius) * 2.236f;
                    break;
                }
                float roadSpeed = CarPhysics.RpmToSpeed(rpm, ratio, radius);
                float nextRpm = RpmMath.SpeedToRpm(radius, roadSpeed) * nextRatio;
                float torque = CarPhysics.WheelTorque(engine.TorqueCurve, engine.NormalisedRpm(rpm), 0f, ratio);
                float nextTorque =
                    CarPhysics.WheelTorque(engine.TorqueCurve, engine.NormalisedRpm(nextRpm), 0f, nextRatio);
                if (nextTorque > torque)
                {
                    speeds[gear - 1] = roadSpeed * 2.236f;
                    break;
                }
            }
        }
        box.SetShiftSpeeds(speeds);
    }
}
