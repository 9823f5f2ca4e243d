using System.Globalization;
using VantleEngine;

// What the result screen's buttons lead to: the prompts that may interrupt leaving (upgrade advice, store and
// retry offers, repeat notice, milestone, livery offer, upgrade introduction), leaving the race for a chosen
// screen, the delayed restart of the race, the special-race badge and racing the next event.
public class PostRaceActions : MonoBehaviour
{
    public const float RestartSeconds = 1.5f;
    public const int StoreOfferEventA = 536;
    public const int StoreOfferEventB = 537;
    public const int LiveryEvent = 534;
    public const int AdviceBalance = 1000;
    public const string RepeatTitleKey = "RESULT_REPEAT_TITLE";
    public const string RepeatTextKey = "RESULT_REPEAT_TEXT";
    public const string StoreTitleKey = "RESULT_STORE_TITLE";
    public const string StoreTextKey = "RESULT_STORE_TEXT";
    public const string RetryTitleKey = "RESULT_RETRY_TITLE";
    public const string RetryTextKey = "RESULT_RETRY_TEXT";
    public const string AdviceTitleKey = "RESULT_ADVICE_TITLE";
    public const string AdviceTextKey = "RESULT_ADVICE_TEXT";
    public const string SecondRetryTitleKey = "RESULT_SECOND_RETRY_TITLE";
    public const string SecondRetryTextKey = "RESULT_SECOND_RETRY_TEXT";
    public const string IntroductionTitleKey = "RESULT_UPGRADE_INTRO_TITLE";
    public const string IntroductionTextKey = "RESULT_UPGRADE_INTRO_TEXT";
    public const string RefusedTitleKey = "RESULT_ENTRY_REFUSED_TITLE";
    public const string BadgeOneKey = "RESULT_BADGE_ONE";
    public const string BadgeManyKey = "RESULT_BADGE_MANY";
    public const string ContinueLabel = "RESULT_BUTTON_CONTINUE";
    public const string LeaveLabel = "RESULT_BUTTON_LEAVE";
    public const string StoreLabel = "RESULT_BUTTON_STORE";
    public const string UpgradeLabel = "RESULT_BUTTON_UPGRADE";
    public const string LiveryTitleKey = "RESULT_LIVERY_TITLE";
    public const string LiveryTextKey = "RESULT_LIVERY_TEXT";
    public const string PaintLabel = "RESULT_BUTTON_PAINT";
    // The livery offer's count is the garage entry's fifth counter; the pop-up shows the manager's star picture.
    public const int LiveryOfferLimit = 2;
    public const int LiveryOfferLevel = 3;
    public const int LiveryImage = 3;

    public SpriteText badgeText;
    public UIWidget badgeButton;
    public bool busy;
    public float restartDelay;
    public const string NoDailyRaceLeftNote = "PostRaceActions: no daily race is left today; the race is not run again";
    public int promptBudget = 2;

    public static int lastEventId = -1;
    public static int repeatCount;

    private static RaceSetup Setup() { return RaceSetup.GetInstance(); }

    private static RaceEventData CurrentEvent() { return RaceSetup.GetInstance().Event; }

    private static PlayerProfile Profile()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        return !ReferenceEquals(profiles, null) && profiles != null ? profiles.Current : null;
    }

    private static bool PopupShown()
    {
        PopupManager popups = PopupManager.GetInstance();
        return popups != null && popups.popupShown;
    }

    private static bool CurrentWon()
    {
        RaceResult current = RaceResults.LastResult;
        return current != null && current.Won;
    }

    public void Update()
    {
        RefreshBadge();
        Tick();
    }

    public void Tick()
    {
        if (!busy)
            return;
        restartDelay -= Time.deltaTime;
        if (restartDelay > 0f)
            return;
        busy = false;
        MusicPlayer music = MusicPlayer.Instance;
        if (!ReferenceEquals(music, null) && music != null)
            music.StartVolumeRamp(1f, 0.3f);
        RaceResultScreen.ForgetCommitted();
        RaceController race = RaceController.Instance;
        if (race != null)
            race.RestartRace();
        else
            Debug.LogError("PostRaceActions: no race to restart");
    }

    // The header takes a first press to refresh; true when this press only asked it.
    private static bool AskHeaderFirst()
    {
        if (RaceResultScreen.HeaderRefreshRequested())
            return false;
        RaceResultScreen.SetHeaderFlags(true);
        return true;
    }

    public void Continue()
    {
        if (busy || AskHeaderFirst())
            return;
        if (!PopupShown())
        {
            RepeatCheck();
            if (!PopupShown())
                StoreOffer(CurrentWon(), OnContinue);
            if (!PopupShown())
                RetryOffer();
            if (!PopupShown())
                UpgradeAdvice();
            if (!PopupShown())
                SecondRetryOffer();
            if (PopupShown())
                return;
        }
        else
            return;
        OnContinue();
    }

    // Race again: the entry is charged and the race restarts 1.5 s later; refused, the refill panel opens.
    public void OnContinue()
    {
        EventHub.storeOfferShown = false;
        RaceEventData raceEvent = CurrentEvent();
        // A daily race raced again is one more of the day's uses; none left, it is not raced again.
        bool daily = raceEvent != null && raceEvent.IsRaceKindC();
        PlayerProfile profile = Profile();
        if (daily && profile != null && profile.GetDailyUsesLeft() < 1)
        {
            Debug.Log(NoDailyRaceLeftNote);
            return;
        }
        EnergyManager energy = EnergyManager.Instance;
        if (energy != null && energy.TrySpend(GameTuning.GetEventEntryCost(raceEvent)))
        {
            if (daily && profile != null)
                profile.RecordDailyUse();
            busy = true;
            restartDelay = RestartSeconds;
            RequestSave();
        }
        else
            Push(ScreenID.Screen34);
    }

    private static void RequestSave()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (!ReferenceEquals(profiles, null) && profiles != null)
            profiles.SaveRequested = true;
    }

    private static void Push(ScreenID id)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(id);
    }

    public void LeaveToGarage()
    {
        if (busy || AskHeaderFirst())
            return;
        AdManager.ShowAd();
        if (EventScreenExit() || PopupShown())
            return;
        MilestonePopup();
        if (PopupShown())
            return;
        LiveryOffer();
        if (PopupShown())
            return;
        UpgradeIntroduction();
        if (PopupShown())
            return;
        StoreOffer(CurrentWon(), LeaveRace);
        if (PopupShown())
            return;
        LeaveRace();
    }

    public void RepeatCheck()
    {
        RaceEventData raceEvent = CurrentEvent();
        if (raceEvent == null)
            return;
        if (raceEvent.Id != lastEventId)
        {
            lastEventId = raceEvent.Id;
            repeatCount = 0;
            return;
        }
        repeatCount += 1;
        if (repeatCount < 3)
            return;
        PopupManager.ShowTwoButtonPopup(RepeatTitleKey, RepeatTextKey, false, OnContinue, LeaveRace, ContinueLabel,
                                        LeaveLabel, 0, PopupData.DefaultPopupId);
        repeatCount = 0;
    }

    public void StoreOffer(bool won, System.Action callback)
    {
        RaceEventData raceEvent = CurrentEvent();
        if (won || raceEvent == null || (raceEvent.Id != StoreOfferEventA && raceEvent.Id != StoreOfferEventB))
            return;
        if (Profile() == null || raceEvent.Kind == null || raceEvent.Group == null || promptBudget <= 0)
            return;
        promptBudget -= 1;
        EventHub.storeOfferShown = true;
        PopupManager.ShowTwoButtonPopup(StoreTitleKey, StoreTextKey, false, callback, LeaveToStoreEntry, ContinueLabel,
                                        StoreLabel, 0, PopupData.DefaultPopupId);
    }

    public void RetryOffer()
    {
        PlayerProfile profile = Profile();
        RaceEventData raceEvent = CurrentEvent();
        if (profile == null || profile.Data.retryPromptCount > 1 || raceEvent == null || raceEvent.Kind == null ||
            raceEvent.Group == null || !(raceEvent.IsRaceKindD() || raceEvent.IsRaceKindA()))
            return;
        profile.Data.racesSinceRetryPrompt += 1;
        if (profile.Data.racesSinceRetryPrompt < 3)
            return;
        PopupManager.ShowTwoButtonPopup(RetryTitleKey, RetryTextKey, false, OnContinue, LeaveRace, ContinueLabel,
                                        LeaveLabel, 0, PopupData.DefaultPopupId);
        profile.Data.racesSinceRetryPrompt = 0;
        profile.Data.retryPromptCount += 1;
    }

    public void UpgradeAdvice()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        profile.Data.racesSinceUpgradePrompt += 1;
        RaceEventData raceEvent = CurrentEvent();
        if (raceEvent == null || raceEvent.Kind == null || CarTierTable.GetHighestAvailableTier() != 0 ||
            profile.Data.racesSinceUpgradePrompt < 3 || profile.GetPrimaryCurrencyBalance() < AdviceBalance ||
            !HasUpgradeLeft(profile.GetOrCreateGarageCar()) || raceEvent.IsRaceKindC())
            return;
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        int rating = stats != null ? stats.Rating : 0;
        if (!IsLowInBand(rating, GameTuning.ClassBands))
            return;
        PopupManager.ShowTwoButtonPopup(AdviceTitleKey, AdviceTextKey, false, OnContinue, LeaveToUpgrades,
                                        ContinueLabel, UpgradeLabel, 0, PopupData.DefaultPopupId);
        profile.Data.racesSinceUpgradePrompt = 0;
    }

    public static bool HasUpgradeLeft(CarGarageInstance car)
    {
        if (car == null || car.Upgrades == null)
            return false;
        foreach (CarUpgradeStatus status in car.Upgrades)
            if (status != null && status.OwnedLevel < CarUpgradeData.LevelsPerType)
                return true;
        return false;
    }

    // The rating sits in the lowest tenth's complement of its class band: below upper − (upper − lower) / 10 of
    // the highest band whose lower bound is below it.
    public static bool IsLowInBand(int rating, int[,] bands)
    {
        if (bands == null || bands.GetLength(0) < 5)
            return false;
        int band = 0;
        for (int b = 4; b >= 1; b--)
            if (bands[b, 0] < rating)
            {
                band = b;
                break;
            }
        int lower = bands[band, 0], upper = bands[band, 1];
        return rating < upper - (upper - lower) / 10;
    }

    public void SecondRetryOffer()
    {
        PlayerProfile profile = Profile();
        if (profile == null || profile.Data.specialRacesLeft > 0 || !profile.Data.milestonePromptShown)
            return;
        int draw = Random.Range(1, 5);
        if (draw <= 2)
            PopupManager.ShowTwoButtonPopup(SecondRetryTitleKey, SecondRetryTextKey, false, OnContinue,
                                            LeaveToScreen24, ContinueLabel, LeaveLabel, 0, PopupData.DefaultPopupId);
    }

    // A scheduled event outside a solo run leaves for screen 36; true when it did.
    public bool EventScreenExit()
    {
        RaceEventData raceEvent = CurrentEvent();
        if (!RaceResultScreen.IsScheduled(raceEvent) || Setup().FreeRun)
            return false;
        LeaveToScreen36();
        return true;
    }

    public void MilestonePopup()
    {
        PlayerProfile profile = Profile();
        if (profile == null || RaceResultScreen.IsGuidedRace() || profile.GetRacesWon() < 14 ||
            profile.Data.milestonePromptShown || profile.Data.specialRacesLeft > 0)
            return;
        profile.Data.milestonePromptShown = true;
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(34, string.Empty, string.Empty, string.Empty, string.Empty);
        RacePopups.ShowLeaveRacePopup(LeaveRace);
    }

    // After event 534 a car without a bought livery, offered at most twice (the second time once one of its
    // upgrades stands at level 3), is shown the liveries the asset database has for it.
    public void LiveryOffer()
    {
        PlayerProfile profile = Profile();
        if (profile == null || Setup().TestDrive || RaceResultScreen.IsGuidedRace() ||
            !profile.GetCompletedEventIds().Contains(LiveryEvent))
            return;
        CarGarageInstance car = profile.GetOrCreateGarageCar();
        if (car == null || RaceResultScreen.LiveryCountOf(car) >= 1 || string.IsNullOrEmpty(CurrentLivery(car)) ||
            car.CounterE >= LiveryOfferLimit || (car.CounterE == 1 && !HasOwnedLevel(car, LiveryOfferLevel)))
            return;
        if (PaintShopScreen.LiveriesOf(car.CarKey).Count == 0)
            return;
        car.CounterE += 1;
        PopupManager manager = PopupManager.GetInstance();
        Texture2D image = manager != null && manager.imageNames != null && manager.imageNames.Length > LiveryImage
                              ? PopupManager.LoadContent(manager.imageNames[LiveryImage])
                              : null;
        PopupManager.ShowTwoButtonContentPopup(LiveryTitleKey, LiveryTextKey, false, LeaveRace, LeaveToScreen32WithAd,
                                               LeaveLabel, PaintLabel, image, null, 0, PopupData.DefaultPopupId);
    }

    // The livery the car wears: its decal, or the standard livery when it wears none.
    public static string CurrentLivery(CarGarageInstance car)
    {
        return string.IsNullOrEmpty(car.DecalName) ? PaintShopScreen.StandardLivery(car.CarKey) : car.DecalName;
    }

    public static bool HasOwnedLevel(CarGarageInstance car, int level)
    {
        if (car.Upgrades == null)
            return false;
        foreach (CarUpgradeStatus status in car.Upgrades)
            if (status != null && status.OwnedLevel == level)
                return true;
        return false;
    }

    public void UpgradeIntroduction()
    {
        PlayerProfile profile = Profile();
        RaceEventData raceEvent = CurrentEvent();
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (profile == null || !FinishLineSlowMotion.CloseFinish || CurrentWon() || prompts == null ||
            prompts.progress <= 11 || profile.Data.upgradePromptShown || profile.Data.specialRacesLeft > 0 ||
            (raceEvent != null && (raceEvent.IsRaceKindC() || RaceResultScreen.IsScheduled(raceEvent))))
            return;
        profile.Data.upgradePromptShown = true;
        PopupManager manager = PopupManager.GetInstance();
        Texture2D image = manager != null ? PopupManager.LoadContent(manager.imageNames[0]) : null;
        PopupManager.ShowTwoButtonContentPopup(IntroductionTitleKey, IntroductionTextKey, false, LeaveRace,
                                               LeaveToScreen24WithAd, LeaveLabel, UpgradeLabel, image, null, 0,
                                               PopupData.DefaultPopupId);
    }

    public static bool UpgradeUnlocked()
    {
        PlayerProfile profile = Profile();
        if (profile == null || Setup().TestDrive)
            return false;
        return profile.HasCompletedPromptOrFlag();
    }

    public void RefreshBadge()
    {
        if (Setup().FreeRun || !UpgradeUnlocked())
        {
            SetBadgeMode();
            ShowBadgeText(false);
            return;
        }
        PlayerProfile profile = Profile();
        int left = profile != null ? profile.Data.specialRacesLeft : 0;
        if (PlayerProfile.LastRaceUsedBonus && left >= 1)
        {
            if (badgeText != null)
                badgeText.SetText(left == 1
                                      ? LocalisationManager.GetString(BadgeOneKey)
                                      : string.Format(CultureInfo.CurrentCulture,
                                                      LocalisationManager.GetString(BadgeManyKey), left));
            SetBadgeMode();
            ShowBadgeText(true);
        }
        else
            ShowBadgeText(false);
    }

    private void SetBadgeMode()
    {
        if (badgeButton != null)
            badgeButton.SetState(3);
    }

    private void ShowBadgeText(bool shown)
    {
        if (badgeText != null)
            badgeText.Hide(!shown);
    }

    private static void Leave()
    {
        RaceController race = RaceController.Instance;
        if (race != null)
            race.LeaveRace();
        else
            Debug.LogError("PostRaceActions: no race to leave");
    }

    private static void SetNext(ScreenID id)
    {
        MenuSceneStart.SetPendingScreen(id);
    }

    public void LeaveRace() { Leave(); }

    public void LeaveToScreen32WithAd()
    {
        SetNext(ScreenID.Screen32);
        AdManager.ShowAd();
        Leave();
    }

    public void LeaveToUpgrades()
    {
        SetNext(ScreenID.Screen14);
        Leave();
    }

    public void LeaveToScreen24()
    {
        SetNext(ScreenID.Screen24);
        Leave();
    }

    public void LeaveToStoreEntry()
    {
        SetNext(ScreenID.Screen29);
        Leave();
    }

    public void LeaveToScreen36()
    {
        SetNext(ScreenID.Screen36);
        Leave();
    }

    public void LeaveToScreen24WithAd()
    {
        SetNext(ScreenID.Screen24);
        AdManager.ShowAd();
        Leave();
    }

    // Races the event that follows the current one; the entry is charged like every start, and a refused
    // charge opens the refill panel.
    public void RaceNextEvent()
    {
        RaceEventData next = ResolveNext(CurrentEvent());
        if (next == null)
            return;
        PlayerProfile profile = Profile();
        ShowroomCar car = profile != null ? profile.ShowroomCar : null;
        string reason = null;
        if (car != null && !next.IsEnterableBy(car, out reason))
        {
            PopupShortcuts.Common.ShowMessageWithOptions(RefusedTitleKey, reason ?? string.Empty, true, false, true);
            return;
        }
        EnergyManager energy = EnergyManager.Instance;
        if (energy == null || !energy.TrySpend(GameTuning.GetEventEntryCost(next)))
        {
            Push(ScreenID.Screen34);
            return;
        }
        RaceController race = RaceController.Instance;
        if (race != null)
            race.Machine.ChangeState(RaceStateEnum.Leave);
        GameModeState mode = GameModeState.Instance;
        if (mode != null)
            mode.SetPending(GameMode.Race);
        RequestSave();
        RaceResultScreen.ForgetCommitted();
        Setup().SetUpEventRace(next);
    }

    // The event after a given one: the first unfinished event of its group, else the event itself.
    public static RaceEventData ResolveNext(RaceEventData raceEvent)
    {
        if (raceEvent == null || raceEvent.Group == null || raceEvent.Group.Events == null)
            return raceEvent;
        PlayerProfile profile = Profile();
        foreach (RaceEventData e in raceEvent.Group.Events)
            if (e != null && (profile == null || !profile.GetCompletedEventIds().Contains(e.Id)))
                return e;
        return raceEvent;
    }
}
