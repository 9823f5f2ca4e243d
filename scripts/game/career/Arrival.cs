using System;
using System.Globalization;

// One timed delivery of a bought car or upgrade, kept in the career record until it arrives. Its arrival
// time is universal time, as the record keeps its dates.
public class Arrival
{
    public const int CarKind = 1;
    public const int UpgradeKind = 2;

    public string CarId = "";
    public int NotificationId = -1;
    public bool Arrived;
    public float DelaySeconds;
    public DateTime ArrivalTime;
    public int Kind;
    public bool Enabled = true;
    public int DeliveryParameter;
    public int UpgradeType;

    public int SecondsRemaining()
    {
        return (int)((ArrivalTime - ArrivalScheduler.GetNow()).Ticks / 10000000.0);
    }

    public int MinutesRemaining()
    {
        float seconds = (float)((ArrivalTime - ArrivalScheduler.GetNow()).Ticks / 10000000.0);
        if (seconds < 0f)
            seconds = 0f;
        return (int)Math.Ceiling(seconds / 60f);
    }

    public int FinishNowCost()
    {
        return CostForSeconds(SecondsRemaining());
    }

    // The price of finishing the given seconds at once, at least 0; without a positive unit no price can
    // be made, so finishing is never free.
    public static int CostForSeconds(float seconds)
    {
        int perUnit = BalanceSettings.Instance.GetPairsBase();
        if (perUnit <= 0)
            return int.MaxValue;
        double cost = Math.Ceiling(seconds / (float)perUnit);
        if (cost <= 0)
            return 0;
        return cost >= int.MaxValue ? int.MaxValue : (int)cost;
    }

    // The same delivery: same kind and car (culture-sensitive), and for upgrades the same upgrade type.
    public bool Matches(Arrival other)
    {
        if (other == null || Kind != other.Kind)
            return false;
        if (string.Compare(CarId, other.CarId, false, CultureInfo.CurrentCulture) != 0)
            return false;
        return Kind != UpgradeKind || UpgradeType == other.UpgradeType;
    }
}
