using VantleEngine;

// A button with a text label; until the button widgets are built, only the label setter.
public class LabelButton : ButtonWidget
{
    public SpriteText label;

    public void SetLabel(string text, bool literal, bool upper)
    {
        if (label == null)
            return;
        string shownText = literal ? text : LocalisationManager.GetString(text);
        label.Text = upper && shownText != null ? shownText.ToUpperInvariant() : shownText;
    }
}
