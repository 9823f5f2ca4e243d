using System.Globalization;
using JsonTree;

// How far one upgrade type of one car has been taken: the levels owned and the level in effect.
public class CarUpgradeStatus
{
    public const string OwnedLevelKey = "owned";
    public const string FittedLevelKey = "fitted";

    public int OwnedLevel;
    public int FittedLevel;

    public override string ToString()
    {
        return "Owned: " + OwnedLevel.ToString(CultureInfo.InvariantCulture) + " Fitted: " +
               FittedLevel.ToString(CultureInfo.InvariantCulture);
    }

    public static void Write(CarUpgradeStatus status, JsonDict dict)
    {
        dict.SetInt(OwnedLevelKey, status.OwnedLevel);
        dict.SetInt(FittedLevelKey, status.FittedLevel);
    }

    public static void Read(JsonDict dict, ref CarUpgradeStatus status)
    {
        dict.GetInt(OwnedLevelKey, out status.OwnedLevel);
        dict.GetInt(FittedLevelKey, out status.FittedLevel);
    }
}
