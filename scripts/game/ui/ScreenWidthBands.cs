using VantleEngine;

// Two sprites stretched to the screen width at start, with fixed heights.
public class ScreenWidthBands : MonoBehaviour
{
    public SpriteRoot upperBand;
    public SpriteRoot lowerBand;

    public void Start()
    {
        float w = UIScale.GetUnitsPerScreenWidth();
        if (upperBand != null)
        {
            upperBand.width = w;
            upperBand.SetSize(w, 2.56f);
        }
        if (lowerBand != null)
        {
            lowerBand.width = w;
            lowerBand.SetSize(w, 1.28f);
        }
    }
}
