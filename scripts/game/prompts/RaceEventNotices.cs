using System;

// The notices the race shows about an event's place in its group: at the line-up and at the finish; and the
// tiers' offer cars by name key and picture.
public static class RaceEventNotices
{
    // The name keys of the five tiers' offer cars.
    public static readonly string[] TierCarNameKeys =
        { "TIER_CAR_NAME_0", "TIER_CAR_NAME_1", "TIER_CAR_NAME_2", "TIER_CAR_NAME_3", "TIER_CAR_NAME_4" };

    // True when a notice was asked for.
    public static bool OnRaceFinished(Action callback, RaceEventData raceEvent, bool won)
    {
        if (raceEvent == null || raceEvent.Kind == null)
            return false;
        if (!won && Localisation.ShowGroupPositionNotice(callback, raceEvent, won))
            return true;
        return GroupFinaleNotices.OnRaceFinished(callback, raceEvent, won);
    }

    public static bool OnLineUp(Action callback, RaceEventData raceEvent, RaceSetup setup)
    {
        if (raceEvent == null || raceEvent.Kind == null)
            return false;
        return GroupFinaleNotices.OnLineUp(callback, raceEvent, setup);
    }

    private static int TierIndex(int tier)
    {
        return tier >= 0 && tier < TierCarNameKeys.Length ? tier : 0;
    }

    public static string GetTierCarNameKey(int tier)
    {
        return TierCarNameKeys[TierIndex(tier)];
    }

    public static string GetTierCarImageName(int tier)
    {
        string[] images = PopupManager.GetInstance().imageGroup1;
        int i = TierIndex(tier);
        return images != null && i < images.Length ? images[i] : null;
    }
}

// The notice before the last two events of a group, at the finish and at the line-up; the line-up's body
// draws a variant that differs from the one shown last.
public static class GroupFinaleNotices
{
    public const string PopupId = "GroupFinaleNotice";
    public const string CaptionKey = "GROUP_FINALE_CAPTION";
    public const int PictureIndex = 1;
    public const string TitlePattern = "GROUP_FINALE_{0}_{1}_TITLE";
    public const string BodyPattern = "GROUP_FINALE_{0}_{1}_TEXT";
    public const string WonTitlePattern = "GROUP_FINALE_WON_{0}_{1}_TITLE";
    public const string WonBodyPattern = "GROUP_FINALE_WON_{0}_{1}_TEXT";
    public const string LineUpTitlePattern = "GROUP_FINALE_LINEUP_{0}_{1}_TITLE";
    public const string LineUpBodyPattern = "GROUP_FINALE_LINEUP_{0}_{1}_TEXT_{2}";

    public static int lastVariant = -1;
    public static int variantBound = 6;

    // The event's place: 1 the last of its group, 2 the second to last, 0 otherwise. A group of one event
    // (the daily race, a challenge) is no series and has no finale.
    public static int PlaceFromEnd(RaceEventData raceEvent)
    {
        RaceEventGroup group = raceEvent.Group;
        if (group == null || group.Events == null || group.Events.Count < 2)
            return 0;
        int index = group.Events.IndexOf(raceEvent);
        if (index < 0)
            return 0;
        if (index + 1 == group.Events.Count)
            return 1;
        if (index + 2 == group.Events.Count)
            return 2;
        return 0;
    }

    private static int TierNumber(RaceEventData raceEvent)
    {
        TierEventSet set = raceEvent.Kind.GetTierSet();
        return (set != null ? set.GetTier() : 0) + 1;
    }

    private static string Text(string pattern, int tier, int place)
    {
        return LocalisationManager.GetString(string.Format(System.Globalization.CultureInfo.InvariantCulture, pattern,
                                                           tier, place == 1 ? "LAST" : "NEXT"));
    }

    private static bool ShowNotice(Action callback, string title, string body)
    {
        string[] names = PopupManager.GetInstance().imageNames;
        VantleEngine.Texture2D picture =
            PopupManager.LoadContent(names != null && names.Length > PictureIndex ? names[PictureIndex] : null);
        PopupData data = PopupManager.CreateOneButtonContentPopupWithOptions(title, body, false, callback,
                                                                             PopupShortcuts.ConfirmLabel, picture,
                                                                             CaptionKey, true, true, PopupId);
        data.belowOverlayBar = false;
        return PopupManager.Show(data, 0);
    }

    public static bool OnRaceFinished(Action callback, RaceEventData raceEvent, bool won)
    {
        if (raceEvent == null || raceEvent.Kind == null)
            return false;
        int place = PlaceFromEnd(raceEvent);
        if (place == 0)
            return false;
        int tier = TierNumber(raceEvent);
        ShowNotice(callback, Text(won ? WonTitlePattern : TitlePattern, tier, place),
                   Text(won ? WonBodyPattern : BodyPattern, tier, place));
        return true;
    }

    // A variant from 1 below the bound, drawn again once when it equals the last one shown.
    public static int NextLineUpVariant()
    {
        int variant = VantleEngine.Random.Range(1, variantBound);
        if (variant == lastVariant)
            variant = variant + 1 < variantBound ? variant + 1 : 1;
        lastVariant = variant;
        return variant;
    }

    public static bool OnLineUp(Action callback, RaceEventData raceEvent, RaceSetup setup)
    {
        if (raceEvent == null || raceEvent.Kind == null || RaceController.Instance == null)
            return false;
        int place = PlaceFromEnd(raceEvent);
        if (place == 0)
            return false;
        int tier = TierNumber(raceEvent);
        string body = LocalisationManager.GetString(
            string.Format(System.Globalization.CultureInfo.InvariantCulture, LineUpBodyPattern, tier,
                          place == 1 ? "LAST" : "NEXT", NextLineUpVariant()));
        // A refused notice leaves the race running: only its button would resume it.
        if (!ShowNotice(callback, Text(LineUpTitlePattern, tier, place), body))
            return true;
        PopupView window = PopupManager.GetInstance().GetShownWindow();
        if (window != null)
            window.HideSecondExtra();
        TimeScaleGuard.Pause(false);
        return true;
    }
}
