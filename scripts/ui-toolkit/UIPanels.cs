using System;
using VantleEngine;

// The names of the four standard panel transitions.
public static class PanelTransitionNames
{
    public const string BringInForward = "Bring In Forward";
    public const string BringInBack = "Bring In Back";
    public const string DismissForward = "Dismiss Forward";
    public const string DismissBack = "Dismiss Back";

    public static YQTransition[] Standard(params string[] more)
    {
        var all = new YQTransition[4 + more.Length];
        all[0] = new YQTransition(BringInForward);
        all[1] = new YQTransition(BringInBack);
        all[2] = new YQTransition(DismissForward);
        all[3] = new YQTransition(DismissBack);
        for (int i = 0; i < more.Length; ++i)
            all[4 + i] = new YQTransition(more[i]);
        return all;
    }

    public static T Create<T>(string name, Vector3 position, Quaternion rotation) where T : Component
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        go.transform.rotation = rotation;
        return (T)go.AddComponent(typeof(T));
    }
}

// A panel with only the four standard transitions.
public class UIBasicPanel : UIPanelBase
{
    public TransitionList transitions = new TransitionList(PanelTransitionNames.Standard());

    public override TransitionList Transitions { get { return transitions; } }

    public static UIBasicPanel Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIBasicPanel Create(string name, Vector3 position, Quaternion rotation)
    {
        return PanelTransitionNames.Create<UIBasicPanel>(name, position, rotation);
    }
}

// A pop-up: shown and hidden by clicks on it and by controls inside it, hidden by presses elsewhere.
public class UIToggledPanel : UIPanelBase
{
    public TransitionList transitions = new TransitionList(PanelTransitionNames.Standard());
    [NonSerialized] public int state;
    public bool actOnTapOnly = true;
    public bool clickShows = true;
    public bool hideOnEmptyPress = true;
    public bool hideOnOutsidePress;
    public bool childClickHides;
    public bool hideOnLeave;
    public bool childClickShows = true;
    public int initialState = 1;
    [NonSerialized] public int lastPressId = -1;
    [NonSerialized] public int lastSource = 3;
    [NonSerialized] public int listenerSource = 3;
    private PointerListener m_OnOutsidePointer;

    public override TransitionList Transitions { get { return transitions; } }

    public static UIToggledPanel Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIToggledPanel Create(string name, Vector3 position, Quaternion rotation)
    {
        return PanelTransitionNames.Create<UIToggledPanel>(name, position, rotation);
    }

    public int State { get { return state; } }

    public virtual void Awake()
    {
        state = initialState;
    }

    public bool IsShown { get { return state == 0; } }

    public override void StartTransition(int transitionIndex)
    {
        SetState(transitionIndex == 0 || transitionIndex == 1 ? 0 : 1);
    }

    public void Toggle()
    {
        SetState(state == 0 ? 1 : 0);
    }

    public void SetState(int s)
    {
        if (s == state)
            return;
        state = s;
        if ((hideOnEmptyPress || hideOnOutsidePress) && UIManager.Exists())
        {
            if (m_OnOutsidePointer == null)
                m_OnOutsidePointer = OnOutsidePointer;
            UIManager manager = UIManager.instance;
            if (s == 0)
            {
                if (lastSource < PointerKind.Ray)
                    manager.AddPointerListener(m_OnOutsidePointer);
                else
                    manager.AddRayListener(m_OnOutsidePointer);
                listenerSource = lastSource;
            }
            else
            {
                if (listenerSource < PointerKind.Ray)
                    manager.RemovePointerListener(m_OnOutsidePointer);
                else
                    manager.RemoveRayListener(m_OnOutsidePointer);
            }
        }
        base.StartTransition(s == 0 ? 0 : 2);
    }

    public void OnOutsidePointer(POINTER_INFO r)
    {
        if (r.@event != PointerEvent.Press)
            return;
        if (r.target == null && hideOnEmptyPress)
            SetState(1);
        else if (hideOnOutsidePress)
        {
            Component c = r.target as Component;
            if (c != null && c.transform.IsChildOf(transform))
                return;
            SetState(1);
        }
    }

    public override void HandleInput(POINTER_INFO r)
    {
        if (!inputEnabled)
            return;
        if (inputCallback != null)
            inputCallback(ref r);
        lastSource = r.source;
        switch (r.@event)
        {
            case PointerEvent.Press:
                if (!actOnTapOnly)
                    OnClick(r);
                break;
            case PointerEvent.Tap:
                OnClick(r);
                break;
            case PointerEvent.Leave:
            case PointerEvent.ReleaseOutside:
                if (StillOver(r))
                    r.@event = r.@event == PointerEvent.Leave ? PointerEvent.Move : PointerEvent.Release;
                else if (hideOnLeave && state == 0)
                    SetState(1);
                break;
        }
        base.HandleInput(r);
    }

    internal bool StillOver(POINTER_INFO r)
    {
        RaycastHit hit;
        return collider != null && collider.Raycast(r.ray, out hit, r.rayLength);
    }

    public void OnClick(POINTER_INFO r)
    {
        if (r.pressId == lastPressId)
            return;
        lastPressId = r.pressId;
        if (!r.passedOn)
        {
            if (clickShows)
                SetState(0);
            else
                Toggle();
        }
        else if (state == 1 && childClickShows)
            SetState(0);
        else if (state == 0 && childClickHides)
            SetState(1);
    }
}

// A panel with normal, over and active looks that can be dragged in its own plane.
public class UIHoverPanel : UIPanelBase
{
    public TransitionList transitions = new TransitionList(PanelTransitionNames.Standard(
        "Over To Normal", "Active To Normal", "Normal To Over", "Active To Over", "To Active"));
    [NonSerialized] public int state;
    public bool draggable;
    public bool constrainDrag;
    public Vector3 dragMin;
    public Vector3 dragMax;

    public override TransitionList Transitions { get { return transitions; } }

    public static UIHoverPanel Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIHoverPanel Create(string name, Vector3 position, Quaternion rotation)
    {
        return PanelTransitionNames.Create<UIHoverPanel>(name, position, rotation);
    }

    public int State { get { return state; } }

    public void SetState(int s)
    {
        if (s == state)
            return;
        int old = state;
        state = s;
        if (runningTransition != null)
            runningTransition.End();
        int t;
        switch (s)
        {
            case 0: t = old == 1 ? 4 : 5; break;
            case 1: t = old == 0 ? 6 : 7; break;
            case 2: t = 8; break;
            default: t = 4; break;
        }
        if (!started)
            Start();
        runningTransition = transitions.list[t];
        runningTransition.Start();
    }

    public override void HandleInput(POINTER_INFO r)
    {
        if (!inputEnabled)
            return;
        if (inputCallback != null)
            inputCallback(ref r);
        switch (r.@event)
        {
            case PointerEvent.Move:
                if (state != 1)
                    SetState(1);
                break;
            case PointerEvent.Drag:
                if (draggable && !r.passedOn && r.delta != Vector3.zero)
                {
                    Plane plane = new Plane(-transform.forward, transform.position);
                    float da, db;
                    plane.Raycast(r.previousRay, out da);
                    plane.Raycast(r.ray, out db);
                    Vector3 a = r.previousRay.origin + r.previousRay.direction * da;
                    Vector3 b = r.ray.origin + r.ray.direction * db;
                    Vector3 p = transform.position + (b - a);
                    if (constrainDrag)
                    {
                        p.x = Mathf.Clamp(p.x, dragMin.x, dragMax.x);
                        p.y = Mathf.Clamp(p.y, dragMin.y, dragMax.y);
                        p.z = Mathf.Clamp(p.z, dragMin.z, dragMax.z);
                    }
                    transform.position = p;
                    SetState(2);
                }
                break;
            case PointerEvent.Leave:
            case PointerEvent.ReleaseOutside:
                if (collider != null)
                {
                    RaycastHit hit;
                    if (collider.Raycast(r.ray, out hit, r.rayLength))
                        r.@event = r.@event == PointerEvent.Leave ? PointerEvent.Move : PointerEvent.Release;
                    else
                        SetState(0);
                }
                break;
        }
        base.HandleInput(r);
    }
}
