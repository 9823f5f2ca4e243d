using System;

// One timed delivery of a bought car or upgrade, kept in the career record until it arrives.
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
        return (int)((ArrivalTime - DateTime.Now).Ticks / 10000000.0);
    }

    public int FinishNowCost()
    {
        return CostForSeconds(SecondsRemaining());
    }

    // The price of finishing the given seconds at once, at least 0.
    public static int CostForSeconds(float seconds)
    {
        int perUnit = BalanceSettings.Instance.GetPairsBase();
        if (perUnit == 0)
            return 0;
        int cost = (int)Math.Ceiling(seconds / (float)perUnit);
        return cost < 0 ? 0 : cost;
    }
}
