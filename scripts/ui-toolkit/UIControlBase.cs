using System;
using VantleEngine;

// The base of every 2D control: a state sprite with a text child, layer sprites, a trigger box collider,
// pointer input passed on to its host and drag and drop through its agent.
public abstract class UIControlBase : StateSprite, IUIObject, IUIControlSetup
{
    private const float kColliderDepth = 0.001f;

    public string text;
    public SpriteText textObject;
    [NonSerialized] public object payload;
    [NonSerialized] public SpriteRoot[][] layerSprites;
    [NonSerialized] public IUIHost container;
    [NonSerialized] public InputCallback inputCallback;
    [NonSerialized] public ChangeCallback changeCallback;
    [NonSerialized] public DragDropAgent dragAgent = new DragDropAgent();
    [NonSerialized] public bool cameraUnset;
    public float textDepth = -0.1f;
    public bool textInCollider = true;
    public int textAnchor = 4;
    public int textAlignment = 1;
    public bool releaseTargetOnDisable;
    [NonSerialized] public bool ownCollider;
    [NonSerialized] public Vector3 hiddenColliderSize = Vector3.zero;
    [NonSerialized] public Vector2 upperLeftBound = Vector2.zero;
    [NonSerialized] public Vector2 lowerRightBound = Vector2.zero;
    public bool inputEnabled = true;
    public bool canDrag;
    public int dropLayers = -1;
    public float dragLift = float.NaN;
    public int returnEasing = -1;
    public float returnDuration = -1f;
    [NonSerialized] public ControlSettingsMirror mirror;

    // --- Engine messages ---------------------------------------------------------------------------

    public override void Awake()
    {
        base.Awake();
        if (dragAgent != null)
            dragAgent.Owner = this;
        else
            dragAgent = new DragDropAgent(this);
        if (collider != null)
            ownCollider = true;
        InitMesh();
        AddSpriteResizedDelegate(OnResized);
    }

    public override void InitMesh()
    {
        cameraUnset = renderCamera == null;
        base.InitMesh();
    }

    public override void Start()
    {
        base.Start();
        if (UIManager.Exists())
        {
            UIManager manager = UIManager.instance;
            if (cameraUnset && manager.uiCameras != null && manager.uiCameras.Length > 0 &&
                manager.uiCameras[0] != null)
                SetCamera(manager.uiCameras[0].camera);
            if (Application.isPlaying)
                ControlSetup.TakeDragDefaults(manager, ref returnEasing, ref returnDuration, ref dragLift);
        }
        if (textObject != null)
        {
            textObject.SetPersistent(persistent);
            textObject.ParentControl = this;
        }
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (managed && spriteMesh != null && hidden)
            spriteMesh.Hide(true);
    }

    public override void OnDisable()
    {
        base.OnDisable();
        ControlSetup.Disable(this, releaseTargetOnDisable);
    }

    public override void CheckEditorChanges()
    {
        if (Application.isPlaying)
            return;
        if (screenSize.x == 0f || screenSize.y == 0f)
            Start();
        if (mirror == null)
        {
            mirror = new ControlSettingsMirror();
            mirror.Capture(this);
        }
        mirror.Validate(this);
        if (mirror.DidChange(this))
        {
            InitMesh();
            mirror.Capture(this);
        }
    }

    // --- IUIObject ---------------------------------------------------------------------------------

    public virtual string GetName() { return name; }
    public virtual Transform GetTransform() { return transform; }
    public virtual GameObject GetGameObject() { return gameObject; }

    public virtual bool InputEnabled
    {
        get { return inputEnabled; }
        set { inputEnabled = value; }
    }

    public virtual bool ReleaseTargetOnDisable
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
            if (container != null)
                ForEachShownObject(container.DetachChild);
            if (value != null)
                ForEachShownObject(value.AttachChild);
            container = value;
        }
    }

    // The game objects of every layer sprite, then the text object's.
    private void ForEachShownObject(Action<GameObject> act)
    {
        ForEachLayer(layer => act(layer.gameObject));
        if (textObject != null)
            act(textObject.gameObject);
    }

    private void ForEachLayer(Action<SpriteRoot> act)
    {
        if (layerSprites == null)
            return;
        foreach (SpriteRoot[] group in layerSprites)
        {
            if (group == null)
                continue;
            foreach (SpriteRoot layer in group)
                if (layer != null)
                    act(layer);
        }
    }

    public bool OfferContainer(IUIHost host)
    {
        return UIHosting.Offer(transform, host, accepted => Container = accepted);
    }

    public virtual bool ClaimFocus() { return false; }

    public virtual void HandleInput(POINTER_INFO pointer)
    {
        OnPointer(ref pointer);
    }

    // The base passes the record on to the host.
    public virtual void OnPointer(ref POINTER_INFO pointer)
    {
        ControlPointerGate.PassOn(container, ref pointer);
    }

    // The start of a button-like control's pointer handling: the input callback runs while input is on and
    // the control shown; false, the event passed on to the host, when they are not (before or after it).
    protected bool AdmitPointer(ref POINTER_INFO pointer)
    {
        if (inputEnabled && !hidden)
        {
            if (inputCallback != null)
                inputCallback(ref pointer);
            if (inputEnabled && !hidden)
                return true;
        }
        ControlPointerGate.PassOn(container, ref pointer);
        return false;
    }

    public virtual void RemoveChangeCallback(ChangeCallback callback) { changeCallback -= callback; }
    public virtual void AddChangeCallback(ChangeCallback callback) { changeCallback += callback; }
    public virtual void SetChangeCallback(ChangeCallback callback) { changeCallback = callback; }
    public virtual void RemoveInputCallback(InputCallback callback) { inputCallback -= callback; }
    public virtual void AddInputCallback(InputCallback callback) { inputCallback += callback; }
    public virtual void SetInputCallback(InputCallback callback) { inputCallback = callback; }

    // --- IUIDraggable ------------------------------------------------------------------------------

    public object Payload
    {
        get { return payload; }
        set { payload = value; }
    }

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

    // Thin forwards to the agent.
    public void MoveWithPointer(POINTER_INFO pointer) { dragAgent.MoveWithPointer(pointer); }
    public void SetDragMoveCallback(DragMoveCallback callback) { dragAgent.MoveCallback = callback; }

    public bool ReturnOnAbort
    {
        get { return dragAgent.ReturnOnAbort; }
        set { dragAgent.ReturnOnAbort = value; }
    }

    public void ClearReturning() { dragAgent.ClearReturning(); }
    public void StartReturn() { dragAgent.StartReturn(); }

    // --- IUIControlSetup ---------------------------------------------------------------------------

    public virtual string Text
    {
        get { return text; }
        set
        {
            if (ControlLabel.Show(ref text, ref textObject, value, MakeTextObject) && textInCollider)
                RefreshCollider();
        }
    }

    // A child text with the UI manager's default font, for a non-empty text, sized for the control's camera.
    private bool MakeTextObject()
    {
        return ControlLabel.Make(this, text, textDepth, textAnchor, textAlignment, persistent, ref textObject,
                                 SizeAndKeepLabel);
    }

    private void SizeAndKeepLabel(SpriteText label)
    {
        label.CalcPixelSize(renderCamera);
        if (Application.isPlaying)
            label.SetPersistent(persistent);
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

    public virtual int EditorStateHook(int index, bool flag) { return 0; }
    public virtual int EditorIndexHook(int index) { return 0; }
    public virtual void EditorPairHook(object first, object second) { }

    public virtual string[] StateNames
    {
        get
        {
            FrameAnimation[] list = animations ?? new FrameAnimation[0];
            var names = new string[list.Length];
            for (int i = 0; i < list.Length; ++i)
                names[i] = list[i] != null ? list[i].name : null;
            return names;
        }
    }

    public virtual TransitionList GetStateTransitions(int index) { return null; }
    public abstract TransitionList[] StateTransitions { get; set; }
    public virtual string StateLabelAt(int index) { return null; }
    public virtual void AssignStateLabel(int index, string label) { }

    public virtual StateInfoRecord GetStateInfo(int index)
    {
        var info = new StateInfoRecord();
        info.animation = animations[index];
        info.transitions = GetStateTransitions(index);
        info.label = StateLabelAt(index);
        return info;
    }

    // Shows the label of a state unless it keeps the current text.
    public void ApplyStateLabel(int index) { ControlLabel.ApplyStateLabel(this, textObject, index); }

    public Vector2 UpperLeftBound() { return upperLeftBound; }
    public Vector2 LowerRightBound() { return lowerRightBound; }

    // --- Geometry ----------------------------------------------------------------------------------

    public override void SetCamera(Camera camera)
    {
        base.SetCamera(camera);
        if (textObject != null)
            textObject.CalcPixelSize(camera);
        if (matchScreenPixels)
            RefreshCollider();
    }

    public override Camera RenderCamera
    {
        get { return base.RenderCamera; }
        set
        {
            base.RenderCamera = value;
            if (textObject != null)
                textObject.SetRenderCamera(value);
        }
    }

    public override bool Clipped
    {
        get { return base.Clipped; }
        set
        {
            if (clipExempt)
                return;
            base.Clipped = value;
            if (textObject != null)
                textObject.Clipped = value;
            ForEachLayer(layer => layer.Clipped = value);
            RefreshCollider();
            ForEachPartSprite(part => part.Clipped = value);
        }
    }

    public override Rect3D ClipRect
    {
        get { return base.ClipRect; }
        set
        {
            if (clipExempt)
                return;
            base.ClipRect = value;
            if (textObject != null)
                textObject.SetClippingRect(value);
            ForEachLayer(layer => layer.ClipRect = value);
            RefreshCollider();
            ForEachPartSprite(part => part.ClipRect = value);
        }
    }

    public override void ClearClipRect()
    {
        if (clipExempt)
            return;
        base.ClearClipRect();
        if (textObject != null)
            textObject.ClearClipping();
        ForEachLayer(layer => layer.ClearClipRect());
        RefreshCollider();
        ForEachPartSprite(part => part.ClearClipRect());
    }

    public override void Uncrop()
    {
        base.Uncrop();
        ForEachLayer(layer => layer.Uncrop());
    }

    public override void CropLeft(float fraction)
    {
        base.CropLeft(fraction);
        ForEachLayer(layer => layer.CropLeft(fraction));
    }

    public override void CropRight(float fraction)
    {
        base.CropRight(fraction);
        ForEachLayer(layer => layer.CropRight(fraction));
    }

    public override void CropTop(float fraction)
    {
        base.CropTop(fraction);
        ForEachLayer(layer => layer.CropTop(fraction));
    }

    public override void CropBottom(float fraction)
    {
        base.CropBottom(fraction);
        ForEachLayer(layer => layer.CropBottom(fraction));
    }

    public override void Hide(bool hide)
    {
        if (!started)
            Start();
        BoxCollider box = collider as BoxCollider;
        if (hide && !hidden)
        {
            if (box != null && Application.isPlaying)
            {
                hiddenColliderSize = box.size;
                box.size = Vector3.zero;
            }
        }
        else if (!hide && hidden)
        {
            if (box != null)
                box.size = hiddenColliderSize;
        }
        base.Hide(hide);
        ForEachLayer(layer => layer.Hide(hide));
        if (textObject != null)
            textObject.Hide(hide);
        if (!hide)
            RefreshCollider();
        ForEachPartSprite(part => part.Hide(hide));
    }

    public override void SetColor(Color c)
    {
        base.SetColor(c);
        ForEachPartSprite(part => part.SetColor(c));
    }

    // The sprites a control draws besides its own, its layers and its text (a bar's empty part, a knob):
    // they are clipped, hidden and coloured with it.
    protected virtual void ForEachPartSprite(Action<SpriteRoot> act) { }

    // Each layer's index of the state name, the layers put in it; a missing layer is logged.
    protected int[] LayerStateIndices(SpriteRoot[] layers, string stateName)
    {
        var indices = new int[layers.Length];
        for (int i = 0; i < layers.Length; ++i)
        {
            if (layers[i] == null)
            {
                Debug.LogError(ControlLiterals.MissingLayerStart + name + ControlLiterals.MissingLayerEnd);
                continue;
            }
            indices[i] = layers[i].GetStateIndex(stateName);
            if (indices[i] != -1)
                layers[i].SetState(indices[i]);
        }
        return indices;
    }

    // Fits the trigger box to the quad and, by the setting, the text.
    public virtual void RefreshCollider()
    {
        if (deleted || spriteMesh == null || hidden || ownCollider)
            return;
        BoxCollider box = collider as BoxCollider;
        if (box == null)
            return;
        Vector3[] quad = spriteMesh.Vertices;
        Vector3 min = quad[1], max = quad[3];
        if (textInCollider && textObject != null)
        {
            Vector3 tl = TextPointLocal(textObject.TopLeft);
            Vector3 br = TextPointLocal(textObject.BottomRight);
            if (br.x - tl.x > 0f && tl.y - br.y > 0f)
            {
                min.x = Mathf.Min(min.x, tl.x);
                min.y = Mathf.Min(min.y, br.y);
                max.x = Mathf.Max(max.x, br.x);
                max.y = Mathf.Max(max.y, tl.y);
            }
        }
        Vector3 size = max - min;
        // A flat box could not be made again when the control is re-activated.
        size.z = Mathf.Max(size.z, kColliderDepth);
        box.size = size;
        box.center = min + size * 0.5f;
        box.isTrigger = true;
    }

    private Vector3 TextPointLocal(Vector3 p)
    {
        return transform.worldToLocalMatrix.MultiplyPoint3x4(textObject.transform.localToWorldMatrix.MultiplyPoint3x4(p));
    }

    public virtual void AttachCollider()
    {
        if (ownCollider || !Application.isPlaying || !started || collider != null)
            return;
        BoxCollider box = (BoxCollider)gameObject.AddComponent(typeof(BoxCollider));
        box.isTrigger = true;
        if (!hidden)
            RefreshCollider();
        else
            box.size = Vector3.zero;
    }

    public void OnResized(float width, float height, SpriteRoot sprite)
    {
        RefreshCollider();
    }

    // The outer edges of the quad, the text and the shown layer sprites, in local space.
    public virtual void ComputeEdges()
    {
        if (deleted)
            return;
        if (!started)
            Start();
        Vector3 tl = TopLeft, br = BottomRight;
        upperLeftBound = new Vector2(tl.x, tl.y);
        lowerRightBound = new Vector2(br.x, br.y);
        if (textObject != null)
            Grow(textObject.transform, textObject.UnclippedTopLeft, textObject.UnclippedBottomRight);
        ForEachLayer(layer =>
        {
            if (!layer.IsHidden() && layer.gameObject.active)
                Grow(layer.transform, layer.UnclippedTopLeft, layer.UnclippedBottomRight);
        });
    }

    private void Grow(Transform t, Vector3 topLeft, Vector3 bottomRight)
    {
        Matrix4x4 toLocal = transform.worldToLocalMatrix;
        Vector3 a = toLocal.MultiplyPoint3x4(t.localToWorldMatrix.MultiplyPoint3x4(topLeft));
        Vector3 b = toLocal.MultiplyPoint3x4(t.localToWorldMatrix.MultiplyPoint3x4(bottomRight));
        upperLeftBound.x = Mathf.Min(upperLeftBound.x, a.x);
        upperLeftBound.y = Mathf.Max(upperLeftBound.y, a.y);
        lowerRightBound.x = Mathf.Max(lowerRightBound.x, b.x);
        lowerRightBound.y = Mathf.Min(lowerRightBound.y, b.y);
    }

    // --- Copying -----------------------------------------------------------------------------------

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    void IUIControlSetup.CopyFrom(object source)
    {
        UIControlBase control = source as UIControlBase;
        if (control != null)
            CopyFrom(control, CopyParts.CopyAll);
    }

    void IUIControlSetup.CopyFrom(object source, int flags)
    {
        UIControlBase control = source as UIControlBase;
        if (control != null)
            CopyFrom(control, flags);
    }

    // Takes over the groups of settings the flags name; from a plain sprite only its sprite settings.
    public virtual void CopyFrom(SpriteRoot s, int flags)
    {
        if (s == null)
            return;
        UIControlBase c = s as UIControlBase;
        if ((flags & CopyParts.CopySprite) != 0 || c == null)
        {
            StateSprite source = s as StateSprite;
            if (Application.isPlaying && s.started)
                base.CopyFrom(s);
            else if (source != null)
                CopyAll(s);
            else
                base.CopyFrom(s);
            if (c == null)
            {
                if (keepTexelDensity || matchScreenPixels)
                    ResizeFromFrame();
                else
                    SetSize(s.width, s.height);
                SetUVInset();
                return;
            }
        }
        if ((flags & CopyParts.CopyTransitions) != 0)
            CopyTransitionsFrom(c);
        if ((flags & CopyParts.CopyText) != 0)
        {
            if (textObject == null && c.textObject != null)
                ControlLabel.Clone(c.textObject, transform);
            if (textObject != null && c.textObject != null)
                textObject.Copy(c.textObject);
            text = c.text;
            textDepth = c.textDepth;
            textInCollider = c.textInCollider;
        }
        if ((flags & CopyParts.CopyPayload) != 0)
            payload = c.payload;
        if ((flags & CopyParts.CopySprite) != 0)
            CopyColliderFrom(c);
        if ((flags & CopyParts.CopyDragSettings) != 0)
        {
            canDrag = c.canDrag;
            dragLift = c.dragLift;
            returnEasing = c.returnEasing;
            returnDuration = c.returnDuration;
        }
        if ((flags & CopyParts.CopyOptions) != 0)
            releaseTargetOnDisable = c.releaseTargetOnDisable;
        if ((flags & CopyParts.CopyResponders) != 0)
        {
            changeCallback = c.changeCallback;
            inputCallback = c.inputCallback;
        }
        if ((flags & (CopyParts.CopyStatus | CopyParts.CopySprite)) != 0)
        {
            Container = c.Container;
            if (Application.isPlaying)
            {
                InputEnabled = c.InputEnabled;
                Hide(c.IsHidden());
            }
            ReplayState(c);
        }
    }

    private void ReplayState(UIControlBase c)
    {
        FrameAnimation current = CurrentAnim;
        if (current != null && current.index == -1)
        {
            if (c.CurrentAnim != null)
            {
                curAnim = new FrameAnimation(c.CurrentAnim);
                PlayAnim(curAnim);
            }
        }
        else if (current != null)
            PlayAnimByIndex(current.index, 0);
        else if (animations != null && animations.Length > 0)
            PlayAnimByIndex(0, 0);
    }

    private void CopyTransitionsFrom(UIControlBase c)
    {
        TransitionList[] fresh = ControlSetup.CopyTransitions(
            c.StateTransitions, StateTransitions, UIControls.IsToggleButton(c) || !Application.isPlaying);
        if (fresh != null)
            StateTransitions = fresh;
    }

    private void CopyColliderFrom(UIControlBase c)
    {
        Collider theirs = c.collider;
        if (theirs != null)
        {
            if (collider == null)
                gameObject.AddComponent(theirs.GetType());
            UIColliders.CopySettings(theirs, collider);
            return;
        }
        if (!Application.isPlaying)
            return;
        Vector3 size = new Vector3(c.width, c.height, 0.001f);
        Vector3 centre = c.GetCenterPoint();
        Collider mine = collider;
        if (mine == null)
        {
            if (width != 0f && height != 0f && !float.IsNaN(width) && !float.IsNaN(height))
            {
                BoxCollider box = (BoxCollider)gameObject.AddComponent(typeof(BoxCollider));
                box.size = size;
                box.center = centre;
                box.isTrigger = true;
            }
        }
        else if (mine is BoxCollider)
        {
            ((BoxCollider)mine).size = size;
            ((BoxCollider)mine).center = centre;
        }
        else if (mine is SphereCollider)
        {
            ((SphereCollider)mine).radius = Mathf.Max(c.width, c.height);
            ((SphereCollider)mine).center = centre;
        }
    }
}

// The edit-time record of a control: the sprite's settings, its text and text depth.
public class ControlSettingsMirror : SpriteRootSnapshot
{
    public string text;
    public float textDepth;

    public override void Capture(SpriteRoot s)
    {
        base.Capture(s);
        UIControlBase c = s as UIControlBase;
        if (c == null)
            return;
        text = c.text;
        textDepth = c.textDepth;
    }

    public override bool DidChange(SpriteRoot s)
    {
        UIControlBase c = s as UIControlBase;
        if (c != null && ControlLabel.ApplyEdits(c, c.text, c.textDepth, c.textObject, text, textDepth))
            return true;
        return base.DidChange(s);
    }
}

// Container linkage shared by the UI objects: only the nearest enclosing host is accepted.
public static class UIHosting
{
    public static bool Offer(Transform self, IUIHost host, Action<IUIHost> accept)
    {
        if (host == null)
            return false;
        Transform hostTransform = host.GetTransform();
        for (Transform t = self.parent; t != null; t = t.parent)
        {
            if (t == hostTransform)
            {
                accept(host);
                return true;
            }
            if (t.gameObject.GetComponent(typeof(IUIHost)) != null)
                return false;
        }
        return false;
    }
}

// Collider settings copied between controls of one kind.
public static class UIColliders
{
    public static void CopySettings(Collider from, Collider to)
    {
        if (from == null || to == null || from.GetType() != to.GetType())
            return;
        if (from is BoxCollider)
        {
            ((BoxCollider)to).center = ((BoxCollider)from).center;
            ((BoxCollider)to).size = ((BoxCollider)from).size;
        }
        else if (from is SphereCollider)
        {
            ((SphereCollider)to).center = ((SphereCollider)from).center;
            ((SphereCollider)to).radius = ((SphereCollider)from).radius;
        }
        else if (from is MeshCollider)
        {
            ((MeshCollider)to).smoothSphereCollisions = ((MeshCollider)from).smoothSphereCollisions;
            ((MeshCollider)to).convex = ((MeshCollider)from).convex;
            ((MeshCollider)to).sharedMesh = ((MeshCollider)from).sharedMesh;
        }
        else if (from is CapsuleCollider)
        {
            ((CapsuleCollider)to).center = ((CapsuleCollider)from).center;
            ((CapsuleCollider)to).radius = ((CapsuleCollider)from).radius;
            ((CapsuleCollider)to).height = ((CapsuleCollider)from).height;
            ((CapsuleCollider)to).direction = ((CapsuleCollider)from).direction;
        }
        to.isTrigger = from.isTrigger;
    }
}

// What the base copies need to know of the concrete controls.
public static class UIControls
{
    // The toolkit's toggle buttons keep transitions of their own that a copy clones.
    public static bool IsToggleButton(object control)
    {
        Type t = control != null ? control.GetType() : null;
        for (; t != null; t = t.BaseType)
            if (t.Name == "UIMultiStateButton" || t.Name == "UIMultiStateButton3D")
                return true;
        return false;
    }
}
