using System;
using VantleEngine;

public delegate void DragMoveCallback(POINTER_INFO pointer);

// Carries out a control's side of drag and drop: moves it with the pointer, announces every event and
// carries a control whose drop was refused back to where it came from.
public class DragDropAgent
{
    private IUIObject owner;
    private DragMoveCallback moveCallback;
    private GameObject hoverTarget;
    private DragDropCallback dragDropCallback;
    private Vector3 grabOffset;
    private Vector3 startLocalPosition;
    private Vector3 returnPoint;
    private Plane movePlane;
    private bool dragging;
    private bool returning;
    private bool returnOnAbort;
    private bool dropAccepted;

    public DragDropAgent() : this(null) { }

    public DragDropAgent(IUIObject owner)
    {
        this.owner = owner;
        grabOffset = Vector3.zero;
        returnOnAbort = true;
        moveCallback = MoveWithPointer;
    }

    public IUIObject Owner
    {
        get { return owner; }
        set { owner = value; }
    }

    public bool Dragging { get { return dragging; } }

    public void SetDragging(bool value)
    {
        if (dragging && !value)
            AbortDrag();
        dragging = value;
    }

    public GameObject HoverTarget { get { return hoverTarget; } }

    public void SetHoverTarget(GameObject g)
    {
        if (owner != null && g != null && g == owner.GetGameObject())
            return;
        if (g == hoverTarget)
            return;
        if (hoverTarget != null)
            Deliver(new YQDragDropParams(YQDragDropEvent.HoverExit, owner, new POINTER_INFO()));
        hoverTarget = g;
        if (g != null)
            Deliver(new YQDragDropParams(YQDragDropEvent.HoverEnter, owner, new POINTER_INFO()));
    }

    public bool DropAccepted
    {
        get { return dropAccepted; }
        set { dropAccepted = value; }
    }

    public bool ReturnOnAbort
    {
        get { return returnOnAbort; }
        set { returnOnAbort = value; }
    }

    public bool Returning { get { return returning; } }

    public void ClearReturning() { returning = false; }

    public Plane MovePlane { get { return movePlane; } }

    public DragMoveCallback MoveCallback
    {
        set { moveCallback = value; }
    }

    public void AddCallback(DragDropCallback callback) { dragDropCallback += callback; }
    public void RemoveCallback(DragDropCallback callback) { dragDropCallback -= callback; }
    public void SetCallback(DragDropCallback callback) { dragDropCallback = callback; }

    public void FollowPointer(POINTER_INFO pointer)
    {
        if (moveCallback != null)
            moveCallback(pointer);
    }

    // The default mover: the owner keeps its grab offset, lifted toward the camera.
    public void MoveWithPointer(POINTER_INFO pointer)
    {
        if (owner == null)
            return;
        float d;
        movePlane.Raycast(pointer.ray, out d);
        owner.GetTransform().position =
            grabOffset + pointer.ray.origin + pointer.ray.direction * (d - owner.DragLift);
    }

    public void Deliver(YQDragDropParams parms)
    {
        if (parms.kind == YQDragDropEvent.DragBegin)
        {
            if (returning)
                return;
            dragging = true;
            dropAccepted = false;
            BeginGeometry(parms.pointer);
        }
        if (dragDropCallback != null)
            dragDropCallback(parms);
        if (hoverTarget != null)
            hoverTarget.SendMessage(UIPackage.DragDropMessage, parms, SendMessageOptions.DontRequireReceiver);
        GameObject own = owner != null ? owner.GetGameObject() : null;
        if (own != null)
            own.SendMessage(UIPackage.DragDropMessage, parms, SendMessageOptions.DontRequireReceiver);
        if (parms.kind == YQDragDropEvent.Dropped && ReferenceEquals(parms.dragged, owner))
        {
            if (dropAccepted)
            {
                dragging = false;
                hoverTarget = null;
            }
            else
                AbortDrag();
        }
    }

    private void BeginGeometry(POINTER_INFO pointer)
    {
        if (owner == null)
            return;
        Transform t = owner.GetTransform();
        startLocalPosition = t.localPosition;
        movePlane = new Plane(t.TransformDirection(t.forward * -1f), t.position);
        Camera camera = pointer.camera;
        if (camera != null)
        {
            Ray through = camera.ScreenPointToRay(camera.WorldToScreenPoint(t.position));
            float d;
            movePlane.Raycast(through, out d);
            returnPoint = through.origin + through.direction * (d - owner.DragLift);
            if (t.parent != null)
                returnPoint = t.parent.InverseTransformPoint(returnPoint);
        }
        float e;
        movePlane.Raycast(pointer.ray, out e);
        grabOffset = t.position - (pointer.ray.origin + pointer.ray.direction * e);
    }

    public void AbortDrag()
    {
        if (!dragging)
            return;
        Deliver(new YQDragDropParams(YQDragDropEvent.DragAborted, owner, new POINTER_INFO()));
        hoverTarget = null;
        dropAccepted = false;
        dragging = false;
        returning = true;
        if (returnOnAbort)
            StartReturn();
        if (owner != null)
        {
            POINTER_INFO outside = new POINTER_INFO();
            outside.@event = PointerEvent.ReleaseOutside;
            owner.HandleInput(outside);
        }
        if (UIManager.Exists())
            UIManager.instance.ReleaseTarget(owner);
    }

    public void StartReturn()
    {
        if (owner == null)
            return;
        YQPositionAnimation.Do(owner.GetGameObject(), ANIM_MODE.To, returnPoint,
                               YQAnimation.GetEasing((EASING_TYPE)owner.ReturnEasing), owner.ReturnDuration, 0f,
                               null, OnReturnDone);
    }

    // A destroyed owner counts as gone.
    private bool OwnerGone()
    {
        if (owner == null)
            return true;
        VantleEngine.Object engineObject = owner as VantleEngine.Object;
        return engineObject != null && engineObject == null;
    }

    public void OnReturnDone(YQAnimation tween)
    {
        if (OwnerGone())
            return;
        owner.GetTransform().localPosition = startLocalPosition;
        returning = false;
        Deliver(new YQDragDropParams(YQDragDropEvent.ReturnDone, owner, new POINTER_INFO()));
    }
}
