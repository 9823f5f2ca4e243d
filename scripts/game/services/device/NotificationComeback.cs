#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// The comeback rewards and reminders: kind A for a player who has not saved for three days, kind B for one
// to whom a new car tier has become available; their local notices, the evening reminder and the
// energy-full notice. Due dates are universal time; the evening reminder is local.
public static partial class NotificationManager
{
    public const string RewardATitleKey = "NOTIFICATION_COMEBACK_TITLE";
    public const string RewardATextKey = "NOTIFICATION_COMEBACK_TEXT";
    public const string RewardBTitleKey = "NOTIFICATION_NEW_TIER_TITLE";
    public const string RewardBTextKey = "NOTIFICATION_NEW_TIER_TEXT";
    public const string RewardBId = "comeback-new-tier";
    public const string EveningTitleKey = "NOTIFICATION_EVENING_TITLE";
    public const string EveningTextKey = "NOTIFICATION_EVENING_TEXT";
    public const string EnergyTitleKey = "NOTIFICATION_ENERGY_FULL_TITLE";
    public const string EnergyTextKey = "NOTIFICATION_ENERGY_FULL_TEXT";
    public const string RewardPopupTitleKey = "POPUP_COMEBACK_TITLE";
    public const string RewardPopupTextKey = "POPUP_COMEBACK_TEXT";
    public const string RewardPopupButtonKey = "TEXT_BUTTON_OK";
    public const string PromptObjectName = "ComebackPrompt";

    public static int ComebackIntervalSeconds = 259200;
    public const int NeverSeconds = int.MaxValue;
    public static DateTime CachedComebackDueDate = ComputeComebackDueDate();
    public static bool ResumeHooked;
    public static bool PromptOpen;
    public static GameObject PromptObject;

    private static readonly Action CheckHandler = CheckComeback;

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    public static bool IsRewardAPossible()
    {
        PlayerProfile profile = Profile();
        HighestTierData table = HighestTierSettings.Table;
        return profile != null && table != null && profile.GetComebackRaceCount() >= table.RewardARaceThreshold &&
               profile.GetComebackClaims() < table.RewardAMaxClaims;
    }

    public static bool IsRewardBPossible()
    {
        PlayerProfile profile = Profile();
        HighestTierData table = HighestTierSettings.Table;
        if (profile == null || table == null || table.SubValues == null || !table.SubValues.RewardBEnabled)
            return false;
        int highest = CarTierTable.GetHighestAvailableTier();
        int owned = profile.GetHighestOwnedTier();
        return profile.GetComebackTier() < highest && owned < highest &&
               table.SubValues.RewardBMaxClaims >= profile.GetComebackValueC();
    }

    public static int GetRewardADelay()
    {
        return IsRewardAPossible() ? ComebackIntervalSeconds : NeverSeconds;
    }

    public static int GetRewardBDelay()
    {
        return IsRewardBPossible() ? HighestTierSettings.Table.SubValues.RewardBIntervalHours * 3600 : NeverSeconds;
    }

    public static DateTime ComputeComebackDueDate()
    {
        return GameClock.UtcNow.AddSeconds((double)GetRewardADelay() - 10);
    }

    public static DateTime RefreshCachedDueDate()
    {
        CachedComebackDueDate = ComputeComebackDueDate();
        return CachedComebackDueDate;
    }

    public static DateTime ScheduleComebackA()
    {
        DateTime due = RefreshCachedDueDate();
        string title = LocalisationManager.GetString(RewardATitleKey);
        string text = LocalisationManager.GetString(RewardATextKey);
        if (!string.IsNullOrEmpty(title) && !string.IsNullOrEmpty(text))
            _nativeNotificationFindMatchUpdate(GetRewardADelay(), title, text);
        return due;
    }

    public static DateTime ComputeRewardBDate()
    {
        int delay = GetRewardBDelay();
        string title = LocalisationManager.GetString(RewardBTitleKey);
        string text = LocalisationManager.GetString(RewardBTextKey);
        if (!string.IsNullOrEmpty(title) && !string.IsNullOrEmpty(text))
            _nativeNotificationFindMatchUpdateID(delay, RewardBId, title, text);
        return GameClock.UtcNow.AddSeconds(delay);
    }

    public static void MarkRewardB()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        profile.SetComebackValueB(profile.GetRacesRun());
        profile.SetComebackDate(ComputeRewardBDate());
    }

    public static void UpdateRewardB()
    {
        PlayerProfile profile = Profile();
        if (IsRewardBPossible())
        {
            if (profile.GetRacesRun() >=
                profile.GetComebackValueB() + HighestTierSettings.Table.SubValues.RewardBRacesBetween)
                MarkRewardB();
        }
        else
            _nativeNotificationFindMatchRemoveID(RewardBId);
    }

    // Tomorrow at 19:00 local time.
    public static void ScheduleTomorrowEvening()
    {
        DateTime now = GameClock.Now;
        DateTime target = now.Date.AddDays(1).AddHours(19);
        int seconds = (int)((target - now).Ticks / 10000000);
        string title = LocalisationManager.GetString(EveningTitleKey);
        string text = LocalisationManager.GetString(EveningTextKey);
        if (!string.IsNullOrEmpty(title) && !string.IsNullOrEmpty(text))
            _nativeNotificationFindMatchUpdate(seconds, title, text);
    }

    // The energy-full notice at the universal date; under 10 s away it is removed.
    public static void ScheduleAt(DateTime due)
    {
        long seconds = (due - GameClock.UtcNow).Ticks / 10000000;
        string title = LocalisationManager.GetString(EnergyTitleKey);
        if (seconds < 10)
        {
            if (!string.IsNullOrEmpty(title))
                _nativeNotificationFindMatchRemove(title);
            return;
        }
        string text = LocalisationManager.GetString(EnergyTextKey);
        if (!string.IsNullOrEmpty(title) && !string.IsNullOrEmpty(text))
            _nativeNotificationFindMatchUpdate(seconds > int.MaxValue ? int.MaxValue : (int)seconds, title, text);
    }

    // One more race towards the comeback reward.
    public static void CountRace()
    {
        PlayerProfile profile = Profile();
        if (profile != null)
            profile.SetComebackRaceCount(profile.GetComebackRaceCount() + 1);
    }

    public static void RequestPushPermission()
    {
        NotificationServices.RegisterForRemoteNotificationTypes((RemoteNotificationType)7);
    }

    public static void Start()
    {
        if (ResumeHooked)
            return;
        iOSEvents.OnApplicationDidBecomeActive += CheckHandler;
        ResumeHooked = true;
        CheckComeback();
    }

    public static void Stop()
    {
        iOSEvents.OnApplicationDidBecomeActive -= CheckHandler;
        ResumeHooked = false;
    }

    public static void ClearBadge()
    {
        _nativeNotificationClearNotificationNumber();
    }

    public static void ClearAll()
    {
        _nativeNotificationClearAllNotifications();
    }

    public static void CheckComeback()
    {
        _nativeNotificationClearNotificationNumber();
        _nativeNotificationClearWrongLanguageNotifications();
        if (PromptOpen)
            return;
        ComebackPrompt.RewardA = ComebackPrompt.RewardB = false;
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        DateTime now = GameClock.UtcNow;
        if (now >= profile.GetComebackDueDate() && IsRewardAPossible())
            ComebackPrompt.RewardA = true;
        if (now >= profile.GetComebackDate() && IsRewardBPossible())
            ComebackPrompt.RewardB = true;
        if (!ComebackPrompt.RewardA && !ComebackPrompt.RewardB)
            return;
        PromptOpen = true;
        Debug.Log("NotificationManager: a comeback reward is due (" + (ComebackPrompt.RewardA ? "A" : "") +
                  (ComebackPrompt.RewardB ? "B" : "") + "); its pop-up waits for a menu screen");
        PromptObject = new GameObject(PromptObjectName);
        PromptObject.AddComponent<ComebackPrompt>();
        VantleEngine.Object.DontDestroyOnLoad(PromptObject);
    }

    // As at a save: the kind-A due date moves three days on, kind B is brought up to date.
    private static void PushDueDates()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        profile.SetComebackDueDate(ScheduleComebackA());
        UpdateRewardB();
    }

    public static void GrantComeback(bool rewardA, bool rewardB)
    {
        if (PromptObject != null)
            VantleEngine.Object.Destroy(PromptObject);
        PromptObject = null;
        PromptOpen = false;
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        profile.SetComebackRaceCount(0);
        profile.SetComebackClaims(profile.GetComebackClaims() + 1);
        PushDueDates();
        int secondary = rewardA ? BalanceSettings.Instance.GetHighestOwnedTierValue(profile.GetHighestOwnedTier()) : 0;
        int primary = rewardB ? HighestTierSettings.GetSubValueForHighestTier() : 0;
        string text = LocalisationManager.GetString(RewardPopupTextKey) + UIUtils.FormatPrice(primary, secondary);
        FollowBalances(false);
        profile.AddPrimaryCurrencyEarned(primary);
        profile.AddSecondaryCurrencyEarned(secondary);
        if (rewardB)
        {
            profile.SetComebackTier(CarTierTable.GetHighestAvailableTier());
            profile.SetComebackValueC(profile.GetComebackValueC() + 1);
            MarkRewardB();
        }
        PopupManager.Show(PopupManager.CreateOneButtonPopupWithOptions(RewardPopupTitleKey, text, true,
                                                                       () => FollowBalances(true), RewardPopupButtonKey,
                                                                       false, true, PromptObjectName),
                          0);
        PlayerProfileManager.Instance.SaveRequested = true;
    }

    // The currency bar holds its counters while the reward's pop-up is open and counts up once it is closed.
    public static void FollowBalances(bool follow)
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        CurrencyBar bar = registry != null ? registry.GetCurrencyBar() : null;
        if (bar == null)
            return;
        bar.SetPrimaryFrozen(!follow);
        bar.SetSecondaryFrozen(!follow);
    }
}
#endif
