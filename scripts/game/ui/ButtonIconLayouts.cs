using VantleEngine;

// Places an icon beside a labelled button's text inside a styled button holder.
public class ButtonIconLayout : MonoBehaviour
{
    public StyledButtonSpawner holder;
    public SpriteRoot icon;
    public bool laidOut;

    public void LayoutLeft()
    {
        float w = holder.GetWidth();
        LabelButton b = holder.GetLabelButton();
        icon.SetLayoutMode(SpriteAnchor.MiddleLeft);
        icon.transform.localPosition = new Vector3(0.15f - w / 2f, 0f, -0.1f);
        if (b != null && b.label != null)
        {
            b.label.Anchor = SpriteText.AnchorPoint.MiddleLeft;
            UIUtils.SetLocalX(b.label.gameObject, 0.2f - w / 2f + icon.width);
        }
        laidOut = true;
    }

    public void LayoutCentred()
    {
        float w = holder.GetWidth();
        LabelButton b = holder.GetLabelButton();
        icon.SetLayoutMode(SpriteAnchor.MiddleLeft);
        icon.transform.localPosition = new Vector3(0.08f - w / 2f, 0f, -0.1f);
        if (b != null && b.label != null)
        {
            b.label.Anchor = SpriteText.AnchorPoint.MiddleCenter;
            UIUtils.SetLocalX(b.label.gameObject, (0.08f + icon.width) / 2f - 0.1f);
        }
        laidOut = true;
    }

    public void EnsureLayout()
    {
        if (!laidOut)
            LayoutLeft();
    }
}

// Two icons (on and off) beside a labelled button's text inside a styled button holder.
public class ToggleIconLayout : MonoBehaviour
{
    public StyledButtonSpawner holder;
    public SpriteRoot iconOn;
    public SpriteRoot iconOff;
    public bool laidOut;

    public void Layout()
    {
        float w = holder.GetWidth();
        LabelButton b = holder.GetLabelButton();
        foreach (SpriteRoot icon in new[] { iconOn, iconOff })
        {
            icon.SetLayoutMode(SpriteAnchor.MiddleLeft);
            icon.transform.localPosition = new Vector3(0.15f - w / 2f, 0f, -0.1f);
        }
        if (b != null && b.label != null)
        {
            b.label.Anchor = SpriteText.AnchorPoint.MiddleLeft;
            UIUtils.SetLocalX(b.label.gameObject, 0.2f - w / 2f + iconOn.width);
        }
    }

    public void EnsureLayout()
    {
        if (laidOut)
            return;
        Layout();
        laidOut = true;
    }

    public void SetOn(bool on)
    {
        iconOn.gameObject.active = on;
        iconOff.gameObject.active = !on;
    }

    public void ResetLayout()
    {
        laidOut = false;
    }
}
