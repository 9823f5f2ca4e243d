using VantleEngine;

// The special events: each tier's special event, whose completion earns a reward screen, and a second set
// of special events whose results keep no car records. The ids name events of the game data.
public static class NotificationIdList
{
    public const int RewardScreen = 35;

    public static readonly int[] TierEventIds;
    public static readonly int[] SpecialIds;

    static NotificationIdList()
    {
        TierEventIds = new[] { 1007, 1032, 1053, 1057, 1061 };
        SpecialIds = new[] { 900, 901, 902, 903, 904 };
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    // The account's allowance of special rewards; 0 without an account.
    private static int Allowance()
    {
        AccountManager manager = AccountManager.Instance;
        Account account = !ReferenceEquals(manager, null) && manager != null ? manager.CurrentAccount : null;
        return account != null ? account.GrantedCounter : 0;
    }

    public static bool Contains(int id)
    {
        return System.Array.IndexOf(SpecialIds, id) >= 0;
    }

    public static int GetSpecialId(int index)
    {
        return SpecialIds[index];
    }

    public static bool HasAllowanceLeft()
    {
        PlayerProfile profile = Profile();
        return profile != null && Allowance() > profile.GetSpecialEventCounter();
    }

    public static int HighestCompletedTier()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return 0;
        for (int tier = 4; tier >= 0; tier--)
        {
            if (profile.GetCompletedEventIds().Contains(TierEventIds[tier]))
                return tier;
        }
        return 0;
    }

    public static bool IsTierClaimed(int tier)
    {
        PlayerProfile profile = Profile();
        return profile != null && profile.GetTierSpecialState(tier) == 2;
    }

    public static RaceEventData GetTierExtraEvent(int tier)
    {
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        if (tier < 0 || tier > 4 || tiers == null)
            return null;
        TierEventSet set = tiers.GetTierSet(tier);
        return set != null ? set.ExtraEvent : null;
    }

    public static int GetTierEventBonus(int tier)
    {
        if (tier < 0 || tier > 4)
            return 0;
        RaceEventData raceEvent = RaceEventRegistry.Instance.FindById(TierEventIds[tier]);
        return raceEvent != null && raceEvent.Reward != null ? raceEvent.Reward.Bonus : 0;
    }

    // Opens the reward screen for the last completed tier whose reward is not claimed.
    public static bool ShowPendingReward()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return false;
        int allowance = Allowance();
        int found = -1;
        for (int tier = 0; tier < 5; tier++)
        {
            int state = profile.GetTierSpecialState(tier);
            if (state == 2)
                continue;
            if (state == 1 && allowance <= profile.GetSpecialEventCounter())
            {
                profile.SetSpecialEventCounter(allowance);
                profile.SetTierSpecialState(tier, 2);
            }
            if (profile.GetCompletedEventIds().Contains(TierEventIds[tier]))
                found = tier;
        }
        if (found == -1)
            return false;
        CarOfferPanel.offerTier = found;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen((ScreenID)RewardScreen);
        return true;
    }

    public static void ClaimReward(bool grantCar)
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        int tier = CarOfferPanel.offerTier;
        Debug.Log("NotificationIdList: claiming the reward of tier " + ((eCarTier)tier).ToString() + ".");
        profile.SetTierSpecialState(tier, 2);
        if (profile.GetSpecialEventCounter() < Allowance())
            profile.SetSpecialEventCounter(profile.GetSpecialEventCounter() + 1);
        if (grantCar)
        {
            RaceSetup setup = RaceSetup.GetInstance();
            if (setup.RewardCar != null)
            {
                GrantRewardCar(setup.RewardCar, setup.RewardSetup);
                profile.SetCurrentCar(setup.RewardCar.CarKey);
            }
        }
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }

    public static bool GrantRewardCar(RewardCarRecord car, CarUpgradeSetup setup)
    {
        Debug.Log("NotificationIdList: granting a reward car.");
        PlayerProfile profile = Profile();
        if (profile == null || profile.OwnsCar(car.CarKey))
            return false;
        profile.AddCarToGarage(car.CarKey, car.Value);
        CarGarageInstance entry = profile.FindGarageCar(car.CarKey);
        if (entry == null)
            return false;
        entry.DefinitionText = car.Text;
        if (setup != null)
        {
            for (int i = 0; i < setup.Upgrades.Length && i < entry.Upgrades.Length; i++)
            {
                entry.Upgrades[i].OwnedLevel = setup.Upgrades[i].OwnedLevel;
                entry.Upgrades[i].FittedLevel = setup.Upgrades[i].FittedLevel;
            }
        }
        Debug.Log("NotificationIdList: the reward car is in the garage.");
        AchievementTriggers.Unlock39();
        return true;
    }
}

// The sizes of the five event lists whose completion earns achievements: the counted events of each tier
// of the loaded game data, tier 0 first.
public static class AchievementEventLists
{
    public static int[] Sizes = new int[5];

    public static void Build(RaceEventTiers tiers)
    {
        int[] sizes = new int[5];
        if (tiers != null)
        {
            foreach (TierEventSet set in tiers.GetSets())
            {
                if (set != null && set.GetTier() >= 0 && set.GetTier() < sizes.Length)
                    sizes[set.GetTier()] = set.GetEventCount();
            }
        }
        Sizes = sizes;
    }
}
