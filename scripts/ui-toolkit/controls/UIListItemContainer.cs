using System;
using System.Collections.Generic;
using VantleEngine;

// Makes a group of child sprites, controls and texts one item of a scroll list, and passes its child
// controls' pointer events on to the list.
public class UIListItemContainer : UIControl3DBase, IUIListObject, IUIHost
{
    [NonSerialized] public List<SpriteRoot> childSprites = new List<SpriteRoot>();
    [NonSerialized] public List<SpriteText> childTexts = new List<SpriteText>();
    public Camera renderCamera;
    [NonSerialized] public UIScrollList list;
    [NonSerialized] public bool childrenScanned;
    [NonSerialized] public Vector2 topLeftEdge;
    [NonSerialized] public Vector2 bottomRightEdge;
    [NonSerialized] public Rect3D clipRect;
    [NonSerialized] public bool clipped;
    [NonSerialized] public int listIndex;
    [NonSerialized] public bool selected;

    public static UIListItemContainer Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIListItemContainer Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIListItemContainer>(name, position, rotation);
    }

    public override string Text
    {
        get { return base.Text; }
        set
        {
            base.Text = value;
            FindOuterEdges();
            if (textObject != null && textObject.wrapWidth > 0f && list != null)
                list.PositionItems();
        }
    }

    public override TransitionList GetStateTransitions(int index) { return null; }

    public override TransitionList[] StateTransitions
    {
        get { return null; }
        set { }
    }

    public override string[] StateNameList { get { return null; } }

    public override IUIHost Container
    {
        get { return container; }
        set
        {
            if (container != null)
                ForEachChild(go => container.DetachChild(go));
            if (value != null)
                ForEachChild(go => value.AttachChild(go));
            container = value;
        }
    }

    private void ForEachChild(Action<GameObject> act)
    {
        foreach (SpriteRoot s in childSprites)
            if (s != null)
                act(s.gameObject);
        foreach (SpriteText t in childTexts)
            if (t != null)
                act(t.gameObject);
    }

    public override void Start()
    {
        base.Start();
        if (childrenScanned)
            return;
        childrenScanned = true;
        ScanChildren();
    }

    private void EnsureScanned()
    {
        if (!childrenScanned)
            Start();
    }

    public void ScanChildren()
    {
        childSprites.Clear();
        childTexts.Clear();
        bool onManagerLayer = UIManager.Exists() && UIManager.instance.gameObject.layer == gameObject.layer;
        foreach (Component c in GetComponentsInChildren(typeof(SpriteRoot), true))
        {
            SpriteRoot s = (SpriteRoot)c;
            if (onManagerLayer)
                UIPanelSwitcher.SetLayerRecursively(s.gameObject, gameObject.layer);
            UIControlBase control = s as UIControlBase;
            if (control != null && !control.OfferContainer(this))
                continue;
            childSprites.Add(s);
            if (container != null)
                container.AttachChild(s.gameObject);
            if (renderCamera != null)
                s.RenderCamera = renderCamera;
        }
        foreach (Component c in GetComponentsInChildren(typeof(SpriteText), true))
        {
            SpriteText t = (SpriteText)c;
            if (onManagerLayer)
                UIPanelSwitcher.SetLayerRecursively(t.gameObject, gameObject.layer);
            childTexts.Add(t);
            if (container != null)
                container.AttachChild(t.gameObject);
            if (renderCamera != null)
                t.RenderCamera = renderCamera;
        }
    }

    public void AttachChild(GameObject go)
    {
        SpriteRoot s = go.GetComponent(typeof(SpriteRoot)) as SpriteRoot;
        if (s != null)
        {
            UIControlBase control = s as UIControlBase;
            if (control != null && control.Container != (IUIHost)this)
                control.Container = this;
            if (container != null)
                container.AttachChild(go);
            childSprites.Add(s);
            return;
        }
        SpriteText t = go.GetComponent(typeof(SpriteText)) as SpriteText;
        if (t != null)
        {
            childTexts.Add(t);
            if (container != null)
                container.AttachChild(go);
        }
    }

    public void AddChildObject(GameObject go)
    {
        go.transform.parent = transform;
        AttachChild(go);
    }

    public void DetachChild(GameObject go)
    {
        SpriteRoot s = go.GetComponent(typeof(SpriteRoot)) as SpriteRoot;
        if (s != null)
        {
            childSprites.Remove(s);
            UIControlBase control = s as UIControlBase;
            if (control != null && control.Container == (IUIHost)this)
                control.Container = null;
        }
        else
        {
            SpriteText t = go.GetComponent(typeof(SpriteText)) as SpriteText;
            if (t != null)
                childTexts.Remove(t);
        }
        if (container != null)
            container.DetachChild(go);
    }

    public void AttachSubject(GameObject go) { }
    public void DetachSubject(GameObject go) { }

    public SpriteRoot GetChildControl(string childName)
    {
        EnsureScanned();
        foreach (SpriteRoot s in childSprites)
            if (s != null && string.Equals(s.name, childName, StringComparison.Ordinal))
                return s;
        return null;
    }

    public SpriteText GetChildText(string childName)
    {
        EnsureScanned();
        foreach (SpriteText t in childTexts)
            if (t != null && string.Equals(t.name, childName, StringComparison.Ordinal))
                return t;
        return null;
    }

    // --- Pointer ---------------------------------------------------------------------------------

    public override void HandleInput(POINTER_INFO pointer)
    {
        if (destroying)
            return;
        if (inputEnabled)
        {
            if (list != null &&
                (pointer.pressPosition - pointer.position).sqrMagnitude > list.dragThreshold * list.dragThreshold)
            {
                pointer.stillTap = false;
                if (pointer.@event == PointerEvent.Tap)
                    pointer.@event = PointerEvent.Release;
            }
            else
                pointer.stillTap = true;
            if (inputCallback != null)
                inputCallback(ref pointer);
        }
        if (list != null)
            switch (pointer.@event)
            {
            case PointerEvent.None:
                if (pointer.down)
                    list.ScrollDragged(pointer);
                break;
            case PointerEvent.Drag:
                if (!pointer.stillTap)
                    list.ScrollDragged(pointer);
                break;
            case PointerEvent.Tap:
                if (inputEnabled && pointer.passedOn)
                    list.DidClick(this);
                list.PointerReleased();
                break;
            case PointerEvent.Release:
            case PointerEvent.ReleaseOutside:
                list.PointerReleased();
                break;
            }
        if (list != null && pointer.delta.z != 0f && pointer.source != PointerKind.Ray)
            list.ScrollWheel(pointer.delta.z);
        base.OnPointer(ref pointer);
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        HandleInput(pointer);
    }

    // --- List item -------------------------------------------------------------------------------

    public bool IsContainer() { return true; }

    public void FindOuterEdges()
    {
        EnsureScanned();
        bool any = false;
        Vector2 min = Vector2.zero, max = Vector2.zero;
        Matrix4x4 toLocal = transform.worldToLocalMatrix;
        Action<Transform, Vector3> take = (child, corner) =>
        {
            Vector3 p = toLocal.MultiplyPoint3x4(child.localToWorldMatrix.MultiplyPoint3x4(corner));
            if (!any)
            {
                min = max = new Vector2(p.x, p.y);
                any = true;
                return;
            }
            min = new Vector2(Mathf.Min(min.x, p.x), Mathf.Min(min.y, p.y));
            max = new Vector2(Mathf.Max(max.x, p.x), Mathf.Max(max.y, p.y));
        };
        foreach (SpriteRoot s in childSprites)
        {
            if (s == null)
                continue;
            UIControlBase control = s as UIControlBase;
            if (control != null)
            {
                control.ComputeEdges();
                take(s.transform, control.UpperLeftBound());
                take(s.transform, control.LowerRightBound());
            }
            else
            {
                take(s.transform, s.UnclippedTopLeft);
                take(s.transform, s.UnclippedBottomRight);
            }
        }
        foreach (SpriteText t in childTexts)
            if (t != null)
            {
                take(t.transform, t.TopLeft);
                take(t.transform, t.BottomRight);
            }
        topLeftEdge = new Vector2(min.x, max.y);
        bottomRightEdge = new Vector2(max.x, min.y);
    }

    public Vector2 TopLeftEdge { get { return topLeftEdge; } }
    public Vector2 BottomRightEdge { get { return bottomRightEdge; } }

    public void Hide(bool hide)
    {
        foreach (SpriteRoot s in childSprites)
            if (s != null)
                s.Hide(hide);
        foreach (SpriteText t in childTexts)
            if (t != null)
                t.Hide(hide);
        if (textObject != null)
            textObject.Hide(hide);
    }

    public bool Managed { get { return false; } }

    public Rect3D ClipRect
    {
        get { return clipRect; }
        set
        {
            clipped = true;
            clipRect = value;
            foreach (SpriteRoot s in childSprites)
                if (s != null)
                    s.ClipRect = value;
            foreach (SpriteText t in childTexts)
                if (t != null)
                    t.SetClippingRect(value);
            if (textObject != null)
                textObject.SetClippingRect(value);
        }
    }

    public bool Clipped
    {
        get { return clipped; }
        set
        {
            if (value && !clipped)
                ClipRect = clipRect;
            else if (!value && clipped)
                ClearClipping();
            clipped = value;
        }
    }

    public void ClearClipping()
    {
        clipped = false;
        foreach (SpriteRoot s in childSprites)
            if (s != null)
                s.ClearClipRect();
        foreach (SpriteText t in childTexts)
            if (t != null)
                t.ClearClipping();
        if (textObject != null)
            textObject.ClearClipping();
    }

    public void UpdateCollider()
    {
        foreach (SpriteRoot s in childSprites)
        {
            UIControlBase control = s as UIControlBase;
            if (control != null)
                control.RefreshCollider();
        }
    }

    public virtual UIScrollList List
    {
        get { return list; }
        set { list = value; }
    }

    public int Index
    {
        get { return listIndex; }
        set { listIndex = value; }
    }

    public SpriteText TextObject { get { return textObject; } }

    public bool Selected
    {
        get { return selected; }
        set { selected = value; }
    }

    public void Delete()
    {
        foreach (SpriteRoot s in childSprites)
            if (s != null)
                s.DestroyMesh();
        foreach (SpriteText t in childTexts)
            if (t != null)
                t.DeleteMesh();
    }

    public Camera RenderCamera
    {
        get { return renderCamera; }
        set
        {
            renderCamera = value;
            foreach (SpriteRoot s in childSprites)
                if (s != null)
                    s.RenderCamera = value;
            foreach (SpriteText t in childTexts)
                if (t != null)
                    t.RenderCamera = value;
            if (textObject != null)
                textObject.RenderCamera = value;
        }
    }
}
