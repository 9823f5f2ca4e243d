using VantleEngine;

// Turns the recognised gestures into five events and follows a begun drag until its finger lifts.
public class TouchDispatcher : MonoBehaviour
{
    private static TouchDispatcher s_Instance;

    public event GestureHandler Tapped;
    public event GestureHandler Swiped;
    public event GestureHandler DragBegan;
    public event GestureHandler DragMoved;
    public event GestureHandler DragEnded;
    public int trackedTouchId = -1;

    // A list woken in the same level as the dispatcher may ask before the dispatcher's own wake-up: the
    // scene's dispatcher is found then.
    public static TouchDispatcher GetInstance()
    {
        if (s_Instance == null)
            s_Instance = FindObjectOfType(typeof(TouchDispatcher)) as TouchDispatcher;
        return s_Instance;
    }

    public void Register()
    {
        if (s_Instance == null)
            s_Instance = this;
    }

    public void Awake()
    {
        Register();
    }

    public void Start()
    {
        Register();
    }

    public void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    public void ProcessGestures()
    {
        GestureInput input = GestureInput.GetInstance();
        while (input.HasGestures())
        {
            GestureSample sample = input.DequeueGesture();
            GenericTouch touch = input.GetTracker().FindById(sample.touchId);
            switch (sample.kind)
            {
            case 0:
                if (Tapped != null)
                    Tapped(touch);
                break;
            case 1:
                if (Swiped != null)
                    Swiped(touch);
                break;
            case 2:
                if (DragBegan != null)
                    DragBegan(touch);
                trackedTouchId = sample.touchId;
                break;
            }
        }
    }

    public void TrackDrag()
    {
        if (trackedTouchId == -1)
            return;
        GenericTouch touch = GestureInput.GetInstance().GetTracker().FindById(trackedTouchId);
        if (!touch.valid)
            return;
        if (touch.phase == 3 || touch.phase == 4)
        {
            if (DragEnded != null)
                DragEnded(touch);
            trackedTouchId = -1;
            InputLock.TryLock("TouchDispatcher");
            return;
        }
        if (DragMoved != null)
            DragMoved(touch);
    }
}
