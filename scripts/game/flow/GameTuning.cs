// The game's tuning record; until the game data is built it holds the defaults.
public static class GameTuning
{
    public static int UpdatePromptIntervalHours = 24;
    // The invite rewards of the downloaded tuning record; none until it is downloaded.
    public static InviteRewardSettings InviteRewards;
}

// The race-entry units an invite earns, per channel.
public class InviteRewardSettings
{
    public int emailAmount = 1;
    public int smsAmount = 1;
    public int socialAmount = 1;
}
