// The largest stat values the car stat panel scales its bars to, from the game data.
public class CarStatMaxima
{
    public int Power;
    public int Weight;
    public int Grip;
    public int Drag;

    // The maximum of stat row i (power, weight, grip, drag).
    public int Get(int row)
    {
        switch (row)
        {
        case 0: return Power;
        case 1: return Weight;
        case 2: return Grip;
        default: return Drag;
        }
    }
}

// The loaded game configuration as the UI reads it.
public static class GameConfig
{
    // The game data is loaded and holds the stat maxima.
    public static bool IsAvailable
    {
        get { return Stats != null; }
    }

    public static CarStatMaxima Stats
    {
        get
        {
            GameDataStore store = GameDataStore.Instance;
            return store != null && store.IsLoaded && store.Data != null ? store.Data.StatMaxima : null;
        }
    }
}
