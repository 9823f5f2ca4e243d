using System;
using System.Globalization;
using VantleEngine;

// The menu scene's start: brings the game root and the menus' UI services up, opens the first screen (the
// home screen, or after a race the garage and the screen the race asked for), may tell the player what
// tomorrow's daily races pay, and offers the two ways of leaving the menus for a race.
public class MenuSceneStart : MonoBehaviour
{
    public const int LeaveMenusEvent = 49;
    public const int RewardNoticeEvent = 42;
    public const ScreenID HomeScreen = ScreenID.Home;
    public const ScreenID GarageScreen = ScreenID.Screen05;
    public const ScreenID EventListScreen = ScreenID.Screen02;
    public const ScreenID LevelChangeScreen = ScreenID.Screen38;
    public const ScreenID SpecialEventExit = ScreenID.Screen36;
    public const string LeaveMenusText = "menus";
    public const string LeaveMenusDetail = "race";
    public const string RewardTitleKey = "MENU_REWARD_NOTICE_TITLE";
    public const string RewardBonusKey = "MENU_REWARD_NOTICE_BONUS";
    public const string RewardPlainKey = "MENU_REWARD_NOTICE_PLAIN";
    public const string RewardCaptionKey = "MENU_REWARD_NOTICE_CAPTION";
    public const string RewardButtonKey = "TEXT_BUTTON_OK";
    public const string RewardPopupId = "daily reward";
    // The daily races a day pays out.
    public const int RewardRaces = PlayerProfile.DailyUses;

    private static ScreenID pendingScreen = ScreenID.None;

    // Counts the logged starts of a race (the menus' tests read it).
    public static int StartRequests;

    // The screen opened in the menus once the race is left; none for the garage alone.
    public static ScreenID PendingScreen
    {
        get { return pendingScreen; }
        set { pendingScreen = value; }
    }

    public static void SetPendingScreen(ScreenID id)
    {
        pendingScreen = id;
    }

    private static T Live<T>(T instance) where T : VantleEngine.Object
    {
        return ReferenceEquals(instance, null) || instance == null ? null : instance;
    }

    // The menus are back from a race when the mode state last changed from the race to the menus.
    public static bool BackFromRace()
    {
        GameModeState modes = Live(GameModeState.Instance);
        return modes != null && modes.CurrentMode == GameMode.MenuScene && modes.PreviousMode == GameMode.Race;
    }

    public void Start()
    {
        GameRoot.GetInstance().Initialise(false);
        GameScreenNavigator navigator = Live(GameScreenNavigator.GetInstance());
        bool back = BackFromRace();
        UIServiceRegistry services = Live(UIServiceRegistry.Instance);
        if (services != null && services.services != null)
        {
            // The race hid the menus' permanent pieces; they come back with the menus.
            if (back)
                services.ShowAll();
            if (navigator != null)
                services.OnScreenChanged(navigator.GetCurrentScreenID());
        }

        // The menu level's studio woke on the shared folder: the career's own pictures are in its folder.
        ThumbnailCache thumbnails = Live(ThumbnailCache.Instance);
        if (thumbnails != null)
            thumbnails.UseProfileFolder();

        GameModeState modes = Live(GameModeState.Instance);
        if (modes != null)
            modes.LevelLoaded = true;
        if (back)
            LogCarState();

        // The tier pages stay hidden until the event list shows them: they are built a piece a frame from the next
        // frame on, and a list opened before that finishes them.
        StartCoroutine(BuildTierPages());

        if (navigator == null)
        {
            Debug.LogError("MenuSceneStart: no screen navigator; no first screen is opened");
            return;
        }
        MenuPanel panel = navigator.GetCurrentPanel();
        if (panel != null)
        {
            panel.Tick();
            if (back)
                navigator.PopToScreen(EventListScreen);
            navigator.Refresh();
        }
        if (!back)
        {
            Open(navigator, HomeScreen);
            return;
        }
        // The garage the race was entered from opens again where it stands on the stack (not pushed once more
        // above the event list), so BACK keeps leading home; it opens forward, as a pushed garage would.
        if (Top(navigator) != GarageScreen)
        {
            if (navigator.IsInStack(GarageScreen))
            {
                navigator.PopToScreen(GarageScreen);
                navigator.RequestTransition(false, false, null);
            }
            else
                Open(navigator, GarageScreen);
        }
        // A tier's offer race shows its result, a won event its progress or a finale, else the news may come up
        // over the screen the race asked for; a panel of their own takes the pending screen, and no reward
        // notice comes over it.
        if (TryPostRacePanels(navigator, pendingScreen))
            pendingScreen = ScreenID.None;
        else
        {
            if (pendingScreen != ScreenID.None)
            {
                ScreenID next = pendingScreen;
                pendingScreen = ScreenID.None;
                Open(navigator, next);
            }
            ShowRewardNotice();
        }
        Debug.Log("MenuSceneStart: back from the race, the screens " + StackText(navigator));
    }

    private static System.Collections.IEnumerator BuildTierPages()
    {
        do
            yield return null;
        while (!TierPageSet.BuildStep());
    }

    private static bool TryPostRacePanels(GameScreenNavigator navigator, ScreenID pending)
    {
        return CarOfferResultPanel.TryShowAfterOfferRace(navigator) || RaceEventPresentation.TryShowAfterWin(pending) ||
               RaceEventPresentation.TryShowNews(pending);
    }

    private static string StackText(GameScreenNavigator navigator)
    {
        ScreenID[] stack = navigator.GetStack();
        var ids = new string[stack.Length];
        for (int i = 0; i < stack.Length; i++)
            ids[i] = ((int)stack[i]).ToString(CultureInfo.InvariantCulture);
        return string.Join(" ", ids);
    }

    // The screen the navigator shows once its pending transition is done.
    private static ScreenID Top(GameScreenNavigator navigator)
    {
        ScreenID[] stack = navigator.GetStack();
        return stack.Length > 0 ? stack[0] : HomeScreen;
    }

    // Opens a screen; the level-change screen the menus came through gives way to it.
    public static void Open(GameScreenNavigator navigator, ScreenID id)
    {
        if (navigator.GetStackDepth() > 0 && Top(navigator) == LevelChangeScreen)
            navigator.ReplaceTop(id);
        else
            navigator.PushScreen(id);
    }

    // Back from a race: the ads start over, and the event hub learns the current car's state.
    private static void LogCarState()
    {
        AdManager.ResetAll();
        PlayerProfileManager profiles = Live(PlayerProfileManager.Instance);
        PlayerProfile profile = profiles != null ? profiles.Current : null;
        if (profile == null || profile.Data == null)
            return;
        profile.RebuildCurrentCarSetup();
        EventHub hub = Live(EventHub.Instance);
        if (hub == null)
            return;
        hub.raceCountTotal = (profile.GetRacesRun() + profile.GetModeRacesRun()).ToString(CultureInfo.InvariantCulture);
        CarGarageInstance car = profile.GetOrCreateGarageCar();
        hub.SetSessionText(car.DefinitionNumber);
        hub.CaptureCounts(car.Upgrades);
        hub.SetSecondSessionText(car.DefinitionNumber);
    }

    // The multiplier of the daily race's rewards: kind 0 the base, kind 1 the one tomorrow's races earn
    // with the player's daily streak.
    public static float RewardMultiplier(int kind)
    {
        return kind == 0 ? 1f : RaceKindC.GetStreakMultiplier(true);
    }

    // After the day's last daily race: what the next day's races pay, with the streak bonus when there is one.
    public static bool ShowRewardNotice()
    {
        RaceSetup setup = RaceSetup.GetInstance();
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (!setup.SameCarRace || profile == null || profile.Data == null || profile.GetDailyUsesLeft() != 0)
            return false;
        RaceEventData raceEvent = setup.Event;
        if (raceEvent == null || raceEvent.Reward == null)
        {
            Debug.LogError("MenuSceneStart: the daily race has no event with a reward; no reward notice");
            return false;
        }
        float m = RewardMultiplier(1);
        EventHub hub = Live(EventHub.Instance);
        if (hub != null)
            hub.LogEvent(RewardNoticeEvent, string.Empty, string.Empty, string.Empty, string.Empty);
        string text = RewardNoticeText(raceEvent.Reward.GetAmount(), raceEvent.Reward.Bonus, m, RewardMultiplier(0));
        PopupData data = PopupManager.CreateOneButtonContentPopupWithOptions(
            RewardTitleKey, text, true, () => { }, RewardButtonKey,
            PopupManager.LoadContent(PopupManager.defaultContentName), RewardCaptionKey, false, true, RewardPopupId);
        return PopupManager.Show(data, 0);
    }

    // The notice's text for a race paying (primary, secondary) under multiplier m.
    public static string RewardNoticeText(int primary, int secondary, float m, float baseMultiplier)
    {
        int a = (int)Math.Round(primary * m) * RewardRaces;
        int b = (int)Math.Round(secondary * m) * RewardRaces;
        string amounts = UIUtils.FormatDuration(b, a);
        if (m != baseMultiplier)
            return string.Format(CultureInfo.InvariantCulture, LocalisationManager.GetString(RewardBonusKey), amounts,
                                 (int)((m - 1f) * 100f));
        return string.Format(CultureInfo.InvariantCulture, LocalisationManager.GetString(RewardPlainKey), amounts);
    }

    public static void StartRaceLogged()
    {
        ++StartRequests;
        EventHub hub = Live(EventHub.Instance);
        if (hub != null)
            hub.LogEvent(LeaveMenusEvent, string.Empty, string.Empty, string.Empty, string.Empty);
        StartRace();
    }

    public static void StartRace()
    {
        GameScreenNavigator navigator = Live(GameScreenNavigator.GetInstance());
        if (navigator != null)
        {
            navigator.PushScreen(LevelChangeScreen);
            navigator.ApplyPendingTransition();
        }
        UIServiceRegistry services = Live(UIServiceRegistry.Instance);
        if (services != null && services.services != null)
            services.HideAll();
        PlayerProfileManager profiles = Live(PlayerProfileManager.Instance);
        if (profiles != null)
            profiles.SaveRequested = true;
        TierPageSet.Destroy();
        ServerRequestQueue queue = Live(ServerRequestQueue.Instance);
        if (queue != null)
            queue.FailAll();
        // The race's result and its buttons show advertisements: they load while the race runs.
        AdManager.Precache();
        GameModeState modes = Live(GameModeState.Instance);
        if (modes != null)
            modes.ChangeMode(GameMode.Race);
        else
            Debug.LogError("MenuSceneStart: no game mode state; the race is not started");
    }

    public static void LogLeaveMenus()
    {
        GameModeState modes = Live(GameModeState.Instance);
        EventHub hub = Live(EventHub.Instance);
        if (modes != null && modes.CurrentMode == GameMode.Race && hub != null)
            hub.LogEvent(LeaveMenusEvent, LeaveMenusText, LeaveMenusDetail, string.Empty, string.Empty);
    }
}
