using System;
using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// Shows one of its panels at a time and moves between them, the old panel's dismissal and the new one's
// bringing in running together.
public class UIPanelSwitcher : MonoBehaviour, IUIHost
{
    private const string kNoPanelWarning = "The panel switcher has no panel with the index ";

    public static UIPanelSwitcher instance;

    [NonSerialized] public List<UIPanelBase> panels = new List<UIPanelBase>();
    public UIPanelBase initialPanel;
    [NonSerialized] public UIPanelBase currentPanel;
    [NonSerialized] public List<UIPanelBase> history = new List<UIPanelBase>();
    [NonSerialized] public IUIHost container;
    [NonSerialized] public InputCallback inputCallback;
    [NonSerialized] public ChangeCallback changeCallback;
    [NonSerialized] public DragDropCallback dragDropCallback;
    public bool deactivateHidden;
    public bool linearBack;
    public bool circular;
    public bool dismissAtEnds;
    [NonSerialized] public int runningCount;
    [NonSerialized] public bool started;
    [NonSerialized] public bool inputEnabled = true;
    private PanelTransitionDoneCallback m_OnPanelDone;

    public static UIPanelSwitcher Create(string name, Vector3 position)
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        return (UIPanelSwitcher)go.AddComponent(typeof(UIPanelSwitcher));
    }

    // Puts the object and everything below it on the layer.
    public static void SetLayerRecursively(GameObject obj, int layer)
    {
        UIManager.SetLayerRecursively(obj, layer);
    }

    public virtual void Awake()
    {
        if (instance == null)
            instance = this;
    }

    public virtual void OnDestroy()
    {
        instance = null;
    }

    public IEnumerator Start()
    {
        if (started)
            yield break;
        SetUp();
        if (!deactivateHidden)
            yield break;
        yield return null;
        DeactivateAllButShown();
    }

    // The set-up every operation runs first.
    private void EnsureStarted()
    {
        if (started)
            return;
        SetUp();
        if (deactivateHidden)
            StartCoroutine(DeactivateNextFrame());
    }

    private IEnumerator DeactivateNextFrame()
    {
        yield return null;
        DeactivateAllButShown();
    }

    private void SetUp()
    {
        started = true;
        GatherPanels();
        if (initialPanel != null)
        {
            currentPanel = initialPanel;
            history.Add(initialPanel);
        }
        if (circular)
            linearBack = true;
    }

    private void DeactivateAllButShown()
    {
        for (int i = 0; i < panels.Count; ++i)
        {
            UIPanelBase p = panels[i];
            if (p != null && p != initialPanel && p != currentPanel)
                p.gameObject.SetActiveRecursively(false);
        }
    }

    // Rebuilds the panel list from the panels below that take the switcher as their host.
    public void GatherPanels()
    {
        panels.Clear();
        foreach (Component c in GetComponentsInChildren(typeof(UIPanelBase), true))
        {
            UIPanelBase panel = (UIPanelBase)c;
            SetLayerRecursively(panel.gameObject, gameObject.layer);
            if (panel.OfferContainer(this))
                panels.Add(panel);
        }
        SortPanels();
    }

    private void SortPanels()
    {
        // A stable sort: panels of equal index keep their order.
        var keyed = new List<KeyValuePair<int, UIPanelBase>>();
        for (int i = 0; i < panels.Count; ++i)
            keyed.Add(new KeyValuePair<int, UIPanelBase>(i, panels[i]));
        keyed.Sort((a, b) =>
        {
            int byIndex = UIPanelBase.CompareByIndex(a.Value, b.Value);
            return byIndex != 0 ? byIndex : a.Key - b.Key;
        });
        panels.Clear();
        foreach (KeyValuePair<int, UIPanelBase> pair in keyed)
            panels.Add(pair.Value);
    }

    public virtual void HideOthers()
    {
        if (!started || !deactivateHidden)
            return;
        foreach (UIPanelBase p in panels)
            if (p != null && p != currentPanel)
                p.gameObject.SetActiveRecursively(false);
    }

    public UIPanelBase CurrentPanel { get { return currentPanel; } }

    public int TransitionsRunning { get { return runningCount; } }

    // --- Moving ------------------------------------------------------------------------------------

    private void RunTransition(UIPanelBase p, int t)
    {
        p.StartTransition(t);
        if (p.runningTransition != null)
        {
            if (m_OnPanelDone == null)
                m_OnPanelDone = OnPanelDone;
            p.AddTransitionDoneCallback(m_OnPanelDone);
            ++runningCount;
        }
    }

    private void OnPanelDone(UIPanelBase panel, YQTransition transition)
    {
        --runningCount;
    }

    private void Show(UIPanelBase p, int t)
    {
        if (deactivateHidden && !p.gameObject.active)
        {
            p.Start();
            p.gameObject.SetActiveRecursively(true);
        }
        RunTransition(p, t);
    }

    private void DismissCurrent(int t)
    {
        if (currentPanel != null)
            RunTransition(currentPanel, t);
    }

    private void AppendDismissal()
    {
        if (history.Count == 0 || history[history.Count - 1] != null)
            history.Add(null);
    }

    public bool MoveForward()
    {
        EnsureStarted();
        if (panels.Count == 0)
            return false;
        int i = currentPanel != null ? panels.IndexOf(currentPanel) : -1;
        if (i >= panels.Count - 1)
        {
            if (!circular)
            {
                if (dismissAtEnds)
                {
                    DismissCurrent(2);
                    currentPanel = null;
                    AppendDismissal();
                }
                return false;
            }
            i = -1;
        }
        DismissCurrent(2);
        currentPanel = panels[i + 1];
        history.Add(currentPanel);
        Show(currentPanel, 0);
        return i + 1 < panels.Count - 1 || circular;
    }

    public bool MoveBack()
    {
        EnsureStarted();
        if (panels.Count == 0)
            return false;
        if (!linearBack)
        {
            if (history.Count < 2)
            {
                if (dismissAtEnds)
                {
                    DismissCurrent(3);
                    currentPanel = null;
                    AppendDismissal();
                }
                return false;
            }
            history.RemoveAt(history.Count - 1);
            DismissCurrent(3);
            currentPanel = history.Count > 0 ? history[history.Count - 1] : null;
            if (currentPanel != null)
                Show(currentPanel, 1);
            return history.Count >= 2;
        }
        int i = currentPanel != null ? panels.IndexOf(currentPanel) : -1;
        if (i < 1)
        {
            if (!circular)
            {
                if (dismissAtEnds)
                {
                    DismissCurrent(3);
                    currentPanel = null;
                }
                return false;
            }
            i = panels.Count;
        }
        DismissCurrent(3);
        currentPanel = panels[i - 1];
        Show(currentPanel, 1);
        return i - 1 >= 1 || circular;
    }

    // Direction 0 forward, 1 back, 2 automatic.
    public void BringIn(UIPanelBase p, int direction)
    {
        EnsureStarted();
        BringInPanel(p, direction);
    }

    private UIPanelBase BringInPanel(UIPanelBase p, int direction)
    {
        if (p == null || p == currentPanel)
            return null;
        if (direction == 2)
            direction = currentPanel == null ? 0 : p.index < currentPanel.index ? 1 : 0;
        UIPanelBase old = currentPanel;
        DismissCurrent(direction == 0 ? 2 : 3);
        currentPanel = p;
        history.Add(p);
        Show(p, direction == 0 ? 0 : 1);
        return old;
    }

    public void BringIn(UIPanelBase p) { BringIn(p, 2); }
    public void BringIn(string panelName, int direction) { BringIn(PanelNamed(panelName), direction); }
    public void BringIn(string panelName) { BringIn(panelName, 2); }
    public void BringIn(int panelIndex) { BringIn(panelIndex, 2); }

    public void BringIn(int panelIndex, int direction)
    {
        EnsureStarted();
        UIPanelBase p = PanelWithIndex(panelIndex);
        if (p != null)
            BringInPanel(p, direction);
    }

    public void BringInImmediate(UIPanelBase p, int direction)
    {
        EnsureStarted();
        Immediate(p, direction);
    }

    private void Immediate(UIPanelBase p, int direction)
    {
        if (p == null || p == currentPanel)
            return;
        int d = direction == 2 ? (currentPanel == null ? 0 : p.index < currentPanel.index ? 1 : 0) : direction;
        UIPanelBase old = BringInPanel(p, d);
        if (old != null)
            FinishTransition(old, d == 0 ? 2 : 3);
        FinishTransition(p, d == 0 ? 0 : 1);
    }

    private static void FinishTransition(UIPanelBase p, int t)
    {
        YQTransition transition = p.GetTransition(t);
        if (transition != null)
            transition.End();
    }

    public void BringInImmediate(UIPanelBase p) { BringInImmediate(p, 2); }
    public void BringInImmediate(string panelName, int direction) { BringInImmediate(PanelNamed(panelName), direction); }
    public void BringInImmediate(string panelName) { BringInImmediate(panelName, 2); }
    public void BringInImmediate(int panelIndex) { BringInImmediate(panelIndex, 2); }

    public void BringInImmediate(int panelIndex, int direction)
    {
        EnsureStarted();
        UIPanelBase p = PanelWithIndex(panelIndex);
        if (p != null)
            Immediate(p, direction);
    }

    public void Dismiss(int direction)
    {
        EnsureStarted();
        DismissPanel(direction);
    }

    private UIPanelBase DismissPanel(int direction)
    {
        UIPanelBase old = currentPanel;
        DismissCurrent(direction == 0 ? 2 : 3);
        currentPanel = null;
        if (history.Count > 0 && history[history.Count - 1] != null)
            history.Add(null);
        return old;
    }

    public void Dismiss() { Dismiss(2); }

    public void DismissImmediate(int direction)
    {
        EnsureStarted();
        UIPanelBase old = DismissPanel(direction);
        if (old != null)
            FinishTransition(old, direction == 0 ? 2 : 3);
    }

    public void DismissImmediate() { DismissImmediate(2); }

    private UIPanelBase PanelNamed(string panelName)
    {
        EnsureStarted();
        foreach (UIPanelBase p in panels)
            if (p != null && string.Equals(p.name, panelName, StringComparison.OrdinalIgnoreCase))
                return p;
        return null;
    }

    private UIPanelBase PanelWithIndex(int panelIndex)
    {
        foreach (UIPanelBase p in panels)
            if (p != null && p.index == panelIndex)
                return p;
        Debug.LogWarning(kNoPanelWarning + panelIndex);
        return null;
    }

    // --- IUIHost -----------------------------------------------------------------------------------

    public void AttachChild(GameObject go)
    {
        UIPanelBase panel = go != null ? go.GetComponent(typeof(UIPanelBase)) as UIPanelBase : null;
        if (panel == null || panels.Contains(panel))
            return;
        panels.Add(panel);
        SortPanels();
        panel.Container = this;
    }

    public void DetachChild(GameObject go)
    {
        UIPanelBase panel = go != null ? go.GetComponent(typeof(UIPanelBase)) as UIPanelBase : null;
        if (panel == null)
            return;
        panels.Remove(panel);
        panel.Container = null;
    }

    public void AttachSubject(GameObject go) { }
    public void DetachSubject(GameObject go) { }

    public void MakeChild(GameObject go)
    {
        AttachChild(go);
        go.transform.parent = transform;
    }

    // --- IUIObject ---------------------------------------------------------------------------------

    public bool InputEnabled
    {
        get { return inputEnabled; }
        set { inputEnabled = value; }
    }

    public bool ReleaseTargetOnDisable { get { return false; } set { } }
    public IUIObject AsControl(ref POINTER_INFO pointer) { return this; }

    public IUIHost Container
    {
        get { return container; }
        set { container = value; }
    }

    public GameObject GetGameObject() { return gameObject; }
    public Transform GetTransform() { return transform; }
    public string GetName() { return name; }

    public bool OfferContainer(IUIHost host)
    {
        return UIHosting.Offer(transform, host, accepted => container = accepted);
    }

    public bool ClaimFocus() { return false; }
    public void HandleInput(POINTER_INFO pointer) { }
    public void SetInputCallback(InputCallback callback) { inputCallback = callback; }
    public void AddInputCallback(InputCallback callback) { inputCallback += callback; }
    public void RemoveInputCallback(InputCallback callback) { inputCallback -= callback; }
    public void SetChangeCallback(ChangeCallback callback) { changeCallback = callback; }
    public void AddChangeCallback(ChangeCallback callback) { changeCallback += callback; }
    public void RemoveChangeCallback(ChangeCallback callback) { changeCallback -= callback; }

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
}
