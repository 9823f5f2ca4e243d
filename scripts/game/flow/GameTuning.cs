// The game's tuning record; until the game data is built it holds the defaults.
public static class GameTuning
{
    public static int UpdatePromptIntervalHours = 24;
}
