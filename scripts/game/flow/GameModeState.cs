// The game-mode state; until it is built the game is idle in its menus: no pending change, pending mode 0,
// current mode 0.
public class GameModeState
{
    private static GameModeState instance;

    public static GameModeState Instance
    {
        get { return instance ?? (instance = new GameModeState()); }
    }

    public static int currentMode;

    public bool Pending;

    public int GetPendingMode()
    {
        return 0;
    }
}
