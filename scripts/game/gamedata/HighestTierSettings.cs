// The balance table of the highest available tier: five sub-values (with the tier reward's settings),
// values 7-11 by tier, the server time check's switch, the device clock check's limits and the comeback
// reward's settings.
public class HighestTierData
{
    public FiveValues SubValues = new FiveValues();
    public int Value2, Value3, Value4, Value5, Value6;
    public int Value7, Value8, Value9, Value10, Value11;
    // The race-count prompt's number.
    public int Value12 = 1;
    public bool ServerCheckEnabled;
    public int MaxOffences = 2;
    public float AheadToleranceMinutes = 5f;
    public int UptimeToleranceMinutes = 5;
    public float OffsetToleranceMinutes = 5f;
    public int OffenceMemoryHours = 24;
    // Without data no comeback reward is possible.
    public int RewardARaceThreshold;
    public int RewardAMaxClaims;
}

public static class HighestTierSettings
{
    private static HighestTierData table = new HighestTierData();
    private static bool loaded;

    public static HighestTierData Table
    {
        get { return table; }
        set
        {
            table = value ?? new HighestTierData();
            loaded = value != null;
        }
    }

    // The game data's table is in (until then the table is the empty default).
    public static bool Loaded
    {
        get { return loaded; }
    }

    public static int GetValueForHighestTier()
    {
        switch (CarTierTable.GetHighestAvailableTier())
        {
        case 1: return table.Value8;
        case 2: return table.Value9;
        case 3: return table.Value10;
        case 4: return table.Value11;
        default: return table.Value7;
        }
    }

    public static int GetSubValueForHighestTier()
    {
        FiveValues sub = table.SubValues ?? new FiveValues();
        switch (CarTierTable.GetHighestAvailableTier())
        {
        case 1: return sub.Value2;
        case 2: return sub.Value3;
        case 3: return sub.Value4;
        case 4: return sub.Value5;
        default: return sub.Value1;
        }
    }
}
