using System.Globalization;
using System.Text;
using VantleEngine;

public enum RestrictionType
{
    RequiredName = 0,
    ExcludedText = 1,
    MinWeight = 2,
    MaxWeight = 3,
    MinCarValue = 4,
    MaxCarValue = 5,
    RequiredCategory = 6,
    NoCheck7 = 7,
    RequiredCar = 8,
    Unsupported9 = 9,
    ForbidFlag1 = 10,
    ForbidFlag2 = 11,
    ForbidFlag3 = 12,
    ForbidFlag4 = 13,
    RequireFlag2 = 14,
    RequireFlag4 = 15,
}

// The values of the car shown in the showroom that the entry restrictions compare.
public class ShowroomCar
{
    public string ModelClassName;
    public string ExclusionText;
    public string Key;
    public int ComparisonValue;
    public float WeightKg;
    public int CategoryIndex;
    public bool Flag1;
    public bool Flag2;
    public bool Flag3;
    public bool Flag4;
}

// One condition a car must meet to enter a race event.
public class RaceRestriction
{
    public const string CarKeySuffix = "_upgraded";
    public const string MetKey = "RESTRICTION_MET";
    public const string UnrecognisedKey = "RESTRICTION_UNRECOGNISED";
    public const string DescriptionFallback = "RESTRICTION_DESCRIPTION_NONE";

    public string NameValue;
    public string ExcludedValue;
    public int Reserved;
    public string CarKey;
    public RestrictionType Type;
    public short WeightLimit;
    public short CarValueLimit;
    public int CategoryIndex;

    private static string CategoryName(int index)
    {
        return LocalisationManager.GetString(CarInfo.DriveTypeNameKeys[index]);
    }

    private static string CarName(string key)
    {
        CarDatabase database = CarDatabase.Instance;
        return !ReferenceEquals(database, null) && database != null ? database.GetCarDisplayName(key) : key;
    }

    public bool IsMetBy(ShowroomCar car, out string message)
    {
        int pounds = (int)System.Math.Ceiling((float)(car.WeightKg * 2.2046225f));
        bool met;
        string failure = null;
        switch (Type)
        {
        case RestrictionType.RequiredName:
            met = car.ModelClassName == NameValue;
            failure = LocalisationManager.Format("RESTRICTION_FAIL_NAME", NameValue);
            break;
        case RestrictionType.ExcludedText:
            met = car.ExclusionText != ExcludedValue;
            failure = LocalisationManager.Format("RESTRICTION_FAIL_EXCLUDED", car.ExclusionText);
            break;
        case RestrictionType.MinWeight:
            met = pounds >= WeightLimit;
            failure = LocalisationManager.Format("RESTRICTION_FAIL_MIN_WEIGHT", WeightLimit);
            break;
        case RestrictionType.MaxWeight:
            met = pounds <= WeightLimit;
            failure = LocalisationManager.Format("RESTRICTION_FAIL_MAX_WEIGHT", WeightLimit);
            break;
        case RestrictionType.MinCarValue:
            met = car.ComparisonValue >= CarValueLimit;
            failure = LocalisationManager.Format("RESTRICTION_FAIL_MIN_VALUE", car.ComparisonValue);
            break;
        case RestrictionType.MaxCarValue:
            met = car.ComparisonValue <= CarValueLimit;
            failure = LocalisationManager.Format("RESTRICTION_FAIL_MAX_VALUE", car.ComparisonValue);
            break;
        case RestrictionType.RequiredCategory:
            met = car.CategoryIndex == CategoryIndex;
            if (!met)
                failure = LocalisationManager.Format("RESTRICTION_FAIL_CATEGORY", CategoryName(CategoryIndex));
            break;
        case RestrictionType.NoCheck7:
            met = true;
            break;
        case RestrictionType.RequiredCar:
            met = car.Key == CarKey || car.Key == CarKey + CarKeySuffix;
            if (!met)
                failure = LocalisationManager.Format("RESTRICTION_FAIL_CAR", CarName(CarKey));
            break;
        case RestrictionType.ForbidFlag1:
            met = !car.Flag1;
            failure = LocalisationManager.GetString("RESTRICTION_FAIL_FLAG_1_SET");
            break;
        case RestrictionType.ForbidFlag2:
            met = !car.Flag2;
            failure = LocalisationManager.GetString("RESTRICTION_FAIL_FLAG_2_SET");
            break;
        case RestrictionType.ForbidFlag3:
            met = !car.Flag3;
            failure = LocalisationManager.GetString("RESTRICTION_FAIL_FLAG_3_SET");
            break;
        case RestrictionType.ForbidFlag4:
            met = !car.Flag4;
            failure = LocalisationManager.GetString("RESTRICTION_FAIL_FLAG_4_SET");
            break;
        case RestrictionType.RequireFlag2:
            met = car.Flag2;
            failure = LocalisationManager.GetString("RESTRICTION_FAIL_FLAG_2_UNSET");
            break;
        case RestrictionType.RequireFlag4:
            met = car.Flag4;
            failure = LocalisationManager.GetString("RESTRICTION_FAIL_FLAG_4_UNSET");
            break;
        default:
            message = LocalisationManager.GetString(UnrecognisedKey);
            Debug.LogError("RaceRestriction: restriction type " + (int)Type + " is not recognised; treated as met");
            return true;
        }
        message = met ? LocalisationManager.GetString(MetKey) : failure;
        return met;
    }

    public string GetDescription(string prefix)
    {
        string text;
        switch (Type)
        {
        case RestrictionType.RequiredName: text = LocalisationManager.Format("RESTRICTION_DESC_NAME", prefix, NameValue); break;
        case RestrictionType.MinWeight: text = LocalisationManager.Format("RESTRICTION_DESC_MIN_WEIGHT", prefix, WeightLimit); break;
        case RestrictionType.MaxWeight: text = LocalisationManager.Format("RESTRICTION_DESC_MAX_WEIGHT", prefix, WeightLimit); break;
        case RestrictionType.MinCarValue: text = LocalisationManager.Format("RESTRICTION_DESC_MIN_VALUE", prefix, CarValueLimit); break;
        case RestrictionType.MaxCarValue: text = LocalisationManager.Format("RESTRICTION_DESC_MAX_VALUE", prefix, CarValueLimit); break;
        case RestrictionType.RequiredCategory:
            text = LocalisationManager.Format("RESTRICTION_DESC_CATEGORY", prefix, CategoryName(CategoryIndex));
            break;
        case RestrictionType.RequiredCar: text = LocalisationManager.Format("RESTRICTION_DESC_CAR", prefix, CarName(CarKey)); break;
        case RestrictionType.ForbidFlag1: text = LocalisationManager.Format("RESTRICTION_DESC_NO_FLAG_1", prefix); break;
        case RestrictionType.ForbidFlag2: text = LocalisationManager.Format("RESTRICTION_DESC_NO_FLAG_2", prefix); break;
        case RestrictionType.ForbidFlag3: text = LocalisationManager.Format("RESTRICTION_DESC_NO_FLAG_3", prefix); break;
        case RestrictionType.ForbidFlag4: text = LocalisationManager.Format("RESTRICTION_DESC_NO_FLAG_4", prefix); break;
        case RestrictionType.RequireFlag2: text = LocalisationManager.Format("RESTRICTION_DESC_FLAG_2", prefix); break;
        case RestrictionType.RequireFlag4: text = LocalisationManager.Format("RESTRICTION_DESC_FLAG_4", prefix); break;
        default: text = string.Empty; break;
        }
        if (string.IsNullOrEmpty(text))
            text = (text ?? string.Empty) + DescriptionFallback;
        return text;
    }

    public string GetIconName()
    {
        switch ((int)Type)
        {
        case 0:
        case 8: return "icon_restriction_car";
        case 2:
        case 3: return "icon_restriction_weight";
        case 9:
        case 15: return "icon_restriction_flag_4";
        case 5: return "icon_restriction_value";
        case 11: return "icon_restriction_no_flag_2";
        case 13: return "icon_restriction_no_flag_4";
        case 14: return "icon_restriction_flag_2";
        case 6:
            return CategoryIndex == 0 ? "icon_restriction_category_0"
                   : CategoryIndex == 1 ? "icon_restriction_category_1" : "icon_restriction_category_other";
        default: return string.Empty;
        }
    }

    public override string ToString()
    {
        var sb = new StringBuilder();
        sb.Append("[Restriction type: ").Append(Type.ToString()).Append("]");
        if (Type == RestrictionType.RequiredName)
            sb.Append(" name: ").Append(NameValue);
        else if (Type == RestrictionType.MinWeight || Type == RestrictionType.MaxWeight)
            sb.Append(" weight: ").Append(WeightLimit.ToString(CultureInfo.InvariantCulture));
        else if (Type == RestrictionType.MinCarValue || Type == RestrictionType.MaxCarValue)
            sb.Append(" value: ").Append(CarValueLimit.ToString(CultureInfo.InvariantCulture));
        return sb.ToString();
    }
}
