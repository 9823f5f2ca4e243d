using VantleEngine;

// Runs one race: forwards the engine's frames and fixed steps to the current race state, latches the
// player's inputs until a fixed step has used them, owns the race's event bus and answers the race's
// queries and commands.
public class RaceController : MonoBehaviour
{
    public const string LeaveText = "race left";

    private static RaceController instance;
    private static bool raceActive;

    public GameObject PlayerStartMarker;
    public GameObject OpponentStartMarker;

    private readonly RaceStateMachine machine;
    private RaceEventBus eventBus;
    private RaceInputLatch inputSampler;
    private Animation siblingComponent;
    private bool fixedStepRan;
    private bool restartRequested;

    public RaceController()
    {
        machine = new RaceStateMachine();
        fixedStepRan = true;
    }

    // The controller of the race being run; null when there is none.
    public static RaceController Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public static bool RaceActive
    {
        get { return raceActive; }
        set { raceActive = value; }
    }

    public RaceStateMachine Machine { get { return machine; } }
    public RaceEventBus EventBus { get { return eventBus; } }
    public RaceInputLatch InputSampler { get { return inputSampler; } set { inputSampler = value; } }
    public Animation SiblingComponent { get { return siblingComponent; } }
    public bool FixedStepRan { get { return fixedStepRan; } set { fixedStepRan = value; } }
    public bool RestartRequested { get { return restartRequested; } set { restartRequested = value; } }

    // The start work runs on Awake, so that the bus is there before the cars' Start subscribes to it.
    public void Awake()
    {
        instance = this;
        eventBus = new RaceEventBus();
        inputSampler = null;
        siblingComponent = GetComponent<Animation>();
        CarEngineAudio.BindRatingSounds();
        machine.Init(this);
        raceActive = true;
    }

    // The race level shows its HUD as it starts, for the player's car when the set-up has placed it.
    public void Start()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.Player : null;
        RaceHudLoader.GetInstance().ShowFor(player != null ? player.Car : null, RaceSetup.GetInstance().RaceDistance);
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    public void Update()
    {
        if (inputSampler != null)
        {
            if (fixedStepRan)
            {
                inputSampler.ResetFlags();
                fixedStepRan = false;
            }
            inputSampler.Transfer();
        }
        machine.Update();
    }

    public void FixedUpdate()
    {
        machine.FixedUpdate();
        fixedStepRan = true;
    }

    public string LeaveRace()
    {
        Debug.Log("RaceController: leave the race for " + (int)MenuSceneStart.PendingScreen);
        machine.ChangeState(RaceStateEnum.Leave);
        GameModeState mode = GameModeState.Instance;
        if (mode != null)
            mode.SetPending(GameMode.MenuScene);
        MusicPlayer music = MusicPlayer.Instance;
        if (music != null)
            music.Resume(true);
        RaceHudLoader.GetInstance().DestroyHud();
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(49, string.Empty, string.Empty, string.Empty, string.Empty);
        return LeaveText;
    }

    public void RestartRace()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopToScreen(ScreenID.Screen38);
        UIServiceRegistry services = UIServiceRegistry.Instance;
        if (services != null)
            services.HideAll();
        RaceHudLoader.GetInstance().ResetHud();
        if (RaceHud.instance != null)
            RaceHud.instance.Show();
        restartRequested = true;
        eventBus.Raise(RaceEventBus.RaceRestart);
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (registry != null)
            registry.RefreshPaint();
        machine.ChangeState(RaceStateEnum.LineUp);
        RaceStateLineUp.RestoreSavedTime();
        TimeScaleGuard.RestoreNormalTime();
    }

    public bool IsRacing()
    {
        return machine.CurrentStateId == (int)RaceStateEnum.Racing;
    }

    public bool IsLineUp()
    {
        return machine.IsLineUp();
    }

    public bool IsAwaitingLaunch()
    {
        return machine.IsAwaitingLaunch();
    }

    // Over once the player's car has crossed the line while racing, and in the finish and leave states.
    public bool IsRaceOver()
    {
        int id = machine.CurrentStateId;
        if (id == (int)RaceStateEnum.Finish || id == (int)RaceStateEnum.Leave)
            return true;
        return id == (int)RaceStateEnum.Racing && PlayerCrossedLine();
    }

    private bool PlayerCrossedLine()
    {
        RaceStateRacing racing = machine.CurrentState as RaceStateRacing;
        return racing != null && racing.PlayerFinished;
    }

    // The post-race prompts' close: logs the tutorial's special close, then restores normal time.
    public static void OnPostRacePromptClosed()
    {
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (raceEvent != null && raceEvent.IsBeforeLastThreeOfGroup() && raceEvent.Kind != null &&
            raceEvent.Kind.GetTierSet() != null && raceEvent.Kind.GetTierSet().GetTier() == 0 && prompts != null &&
            prompts.progress == 6 && EventHub.Instance != null)
            EventHub.Instance.LogEvent(29, string.Empty, string.Empty, string.Empty, string.Empty);
        RaceStateLineUp.RestoreSavedTime();
        TimeScaleGuard.RestoreNormalTime();
    }

    public static void OnSkipCamera()
    {
        SequenceManager director = SequenceManager.Instance;
        if (director != null)
            director.FinishCurrent();
        RaceStateLineUp.RestoreSavedTime();
        TimeScaleGuard.RestoreNormalTime();
    }
}
