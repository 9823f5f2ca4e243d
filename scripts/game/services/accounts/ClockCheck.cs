#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// Watches the device clock for changes that would skip waits: the account's last-seen time ahead of the
// clock, uptime drifting from the wall clock, and the server's offset changing. Each is an offence;
// past the limit the penalty drains the energy and restarts every delivery. All times are universal,
// so a time-zone or daylight-saving change is no offence.
public static class ClockCheck
{
    // Localisation keys of the pop-ups.
    public const string WarningTitle = "POPUP_CLOCK_CHANGED_TITLE";
    public const string WarningText = "POPUP_CLOCK_CHANGED_BODY";
    public const string PenaltyTitle = "POPUP_CLOCK_PENALTY_TITLE";
    public const string PenaltyText = "POPUP_CLOCK_PENALTY_BODY";
    public const string ButtonLabel = "TEXT_BUTTON_OK";
    public const string PopupId = "ClockCheck";

    public static int LastUptime = -1;
    public static DateTime LastUptimeStamp;
    public static TimeSpan BaselineOffset;
    public static TimeSpan CurrentOffset;
    public static bool HasBaseline;
    public static bool BaselineValid;

    private static readonly Action CheckHandler = Check;

    private static Account CurrentAccount()
    {
        AccountManager manager = AccountManager.Instance;
        return !ReferenceEquals(manager, null) && manager != null ? manager.CurrentAccount : null;
    }

    private static void SaveAccount()
    {
        AccountManager manager = AccountManager.Instance;
        Account account = CurrentAccount();
        if (account != null)
            manager.Accounts.SaveAccount(account);
    }

    private static void SampleUptime()
    {
        LastUptime = GameClock.Uptime;
        LastUptimeStamp = GameClock.UtcNow;
    }

    public static void Init()
    {
        iOSEvents.OnApplicationWillEnterForeground -= CheckHandler;
        iOSEvents.OnApplicationWillEnterForeground += CheckHandler;
        SampleUptime();
        LoadBaseline();
        Check();
    }

    public static void Shutdown()
    {
        iOSEvents.OnApplicationWillEnterForeground -= CheckHandler;
    }

    public static void Check()
    {
        if (!CheckAccountTime() && !CheckUptimeDrift())
            ServerTimeRequest.Request(true);
    }

    public static bool CheckAccountTime()
    {
        Account account = CurrentAccount();
        if (account == null)
            return false;
        if (account.LastSeenTime > GameClock.UtcNow.AddMinutes(HighestTierSettings.Table.AheadToleranceMinutes))
        {
            RecordOffence(ClockOffence.AccountTimeAhead);
            return true;
        }
        return false;
    }

    public static bool CheckUptimeDrift()
    {
        int up = GameClock.Uptime;
        if (up == -1 || LastUptime == -1)
            return false;
        long du = (long)up - LastUptime;
        long dt = (GameClock.UtcNow - LastUptimeStamp).Ticks / TimeSpan.TicksPerSecond;
        if (Math.Abs(du - dt) > HighestTierSettings.Table.UptimeToleranceMinutes * 60L)
        {
            RecordOffence(ClockOffence.UptimeDrift);
            return true;
        }
        return false;
    }

    public static void OnServerTime(DateTime server, bool fromCheck)
    {
        if (server.Year < 2000)
        {
            OnServerTimeUnavailable(fromCheck);
            return;
        }
        CurrentOffset = server - GameClock.UtcNow;
        bool changed = false;
        if (HasBaseline && BaselineValid && fromCheck)
            changed = Math.Abs((CurrentOffset - BaselineOffset).TotalMinutes) >= HighestTierSettings.Table.OffsetToleranceMinutes;
        BaselineOffset = CurrentOffset;
        HasBaseline = true;
        BaselineValid = true;
        if (!fromCheck)
        {
            SaveBaseline();
            SaveAccount();
        }
        if (changed)
            RecordOffence(ClockOffence.ServerOffsetChanged);
        ExpireOffences();
    }

    public static void OnServerTimeUnavailable(bool fromCheck)
    {
        BaselineValid = false;
        if (fromCheck)
            ExpireOffences();
        else
        {
            SaveBaseline();
            SaveAccount();
        }
    }

    public static void LoadBaseline()
    {
        Account account = CurrentAccount();
        if (account != null && account.OffsetStored)
        {
            BaselineOffset = new TimeSpan(account.StoredOffset.Ticks);
            BaselineValid = account.OffsetValid;
            HasBaseline = true;
            return;
        }
        HasBaseline = false;
        BaselineValid = false;
    }

    public static void SaveBaseline()
    {
        Account account = CurrentAccount();
        if (account == null)
            return;
        // A date cannot hold a negative span: a server behind the device is stored as no valid baseline,
        // so the next answer only sets it again.
        bool storable = BaselineOffset.Ticks >= 0;
        account.StoredOffset = new DateTime(storable ? BaselineOffset.Ticks : 0L);
        account.OffsetStored = true;
        account.OffsetValid = BaselineValid && storable;
    }

    public static void ResetBaseline(int reason)
    {
        Account account = CurrentAccount();
        if (account != null)
            account.LastSeenTime = GameClock.UtcNow;
        SampleUptime();
        if (reason != 0 && reason != 3)
            ServerTimeRequest.Request(false);
        if (HasBaseline)
            SaveBaseline();
        SaveAccount();
    }

    public static void ExpireOffences()
    {
        ResetBaseline(0);
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null || !HasBaseline || !BaselineValid)
            return;
        if (profile.GetSavedDateB().AddHours(HighestTierSettings.Table.OffenceMemoryHours) < GameClock.UtcNow)
        {
            profile.SetSavedIntH(0);
            MarkChanged();
        }
    }

    private static void MarkChanged()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }

    public static void RecordOffence(ClockOffence kind)
    {
        ResetBaseline((int)kind);
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return;
        Debug.Log("ClockCheck: offence " + kind + ", count " + (profile.GetSavedIntH() + 1));
        profile.SetSavedIntH(profile.GetSavedIntH() + 1);
        profile.SetSavedDateB(GameClock.UtcNow);
        MarkChanged();
        if (HighestTierSettings.Table.MaxOffences < profile.GetSavedIntH())
        {
            EnergyManager energy = EnergyManager.Instance;
            if (!ReferenceEquals(energy, null) && energy != null)
                energy.Drain(true);
            ArrivalScheduler arrivals = ArrivalScheduler.Instance;
            if (!ReferenceEquals(arrivals, null) && arrivals != null)
                arrivals.RestartAllTimers();
            MarkChanged();
            ShowPopup(PenaltyTitle, PenaltyText);
        }
        else
            ShowPopup(WarningTitle, WarningText);
    }

    private static void ShowPopup(string title, string text)
    {
        int mode = GameModeState.CurrentPendingMode();
        if (mode == 3)
            return;
        PopupData popup = PopupManager.CreateOneButtonPopupWithOptions(title, text, true, null, ButtonLabel, false, false, PopupId);
        popup.altImageWindow = mode != 1;
        TimeScaleGuard.OnApplicationSuspend();
        PopupManager.Show(popup, 0);
    }

}
#endif
