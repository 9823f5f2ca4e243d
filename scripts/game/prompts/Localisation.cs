using System;
using System.Globalization;

// Numbered localisation texts: keys built from fixed patterns and numbers, looked up in the current table; and
// the group-position notice shown after a lost race.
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
    public const string GroupNoticeTitleSuffix = "_GROUP_TITLE";
    public const string GroupNoticePart = "_GROUP_";
    public const string LastThreeTitleSuffix = "_LASTTHREE_TITLE";
    public const string LastThreeSuffix = "_LASTTHREE";
    public const int FinaleVariants = 3;
    public const int GroupNoticeVariants = 5;
    public const int LastThreeVariants = 3;
    // The finale pair whose text names the player's current car.
    public const int CarFinaleA = 4;
    public const int CarFinaleB = 1;

    public static int groupNoticeVariant;
    public static int lastThreeVariant;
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

    // The finale pair's text; the car finale's names the current car.
    public static string GetFinaleText(int a, int b)
    {
        string text = GetPairText(a, b);
        if (a != CarFinaleA || b != CarFinaleB)
            return text;
        return string.Format(CultureInfo.CurrentCulture, text, LocalisationManager.GetString(CurrentCarNameKey()));
    }

    private static string CurrentCarNameKey()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        string key = profile != null ? profile.GetCurrentCarKey() : null;
        CarDatabase cars = CarDatabase.Instance;
        CarInfo car = string.IsNullOrEmpty(key) || cars == null ? null : cars.GetCarInfo(key);
        return car != null ? car.GetResourceNameC() : "";
    }

    // The next variant of a counter: a random start on first use, then 1 to the limit in turn.
    public static int NextVariant(ref int counter, int randomTop, int limit)
    {
        if (counter == 0)
            counter = VantleEngine.Random.Range(0, randomTop);
        counter++;
        if (counter > limit)
            counter = 1;
        return counter;
    }

    public static string GetGroupNoticeTitle(int a)
    {
        return LocalisationManager.GetString(CardPrefix + a.ToString(CultureInfo.InvariantCulture) +
                                             GroupNoticeTitleSuffix);
    }

    public static string GetGroupNoticeBody(int a)
    {
        int k = NextVariant(ref groupNoticeVariant, 4, GroupNoticeVariants);
        return LocalisationManager.GetString(Key(a, GroupNoticePart, k, ""));
    }

    public static string GetLastThreeNoticeTitle(int a)
    {
        return LocalisationManager.GetString(CardPrefix + a.ToString(CultureInfo.InvariantCulture) +
                                             LastThreeTitleSuffix);
    }

    public static string GetLastThreeNoticeBody(int a)
    {
        int k = NextVariant(ref lastThreeVariant, 2, LastThreeVariants);
        return LocalisationManager.GetString(Key(a, FinalePart, k, LastThreeSuffix));
    }

    // After a lost race of a career event (not a solo run): the group notice before the group's last three
    // events, the last-three notice among them. True when a notice was asked for (a refused one is dropped).
    public static bool ShowGroupPositionNotice(Action callback, RaceEventData raceEvent, bool won)
    {
        if (won || raceEvent == null || raceEvent.Kind == null || RaceSetup.GetInstance().FreeRun)
            return false;
        TierEventSet set = raceEvent.Kind.GetTierSet();
        int t = set != null ? set.GetTier() : 0;
        PopupData data;
        if (raceEvent.IsBeforeLastThreeOfGroup())
            data = CreateGroupNotice(callback, t);
        else if (raceEvent.IsInLastThreeOfGroup())
            data = CreateLastThreeNotice(callback, t);
        else
            return false;
        PopupManager.Show(data, 0);
        return true;
    }

    public static PopupData CreateGroupNotice(Action callback, int tier)
    {
        return CreateNotice(callback, tier, GetGroupNoticeTitle(tier + 1), GetGroupNoticeBody(tier + 1));
    }

    public static PopupData CreateLastThreeNotice(Action callback, int tier)
    {
        return CreateNotice(callback, tier, GetLastThreeNoticeTitle(tier + 1), GetLastThreeNoticeBody(tier + 1));
    }

    // A notice on the picture of the tier's offer car, numbered with the tier.
    private static PopupData CreateNotice(Action callback, int tier, string title, string body)
    {
        PopupData data = PopupManager.CreateOneButtonContentPopupWithOptions(
            title, body, true, callback, PopupShortcuts.ConfirmLabel,
            PopupManager.LoadContent(RaceEventNotices.GetTierCarImageName(tier)),
            RaceEventNotices.GetTierCarNameKey(tier), true, true, PopupData.DefaultPopupId);
        data.belowOverlayBar = false;
        data.altImageWindow = true;
        data.number = tier + 1;
        return data;
    }
}
