using VantleEngine;

// The two car figures of a versus name plate, as two sprite texts that fade with the plate.
public class PlateFiguresWidget : MonoBehaviour
{
    public SpriteText FirstFigure;
    public SpriteText SecondFigure;
    public float Alpha = 1f;
    public int First;
    public int Second;

    public void SetFigures(int first, int second)
    {
        First = first;
        Second = second;
        if (FirstFigure != null)
            FirstFigure.Text = first.ToString(System.Globalization.CultureInfo.InvariantCulture);
        if (SecondFigure != null)
            SecondFigure.Text = second.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    public void SetAlpha(float alpha)
    {
        Alpha = alpha;
        foreach (SpriteText text in new[] { FirstFigure, SecondFigure })
            if (text != null)
            {
                Color c = text.Color;
                text.SetColor(new Color(c.r, c.g, c.b, alpha));
            }
    }
}
