// One career profile, named by its account's id; until the career is built it holds no career record and
// its balances are the account's granted amounts only.
public class PlayerProfile
{
    public string Name;
    // Advertising: the start of the player's advertising age, activations, and the daily cap's period.
    public System.DateTime ProfileCreated;
    public int ActivationCount;
    public System.DateTime AdDayStart;
    public int AdsShownToday;
    // Sharing: the share reward's interval and counts.
    public System.DateTime ShareRewardIntervalStart;
    public int ShareRewardsInInterval;
    public int TweetsShared;
    public int PostsShared;
    public int EarnedPrimaryCurrency;
    public int CurrentCarTier;
    // Completion counters of the five achievement event lists.
    public int[] CompletionCounts = new int[5];
    // When the update prompt was last shown (local time), and the registered purchases' game-state values.
    public System.DateTime LastUpdatePromptTime;
    public int PurchaseCount;
    // Career progress: completed event ids, experience and the stored level (never below 1).
    public System.Collections.Generic.List<int> CompletedEventIds = new System.Collections.Generic.List<int>();
    public int Experience;
    public int Level = 1;
    public int EarnedSecondaryCurrency;
    public int DailyStreak;
    public System.DateTime LoadCheckDateB;

    public PlayerProfile(string name)
    {
        Name = name;
        ProfileCreated = System.DateTime.UtcNow;
        AdDayStart = ProfileCreated;
    }

    // The current car's garage record; until the career record is built there is no garage, so a bare
    // record that is not kept.
    public CarGarageInstance GetOrCreateGarageCar()
    {
        return new CarGarageInstance();
    }

    public int GetExperience() { return Experience; }
    public void AddExperience(int amount) { Experience += amount; }
    public int GetLevel() { return Level < 1 ? 1 : Level; }
    public void IncrementLevel() { Level = GetLevel() + 1; }
    public void AddSecondaryCurrencyEarned(int amount) { EarnedSecondaryCurrency += amount; }
    public int GetDailyStreak() { return DailyStreak; }

#if VANTLE_ENGINE_API
    // Game services: one record per achievement and per leaderboard, in id order.
    public System.Collections.Generic.List<Kobrix_GameCenterController.AchievementData> Achievements =
        Kobrix_GameCenterController.NewAchievementRecords();
    public System.Collections.Generic.List<Kobrix_GameCenterController.ScoreData> Scores =
        Kobrix_GameCenterController.NewScoreRecords();

    public int GetPrimaryCurrencyBalance()
    {
        Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
        return account != null ? account.GrantedPrimaryCurrency : 0;
    }

    public int GetSecondaryCurrencyBalance()
    {
        Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
        return account != null ? account.GrantedSecondaryCurrency : 0;
    }
#endif
}
