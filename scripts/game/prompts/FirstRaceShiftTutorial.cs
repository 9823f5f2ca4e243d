using VantleEngine;

// The first race's shift lesson: a tip pop-up when the HUD's pieces start to move, a bubble once they have
// gathered, then done once the car has moved and the shift is made. Started only through TryStart, so a
// finished tutorial never runs again; its start is not an engine message, which would run it at load.
public class FirstRaceShiftTutorial : MonoBehaviour
{
    public const string DefaultPopupId = "FirstRaceShiftTip";
    public const string TipATitleKey = "TUTORIAL_FIRST_SHIFT_A_TITLE";
    public const string TipABodyKey = "TUTORIAL_FIRST_SHIFT_A_TEXT";
    public const string TipBTitleKey = "TUTORIAL_FIRST_SHIFT_B_TITLE";
    public const string TipBBodyKey = "TUTORIAL_FIRST_SHIFT_B_TEXT";
    public const string TipCaptionKey = "TUTORIAL_FIRST_SHIFT_CAPTION";
    public const string BubbleKey = "TUTORIAL_FIRST_SHIFT_HINT";
    public const int TipClosedEvent = 44;
    public const int PictureIndex = 2;

    public BubbleMessage bubble;
    public string popupId;
    public bool active;
    public int state;
    public bool tipShown;
    public bool trigger;

    public static FirstRaceShiftTutorial instance;

    public FirstRaceShiftTutorial()
    {
        popupId = DefaultPopupId;
    }

    // The race level holds it ahead of the race controller, whose wake enters the intro that starts it.
    public void Awake()
    {
        if (instance != null)
            return;
        instance = this;
        active = false;
        ResetState();
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    public void ResetState()
    {
        state = 0;
        trigger = false;
        if (bubble != null)
        {
            bubble.Close();
            bubble = null;
        }
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    public const string StartedLine = "FirstRaceShiftTutorial: started";
    public const string FinishedLine = "FirstRaceShiftTutorial: done";

    // Called as the race's intro begins, before its cars are loaded; the tutorial starts only while it is not
    // done, in an introduction race whose set-up has the player's car (the races the tutorial's guided step
    // sets up).
    public void TryStart()
    {
        PlayerProfile profile = Profile();
        if (profile == null || profile.Data.introRaceTutorialDone)
            return;
        if (!string.IsNullOrEmpty(RaceSetup.GetInstance().PlayerCarKey) && IntroRaceCheck.IsIntroductionRace())
            StartTutorial();
    }

    public void StartTutorial()
    {
        ResetState();
        active = true;
        Debug.Log(StartedLine);
    }

    public void SetTrigger()
    {
        trigger = true;
    }

    public bool IsActive()
    {
        return active;
    }

    private static CarPhysics PlayerCar()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.GetPlayer() : null;
        return player != null ? player.Car : null;
    }

    public void Update()
    {
        if (!active)
            return;
        if (GameModeState.CurrentPendingMode() != (int)GameMode.Race && state != 0)
        {
            ResetState();
            active = false;
            if (PopupManager.IsPopupShown(popupId))
                PopupManager.Dismiss();
            return;
        }
        switch (state)
        {
        case 0:
        {
            // The race is on from its intro: the line-up's gather is the grid's first move.
            if (RaceController.Instance != null && RaceController.RaceActive &&
                GameModeState.CurrentPendingMode() == (int)GameMode.Race)
            {
                tipShown = false;
                state = 1;
            }
            break;
        }
        case 1:
        {
            PieceGridAnimator grid = RaceHud.CurrentGrid();
            if (grid == null)
                break;
            if (grid.IsMoving() && !TimeScaleGuard.Paused && !tipShown)
            {
                tipShown = true;
                RaceEventData raceEvent = RaceSetup.GetInstance().Event;
                if (raceEvent != null && raceEvent.IsRaceKindC())
                    ShowTipA();
                else
                    ShowTipB();
            }
            if (grid.IsGathered() && !TimeScaleGuard.Paused)
            {
                bubble = ShowBubble();
                state = 2;
            }
            break;
        }
        case 2:
        {
            CarPhysics car = PlayerCar();
            if (car != null && car.Speed > 0f)
                state = 3;
            break;
        }
        case 3:
        {
            CarPhysics car = PlayerCar();
            if ((car != null && car.GearBox != null && car.GearBox.Gear >= 2) || trigger)
            {
                if (bubble != null)
                    bubble.Close();
                state = 4;
            }
            break;
        }
        case 4:
            Finish();
            break;
        }
    }

    public void Finish()
    {
        PlayerProfile profile = Profile();
        if (profile != null)
            profile.Data.introRaceTutorialDone = true;
        active = false;
        Debug.Log(FinishedLine);
    }

    public void ShowTipA()
    {
        ShowTip(TipATitleKey, TipABodyKey);
    }

    public void ShowTipB()
    {
        ShowTip(TipBTitleKey, TipBBodyKey);
    }

    private void ShowTip(string titleKey, string bodyKey)
    {
        string[] names = PopupManager.GetInstance().imageNames;
        Texture2D picture =
            PopupManager.LoadContent(names != null && names.Length > PictureIndex ? names[PictureIndex] : null);
        PopupData data = PopupManager.CreateOneButtonContentPopup(titleKey, bodyKey, true, OnTipClosed,
                                                                  PopupShortcuts.ConfirmLabel, picture, TipCaptionKey,
                                                                  popupId);
        data.belowOverlayBar = false;
        data.popupId = popupId;
        // A refused tip leaves the race running: only its button would resume it.
        if (PopupManager.Show(data, 0))
            TimeScaleGuard.Pause(false);
    }

    public void OnTipClosed()
    {
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(TipClosedEvent, "", "", "", "");
        TimeScaleGuard.RestoreNormalTime();
    }

    public BubbleMessage ShowBubble()
    {
        PieceGridAnimator grid = RaceHud.CurrentGrid();
        BubbleManager bubbles = BubbleManager.Instance;
        if (grid == null || grid.anchorA == null || bubbles == null)
            return null;
        Vector3 a = grid.anchorA.transform.position;
        Vector3 p = UIUtils.RoundVector3(a.x, a.y + 0.3f, a.z);
        return bubbles.Show(BubbleKey, false, p.x, p.y, p.z, true, 0f, 0.16f);
    }
}
