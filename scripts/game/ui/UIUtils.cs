using System;
using System.Globalization;
using VantleEngine;

// The UI's number and text helpers: two-decimal snapping, local-position setters and the coloured
// currency texts (`}` the primary currency's symbol, `{` the secondary's).
public static class UIUtils
{
    public static readonly Color PrimaryColour = new Color(0.706f, 0.859f, 0.98f, 1f);
    public static readonly Color SecondaryColour = new Color(0.867f, 0.682f, 0.0314f, 1f);

    private const string AmountPattern = "{0}{1}{2}{3}";
    private const string PairPattern = "{0}{1}{2} {3}{4}{5}{6}";
    private const string BracePattern = "{0}{1}";
    private const string ValuePattern = "{0}";
    public const string ZeroPriceKey = "UI_PRICE_FREE";
    public const string LabelKey = "UI_VALUE_LABEL";
    public const string AmountsBothKey = "UI_AMOUNTS_BOTH";
    public const string AmountsFirstKey = "UI_AMOUNTS_FIRST";
    public const string AmountsSecondKey = "UI_AMOUNTS_SECOND";
    public const string AmountsNoneKey = "UI_AMOUNTS_NONE";
    public const string UndisplayableText = "\u25A1";
    private const string IgnoredCharacters = "\n\t#[](),";

    public static float Round2(float value)
    {
        return (float)Math.Round((double)value, 2, MidpointRounding.ToEven);
    }

    public static Vector3 RoundVector3(float x, float y, float z)
    {
        return new Vector3(Round2(x), Round2(y), Round2(z));
    }

    // A position already on the two-decimal grid is left alone: writing it again would only tell the
    // object's components that it moved.
    public static void RoundLocalPosition(Transform t)
    {
        Vector3 p = t.localPosition;
        Vector3 r = RoundVector3(p.x, p.y, p.z);
        if (r.x != p.x || r.y != p.y || r.z != p.z)
            t.localPosition = r;
    }

    public static void RoundObjectLocalPosition(GameObject o)
    {
        RoundLocalPosition(o.transform);
    }

    public static float SnapToStep(float value)
    {
        double rounded = Math.Round((double)value, 2, MidpointRounding.ToEven);
        return (float)(Math.Round(rounded / 0.02, MidpointRounding.ToEven) * 0.02);
    }

    public static void SetLocalX(GameObject o, float x)
    {
        Vector3 p = o.transform.localPosition;
        o.transform.localPosition = new Vector3(x, p.y, p.z);
    }

    public static void SetLocalY(GameObject o, float y)
    {
        Vector3 p = o.transform.localPosition;
        o.transform.localPosition = new Vector3(p.x, y, p.z);
    }

    public static void SetLocalZ(GameObject o, float z)
    {
        Vector3 p = o.transform.localPosition;
        o.transform.localPosition = new Vector3(p.x, p.y, z);
    }

    public static float SquaredComplement(float x)
    {
        return (1f - x) * (1f - x);
    }

    public static void ReapplySpriteSetup(AnimatedSprite sprite)
    {
        sprite.Setup(sprite.width, sprite.height, sprite.lowerLeftPixel, sprite.pixelDimensions);
    }

    public static void ReapplySpriteSize(StateSprite sprite)
    {
        sprite.SetSize(sprite.width, sprite.height);
    }

    public static bool IsDisplayableText(string text)
    {
        if (text == null)
            return true;
        UIManager manager = UIManager.Exists() ? UIManager.instance : null;
        SpriteFont font = manager != null ? SpriteFontCache.GetFont(manager.defaultFont) : null;
        if (font != null)
            foreach (char c in text)
                if (IgnoredCharacters.IndexOf(c) < 0 && !font.HasGlyph(c))
                    return false;
        return text.IndexOf(UndisplayableText, StringComparison.Ordinal) < 0;
    }

    // The text in upper case with its colour changes kept as written: the sprite text reads the list form's
    // opener in lower case only.
    public static string UpperCase(string text)
    {
        if (text == null)
            return null;
        string upper = text.ToUpper();
        string opener = SpriteText.listColorOpener;
        int at = text.IndexOf(opener, StringComparison.Ordinal);
        if (at < 0 || upper.Length != text.Length)
            return upper;
        char[] chars = upper.ToCharArray();
        while (at >= 0)
        {
            int end = text.IndexOf(')', at + opener.Length);
            end = end < 0 ? text.Length : end + 1;
            text.CopyTo(at, chars, at, end - at);
            at = end < text.Length ? text.IndexOf(opener, end, StringComparison.Ordinal) : -1;
        }
        return new string(chars);
    }

    // A colour as the sprite text reads a colour change.
    public static string ColourText(Color c)
    {
        return string.Format(CultureInfo.InvariantCulture, "{0}{1},{2},{3},{4})", SpriteText.listColorOpener,
                             c.r, c.g, c.b, c.a);
    }

    public static string FormatOpenBrace(int value)
    {
        return string.Format(CultureInfo.InvariantCulture, BracePattern, "{", value);
    }

    public static string FormatCloseBrace(int value)
    {
        return string.Format(CultureInfo.InvariantCulture, BracePattern, "}", value);
    }

    public static string FormatLabelledValue(int value)
    {
        return string.Format(CultureInfo.InvariantCulture, BracePattern, LocalisationManager.GetString(LabelKey), value);
    }

    public static string FormatValue(int value)
    {
        return string.Format(CultureInfo.InvariantCulture, ValuePattern, value);
    }

    public static string HighlightText(int amount)
    {
        return Amount(SecondaryColour, '{', amount);
    }

    public static string HighlightPrimaryText(int amount)
    {
        return Amount(PrimaryColour, '}', amount);
    }

    public static string FormatSecondaryBalance()
    {
        PlayerProfile profile = CurrentProfile();
        return HighlightText(profile != null ? profile.GetSecondaryCurrencyBalance() : 0);
    }

    public static string FormatPrimaryBalance()
    {
        PlayerProfile profile = CurrentProfile();
        return HighlightPrimaryText(profile != null ? profile.GetPrimaryCurrencyBalance() : 0);
    }

    public static string FormatPrice(int primary, int secondary)
    {
        if (primary > 0 && secondary > 0)
            return string.Format(CultureInfo.InvariantCulture, PairPattern, ColourText(PrimaryColour), '}', primary,
                                 ColourText(SecondaryColour), '{', secondary, ColourText(Color.white));
        if (primary > 0)
            return Amount(PrimaryColour, '}', primary);
        if (secondary > 0)
            return Amount(SecondaryColour, '{', secondary);
        return LocalisationManager.GetString(ZeroPriceKey);
    }

    // Two amounts with their unit words (the secondary currency's first, the primary's second): a pattern for
    // both, for either alone and for neither.
    public static string FormatDuration(int first, int second)
    {
        if (first > 0 && second > 0)
            return string.Format(CultureInfo.InvariantCulture, LocalisationManager.GetString(AmountsBothKey), first,
                                 second);
        if (first > 0)
            return string.Format(CultureInfo.InvariantCulture, LocalisationManager.GetString(AmountsFirstKey), first);
        if (second > 0)
            return string.Format(CultureInfo.InvariantCulture, LocalisationManager.GetString(AmountsSecondKey), second);
        return LocalisationManager.GetString(AmountsNoneKey);
    }

    private static string Amount(Color colour, char symbol, int amount)
    {
        return string.Format(CultureInfo.InvariantCulture, AmountPattern, ColourText(colour), symbol, amount,
                             ColourText(Color.white));
    }

    private static PlayerProfile CurrentProfile()
    {
        return CompletedEvents.CurrentProfile();
    }
}
