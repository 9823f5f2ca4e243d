using System.Collections.Generic;

// The level curve's inputs and the race and upgrade experience figures.
public class LevelSettings
{
    public int RaceXpDefault;
    public int RaceXpLadder;
    public int RaceXpLadderEnd;
    public int SettingA;
    public int UpgradeXpBase0, UpgradeXpPercent0;
    public int UpgradeXpBase1, UpgradeXpPercent1;
    public int UpgradeXpBase2, UpgradeXpPercent2;
    public int UpgradeXpBase3, UpgradeXpPercent3;
    public int UpgradeXpBase4, UpgradeXpPercent4;
    public int UpgradeXpBase5, UpgradeXpPercent5;
    public int UpgradeXpBase6, UpgradeXpPercent6;
    public int SettingB;
    public int SettingC;
    public int RaceXpFinalPercent;
    public int BonusPercent;
    public int LevelBaseXp;
    public int LevelGrowthPercent;
    public int LevelRewardBase;
    public int LevelRewardPercent;

    public void GetUpgradeXp(int type, out int baseXp, out int percent)
    {
        switch (type)
        {
        case 0: baseXp = UpgradeXpBase0; percent = UpgradeXpPercent0; break;
        case 1: baseXp = UpgradeXpBase1; percent = UpgradeXpPercent1; break;
        case 2: baseXp = UpgradeXpBase2; percent = UpgradeXpPercent2; break;
        case 3: baseXp = UpgradeXpBase3; percent = UpgradeXpPercent3; break;
        case 4: baseXp = UpgradeXpBase4; percent = UpgradeXpPercent4; break;
        case 5: baseXp = UpgradeXpBase5; percent = UpgradeXpPercent5; break;
        case 6: baseXp = UpgradeXpBase6; percent = UpgradeXpPercent6; break;
        default: baseXp = 0; percent = 0; break;
        }
    }
}

// The player's level curve, built from the loaded level settings, and the experience formulas.
public class PlayerLevels
{
    public const int MaxLevel = 999;

    private static PlayerLevels instance;

    public List<int> XpPerLevel = new List<int>();
    public List<int> CumulativeXp = new List<int>();
    public LevelSettings Settings = new LevelSettings();

    public static PlayerLevels Instance
    {
        get { return instance ?? (instance = new PlayerLevels()); }
    }

    public void SetSettings(LevelSettings settings)
    {
        Settings = settings ?? new LevelSettings();
        BuildTables();
    }

    // Products in 64 bits, so large settings cannot wrap; each entry saturates at the 32-bit maximum.
    public void BuildTables()
    {
        XpPerLevel.Clear();
        CumulativeXp.Clear();
        XpPerLevel.Add(0);
        CumulativeXp.Add(0);
        long a = Settings.LevelBaseXp;
        long b = Settings.LevelGrowthPercent;
        long c = 0;
        for (int i = 1; i <= MaxLevel; i++)
        {
            long d = a + (a * b * (i - 1)) / 100;
            XpPerLevel.Add(Saturate(d));
            c += d;
            CumulativeXp.Add(Saturate(c));
        }
    }

    private static int Saturate(long value)
    {
        return value > int.MaxValue ? int.MaxValue : value < int.MinValue ? int.MinValue : (int)value;
    }

    private static int Entry(List<int> list, int level)
    {
        if (level < 0)
            level = 0;
        if (level > MaxLevel)
            level = MaxLevel;
        return level < list.Count ? list[level] : 0;
    }

    public int GetCumulativeXp(int level)
    {
        return Entry(CumulativeXp, level);
    }

    public int GetXpForLevel(int level)
    {
        return Entry(XpPerLevel, level);
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    public static int GetStoredLevel()
    {
        PlayerProfile profile = Profile();
        return profile != null ? profile.GetLevel() : 0;
    }

    public static int GetXp()
    {
        PlayerProfile profile = Profile();
        return profile != null ? profile.GetExperience() : 0;
    }

    public static void AddXp(int amount)
    {
        PlayerProfile profile = Profile();
        if (profile != null)
            profile.AddExperience(amount);
    }

    public int GetComputedLevel()
    {
        return LevelForXp(GetXp());
    }

    // Level 1 before the tables are built.
    public int LevelForXp(int xp)
    {
        int i = 1;
        while (i < MaxLevel && i < CumulativeXp.Count && xp >= CumulativeXp[i])
            i++;
        return i;
    }

    public float GetLevelProgress(int xp, int level)
    {
        int needed = GetXpForLevel(level);
        if (needed == 0)
            return 0f;
        float progress = (float)(xp - GetCumulativeXp(level - 1)) / needed;
        return progress < 0f ? 0f : progress > 1f ? 1f : progress;
    }

    public int GetLevelUpReward()
    {
        int s = GetStoredLevel();
        int g = GetComputedLevel() - s;
        float sum = 0f;
        for (int i = 0; i < g; i++)
            sum = sum + Settings.LevelRewardBase * (1f + (s + i) * (Settings.LevelRewardPercent / 100f));
        return (int)sum;
    }

    public void ApplyLevelUps(out int reward)
    {
        int s = GetStoredLevel();
        int n = GetComputedLevel();
        reward = GetLevelUpReward();
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        profile.AddSecondaryCurrencyEarned(reward);
        for (int i = s; i < n; i++)
            profile.IncrementLevel();
    }

    public float GetRaceXp(bool full)
    {
        RaceSetup setup = RaceSetup.GetInstance();
        return GetRaceXp(setup.Event, setup.BonusCount, full);
    }

    public float GetRaceXp(RaceEventData raceEvent, int bonusCount, bool full)
    {
        float b = 0f;
        if (raceEvent == null || raceEvent.Kind == null)
            return 0f;
        int extra = raceEvent.Reward != null ? raceEvent.Reward.Extra : -1;
        if (extra == -1)
        {
            if (raceEvent.IsInLastThreeOfGroup())
                extra = Settings.RaceXpLadderEnd;
            else if (raceEvent.IsBeforeLastThreeOfGroup())
                extra = Settings.RaceXpLadder;
            else
                extra = Settings.RaceXpDefault;
        }
        b = extra;
        float x = b + b * (Settings.BonusPercent / 100f * bonusCount);
        return full ? x : x * (Settings.RaceXpFinalPercent / 100f);
    }

    public float GetRaceXpFull()
    {
        return GetRaceXp(true);
    }

    public int GetUpgradeXp(CarUpgradeData upgrade)
    {
        PlayerProfile profile = Profile();
        int g = profile != null ? profile.GetOrCreateGarageCar().DefinitionNumber : 0;
        return GetUpgradeXp((int)upgrade.Type, upgrade.Level, g);
    }

    public int GetUpgradeXp(int type, int level, int definitionNumber)
    {
        int baseXp, percent;
        Settings.GetUpgradeXp(type, out baseXp, out percent);
        float carFactor = 1f + definitionNumber * Settings.BonusPercent / 100f;
        float levelFactor = 1f + level * percent / 100f;
        return (int)(baseXp * (carFactor * levelFactor));
    }

    public int GetSettingA() { return Settings.SettingA; }
    public int GetSettingB() { return Settings.SettingB; }
    public int GetSettingC() { return Settings.SettingC; }
}
