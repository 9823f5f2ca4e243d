#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// The showroom camera's hub: keeps one of four modes enabled, turns pinches and taps into the close-up
// screen and keeps the camera's viewport between the menus' bars.
public class ShowroomCamera : MonoBehaviour
{
    public const ScreenID CloseUpScreen = ScreenID.Screen20;

    public static ShowroomCamera Instance;
    // Read by the showroom's lights and cameras; never changed here.
    public static readonly bool Present;
    public static Action OnDefaultMode;

    public GameObject Target;
    public Camera TouchViewPoint;
    public Camera ViewPoint;
    private StaticView staticView;
    private SwingToTouch swingToTouch;
    private TouchOrbit touchOrbit;
    private SwingToDefault swingToDefault;
    public bool Pinching;
    public float PinchStart;
    public float PinchEndTime = -100f;
    public bool Tracking;
    public float TouchTime;
    public Vector2 TouchStart;
    public Vector2 TouchNow;
    public float LastGesture = -100f;
    private bool zoomedIn;

    private readonly ShowroomGestures gestures = new ShowroomGestures();
    private GameScreenNavigator m_Navigator;
    private ScreenChangedHandler m_ScreenChanged;

    static ShowroomCamera()
    {
        Present = true;
    }

    public StaticView StaticView { get { return staticView; } set { staticView = value; } }
    public SwingToTouch SwingToTouch { get { return swingToTouch; } set { swingToTouch = value; } }
    public TouchOrbit TouchOrbit { get { return touchOrbit; } set { touchOrbit = value; } }
    public SwingToDefault SwingToDefault { get { return swingToDefault; } set { swingToDefault = value; } }

    public bool ZoomedIn
    {
        get { return zoomedIn; }
        set { zoomedIn = value; }
    }

    // Where a hub is present and running it keeps the main camera's viewport; other behaviours leave it.
    public static bool OwnsViewport
    {
        get { return Instance != null && Instance.enabled && Instance.gameObject.active; }
    }

    // The shot director writes the main camera only while a sequence plays; the modes move it otherwise.
    public static bool DirectorPlaying
    {
        get { return SequenceManager.Instance != null && SequenceManager.Instance.Current != null; }
    }

    // A move of the hub's own takes the camera from the director.
    private static void TakeCamera()
    {
        if (DirectorPlaying)
            SequenceManager.Instance.Stop();
    }

    public void Start()
    {
        Instance = this;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
        {
            m_Navigator = navigator;
            m_ScreenChanged = OnScreenChanged;
            navigator.ScreenChanged += m_ScreenChanged;
        }
        staticView = Add<StaticView>(true);
        touchOrbit = Add<TouchOrbit>(false);
        swingToTouch = Add<SwingToTouch>(false);
        swingToDefault = Add<SwingToDefault>(false);
    }

    private T Add<T>(bool keepEnabled) where T : ShowroomMode
    {
        T mode = gameObject.AddComponent(typeof(T)) as T;
        if (mode == null)
            return null;
        mode.enabled = keepEnabled;
        mode.Target = Target;
        mode.TouchViewPoint = TouchViewPoint;
        mode.ViewPoint = ViewPoint;
        return mode;
    }

    public void OnDestroy()
    {
        if (m_Navigator != null && m_ScreenChanged != null)
            m_Navigator.ScreenChanged -= m_ScreenChanged;
        m_Navigator = null;
        m_ScreenChanged = null;
        if (Instance == this)
            Instance = null;
    }

    // The close-up left by BACK (or any other way than a gesture) is closed: the next tap opens it again
    // instead of going back from the screen under it.
    private void OnScreenChanged(ScreenID id)
    {
        if (id != CloseUpScreen)
            zoomedIn = false;
    }

    private static void Enable(Behaviour mode, bool on)
    {
        if (mode != null)
            mode.enabled = on;
    }

    private static bool IsOn(Behaviour mode)
    {
        return mode != null && mode.enabled;
    }

    public void ToDefault()
    {
        if (staticView == null)
            return;
        staticView.enabled = true;
        Enable(touchOrbit, false);
        Enable(swingToTouch, false);
        Enable(swingToDefault, false);
        if (OnDefaultMode != null)
            OnDefaultMode();
    }

    public void StartSwingToDefault()
    {
        if (swingToDefault == null || swingToDefault.enabled)
            return;
        Enable(staticView, false);
        Enable(touchOrbit, false);
        Enable(swingToTouch, false);
        TakeCamera();
        swingToDefault.Begin();
    }

    public void StartSwingToTouch()
    {
        Enable(staticView, false);
        Enable(touchOrbit, false);
        TakeCamera();
        if (swingToTouch != null)
            swingToTouch.Begin();
        Enable(swingToDefault, false);
    }

    public void StartTouchOrbit()
    {
        Enable(staticView, false);
        Enable(swingToTouch, false);
        Enable(swingToDefault, false);
        TakeCamera();
        if (touchOrbit != null)
        {
            touchOrbit.enabled = true;
            touchOrbit.Begin();
        }
    }

    public void DisableAll()
    {
        Enable(staticView, false);
        Enable(touchOrbit, false);
        Enable(swingToTouch, false);
        Enable(swingToDefault, false);
    }

    public void JumpToViewPoint()
    {
        if (ViewPoint != null)
        {
            TakeCamera();
            transform.position = ViewPoint.transform.position;
            if (Target != null)
                transform.LookAt(Target.transform.position, Vector3.up);
            Camera own = GetComponent<Camera>();
            if (own != null)
                own.fieldOfView = ViewPoint.fieldOfView;
        }
        ToDefault();
    }

    public bool IsDefault { get { return IsOn(staticView); } }
    public bool IsTouchOrbit { get { return IsOn(touchOrbit); } }
    public bool IsSwingToTouch { get { return IsOn(swingToTouch); } }
    public bool IsSwingToDefault { get { return IsOn(swingToDefault); } }

    public void Update()
    {
        UpdateViewport();
        if (InputState.Value != InputState.GesturesSuspended)
        {
            HandlePinch();
            HandleTap();
        }
        else if (zoomedIn)
            CloseCloseUp();
    }

    private void LoadGestures()
    {
        gestures.Pinching = Pinching;
        gestures.PinchStart = PinchStart;
        gestures.PinchEndTime = PinchEndTime;
        gestures.Tracking = Tracking;
        gestures.TouchTime = TouchTime;
        gestures.TouchStart = TouchStart;
        gestures.TouchNow = TouchNow;
        gestures.LastGesture = LastGesture;
    }

    private void StoreGestures()
    {
        Pinching = gestures.Pinching;
        PinchStart = gestures.PinchStart;
        PinchEndTime = gestures.PinchEndTime;
        Tracking = gestures.Tracking;
        TouchTime = gestures.TouchTime;
        TouchStart = gestures.TouchStart;
        TouchNow = gestures.TouchNow;
        LastGesture = gestures.LastGesture;
    }

    public void HandlePinch()
    {
        LoadGestures();
        int count = Input.touchCount;
        Vector2 a = Vector2.zero, b = Vector2.zero;
        if (count == 2)
        {
            a = Input.GetTouch(0).position;
            b = Input.GetTouch(1).position;
        }
        int result = gestures.Pinch(count, a, b, Time.time);
        StoreGestures();
        if (result > 0)
            OpenCloseUp();
        else if (result < 0)
            CloseCloseUp();
    }

    public void HandleTap()
    {
        LoadGestures();
        float now = Time.time;
        if (!gestures.TapAllowed(now))
            return;
        bool counts = false;
        Vector2 position = Vector2.zero;
        if (Input.touchCount == 1)
        {
            position = Input.GetTouch(0).position;
            counts = TouchCounts(position);
        }
        bool tapped = gestures.Tap(counts, position, now, Time.deltaTime);
        StoreGestures();
        if (!tapped)
            return;
        if (zoomedIn)
            CloseCloseUp();
        else
            OpenCloseUp();
    }

    // A single touch inside the 3D view and the current panel's touch area, with no pop-up shown and no
    // control under it (a press of BACK or of a panel's button is the control's, not a tap on the car).
    private static bool TouchCounts(Vector2 position)
    {
        if (!OnTheViewClearOfControls(position) || PopupManager.IsShowing())
            return false;
        Vector2 normalized = new Vector2(position.x / Screen.width, position.y / Screen.height);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        MenuPanel panel = navigator != null ? navigator.GetCurrentPanel() : null;
        return panel != null && panel.viewRect.Contains(normalized);
    }

    // A touch inside the main camera's part of the screen (any, without a main camera) with no UI control under it.
    public static bool OnTheViewClearOfControls(Vector2 position)
    {
        Camera main = Camera.main;
        if (main != null && !main.rect.Contains(new Vector2(position.x / Screen.width, position.y / Screen.height)))
            return false;
        return !(UIManager.Exists() && UIManager.instance.IsPointerOverUI(0));
    }

    public void OpenCloseUp()
    {
        if (zoomedIn)
            return;
        zoomedIn = true;
        LastGesture = Time.time;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(CloseUpScreen);
    }

    public void CloseCloseUp()
    {
        if (!zoomedIn)
            return;
        LastGesture = Time.time;
        zoomedIn = false;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    public void UpdateViewport()
    {
        UIServiceRegistry services = UIServiceRegistry.Instance;
        UIOverlay overlay = services != null ? services.GetOverlay() : null;
        if (overlay == null)
            return;
        Camera main = Camera.main;
        if (main == null)
            return;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        float topBar = navigator != null ? navigator.GetCurrentListHeight() : 0f;
        SpriteRoot bottom = overlay.barSprite;
        bool bottomOn = bottom != null && bottom.enabled;
        main.rect = ShowroomViewport.Compute(topBar, bottomOn, bottomOn ? bottom.height : 0f,
                                             UIScale.GetUnitsPerScreenHeight());
    }
}
#endif
