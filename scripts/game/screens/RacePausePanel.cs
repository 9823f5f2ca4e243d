using System.Collections.Generic;
using VantleEngine;

// The pause panel (41) over a race the player froze: resume, restart and quit. A restart charges the event's
// entry cost like a new race (a solo run restarts for free); when the allowance is too small the player is asked
// whether to leave the race for the entry refill panel. The race HUD is hidden while the panel is up.
public class RacePausePanel : MenuPanel
{
    public const string HudObjectName = "Race HUD(Clone)";
    public const string RefillTitleKey = "PAUSE_REFILL_TITLE";
    public const string RefillBodyKey = "PAUSE_REFILL_TEXT";
    public const string RefillAcceptLabel = "PAUSE_REFILL_ACCEPT";
    public const int OutOfViewMode = 3;
    public const int DisabledMode = 2;
    public const int InPlaceMode = 0;
    // The guided step during which the race may only be resumed.
    public const int ResumeOnlyStep = 6;

    public static GameObject raceHud;
    // The HUD's objects that were active when the panel hid it: showing it again activates those alone (its
    // inactive templates and pressed looks stay off).
    private static readonly List<GameObject> hiddenHud = new List<GameObject>();

    public StyledButtonSpawner resumeButton;
    public StyledButtonSpawner restartButton;
    public StyledButtonSpawner quitButton;
    public SpriteRoot entryCostIcon;

    public override ScreenID GetID()
    {
        return ScreenID.Screen41;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        raceHud = GameObject.Find(HudObjectName);
        HideHud();
        foreach (StyledButtonSpawner button in new[] { resumeButton, restartButton, quitButton })
        {
            if (button == null)
                continue;
            button.target = this;
            button.Build();
            if (button.buttonPart != null)
                button.buttonPart.IgnoreInputLock();
        }
        MenuLayers.ToUILayer(gameObject);
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay != null)
            overlay.SetDimmer(false);
        SetActive(restartButton, true);
        SetActive(quitButton, true);
        ApplyModes();
        LayoutRestartButton();
    }

    private static void HideHud()
    {
        if (raceHud == null)
            return;
        foreach (Transform part in raceHud.GetComponentsInChildren<Transform>(false))
            if (!hiddenHud.Contains(part.gameObject))
                hiddenHud.Add(part.gameObject);
        raceHud.SetActiveRecursively(false);
    }

    private static void ShowHud()
    {
        foreach (GameObject part in hiddenHud)
            if (part != null)
                part.active = true;
        hiddenHud.Clear();
    }

    private static RaceSetup Setup()
    {
        return RaceSetup.GetInstance();
    }

    private static void SetActive(StyledButtonSpawner button, bool active)
    {
        if (button != null)
            button.gameObject.SetActiveRecursively(active);
    }

    private static void SetMode(StyledButtonSpawner button, int mode)
    {
        UIWidget widget = button != null ? button.GetWidget() : null;
        if (widget != null)
            widget.SetState(mode);
    }

    public static bool IsResumeOnly()
    {
        GuidedPromptController prompts = GuidedPromptController.instance;
        return IntroRaceCheck.IsIntroductionRace() || (prompts != null && prompts.progress == ResumeOnlyStep);
    }

    public void ApplyModes()
    {
        RaceSetup setup = Setup();
        RaceController race = RaceController.Instance;
        if (IsResumeOnly())
        {
            SetMode(restartButton, OutOfViewMode);
            SetMode(quitButton, OutOfViewMode);
            SetActive(restartButton, false);
            SetActive(quitButton, false);
        }
        else if (setup.NotificationRace || setup.TestDrive)
        {
            SetMode(restartButton, DisabledMode);
            SetMode(quitButton, DisabledMode);
        }
        else if (race != null && race.IsLineUp())
            SetMode(restartButton, DisabledMode);
        else
        {
            SetMode(restartButton, InPlaceMode);
            SetMode(quitButton, InPlaceMode);
        }
    }

    // The restart label and the entry-cost icon centred as one line; a solo run shows no icon.
    public void LayoutRestartButton()
    {
        LabelButton button = restartButton != null ? restartButton.GetLabelButton() : null;
        SpriteText label = button != null ? button.label : null;
        if (label == null)
            return;
        if (Setup().FreeRun)
        {
            if (entryCostIcon != null)
                entryCostIcon.gameObject.active = false;
            return;
        }
        if (entryCostIcon == null)
            return;
        float w = Mathf.Abs(label.TotalWidth);
        float total = Mathf.Abs(entryCostIcon.width) + w + 0.07f;
        entryCostIcon.transform.localPosition = UIUtils.RoundVector3(-total / 2f - 0.01f, 0f, -0.1f);
        Vector3 p = label.transform.localPosition;
        label.transform.localPosition = new Vector3(UIUtils.Round2(total / 2f - w / 2f), p.y, p.z);
    }

    public override void DestroySpawned()
    {
        ShowHud();
        base.DestroySpawned();
    }

    public void OnResume()
    {
        ShowHud();
        TimeScaleGuard.RestoreNormalTime();
    }

    public void OnRestart()
    {
        RaceSetup setup = Setup();
        if (!setup.FreeRun)
        {
            EnergyManager energy = EnergyManager.Instance;
            if (energy == null || !energy.TrySpend(GameTuning.GetEventEntryCost(setup.Event)))
            {
                ShowRefillQuestion();
                return;
            }
        }
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
        ShowHud();
        RaceController race = RaceController.Instance;
        if (race != null)
            race.RestartRace();
    }

    public void ShowRefillQuestion()
    {
        PopupData data = PopupManager.CreateTwoButtonPopup(RefillTitleKey, RefillBodyKey, true, null, OnRefillAccepted,
                                                           PopupShortcuts.FirstButtonLabel, RefillAcceptLabel,
                                                           PopupData.DefaultPopupId);
        data.belowOverlayBar = false;
        PopupManager.Show(data, 0);
    }

    public void OnRefillAccepted()
    {
        TimeScaleGuard.RestoreNormalTime();
        MenuSceneStart.SetPendingScreen(ScreenID.Screen34);
        RaceController race = RaceController.Instance;
        if (race != null)
            race.LeaveRace();
    }

    public void OnQuit()
    {
        TimeScaleGuard.RestoreNormalTime();
        RaceController race = RaceController.Instance;
        if (race != null)
            race.LeaveRace();
    }
}
