using System.Collections.Generic;
using JsonTree;

// A car the player owns: its definition's key, its seven upgrade statuses, its own gearbox tuning and
// paint, and the records and counters races and purchases update.
public class CarGarageInstance
{
    public const int UpgradeTypeCount = 7;

    // The save's keys, in the order they are written.
    public const string CarKeyKey = "carKey";
    public const string FinalDriveKey = "finalDrive";
    public const string TuningValueKey = "tuning";
    public const string AcquireValueKey = "acquired";
    public const string DefinitionTextKey = "definitionText";
    public const string BestTimeAKey = "bestTimeA";
    public const string BestTimeBKey = "bestTimeB";
    public const string RunningTotalKey = "runningTotal";
    public const string CounterAKey = "races";
    public const string CounterBKey = "wins";
    public const string UpgradeSpendKey = "upgradeSpend";
    public const string UpgradesBoughtKey = "upgradesBought";
    public const string BestValueCKey = "bestValueC";
    public const string CounterEKey = "counterE";
    public const string UpgradesKey = "upgrades";
    public const string TagsKey = "tags";
    public const string GearRatiosKey = "gearRatios";
    public const string DefinitionNumberKey = "definitionNumber";
    public const string TierKey = "tier";
    public const string AppearanceKey = "appearance";
    public const string PaintIndexKey = "paintIndex";
    public const string DecalNameKey = "decalName";

    public string CarKey;
    public CarUpgradeStatus[] Upgrades;
    public List<string> Tags;
    public float[] GearRatios;
    public string DefinitionText;
    public NumberPlate Plate;
    // The livery the car wears (empty: its standard one) and its paint colour; the paint shop sets them.
    public string DecalName = string.Empty;
    public int PaintIndex;
    public float FinalDrive;
    public float TuningValue;
    public int AcquireValue;
    public float BestTimeA;
    public float BestTimeB;
    public float RunningTotal;
    public int CounterA;
    public int CounterB;
    public int UpgradeSpend;
    public int UpgradesBought;
    public float BestValueC;
    public int CounterE;
    public eCarTier Tier;
    public int DefinitionNumber;

    // A bare record: nothing set but the seven upgrade statuses, which every operation indexes by type.
    public CarGarageInstance()
    {
        Upgrades = NewStatuses();
    }

    private static CarUpgradeStatus[] NewStatuses()
    {
        CarUpgradeStatus[] statuses = new CarUpgradeStatus[UpgradeTypeCount];
        for (int i = 0; i < statuses.Length; i++)
            statuses[i] = new CarUpgradeStatus();
        return statuses;
    }

    public void SetUp(string carKey)
    {
        Upgrades = NewStatuses();
        Tags = new List<string>();
        CarKey = carKey;
        CarInfo info = FindDefinition(carKey);
        if (info != null)
        {
            Tier = info.Tier;
            DefinitionNumber = info.DefinitionNumber;
            DefinitionText = info.DefinitionText;
            float[] ratios = info.GearBox.ratios;
            GearRatios = new float[ratios.Length];
            System.Array.Copy(ratios, 0, GearRatios, 0, ratios.Length);
            FinalDrive = info.GearBox.finalDrive;
        }
        TuningValue = 0.5f;
        Plate = new NumberPlate();
        Plate.ResetColours();
    }

    public eCarTier GetDefinitionTier()
    {
        CarInfo info = FindDefinition(CarKey);
        return info != null ? info.Tier : eCarTier.Tier0;
    }

    // The database's definition (its default car for an unknown key); null while there is none.
    private static CarInfo FindDefinition(string carKey)
    {
        CarDatabase database = CarDatabase.Instance;
        if (ReferenceEquals(database, null) || database == null)
            return null;
        CarInfo info = database.GetCarInfo(carKey);
        return ReferenceEquals(info, null) || info == null ? null : info;
    }

    public static void Write(CarGarageInstance car, JsonDict dict)
    {
        dict.SetValue(CarKeyKey, car.CarKey);
        dict.SetFloat(FinalDriveKey, car.FinalDrive);
        dict.SetFloat(TuningValueKey, car.TuningValue);
        dict.SetInt(AcquireValueKey, car.AcquireValue);
        dict.SetValue(DefinitionTextKey, car.DefinitionText);
        dict.SetFloat(BestTimeAKey, car.BestTimeA);
        dict.SetFloat(BestTimeBKey, car.BestTimeB);
        dict.SetFloat(RunningTotalKey, car.RunningTotal);
        dict.SetInt(CounterAKey, car.CounterA);
        dict.SetInt(CounterBKey, car.CounterB);
        dict.SetInt(UpgradeSpendKey, car.UpgradeSpend);
        dict.SetInt(UpgradesBoughtKey, car.UpgradesBought);
        dict.SetFloat(BestValueCKey, car.BestValueC);
        dict.SetInt(CounterEKey, car.CounterE);
        dict.SetObjectArray(UpgradesKey, car.Upgrades, CarUpgradeStatus.Write);
        dict.SetStringList(TagsKey, car.Tags);
        dict.SetFloatArray(GearRatiosKey, car.GearRatios);
        dict.SetInt(DefinitionNumberKey, car.DefinitionNumber);
        dict.SetEnum(TierKey, car.Tier);
        // A car without a plate writes an empty object.
        if (car.Plate != null)
            dict.SetObject(AppearanceKey, car.Plate, NumberPlate.Write);
        else
            dict.SetValue(AppearanceKey, new JsonDict());
        dict.SetInt(PaintIndexKey, car.PaintIndex);
        dict.SetValue(DecalNameKey, car.DecalName ?? string.Empty);
    }

    // What the save holds; the upgrade statuses are padded or cut to seven.
    public static void Read(JsonDict dict, ref CarGarageInstance car)
    {
        car.CarKey = dict.GetString(CarKeyKey);
        dict.GetFloat(FinalDriveKey, out car.FinalDrive);
        dict.GetFloat(TuningValueKey, out car.TuningValue);
        dict.GetInt(AcquireValueKey, out car.AcquireValue);
        car.DefinitionText = dict.GetString(DefinitionTextKey);
        dict.GetFloat(BestTimeAKey, out car.BestTimeA);
        dict.GetFloat(BestTimeBKey, out car.BestTimeB);
        dict.GetFloat(RunningTotalKey, out car.RunningTotal);
        dict.GetInt(CounterAKey, out car.CounterA);
        dict.GetInt(CounterBKey, out car.CounterB);
        dict.GetInt(UpgradeSpendKey, out car.UpgradeSpend);
        dict.GetInt(UpgradesBoughtKey, out car.UpgradesBought);
        dict.GetFloat(BestValueCKey, out car.BestValueC);
        dict.GetInt(CounterEKey, out car.CounterE);
        car.Upgrades = SevenStatuses(dict.GetObjectArray<CarUpgradeStatus>(UpgradesKey, CarUpgradeStatus.Read));
        car.Tags = dict.GetStringList(TagsKey);
        car.GearRatios = dict.GetFloatArray(GearRatiosKey);
        dict.GetInt(DefinitionNumberKey, out car.DefinitionNumber);
        dict.GetEnum(TierKey, out car.Tier);
        car.Plate = dict.GetObject<NumberPlate>(AppearanceKey, NumberPlate.Read);
        // A save from before the paint was kept: colour 0 and the standard livery.
        dict.GetInt(PaintIndexKey, out car.PaintIndex);
        if (car.PaintIndex < 0)
            car.PaintIndex = 0;
        car.DecalName = dict.GetString(DecalNameKey) ?? string.Empty;
    }

    private static CarUpgradeStatus[] SevenStatuses(CarUpgradeStatus[] saved)
    {
        CarUpgradeStatus[] statuses = NewStatuses();
        if (saved != null)
            for (int i = 0; i < saved.Length && i < statuses.Length; i++)
                if (saved[i] != null)
                    statuses[i] = saved[i];
        return statuses;
    }
}
