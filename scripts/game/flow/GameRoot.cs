// The game root; until it is built the game counts as started.
public static class GameRoot
{
    public static bool Started = true;
}
