using VantleEngine;
using GameScreens;

// The line-up: both cars on the start line, normal time, the engine sounds and the line-up shots, the
// pre-race prompt, then the player's launch and the HUD's countdown before the racing state.
public class RaceStateLineUp : RaceStateBase
{
    public const string TwoCarSequence = "RaceLineUp";
    public const string SingleCarSequence = "RaceLineUpSingle";
    public const string StagingSequence = "RaceStaging";
    public const string HintKey = "RACE_LINEUP_HINT";
    public const float LineUpSeconds = 6.0f;
    public const int HintRaceLimit = 4;
    public const string StartedMessage = "RaceStateLineUp: the line-up starts";

    public GameObject PlayerCarObject;
    public GameObject OpponentCarObject;
    public CarPhysics PlayerCar;
    public CarPhysics OpponentCar;
    public BubbleMessage HintBubble;
    public bool CountdownDone;
    // Set once the player has given the launch input in this line-up.
    public bool LaunchSeen;
    public bool LineUpTimerActive = true;
    public float LineUpTimer;
    public bool HintShown;
    public bool ScreenReady;

    private RaceCountdown countdown;
    private SequenceManager director;

    public RaceStateLineUp(RaceStateMachine machine) : base(machine, RaceStateEnum.LineUp)
    {
    }

    private RaceController Owner() { return Machine.Owner; }

    public override void Enter()
    {
        Debug.Log(StartedMessage);
        GameModeState mode = GameModeState.Instance;
        if (mode != null)
            mode.LevelLoaded = true;
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.Player : null;
        RaceCompetitor opponent = registry != null ? registry.Opponent : null;
        PlayerCar = player != null ? player.Car : null;
        PlayerCarObject = player != null ? player.CarObject : null;
        OpponentCar = opponent != null ? opponent.Car : null;
        OpponentCarObject = opponent != null ? opponent.CarObject : null;
        PlaceCarsOnStartLine();
        StartEngineSounds(registry);
        // The race level's sounds follow the player's sound switch.
        OptionsPanel.MuteRaceSoundRoots(OptionsPanel.soundOff);
        RestoreSavedTime();
        CarEngineAudio.SetNormalTimeSound(1f);
        MusicPlayer music = MusicPlayer.Instance;
        if (music != null)
            music.Resume(false);
        if (CarSpotlights.Instance != null)
            CarSpotlights.Instance.Begin();
        if (GrandstandFlashes.Instance != null)
            GrandstandFlashes.Instance.Show();
        director = SequenceManager.Instance;
        if (director != null)
        {
            director.Play(OpponentCarObject != null ? TwoCarSequence : SingleCarSequence);
            director.SequenceFinished -= OnShotSequenceFinished;
            director.SequenceFinished += OnShotSequenceFinished;
        }
        // The name plates over both cars through the fly-by shots.
        VersusPresenter versus = VersusPresenter.Instance;
        if (versus != null && OpponentCarObject != null)
            versus.Show();
        // The tutorial's races gather the HUD's pieces to the centre for its pop-ups.
        PieceGridAnimator grid = RaceHud.CurrentGrid();
        if (grid != null && TutorialRunning())
            grid.Gather();
        CountdownDone = false;
        LaunchSeen = false;
        LineUpTimer = LineUpSeconds;
        LineUpTimerActive = true;
        ScreenReady = false;
        HintShown = false;
        ScreenFader fader = ScreenFader.GetInstance();
        if (fader != null)
            fader.Hide();
    }

    // A tutorial step is current, or the first race's shift tutorial is on.
    public static bool TutorialRunning()
    {
        RaceTutorialController controller = RaceTutorialController.instance;
        if (controller != null && controller.GetCurrentStep() != null)
            return true;
        FirstRaceShiftTutorial shift = FirstRaceShiftTutorial.instance;
        return shift != null && shift.IsActive();
    }

    // The time scale and fixed step the game root saved at start-up; before it has saved them, normal time
    // with the fixed step as it is.
    public static void RestoreSavedTime()
    {
        Time.timeScale = GameRoot.DefaultTimeScale > 0f ? GameRoot.DefaultTimeScale : 1f;
        if (GameRoot.DefaultFixedDeltaTime > 0f)
            Time.fixedDeltaTime = GameRoot.DefaultFixedDeltaTime;
    }

    private static float CarLength(GameObject car)
    {
        CarAppearance appearance = car.GetComponent<CarAppearance>();
        return appearance != null ? appearance.bodyBounds.size.z : 0f;
    }

    // The fronts of both cars level on the line.
    public void PlaceCarsOnStartLine()
    {
        RaceController owner = Owner();
        if (PlayerCarObject == null || PlayerCar == null)
            return;
        GameObject playerMarker = owner != null ? owner.PlayerStartMarker : null;
        if (playerMarker != null)
        {
            PlayerCarObject.transform.position = playerMarker.transform.position;
            PlayerCarObject.transform.rotation = playerMarker.transform.rotation;
        }
        float playerLength = CarLength(PlayerCarObject);
        PlayerCar.Position = PlayerCarObject.transform.position;
        PlayerCar.Reset();
        if (OpponentCarObject == null || OpponentCar == null)
            return;
        GameObject opponentMarker = owner != null ? owner.OpponentStartMarker : null;
        if (opponentMarker != null)
        {
            OpponentCarObject.transform.position = opponentMarker.transform.position;
            OpponentCarObject.transform.rotation = opponentMarker.transform.rotation;
        }
        float opponentLength = CarLength(OpponentCarObject);
        Vector3 start = OpponentCarObject.transform.position;
        start.z += (playerLength - opponentLength) / 2f;
        OpponentCar.Position = start;
        OpponentCar.Reset();
        AIPlayer driver = OpponentCarObject.GetComponent<AIPlayer>();
        if (driver != null)
            driver.ResetBehaviour();
    }

    private void StartEngineSounds(RaceCompetitorRegistry registry)
    {
        if (registry == null)
            return;
        StartSound(registry.Player);
        if (OpponentCarObject != null)
            StartSound(registry.Opponent);
    }

    private static void StartSound(RaceCompetitor competitor)
    {
        if (competitor != null && competitor.RaceCar != null && competitor.RaceCar.EngineSound != null)
            competitor.RaceCar.EngineSound.StartSounds();
    }

    // The race screen has opened once the navigator has no transition left to run.
    public static bool RaceScreenOpened()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        return navigator == null || !navigator.IsTransitionPending();
    }

    private static bool PopupShown()
    {
        PopupManager popups = PopupManager.GetInstance();
        return popups != null && popups.popupShown;
    }

    private RaceInputFlags Latched()
    {
        RaceController owner = Owner();
        RaceInputLatch sampler = owner != null ? owner.InputSampler : null;
        return sampler != null ? sampler.GetFlags() : null;
    }

    public override void Update()
    {
        RaceSetup setup = RaceSetup.GetInstance();
        RaceHud hud = RaceHud.instance;
        RaceInputFlags latched = Latched();
        if (!HintShown && (hud == null || !hud.IsMessageAreaBusy()) && LaunchSeen)
        {
            ShowHintIfDue(setup, hud);
            HintShown = true;
        }
        if (!ScreenReady && RaceScreenOpened())
        {
            ScreenReady = true;
            if (!setup.FreeRun && RaceEventNotices.OnLineUp(RaceController.OnPostRacePromptClosed, setup.Event, setup))
                return;
        }
        bool skip = latched != null && latched.input4;
        bool popup = PopupShown();
        if (skip && ScreenReady && !popup && director != null)
            director.FinishCurrent();
        if (LineUpTimerActive && !popup)
        {
            LineUpTimer -= Time.deltaTime;
            if (ScreenReady && (LineUpTimer < 0f || skip))
            {
                LineUpTimerActive = false;
                if (hud != null)
                    hud.messageFlag1 = true;
            }
        }
        PieceGridAnimator pieces = hud != null ? hud.pieceGrid : null;
        if (!LaunchSeen && latched != null && latched.input2 && (pieces == null || !pieces.IsMoving()))
            Launch(hud);
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (registry != null)
            registry.LineUpUpdateAll();
        if (CountdownDone)
        {
            CountdownDone = false;
            Machine.ChangeState(RaceStateEnum.Racing);
        }
    }

    private void Launch(RaceHud hud)
    {
        RaceController owner = Owner();
        if (owner != null && owner.EventBus != null)
            owner.EventBus.Raise(RaceEventBus.RaceLaunch);
        countdown = hud != null ? hud.countdown : null;
        if (countdown != null)
        {
            countdown.Go -= OnCountdownFinished;
            countdown.Go += OnCountdownFinished;
            countdown.Begin();
        }
        else
            // With no HUD there is no countdown to wait for.
            CountdownDone = true;
        LaunchSeen = true;
        VersusPresenter versus = VersusPresenter.Instance;
        if (versus != null)
            versus.State = VersusPresenterState.Fading;
    }

    // Decided once: the first races' launch hint, outside the special events and the tutorial.
    private void ShowHintIfDue(RaceSetup setup, RaceHud hud)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        int races = profile != null && profile.Data != null ? profile.GetRacesRun() : 0;
        FirstRaceShiftTutorial tutorial = FirstRaceShiftTutorial.instance;
        bool tutorialActive = tutorial != null && tutorial.IsActive();
        BubbleManager bubbles = BubbleManager.Instance;
        if (races >= HintRaceLimit || setup.Event == null || RaceEventTiers.IsExtraEvent(setup.Event) ||
            tutorialActive || bubbles == null || hud == null)
            return;
        Vector3 at = hud.GetHintAnchor();
        HintBubble = bubbles.Show(LocalisationManager.GetString(HintKey), false, at.x, at.y, at.z,
                                  !RaceHud.ShiftLightMode(), 0.5f, 0.16f);
    }

    public override void FixedUpdate()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (registry != null)
            registry.LineUpFixedStepAll();
    }

    public override void Exit()
    {
        if (countdown != null)
            countdown.Go -= OnCountdownFinished;
        if (director != null)
            director.SequenceFinished -= OnShotSequenceFinished;
        if (HintBubble != null)
            HintBubble.Close();
        HintBubble = null;
    }

    public void OnCountdownFinished()
    {
        CountdownDone = true;
    }

    public void OnShotSequenceFinished(string name)
    {
        if ((name == TwoCarSequence || name == SingleCarSequence) && director != null)
            director.Play(StagingSequence);
    }
}
