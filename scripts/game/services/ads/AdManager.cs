#if VANTLE_ENGINE_API
using System;

// The advertising facade: whether an advertisement may be pre-loaded or shown now, and which network
// shows it. Players whose account holds grants never see one; the rest are throttled by the game data's
// advertising settings (a daily cap kept in the career record, or time rules with a rolling window and a
// gap between shows). Without settings or a career record nothing is granted.
public static class AdManager
{
    public static int AdsShownInWindow;
    public static bool ClosedByNetwork;
    public static double WindowLengthSeconds;

    private static bool windowStarted;
    private static DateTime windowStart;
    private static int requestsSinceShown;
    internal static IAdNetworkInterface mediation;
    internal static IAdNetworkInterface interstitial;
    internal static IAdNetworkInterface contentUnit;
    // The UTC clock of the rules.
    internal static Func<DateTime> UtcNow = () => DateTime.UtcNow;

    static AdManager()
    {
        WindowLengthSeconds = 86400.0;
    }

    public static bool ShowingAd { get; set; }

    public static void Init()
    {
        mediation = new MediationInterface();
        contentUnit = new ContentUnitInterface();
        interstitial = new InterstitialNetworkInterface();
        iOSEvents.OnApplicationDidBecomeActive -= OnAppActivated;
        iOSEvents.OnApplicationDidBecomeActive += OnAppActivated;
    }

    // The natives' start-up, in the order the start-up code runs them after Init.
    public static void InitialiseNetworks()
    {
        MediationInterface.Initialise();
        InterstitialNetworkInterface.InitialiseInterstitialNetwork();
        ContentUnitInterface.Initialise();
    }

    public static void ResetAll()
    {
        if (mediation != null)
            mediation.Reset();
        if (interstitial != null)
            interstitial.Reset();
        if (contentUnit != null)
            contentUnit.Reset();
    }

    public static bool IsAdFreePlayer
    {
        get
        {
            AccountManager manager = AccountManager.Instance;
            return manager != null && manager.CurrentAccount != null && manager.CurrentAccount.HasGrants;
        }
    }

    private static PlayerProfile Career
    {
        get { return CompletedEvents.CurrentProfile(); }
    }

    public static bool PassesDailyCap()
    {
        AdSettings settings = AdSettings.Instance;
        PlayerProfile career = Career;
        if (settings == null || career == null || career.GetAdGateCount() <= settings.MinActivationsBeforeAds)
            return false;
        DateTime now = UtcNow();
        if (career.GetAdWindowStart().AddHours(24) < now)
        {
            career.SetAdsShownInWindow(0);
            career.SetAdWindowStart(now);
        }
        if (career.GetAdsShownInWindow() > settings.MaxAdsPerWindow)
            return false;
        career.SetAdsShownInWindow(career.GetAdsShownInWindow() + 1);
        return true;
    }

    public static bool PassesTimeRules()
    {
        AdSettings settings = AdSettings.Instance;
        PlayerProfile career = Career;
        if (settings == null || career == null)
            return false;
        DateTime now = UtcNow();
        if (now < career.GetLoadCheckDateB().AddHours(settings.AdStartAfterHours))
            return false;
        if (settings.AdStopAfterHours > 0 && now > career.GetLoadCheckDateB().AddHours(settings.AdStopAfterHours))
            return false;
        bool fresh = false;
        if (!windowStarted)
        {
            windowStarted = true;
            windowStart = now;
            AdsShownInWindow = 0;
            requestsSinceShown = 0;
            fresh = true;
        }
        if (windowStart.AddSeconds(WindowLengthSeconds) < now)
        {
            windowStart = now;
            AdsShownInWindow = 0;
            requestsSinceShown = 0;
            fresh = true;
        }
        if (AdsShownInWindow < settings.MaxAdsPerWindow)
            fresh = true;
        if (fresh && requestsSinceShown > 0 && requestsSinceShown <= settings.AdRequestGap)
            return false;
        return fresh;
    }

    public static void Precache()
    {
        if (IsAdFreePlayer || !PassesTimeRules() || !PassesDailyCap())
            return;
        contentUnit.Precache();
        interstitial.Precache();
        mediation.Precache();
    }

    public static void ShowAd()
    {
        ClosedByNetwork = false;
        if (IsAdFreePlayer)
            return;
        AdSettings settings = AdSettings.Instance;
        if (settings != null && settings.UseTimeRules)
        {
            if (!PassesTimeRules())
            {
                requestsSinceShown++;
                if (requestsSinceShown > settings.AdRequestGap)
                    requestsSinceShown = 0;
                return;
            }
        }
        else if (!PassesDailyCap())
            return;
        IAdNetworkInterface network = contentUnit.HaveContent()    ? contentUnit
                                      : interstitial.HaveContent() ? interstitial
                                                                   : mediation;
        network.Show();
        requestsSinceShown++;
        AdsShownInWindow++;
        ShowingAd = true;
    }

    public static void OnAdClosed(bool closedByNetwork)
    {
        if (closedByNetwork)
            ClosedByNetwork = true;
        ShowingAd = false;
    }

    public static void OnAppActivated()
    {
        PlayerProfile career = Career;
        if (career != null)
            career.SetAdGateCount(career.GetAdGateCount() + 1);
    }

    // Back to the state of a new process (tests).
    internal static void ResetProcessState()
    {
        windowStarted = false;
        AdsShownInWindow = 0;
        requestsSinceShown = 0;
        ShowingAd = false;
        ClosedByNetwork = false;
        UtcNow = () => DateTime.UtcNow;
    }
}
#endif
