using System.Collections.Generic;
using VantleEngine;

// The game's button: a toolkit push button takes the touches, three groups of three sprites (caps and a
// stretched centre) draw the normal, pressed and disabled looks; a click invokes a method by name.
public class ButtonWidget : UIWidget
{
    public const string ClickMethodName = "OnClick";

    public List<GameObject> extraObjects = new List<GameObject>();
    public SpriteRoot normalLeft, normalCentre, normalRight;
    public SpriteRoot pressedLeft, pressedCentre, pressedRight;
    public SpriteRoot disabledLeft, disabledCentre, disabledRight;
    public UIPushButton control;
    public MonoBehaviour clickTarget;
    public string clickMethod;
    public bool ignoreInputLock;

    private static void Show(SpriteRoot sprite, bool on)
    {
        if (sprite != null)
            sprite.gameObject.active = on;
    }

    public override void ApplyState(int value)
    {
        bool controlOn = value == 0 || value == 1 || value == 4;
        if (controlOn || value == 2 || value == 3)
        {
            if (control != null)
                control.gameObject.active = controlOn;
            if (extraObjects != null)
                foreach (GameObject extra in extraObjects)
                    if (extra != null)
                        extra.active = value != 3;
        }
        bool normal = value == 0, pressedLook = value == 1 || value == 4, disabledLook = value == 2;
        Show(normalLeft, normal);
        Show(normalCentre, normal);
        Show(normalRight, normal);
        Show(pressedLeft, pressedLook);
        Show(pressedCentre, pressedLook);
        Show(pressedRight, pressedLook);
        Show(disabledLeft, disabledLook);
        Show(disabledCentre, disabledLook);
        Show(disabledRight, disabledLook);
        if (disabledLook)
        {
            if (disabledLeft == null)
                Show(normalLeft, true);
            if (disabledCentre == null)
                Show(normalCentre, true);
            if (disabledRight == null)
                Show(normalRight, true);
        }
    }

    public override void UpdateWidget()
    {
        if (control == null)
            return;
        bool held = control.buttonState == ButtonState.Pressed;
        if (state == 0 && held)
            SetState(1);
        else if (state == 1 && !held)
            SetState(0);
    }

    public override void OnDestroy()
    {
        normalLeft = normalCentre = normalRight = null;
        pressedLeft = pressedCentre = pressedRight = null;
        disabledLeft = disabledCentre = disabledRight = null;
    }

    public override void OnEnable()
    {
        SetState(0);
    }

    public override Vector2 GetSize()
    {
        return control != null ? new Vector2(control.width, control.height) : Vector2.zero;
    }

    public void Setup(float width, MonoBehaviour target, string method, List<GameObject> extras, bool widthIsInner)
    {
        control = (UIPushButton)GetComponentInChildren(typeof(UIPushButton));
        clickTarget = target;
        clickMethod = method;
        extraObjects = extras ?? new List<GameObject>();
        if (control != null)
        {
            control.targetScript = this;
            control.targetMethod = ClickMethodName;
            control.gameObject.active = true;
        }
        Show(normalLeft, true);
        Show(normalCentre, true);
        Show(normalRight, true);
        Show(pressedLeft, false);
        Show(pressedCentre, false);
        Show(pressedRight, false);
        Show(disabledLeft, false);
        Show(disabledCentre, false);
        Show(disabledRight, false);
        if (widthIsInner && normalLeft != null && normalRight != null)
        {
            width += Mathf.Abs(normalLeft.width) + Mathf.Abs(normalRight.width);
            Vector3 p = transform.localPosition;
            transform.localPosition = new Vector3(p.x - width / 2f, p.y, p.z);
        }
        Layout(width);
    }

    public void SetWidth(float w)
    {
        if (w == 0f)
            w = (Screen.width - 20) / UIScale.GetPixelsPerUnit();
        if (control != null)
            control.SetSize(w, control.height);
        Layout(w);
    }

    // A button without a three-piece face (a single sprite) keeps its size.
    // The drawn width of the three-piece face at its last layout, and its end caps' share of it.
    [System.NonSerialized] public float laidOutWidth;
    [System.NonSerialized] public float laidOutCaps;

    public virtual void Layout(float total)
    {
        if (normalLeft == null || normalCentre == null || normalRight == null)
            return;
        float l = normalLeft.width;
        float r = Mathf.Abs(normalRight.width);
        laidOutWidth = total;
        laidOutCaps = l + r;
        float h = normalCentre.height;
        float inner = UIUtils.Round2(total - (l + r));
        float leftX = UIUtils.Round2(-inner / 2f - l / 2f);
        float rightX = UIUtils.Round2(inner / 2f + r / 2f);
        float z = normalCentre.transform.localPosition.z;
        normalCentre.transform.localPosition = new Vector3(0f, 0f, z);
        normalLeft.transform.localPosition = new Vector3(leftX, 0f, z);
        normalRight.transform.localPosition = new Vector3(rightX, 0f, z);
        normalCentre.SetSize(inner, h);
        if (pressedCentre != null)
            pressedCentre.SetSize(inner, h);
        if (disabledCentre != null)
            disabledCentre.SetSize(inner, h);
        Follow(pressedLeft, normalLeft);
        Follow(pressedCentre, normalCentre);
        Follow(pressedRight, normalRight);
        Follow(disabledLeft, normalLeft);
        Follow(disabledCentre, normalCentre);
        Follow(disabledRight, normalRight);
        FitTapArea(total);
    }

    // The control's own box takes taps across the whole face it is laid out to, not the prefab's width.
    private void FitTapArea(float total)
    {
        BoxCollider box = control != null ? control.collider as BoxCollider : null;
        if (box == null || total <= 0f)
            return;
        Vector3 size = box.size;
        if (size.x != total)
            box.size = new Vector3(total, size.y, size.z);
    }

    private static void Follow(SpriteRoot sprite, SpriteRoot model)
    {
        if (sprite != null)
            sprite.transform.localPosition = model.transform.localPosition;
    }

    public void SetAction(MonoBehaviour target, string method)
    {
        clickTarget = target;
        clickMethod = method;
    }

    public void OnClick()
    {
        if (clickTarget == null)
            return;
        if (!ignoreInputLock && !InputLock.TryLock(name) && !TimeScaleGuard.SlowMotion)
            return;
        clickTarget.Invoke(clickMethod, 0f);
    }

    public void IgnoreInputLock()
    {
        ignoreInputLock = true;
    }

    public UIPushButton GetControl()
    {
        return control;
    }

    public void SetShown(bool shown)
    {
        gameObject.SetActiveRecursively(shown);
        if (shown)
            ApplyState(state);
    }

    public void AddChangeCallback(ChangeCallback callback)
    {
        control.AddChangeCallback(callback);
    }

    public void RemoveChangeCallback(ChangeCallback callback)
    {
        control.RemoveChangeCallback(callback);
    }
}

// A button with a text label that follows its state and can size the button to the text.
public class LabelButton : ButtonWidget
{
    public static readonly Color DisabledLabelColour = new Color(0.4f, 0.4f, 0.4f, 1f);

    public SpriteText label;
    public Color labelColour = Color.white;
    public Vector3 labelPosition = new Vector3(0f, -0.02f, -0.01f);

    public override void ApplyState(int value)
    {
        if (label != null)
        {
            // The chosen look (4) is the pressed one: its label is on, as after a hidden state.
            if (value == 0 || value == 1 || value == 4)
            {
                label.gameObject.active = true;
                label.SetColor(labelColour);
            }
            else if (value == 2)
            {
                label.gameObject.active = true;
                label.SetColor(DisabledLabelColour);
            }
            else if (value == 3)
                label.gameObject.active = false;
        }
        base.ApplyState(value);
    }

    public override void OnDisable()
    {
        if (label == null)
            return;
        label.SetColor(labelColour);
        label.SetAnchor(SpriteText.AnchorPoint.MiddleCenter);
        label.transform.localPosition = labelPosition;
    }

    // The state is kept on enable.
    public override void OnEnable()
    {
        if (label != null)
            labelPosition = label.transform.localPosition;
    }

    public void Setup(string labelKey, float width, MonoBehaviour target, string method, List<GameObject> extras)
    {
        labelColour = label.Color;
        SetLabel(labelKey, false, true);
        bool widthIsInner = false;
        if (width == -1f)
        {
            width = Mathf.Abs(label.TotalWidth);
            widthIsInner = true;
        }
        Setup(width, target, method, extras, widthIsInner);
        FitLabel();
    }

    public override void Layout(float total)
    {
        base.Layout(total);
        FitLabel();
    }

    // A literal text without upper-casing is shown as given.
    public void SetLabel(string text, bool literal, bool upper)
    {
        if (label == null)
            return;
        string shown = literal ? text : LocalisationManager.GetString(text);
        if (upper)
            shown = UIUtils.UpperCase(shown);
        label.SetText(shown);
        FitLabel();
    }

    // The prefab's character height, kept so that a shorter label later is drawn at it again.
    private float m_LabelHeight;

    // A label wider than its face (less half of the end caps, and twice its way off the face's centre) is drawn
    // smaller until it fits inside.
    public void FitLabel()
    {
        if (label == null || laidOutWidth <= 0f)
            return;
        if (m_LabelHeight <= 0f)
            m_LabelHeight = label.characterHeight;
        if (label.characterHeight != m_LabelHeight)
            label.SetCharacterSize(m_LabelHeight);
        float room = laidOutWidth - laidOutCaps / 2f - 2f * Mathf.Abs(label.transform.localPosition.x);
        float wide = Mathf.Abs(label.TotalWidth) * Mathf.Abs(label.transform.localScale.x);
        if (room > 0f && wide > room)
            label.SetCharacterSize(m_LabelHeight * room / wide);
    }

    public void SetFont(Material material, TextAsset definition)
    {
        label.SetFont(definition, material);
    }
}
