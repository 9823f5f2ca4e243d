// The game-state record's holder; until it is built its value is 0.
public static class GameStateHolder
{
    public static int CurrentValue;
}
