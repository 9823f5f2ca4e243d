using System;
using JsonTree;

// The nested records of the career document that have no writer of their own: timed deliveries and the
// game-services achievement and score records. The game-services records store their enumerations by
// number; a number that names no member reads as 0.
public static class CareerRecords
{
    internal const string ArrivalNotificationKey = "n";
    internal const string ArrivalArrivedKey = "a";
    internal const string ArrivalDelayKey = "w";
    internal const string ArrivalTimeKey = "t";
    internal const string ArrivalKindKey = "k";
    internal const string ArrivalCarKey = "c";
    internal const string ArrivalParameterKey = "p";
    internal const string ArrivalUpgradeKey = "u";
    internal const string ArrivalEnabledKey = "e";

    internal const string AchievementIdKey = "i";
    internal const string AchievementStatusKey = "s";

    internal const string ScoreValueKey = "v";
    internal const string ScoreBoardKey = "b";
    internal const string ScoreStatusKey = "s";

    public static void WriteArrival(Arrival arrival, JsonDict dict)
    {
        dict.SetInt(ArrivalNotificationKey, arrival.NotificationId);
        dict.SetBool(ArrivalArrivedKey, arrival.Arrived);
        dict.SetFloat(ArrivalDelayKey, arrival.DelaySeconds);
        dict.SetDateTime(ArrivalTimeKey, arrival.ArrivalTime);
        dict.SetInt(ArrivalKindKey, arrival.Kind);
        dict.SetValue(ArrivalCarKey, arrival.CarId);
        dict.SetInt(ArrivalParameterKey, arrival.DeliveryParameter);
        dict.SetEnum(ArrivalUpgradeKey, (eUpgradeType)arrival.UpgradeType);
        dict.SetBool(ArrivalEnabledKey, arrival.Enabled);
    }

    public static void ReadArrival(JsonDict dict, ref Arrival arrival)
    {
        arrival.NotificationId = dict.GetInt(ArrivalNotificationKey);
        arrival.Arrived = dict.GetBool(ArrivalArrivedKey);
        arrival.DelaySeconds = dict.GetFloat(ArrivalDelayKey);
        arrival.ArrivalTime = dict.GetDateTime(ArrivalTimeKey);
        arrival.Kind = dict.GetInt(ArrivalKindKey);
        arrival.CarId = dict.GetString(ArrivalCarKey);
        arrival.DeliveryParameter = dict.GetInt(ArrivalParameterKey);
        arrival.UpgradeType = (int)dict.GetEnum<eUpgradeType>(ArrivalUpgradeKey);
        arrival.Enabled = dict.GetBool(ArrivalEnabledKey);
    }

    public static void WriteAchievement(Kobrix_GameCenterController.AchievementData record, JsonDict dict)
    {
        dict.SetInt(AchievementIdKey, (int)record.Id);
        dict.SetInt(AchievementStatusKey, (int)record.Status);
    }

    public static void ReadAchievement(JsonDict dict, ref Kobrix_GameCenterController.AchievementData record)
    {
        record.Id = Defined<Achievements>(dict.GetInt(AchievementIdKey));
        record.Status = Defined<AchievementStatus>(dict.GetInt(AchievementStatusKey));
    }

    public static void WriteScore(Kobrix_GameCenterController.ScoreData record, JsonDict dict)
    {
        dict.SetInt(ScoreValueKey, record.Value);
        dict.SetInt(ScoreBoardKey, (int)record.Leaderboard);
        dict.SetInt(ScoreStatusKey, (int)record.Status);
    }

    public static void ReadScore(JsonDict dict, ref Kobrix_GameCenterController.ScoreData record)
    {
        record.Value = dict.GetInt(ScoreValueKey);
        record.Leaderboard = Defined<Leaderboards>(dict.GetInt(ScoreBoardKey));
        record.Status = Defined<ScoreStatus>(dict.GetInt(ScoreStatusKey));
    }

    private static T Defined<T>(int number) where T : struct
    {
        return Enum.IsDefined(typeof(T), number) ? (T)Enum.ToObject(typeof(T), number) : default(T);
    }
}
