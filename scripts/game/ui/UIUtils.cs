using System.Globalization;

// The UI utilities' number forms; until the UI is built only the brace forms are here.
public static class UIUtils
{
    private const string BracePattern = "{0}{1}";

    public static string FormatOpenBrace(int value)
    {
        return string.Format(CultureInfo.InvariantCulture, BracePattern, "{", value);
    }

    public static string FormatCloseBrace(int value)
    {
        return string.Format(CultureInfo.InvariantCulture, BracePattern, "}", value);
    }
}
