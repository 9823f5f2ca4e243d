using System;
using VantleEngine;

// A push button that is an item of a scroll list: a drag past the list's threshold scrolls the list
// instead of pressing it, the wheel scrolls it, and the list's selection shows as Pressed.
public class UIListButton : UIPushButton, IUIListObject
{
    [NonSerialized] public UIScrollList list;
    public bool noPressHighlight = true;
    [NonSerialized] public int listIndex;
    [NonSerialized] public bool selected;
    [NonSerialized] public Vector2 ownTopLeft;
    [NonSerialized] public Vector2 ownBottomRight;
    [NonSerialized] public Vector3 colliderCenter;

    public static new UIListButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static new UIListButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIListButton>(name, position, rotation);
    }

    public override void Hide(bool hide)
    {
        base.Hide(hide);
        foreach (SpriteRoot layer in layerSprites)
            if (layer != null)
                layer.Hide(hide);
        if (textObject != null)
            textObject.gameObject.active = !hide;
    }

    private void Reshape(bool horizontal, float center, float size)
    {
        BoxCollider box = collider as BoxCollider;
        if (box == null)
            return;
        if (!ownCollider)
        {
            RefreshCollider();
            return;
        }
        Vector3 c = box.center, s = box.size;
        if (horizontal)
        {
            c.x = center;
            s.x = size;
        }
        else
        {
            c.y = center;
            s.y = size;
        }
        box.center = c;
        box.size = s;
    }

    private float OwnWidth { get { return ownBottomRight.x - ownTopLeft.x; } }
    private float OwnHeight { get { return ownTopLeft.y - ownBottomRight.y; } }

    public override void Uncrop()
    {
        base.Uncrop();
        BoxCollider box = collider as BoxCollider;
        if (box == null)
            return;
        if (!ownCollider)
            RefreshCollider();
        else
        {
            box.center = colliderCenter;
            box.size = new Vector3(OwnWidth, OwnHeight, 0.001f);
        }
    }

    public override void CropBottom(float f)
    {
        base.CropBottom(f);
        Reshape(false, (1f - f) * OwnHeight / 2f, f * OwnHeight);
    }

    public override void CropTop(float f)
    {
        base.CropTop(f);
        Reshape(false, -(1f - f) * OwnHeight / 2f, f * OwnHeight);
    }

    public override void CropLeft(float f)
    {
        base.CropLeft(f);
        Reshape(true, (1f - f) * OwnWidth / 2f, f * OwnWidth);
    }

    public override void CropRight(float f)
    {
        base.CropRight(f);
        Reshape(true, -(1f - f) * OwnWidth / 2f, f * OwnWidth);
    }

    public override void OnDisable()
    {
        ButtonState kept = buttonState;
        base.OnDisable();
        SetButtonState(kept);
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (!Application.isPlaying || !started)
            return;
        buttonState = (ButtonState)(-1);
        if (!InputEnabled)
            SetButtonState(ButtonState.Disabled, true);
        else if (selected)
            SetButtonState(ButtonState.Pressed);
        else
            SetButtonState(ButtonState.Normal, true);
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void Awake()
    {
        base.Awake();
        BoxCollider box = collider as BoxCollider;
        if (ownCollider && box != null)
        {
            ownTopLeft = new Vector2(box.center.x - box.size.x / 2f, box.center.y + box.size.y / 2f);
            ownBottomRight = new Vector2(box.center.x + box.size.x / 2f, box.center.y - box.size.y / 2f);
            colliderCenter = box.center;
        }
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

    public void FindOuterEdges()
    {
        ComputeEdges();
        if (!ownCollider)
        {
            ownTopLeft = upperLeftBound;
            ownBottomRight = lowerRightBound;
        }
    }

    // The tap decision: a pointer farther from its press than the list's threshold is no tap.
    protected void DecideTap(ref POINTER_INFO pointer)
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
    }

    protected void WhileDisabled(ref POINTER_INFO pointer)
    {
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
            case PointerEvent.Release:
            case PointerEvent.Tap:
            case PointerEvent.ReleaseOutside:
                list.PointerReleased();
                break;
            }
        WheelAndPassOn(ref pointer);
    }

    protected void WheelAndPassOn(ref POINTER_INFO pointer)
    {
        if (list != null && pointer.delta.z != 0f && pointer.source != PointerKind.Ray)
            list.ScrollWheel(pointer.delta.z);
        if (container != null)
        {
            POINTER_INFO copy = pointer;
            copy.passedOn = true;
            container.HandleInput(copy);
        }
    }

    protected void Fire(ref POINTER_INFO pointer)
    {
        if (repeatWhileHeld ? buttonState != ButtonState.Pressed : pointer.@event != invokeOn)
            return;
        if (pointer.@event == invokeOn && clickSound != null)
            clickSound.PlayOneShot(clickSound.clip);
        if (targetScript != null)
            targetScript.Invoke(targetMethod, invokeDelay);
        if (changeCallback != null)
            changeCallback(this);
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted)
            return;
        if (!inputEnabled)
        {
            WhileDisabled(ref pointer);
            return;
        }
        DecideTap(ref pointer);
        if (inputCallback != null)
            inputCallback(ref pointer);
        if (!inputEnabled)
        {
            WhileDisabled(ref pointer);
            return;
        }
        React(ref pointer);
        WheelAndPassOn(ref pointer);
        Fire(ref pointer);
    }

    protected virtual void React(ref POINTER_INFO pointer)
    {
        switch (pointer.@event)
        {
        case PointerEvent.None:
            if (list != null && pointer.down)
                list.ScrollDragged(pointer);
            break;
        case PointerEvent.Press:
            if (!noPressHighlight)
                SetButtonState(ButtonState.Pressed);
            break;
        case PointerEvent.Drag:
            if (!pointer.stillTap)
            {
                if (!selected)
                    SetButtonState(ButtonState.Normal);
                if (list != null)
                    list.ScrollDragged(pointer);
            }
            else if (!noPressHighlight)
                SetButtonState(ButtonState.Pressed);
            break;
        case PointerEvent.Tap:
            if (list != null)
            {
                list.DidClick(this);
                list.PointerReleased();
            }
            break;
        case PointerEvent.Release:
        case PointerEvent.ReleaseOutside:
            if (!selected)
                SetButtonState(ButtonState.Normal);
            if (list != null)
                list.PointerReleased();
            break;
        case PointerEvent.Move:
            if (!selected)
            {
                if (hoverSound != null && buttonState != ButtonState.Hover)
                    hoverSound.PlayOneShot(hoverSound.clip);
                SetButtonState(ButtonState.Hover);
            }
            break;
        case PointerEvent.Leave:
            if (!selected)
                SetButtonState(ButtonState.Normal);
            break;
        }
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UIListButton b = s as UIListButton;
        if (b == null)
            return;
        if ((flags & CopyParts.CopyOptions) != 0)
            list = b.list;
        if ((flags & CopyParts.CopySprite) != 0)
        {
            upperLeftBound = b.upperLeftBound;
            lowerRightBound = b.lowerRightBound;
            ownTopLeft = b.ownTopLeft;
            ownBottomRight = b.ownBottomRight;
            colliderCenter = b.colliderCenter;
            ownCollider = b.ownCollider;
        }
    }

    public void FindLabelInChildren()
    {
        if (textObject == null)
            textObject = GetComponentInChildren(typeof(SpriteText)) as SpriteText;
        if (textObject != null)
        {
            textObject.gameObject.layer = gameObject.layer;
            textObject.ParentControl = this;
        }
    }

    // --- List item -------------------------------------------------------------------------------

    public bool IsContainer() { return false; }
    public virtual Vector2 TopLeftEdge { get { return upperLeftBound; } }
    public virtual Vector2 BottomRightEdge { get { return lowerRightBound; } }
    public void ClearClipping() { ClearClipRect(); }
    public void UpdateCollider() { RefreshCollider(); }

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
        set
        {
            selected = value;
            SetButtonState(value ? ButtonState.Pressed : ButtonState.Normal);
        }
    }

    public void Delete() { DestroyMesh(); }
}

// A list item that behaves as a plain push button: it ignores the list's selection.
public class UIListPushButton : UIListButton
{
    public static new UIListPushButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static new UIListPushButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIListPushButton>(name, position, rotation);
    }

    protected override void React(ref POINTER_INFO pointer)
    {
        switch (pointer.@event)
        {
        case PointerEvent.None:
            if (list != null && pointer.down)
                list.ScrollDragged(pointer);
            break;
        case PointerEvent.Press:
            SetButtonState(ButtonState.Pressed);
            break;
        case PointerEvent.Drag:
            if (!pointer.stillTap)
            {
                SetButtonState(ButtonState.Normal);
                if (list != null)
                    list.ScrollDragged(pointer);
            }
            else
                SetButtonState(ButtonState.Pressed);
            break;
        case PointerEvent.Tap:
        case PointerEvent.Release:
        case PointerEvent.ReleaseOutside:
            if (list != null)
            {
                if (pointer.@event == PointerEvent.Tap)
                    list.DidSelect(this);
                list.PointerReleased();
            }
            if (pointer.source != PointerKind.Touch && pointer.hit.collider != null && collider != null &&
                pointer.hit.collider == collider)
                SetButtonState(ButtonState.Hover);
            else
                SetButtonState(ButtonState.Normal);
            break;
        case PointerEvent.Move:
            if (hoverSound != null && buttonState != ButtonState.Hover)
                hoverSound.PlayOneShot(hoverSound.clip);
            SetButtonState(ButtonState.Hover);
            break;
        case PointerEvent.Leave:
            SetButtonState(ButtonState.Normal);
            break;
        }
    }
}
