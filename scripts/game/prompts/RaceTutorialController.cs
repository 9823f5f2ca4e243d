using System.Collections.Generic;
using VantleEngine;

// Runs the in-race tutorial's steps one after another and, while a step runs, counts the player's early
// upshifts: the second one shows a tip that freezes the race until its button. The current step is ended when
// the controller is disabled or destroyed, so that no step keeps the hint lock or its listeners past the race.
public class RaceTutorialController : MonoBehaviour
{
    public const float EarlyShiftRatio = 0.55f;
    public const int EarlyShiftsForTip = 2;
    public const string TipTitleKey = "TUTORIAL_EARLY_SHIFT_TITLE";
    public const string TipBodyKey = "TUTORIAL_EARLY_SHIFT_TEXT";
    public const string TipCaptionKey = "TUTORIAL_EARLY_SHIFT_CAPTION";
    public const int TipClosedEvent = 14;
    public const string SecondInstanceError = "RaceTutorialController: a second tutorial controller is ignored";

    public RaceTutorialStep finishStep;
    public CarPhysics playerCar;
    public List<RaceTutorialStep> steps = new List<RaceTutorialStep>();
    public int stepIndex = -1;
    public int earlyShiftCount;
    public float lastSpeedRatio;
    public int lastGear;
    public bool tipShown;

    public static RaceTutorialController instance;

    public void Awake()
    {
        if (instance != null)
        {
            Debug.LogError(SecondInstanceError);
            return;
        }
        instance = this;
    }

    public void OnDisable()
    {
        EndCurrentStep();
    }

    public void OnDestroy()
    {
        EndCurrentStep();
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    public static Texture2D LoadPopupImage(string name)
    {
        return PopupManager.LoadContent(name);
    }

    public RaceTutorialStep GetCurrentStep()
    {
        if (steps == null || stepIndex < 0 || stepIndex >= steps.Count)
            return null;
        return steps[stepIndex];
    }

    public void SetStep(int index)
    {
        RaceTutorialStep current = GetCurrentStep();
        if (current != null)
            current.End();
        stepIndex = index;
        current = GetCurrentStep();
        if (current != null)
            current.Begin();
    }

    public void Restart()
    {
        SetStep(0);
    }

    // The introduction race is set up in the menus, before its level holds a controller: the restart asked for
    // then is made by the race's controller once the level is awake.
    public static bool restartPending;

    public static void RequestRestart()
    {
        if (!ReferenceEquals(instance, null) && instance != null)
            instance.Restart();
        else
            restartPending = true;
    }

    public void Start()
    {
        if (!restartPending || !ReferenceEquals(instance, this))
            return;
        restartPending = false;
        Restart();
    }

    // Ends the current step once: the index moves past the list, so a second call (disable, then destroy)
    // finds none. A step already destroyed with its level is ended all the same, so its static hold (the hint
    // lock, its listeners) goes with it.
    public void EndCurrentStep()
    {
        if (steps == null || stepIndex < 0 || stepIndex >= steps.Count)
            return;
        RaceTutorialStep current = steps[stepIndex];
        if (ReferenceEquals(current, null))
            return;
        stepIndex = steps.Count;
        current.End();
    }

    public void ResetShiftTracking()
    {
        earlyShiftCount = 0;
        lastSpeedRatio = 0f;
        lastGear = 0;
        tipShown = false;
    }

    public void Update()
    {
        RaceTutorialStep current = GetCurrentStep();
        if (current == null)
            return;
        if (current.IsComplete())
            SetStep(stepIndex + 1);
        if (playerCar != null)
        {
            if (playerCar.GearBox != null)
                TrackShifts(playerCar.GearBox.Gear, playerCar.Speed, playerCar.RedlineSpeed);
        }
        else
        {
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            RaceCompetitor player = registry != null ? registry.GetPlayer() : null;
            playerCar = player != null ? player.Car : null;
        }
    }

    // One frame's look at the player's car: an upshift by one gear out of a gear above neutral, made below the
    // early ratio of the frame before, counts; the second shows the tip once. True when the tip was shown now.
    public bool TrackShifts(int gear, float speed, float referenceSpeed)
    {
        bool shown = false;
        if (gear == lastGear + 1)
        {
            if (lastSpeedRatio < EarlyShiftRatio && lastGear > 0)
                earlyShiftCount++;
            if (earlyShiftCount >= EarlyShiftsForTip && !tipShown)
            {
                ShowEarlyShiftTip();
                shown = true;
            }
            lastGear = gear;
        }
        lastSpeedRatio = speed / referenceSpeed;
        return shown;
    }

    public void ShowEarlyShiftTip()
    {
        string[] names = PopupManager.GetInstance().imageNames;
        Texture2D picture = PopupManager.LoadContent(names != null && names.Length > 0 ? names[0] : null);
        bool shown = PopupManager.ShowOneButtonContentPopup(TipTitleKey, TipBodyKey, true, OnEarlyShiftTipClosed,
                                                            PopupShortcuts.ConfirmLabel, picture, TipCaptionKey, 0,
                                                            PopupData.DefaultPopupId);
        tipShown = true;
        // A refused tip is not retried, and leaves the race running: only its button would resume it.
        if (!shown)
            return;
        PopupView window = PopupManager.GetInstance().GetShownWindow();
        if (window != null)
        {
            window.HideFirstExtra();
            window.HideSecondExtra();
        }
        TimeScaleGuard.Pause(false);
    }

    public void OnEarlyShiftTipClosed()
    {
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(TipClosedEvent, "", "", "", "");
        TimeScaleGuard.RestoreNormalTime();
    }
}
