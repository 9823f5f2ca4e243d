using VantleEngine;

// One cell of a grid: a label in a box of the grid's column width and its own height.
public class GridCell : MonoBehaviour
{
    public SpriteText label;
    public float height = 0.3f;
    public float width = 0.5f;

    public virtual void AlignLabelLeft()
    {
        if (label == null)
            return;
        UIUtils.SetLocalX(label.gameObject, 0.1f - width / 2f);
        label.alignment = SpriteText.LineAlignment.Left;
        label.anchor = SpriteText.AnchorPoint.MiddleLeft;
    }

    public virtual void SetValue(string value)
    {
        if (label != null)
            label.SetText(value);
    }

    public virtual string GetValue()
    {
        return label != null ? label.text : null;
    }

    public virtual void SetWidth(float w)
    {
        width = w;
    }

    public float GetWidth()
    {
        return width;
    }
}

// A cell that shows one of two icon frames before its text: its value is "key_text" with one of the two keys.
public class GridIconCell : GridCell
{
    public const string FirstIconKey = "yes";
    public const string SecondIconKey = "no";
    public const string IconAnimation = "Icons";

    public SpriteRoot background;
    public StateSprite icon;
    public Color colour = Color.white;

    public override void SetWidth(float w)
    {
        width = w;
        if (background != null)
            background.SetSize(w, height);
    }

    public override void SetValue(string value)
    {
        if (icon != null)
        {
            string[] parts = (value ?? "").Split('_');
            int frame = parts.Length != 2 ? -1 : parts[0] == FirstIconKey ? 0 : parts[0] == SecondIconKey ? 1 : -1;
            if (frame >= 0)
            {
                icon.gameObject.SetActiveRecursively(true);
                icon.PlayAnimByName(IconAnimation, frame);
                icon.StopAnim();
                base.SetValue(parts[1]);
                UIUtils.SetLocalX(icon.gameObject, 0.1f - width / 2f);
                return;
            }
            icon.gameObject.SetActiveRecursively(false);
        }
        base.SetValue(value);
    }

    public void ApplyColour()
    {
        if (background != null)
            background.SetColor(colour);
    }
}
