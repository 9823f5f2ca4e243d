// The share reward's settings of the game data; until the game data is loaded there are none (and no
// reward can be claimed).
public class ShareRewardSettings
{
    public static ShareRewardSettings Instance;

    public int RewardIntervalHours;
    public int MaxRewardsPerInterval;
    public int RewardAmount;

    public int GetRewardAmount()
    {
        return RewardAmount;
    }
}
