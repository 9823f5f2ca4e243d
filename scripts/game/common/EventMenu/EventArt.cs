using VantleEngine;

// The pictures and places the event menus show for a race event or a group: the tile's three pictures and
// the two places of the smaller ones, a group's two pictures, the pin's place and the card's two pictures,
// all by the event's race kind. Names are resources under the prefixes of the widgets that load them.
public static class EventArt
{
    public const string NoPicture = "";

    // The letter of the event's race kind, "x" when it has none.
    public static string KindLetter(RaceEventData raceEvent)
    {
        if (raceEvent == null || raceEvent.Kind == null)
            return "x";
        if (raceEvent.IsRaceKindA()) return "a";
        if (raceEvent.IsRaceKindB()) return "b";
        if (raceEvent.IsRaceKindC()) return "c";
        if (raceEvent.IsRaceKindD()) return "d";
        if (raceEvent.IsRaceKindE()) return "e";
        if (raceEvent.IsRaceKindF()) return "f";
        if (raceEvent.IsRaceKindG()) return "g";
        if (raceEvent.IsRaceKindH()) return "h";
        return "x";
    }

    public static int Tier(RaceEventData raceEvent)
    {
        return raceEvent != null && raceEvent.Kind != null && raceEvent.Kind.TierSet != null ? raceEvent.Kind.TierSet.GetTier() : 0;
    }

    public static int Tier(RaceEventGroup group)
    {
        return group != null && group.Kind != null && group.Kind.TierSet != null ? group.Kind.TierSet.GetTier() : 0;
    }

    // Main picture, the tier's emblem and, for a ladder, the ladder's step.
    public static string[] GetTilePictures(RaceEventData raceEvent)
    {
        string kind = KindLetter(raceEvent);
        return new[] { "tile_" + kind, "tile_tier_" + Tier(raceEvent), raceEvent != null && raceEvent.IsRaceKindA() ? "tile_ladder" : NoPicture };
    }

    public static string[] GetGroupPictures(RaceEventGroup group)
    {
        RaceEventData first = group != null && group.Events != null && group.Events.Count > 0 ? group.Events[0] : null;
        return new[] { "tile_group_" + KindLetter(first), "tile_tier_" + Tier(group) };
    }

    public static Vector2 GetSecondPosition(RaceEventData raceEvent)
    {
        return new Vector2(-0.3f, 0.16f);
    }

    public static Vector2 GetThirdPosition(RaceEventData raceEvent)
    {
        return new Vector2(0.3f, 0.16f);
    }

    public static Vector2 GetPinPosition(RaceEventData raceEvent)
    {
        Vector2 offset = raceEvent != null && raceEvent.Kind != null ? raceEvent.Kind.GetMapOffset() : Vector2.zero;
        return new Vector2(0f, 0.34f + offset.y);
    }

    // The card's left and right pictures of an event that is not of kind A.
    public static string[] GetCardPictures(RaceEventData raceEvent)
    {
        string kind = KindLetter(raceEvent);
        return new[] { "card_" + kind, "card_opponent_" + Tier(raceEvent) };
    }

    public static float GetCardPictureOffset(RaceEventData raceEvent)
    {
        return raceEvent != null && raceEvent.Kind != null ? raceEvent.Kind.GetMapOffset().y : 0f;
    }

    // The car tier of the event's tier set; -1 without one.
    public static int GetEventTier(RaceEventData raceEvent)
    {
        return raceEvent != null && raceEvent.Kind != null && raceEvent.Kind.TierSet != null ? raceEvent.Kind.TierSet.GetTier() : -1;
    }

    // The localised name of a tier 0-4; empty for any other value.
    public static string GetTierName(int tier)
    {
        return tier >= 0 && tier < CarInfo.TierNameKeys.Length ? LocalisationManager.GetString(CarInfo.TierNameKeys[tier]) : "";
    }

    // The tier's colour of the game's UI colours; white outside the five tiers.
    public static Color TierColour(int tier)
    {
        Color c;
        return CarTierColour.TierColours.TryGetValue((eCarTier)tier, out c) ? c : Color.white;
    }
}
