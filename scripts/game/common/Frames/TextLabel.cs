using VantleEngine;

// One text of a menu layout that other code sets.
public class TextLabel : MonoBehaviour
{
    public SpriteText text;

    public void SetText(string value)
    {
        if (text != null)
            text.SetText(value ?? "");
    }
}
