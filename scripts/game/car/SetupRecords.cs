using System;
using System.Globalization;
using System.Text;

// The tunable numbers of a car, SI inside. The car builder clones them into a car before it starts,
// and upgrades then change the clones.
[Serializable]
public class ChassisData
{
    public float mass = 1500f;
    public float dragCoefficient = 0.31f;
    public float width = 1.78f;
    public float height = 1.28f;
    public float pitchGain = 0.34f;
    public float pitchSmoothing = 0.94f;
    public float pitchFadeSpeedMph = 150f;

    public ChassisData Clone()
    {
        return (ChassisData)MemberwiseClone();
    }

    public void CopyFrom(ChassisData other)
    {
        mass = other.mass;
        dragCoefficient = other.dragCoefficient;
        width = other.width;
        height = other.height;
        pitchGain = other.pitchGain;
        pitchSmoothing = other.pitchSmoothing;
        pitchFadeSpeedMph = other.pitchFadeSpeedMph;
    }

    public override string ToString()
    {
        return new RecordText()
            .Line("Mass (lb)", mass * 2.204622507095337f)
            .Line("Drag coefficient", dragCoefficient)
            .Line("Width", width)
            .Line("Height", height)
            .Line("Pitch gain", pitchGain)
            .Line("Pitch smoothing", pitchSmoothing)
            .Line("Pitch fade speed (mph)", pitchFadeSpeedMph)
            .ToString();
    }
}

[Serializable]
public class EngineData
{
    public TorqueCurveAsset torqueSource;
    public float revRate = 4000f;
    public float limiterCut = 0.15f;

    public EngineData()
    {
        torqueSource = CarAssets.Create<TorqueCurveAsset>();
        torqueSource.Initialise();
    }

    public EngineData Clone()
    {
        return (EngineData)MemberwiseClone();
    }

    public void CopyFrom(EngineData other)
    {
        torqueSource = other.torqueSource;
        revRate = other.revRate;
        limiterCut = other.limiterCut;
    }

    public override string ToString()
    {
        return new RecordText()
            .Line("Rev rate", revRate)
            .Line("Limiter cut", limiterCut)
            .Text("Torque", !ReferenceEquals(torqueSource, null) ? torqueSource.ToString() : "none")
            .ToString();
    }
}

[Serializable]
public class GearBoxData
{
    public float[] ratios = new float[] { 3.82f, 2.2f, 1.52f, 1.22f, 1.02f, 0.84f };
    // One shift speed per gear (the last, top gear's, is never used to change up).
    public float[] shiftSpeedsMph = new float[6];
    public float finalDrive = 3.44f;
    public float rpmValue1 = 6500f;
    public float shiftTime = 0.2f;
    public float engageTime = 0.1f;
    public float rpmValue2 = 5750f;
    public float rpmValue3 = 750f;
    public float rpmValue4 = 500f;

    public GearBoxData Clone()
    {
        GearBoxData copy = (GearBoxData)MemberwiseClone();
        copy.ratios = (float[])ratios.Clone();
        copy.shiftSpeedsMph = (float[])shiftSpeedsMph.Clone();
        return copy;
    }

    public void CopyFrom(GearBoxData other)
    {
        ratios = (float[])other.ratios.Clone();
        shiftSpeedsMph = (float[])other.shiftSpeedsMph.Clone();
        finalDrive = other.finalDrive;
        rpmValue1 = other.rpmValue1;
        shiftTime = other.shiftTime;
        engageTime = other.engageTime;
        rpmValue2 = other.rpmValue2;
        rpmValue3 = other.rpmValue3;
        rpmValue4 = other.rpmValue4;
    }

    public override string ToString()
    {
        RecordText text = new RecordText();
        for (int i = 0; i < ratios.Length; i++)
            text.Line("Ratio " + i.ToString(CultureInfo.InvariantCulture), ratios[i]);
        for (int i = 0; i < shiftSpeedsMph.Length; i++)
            text.Line("Shift speed " + i.ToString(CultureInfo.InvariantCulture), shiftSpeedsMph[i]);
        return text.Line("Final drive", finalDrive)
            .Line("Rpm value 1", rpmValue1)
            .Line("Shift time", shiftTime)
            .Line("Engage time", engageTime)
            .Line("Rpm value 2", rpmValue2)
            .Line("Rpm value 3", rpmValue3)
            .Line("Rpm value 4", rpmValue4)
            .ToString();
    }
}

[Serializable]
public class NitrousData
{
    public float duration = 0.2f;
    public float power = 50f;
    public float overrideDuration;
    public float overridePower;
    public float gripBonus;
    private bool holdToBurn;

    public bool HoldToBurn
    {
        get { return holdToBurn; }
        set { holdToBurn = value; }
    }

    public NitrousData Clone()
    {
        return (NitrousData)MemberwiseClone();
    }

    public void CopyFrom(NitrousData other)
    {
        duration = other.duration;
        power = other.power;
        overrideDuration = other.overrideDuration;
        overridePower = other.overridePower;
        gripBonus = other.gripBonus;
        holdToBurn = other.holdToBurn;
    }

    public override string ToString()
    {
        return new RecordText()
            .Line("Duration", duration)
            .Line("Power", power)
            .Line("Override duration", overrideDuration)
            .Line("Override power", overridePower)
            .Line("Grip bonus", gripBonus)
            .Text("Hold to burn", holdToBurn ? "True" : "False")
            .ToString();
    }
}

[Serializable]
public class TireData
{
    public TractionCurveAsset tractionSource;
    public WheelspinCurveAsset wheelspinSource;
    public float radius = 0.3186f;
    public float rollingCoefficient = 0.015f;
    public float gripMultiplier = 1f;
    public float gripBase = 4000f;
    public bool firstAxleDriven;
    public bool secondAxleDriven = true;

    public TireData()
    {
        tractionSource = CarAssets.Create<TractionCurveAsset>();
        tractionSource.Initialise();
        wheelspinSource = CarAssets.Create<WheelspinCurveAsset>();
        wheelspinSource.Initialise();
    }

    public TireData Clone()
    {
        return (TireData)MemberwiseClone();
    }

    public void CopyFrom(TireData other)
    {
        tractionSource = other.tractionSource;
        wheelspinSource = other.wheelspinSource;
        radius = other.radius;
        rollingCoefficient = other.rollingCoefficient;
        gripMultiplier = other.gripMultiplier;
        gripBase = other.gripBase;
        firstAxleDriven = other.firstAxleDriven;
        secondAxleDriven = other.secondAxleDriven;
    }

    public override string ToString()
    {
        return new RecordText()
            .Line("Radius (in)", radius * 39.370079040527344f)
            .Line("Rolling coefficient", rollingCoefficient)
            .Line("Grip multiplier", gripMultiplier)
            .Line("Grip base", gripBase)
            .Text("First axle driven", firstAxleDriven ? "True" : "False")
            .Text("Second axle driven", secondAxleDriven ? "True" : "False")
            .Text("Traction", !ReferenceEquals(tractionSource, null) ? tractionSource.ToString() : "none")
            .Text("Wheelspin", !ReferenceEquals(wheelspinSource, null) ? wheelspinSource.ToString() : "none")
            .ToString();
    }
}

// "label: value" lines of a record's debug text.
internal class RecordText
{
    private readonly StringBuilder sb = new StringBuilder();

    public RecordText Line(string label, float value)
    {
        sb.Append(label).Append(": ").Append(value.ToString(CultureInfo.InvariantCulture)).Append('\n');
        return this;
    }

    public RecordText Text(string label, string value)
    {
        sb.Append(label).Append(": ").Append(value).Append('\n');
        return this;
    }

    public override string ToString()
    {
        return sb.ToString();
    }
}
