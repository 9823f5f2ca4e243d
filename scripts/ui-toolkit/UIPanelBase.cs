using System;
using System.Collections.Generic;
using VantleEngine;

public delegate void PanelTransitionDoneCallback(UIPanelBase panel, YQTransition transition);

// The base of every panel: a group of UI objects below it, shown and hidden as one by four transitions,
// holding input locked while a flagged transition runs.
public abstract class UIPanelBase : MonoBehaviour, IUIHost
{
    // Transitions 0-3 that lock input while they run: bringing in and taking out alike.
    private static readonly bool[] kBlockInputDuring = { true, true, true, true };

    [NonSerialized] public YQLinkedList<YQLinkedListCell<IUIObject>> uiObjects =
        new YQLinkedList<YQLinkedListCell<IUIObject>>();
    [NonSerialized] public YQLinkedList<YQLinkedListCell<UIPanelBase>> childPanels =
        new YQLinkedList<YQLinkedListCell<UIPanelBase>>();
    public bool[] blockInputDuring = (bool[])kBlockInputDuring.Clone();
    [NonSerialized] public YQTransition runningTransition;
    [NonSerialized] public Dictionary<int, GameObject> subjects = new Dictionary<int, GameObject>();
    [NonSerialized] public PanelTransitionDoneCallback doneCallback;
    [NonSerialized] public IUIHost container;
    [NonSerialized] public InputCallback inputCallback;
    [NonSerialized] public ChangeCallback changeCallback;
    [NonSerialized] public DragDropCallback dragDropCallback;
    [NonSerialized] public int runningIndex;
    [NonSerialized] public bool started;
    public int index;
    public bool hideWhenDismissed;
    public bool releaseTargetOnDisable;
    public bool inputEnabled = true;
    // Whether each running transition took a lock (so an end or a destroy gives back only what it took).
    [NonSerialized] private bool m_Locked;

    public abstract TransitionList Transitions { get; }

    // --- IUIObject ---------------------------------------------------------------------------------

    public virtual string GetName() { return name; }
    public virtual Transform GetTransform() { return transform; }
    public virtual GameObject GetGameObject() { return gameObject; }

    public virtual void HandleInput(POINTER_INFO pointer)
    {
        if (container != null)
            container.HandleInput(pointer);
    }

    public virtual void RemoveChangeCallback(ChangeCallback callback) { changeCallback -= callback; }
    public virtual void AddChangeCallback(ChangeCallback callback) { changeCallback += callback; }
    public virtual void SetChangeCallback(ChangeCallback callback) { changeCallback = callback; }
    public virtual void RemoveInputCallback(InputCallback callback) { inputCallback -= callback; }
    public virtual void AddInputCallback(InputCallback callback) { inputCallback += callback; }
    public virtual void SetInputCallback(InputCallback callback) { inputCallback = callback; }

    public virtual IUIHost Container
    {
        get { return container; }
        set
        {
            IUIHost old = container;
            container = value;
            if (value != null)
                foreach (GameObject subject in SubjectList())
                    value.AttachSubject(subject);
            if (old != null && !ReferenceEquals(old, value))
                foreach (GameObject subject in SubjectList())
                    old.DetachSubject(subject);
        }
    }

    private List<GameObject> SubjectList()
    {
        return new List<GameObject>(subjects.Values);
    }

    public virtual bool ReleaseTargetOnDisable
    {
        get { return releaseTargetOnDisable; }
        set { releaseTargetOnDisable = value; }
    }

    public virtual bool InputEnabled
    {
        get { return inputEnabled; }
        set { inputEnabled = value; }
    }

    public IUIObject AsControl(ref POINTER_INFO pointer) { return this; }

    public bool OfferContainer(IUIHost host)
    {
        return UIHosting.Offer(transform, host, accepted => container = accepted);
    }

    public bool ClaimFocus() { return false; }

    // --- IUIDraggable: neutral -------------------------------------------------------------------

    public object Payload { get { return null; } set { } }
    public bool CanDrag { get { return false; } set { } }
    public int DropLayers { get { return -1; } set { } }
    public bool Dragging { get { return false; } set { } }
    public GameObject HoverTarget { get { return null; } set { } }
    public bool DropAccepted { get { return false; } set { } }
    public float DragLift { get { return 0f; } set { } }
    public int ReturnEasing { get { return -1; } set { } }
    public float ReturnDuration { get { return 0f; } set { } }
    public void FollowPointer(POINTER_INFO pointer) { }
    public void AbortDrag() { }

    public void DeliverDragDrop(YQDragDropParams parms)
    {
        if (dragDropCallback != null)
            dragDropCallback(parms);
    }

    public void AddDragDropCallback(DragDropCallback callback) { dragDropCallback += callback; }
    public void RemoveDragDropCallback(DragDropCallback callback) { dragDropCallback -= callback; }
    public void SetDragDropCallback(DragDropCallback callback) { dragDropCallback = callback; }

    // --- Transitions -------------------------------------------------------------------------------

    public virtual void Dismiss() { StartTransition(2); }
    public virtual void BringIn() { StartTransition(0); }

    public virtual void StartTransition(string transitionName)
    {
        if (!started)
            Start();
        TransitionList group = Transitions;
        for (int i = 0; i < group.list.Length; ++i)
        {
            YQTransition t = group.list[i];
            if (t != null && string.Equals(t.name, transitionName, StringComparison.OrdinalIgnoreCase))
                Run(i, t, t == group.list[0] || (group.list.Length > 1 && t == group.list[1]));
        }
    }

    public virtual void StartTransition(int transitionIndex)
    {
        if (!started)
            Start();
        Run(transitionIndex, Transitions.list[transitionIndex], transitionIndex == 0 || transitionIndex == 1);
    }

    private void Run(int transitionIndex, YQTransition t, bool bringsIn)
    {
        if (runningTransition != null)
            runningTransition.End();
        // A transition whose end did not arrive (its handler never ran) still gives its lock back.
        if (runningTransition != null)
            EndTransition(runningTransition);
        runningIndex = transitionIndex;
        m_Locked = false;
        if (Blocks(transitionIndex) && UIManager.Exists())
        {
            UIManager.instance.LockInput();
            m_Locked = true;
        }
        runningTransition = t;
        if (hideWhenDismissed && bringsIn)
        {
            gameObject.SetActiveRecursively(true);
            Start();
        }
        t.Start();
    }

    private bool Blocks(int transitionIndex)
    {
        return blockInputDuring != null && transitionIndex >= 0 && transitionIndex < blockInputDuring.Length &&
               blockInputDuring[transitionIndex];
    }

    public virtual void SetupTransitionSubjects()
    {
        TransitionList group = Transitions;
        for (int i = 0; i < 4 && i < group.list.Length; ++i)
            group.list[i].AddCompletedHandler(OnTransitionEnd);
        for (YQLinkedListCell<IUIObject> cell = uiObjects.Head; cell != null; cell = cell.next)
        {
            Component component = cell.value as Component;
            if (component == null)
                continue;
            GameObject go = component.gameObject;
            foreach (YQTransition t in group.list)
                t.AddSubSubject(go);
            int id = go.GetHashCode();
            if (!subjects.ContainsKey(id))
                subjects.Add(id, go);
        }
        foreach (Component c in GetComponentsInChildren(typeof(SpriteRoot), true))
            AddSubjectOnce(c.gameObject);
        foreach (Component c in GetComponentsInChildren(typeof(SpriteText), true))
            AddSubjectOnce(c.gameObject);
    }

    private void AddSubjectOnce(GameObject go)
    {
        if (go == gameObject)
            return;
        int id = go.GetHashCode();
        if (subjects.ContainsKey(id))
            return;
        foreach (YQTransition t in Transitions.list)
            t.AddSubSubject(go);
        subjects.Add(id, go);
    }

    public virtual void Start()
    {
        if (started)
            return;
        started = true;
        ScanChildren();
        foreach (YQTransition t in Transitions.list)
            t.MainSubject = gameObject;
        SetupTransitionSubjects();
    }

    private void ScanChildren()
    {
        uiObjects.Clear();
        bool sameLayer = UIManager.Exists() && UIManager.instance.gameObject.layer == gameObject.layer;
        foreach (Component c in GetComponentsInChildren(typeof(IUIObject), true))
        {
            if (c == this || c.gameObject == gameObject)
                continue;
            if (sameLayer)
                UIManager.SetLayerRecursively(c.gameObject, gameObject.layer);
            IUIObject obj = (IUIObject)c;
            uiObjects.Add(new YQLinkedListCell<IUIObject>(obj));
            obj.OfferContainer(this);
        }
        childPanels.Clear();
        foreach (Component c in GetComponentsInChildren(typeof(UIPanelBase), true))
        {
            if (c == this || c.gameObject == gameObject)
                continue;
            if (sameLayer)
                UIManager.SetLayerRecursively(c.gameObject, gameObject.layer);
            UIPanelBase panel = (UIPanelBase)c;
            childPanels.Add(new YQLinkedListCell<UIPanelBase>(panel));
            panel.OfferContainer(this);
        }
    }

    private void OnTransitionEnd(YQTransition t)
    {
        EndTransition(t);
    }

    private void EndTransition(YQTransition t)
    {
        runningTransition = null;
        TransitionList group = Transitions;
        if (hideWhenDismissed && group.list.Length > 3 && (t == group.list[2] || t == group.list[3]))
            gameObject.SetActiveRecursively(false);
        if (doneCallback != null)
        {
            PanelTransitionDoneCallback once = doneCallback;
            doneCallback = null;
            once(this, t);
        }
        GiveBackLock();
    }

    private void GiveBackLock()
    {
        if (!m_Locked)
            return;
        m_Locked = false;
        if (UIManager.Exists())
            UIManager.instance.UnlockInput();
    }

    public virtual void OnDisable()
    {
        GiveBackLock();
        if (!Application.isPlaying)
            return;
        if (TweenAnimator.Exists())
            TweenAnimator.instance.Stop(gameObject);
        if (releaseTargetOnDisable && UIManager.Exists())
            UIManager.instance.ReleaseTarget(this);
    }

    public virtual void OnDestroy()
    {
        GiveBackLock();
    }

    public void AddTransitionDoneCallback(PanelTransitionDoneCallback callback) { doneCallback += callback; }

    public bool IsTransitioning { get { return runningTransition != null; } }

    public YQTransition GetTransition(int transitionIndex)
    {
        TransitionList group = Transitions;
        if (group == null || group.list == null || transitionIndex < 0 || transitionIndex >= group.list.Length)
            return null;
        return group.list[transitionIndex];
    }

    public YQTransition GetTransition(string transitionName)
    {
        TransitionList group = Transitions;
        if (group == null || group.list == null)
            return null;
        foreach (YQTransition t in group.list)
            if (t != null && string.Equals(t.name, transitionName, StringComparison.OrdinalIgnoreCase))
                return t;
        return null;
    }

    public string[] GetTransitionNames()
    {
        TransitionList group = Transitions;
        if (group == null)
            return null;
        var names = new string[group.list.Length];
        for (int i = 0; i < names.Length; ++i)
            names[i] = group.list[i] != null ? group.list[i].name : null;
        return names;
    }

    public static int CompareByIndex(UIPanelBase a, UIPanelBase b)
    {
        return a.index - b.index;
    }

    // --- IUIHost -----------------------------------------------------------------------------------

    public void AttachChild(GameObject go)
    {
        IUIObject obj = UIManager.UIObjectOf(go);
        UIPanelBase panel = obj as UIPanelBase;
        if (obj != null && panel == null)
        {
            if (!ReferenceEquals(obj.Container, this))
                obj.Container = this;
            uiObjects.Add(new YQLinkedListCell<IUIObject>(obj));
        }
        else
        {
            if (panel == null)
                panel = go.GetComponent(typeof(UIPanelBase)) as UIPanelBase;
            if (panel != null)
            {
                if (!ReferenceEquals(panel.Container, this))
                    panel.Container = this;
                childPanels.Add(new YQLinkedListCell<UIPanelBase>(panel));
            }
        }
        if (!gameObject.active)
            go.SetActiveRecursively(false);
        AttachSubject(go);
    }

    public void DetachChild(GameObject go)
    {
        IUIObject obj = UIManager.UIObjectOf(go);
        UIPanelBase panel = obj as UIPanelBase;
        if (obj != null && panel == null)
        {
            RemoveFirst(uiObjects, obj);
            if (ReferenceEquals(obj.Container, this))
                obj.Container = null;
        }
        else
        {
            if (panel == null)
                panel = go.GetComponent(typeof(UIPanelBase)) as UIPanelBase;
            if (panel != null)
            {
                RemoveFirst(childPanels, panel);
                if (ReferenceEquals(panel.Container, this))
                    panel.Container = null;
            }
        }
        DetachSubject(go);
    }

    private static void RemoveFirst<V>(YQLinkedList<YQLinkedListCell<V>> list, V value) where V : class
    {
        for (YQLinkedListCell<V> cell = list.Head; cell != null; cell = cell.next)
            if (ReferenceEquals(cell.value, value))
            {
                list.Remove(cell);
                return;
            }
    }

    public void AttachSubject(GameObject go)
    {
        int id = go.GetHashCode();
        if (subjects.ContainsKey(id))
            return;
        subjects.Add(id, go);
        TransitionList group = Transitions;
        if (group != null && group.list != null)
            foreach (YQTransition t in group.list)
                t.AddSubSubject(go);
        if (container != null)
            container.AttachSubject(go);
    }

    public void DetachSubject(GameObject go)
    {
        int id = go.GetHashCode();
        if (!subjects.Remove(id))
            return;
        TransitionList group = Transitions;
        if (group != null && group.list != null)
            foreach (YQTransition t in group.list)
                t.RemoveSubSubject(go);
        if (container != null)
            container.DetachSubject(go);
    }

    public void MakeChild(GameObject go)
    {
        AttachChild(go);
        go.transform.parent = transform;
    }
}
