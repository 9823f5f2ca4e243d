using VantleEngine;

// A list row that is one stretchable button: a middle sprite between two caps, in a normal and a pressed
// look, with an optional badge outside each cap. The row takes the one press-hold while its button is held.
public abstract class StretchListItem : ListItem
{
    public const string ButtonNamePrefix = "RowButton ";

    public UIPushButton button;
    public SpriteRoot middleNormal;
    public SpriteRoot middlePressed;
    public SpriteRoot badgeLeft;
    public SpriteRoot badgeRight;
    public SpriteRoot capLeftNormal;
    public SpriteRoot capRightNormal;
    public SpriteRoot capLeftPressed;
    public SpriteRoot capRightPressed;
    public bool pressedLook;
    public int soundId = 1;
    public float width;
    public float height;
    public bool showBadgeLeft;
    public bool showBadgeRight;
    public bool badgesShown;
    private ChangeCallback m_Clicked;

    public static void SetShown(Component part, bool shown)
    {
        if (part != null)
            part.gameObject.active = shown;
    }

    public static void SetLocalX(Component part, float x)
    {
        if (part != null)
            UIUtils.SetLocalX(part.gameObject, x);
    }

    public static float WidthOf(SpriteRoot sprite)
    {
        return sprite != null ? sprite.width : 0f;
    }

    public static void SizeTo(SpriteRoot sprite, float w, float h)
    {
        if (sprite != null)
            sprite.SetSize(w, h);
    }

    // The row's per-frame message.
    public void Update()
    {
        Refresh();
    }

    public override void Release()
    {
    }

    public void Layout(float rowWidth, bool leftBadge, bool rightBadge)
    {
        pressedLook = false;
        Show();
        width = rowWidth;
        height = middleNormal != null ? middleNormal.height : 0f;
        showBadgeLeft = leftBadge;
        showBadgeRight = rightBadge;
        if (button != null)
        {
            button.SetSize(width, height);
            // The row's own box takes taps across the row's width, not the prefab's: narrower rows side by side
            // took each other's taps.
            BoxCollider box = button.collider as BoxCollider;
            if (box != null && width > 0f && box.size.x != width)
                box.size = new Vector3(width, box.size.y, box.size.z);
            if (m_Clicked == null)
                m_Clicked = OnButtonClicked;
            // A row set up again keeps one subscription.
            button.RemoveChangeCallback(m_Clicked);
            button.AddChangeCallback(m_Clicked);
            button.gameObject.name = ButtonNamePrefix + name;
        }
        SizeTo(middleNormal, width - WidthOf(capLeftNormal) - WidthOf(capRightNormal), height);
        SizeTo(middlePressed, width - WidthOf(capLeftPressed) - WidthOf(capRightPressed), height);
        float normalHalf = WidthOf(middleNormal) / 2f;
        float pressedHalf = WidthOf(middlePressed) / 2f;
        SetLocalX(capLeftNormal, -normalHalf);
        SetLocalX(capLeftPressed, -pressedHalf);
        SetLocalX(badgeLeft, -normalHalf - WidthOf(capLeftNormal));
        SetLocalX(capRightNormal, normalHalf);
        SetLocalX(capRightPressed, pressedHalf);
        SetLocalX(badgeRight, normalHalf + WidthOf(capRightNormal));
        SetShown(badgeLeft, showBadgeLeft);
        SetShown(badgeRight, showBadgeRight);
        UpdatePressedLook();
        SetSelected(false);
        disabled = false;
    }

    public void SetBadgesShown(bool shown)
    {
        badgesShown = shown;
        SetShown(badgeLeft, shown && showBadgeLeft);
        SetShown(badgeRight, shown && showBadgeRight);
    }

    public override void Hide()
    {
        SetShown(button, false);
        SetShown(middleNormal, false);
        SetShown(middlePressed, false);
        SetShown(badgeLeft, false);
        SetShown(badgeRight, false);
        SetShown(capLeftNormal, false);
        SetShown(capRightNormal, false);
        SetShown(capLeftPressed, false);
        SetShown(capRightPressed, false);
        pressedLook = false;
    }

    public override void Show()
    {
        pressedLook = false;
        if (button != null)
        {
            button.gameObject.active = true;
            Collider c = button.collider;
            if (c != null)
                c.enabled = true;
            button.enabled = true;
            button.InputEnabled = true;
        }
        SetShown(middleNormal, true);
        SetShown(middlePressed, false);
        SetBadgesShown(badgesShown);
        SetShown(capLeftNormal, true);
        SetShown(capRightNormal, true);
        SetShown(capLeftPressed, false);
        SetShown(capRightPressed, false);
        disabled = false;
    }

    // Read every frame: a managed null test, not the engine's object comparison.
    public bool IsButtonHeld()
    {
        return !ReferenceEquals(button, null) && button.buttonState == ButtonState.Pressed;
    }

    public override void UpdateContent()
    {
        TrackPress();
    }

    // Takes the press-hold when the button goes down and lets it go when it comes up; only the row holding
    // it shows the pressed look.
    public void TrackPress()
    {
        if (!pressedLook)
        {
            if (IsButtonHeld() && InputLock.TryClaim())
                pressed = true;
            if (pressed)
            {
                pressedLook = true;
                UpdatePressedLook();
            }
        }
        else if (!IsButtonHeld())
        {
            ReleasePressClaim();
            pressedLook = false;
            UpdatePressedLook();
        }
    }

    public virtual void UpdatePressedLook()
    {
        if (selected || disabled)
            return;
        SetShown(middleNormal, !pressedLook);
        SetShown(capLeftNormal, !pressedLook);
        SetShown(capRightNormal, !pressedLook);
        SetShown(middlePressed, pressedLook);
        SetShown(capLeftPressed, pressedLook);
        SetShown(capRightPressed, pressedLook);
    }

    public void OnButtonClicked(IUIObject control)
    {
        if (soundId != 0 && MusicPlayer.Instance != null)
            MusicPlayer.Instance.PlayTrack(soundId);
        FireSelected();
    }

    public override void SetEmphasis(float value)
    {
    }
}
