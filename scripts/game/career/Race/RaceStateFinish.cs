using System;
using VantleEngine;
using GameScreens;

// After the line: the win or loss jingle and music, the post-race prompt, then normal time and the next
// screen. The state never leaves by itself: the menus leave or restart the race.
public class RaceStateFinish : RaceStateBase
{
    public const string FinishLabelTag = "FinishLabel";
    public const string FinishLabelKey = "RACE_FINISH_LABEL";
    public const string WinEvent = "Play_Race_Win";
    public const string LossEvent = "Play_Race_Lose";
    public const int WinTrack = 9;
    public const int LossTrack = 10;
    public const float AnnounceDelay = 0.1f;
    public const float PromptDelay = 2.0f;

    public SpriteText FinishLabel;
    public float Elapsed;
    public bool PendingLeave;
    public bool Announced;
    public bool PromptOffered;
    public int MusicClip;
    // The names come from fields made with the state: the runtime makes a literal text the first time the code
    // naming it runs, which would be the race's last frames.
    private readonly string labelTag = FinishLabelTag;
    private readonly string winEvent = WinEvent;
    private readonly string lossEvent = LossEvent;
    private readonly Sonority.RepeatedPost announcePost = new Sonority.RepeatedPost(Sonority.EventAction.Play);
    // The jingle plays on the controller's object and follows its transform: read with the state, so that the
    // announce makes no wrapper.
    private readonly Transform announceTarget;

    private static Action resultsShown;

    // Raised as the race hands over to its result screen.
    public static event Action ResultsShown
    {
        add { resultsShown += value; }
        remove { resultsShown -= value; }
    }

    public RaceStateFinish(RaceStateMachine machine) : base(machine, RaceStateEnum.Finish)
    {
        if (machine.Owner != null)
            announceTarget = machine.Owner.transform;
    }

    private static bool Won()
    {
        RaceResult result = RaceResults.LastResult;
        return result != null && result.Won;
    }

    public override void Enter()
    {
        GameObject label = FindTagged(labelTag);
        FinishLabel = label != null ? label.GetComponent<SpriteText>() : null;
        Elapsed = 0f;
        PendingLeave = true;
        Announced = false;
        PromptOffered = false;
        FirstRaceShiftTutorial tutorial = FirstRaceShiftTutorial.instance;
        if (tutorial != null && tutorial.IsActive())
            tutorial.SetTrigger();
        CarEngineAudio.SetSlowTimeSound(1f);
        MusicClip = Won() ? WinTrack : LossTrack;
    }

    // A level whose project does not define the tag has no label.
    private static GameObject FindTagged(string tag)
    {
        try
        {
            return GameObject.FindGameObjectWithTag(tag);
        }
        catch (VantleException)
        {
            return null;
        }
    }

    private static bool PopupShown()
    {
        PopupManager popups = PopupManager.GetInstance();
        return popups != null && popups.popupShown;
    }

    public override void Update()
    {
        RaceSetup setup = RaceSetup.GetInstance();
        Elapsed += Time.deltaTime;
        if (Elapsed < AnnounceDelay)
            return;
        if (!Announced)
        {
            if (setup.FreeRun)
            {
                Announced = true;
                LeaveToResults();
                return;
            }
            Announce();
        }
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (registry != null)
            registry.FinishUpdateAll();
        if (Elapsed >= PromptDelay)
        {
            if (!setup.FreeRun && !PromptOffered)
            {
                RaceEventNotices.OnRaceFinished(RaceController.OnPostRacePromptClosed, setup.Event, Won());
                PromptOffered = true;
            }
            if (PendingLeave && !PopupShown())
                LeaveToResults();
        }
    }

    private void Announce()
    {
        bool won = Won();
        ScreenFader fader = ScreenFader.GetInstance();
        if (fader != null)
            fader.FadeIn(0.5f, 0f);
        announcePost.PostEvent(won ? winEvent : lossEvent, announceTarget != null ? announceTarget.gameObject : null);
        RaceHud hud = RaceHud.instance;
        if (hud != null && hud.countdown != null)
            hud.countdown.ShowResult(won);
        MusicPlayer music = MusicPlayer.Instance;
        if (music != null)
            music.PlayTrack(MusicClip);
        Announced = true;
    }

    public void LeaveToResults()
    {
        if (!PendingLeave)
            return;
        RaceSetup setup = RaceSetup.GetInstance();
        RaceStateLineUp.RestoreSavedTime();
        RaceHud hud = RaceHud.instance;
        if (hud != null && hud.countdown != null)
            hud.countdown.Hide();
        // The menus take over the screen; a restart brings the HUD back.
        if (hud != null)
            hud.Hide();
        Action shown = resultsShown;
        if (shown != null)
            shown();
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profile != null && profiles != null)
            profiles.SaveRequested = true;
        PendingLeave = false;
        SequenceManager director = SequenceManager.Instance;
        if (director != null)
            director.Play(RaceEventBus.RaceFinish);
        if (FinishLabel != null)
        {
            float figure = profile != null && profile.Data != null ? profile.GetBestTimeQuarter() : 0f;
            FinishLabel.SetText(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                              LocalisationManager.GetString(FinishLabelKey), figure));
        }
        ScreenFader fader = ScreenFader.GetInstance();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (setup.FreeRun)
        {
            if (fader != null)
                fader.FadeIn(0.1f, 0.1f);
            if (navigator != null)
                navigator.PushScreen(ScreenID.Screen39);
        }
        else if (RaceEventTiers.IsExtraEvent(setup.Event))
        {
            if (fader != null)
                fader.FadeIn(0.25f, 0.5f);
            GuidedPromptController prompts = GuidedPromptController.instance;
            if (prompts != null)
                prompts.OnRaceFinished(Won());
        }
        else
            ShowEventsScreen(navigator);
        if (GrandstandFlashes.Instance != null)
            GrandstandFlashes.Instance.Hide();
    }

    public static void ShowEventsScreen(GameScreenNavigator navigator)
    {
        if (navigator == null)
            return;
        UIComponent kept = RaceStateIntro.KeptEventsScreen;
        if (kept == null)
            navigator.PushScreen(ScreenID.Screen40);
        else
        {
            kept.gameObject.active = true;
            navigator.PushKeptScreen(kept, ScreenID.Screen40);
        }
    }
}

// Entered when the menus leave the race: stops the engine sounds and tears the race down on its second
// frame update.
public class RaceStateLeave : RaceStateBase
{
    public int FramesToWait;
    public int TearDowns;

    public RaceStateLeave(RaceStateMachine machine) : base(machine, RaceStateEnum.Leave)
    {
    }

    public override void Enter()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (registry != null)
            registry.StopEngineSounds();
        FramesToWait = 2;
        UIServiceRegistry services = UIServiceRegistry.Instance;
        UIOverlay overlay = services != null ? services.GetOverlay() : null;
        if (overlay != null)
            overlay.dimmerState = 0;
    }

    public override void Update()
    {
        if (FramesToWait <= 0)
            return;
        FramesToWait--;
        if (FramesToWait == 0)
            TearDown();
    }

    public void TearDown()
    {
        TearDowns++;
        if (CarSpotlights.Instance != null)
            CarSpotlights.Instance.gameObject.active = false;
        SequenceManager director = SequenceManager.Instance;
        if (director != null)
            director.Stop();
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (registry != null)
            registry.CleanupAll();
        BundleRegistry bundles = BundleRegistry.Instance;
        if (bundles != null)
        {
            bundles.UnloadSlot(BundleSlot.Slot1);
            bundles.UnloadSlot(BundleSlot.Slot3);
        }
        RaceController.RaceActive = false;
        UIComponent kept = RaceStateIntro.KeptEventsScreen;
        if (kept != null)
            VantleEngine.Object.Destroy(kept.gameObject);
        RaceStateIntro.KeptEventsScreen = null;
        GestureInput gestures = GestureInput.GetInstance();
        if (gestures != null)
            gestures.gesturesEnabled = true;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopToScreen(ScreenID.Screen38);
        GameModeState mode = GameModeState.Instance;
        if (mode != null)
            mode.ReloadMode();
    }
}
