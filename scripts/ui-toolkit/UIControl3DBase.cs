using System;
using VantleEngine;

// The base of the controls drawn as 3D models: the 2D base's contracts without the sprite.
public abstract class UIControl3DBase : MonoBehaviour, IUIObject, IUIControlSetup
{
    [NonSerialized] public Control3DSettingsMirror mirror;
    public string text;
    public SpriteText textObject;
    [NonSerialized] public object payload;
    [NonSerialized] public IUIHost container;
    [NonSerialized] public InputCallback inputCallback;
    [NonSerialized] public ChangeCallback changeCallback;
    [NonSerialized] public DragDropAgent dragAgent = new DragDropAgent();
    public float textDepth = -0.1f;
    public bool textInCollider;
    public int textAnchor = 4;
    public int textAlignment = 1;
    [NonSerialized] public bool destroying;
    public bool releaseTargetOnDisable;
    [NonSerialized] public bool ownCollider;
    public bool inputEnabled = true;
    public bool canDrag;
    public int dropLayers = -1;
    public float dragLift = float.NaN;
    public int returnEasing = -1;
    public float returnDuration = -1f;

    public virtual string GetName() { return name; }
    public virtual Transform GetTransform() { return transform; }
    public virtual GameObject GetGameObject() { return gameObject; }

    public virtual void RunEditorRefresh() { EditorRefresh(); }

    // Outside play mode: a changed text or text depth is applied again.
    public virtual void EditorRefresh()
    {
        if (Application.isPlaying)
            return;
        if (mirror == null)
        {
            mirror = new Control3DSettingsMirror();
            mirror.Capture(this);
            return;
        }
        if (mirror.DidChange(this))
            mirror.Capture(this);
    }

    public virtual StateInfoRecord GetStateInfo(int index)
    {
        var info = new StateInfoRecord();
        info.transitions = GetStateTransitions(index);
        info.label = StateLabelAt(index);
        return info;
    }

    public virtual void AssignStateLabel(int index, string label) { }
    public virtual string StateLabelAt(int index) { return null; }
    public abstract TransitionList[] StateTransitions { get; set; }
    public abstract TransitionList GetStateTransitions(int index);
    public virtual string[] StateNames { get { return StateNameList; } }
    public virtual void EditorPairHook(object first, object second) { }
    public virtual int EditorIndexHook(int index) { return 0; }
    public virtual int EditorStateHook(int index, bool flag) { return 0; }
    public abstract string[] StateNameList { get; }

    // Takes over the groups of settings the flags name from another 3D control.
    public virtual void CopyFrom(object source, int flags)
    {
        UIControl3DBase c = source as UIControl3DBase;
        if (c == null)
            return;
        if ((flags & CopyParts.CopyTransitions) != 0)
        {
            TransitionList[] fresh =
                ControlSetup.CopyTransitions(c.StateTransitions, StateTransitions, UIControls.IsToggleButton(c));
            if (fresh != null)
                StateTransitions = fresh;
        }
        if ((flags & CopyParts.CopyText) != 0)
        {
            // The clone becomes the text object, so the text set below shows in it.
            if (textObject == null && c.textObject != null)
                textObject = ControlLabel.Clone(c.textObject, transform);
            Text = c.text;
        }
        if ((flags & CopyParts.CopySprite) != 0 && collider != null && c.collider != null &&
            collider.GetType() == c.collider.GetType())
            UIColliders.CopySettings(c.collider, collider);
        if ((flags & CopyParts.CopyResponders) != 0)
        {
            changeCallback = c.changeCallback;
            inputCallback = c.inputCallback;
        }
        if ((flags & CopyParts.CopyStatus) != 0)
        {
            Container = c.Container;
            if (Application.isPlaying)
                InputEnabled = c.InputEnabled;
        }
    }

    public virtual void CopyFrom(object source)
    {
        if (source is UIControl3DBase)
            CopyFrom(source, CopyParts.CopyAll);
    }

    public virtual void OnDestroy()
    {
        destroying = true;
    }

    public virtual void OnDisable()
    {
        ControlSetup.Disable(this, releaseTargetOnDisable);
    }

    public virtual void OnEnable() { }

    public virtual void OnPointer(ref POINTER_INFO pointer)
    {
        ControlPointerGate.PassOn(container, ref pointer);
    }

    // The start of a button-like control's pointer handling: the input callback runs while input is on;
    // false, the event passed on to the host, when it is not (before or after it).
    protected bool AdmitPointer(ref POINTER_INFO pointer)
    {
        if (inputEnabled)
        {
            if (inputCallback != null)
                inputCallback(ref pointer);
            if (inputEnabled)
                return true;
        }
        ControlPointerGate.PassOn(container, ref pointer);
        return false;
    }

    public virtual void HandleInput(POINTER_INFO pointer)
    {
        OnPointer(ref pointer);
    }

    public virtual void RemoveChangeCallback(ChangeCallback callback) { changeCallback -= callback; }
    public virtual void AddChangeCallback(ChangeCallback callback) { changeCallback += callback; }
    public virtual void SetChangeCallback(ChangeCallback callback) { changeCallback = callback; }
    public virtual void RemoveInputCallback(InputCallback callback) { inputCallback -= callback; }
    public virtual void AddInputCallback(InputCallback callback) { inputCallback += callback; }
    public virtual void SetInputCallback(InputCallback callback) { inputCallback = callback; }

    public virtual bool ClaimFocus() { return false; }

    public virtual IUIHost Container
    {
        get { return container; }
        set
        {
            if (textObject != null)
            {
                if (container != null)
                    container.DetachChild(textObject.gameObject);
                if (value != null)
                    value.AttachChild(textObject.gameObject);
            }
            container = value;
        }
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

    // Widens the trigger box to the text when asked.
    public virtual void RefreshCollider()
    {
        if (ownCollider)
            return;
        BoxCollider box = collider as BoxCollider;
        if (box == null)
            return;
        if (textInCollider && textObject != null)
        {
            Bounds b = new Bounds(box.center, box.size);
            Matrix4x4 toLocal = transform.worldToLocalMatrix;
            Matrix4x4 fromText = textObject.transform.localToWorldMatrix;
            b.Encapsulate(toLocal.MultiplyPoint3x4(fromText.MultiplyPoint3x4(textObject.TopLeft)) * 2f);
            b.Encapsulate(toLocal.MultiplyPoint3x4(fromText.MultiplyPoint3x4(textObject.BottomRight)) * 2f);
            box.size = b.extents;
            box.center = b.center * 0.5f;
        }
        box.isTrigger = true;
    }

    public virtual void AttachCollider()
    {
        if (ownCollider)
            return;
        gameObject.AddComponent(typeof(BoxCollider));
        RefreshCollider();
    }

    public virtual void Start()
    {
        if (textObject != null)
            textObject.ParentControl = this;
        if (UIManager.Exists() && Application.isPlaying)
            ControlSetup.TakeDragDefaults(UIManager.instance, ref returnEasing, ref returnDuration, ref dragLift);
    }

    public virtual void Awake()
    {
        if (collider != null)
            ownCollider = true;
        if (dragAgent != null)
            dragAgent.Owner = this;
        else
            dragAgent = new DragDropAgent(this);
    }

    public bool TextInCollider
    {
        get { return textInCollider; }
        set
        {
            textInCollider = value;
            RefreshCollider();
        }
    }

    public virtual string Text
    {
        get { return text; }
        set
        {
            if (ControlLabel.Show(ref text, ref textObject, value, MakeTextObject) && textInCollider)
                RefreshCollider();
        }
    }

    private bool MakeTextObject()
    {
        return ControlLabel.Make(this, text, textDepth, textAnchor, textAlignment, false, ref textObject, null);
    }

    public void ApplyStateLabel(int index) { ControlLabel.ApplyStateLabel(this, textObject, index); }

    public object Payload
    {
        get { return payload; }
        set { payload = value; }
    }

    public IUIObject AsControl(ref POINTER_INFO pointer) { return this; }

    public bool OfferContainer(IUIHost host)
    {
        return UIHosting.Offer(transform, host, accepted => Container = accepted);
    }

    // --- IUIDraggable ------------------------------------------------------------------------------

    public bool CanDrag
    {
        get { return canDrag; }
        set { canDrag = value; }
    }

    public int DropLayers
    {
        get { return dropLayers; }
        set { dropLayers = value; }
    }

    public bool Dragging
    {
        get { return dragAgent.Dragging; }
        set { dragAgent.SetDragging(value); }
    }

    public GameObject HoverTarget
    {
        get { return dragAgent.HoverTarget; }
        set { dragAgent.SetHoverTarget(value); }
    }

    public bool DropAccepted
    {
        get { return dragAgent.DropAccepted; }
        set { dragAgent.DropAccepted = value; }
    }

    public float DragLift
    {
        get { return dragLift; }
        set
        {
            dragLift = value;
            POINTER_INFO pointer;
            if (dragAgent.Dragging && UIManager.Exists() && UIManager.instance.GetPointerTargeting(this, out pointer))
                dragAgent.FollowPointer(pointer);
        }
    }

    public int ReturnEasing
    {
        get { return returnEasing; }
        set { returnEasing = value; }
    }

    public float ReturnDuration
    {
        get { return returnDuration; }
        set { returnDuration = value; }
    }

    public void FollowPointer(POINTER_INFO pointer) { dragAgent.FollowPointer(pointer); }
    public void AbortDrag() { dragAgent.AbortDrag(); }
    public void DeliverDragDrop(YQDragDropParams parms) { dragAgent.Deliver(parms); }
    public void AddDragDropCallback(DragDropCallback callback) { dragAgent.AddCallback(callback); }
    public void RemoveDragDropCallback(DragDropCallback callback) { dragAgent.RemoveCallback(callback); }
    public void SetDragDropCallback(DragDropCallback callback) { dragAgent.SetCallback(callback); }

    public void MoveWithPointer(POINTER_INFO pointer) { dragAgent.MoveWithPointer(pointer); }
    public void SetDragMoveCallback(DragMoveCallback callback) { dragAgent.MoveCallback = callback; }

    public bool ReturnOnAbort
    {
        get { return dragAgent.ReturnOnAbort; }
        set { dragAgent.ReturnOnAbort = value; }
    }

    public void ClearReturning() { dragAgent.ClearReturning(); }
    public void StartReturn() { dragAgent.StartReturn(); }
}

// The edit-time record of a 3D control: its text and text depth.
public class Control3DSettingsMirror
{
    public string text;
    public float textDepth;

    public void Capture(UIControl3DBase c)
    {
        text = c.text;
        textDepth = c.textDepth;
    }

    public bool DidChange(UIControl3DBase c)
    {
        return ControlLabel.ApplyEdits(c, c.text, c.textDepth, c.textObject, text, textDepth);
    }
}
