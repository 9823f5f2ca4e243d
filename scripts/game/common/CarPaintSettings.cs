using JsonTree;
using VantleEngine;

// A car's paint: a name and three colours.
public class CarPaintSettings
{
    public const string NameKey = "name";
    public const string ColourKey0 = "colour0";
    public const string ColourKey1 = "colour1";
    public const string ColourKey2 = "colour2";

    public string Name;
    public Color Colour0;
    public Color Colour1;
    public Color Colour2;

    public CarPaintSettings()
    {
        Reset();
    }

    public void Reset()
    {
        Name = string.Empty;
        Colour0 = new Color(0.96f, 0.96f, 0.96f, 1f);
        Colour1 = new Color(0.1f, 0.1f, 0.1f, 1f);
        Colour2 = new Color(0.1f, 0.1f, 0.1f, 1f);
    }

    public static void Write(CarPaintSettings paint, JsonDict dict)
    {
        dict.SetValue(NameKey, paint.Name);
        dict.SetColor(ColourKey0, paint.Colour0);
        dict.SetColor(ColourKey1, paint.Colour1);
        dict.SetColor(ColourKey2, paint.Colour2);
    }

    public static void Read(JsonDict dict, ref CarPaintSettings paint)
    {
        paint.Name = dict.GetString(NameKey);
        dict.GetColor(ColourKey0, out paint.Colour0);
        dict.GetColor(ColourKey1, out paint.Colour1);
        dict.GetColor(ColourKey2, out paint.Colour2);
    }
}
