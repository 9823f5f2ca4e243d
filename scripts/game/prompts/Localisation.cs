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
    public const string ProgressPart = "_PROGRESS_";
    public const string FinalePart = "_FINALE_";
    public const string PairPart = "_PAIR_";
    public const string ChosenSuffix = "_WON";
    public const int FinaleVariants = 3;

    public static int lastFinaleVariant;
    public static int lastChosenFinaleVariant;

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

    private static string Key(int a, string part, int b, string suffix)
    {
        return CardPrefix + a.ToString(CultureInfo.InvariantCulture) + part + b.ToString(CultureInfo.InvariantCulture) +
               suffix;
    }

    public static string GetProgressText(int a, int b)
    {
        return LocalisationManager.GetString(Key(a, ProgressPart, b, ""));
    }

    public static string GetChosenProgressText(int a, int b)
    {
        return LocalisationManager.GetString(Key(a, ProgressPart, b, ChosenSuffix));
    }

    // v above the variants becomes 1; the variant used is stored.
    public static string GetGroupFinaleText(int a, int v)
    {
        lastFinaleVariant = v > FinaleVariants ? 1 : v;
        return LocalisationManager.GetString(Key(a, FinalePart, lastFinaleVariant, ""));
    }

    public static string GetChosenGroupFinaleText(int a, int v)
    {
        lastChosenFinaleVariant = v > FinaleVariants ? 1 : v;
        return LocalisationManager.GetString(Key(a, FinalePart, lastChosenFinaleVariant, ChosenSuffix));
    }

    public static string BuildPairKey(int a, int b)
    {
        return Key(a, PairPart, b, "");
    }

    public static string GetPairText(int a, int b)
    {
        return LocalisationManager.GetString(BuildPairKey(a, b));
    }

    // Whether the current table has the pair text (a, b).
    public static bool HasPairText(int a, int b)
    {
        return LocalisationManager.HasString(BuildPairKey(a, b));
    }
}
