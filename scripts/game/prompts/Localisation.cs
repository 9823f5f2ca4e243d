using System.Globalization;

// Numbered localisation texts; until the rest is built, only the numbered-text lookup.
public static class Localisation
{
    public const string NumberedTextPattern = "TEXT_NUMBERED_{0}";

    public static string GetNumberedText(int n)
    {
        return LocalisationManager.GetString(string.Format(CultureInfo.InvariantCulture, NumberedTextPattern, n));
    }
}
