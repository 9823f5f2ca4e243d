using VantleEngine;

// The lock shown over a tier page the player cannot enter yet: a title and a line below it.
public class LockOverlayItem : MonoBehaviour
{
    public SpriteText titleText;
    public SpriteText subtitleText;

    public void SetTexts(string title, string subtitle)
    {
        if (titleText != null)
            titleText.SetText(title);
        if (subtitleText != null)
            subtitleText.SetText(subtitle);
    }
}
