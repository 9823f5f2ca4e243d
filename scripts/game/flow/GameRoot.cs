// The game root; until it is built the game counts as started and is always ready, and preparing it
// does nothing.
public static class GameRoot
{
    public static bool Started = true;
    // Set while a presentation holds still (nothing fades or moves).
    public static bool Steady;

    public static void Prepare()
    {
    }

    public static bool IsReady()
    {
        return true;
    }

    public static void PauseRunningRace()
    {
    }
}
