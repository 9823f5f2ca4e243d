using System.Globalization;

// Numbered localisation texts: keys built from fixed patterns and numbers, looked up in the current table.
public static class Localisation
{
    public const string NumberedTextPattern = "TEXT_NUMBERED_{0}";
    public const string TierTitlePattern = "TEXT_TIER_TITLE_{0}";
    public const string CardPrefix = "TEXT_CARD_";
    public const string CardTitleSuffix = "_TITLE";
    public const string CardItemPrefix = "TEXT_CARD_ITEM_";
    public const string CardItemSeparator = "_";

    public static string GetNumberedText(int n)
    {
        return LocalisationManager.GetString(string.Format(CultureInfo.InvariantCulture, NumberedTextPattern, n));
    }

    public static string GetTierTitle(int n)
    {
        return LocalisationManager.GetString(string.Format(CultureInfo.InvariantCulture, TierTitlePattern, n));
    }

    public static string GetCardTitle(int a)
    {
        return LocalisationManager.GetString(CardPrefix + a.ToString(CultureInfo.InvariantCulture) + CardTitleSuffix);
    }

    public static string GetCardItemText(int a, int b)
    {
        return LocalisationManager.GetString(CardItemPrefix + a.ToString(CultureInfo.InvariantCulture) +
                                             CardItemSeparator + b.ToString(CultureInfo.InvariantCulture));
    }
}
