using System;
using VantleEngine;

// The device kinds of POINTER_INFO.source.
public static class PointerKind
{
    public const int Mouse = 1;
    public const int Touch = 2;
    public const int Ray = 4;
}

// What happened to a pointer this frame.
public enum PointerEvent
{
    None = 0,
    Press = 1,
    Release = 2,
    Tap = 3,
    Move = 4,
    Leave = 5,
    ReleaseOutside = 6,
    Drag = 7,
}

// One pointer as the UI manager hands it to a UI object.
public struct POINTER_INFO
{
    public int source;
    public Camera camera;
    public int slot;
    public int pressId;
    public PointerEvent @event;
    public RaycastHit hit;
    public bool down;
    public Vector3 position;
    public Vector3 pressPosition;
    public Vector3 delta;
    public bool stillTap;
    public Ray ray;
    public Ray previousRay;
    public float rayLength;
    public IUIObject target;
    public int layerMask;
    public bool passedOn;
    public float pressTime;

    // Every field but passedOn.
    public void Copy(POINTER_INFO other)
    {
        source = other.source;
        camera = other.camera;
        slot = other.slot;
        pressId = other.pressId;
        @event = other.@event;
        hit = other.hit;
        down = other.down;
        position = other.position;
        pressPosition = other.pressPosition;
        delta = other.delta;
        stillTap = other.stillTap;
        ray = other.ray;
        previousRay = other.previousRay;
        rayLength = other.rayLength;
        target = other.target;
        layerMask = other.layerMask;
        pressTime = other.pressTime;
    }

    // The device state of another camera's record; this record's camera, rays and target stay.
    public void CopyState(ref POINTER_INFO other)
    {
        pressId = other.pressId;
        @event = other.@event;
        down = other.down;
        position = other.position;
        pressPosition = other.pressPosition;
        delta = other.delta;
        stillTap = other.stillTap;
        pressTime = other.pressTime;
        hit = default(RaycastHit);
    }

    // A fresh press: the target and the record's set-up stay.
    public void Reuse(int newPressId)
    {
        pressId = newPressId;
        @event = PointerEvent.None;
        down = false;
        position = Vector3.zero;
        pressPosition = Vector3.zero;
        delta = Vector3.zero;
        ray = default(Ray);
        previousRay = default(Ray);
        stillTap = true;
        hit = default(RaycastHit);
        pressTime = 0f;
    }
}

// The on-screen keyboard's settings, filled by the object that takes focus.
public struct KEYBOARD_INFO
{
    public int keyboardType;
    public bool autoCorrect;
    public bool multiLine;
    public bool secure;
    public bool alertStyle;
    public bool hideInputLine;
    public int caret;
}

public enum YQDragDropEvent
{
    DragBegin = 0,
    DragMove = 1,
    HoverEnter = 2,
    HoverExit = 3,
    DragAborted = 4,
    ReturnDone = 5,
    Dropped = 6,
}

// One drag-and-drop event.
public struct YQDragDropParams
{
    public YQDragDropEvent kind;
    public IUIObject dragged;
    public POINTER_INFO pointer;

    public YQDragDropParams(YQDragDropEvent kind, IUIObject dragged, POINTER_INFO pointer)
    {
        this.kind = kind;
        this.dragged = dragged;
        this.pointer = pointer;
    }
}

public delegate void PointerListener(POINTER_INFO pointer);
public delegate void InputCallback(ref POINTER_INFO pointer);
public delegate void ChangeCallback(IUIObject obj);
public delegate void DragDropCallback(YQDragDropParams parms);
public delegate void PointerPoller();
