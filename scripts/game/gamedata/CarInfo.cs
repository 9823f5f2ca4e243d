using System.Globalization;
using System.Text;
using VantleEngine;

public enum eDriveType
{
    RearWheelDrive = 0,
    FrontWheelDrive = 1,
    AllWheelDrive = 2,
}

// One car model as authored: its key and names, tier and drive type, the five set-up records the car is
// built from, its quoted figures and every upgrade that can be bought for it.
public class CarInfo : ScriptableObject
{
    public const string NamePrefix = "CAR_";
    public const string PictureSuffix = "_PICTURE";
    public const string NameSuffix = "_NAME";
    public const string DescriptionSuffix = "_DESC";
    // The asset database keys of the prices in the two currencies and of a third value.
    public const string PriceKeyA = "cash";
    public const string PriceKeyB = "gold";
    public const string PriceKeyC = "value";

    public static readonly string[] DriveTypeNameKeys;
    public static readonly string[] TierNameKeys;
    public static readonly string[] TierTextKeys;

    public string Key;
    public string AssetName;
    public string ManufacturerKey = "UNDEFINED";
    public string TextB = "NONE";
    public string TextC = "NORMAL";
    public string DefinitionText = string.Empty;
    public string ModelBundleName;
    public EngineData Engine;
    public ChassisData Chassis;
    public GearBoxData GearBox;
    public TireData Tires;
    public NitrousData Nitrous;
    public CarUpgradeData[] Upgrades;
    public eDriveType DriveType;
    public eCarTier Tier;
    public int DefinitionNumber;
    public int QuotedPower;
    public bool Flag = true;
    public float FigureA;
    public float FigureB;
    public float FigureC;
    public float FigureD;
    public int RedlineRpm;
    public int LaunchRpm;
    public float DrivetrainLossPercent;
    // The name of the car's engine-sound object among the resources; empty uses the default.
    public string EngineSoundName = string.Empty;
    // Whether an opponent may be given this car.
    public bool OpponentAvailable = true;

    static CarInfo()
    {
        DriveTypeNameKeys = new string[] { "DRIVE_TYPE_RWD", "DRIVE_TYPE_FWD", "DRIVE_TYPE_AWD" };
        TierNameKeys = new string[] { "TIER_NAME_0", "TIER_NAME_1", "TIER_NAME_2", "TIER_NAME_3", "TIER_NAME_4" };
        TierTextKeys = new string[] {
            "TIER_SHORT_TEXT_0", "TIER_SHORT_TEXT_1", "TIER_SHORT_TEXT_2", "TIER_SHORT_TEXT_3", "TIER_SHORT_TEXT_4"
        };
    }

    public CarInfo()
    {
        Engine = new EngineData();
        Chassis = new ChassisData();
        GearBox = new GearBoxData();
        Tires = new TireData();
        Nitrous = new NitrousData();
        Upgrades = new CarUpgradeData[CarUpgradeData.LevelsPerType * 7];
    }

    public static string GetTierNameKey(int tier)
    {
        return TierNameKeys[tier];
    }

    public static string GetTierTextKey(int tier)
    {
        return TierTextKeys[tier];
    }

    public string PictureName
    {
        get { return GetResourceNameA(); }
        set { }
    }

    public string NameKey
    {
        get { return GetResourceNameB(); }
        set { }
    }

    public string DescriptionKey
    {
        get { return GetResourceNameC(); }
        set { }
    }

    public string GetResourceNameA()
    {
        return NamePrefix + Key + PictureSuffix;
    }

    public string GetResourceNameB()
    {
        return NamePrefix + Key + NameSuffix;
    }

    public string GetResourceNameC()
    {
        return NamePrefix + Key + DescriptionSuffix;
    }

    public int GetAssetEntryValueA()
    {
        return CarPrices.Get(AssetName, PriceKeyA);
    }

    public int GetAssetEntryValueB()
    {
        return CarPrices.Get(AssetName, PriceKeyB);
    }

    public int GetAssetEntryValueC()
    {
        return CarPrices.Get(AssetName, PriceKeyC);
    }

    // A shallow copy: the set-up records and the upgrade table are shared.
    public CarInfo Clone()
    {
        return MemberwiseClone() as CarInfo;
    }

    // A deep copy: new records and new upgrade entries.
    public void CopyFrom(CarInfo other)
    {
        Key = other.Key;
        AssetName = other.AssetName;
        ManufacturerKey = other.ManufacturerKey;
        TextB = other.TextB;
        TextC = other.TextC;
        DefinitionText = other.DefinitionText;
        ModelBundleName = other.ModelBundleName;
        Tier = other.Tier;
        DefinitionNumber = other.DefinitionNumber;
        DrivetrainLossPercent = other.DrivetrainLossPercent;
        QuotedPower = other.QuotedPower;
        RedlineRpm = other.RedlineRpm;
        DriveType = other.DriveType;
        LaunchRpm = other.LaunchRpm;
        FigureA = other.FigureA;
        FigureB = other.FigureB;
        FigureC = other.FigureC;
        FigureD = other.FigureD;
        Flag = other.Flag;
        EngineSoundName = other.EngineSoundName;
        OpponentAvailable = other.OpponentAvailable;

        Engine = new EngineData();
        Engine.CopyFrom(other.Engine);
        Chassis = new ChassisData();
        Chassis.CopyFrom(other.Chassis);
        GearBox = new GearBoxData();
        GearBox.CopyFrom(other.GearBox);
        Tires = new TireData();
        Tires.CopyFrom(other.Tires);
        Nitrous = new NitrousData();
        Nitrous.CopyFrom(other.Nitrous);

        Upgrades = new CarUpgradeData[CarUpgradeData.LevelsPerType * 7];
        for (int i = 0; i < other.Upgrades.Length; i++)
        {
            Upgrades[i] = new CarUpgradeData();
            Upgrades[i].CopyFrom(other.Upgrades[i]);
        }
    }

    public override string ToString()
    {
        StringBuilder sb = new StringBuilder();
        sb.Append(Key).Append('\n');
        Line(sb, "Asset name: ", AssetName);
        Line(sb, "Picture: ", PictureName);
        Line(sb, "Name key: ", NameKey);
        Line(sb, "Description key: ", DescriptionKey);
        Line(sb, "Manufacturer: ", ManufacturerKey);
        Line(sb, "Text C: ", TextC);
        Line(sb, "Definition text: ", DefinitionText);
        Line(sb, "Drive type: ", DriveType.ToString());
        Line(sb, "Model bundle: ", ModelBundleName);
        Line(sb, "Tier: ", TierNameKeys[(int)Tier]);
        Line(sb, "Definition number: ", Number(DefinitionNumber));
        Line(sb, "Quoted power: ", Number(QuotedPower));
        Line(sb, "Figures A/B: ", Number(FigureA) + " / " + Number(FigureB));
        Line(sb, "Figures C/D: ", Number(FigureC) + " / " + Number(FigureD));
        Line(sb, "Redline rpm: ", Number(RedlineRpm));
        Line(sb, "Launch rpm: ", Number(LaunchRpm));
        Line(sb, "Drivetrain loss (%): ", Number(DrivetrainLossPercent));
        sb.Append('\n');
        sb.Append(Engine).Append('\n');
        sb.Append(Chassis).Append('\n');
        sb.Append(GearBox).Append('\n');
        sb.Append(Tires).Append('\n');
        sb.Append(Nitrous).Append('\n');
        foreach (CarUpgradeData upgrade in Upgrades)
            sb.Append(upgrade);
        return sb.ToString();
    }

    private static void Line(StringBuilder sb, string label, string value)
    {
        sb.Append(label).Append(value).Append('\n');
    }

    private static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static string Number(float value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}

// Prices and values of the asset database's entries, from the database its client holds; 0 when any of
// them is missing.
internal static class CarPrices
{
    public static int Get(string entryName, string key)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (ReferenceEquals(client, null) || client == null || client.Database == null || entryName == null)
            return 0;
        return client.Database.GetEntryValue(entryName, key);
    }
}
