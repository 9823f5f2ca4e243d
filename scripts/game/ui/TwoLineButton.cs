using VantleEngine;

// A button with a title and a subtitle whose colours follow the widget state: their own colours while usable,
// dark grey when disabled, off when hidden.
public class TwoLineButton : ButtonWidget
{
    public static readonly Color DisabledTextColour = new Color(0.15f, 0.15f, 0.15f, 1f);

    public SpriteText titleText;
    public SpriteText subtitleText;
    public Color titleColour = Color.white;
    public Color subtitleColour = Color.white;

    public void SetTexts(string title, string subtitle, bool literal)
    {
        if (titleText != null)
            titleText.Text = Shown(title, literal);
        if (subtitleText != null)
            subtitleText.Text = Shown(subtitle, literal);
    }

    private static string Shown(string text, bool literal)
    {
        return UIUtils.UpperCase(literal ? text : LocalisationManager.GetString(text));
    }

    // A non-zero widthIsInner counts the width between the caps, as the base set-up does.
    public void Setup(string titleKey, string subtitleKey, float width, int widthIsInner, MonoBehaviour target,
                      string method)
    {
        SetTexts(titleKey, subtitleKey, false);
        if (titleText != null)
            titleColour = titleText.Color;
        if (subtitleText != null)
            subtitleColour = subtitleText.Color;
        Setup(width, target, method, null, widthIsInner != 0);
    }

    public override void ApplyState(int value)
    {
        if (value == 0 || value == 1)
        {
            Colour(titleText, titleColour);
            Colour(subtitleText, subtitleColour);
        }
        else if (value == 2)
        {
            Colour(titleText, DisabledTextColour);
            Colour(subtitleText, DisabledTextColour);
        }
        else if (value == 3)
        {
            if (titleText != null)
                titleText.gameObject.active = false;
            if (subtitleText != null)
                subtitleText.gameObject.active = false;
        }
        base.ApplyState(value);
    }

    private static void Colour(SpriteText text, Color c)
    {
        if (text == null)
            return;
        text.gameObject.active = true;
        text.SetColor(c);
    }
}
