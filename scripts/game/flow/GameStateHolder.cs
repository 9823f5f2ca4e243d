// The holder of the game-state record's 32-bit value that the purchase journal sends and counts. No part of
// the game writes the record, so the value stays 0.
public static class GameStateHolder
{
    public static int CurrentValue;
}
