using System;
using VantleEngine;

// One step of the in-race tutorial: the controller begins it when it becomes current, asks it every frame
// whether it is complete and ends it when it moves on. Each step shows its hint object while its message is up.
public abstract class RaceTutorialStep : MonoBehaviour
{
    // The step pop-ups' shared picture, caption and identifier.
    public const int PictureIndex = 2;
    public const string CaptionKey = "TUTORIAL_POPUP_CAPTION";
    public const string PopupId = "RaceTutorialStep";

    public abstract void End();
    public abstract bool IsComplete();
    public abstract void Begin();

    protected static void SetShown(GameObject hint, bool shown)
    {
        if (hint != null)
            hint.SetActiveRecursively(shown);
    }

    protected static Texture2D Picture()
    {
        string[] names = PopupManager.GetInstance().imageNames;
        return PopupManager.LoadContent(names != null && names.Length > PictureIndex ? names[PictureIndex] : null);
    }

    protected static void LogEvent(int id)
    {
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(id, "", "", "", "");
    }

    protected static bool InputSet(int input)
    {
        RaceController race = RaceController.Instance;
        RaceInputLatch latch = race != null ? race.InputSampler : null;
        if (latch == null)
            return false;
        RaceInputFlags flags = latch.GetFlags();
        return input == 0 ? flags.input0 : flags.input2;
    }

    protected static int RaceState()
    {
        RaceController race = RaceController.Instance;
        return race != null ? race.Machine.CurrentStateId : 0;
    }

    protected static BubbleMessage ShowBubble(string key, Vector3 position, bool above, float tail, float size)
    {
        BubbleManager bubbles = BubbleManager.Instance;
        if (bubbles == null)
        {
            Debug.LogWarning("RaceTutorialStep: no bubble manager for '" + key + "'");
            return null;
        }
        return bubbles.Show(key, false, position.x, position.y, position.z, above, tail, size);
    }

    protected static void ClearBubbles()
    {
        BubbleManager bubbles = BubbleManager.Instance;
        if (bubbles != null)
            bubbles.CloseAll();
    }

    protected static void WatchCamera(Action handler, bool on)
    {
        SequenceManager cameras = SequenceManager.Instance;
        if (cameras == null)
            return;
        cameras.ShotChanged -= handler;
        if (on)
            cameras.ShotChanged += handler;
    }
}

// After the introduction race: a pop-up whose button leaves the race and sets up the second introduction race.
public class FinishLeavePopupStep : RaceTutorialStep
{
    public const string TitleKey = "TUTORIAL_LEAVE_TITLE";
    public const string BodyKey = "TUTORIAL_LEAVE_TEXT";
    public const string ButtonKey = "TUTORIAL_LEAVE_BUTTON";
    public const int LeaveEvent = 15;
    public const float FadeSeconds = 0.6f;
    public const float FadeDelay = 0.25f;

    public GameObject hint;
    public bool done;
    public bool leftRace;

    public void Start()
    {
        SetShown(hint, false);
    }

    public override void Begin()
    {
        if (!IntroRaceCheck.IsIntroductionRace())
            Debug.LogError("FinishLeavePopupStep: the race is not the introduction race");
        RaceStateFinish.ResultsShown -= OnRaceFinished;
        RaceStateFinish.ResultsShown += OnRaceFinished;
        done = false;
        leftRace = false;
    }

    public void OnRaceFinished()
    {
        PopupData data = PopupManager.CreateOneButtonContentPopup(TitleKey, BodyKey, true, LeaveRace, ButtonKey,
                                                                  Picture(), CaptionKey, PopupId);
        data.belowOverlayBar = false;
        PopupManager.Show(data, 0);
        SetShown(hint, true);
    }

    public void LeaveRace()
    {
        LogEvent(LeaveEvent);
        RaceController race = RaceController.Instance;
        if (race != null)
            race.Machine.ChangeState(RaceStateEnum.Leave);
        GameModeState mode = GameModeState.Instance;
        if (mode != null)
            mode.SetPending(GameMode.Race);
        leftRace = true;
        GameScreens.ScreenFader fader = GameScreens.ScreenFader.instance;
        if (fader != null)
            fader.FadeOut(FadeSeconds, FadeDelay);
        RaceTutorialController tutorial = RaceTutorialController.instance;
        if (tutorial != null)
            tutorial.ResetShiftTracking();
    }

    public override bool IsComplete()
    {
        if (!done && leftRace)
        {
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            if (registry == null || registry.CleanedUp)
            {
                done = true;
                RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
                RaceSetup.GetInstance().SetUpDemoRace(tiers != null ? tiers.ExtraEventB : null, "");
            }
        }
        return done;
    }

    public override void End()
    {
        RaceStateFinish.ResultsShown -= OnRaceFinished;
        SetShown(hint, false);
    }
}

// A lost race: a pop-up whose button runs the race again; a won one completes the step.
public class FinishRetryPopupStep : RaceTutorialStep
{
    public const string TitleKey = "TUTORIAL_RETRY_TITLE";
    public const string BodyKey = "TUTORIAL_RETRY_TEXT";
    public const string ButtonKey = "TUTORIAL_RETRY_BUTTON";
    public const int RetryEvent = 17;

    public GameObject hint;
    public bool done;

    public void Start()
    {
        SetShown(hint, false);
    }

    public override void Begin()
    {
        done = false;
        RaceStateFinish.ResultsShown -= OnRaceFinished;
        RaceStateFinish.ResultsShown += OnRaceFinished;
    }

    public void OnRaceFinished()
    {
        RaceResult result = RaceResults.LastResult;
        Debug.Log("FinishRetryPopupStep: race finished, " + (result != null && result.Won ? "won" : "lost"));
        if (result != null && result.Won)
        {
            done = true;
            return;
        }
        PopupManager.ShowOneButtonContentPopup(TitleKey, BodyKey, true, Retry, ButtonKey, Picture(), CaptionKey, 0,
                                               PopupId);
        SetShown(hint, true);
    }

    public void Retry()
    {
        SetShown(hint, false);
        LogEvent(RetryEvent);
        RaceController race = RaceController.Instance;
        if (race != null)
            race.RestartRace();
    }

    public override bool IsComplete()
    {
        return done;
    }

    public override void End()
    {
        RaceStateFinish.ResultsShown -= OnRaceFinished;
        SetShown(hint, false);
    }
}

// Near the rev limit in first gear (or once in second): a bubble at the shift control and a frozen race until
// the player shifts.
public class SpeedHintStep : RaceTutorialStep
{
    public const string BubbleKey = "TUTORIAL_SHIFT_HINT";
    public const int ShiftEvent = 13;
    public const float LimitFraction = 0.9f;

    public GameObject hint;
    public CarPhysics playerCar;
    public bool hintShown;

    public void Start()
    {
        SetShown(hint, false);
    }

    public override void Begin()
    {
        hintShown = false;
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.GetPlayer() : null;
        playerCar = player != null ? player.Car : null;
    }

    public override bool IsComplete()
    {
        if (!hintShown)
        {
            if (playerCar != null && playerCar.GearBox != null)
            {
                int gear = playerCar.GearBox.Gear;
                if ((gear == 1 && playerCar.Speed > LimitFraction * playerCar.RedlineSpeed) || gear == 2)
                {
                    ShowHint();
                    hintShown = true;
                }
            }
            return false;
        }
        if (!InputSet(0))
            return false;
        Debug.Log("SpeedHintStep: shifted under the hint");
        LogEvent(ShiftEvent);
        ClearBubbles();
        PieceGridAnimator grid = RaceHud.CurrentGrid();
        if (grid != null)
            grid.SetAnchorCRaised(false);
        return true;
    }

    private void ShowHint()
    {
        PieceGridAnimator grid = RaceHud.CurrentGrid();
        if (grid != null)
        {
            Vector3 a = grid.GetAnchorCPosition();
            ShowBubble(BubbleKey, UIUtils.RoundVector3(a.x + 0.26f, a.y + 0.88f, a.z - 0.6f), true, 0.9f, 0.16f);
            grid.SetAnchorCRaised(true);
        }
        SetShown(hint, true);
        TimeScaleGuard.Pause(false);
    }

    public override void End()
    {
        PopupManager.Dismiss();
        TimeScaleGuard.RestoreNormalTime();
        SetShown(hint, false);
    }
}

// At the line-up: once the camera cuts and the HUD pieces have gathered, a pop-up freezes the race until the
// launch control; then a bubble at the HUD's hint anchor until the race runs.
public class StagedPopupStep : RaceTutorialStep
{
    public enum State
    {
        WaitingToArm = 0,
        Armed = 1,
        Dismissed = 2,
        PopupShown = 3,
        BubbleShown = 4,
    }

    public const string TitleKey = "TUTORIAL_LAUNCH_TITLE";
    public const string BodyKey = "TUTORIAL_LAUNCH_TEXT";
    public const string BubbleKey = "TUTORIAL_LAUNCH_HINT";
    public const int BubbleEvent = 16;

    public GameObject hint;
    public State state = State.Armed;
    public bool cameraTriggered;

    public void Start()
    {
        SetShown(hint, false);
        cameraTriggered = false;
    }

    public void OnCameraCut()
    {
        cameraTriggered = true;
    }

    public override void Begin()
    {
        Debug.Log("StagedPopupStep: waiting for the line-up");
        state = State.WaitingToArm;
    }

    public override bool IsComplete()
    {
        PieceGridAnimator grid = RaceHud.CurrentGrid();
        switch (state)
        {
        case State.WaitingToArm:
            if (RaceState() == (int)RaceStateEnum.LineUp)
            {
                Debug.Log("StagedPopupStep: line-up, waiting for the camera");
                WatchCamera(OnCameraCut, true);
                state = State.Armed;
            }
            return false;
        case State.Armed:
            if (cameraTriggered && grid != null && grid.IsGathered() && !TimeScaleGuard.Paused)
            {
                ShowPopup();
                cameraTriggered = false;
            }
            return false;
        case State.PopupShown:
            if (InputSet(2))
            {
                Debug.Log("StagedPopupStep: launch control pressed");
                Dismiss();
            }
            return false;
        case State.Dismissed:
            if (grid != null && !grid.IsMoving())
            {
                LogEvent(BubbleEvent);
                RaceHud hud = RaceHud.instance;
                ShowBubble(BubbleKey, hud != null ? hud.GetHintAnchor() : Vector3.zero, !RaceHud.ShiftLightMode(),
                           0.5f, 0.16f);
                state = State.BubbleShown;
            }
            return false;
        case State.BubbleShown:
            if (RaceState() != (int)RaceStateEnum.Racing)
                return false;
            Debug.Log("StagedPopupStep: racing");
            ClearBubbles();
            return true;
        default:
            return false;
        }
    }

    private void ShowPopup()
    {
        PopupManager.ShowOneButtonContentPopupWithOptions(TitleKey, BodyKey, true, null, "", Picture(), CaptionKey,
                                                          false, false, 0, PopupId);
        PopupView window = PopupManager.GetInstance().GetShownWindow();
        if (window != null)
        {
            window.HideFirstExtra();
            window.HideSecondExtra();
        }
        TimeScaleGuard.Pause(false);
        SetShown(hint, true);
        state = State.PopupShown;
    }

    private void Dismiss()
    {
        PopupManager.Dismiss();
        TimeScaleGuard.RestoreNormalTime();
        state = State.Dismissed;
        SetShown(hint, false);
    }

    public override void End()
    {
        WatchCamera(OnCameraCut, false);
    }
}

// A bubble at the HUD's second anchor after the camera cuts; it holds the hint lock (no freeze, not even the
// player's pause) until the launch control.
public class EventHintStep : RaceTutorialStep
{
    public const string BubbleKey = "TUTORIAL_EVENT_HINT";
    public const int HintEvent = 12;

    public GameObject hint;
    public bool hintPending;

    public void Start()
    {
        SetShown(hint, false);
        hintPending = false;
    }

    public void OnCameraCut()
    {
        hintPending = true;
    }

    public override void Begin()
    {
        WatchCamera(OnCameraCut, true);
    }

    public override bool IsComplete()
    {
        PieceGridAnimator grid = RaceHud.CurrentGrid();
        if (hintPending && grid != null && grid.IsGathered())
        {
            Vector3 b = grid.GetAnchorBPosition();
            ShowBubble(BubbleKey, UIUtils.RoundVector3(b.x, b.y + 0.44f, b.z - 0.2f), true, 1.0f, 0.16f);
            SetShown(hint, true);
            TimeScaleGuard.PauseBlocked = true;
            hintPending = false;
        }
        if (!InputSet(2))
            return false;
        Debug.Log("EventHintStep: launch control pressed");
        LogEvent(HintEvent);
        ClearBubbles();
        return true;
    }

    public override void End()
    {
        PopupManager.Dismiss();
        WatchCamera(OnCameraCut, false);
        TimeScaleGuard.PauseBlocked = false;
        SetShown(hint, false);
    }
}

// Waits for the race to be active.
public class RaceFlagWaitStep : RaceTutorialStep
{
    public override void Begin()
    {
    }

    public override bool IsComplete()
    {
        return RaceController.RaceActive;
    }

    public override void End()
    {
    }
}
