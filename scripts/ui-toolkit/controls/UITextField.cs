using System;
using VantleEngine;

public delegate void TextFieldDelegate(UITextField field);

// A single- or multi-line text entry: its quad is the background, its label the text and a child sprite
// the caret. It takes keyboard focus from the UI manager, limits and masks what is typed, scrolls the label
// to keep the caret in its box, clips label and caret to the box, and on commit invokes a script method.
public class UITextField : UIControlBase, IKeyFocusable
{
    public StateAnimSource[] stateAnims = {
        new StateAnimSource(ControlLiterals.FieldStateName),
        new StateAnimSource(ControlLiterals.CaretStateName),
    };
    public TransitionList[] stateTransitions = {
        new TransitionList(),
        new TransitionList(new[] { new YQTransition(ControlLiterals.CaretTransition) }),
    };
    public string maskingCharacter = ControlLiterals.DefaultMask;
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    [NonSerialized] public TextFieldDelegate commitHandler;
    public AudioSource typingSound;
    public AudioSource fullSound;
    [NonSerialized] public AtlasStateSprite caret;
    [NonSerialized] public TextFieldDelegate focusHandler;
    public Vector2 margins = Vector2.zero;
    [NonSerialized] public Rect3D textClipRect;
    [NonSerialized] public Vector2 clipTopLeft = Vector2.zero;
    [NonSerialized] public Vector2 clipBottomRight = Vector2.zero;
    public int maxLength;
    public bool multiline;
    public bool password;
    public Vector2 caretSize = Vector2.zero;
    public SpriteAnchor caretAnchor = SpriteAnchor.BottomLeft;
    public Vector3 caretOffset = new Vector3(0f, 0f, -0.1f);
    public bool showCaretOnMobile;
    [NonSerialized] public bool lengthExceeded;
    public int keyboardType;
    public bool autoCorrect;
    public bool alert;
    public bool hideInput;
    public bool refuseFocus;
    public bool commitOnLostFocus;
    public PointerEvent focusEvent = PointerEvent.Press;
    [NonSerialized] public int insert;
    [NonSerialized] public Vector3 lastPosition = Vector3.zero;
    [NonSerialized] public Quaternion lastRotation = new Quaternion(0f, 0f, 0f, 0f);
    [NonSerialized] public Vector3 lastScale = Vector3.zero;
    [NonSerialized] public bool hasFocus;
    [NonSerialized] public Vector3 textOrigin = Vector3.zero;

    public static UITextField Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UITextField Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UITextField>(name, position, rotation);
    }

    public override void EditorPairHook(object tool, object unused)
    {
        targetScript = EditTimeHooks.PickTarget(tool, targetScript, ref targetMethod);
    }

    public bool LengthExceeded { get { return lengthExceeded; } }

    private YQTransition CaretTransition
    {
        get
        {
            if (stateTransitions == null || stateTransitions.Length < 2 || stateTransitions[1] == null ||
                stateTransitions[1].list == null || stateTransitions[1].list.Length == 0)
                return null;
            return stateTransitions[1].list[0];
        }
    }

    private static bool HasFrames(StateAnimSource[] anims, int index)
    {
        return anims != null && anims.Length > index && anims[index] != null && anims[index].frames != null &&
               anims[index].frames.Length > 0;
    }

    // --- Pure rules ---------------------------------------------------------------------------------

    // A single-line field's text without its first line feed and its first carriage return; whether it had one.
    public static string WithoutLineBreaks(string text, out bool hadBreak)
    {
        hadBreak = false;
        if (text == null)
            return null;
        int at = text.IndexOf('\n');
        if (at >= 0)
        {
            text = text.Remove(at, 1);
            hadBreak = true;
        }
        at = text.IndexOf('\r');
        if (at >= 0)
        {
            text = text.Remove(at, 1);
            hadBreak = true;
        }
        return text;
    }

    // The box inset by the margins from a quad of the size around the centre, y up.
    public static void BoxCorners(Vector3 centre, float w, float h, Vector2 m, out Vector2 topLeft,
                                  out Vector2 bottomRight)
    {
        topLeft = new Vector2(centre.x + m.x - 0.5f * w, centre.y - m.y + 0.5f * h);
        bottomRight = new Vector2(centre.x - m.x + 0.5f * w, centre.y + m.y - 0.5f * h);
    }

    // The wrap width of a multi-line label by the column of its anchor; a centred label takes twice the box's
    // width less twice its distance from the centre.
    public static float WrapWidth(SpriteText.AnchorPoint anchor, float originX, Vector2 topLeft, Vector2 bottomRight,
                                  float scaleX)
    {
        float w;
        switch (anchor)
        {
        case SpriteText.AnchorPoint.TopLeft:
        case SpriteText.AnchorPoint.MiddleLeft:
        case SpriteText.AnchorPoint.BottomLeft:
            w = bottomRight.x - originX;
            break;
        case SpriteText.AnchorPoint.TopRight:
        case SpriteText.AnchorPoint.MiddleRight:
        case SpriteText.AnchorPoint.BottomRight:
            w = originX - topLeft.x;
            break;
        default:
            w = 2f * (bottomRight.x - topLeft.x) - 2f * Mathf.Abs(originX);
            break;
        }
        return w / scaleX;
    }

    // --- Engine messages ----------------------------------------------------------------------------

    public override void Awake()
    {
        base.Awake();
        textAnchor = (int)SpriteText.AnchorPoint.TopLeft;
        textAlignment = (int)SpriteText.LineAlignment.Left;
    }

    public override void Start()
    {
        if (started)
            return;
        base.Start();
        // The box is known before the label's first text, so that nothing scrolls it yet.
        BoxCorners(GetCenterPoint(), width, height, margins, out clipTopLeft, out clipBottomRight);
        if (textObject == null)
        {
            textOrigin = LabelStart();
            Text = ControlLiterals.LabelSeed;
            Text = "";
        }
        if (textObject != null)
        {
            // Typed text and passwords are never read as markup.
            textObject.colorCodesEnabled = false;
            textObject.dropMissingGlyphs = true;
            textObject.masked = password;
            textObject.maskChar = maskingCharacter;
            textObject.allowLineBreaks = multiline;
            textOrigin = textObject.transform.localPosition;
            SetMargins(margins);
            textObject.Relayout();
        }
        insert = Text != null ? Text.Length : 0;
        if (Application.isPlaying)
        {
            if (collider == null)
                AttachCollider();
            int platform = (int)Application.platform;
            if (showCaretOnMobile || (platform != 8 && platform != 11))
                CreateCaret();
        }
        lastPosition = transform.position;
        lastRotation = transform.rotation;
        lastScale = transform.lossyScale;
        UpdateClipping();
        if (managed && hidden)
            Hide(true);
    }

    public override void ResetUVRect()
    {
        if (HasFrames(stateAnims, 0))
            frame.uvArea = stateAnims[0].frames[0].uvArea;
        base.ResetUVRect();
    }

    public override void OnDrawGizmos()
    {
        base.OnDrawGizmos();
        Gizmos.color = new Color(1f, 0f, 0.5f, 1f);
        Gizmos.DrawLine(textClipRect.TopLeft, textClipRect.TopRight);
        Gizmos.DrawLine(textClipRect.TopRight, textClipRect.BottomRight);
        Gizmos.DrawLine(textClipRect.BottomRight, textClipRect.BottomLeft);
        Gizmos.DrawLine(textClipRect.BottomLeft, textClipRect.TopLeft);
    }

    public override void CheckEditorChanges()
    {
        if (Application.isPlaying)
            return;
        if (screenSize.x == 0f || screenSize.y == 0f)
            Start();
        if (mirror == null)
        {
            mirror = new UITextFieldSnapshot();
            mirror.Capture(this);
        }
        mirror.Validate(this);
        if (mirror.DidChange(this))
        {
            InitMesh();
            mirror.Capture(this);
        }
    }

    // --- Control members ----------------------------------------------------------------------------

    public override StateAnimSource[] AnimSources
    {
        get { return stateAnims; }
        set { stateAnims = value; }
    }

    public override TransitionList GetStateTransitions(int index)
    {
        return stateTransitions != null && index >= 0 && index < stateTransitions.Length ? stateTransitions[index]
                                                                                           : null;
    }

    public override TransitionList[] StateTransitions
    {
        get { return stateTransitions; }
        set { stateTransitions = value; }
    }

    public override IUIHost Container
    {
        get { return base.Container; }
        set
        {
            if (value != container && caret != null)
            {
                if (container != null)
                    container.DetachChild(caret.gameObject);
                if (value != null)
                    value.AttachChild(caret.gameObject);
            }
            base.Container = value;
        }
    }

    public override bool ClaimFocus()
    {
        if (refuseFocus)
            return false;
        hasFocus = inputEnabled;
        return hasFocus;
    }

    public void SetFocusHandler(TextFieldDelegate handler) { focusHandler = handler; }
    public void AddFocusHandler(TextFieldDelegate handler) { focusHandler += handler; }
    public void RemoveFocusHandler(TextFieldDelegate handler) { focusHandler -= handler; }
    public void SetCommitHandler(TextFieldDelegate handler) { commitHandler = handler; }
    public void AddCommitHandler(TextFieldDelegate handler) { commitHandler += handler; }
    public void RemoveCommitHandler(TextFieldDelegate handler) { commitHandler -= handler; }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted)
            return;
        if (!inputEnabled || hidden)
        {
            base.OnPointer(ref pointer);
            return;
        }
        if (inputCallback != null)
            inputCallback(ref pointer);
        if (!inputEnabled || hidden)
        {
            base.OnPointer(ref pointer);
            return;
        }
        if (pointer.@event == focusEvent && focusHandler != null)
            focusHandler(this);
        base.OnPointer(ref pointer);
    }

    public override string Text
    {
        get { return base.Text; }
        set
        {
            bool hadLabel = textObject != null;
            if (Application.isPlaying && !started)
                Start();
            string current = base.Text;
            bool atEnd = insert == (current != null ? current.Length : 0);
            base.Text = value;
            if (maxLength > 0)
                lengthExceeded = value != null && value.Length > maxLength;
            if (!hadLabel && textObject != null)
            {
                textObject.transform.localPosition = LabelStart();
                textObject.dropMissingGlyphs = true;
                textObject.colorCodesEnabled = false;
                textObject.allowLineBreaks = multiline;
            }
            if (transform.position != lastPosition || transform.rotation != lastRotation ||
                transform.lossyScale != lastScale)
            {
                lastPosition = transform.position;
                lastRotation = transform.rotation;
                lastScale = transform.lossyScale;
                UpdateClipping();
            }
            if (atEnd)
            {
                string now = Text;
                insert = now != null ? now.Length : 0;
            }
            PositionCaret(true);
            if (changeCallback != null)
                changeCallback(this);
        }
    }

    // The new label's top-left corner: the quad's left edge inset by the x margin, its top edge raised by the y one.
    private Vector3 LabelStart()
    {
        return new Vector3(-0.5f * width + margins.x, 0.5f * height + margins.y, 0f);
    }

    // --- Keyboard focus -----------------------------------------------------------------------------

    public void LostFocus()
    {
        if (commitOnLostFocus)
            Commit();
        hasFocus = false;
        HideCaret();
    }

    public string SetInputText(string input, ref int caretIndex)
    {
        input = input ?? "";
        if (!multiline)
        {
            bool hadBreak;
            input = WithoutLineBreaks(input, out hadBreak);
            if (hadBreak && UIManager.Exists())
                UIManager.instance.SetFocus(null);
        }
        if (maxLength > 0 && input.Length > maxLength)
        {
            ChangeCallback kept = changeCallback;
            changeCallback = null;
            Text = input.Substring(0, maxLength);
            insert = Mathf.Clamp(caretIndex, 0, maxLength);
            lengthExceeded = true;
            changeCallback = kept;
            if (changeCallback != null)
                changeCallback(this);
            if (fullSound != null)
                fullSound.PlayOneShot(fullSound.clip);
        }
        else
        {
            ChangeCallback kept = changeCallback;
            changeCallback = null;
            Text = input;
            changeCallback = kept;
            insert = caretIndex;
            if (typingSound != null)
                typingSound.PlayOneShot(typingSound.clip);
            if (changeCallback != null)
                changeCallback(this);
        }
        if (caret != null && caret.IsHidden() && hasFocus)
            caret.Hide(false);
        PositionCaret(true);
        if (UIManager.Exists() && UIManager.instance.FocusObject == null && !commitOnLostFocus)
            Commit();
        return base.Text;
    }

    public string GetInputText(ref KEYBOARD_INFO info)
    {
        info.caret = insert;
        info.keyboardType = keyboardType;
        info.autoCorrect = autoCorrect;
        info.multiLine = multiline;
        info.secure = password;
        info.alertStyle = alert;
        info.hideInputLine = hideInput;
        ShowCaret();
        return base.Text;
    }

    public void Commit()
    {
        if (targetScript != null && !string.IsNullOrEmpty(targetMethod))
            targetScript.Invoke(targetMethod, 0f);
        if (commitHandler != null)
            commitHandler(this);
    }

    public void Spare(Delegate handler)
    {
        SetCommitHandler((TextFieldDelegate)handler);
    }

    public string Content { get { return Text; } }

    // --- Caret --------------------------------------------------------------------------------------

    public void CreateCaret()
    {
        GameObject go = new GameObject(name + ControlLiterals.CaretSuffix);
        go.transform.parent = transform;
        go.transform.localPosition = Vector3.zero;
        go.transform.localRotation = Quaternion.identity;
        go.transform.localScale = Vector3.one;
        go.layer = gameObject.layer;
        caret = (AtlasStateSprite)go.AddComponent(typeof(AtlasStateSprite));
        caret.plane = plane;
        caret.SetOffset(caretOffset);
        caret.SetLayoutMode(caretAnchor);
        caret.persistent = persistent;
        if (!managed)
        {
            SpriteMesh mesh = caret.spriteMesh as SpriteMesh;
            if (mesh != null && renderer != null)
                mesh.SetMaterial(renderer.sharedMaterial);
        }
        else if (batcher != null)
        {
            caret.Managed = true;
            batcher.AddSprite(caret);
            caret.SetDrawLayer(drawLayer + 1);
        }
        else
            Debug.LogError(ControlLiterals.NoCaretBatcherStart + name + ControlLiterals.NoCaretBatcherEnd);
        caret.keepTexelDensity = keepTexelDensity;
        if (matchScreenPixels)
            caret.matchScreenPixels = true;
        else
            caret.SetSize(caretSize.x, caretSize.y);
        if (HasFrames(stateAnims, 1))
        {
            var anim = new FrameAnimation();
            anim.SetAnim(stateAnims[1], 0);
            caret.animations = new[] { anim };
            caret.PlayAnimByIndex(0, 0);
        }
        caret.renderCamera = renderCamera;
        caret.SetCamera(renderCamera);
        caret.Hide(true);
        YQTransition flash = CaretTransition;
        if (flash != null)
            flash.MainSubject = caret.gameObject;
        PositionCaret(true);
        if (container != null)
            container.AttachSubject(caret.gameObject);
    }

    public void ShowCaret()
    {
        if (caret == null)
            return;
        UpdateClipping();
        caret.Hide(false);
        PositionCaret(true);
        if (caret.IsHidden())
            return;
        YQTransition flash = CaretTransition;
        if (flash != null)
            flash.Start();
        if (caret.animations != null && caret.animations.Length > 0)
            caret.PlayAnim(0);
    }

    public void HideCaret()
    {
        if (caret == null)
            return;
        YQTransition flash = CaretTransition;
        if (flash != null)
            flash.Stop();
        caret.Hide(true);
    }

    public void PositionCaret() { PositionCaret(true); }

    public void PositionCaret(bool scroll)
    {
        if (textObject == null)
            return;
        if (caret == null)
        {
            ScrollText(true);
            return;
        }
        Vector3 p = InsertionPointLocal();
        if (scroll && ScrollLabel(p))
        {
            PositionCaret(false);
            textObject.SetClippingRect(textClipRect);
            return;
        }
        YQTransition flash = CaretTransition;
        if (flash != null)
            flash.Stop();
        caret.transform.localPosition = p;
        if (flash != null)
            flash.Start();
        if (caret.animations != null && caret.animations.Length > 0)
            caret.PlayAnim(0);
        caret.ClipRect = textClipRect;
    }

    public void ScrollText(bool scroll)
    {
        if (textObject == null || !scroll)
            return;
        if (ScrollLabel(InsertionPointLocal()))
        {
            ScrollText(false);
            textObject.SetClippingRect(textClipRect);
        }
    }

    // The insertion point in the field's space: the bottom of its line at its left edge.
    private Vector3 InsertionPointLocal()
    {
        int shown = textObject.PlainToDisplayIndex(insert);
        return transform.InverseTransformPoint(textObject.GetInsertionPointPos(shown));
    }

    // Moves the label one step when the insertion point is outside the box; whether it moved.
    private bool ScrollLabel(Vector3 p)
    {
        Transform label = textObject.transform;
        if (multiline)
        {
            Vector3 top = p + Vector3.up * (textObject.GetFontHeight() * label.localScale.y);
            if (top.y > clipTopLeft.y)
            {
                label.localPosition -= Vector3.up * textObject.LineStep;
                return true;
            }
            if (p.y < clipBottomRight.y)
            {
                label.localPosition += Vector3.up * textObject.LineStep;
                return true;
            }
            return false;
        }
        Vector3 c = GetCenterPoint();
        if (p.x < clipTopLeft.x)
        {
            Vector3 moved = label.localPosition + Vector3.right * Mathf.Abs(c.x - p.x);
            moved.x = Mathf.Min(moved.x, textOrigin.x);
            label.localPosition = moved;
            return true;
        }
        if (p.x > clipBottomRight.x)
        {
            label.localPosition -= Vector3.right * Mathf.Abs(c.x - p.x);
            return true;
        }
        return false;
    }

    public void SetInsertionPointFromWorld(Vector3 point)
    {
        if (caret == null || textObject == null)
            return;
        insert = textObject.DisplayToPlainIndex(textObject.GetNearestInsertionPoint(point));
        if (UIManager.Exists())
            UIManager.instance.InsertionPoint = insert;
        PositionCaret(true);
    }

    // --- Box and clipping ---------------------------------------------------------------------------

    public void SetMargins(Vector2 m)
    {
        margins = m;
        BoxCorners(GetCenterPoint(), width, height, m, out clipTopLeft, out clipBottomRight);
        if (textObject == null)
            return;
        float wrap = multiline ? WrapWidth(textObject.Anchor, textOrigin.x, clipTopLeft, clipBottomRight,
                                           textObject.transform.localScale.x)
                               : 0f;
        if (textObject.wrapWidth != wrap)
        {
            textObject.wrapWidth = wrap;
            textObject.Relayout();
        }
    }

    public void UpdateClipping()
    {
        if (textObject == null)
            return;
        Vector2 a = clipTopLeft, b = clipBottomRight;
        if (clipped)
        {
            Rect r = localClipRect;
            a.x = Mathf.Clamp(r.x, clipTopLeft.x, clipBottomRight.x);
            b.x = Mathf.Clamp(r.x + r.width, clipTopLeft.x, clipBottomRight.x);
            a.y = Mathf.Clamp(r.y + r.height, clipBottomRight.y, clipTopLeft.y);
            b.y = Mathf.Clamp(r.y, clipBottomRight.y, clipTopLeft.y);
        }
        textClipRect = Rect3D.Transform(new Rect3D(Rect.MinMaxRect(a.x, b.y, b.x, a.y)), transform.localToWorldMatrix);
        textObject.SetClippingRect(textClipRect);
        if (caret != null)
            caret.ClipRect = textClipRect;
    }

    // Called by name when something around the field moved or clipped it.
    public void OnMoved() { UpdateClipping(); }
    public void OnParentClipped() { UpdateClipping(); }
    public void OnResetClipping() { UpdateClipping(); }

    public override bool Clipped
    {
        get { return clipped; }
        set
        {
            if (clipExempt)
                return;
            base.Clipped = value;
            UpdateClipping();
        }
    }

    public override Rect3D ClipRect
    {
        get { return clipRect; }
        set
        {
            if (clipExempt)
                return;
            base.ClipRect = value;
            UpdateClipping();
        }
    }

    public override void ClearClipRect()
    {
        if (clipExempt)
            return;
        base.ClearClipRect();
        UpdateClipping();
    }

    public override void Hide(bool hide)
    {
        base.Hide(hide);
        if (caret != null)
            caret.Hide(hide || !hasFocus);
        if (!hide)
            UpdateClipping();
    }

    // --- Copying ------------------------------------------------------------------------------------

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UITextField f = s as UITextField;
        if (f == null)
            return;
        if ((flags & CopyParts.CopyOptions) != 0)
        {
            maxLength = f.maxLength;
            multiline = f.multiline;
            password = f.password;
            maskingCharacter = f.maskingCharacter;
            refuseFocus = f.refuseFocus;
            focusEvent = f.focusEvent;
            margins = f.margins;
            keyboardType = f.keyboardType;
            autoCorrect = f.autoCorrect;
            alert = f.alert;
            hideInput = f.hideInput;
            typingSound = f.typingSound;
            fullSound = f.fullSound;
        }
        if ((flags & CopyParts.CopyResponders) != 0)
        {
            targetScript = f.targetScript;
            targetMethod = f.targetMethod;
        }
        if ((flags & CopyParts.CopySprite) != 0)
        {
            if (caret != null && f.caret != null)
                caret.CopyFrom(f.caret);
            caretSize = f.caretSize;
            caretOffset = f.caretOffset;
            caretAnchor = f.caretAnchor;
            showCaretOnMobile = f.showCaretOnMobile;
        }
        if ((flags & CopyParts.CopyStatus) != 0)
        {
            insert = f.insert;
            Text = f.Text;
        }
        SetMargins(margins);
    }
}

// The edit-time record of a text field: the control's settings, its margins and whether it is multi-line.
public class UITextFieldSnapshot : ControlSettingsMirror
{
    public float marginX;
    public float marginY;
    public bool multiline;

    public override void Capture(SpriteRoot s)
    {
        base.Capture(s);
        UITextField f = s as UITextField;
        if (f == null)
            return;
        marginX = f.margins.x;
        marginY = f.margins.y;
        multiline = f.multiline;
    }

    public override bool DidChange(SpriteRoot s)
    {
        UITextField f = s as UITextField;
        if (f == null)
            return base.DidChange(s);
        if (marginX != f.margins.x || marginY != f.margins.y || width != f.width || height != f.height)
        {
            f.SetMargins(f.margins);
            f.UpdateClipping();
            marginX = f.margins.x;
            marginY = f.margins.y;
        }
        if (multiline == f.multiline)
            return base.DidChange(s);
        if (f.textObject != null)
            f.textObject.allowLineBreaks = f.multiline;
        return true;
    }
}
