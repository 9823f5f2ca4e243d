// The special reward of one car tier: not yet earned, waiting to be claimed, claimed.
public enum TierSpecialState
{
    Start = 0,
    RewardWaiting = 1,
    Claimed = 2,
}
