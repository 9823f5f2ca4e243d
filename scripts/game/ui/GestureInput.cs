using System.Collections.Generic;
using VantleEngine;

public delegate void GestureHandler(GenericTouch touch);

// The scene's gesture behaviour: tracks the touches, recognises a tap, a swipe and a drag start on one
// finger, and runs the input lock's countdown.
public class GestureInput : MonoBehaviour
{
    private static GestureInput s_Instance;

    public List<GestureSample> gestureQueue = new List<GestureSample>(4);
    public TouchTracker tracker = new TouchTracker();
    public bool gesturesEnabled;
    public float dragStartDistance = 0.05f;
    public float tapMaxDistance = 0.2f;
    public float swipeMinSpeed = 0.1f;
    public float swipeMinDistance = 0.02f;
    public bool dragArmed;
    public bool lastGesturesEnabled;

    public static GestureInput GetInstance()
    {
        return s_Instance;
    }

    public void Register()
    {
        if (s_Instance == null)
            s_Instance = this;
    }

    // Gestures on, once the dispatcher they need exists.
    public static void EnableGestures()
    {
        if (s_Instance != null)
            s_Instance.gesturesEnabled = true;
    }

    public void Awake()
    {
        Register();
    }

    public void Start()
    {
        Register();
        ScaleThresholds();
    }

    public void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    public void ScaleThresholds()
    {
        float ppu = UIScale.GetPixelsPerUnit();
        dragStartDistance *= ppu;
        tapMaxDistance *= ppu;
        swipeMinSpeed *= ppu;
    }

    public void Update()
    {
        MouseTouch.Update();
        tracker.Update();
        AfterTracking();
    }

    // Detection and dispatch on this frame's tracked touches.
    public void AfterTracking()
    {
        lastGesturesEnabled = gesturesEnabled;
        if (!gesturesEnabled)
            return;
        DetectGestures();
        TouchDispatcher dispatcher = TouchDispatcher.GetInstance();
        dispatcher.ProcessGestures();
        dispatcher.TrackDrag();
    }

    public void LateUpdate()
    {
        InputLock.Tick();
    }

    public TouchTracker GetTracker()
    {
        return tracker;
    }

    public bool HasGestures()
    {
        return gestureQueue.Count > 0;
    }

    public GestureSample DequeueGesture()
    {
        GestureSample first = gestureQueue[0];
        gestureQueue.RemoveAt(0);
        return first;
    }

    public void DetectGestures()
    {
        if (tracker.GetCount() != 1)
            return;
        GenericTouch t = tracker.GetTouch(0);
        if (!t.valid)
            return;
        float d = t.GetDistanceFromStart();
        switch (t.phase)
        {
        case 0:
            dragArmed = true;
            break;
        case 3:
            if (d <= tapMaxDistance)
                Queue(0, t);
            else if (t.GetSwipeVelocity().magnitude >= swipeMinSpeed && d >= swipeMinDistance)
                Queue(1, t);
            break;
        default:
            if (d >= dragStartDistance && dragArmed)
            {
                Queue(2, t);
                dragArmed = false;
            }
            break;
        }
    }

    private void Queue(int kind, GenericTouch t)
    {
        gestureQueue.Add(new GestureSample { kind = kind, time = Time.time, touchId = t.touchId });
    }

    public void OnTouch(GenericTouch touch)
    {
    }

    public void OnShutdown()
    {
    }
}
