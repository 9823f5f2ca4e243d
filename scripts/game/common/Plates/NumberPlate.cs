using JsonTree;
using VantleEngine;

// A car's number plate: its text and three colours. The save keeps them under the keys below, in this order.
public class NumberPlate
{
    public const string TextKey = "name";
    public const string BackgroundColourKey = "colour0";
    public const string TextColourKey = "colour1";
    public const string FrameColourKey = "colour2";

    public static readonly Color DefaultBackgroundColour = new Color(0.96f, 0.96f, 0.96f, 1f);
    public static readonly Color DefaultTextColour = new Color(0.1f, 0.1f, 0.1f, 1f);
    public static readonly Color DefaultFrameColour = new Color(0.1f, 0.1f, 0.1f, 1f);

    public string text = string.Empty;
    public Color backgroundColour = DefaultBackgroundColour;
    public Color textColour = DefaultTextColour;
    public Color frameColour = DefaultFrameColour;

    public NumberPlate()
    {
    }

    public NumberPlate(string text, Color backgroundColour, Color textColour, Color frameColour)
    {
        this.text = text ?? string.Empty;
        this.backgroundColour = backgroundColour;
        this.textColour = textColour;
        this.frameColour = frameColour;
    }

    public void ResetColours()
    {
        backgroundColour = DefaultBackgroundColour;
        textColour = DefaultTextColour;
        frameColour = DefaultFrameColour;
    }

    public static void Write(NumberPlate plate, JsonDict dict)
    {
        dict.SetValue(TextKey, plate.text);
        dict.SetColor(BackgroundColourKey, plate.backgroundColour);
        dict.SetColor(TextColourKey, plate.textColour);
        dict.SetColor(FrameColourKey, plate.frameColour);
    }

    public static void Read(JsonDict dict, ref NumberPlate plate)
    {
        plate.text = dict.GetString(TextKey);
        dict.GetColor(BackgroundColourKey, out plate.backgroundColour);
        dict.GetColor(TextColourKey, out plate.textColour);
        dict.GetColor(FrameColourKey, out plate.frameColour);
    }
}
