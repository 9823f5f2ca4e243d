using VantleEngine;

// The selected gear and the clutch: while a shift is in progress the drive force is scaled by its
// progress; in neutral the progress stays 0.
public class GearBox : MonoBehaviour
{
    public static readonly float[] minRatios = { 2.5f, 1.5f, 1.0f, 0.8f, 0.65f, 0.55f, 0.45f };
    public static readonly float[] maxRatios = { 5.0f, 3.2f, 2.3f, 1.8f, 1.5f, 1.3f, 1.1f };
    public const float minFinalDrive = 2.0f;
    public const float maxFinalDrive = 5.0f;

    private CarPhysics car;
    private float[] shiftSpeedsMph = new float[0];
    private GearBoxData gearBoxData;
    private int gear;
    private int previousGear;
    private float shiftDuration;
    private float shiftProgress;
    private int gearCount;

    public CarPhysics Car { get { return car; } set { car = value; } }
    public GearBoxData GearBoxData { get { return gearBoxData; } set { gearBoxData = value; } }
    public int GearCount { get { return gearCount; } set { gearCount = value; } }
    public int Gear { get { return gear; } }
    public int PreviousGear { get { return previousGear; } }
    public float ShiftProgress { get { return shiftProgress; } }
    public float[] ShiftSpeedsMph { get { return shiftSpeedsMph; } }

    public float FinalDrive
    {
        get { return gearBoxData.finalDrive; }
        set { gearBoxData.finalDrive = value; }
    }

    public void Reset()
    {
        previousGear = 0;
        gear = 0;
        shiftProgress = 0f;
    }

    public void CountGears()
    {
        gearCount = gearBoxData.ratios.Length;
    }

    public float GetGearRatio(int g)
    {
        return g == 0 ? 0f : gearBoxData.ratios[g - 1];
    }

    public void SetGearRatio(int g, float value)
    {
        gearBoxData.ratios[g - 1] = value;
    }

    public float GetOverallRatio()
    {
        return gear == 0 ? 1f : GetGearRatio(gear) * gearBoxData.finalDrive;
    }

    public float CurrentGearRatio()
    {
        return GetGearRatio(gear);
    }

    public float PreviousGearRatio()
    {
        return GetGearRatio(previousGear);
    }

    public void UpdateShift()
    {
        if (gear == 0)
            return;
        // A shift that takes no time (or a negative one) is done at once.
        if (!(shiftDuration > 0f))
            shiftProgress = 1f;
        else
            shiftProgress = Mathf.Clamp01(shiftProgress + car.DeltaTime / shiftDuration);
    }

    public bool ShiftUp()
    {
        int ratios = gearBoxData.ratios.Length;
        if (gear == ratios || (gear > 0 && shiftProgress != 1f))
            return false;
        shiftProgress = 0f;
        shiftDuration = gear == 0 ? gearBoxData.engageTime : gearBoxData.shiftTime;
        previousGear = gear;
        gear += 1;
        car.Engine.UpdateDriveForce();
        car.Wheels.ComputeExcessNow();
        return true;
    }

    public bool ShiftDown()
    {
        if (gear == 0 || shiftProgress != 1f)
            return false;
        shiftProgress = 0f;
        shiftDuration = gearBoxData.shiftTime;
        previousGear = gear;
        gear -= 1;
        return true;
    }

    public bool IsInNeutralAtRest()
    {
        return gear == 0 && shiftProgress == 0f;
    }

    public bool IsShifting()
    {
        return shiftProgress != 1f;
    }

    public bool IsInTopGear()
    {
        return gear >= shiftSpeedsMph.Length;
    }

    public int NextGear()
    {
        return gear == gearBoxData.ratios.Length ? gear : gear + 1;
    }

    public void SetShiftSpeeds(float[] src)
    {
        shiftSpeedsMph = new float[src.Length];
        for (int i = 0; i < src.Length; i++)
            shiftSpeedsMph[i] = src[i];
    }

    // The shift speed of a gear (1-based); 0 for neutral and for gears past the table.
    public float ShiftSpeedMph(int g)
    {
        return g >= 1 && g <= shiftSpeedsMph.Length ? shiftSpeedsMph[g - 1] : 0f;
    }
}
