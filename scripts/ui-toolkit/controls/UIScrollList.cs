using System;
using System.Collections.Generic;
using VantleEngine;

// An ordered list of items laid out along one axis in a viewable area centred on the list, scrolled by
// moving one child (the mover) that carries them; only the items in view are shown.
public class UIScrollList : MonoBehaviour, IUIObject
{
    public const string MoverName = "Mover";
    private const string HolderName = "Held rows";

    public UISlider slider;
    public Camera renderCamera;
    public GameObject[] sceneItems = new GameObject[0];
    public ScrollListPrefabItem[] prefabItems = new ScrollListPrefabItem[0];
    public MonoBehaviour targetScript;
    public string targetMethod;
    public SpriteBatcher spriteBatcher;
    [NonSerialized] public IUIListObject selectedItem;
    [NonSerialized] public IUIListObject lastClickedControl;
    [NonSerialized] public GameObject mover;
    [NonSerialized] public List<IUIListObject> items = new List<IUIListObject>();
    [NonSerialized] public List<IUIListObject> visibleItems = new List<IUIListObject>();
    [NonSerialized] public List<IUIListObject> tempVisibleItems = new List<IUIListObject>();
    [NonSerialized] public IUIHost container;
    [NonSerialized] public InputCallback inputCallback;
    [NonSerialized] public ChangeCallback changeCallback;
    [NonSerialized] public Action<IUIListObject> itemSnappedHandler;
    [NonSerialized] public List<IUIListObject> newItems = new List<IUIListObject>();
    [NonSerialized] public EasingFunction easing;
    [NonSerialized] public IUIListObject snappedItem;
    [NonSerialized] public DragDropCallback dragDropCallback;
    public bool touchScroll = true;
    public float scrollWheelFactor = 100f;
    public float scrollDecelCoef = 0.04f;
    public bool snap;
    public float minSnapDuration = 1f;
    public EASING_TYPE snapEasing = (EASING_TYPE)22;
    public ScrollOrientation orientation = ScrollOrientation.Horizontal;
    public ItemDirection direction = ItemDirection.TopLeftFirst;
    public ItemAlignment alignment = ItemAlignment.Center;
    public Vector2 viewableArea = Vector2.zero;
    [NonSerialized] public Vector2 viewableAreaActual = Vector2.zero;
    public bool unitsInPixels;
    [NonSerialized] public Rect3D clippingRect;
    public float itemSpacing;
    [NonSerialized] public float itemSpacingActual;
    public bool spacingAtEnds = true;
    public float extraEndSpacing;
    [NonSerialized] public float extraEndSpacingActual;
    public bool activateWhenAdding = true;
    public bool clipContents = true;
    public bool clipWhenMoving;
    public bool positionItemsImmediately = true;
    public float dragThreshold = float.NaN;
    public bool detargetOnDisable;
    public bool repositionOnEnable = true;
    [NonSerialized] public float contentExtent;
    [NonSerialized] public float scrollPosition;
    [NonSerialized] public bool inputEnabled = true;
    [NonSerialized] public bool releaseTargetOnDisable;
    [NonSerialized] public Vector3 cachedPosition;
    [NonSerialized] public Quaternion cachedRotation;
    [NonSerialized] public Vector3 cachedScale;
    [NonSerialized] public bool started;
    [NonSerialized] public bool awake;
    [NonSerialized] public bool positionsDirty;
    [NonSerialized] public bool inertiaActive;
    [NonSerialized] public bool noTouch = true;
    [NonSerialized] public float smoothedVelocity;
    [NonSerialized] public float overscrollAllowance;
    [NonSerialized] public float scrollDelta;
    [NonSerialized] public float lowVelocityLog = -4f;
    [NonSerialized] public float lastTime;
    [NonSerialized] public float frameDelta;
    [NonSerialized] public float velocitySampleInterval = 0.06f;
    [NonSerialized] public float timeAccumulator;
    [NonSerialized] public float lerpFactor;
    [NonSerialized] public float amtOfPlay;
    [NonSerialized] public float snapDuration, snapStart, snapTarget, snapDelta, snapElapsed;
    [NonSerialized] public bool snapping;
    [NonSerialized] public bool dragged;
    [NonSerialized] public float worldUnitsPerScreenPixel;

    public static UIScrollList Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIScrollList Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIScrollList>(name, position, rotation);
    }

    // --- Life ------------------------------------------------------------------------------------

    public virtual void Awake()
    {
        if (awake)
            return;
        awake = true;
        mover = new GameObject(MoverName);
        mover.transform.parent = transform;
        mover.transform.localPosition = Vector3.zero;
        mover.transform.localRotation = Quaternion.identity;
        mover.transform.localScale = Vector3.one;
        if (direction == ItemDirection.BottomRightFirst)
            scrollPosition = 1f;
        easing = YQAnimation.GetEasing(snapEasing);
        lerpFactor = velocitySampleInterval / 0.045f;
    }

    public virtual void Start()
    {
        if (started)
            return;
        started = true;
        SetupCameraAndSizes();
        lastTime = Time.realtimeSinceStartup;
        cachedPosition = transform.position;
        cachedRotation = transform.rotation;
        cachedScale = transform.lossyScale;
        UpdateClippingRect();
        if (slider != null)
        {
            slider.AddChangeCallback(SliderMoved);
            slider.AddInputCallback(SliderInput);
        }
        if (collider == null && touchScroll)
        {
            BoxCollider box = (BoxCollider)gameObject.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(viewableAreaActual.x, viewableAreaActual.y, 0.001f);
            box.center = new Vector3(0f, 0f, 0.01f);
            box.isTrigger = true;
        }
        foreach (GameObject go in sceneItems)
            if (go != null)
                AddItem(go);
        for (int i = 0; i < prefabItems.Length; ++i)
        {
            ScrollListPrefabItem entry = prefabItems[i];
            if (entry == null)
                continue;
            string text = string.IsNullOrEmpty(entry.text) ? null : entry.text;
            if (entry.item == null && prefabItems[0] != null && prefabItems[0].item != null)
                CreateItem(prefabItems[0].item, text);
            else if (entry.item != null)
                CreateItem(entry.item, text);
        }
        if (float.IsNaN(dragThreshold))
            dragThreshold = UIManager.Exists() ? UIManager.instance.dragThreshold : 8f;
    }

    private void EnsureStarted()
    {
        if (!awake)
            Awake();
        if (!started)
            Start();
    }

    // Edit time: the outline of the viewable area.
    public void OnDrawGizmos()
    {
        SetupCameraAndSizes();
        Vector3 scale = transform.lossyScale;
        Vector3 right = transform.TransformDirection(Vector3.right) * (0.5f * viewableAreaActual.x * scale.x);
        Vector3 up = transform.TransformDirection(Vector3.up) * (0.5f * viewableAreaActual.y * scale.y);
        Vector3 c = transform.position;
        Gizmos.color = new Color(1f, 0f, 0.5f, 1f);
        Gizmos.DrawLine(c - right + up, c + right + up);
        Gizmos.DrawLine(c + right + up, c + right - up);
        Gizmos.DrawLine(c + right - up, c - right - up);
        Gizmos.DrawLine(c - right - up, c - right + up);
    }

    public void SetupCameraAndSizes()
    {
        if (renderCamera == null)
        {
            if (UIManager.Exists() && UIManager.instance.uiCameras != null && UIManager.instance.uiCameras.Length > 0 &&
                UIManager.instance.uiCameras[0] != null && UIManager.instance.uiCameras[0].camera != null)
                renderCamera = UIManager.instance.uiCameras[0].camera;
            else
                renderCamera = Camera.main;
        }
        if (unitsInPixels && renderCamera != null)
        {
            CalcScreenToWorldUnits();
            viewableAreaActual = viewableArea * worldUnitsPerScreenPixel;
            itemSpacingActual = itemSpacing * worldUnitsPerScreenPixel;
            extraEndSpacingActual = extraEndSpacing * worldUnitsPerScreenPixel;
        }
        else
        {
            viewableAreaActual = viewableArea;
            itemSpacingActual = itemSpacing;
            extraEndSpacingActual = extraEndSpacing;
        }
    }

    private float UnitsPerPixel(Camera cam)
    {
        Plane plane = new Plane(cam.transform.forward, cam.transform.position);
        float d = plane.GetDistanceToPoint(transform.position);
        return Vector3.Distance(cam.ScreenToWorldPoint(new Vector3(0f, 1f, d)),
                                cam.ScreenToWorldPoint(new Vector3(0f, 0f, d)));
    }

    public void CalcScreenToWorldUnits()
    {
        worldUnitsPerScreenPixel = UnitsPerPixel(renderCamera);
    }

    public void SetViewableAreaPixelDimensions(Camera cam, float width, float height)
    {
        float units = UnitsPerPixel(cam);
        viewableAreaActual = new Vector2(width * units, height * units);
        UpdateClippingRect();
        RepositionItems();
    }

    public void UpdateClippingRect()
    {
        float w = viewableAreaActual.x, h = viewableAreaActual.y;
        Matrix4x4 m = transform.localToWorldMatrix;
        clippingRect = new Rect3D(m.MultiplyPoint3x4(new Vector3(-w / 2f, h / 2f, 0f)),
                                  m.MultiplyPoint3x4(new Vector3(w / 2f, h / 2f, 0f)),
                                  m.MultiplyPoint3x4(new Vector3(-w / 2f, -h / 2f, 0f)));
        foreach (IUIListObject item in items)
            if (item.TextObject != null)
                item.TextObject.SetClippingRect(clippingRect);
    }

    public virtual void OnEnable()
    {
        ReleaseAll();
        gameObject.SetActiveRecursively(true);
        if (repositionOnEnable)
            RepositionItems();
        ClipItems();
    }

    public virtual void OnDisable()
    {
        if (!Application.isPlaying)
            return;
        if (TweenAnimator.Exists())
        {
            TweenAnimator.instance.Stop(gameObject);
            TweenAnimator.instance.Stop(this);
        }
        if (detargetOnDisable && UIManager.Exists())
            UIManager.instance.ReleaseTarget(this);
    }

    // --- Rows out of view ------------------------------------------------------------------------

    // A row the list has deactivated waits under the holder, a still sibling of the mover, with the local values it
    // has in the mover's space: moving the mover then carries, and notifies, only the rows in view. The row goes
    // back under the mover before the list shows it, removes it or activates its whole object.
    private GameObject holder;
    private readonly HashSet<IUIListObject> held = new HashSet<IUIListObject>(SameItem.Comparer);

    private sealed class SameItem : IEqualityComparer<IUIListObject>
    {
        public static readonly SameItem Comparer = new SameItem();
        public bool Equals(IUIListObject a, IUIListObject b) { return ReferenceEquals(a, b); }
        public int GetHashCode(IUIListObject item)
        {
            return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(item);
        }
    }

    private static void MoveKeepingLocals(Transform t, Transform parent)
    {
        Vector3 position = t.localPosition, scale = t.localScale;
        Quaternion rotation = t.localRotation;
        t.parent = parent;
        t.localRotation = rotation;
        t.localScale = scale;
        t.localPosition = position;
    }

    // A row someone else has moved out of the mover is left where it is.
    private void Hold(IUIListObject item)
    {
        if (mover == null || held.Contains(item))
            return;
        Transform t = item.GetTransform();
        if (t.parent != mover.transform)
            return;
        if (holder == null)
        {
            holder = new GameObject(HolderName);
            holder.transform.parent = transform;
            holder.transform.localPosition = Vector3.zero;
            holder.transform.localRotation = Quaternion.identity;
            holder.transform.localScale = Vector3.one;
        }
        held.Add(item);
        MoveKeepingLocals(t, holder.transform);
    }

    private void Release(IUIListObject item)
    {
        if (!held.Remove(item))
            return;
        Transform t = item.GetTransform();
        if (holder != null && mover != null && t.parent == holder.transform)
            MoveKeepingLocals(t, mover.transform);
    }

    private void ReleaseAll()
    {
        if (held.Count == 0)
            return;
        foreach (IUIListObject item in items)
            Release(item);
        held.Clear();
    }

    // --- Items -----------------------------------------------------------------------------------

    public int Count { get { return items.Count; } }

    public IUIListObject GetItem(int index)
    {
        return index >= 0 && index < items.Count ? items[index] : null;
    }

    public void AddItem(GameObject go)
    {
        IUIListObject item = go.GetComponent(typeof(IUIListObject)) as IUIListObject;
        if (item == null)
        {
            Debug.LogWarning("\"" + go.name + "\" has no list item for list \"" + name + "\"; it is not added.");
            return;
        }
        AddItem(item, null);
    }

    public void AddItem(IUIListObject item) { AddItem(item, null); }

    public void AddItem(IUIListObject item, string text)
    {
        EnsureStarted();
        InsertItem(item, items.Count, text);
    }

    public void InsertItem(IUIListObject item, int position) { InsertItem(item, position, null); }

    public void InsertItem(IUIListObject item, int position, string text)
    {
        EnsureStarted();
        GameObject go = item.GetGameObject();
        if (activateWhenAdding && !go.active)
            go.SetActiveRecursively(true);
        if (!gameObject.active)
            go.SetActiveRecursively(false);
        go.layer = gameObject.layer;
        if (container != null)
            container.AttachChild(go);
        Transform t = item.GetTransform();
        t.parent = mover.transform;
        t.localRotation = Quaternion.identity;
        t.localScale = Vector3.one;
        t.localPosition = Vector3.zero;
        item.List = this;
        if (text != null)
            item.Text = text;
        int index = Mathf.Clamp(position, 0, items.Count);
        if (clipContents)
        {
            item.Hide(true);
            if (!item.Managed)
            {
                go.SetActiveRecursively(false);
                Hold(item);
            }
        }
        item.Index = index;
        newItems.Add(item);
        if (index == items.Count)
        {
            items.Add(item);
            visibleItems.Add(item);
        }
        else
        {
            positionsDirty = true;
            items.Insert(index, item);
            if (visibleItems.Count == 0)
                visibleItems.Add(item);
            else if (index > 0)
            {
                int k = visibleItems.IndexOf(items[index - 1]);
                if (k == -1)
                {
                    if (visibleItems[0].Index < index)
                        visibleItems.Add(item);
                    else
                        visibleItems.Insert(0, item);
                }
                else
                    visibleItems.Insert(k + 1, item);
            }
        }
        if (positionItemsImmediately)
            LayOutPending();
    }

    private void LayOutPending()
    {
        if (positionsDirty)
            RepositionItems();
        else
            PositionNewItems();
        positionsDirty = false;
        newItems.Clear();
    }

    public IUIListObject CreateItem(GameObject prefab) { EnsureStarted(); return CreateItem(prefab, items.Count, null); }
    public IUIListObject CreateItem(GameObject prefab, string text) { EnsureStarted(); return CreateItem(prefab, items.Count, text); }
    public IUIListObject CreateItem(GameObject prefab, int position) { EnsureStarted(); return CreateItem(prefab, position, null); }

    public IUIListObject CreateItem(GameObject prefab, int position, string text)
    {
        IUIListObject source = prefab.GetComponent(typeof(IUIListObject)) as IUIListObject;
        if (source == null)
            return null;
        source.RenderCamera = renderCamera;
        GameObject made;
        if (spriteBatcher != null)
        {
            if (source.IsContainer())
            {
                made = (GameObject)Instantiate(prefab);
                foreach (Component c in made.GetComponentsInChildren(typeof(SpriteRoot)))
                    spriteBatcher.AddSprite((SpriteRoot)c);
            }
            else
            {
                SpriteRoot sprite = spriteBatcher.CreateSprite(prefab);
                if (sprite == null)
                    return null;
                made = sprite.gameObject;
            }
        }
        else
            made = (GameObject)Instantiate(prefab);
        IUIListObject item = made.GetComponent(typeof(IUIListObject)) as IUIListObject;
        if (item == null)
            return null;
        InsertItem(item, position, text);
        return item;
    }

    public void RemoveItem(IUIListObject item, bool destroy)
    {
        int index = items.IndexOf(item);
        if (index >= 0)
            RemoveItem(index, destroy);
    }

    public void RemoveItem(int index, bool destroy)
    {
        if (index < 0 || index >= items.Count)
            return;
        IUIListObject item = items[index];
        if (container != null)
            container.DetachChild(item.GetGameObject());
        if (selectedItem == item)
        {
            selectedItem = null;
            item.Selected = false;
        }
        if (lastClickedControl != null && (lastClickedControl == item || lastClickedControl.Container == item))
            lastClickedControl = null;
        visibleItems.Remove(item);
        Release(item);
        if (destroy)
        {
            item.Delete();
            Destroy(item.GetGameObject());
        }
        else
        {
            item.GetTransform().parent = null;
            item.GetGameObject().SetActiveRecursively(false);
        }
        items.RemoveAt(index);
        PositionItems();
    }

    public void ClearList(bool destroy)
    {
        foreach (IUIListObject item in items)
            if (container != null)
                container.DetachChild(item.GetGameObject());
        selectedItem = null;
        lastClickedControl = null;
        ReleaseAll();
        foreach (IUIListObject item in items)
        {
            item.GetTransform().parent = null;
            if (destroy)
                Destroy(item.GetGameObject());
            else
                item.GetGameObject().SetActiveRecursively(false);
        }
        visibleItems.Clear();
        items.Clear();
        PositionItems();
    }

    public IUIListObject SelectedItem
    {
        get { return selectedItem; }
        set
        {
            if (selectedItem != null)
                selectedItem.Selected = false;
            selectedItem = value;
            if (value != null)
                value.Selected = true;
        }
    }

    public void SetSelectedItem(int index)
    {
        IUIListObject old = selectedItem;
        if (old != null)
            old.Selected = false;
        if (index >= 0 && index < items.Count)
        {
            selectedItem = items[index];
            selectedItem.Selected = true;
            if (selectedItem != old && changeCallback != null)
                changeCallback(this);
        }
        else
        {
            selectedItem = null;
            if (old != null && changeCallback != null)
                changeCallback(this);
        }
    }

    public IUIListObject LastClickedControl { get { return lastClickedControl; } }

    public void DidClick(IUIListObject item)
    {
        if (selectedItem != null)
            selectedItem.Selected = false;
        selectedItem = item;
        item.Selected = true;
        DidSelect(item);
    }

    public void DidSelect(IUIListObject item)
    {
        lastClickedControl = item;
        if (targetScript != null)
            targetScript.Invoke(targetMethod, 0f);
        if (changeCallback != null)
            changeCallback(this);
    }

    public float ContentExtent { get { return contentExtent; } }
    public float ScrollableAmount { get { return amtOfPlay; } }

    // --- Layout ----------------------------------------------------------------------------------

    private float EndGap { get { return spacingAtEnds ? itemSpacingActual : 0f; } }

    private float Cross(IUIListObject item)
    {
        Vector2 tl = item.TopLeftEdge, br = item.BottomRightEdge;
        float w = viewableAreaActual.x, h = viewableAreaActual.y;
        if (orientation == ScrollOrientation.Horizontal)
            return alignment == ItemAlignment.TopOrLeft ? h / 2f - tl.y
                 : alignment == ItemAlignment.BottomOrRight ? -h / 2f - br.y : 0f;
        return alignment == ItemAlignment.TopOrLeft ? -w / 2f - tl.x
             : alignment == ItemAlignment.BottomOrRight ? w / 2f - br.x : 0f;
    }

    private float Length(IUIListObject item)
    {
        Vector2 tl = item.TopLeftEdge, br = item.BottomRightEdge;
        return orientation == ScrollOrientation.Horizontal ? br.x - tl.x : tl.y - br.y;
    }

    public void PositionNewItems()
    {
        float growth = 0f;
        float w = viewableAreaActual.x, h = viewableAreaActual.y, s = itemSpacingActual, e = extraEndSpacingActual;
        bool horizontal = orientation == ScrollOrientation.Horizontal;
        bool first = direction == ItemDirection.TopLeftFirst;
        foreach (IUIListObject n in newItems)
        {
            if (n == null)
                continue;
            IUIListObject item = items[n.Index];
            item.FindOuterEdges();
            item.UpdateCollider();
            Vector2 tl = item.TopLeftEdge, br = item.BottomRightEdge;
            float along;
            if (item.Index > 0)
            {
                IUIListObject p = items[item.Index - 1];
                Vector3 pp = p.GetTransform().localPosition;
                if (horizontal)
                    along = first ? pp.x + p.BottomRightEdge.x + s - tl.x : pp.x - p.BottomRightEdge.x - s + tl.x;
                else
                    along = first ? pp.y + p.BottomRightEdge.y - s - tl.y : pp.y - p.BottomRightEdge.y + s + tl.y;
                growth += s;
            }
            else if (horizontal)
                along = first ? -w / 2f - tl.x + EndGap + e : w / 2f - br.x - EndGap - e;
            else
                along = first ? h / 2f - tl.y - EndGap - e : -h / 2f - br.y + EndGap + e;
            float cross = Cross(item);
            item.GetTransform().localPosition = horizontal ? new Vector3(along, cross, 0f) : new Vector3(cross, along, 0f);
            growth += Length(item);
        }
        UpdateContentExtents(growth);
        ClipItems();
        newItems.Clear();
    }

    public void PositionItems() { Layout(false); }
    public void RepositionItems() { Layout(true); }

    private void Layout(bool refreshEdges)
    {
        contentExtent = 0f;
        float w = viewableAreaActual.x, h = viewableAreaActual.y, s = itemSpacingActual, e = extraEndSpacingActual;
        bool horizontal = orientation == ScrollOrientation.Horizontal;
        bool first = direction == ItemDirection.TopLeftFirst;
        float cursor = horizontal ? (first ? -w / 2f + EndGap + e : w / 2f - EndGap - e)
                                  : (first ? h / 2f - EndGap - e : -h / 2f + EndGap + e);
        float sign = horizontal == first ? 1f : -1f;
        for (int i = 0; i < items.Count; ++i)
        {
            IUIListObject item = items[i];
            if (refreshEdges)
            {
                item.FindOuterEdges();
                item.UpdateCollider();
            }
            Vector2 tl = item.TopLeftEdge, br = item.BottomRightEdge;
            float cross = Cross(item);
            if (horizontal)
                item.GetTransform().localPosition = new Vector3(cursor - (first ? tl.x : br.x), cross, 0f);
            else
                item.GetTransform().localPosition = new Vector3(cross, cursor - (first ? tl.y : br.y), 0f);
            float step = Length(item) + s;
            contentExtent += step;
            cursor += sign * step;
            item.Index = i;
        }
        if (items.Count > 0)
            contentExtent -= s;
        UpdateContentExtents(0f);
        ClipItems();
    }

    public void UpdateContentExtents(float change)
    {
        float old = amtOfPlay;
        float ends = (spacingAtEnds ? 2f * itemSpacingActual : 0f) + 2f * extraEndSpacingActual;
        contentExtent += change;
        float length = orientation == ScrollOrientation.Horizontal ? viewableAreaActual.x : viewableAreaActual.y;
        amtOfPlay = contentExtent + ends - length;
        overscrollAllowance = amtOfPlay > 0f ? 0.5f * length / amtOfPlay : 0f;
        ApplyScrollPosition(ScrollMath.KeepOffset(old, scrollPosition, amtOfPlay));
    }

    // The far edge of an item along the item order, in the mover's space.
    private float FarEdge(IUIListObject item)
    {
        Vector3 p = item.GetTransform().localPosition;
        bool first = direction == ItemDirection.TopLeftFirst;
        if (orientation == ScrollOrientation.Horizontal)
            return p.x + (first ? item.BottomRightEdge.x : item.TopLeftEdge.x);
        return p.y + (first ? item.BottomRightEdge.y : item.TopLeftEdge.y);
    }

    // Whether a far edge has passed the boundary the items come in by, or reached the one they leave by.
    private bool PastEntry(float edge, float lo, float hi)
    {
        bool increasing = orientation == ScrollOrientation.Horizontal ? direction == ItemDirection.TopLeftFirst
                                                                      : direction == ItemDirection.BottomRightFirst;
        return increasing ? edge > lo : edge < hi;
    }

    private bool AtExit(float edge, float lo, float hi)
    {
        bool increasing = orientation == ScrollOrientation.Horizontal ? direction == ItemDirection.TopLeftFirst
                                                                      : direction == ItemDirection.BottomRightFirst;
        return increasing ? edge >= hi : edge <= lo;
    }

    // The item gets its colliders back before it is activated: a box the activation finds collapsed cannot
    // be made again, and the row would never take a touch.
    private void Show(IUIListObject item)
    {
        Release(item);
        GameObject go = item.GetGameObject();
        item.Hide(false);
        if (!go.active)
            go.SetActiveRecursively(true);
    }

    private void HideItem(IUIListObject item)
    {
        item.Hide(true);
        if (!item.Managed)
        {
            item.GetGameObject().SetActiveRecursively(false);
            Hold(item);
        }
    }

    // The window of the clipping pass and its search test, kept so that a drag allocates nothing per step.
    private float clipLo, clipHi;
    private Func<int, bool> pastEntryTest;

    public void ClipItems()
    {
        if (mover == null || items.Count == 0 || !clipContents || !gameObject.active)
            return;
        bool horizontal = orientation == ScrollOrientation.Horizontal;
        float length = horizontal ? viewableAreaActual.x : viewableAreaActual.y;
        float m = horizontal ? mover.transform.localPosition.x : mover.transform.localPosition.y;
        clipLo = -length / 2f - m;
        clipHi = length / 2f - m;
        float lo = clipLo, hi = clipHi;
        if (pastEntryTest == null)
            pastEntryTest = i => PastEntry(FarEdge(items[i]), clipLo, clipHi);
        int firstIndex = ScrollMath.FirstVisible(items.Count, scrollPosition, pastEntryTest);
        if (firstIndex < 0)
            return;
        IUIListObject head = items[firstIndex];
        tempVisibleItems.Add(head);
        Show(head);
        head.ClipRect = clippingRect;
        if (!AtExit(FarEdge(head), lo, hi))
            for (int i = firstIndex + 1; i < items.Count; ++i)
            {
                IUIListObject item = items[i];
                Show(item);
                tempVisibleItems.Add(item);
                if (AtExit(FarEdge(item), lo, hi))
                {
                    item.ClipRect = clippingRect;
                    break;
                }
                item.Clipped = false;
            }
        int newFirst = tempVisibleItems[0].Index, newLast = tempVisibleItems[tempVisibleItems.Count - 1].Index;
        if (visibleItems.Count > 0)
        {
            if (visibleItems[0].Index > newLast || visibleItems[visibleItems.Count - 1].Index < newFirst)
                foreach (IUIListObject old in visibleItems)
                    HideItem(old);
            else
            {
                for (int i = 0; i < visibleItems.Count && visibleItems[i].Index < newFirst; ++i)
                    HideItem(visibleItems[i]);
                for (int i = visibleItems.Count - 1; i >= 0 && visibleItems[i].Index > newLast; --i)
                    HideItem(visibleItems[i]);
            }
        }
        List<IUIListObject> swap = visibleItems;
        visibleItems = tempVisibleItems;
        tempVisibleItems = swap;
        tempVisibleItems.Clear();
    }

    // --- Scrolling -------------------------------------------------------------------------------

    public float ScrollPosition
    {
        get { return scrollPosition; }
        set { ScrollListTo(value); }
    }

    public void ScrollListTo(float position)
    {
        smoothedVelocity = 0f;
        scrollDelta = 0f;
        ApplyScrollPosition(position);
    }

    public void ApplyScrollPosition(float position)
    {
        if (float.IsNaN(position) || mover == null)
            return;
        float offset = Mathf.Max(amtOfPlay, 0f) * position;
        bool first = direction == ItemDirection.TopLeftFirst;
        if (orientation == ScrollOrientation.Vertical)
            mover.transform.localPosition = new Vector3(0f, offset * (first ? 1f : -1f), 0f);
        else
            mover.transform.localPosition = new Vector3(offset * (first ? -1f : 1f), 0f, 0f);
        scrollPosition = position;
        ClipItems();
        if (slider != null)
            slider.Value = scrollPosition;
    }

    public IUIListObject SnappedItem { get { return snappedItem; } }

    public void ScrollToItem(IUIListObject item, float duration) { ScrollToItem(item, duration, snapEasing); }

    public void ScrollToItem(int index, float duration) { ScrollToItem(index, duration, snapEasing); }

    public void ScrollToItem(int index, float duration, EASING_TYPE easingType)
    {
        if (index >= 0 && index < items.Count)
            ScrollToItem(items[index], duration, easingType);
    }

    public void ScrollToItem(IUIListObject item, float duration, EASING_TYPE easingType)
    {
        snappedItem = item;
        if (newItems.Count > 0)
            LayOutPending();
        Vector3 p = item.GetTransform().localPosition;
        float target = 0f;
        if (amtOfPlay > 0f)
        {
            bool first = direction == ItemDirection.TopLeftFirst;
            if (orientation == ScrollOrientation.Horizontal)
                target = Mathf.Clamp01((first ? p.x : -p.x) / amtOfPlay);
            else
                target = Mathf.Clamp01((first ? -p.y : p.y) / amtOfPlay);
        }
        snapTarget = target;
        easing = YQAnimation.GetEasing(easingType);
        snapStart = scrollPosition;
        snapDelta = target - scrollPosition;
        snapDuration = duration;
        snapElapsed = 0f;
        snapping = true;
        scrollDelta = 0f;
        inertiaActive = false;
        if (itemSnappedHandler != null)
            itemSnappedHandler(item);
    }

    public void SnapToNearestItem()
    {
        if (items.Count == 0)
            return;
        float duration;
        float predicted = ScrollMath.PredictStop(scrollPosition, scrollDelta, scrollDecelCoef, Time.fixedDeltaTime,
                                                 minSnapDuration, out duration);
        if (predicted >= 1f)
        {
            ScrollToItem(items.Count - 1, duration);
            return;
        }
        if (predicted <= 0f)
        {
            ScrollToItem(0, duration);
            return;
        }
        int i = (int)Mathf.Clamp((items.Count - 1) * predicted, 0f, items.Count - 1);
        bool horizontal = orientation == ScrollOrientation.Horizontal;
        bool first = direction == ItemDirection.TopLeftFirst;
        float sign = horizontal ? (first ? -1f : 1f) : (first ? 1f : -1f);
        Func<int, float> distance = k =>
        {
            Vector3 p = items[k].GetTransform().localPosition;
            return Mathf.Abs(predicted + sign * (horizontal ? p.x : p.y) / amtOfPlay);
        };
        float best = distance(i);
        int step = -1;
        if (i + 1 < items.Count && distance(i + 1) < best)
        {
            ++i;
            best = distance(i);
            step = 1;
        }
        while (i + step >= 0 && i + step < items.Count && distance(i + step) < best)
        {
            i += step;
            best = distance(i);
        }
        ScrollToItem(items[i], duration);
    }

    public virtual void Update()
    {
        if (newItems.Count > 0)
            LayOutPending();
        float now = Time.realtimeSinceStartup;
        frameDelta = now - lastTime;
        lastTime = now;
        timeAccumulator += frameDelta;
        if (transform.position != cachedPosition || transform.rotation != cachedRotation ||
            transform.lossyScale != cachedScale)
        {
            cachedPosition = transform.position;
            cachedRotation = transform.rotation;
            cachedScale = transform.lossyScale;
            UpdateClippingRect();
            if (clipWhenMoving)
                ClipItems();
        }
        if (!noTouch && timeAccumulator >= velocitySampleInterval)
        {
            smoothedVelocity = Mathf.Lerp(smoothedVelocity, scrollDelta, lerpFactor);
            scrollDelta = 0f;
            timeAccumulator %= velocitySampleInterval;
        }
        if (inertiaActive && noTouch && !snapping)
        {
            ScrollMath.InertiaStep(ref scrollPosition, ref scrollDelta, scrollDecelCoef, frameDelta,
                                   overscrollAllowance);
            ApplyScrollPosition(scrollPosition + scrollDelta);
            if (scrollPosition >= 0f && scrollPosition <= 1.001f && scrollDelta == 0f)
                inertiaActive = false;
        }
        else if (snapping)
        {
            snapElapsed += frameDelta;
            float position;
            if (snapElapsed >= snapDuration)
            {
                snapping = false;
                position = snapTarget;
            }
            else
                position = easing(snapElapsed, snapStart, snapDelta, snapDuration);
            ApplyScrollPosition(position);
        }
    }

    public void ScrollDragged(POINTER_INFO pointer)
    {
        if (!touchScroll || !InputEnabled)
            return;
        snapping = false;
        dragged = true;
        if (pointer.delta.sqrMagnitude < 1e-12f || amtOfPlay <= 0f)
        {
            scrollDelta = 0f;
            return;
        }
        Plane plane = new Plane(mover.transform.forward * -1f, mover.transform.position);
        float d;
        plane.Raycast(pointer.ray, out d);
        Vector3 now = transform.InverseTransformPoint(pointer.ray.origin + pointer.ray.direction * d);
        plane.Raycast(pointer.previousRay, out d);
        Vector3 before = transform.InverseTransformPoint(pointer.previousRay.origin + pointer.previousRay.direction * d);
        Vector3 delta = now - before;
        scrollDelta = orientation == ScrollOrientation.Horizontal ? -delta.x / amtOfPlay : delta.y / amtOfPlay;
        if (direction == ItemDirection.BottomRightFirst)
            scrollDelta = -scrollDelta;
        scrollDelta = ScrollMath.RubberBand(scrollPosition, scrollDelta, overscrollAllowance);
        ApplyScrollPosition(scrollPosition + scrollDelta);
        noTouch = false;
        inertiaActive = true;
    }

    public void PointerReleased()
    {
        noTouch = true;
        if (smoothedVelocity != 0f)
            scrollDelta = smoothedVelocity;
        smoothedVelocity = 0f;
        if (snap && dragged)
            SnapToNearestItem();
        dragged = false;
    }

    public void ScrollWheel(float amount)
    {
        if (amtOfPlay <= 0f)
            return;
        if (direction == ItemDirection.BottomRightFirst)
            amount = -amount;
        ScrollListTo(Mathf.Clamp01(scrollPosition - amount * scrollWheelFactor / amtOfPlay));
    }

    public void SliderMoved(IUIObject control)
    {
        ApplyScrollPosition(slider.Value);
    }

    public void SliderInput(ref POINTER_INFO pointer)
    {
        if (snap && (pointer.@event == PointerEvent.Release || pointer.@event == PointerEvent.Tap ||
                     pointer.@event == PointerEvent.ReleaseOutside))
            SnapToNearestItem();
    }

    // --- Pointer ---------------------------------------------------------------------------------

    public virtual void OnPointer(ref POINTER_INFO pointer)
    {
        if (!InputEnabled)
        {
            PassOn(pointer);
            return;
        }
        if ((pointer.position - pointer.pressPosition).sqrMagnitude > dragThreshold * dragThreshold)
        {
            pointer.stillTap = false;
            if (pointer.@event == PointerEvent.Tap)
                pointer.@event = PointerEvent.Release;
        }
        else
            pointer.stillTap = true;
        if (inputCallback != null)
            inputCallback(ref pointer);
        switch (pointer.@event)
        {
        case PointerEvent.None:
            if (pointer.down)
                ScrollDragged(pointer);
            break;
        case PointerEvent.Drag:
            if (!pointer.stillTap)
                ScrollDragged(pointer);
            break;
        case PointerEvent.Release:
        case PointerEvent.Tap:
        case PointerEvent.ReleaseOutside:
            PointerReleased();
            break;
        }
        if (pointer.delta.z != 0f && pointer.source != PointerKind.Ray)
            ScrollWheel(pointer.delta.z);
        PassOn(pointer);
    }

    private void PassOn(POINTER_INFO pointer)
    {
        if (container == null)
            return;
        pointer.passedOn = true;
        container.HandleInput(pointer);
    }

    public void HandleInput(POINTER_INFO pointer) { OnPointer(ref pointer); }

    // --- Control interfaces ----------------------------------------------------------------------

    public bool InputEnabled
    {
        get { return inputEnabled; }
        set
        {
            inputEnabled = value;
            foreach (IUIListObject item in items)
                item.InputEnabled = value;
        }
    }

    public bool ReleaseTargetOnDisable
    {
        get { return releaseTargetOnDisable; }
        set { releaseTargetOnDisable = value; }
    }

    public IUIObject AsControl(ref POINTER_INFO pointer) { return this; }

    public virtual IUIHost Container
    {
        get { return container; }
        set
        {
            if (value == container)
                return;
            if (container != null)
                foreach (IUIListObject item in items)
                    container.DetachChild(item.GetGameObject());
            container = value;
            if (container != null)
                foreach (IUIListObject item in items)
                    container.AttachChild(item.GetGameObject());
        }
    }

    public virtual GameObject GetGameObject() { return gameObject; }
    public virtual Transform GetTransform() { return transform; }
    public virtual string GetName() { return name; }
    public bool OfferContainer(IUIHost host) { return UIHosting.Offer(transform, host, h => Container = h); }
    public bool ClaimFocus() { return false; }
    public void SetInputCallback(InputCallback callback) { inputCallback = callback; }
    public void AddInputCallback(InputCallback callback) { inputCallback += callback; }
    public void RemoveInputCallback(InputCallback callback) { inputCallback -= callback; }
    public void SetChangeCallback(ChangeCallback callback) { changeCallback = callback; }
    public void AddChangeCallback(ChangeCallback callback) { changeCallback += callback; }
    public void RemoveChangeCallback(ChangeCallback callback) { changeCallback -= callback; }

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
