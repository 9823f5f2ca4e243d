using System;
using VantleEngine;

// The showroom's view states: two interactive views and the idle state the view falls into without input.
public enum ShowroomState
{
    Orbit = 0,
    Car = 1,
    Idle = 2,
}

// The last fade the showroom asked of its screen fader.
public enum FadeMode
{
    ToBlack = 0,
    ToClear = 1,
    Clear = 2,
    Black = 3,
}

// Drives the 3D showroom behind the menus: three view states switched through fades to black, the shot
// sequence of each state, an idle state after 7 s without input, the player's gestures on the car, and the
// main camera's viewport between the menus' lower band and the overlay panel.
public class ShowroomOverlay : MonoBehaviour
{
    public const string SequenceS0 = "Showroom Orbit";
    public const string SequenceS2 = "Showroom Idle";
    public const float IdleSeconds = 7f;
    public const float RequestFadeSeconds = 0.3f;
    public const float ClearFadeSeconds = 0.4f;
    public const float GestureLockSeconds = 0.5f;
    public const int NoInputScreen = 21;
    public const float PinchThreshold = 25f;
    public const float TapTravel = 7f;
    public const float TapHold = 0.2f;
    public const float AfterPinchSeconds = 2f;
    public const float AfterTapSeconds = 0.6f;

    public static ShowroomOverlay Instance;

    public ScreenDimmer Fader;
    public ShowroomState CurrentState;
    public ShowroomState TargetState;
    public FadeMode FadeMode;
    public float IdleTime;
    public Rect CornerRect;
    public bool IdleSuspended;
    public bool InputBlocked;
    // How sequence S0 blends in from the idle state's last picture.
    public float BlendDuration = 1f;
    public AnimationCurve BlendCurve;
    // Where the car is shown; none: nothing is shown.
    public ShowroomCarDisplay CarDisplay;
    // The overlay's own control, in screen pixels: touches there are not the showroom's.
    public Rect ExcludedRect;
    // Taps count only inside the current menu panel's free area while this is set.
    public bool CheckFreeArea = true;

    [NonSerialized] public bool PinchTracked;
    [NonSerialized] public float PinchDistance;
    [NonSerialized] public float LastPinchTime = -1000f;
    [NonSerialized] public bool TapTracked;
    [NonSerialized] public float TapHeldTime;
    [NonSerialized] public Vector2 TapStart;
    [NonSerialized] public Vector2 TapPosition;
    [NonSerialized] public float LastTapTime = -1000f;

    private ScreenChangedHandler m_ScreenChanged;

    public ShowroomOverlay()
    {
        float side = 60f * (UIScale.GetPixelsPerUnit() / 100f);
        CornerRect = new Rect(0f, 0f, side, side);
    }

    private static readonly Color Clear = new Color(0f, 0f, 0f, 0f);
    private static readonly Color Black = new Color(0f, 0f, 0f, 1f);

    public void Awake()
    {
        if (Instance == null)
            Instance = this;
        FindFader();
        RefreshViewport();
    }

    private void FindFader()
    {
        Fader = ScreenDimmer.Instance;
        if (Fader != null)
            Fader.SetColour(Clear);
    }

    public void OnEnable()
    {
        IdleTime = 0f;
        SetFadeMode(FadeMode.Clear);
        if (Fader != null)
            Fader.SetColour(Clear);
    }

    public void Start()
    {
        if (Fader == null)
            FindFader();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
        {
            m_ScreenChanged = OnScreenChanged;
            navigator.ScreenChanged += m_ScreenChanged;
        }
        FadeMode = FadeMode.Clear;
        CurrentState = TargetState = ShowroomState.Orbit;
    }

    // The garage's touch view took the camera from the shot director; back at its view point, the state's
    // shots go on.
    public void ResumeShots()
    {
        SequenceManager shots = SequenceManager.Instance;
        if (shots == null || shots.Current != null || CurrentState != TargetState)
            return;
        shots.Play(CurrentState == ShowroomState.Idle ? SequenceS2 : SequenceS0, true);
    }

    public void OnDestroy()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null && m_ScreenChanged != null)
            navigator.ScreenChanged -= m_ScreenChanged;
        m_ScreenChanged = null;
        SetFadeMode(FadeMode.Clear);
        if (Fader != null)
            Fader.SetColour(Clear);
        if (Instance == this)
            Instance = null;
    }

    private void OnScreenChanged(ScreenID id)
    {
        IdleTime = 0f;
    }

    public bool IsNotIdle()
    {
        return CurrentState != ShowroomState.Idle;
    }

    public bool IsNotState0()
    {
        return CurrentState != ShowroomState.Orbit;
    }

    public void SetFadeMode(FadeMode mode)
    {
        if (mode == FadeMode || Fader == null)
            return;
        switch (mode)
        {
        case FadeMode.Clear:
            Fader.SetColour(Clear);
            break;
        case FadeMode.ToClear:
            if (FadeMode != FadeMode.Clear)
                Fader.FadeTo(Clear, ClearFadeSeconds);
            break;
        case FadeMode.ToBlack:
            if (FadeMode != FadeMode.Black)
                Fader.FadeTo(Black, RequestFadeSeconds);
            break;
        case FadeMode.Black:
            Fader.SetColour(Black);
            break;
        }
        FadeMode = mode;
    }

    // Switches at once and starts the new state's shots.
    public void SetState(ShowroomState state)
    {
        if (state == CurrentState)
            return;
        ShowroomState from = CurrentState;
        SequenceManager shots = SequenceManager.Instance;
        switch (state)
        {
        case ShowroomState.Orbit:
            if (from == ShowroomState.Idle && shots != null)
                shots.Play(SequenceS0, true);
            break;
        case ShowroomState.Car:
            if (from == ShowroomState.Orbit)
                ShowCarResourceA();
            if (from == ShowroomState.Idle && shots != null)
                shots.PlayBlended(SequenceS0, BlendDuration, BlendCurve);
            break;
        case ShowroomState.Idle:
            if (shots != null)
                shots.Play(SequenceS2, true);
            if (from == ShowroomState.Orbit)
                ShowCarResourceA();
            break;
        }
        IdleTime = 0f;
        CurrentState = TargetState = state;
    }

    public void RequestState(int state)
    {
        RequestState((ShowroomState)state);
    }

    // Fades to black first, except from the idle state to view 1; refused while a change is under way.
    public void RequestState(ShowroomState state)
    {
        if (state == TargetState || CurrentState != TargetState)
            return;
        bool fade = false;
        switch (state)
        {
        case ShowroomState.Orbit:
            ShowCarResourceB();
            fade = true;
            break;
        case ShowroomState.Car:
            if (CurrentState == ShowroomState.Idle)
            {
                SetState(ShowroomState.Car);
                return;
            }
            fade = CurrentState == ShowroomState.Orbit;
            break;
        case ShowroomState.Idle:
            fade = true;
            break;
        }
        TargetState = state;
        if (fade && Fader != null)
            Fader.FadeTo(Black, RequestFadeSeconds);
    }

    public void OnFadeFinished()
    {
        if (CurrentState == ShowroomState.Idle && TargetState == ShowroomState.Idle)
            RequestState(ShowroomState.Car);
    }

    // What one Update has read of the engine: none of it changes within the Update. The viewport the
    // Update set is what the camera gives back, and the frame time is read once.
    private struct FrameLooks
    {
        public Camera main;
        public bool hasMain;
        public GameScreenNavigator navigator;
        public bool hasNavigator;
        public int height;
        public bool viewportSet;
        public Rect viewport;
        public bool hasDelta;
        public float delta;

        public FrameLooks(Camera main, GameScreenNavigator navigator, int height)
        {
            this.main = main;
            hasMain = main != null;
            this.navigator = navigator;
            hasNavigator = navigator != null;
            this.height = height;
            viewportSet = false;
            viewport = new Rect();
            hasDelta = false;
            delta = 0f;
        }

        public Rect Viewport()
        {
            return viewportSet ? viewport : main.rect;
        }

        public float DeltaTime()
        {
            if (!hasDelta)
            {
                delta = Time.deltaTime;
                hasDelta = true;
            }
            return delta;
        }
    }

    private static FrameLooks LookNow()
    {
        return new FrameLooks(Camera.main, GameScreenNavigator.GetInstance(), Screen.height);
    }

    // The frame's looks at the engine (the main camera, the navigator, the screen height) are made once and
    // serve the viewport and the gestures alike.
    public void Update()
    {
        FrameLooks looks = LookNow();
        float pixelsPerUnit = UIScale.PixelsPerUnitFor(UIScale.deviceClass, looks.height);
        RefreshViewport(ref looks, pixelsPerUnit);
        if (!GameReset.Ready || PopupManager.IsShowing())
            return;
        int g = DetectGesture(ref looks, pixelsPerUnit);
        GameScreenNavigator navigator = looks.navigator;
        bool hasNavigator = looks.hasNavigator;
        if (hasNavigator && (int)navigator.GetCurrentScreenID() == NoInputScreen)
            return;
        if (FadeMode != FadeMode.Clear)
            return;
        if (g != 0 && g != 4)
            InputLock.LockFor(GestureLockSeconds);
        OnInput(g);
        if (CurrentState != ShowroomState.Idle && TargetState != ShowroomState.Idle && !IdleSuspended)
        {
            IdleTime += looks.DeltaTime();
            if (IdleTime > IdleSeconds)
            {
                RequestState(ShowroomState.Idle);
                return;
            }
        }
        if (Fader != null && IsOpaqueBlack(Fader.GetColour()))
        {
            Fader.FadeTo(Clear, ClearFadeSeconds);
            if (TargetState != CurrentState)
                SetState(TargetState);
        }
    }

    private static bool IsOpaqueBlack(Color c)
    {
        return c.r == 0f && c.g == 0f && c.b == 0f && c.a == 1f;
    }

    // Gestures: 1 pinch, 2 spread, 3 tap, 4 drag or hold.
    public void OnInput(int g)
    {
        if (g != 0)
            IdleTime = 0f;
        if (FadeMode != FadeMode.Clear)
            return;
        if (g == 4 && CurrentState == ShowroomState.Idle && !InputBlocked)
            RequestState(ShowroomState.Car);
        else if (g == 3 && CurrentState == ShowroomState.Orbit && !InputBlocked)
            RequestState(ShowroomState.Car);
        else if (g == 3 && CurrentState != ShowroomState.Orbit)
            RequestState(ShowroomState.Orbit);
        else if (g == 1)
            RequestState(ShowroomState.Orbit);
        else if (g == 2)
            RequestState(ShowroomState.Car);
    }

    public int DetectGesture()
    {
        FrameLooks looks = LookNow();
        return DetectGesture(ref looks, UIScale.PixelsPerUnitFor(UIScale.deviceClass, looks.height));
    }

    // Both detectors see the frame's one touch count.
    private int DetectGesture(ref FrameLooks looks, float pixelsPerUnit)
    {
        float u = pixelsPerUnit / 200f;
        int touches = Input.touchCount;
        int g = DetectPinch(u, touches);
        return g != 0 ? g : DetectTap(u, touches, ref looks);
    }

    private int DetectPinch(float u, int touches)
    {
        if (touches != 2)
        {
            PinchTracked = false;
            return 0;
        }
        float distance = Vector2.Distance(Input.GetTouch(0).position, Input.GetTouch(1).position);
        if (!PinchTracked)
        {
            PinchTracked = true;
            PinchDistance = distance;
            return 0;
        }
        if (!(Mathf.Abs(distance - PinchDistance) > PinchThreshold * u))
            return 0;
        PinchTracked = false;
        LastPinchTime = Time.time;
        return distance >= PinchDistance ? 2 : 1;
    }

    private int DetectTap(float u, int touches, ref FrameLooks looks)
    {
        float now = Time.time;
        if (now - LastPinchTime < AfterPinchSeconds || now - LastTapTime < AfterTapSeconds || PinchTracked)
            return 0;
        bool counted = false;
        Vector2 position = Vector2.zero;
        if (touches > 0)
        {
            position = Input.GetTouch(0).position;
            counted = Counts(position, ref looks);
        }
        if (counted)
        {
            if (!TapTracked)
            {
                TapTracked = true;
                TapHeldTime = 0f;
                TapStart = position;
            }
            else
                TapHeldTime += looks.DeltaTime();
            TapPosition = position;
        }
        if (!TapTracked)
            return 0;
        float travel = Vector2.Distance(TapPosition, TapStart);
        bool drag = TapHeldTime >= TapHold || travel >= TapTravel * u;
        if (!counted && !drag)
        {
            TapTracked = false;
            LastTapTime = now;
            return 3;
        }
        if (drag)
        {
            if (!counted)
                TapTracked = false;
            return 4;
        }
        return 0;
    }

    // A touch the showroom takes: outside the overlay's own control, inside the 3D view and inside the
    // current panel's free area (unless that check is off).
    private bool Counts(Vector2 position, ref FrameLooks looks)
    {
        if (ExcludedRect.Contains(position))
            return false;
        Vector2 normalized = new Vector2(position.x / Screen.width, position.y / looks.height);
        if (looks.hasMain && !looks.Viewport().Contains(normalized))
            return false;
        if (!CheckFreeArea)
            return true;
        MenuPanel panel = looks.hasNavigator ? looks.navigator.GetCurrentPanel() : null;
        return panel == null || panel.viewRect.Contains(normalized);
    }

    // The 3D view fills the band between the menus' lower band and the overlay panel (unless a showroom camera
    // hub keeps the viewport).
    public void RefreshViewport()
    {
        FrameLooks looks = LookNow();
        RefreshViewport(ref looks, UIScale.PixelsPerUnitFor(UIScale.deviceClass, looks.height));
    }

    private void RefreshViewport(ref FrameLooks looks, float pixelsPerUnit)
    {
        if (!looks.hasMain || ShowroomCamera.OwnsViewport)
            return;
        float h = looks.height / pixelsPerUnit;
        float b = looks.hasNavigator ? looks.navigator.GetCurrentListHeight() / h : 0f;
        float t = 0f;
        UIServiceRegistry services = UIServiceRegistry.Instance;
        UIOverlay overlay = services != null ? services.GetOverlay() : null;
        if (overlay != null && overlay.enabled && overlay.barSprite != null)
            t = (overlay.barSprite.height - 0.04f) / h;
        looks.viewport = new Rect(0f, b, 1f, 1f - (b + t));
        looks.main.rect = looks.viewport;
        looks.viewportSet = true;
    }

    public void ShowCarResourceA()
    {
        ShowCarResource(true);
    }

    public void ShowCarResourceB()
    {
        ShowCarResource(false);
    }

    private void ShowCarResource(bool first)
    {
        if (CarDisplay == null || CarDatabase.Instance == null)
            return;
        string key = ShowroomCarDisplay.CurrentCarKey();
        if (key == null || !CarDatabase.Instance.HasCar(key))
            return;
        CarInfo info = CarDatabase.Instance.GetCarInfo(key);
        CarDisplay.Show(first ? info.GetResourceNameA() : info.GetResourceNameB());
    }
}
