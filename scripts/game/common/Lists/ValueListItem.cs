using VantleEngine;

// A stretch row of five values, each on its own label when the row has one. Clicks come from its button
// whether or not the row saw the press.
public class ValueListItem : StretchListItem
{
    public const int ValueCount = 5;

    public SpriteText[] labels = new SpriteText[0];
    public string[] values = new string[0];

    public void Setup(string a, string b, string c, string d, string e)
    {
        values = new[] { a ?? "", b ?? "", c ?? "", d ?? "", e ?? "" };
        fireWithoutPress = true;
        Layout(width, false, false);
        for (int k = 0; k < labels.Length && k < ValueCount; ++k)
            if (labels[k] != null)
                labels[k].SetText(values[k]);
    }

    public string GetValue(int k)
    {
        return k >= 0 && k < values.Length ? values[k] : "";
    }
}
