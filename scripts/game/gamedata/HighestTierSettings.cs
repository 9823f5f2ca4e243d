// The balance table of the highest tier; until the game data is built it holds the defaults.
public class HighestTierData
{
    public bool ServerCheckEnabled;
}

public static class HighestTierSettings
{
    private static HighestTierData table = new HighestTierData();

    public static HighestTierData Table
    {
        get { return table; }
        set { table = value; }
    }
}
