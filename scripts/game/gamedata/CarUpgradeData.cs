using System;
using System.Globalization;
using System.Text;
using VantleEngine;

public enum eUpgradeType
{
    Engine = 0,
    Turbo = 1,
    Intake = 2,
    Nitrous = 3,
    Body = 4,
    Tyres = 5,
    Gearbox = 6,
    Spare = 7,
    Reset = 8,
}

// One level of one upgrade of a car: the deltas it adds to the car's set-up when fitted, an optional
// torque delta, the nitrous mode, and the asset database entry its prices come from.
[Serializable]
public class CarUpgradeData
{
    public const int LevelsPerType = 5;
    public const string TypeNamePrefix = "UPGRADE_TYPE_";

    public static readonly string[] TypeNameKeys = {
        "ENGINE", "TURBO", "INTAKE", "NITROUS", "BODY", "TYRES", "GEARBOX", "SPARE", "RESET"
    };
    public static readonly string[] TypeShortNames = { "ENG", "TRB", "INT", "NOS", "BDY", "TYR", "GBX", "SPARE", "RST" };

    public string Name;
    public string Text;
    [NonSerialized]
    public EngineTorqueCurve TorqueDelta;
    public TorqueCurveAsset TorqueSource;
    public float RevRateDelta;
    public float NitrousDurationDelta;
    public float NitrousPowerDelta;
    public bool NitrousHoldToBurn;
    public int RedlineDelta;
    public float DragCoefficientDelta;
    public float MassDelta;
    public float GripDelta;
    public float ShiftTimeDelta;
    public eUpgradeType Type;
    public int Level;

    // Samples the torque source once; an upgrade without one changes no torque.
    public void BuildTorqueDelta()
    {
        if (ReferenceEquals(TorqueSource, null) || TorqueSource == null || TorqueDelta != null)
            return;
        TorqueDelta = new EngineTorqueCurve();
        TorqueDelta.Build(TorqueSource.Curve, 1f);
    }

    public int GetAssetEntryValueA()
    {
        return CarPrices.Get(Name, CarInfo.PriceKeyA);
    }

    public int GetAssetEntryValueB()
    {
        return CarPrices.Get(Name, CarInfo.PriceKeyB);
    }

    public int GetAssetEntryValueC()
    {
        return CarPrices.Get(Name, CarInfo.PriceKeyC);
    }

    public bool IsHighLevel()
    {
        return Level >= 3;
    }

    // Every field; the torque delta and its source are shared.
    public void CopyFrom(CarUpgradeData other)
    {
        Name = other.Name;
        Text = other.Text;
        TorqueDelta = other.TorqueDelta;
        TorqueSource = other.TorqueSource;
        RevRateDelta = other.RevRateDelta;
        NitrousDurationDelta = other.NitrousDurationDelta;
        NitrousPowerDelta = other.NitrousPowerDelta;
        NitrousHoldToBurn = other.NitrousHoldToBurn;
        RedlineDelta = other.RedlineDelta;
        DragCoefficientDelta = other.DragCoefficientDelta;
        MassDelta = other.MassDelta;
        GripDelta = other.GripDelta;
        ShiftTimeDelta = other.ShiftTimeDelta;
        Type = other.Type;
        Level = other.Level;
    }

    public CarUpgradeData Clone()
    {
        return MemberwiseClone() as CarUpgradeData;
    }

    public void Reset()
    {
        RevRateDelta = 0f;
        NitrousDurationDelta = 0f;
        NitrousPowerDelta = 0f;
        TorqueSource = ScriptableObject.CreateInstance<TorqueCurveAsset>();
        if (!ReferenceEquals(TorqueSource, null))
            TorqueSource.Initialise();
        DragCoefficientDelta = 0f;
        MassDelta = 0f;
        GripDelta = 0f;
        ShiftTimeDelta = 0f;
        Type = eUpgradeType.Reset;
        Level = -1;
    }

    public override string ToString()
    {
        StringBuilder sb = new StringBuilder();
        sb.Append("Upgrade ").Append(TypeShortNames[(int)Type]).Append(" level ")
            .Append(Level.ToString(CultureInfo.InvariantCulture)).Append(":\n");
        Line(sb, "Text: ", Text);
        Line(sb, "Name: ", Name);
        Line(sb, "Rev rate delta: ", Number(RevRateDelta));
        Line(sb, "Nitrous duration delta: ", Number(NitrousDurationDelta));
        Line(sb, "Nitrous power delta: ", Number(NitrousPowerDelta));
        Line(sb, "Nitrous hold to burn: ", NitrousHoldToBurn ? "True" : "False");
        Line(sb, "Redline delta: ", RedlineDelta.ToString(CultureInfo.InvariantCulture));
        if (!ReferenceEquals(TorqueSource, null) && TorqueSource != null)
            Line(sb, "Torque: ", TorqueSource.ToString());
        Line(sb, "Drag coefficient delta: ", Number(DragCoefficientDelta));
        Line(sb, "Mass delta: ", Number(MassDelta));
        Line(sb, "Grip delta: ", Number(GripDelta));
        Line(sb, "Shift time delta: ", Number(ShiftTimeDelta));
        return sb.ToString();
    }

    private static void Line(StringBuilder sb, string label, string value)
    {
        sb.Append(label).Append(value).Append('\n');
    }

    private static string Number(float value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}

// The fitted levels of a car without a garage record (an opponent), and what the race set-up adds.
public class CarUpgradeSetup
{
    // The upgrade types in the order Randomise draws them and ToString prints them.
    private static readonly int[] DrawOrder = { 1, 0, 5, 6, 2, 3, 4 };
    private static readonly string[] TypeLabels = {
        "Engine: ", "Turbo: ", "Intake: ", "Nitrous: ", "Body: ", "Tyres: ", "Gearbox: "
    };

    public static CarUpgradeSetup Current;

    public string CarKey;
    public CarUpgradeStatus[] Upgrades;
    public float ValueA;
    public int ValueB;
    public bool FlagA;
    public bool FlagB;

    public CarUpgradeSetup()
    {
        Upgrades = new CarUpgradeStatus[7];
        for (int i = 0; i < Upgrades.Length; i++)
            Upgrades[i] = new CarUpgradeStatus();
    }

    public static CarUpgradeSetup CreateCurrent()
    {
        CarUpgradeSetup setup = new CarUpgradeSetup();
        Current = setup;
        setup.FlagA = false;
        setup.FlagB = false;
        setup.ValueA = 0f;
        setup.ValueB = 0;
        return setup;
    }

    // Random fitted levels seeded by the frame: 0-4 for each type, 3-4 for the tyres.
    public void Randomise()
    {
        VantleEngine.Random.seed = Time.frameCount;
        foreach (int type in DrawOrder)
            Upgrades[type].FittedLevel = VantleEngine.Random.Range(type == 5 ? 3 : 0, CarUpgradeData.LevelsPerType);
    }

    // The same status records, a new array.
    public CarUpgradeSetup Clone()
    {
        CarUpgradeSetup copy = new CarUpgradeSetup();
        copy.CarKey = CarKey;
        copy.Upgrades = (CarUpgradeStatus[])Upgrades.Clone();
        copy.ValueA = ValueA;
        copy.ValueB = ValueB;
        copy.FlagA = FlagA;
        copy.FlagB = FlagB;
        return copy;
    }

    public override string ToString()
    {
        StringBuilder sb = new StringBuilder();
        foreach (int type in DrawOrder)
            sb.Append(TypeLabels[type]).Append(Upgrades[type].FittedLevel.ToString(CultureInfo.InvariantCulture))
                .Append('\n');
        return sb.ToString();
    }
}
