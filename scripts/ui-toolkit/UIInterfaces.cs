using System;
using VantleEngine;

// The drag-and-drop side of every UI object.
public interface IUIDraggable
{
    object Payload { get; set; }
    bool CanDrag { get; set; }
    int DropLayers { get; set; }
    bool Dragging { get; set; }
    GameObject HoverTarget { get; set; }
    bool DropAccepted { get; set; }
    float DragLift { get; set; }
    int ReturnEasing { get; set; }
    float ReturnDuration { get; set; }
    void FollowPointer(POINTER_INFO pointer);
    void AbortDrag();
    void DeliverDragDrop(YQDragDropParams parms);
    void AddDragDropCallback(DragDropCallback callback);
    void RemoveDragDropCallback(DragDropCallback callback);
    void SetDragDropCallback(DragDropCallback callback);
}

// What the UI manager and the hosts know of a UI object.
public interface IUIObject : IUIDraggable
{
    bool InputEnabled { get; set; }
    bool ReleaseTargetOnDisable { get; set; }
    IUIObject AsControl(ref POINTER_INFO pointer);
    IUIHost Container { get; set; }
    GameObject GetGameObject();
    Transform GetTransform();
    string ToString();
    string GetName();
    bool OfferContainer(IUIHost host);
    bool ClaimFocus();
    void HandleInput(POINTER_INFO pointer);
    void SetInputCallback(InputCallback callback);
    void AddInputCallback(InputCallback callback);
    void RemoveInputCallback(InputCallback callback);
    void SetChangeCallback(ChangeCallback callback);
    void AddChangeCallback(ChangeCallback callback);
    void RemoveChangeCallback(ChangeCallback callback);
}

// A UI object that holds others and animates their game objects with its own.
public interface IUIHost : IUIObject
{
    void AttachChild(GameObject obj);
    void DetachChild(GameObject obj);
    void AttachSubject(GameObject obj);
    void DetachSubject(GameObject obj);
}

// An object that takes typed text while it has keyboard focus.
public interface IKeyFocusable
{
    void LostFocus();
    string SetInputText(string text, ref int caret);
    string GetInputText(ref KEYBOARD_INFO info);
    void Commit();
    // Not called by the UI manager.
    void Spare(Delegate handler);
    string Content { get; }
}

// Which groups of settings a control copy takes over.
public static class CopyParts
{
    public const int CopySprite = 0x1;
    public const int CopyAudio = 0x2;
    public const int CopyText = 0x4;
    public const int CopyPayload = 0x8;
    public const int CopyStatus = 0x10;
    public const int CopyTransitions = 0x20;
    public const int CopyResponders = 0x40;
    public const int CopyOptions = 0x80;
    public const int CopyDragSettings = 0x100;
    public const int CopyAll = 0xFFFF;
}

// One state of a control as its set-up sees it.
public class StateInfoRecord
{
    public object id;
    public FrameAnimation animation;
    public TransitionList transitions;
    public string label;
}

// The set-up side of both control bases.
public interface IUIControlSetup
{
    string Text { get; set; }
    bool TextInCollider { get; set; }
    void RefreshCollider();
    void CopyFrom(object source);
    void CopyFrom(object source, int flags);
    int EditorStateHook(int index, bool flag);
    int EditorIndexHook(int index);
    void EditorPairHook(object first, object second);
    string[] StateNames { get; }
    TransitionList GetStateTransitions(int index);
    TransitionList[] StateTransitions { get; set; }
    string StateLabelAt(int index);
    void AssignStateLabel(int index, string label);
    StateInfoRecord GetStateInfo(int index);
    object Payload { get; set; }
}

// Names shared by the UI package.
public static class UIPackage
{
    // A state label that keeps the text shown.
    public const string KeepText = "[keep]";
    public const string TextObjectName = "Text";
    public const string DragDropMessage = "OnDragDrop";
}
