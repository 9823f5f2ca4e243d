using System.Collections.Generic;
using VantleEngine;

// Which event of each race kind the menus offer next, from the player's progress, garage and current car.
public partial class CarTierTable
{
    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    private static bool IsCompleted(RaceEventData raceEvent)
    {
        List<int> completed = CompletedEvents.Current();
        return completed != null && raceEvent != null && completed.BinarySearch(raceEvent.Id) >= 0;
    }

    private static RaceEventData HeadEvent(RaceKind kind)
    {
        if (kind == null || kind.Groups == null || kind.Groups.Count == 0)
            return null;
        RaceEventGroup group = kind.Groups[0];
        return group != null && group.Events != null && group.Events.Count > 0 ? group.Events[0] : null;
    }

    public static RaceEventData FirstOpenEvent(RaceEventGroup group)
    {
        if (group == null || group.Events == null)
            return null;
        foreach (RaceEventData raceEvent in group.Events)
        {
            if (!IsCompleted(raceEvent))
                return raceEvent;
        }
        return null;
    }

    private static bool IsGroupComplete(RaceEventGroup group)
    {
        return group.CountCompleted() >= group.GetEventCount();
    }

    // Whether the current car meets the event's first restriction (an event without one always does).
    private static bool FirstRestrictionMet(RaceEventData raceEvent)
    {
        if (raceEvent.Restrictions == null || raceEvent.Restrictions.Count == 0 || raceEvent.Restrictions[0] == null)
            return true;
        PlayerProfile profile = Profile();
        ShowroomCar car = profile != null ? profile.ShowroomCar : null;
        if (car == null)
            return false;
        string message;
        return raceEvent.Restrictions[0].IsMetBy(car, out message);
    }

    private static bool IsEligible(RaceEventData raceEvent)
    {
        PlayerProfile profile = Profile();
        ShowroomCar car = profile != null ? profile.ShowroomCar : null;
        if (car == null)
            return raceEvent.Restrictions == null || raceEvent.Restrictions.Count == 0;
        string message;
        return raceEvent.IsEnterableBy(car, out message);
    }

    private static RaceEventData FirstOpenOfFirstGroup(RaceKind kind)
    {
        return kind.Groups != null && kind.Groups.Count > 0 ? FirstOpenEvent(kind.Groups[0]) : null;
    }

    public RaceEventData PickKindA(TierEventSet set, bool preview)
    {
        return preview ? HeadEvent(set.KindA) : FirstOpenOfFirstGroup(set.KindA);
    }

    public RaceEventData PickKindD(TierEventSet set, bool preview)
    {
        return preview ? HeadEvent(set.KindD) : FirstOpenOfFirstGroup(set.KindD);
    }

    public RaceEventData PickKindB(TierEventSet set, bool preview)
    {
        RaceEventData head = HeadEvent(set.KindB);
        if (preview)
            return head;
        ChallengeManager challenges = ChallengeManager.Instance;
        if (ReferenceEquals(challenges, null) || challenges == null || challenges.ChallengeDone)
            return null;
        return challenges.GetChallengeTier() == set.GetTier() ? head : null;
    }

    // The highest available tier, one lower (not below 0) when no garage car is of that tier.
    public static int GetDailyTier()
    {
        int tier = GetHighestAvailableTier();
        PlayerProfile profile = Profile();
        if (profile != null)
        {
            foreach (CarGarageInstance car in profile.GetGarage())
            {
                if ((int)car.Tier == tier)
                    return tier;
            }
        }
        return System.Math.Max(tier - 1, 0);
    }

    public RaceEventData PickKindC(TierEventSet set, bool preview)
    {
        RaceEventData head = HeadEvent(set.KindC);
        if (preview)
            return head;
        PlayerProfile profile = Profile();
        if (profile == null || profile.GetDailyUsesLeft() < 1)
            return null;
        return set.GetTier() == GetDailyTier() ? head : null;
    }

    // Ladders raced in order of least progress.
    public RaceEventData PickKindE(TierEventSet set, bool preview)
    {
        if (preview)
            return HeadEvent(set.KindE);
        List<RaceEventGroup> groups = set.KindE.Groups;
        if (groups == null)
            return null;
        var open = new List<int>();
        for (int i = 0; i < groups.Count; i++)
        {
            RaceEventGroup group = groups[i];
            if (group != null && group.CountCompleted() < group.GetEventCount())
                open.Add(i);
        }
        if (open.Count == 0)
            return null;
        int chosen = -1;
        int least = -1;
        foreach (int i in open)
        {
            RaceEventGroup group = groups[i];
            if (group.Order == -1 && group.Events.Count > 0 && !FirstRestrictionMet(group.Events[0]))
                continue;
            int count = group.CountCompleted();
            if (chosen == -1 || count < least)
            {
                chosen = i;
                least = count;
            }
        }
        if (chosen == -1)
            chosen = open[0];
        var candidates = new List<RaceEventData>();
        foreach (RaceEventData raceEvent in groups[chosen].Events)
        {
            if (!IsCompleted(raceEvent))
                candidates.Add(raceEvent);
        }
        if (candidates.Count == 0)
            return null;
        int lowest = int.MaxValue;
        foreach (RaceEventData raceEvent in candidates)
        {
            if (FirstRestrictionMet(raceEvent) && raceEvent.LadderIndex < lowest)
                lowest = raceEvent.LadderIndex;
        }
        if (lowest == int.MaxValue)
            return candidates[0];
        foreach (RaceEventData raceEvent in candidates)
        {
            if (raceEvent.LadderIndex == lowest)
                return raceEvent;
        }
        return candidates[0];
    }

    // Car ladders; the tier's text slot A keeps the key of the ladder being raced.
    public RaceEventData PickKindF(TierEventSet set, bool preview)
    {
        if (preview)
            return HeadEvent(set.KindF);
        PlayerProfile profile = Profile();
        if (profile == null)
            return null;
        return PickLadder(profile, set, set.KindF, false);
    }

    // Manufacturer ladders; the tier's text slot B keeps the maker of the ladder being raced.
    public RaceEventData PickKindG(TierEventSet set, bool preview)
    {
        if (preview)
            return HeadEvent(set.KindG);
        PlayerProfile profile = Profile();
        if (profile == null)
            return null;
        return PickLadder(profile, set, set.KindG, true);
    }

    private static RaceEventData PickLadder(PlayerProfile profile, TierEventSet set, RaceKind kind, bool byMaker)
    {
        int tier = set.GetTier();
        List<RaceEventGroup> groups = kind.Groups ?? new List<RaceEventGroup>();
        // A completed stored ladder is forgotten and the choice made again; at most once per ladder.
        for (int pass = 0; pass <= groups.Count; pass++)
        {
            string stored = byMaker ? profile.GetTierTextB(tier) : profile.GetTierTextA(tier);
            if (stored == PlayerProfileData.UnsetMarker)
            {
                RaceEventGroup unowned = byMaker ? FirstGroupWithUnownedMake(groups) : FirstGroupWithUnownedCar(groups);
                if (unowned != null)
                {
                    string key = byMaker ? GetGroupManufacturerKey(unowned) : GetGroupCarKey(unowned);
                    if (byMaker)
                        profile.SetTierTextB(tier, key);
                    else
                        profile.SetTierTextA(tier, key);
                    return FirstOpenEvent(unowned);
                }
                foreach (RaceEventGroup group in groups)
                {
                    if (group != null && !IsGroupComplete(group))
                        return FirstOpenEvent(group);
                }
                return null;
            }
            RaceEventGroup match = null;
            foreach (RaceEventGroup group in groups)
            {
                if (group != null && (byMaker ? GetGroupManufacturerKey(group) : GetGroupCarKey(group)) == stored)
                {
                    match = group;
                    break;
                }
            }
            if (match == null)
            {
                if (byMaker)
                    Debug.Log("CarTierTable: no manufacturer ladder of '" + stored + "' in tier " + tier);
                return null;
            }
            if (!IsGroupComplete(match))
                return FirstOpenEvent(match);
            if (byMaker)
                profile.SetTierTextB(tier, PlayerProfileData.UnsetMarker);
            else
                profile.SetTierTextA(tier, PlayerProfileData.UnsetMarker);
        }
        return null;
    }

    public RaceEventGroup GetKindHFirstGroup(TierEventSet set, bool preview)
    {
        List<RaceEventGroup> groups = set.KindH.Groups;
        return groups != null && groups.Count > 0 ? groups[0] : null;
    }

    public RaceEventData FindPlayableEvent(RaceEventData raceEvent)
    {
        if (GuidedPromptController.IsSpecialRaceRunning() || raceEvent == null || raceEvent.Kind == null)
            return null;
        TierEventSet set = raceEvent.Kind.GetTierSet();
        if (set == null)
            return null;
        if (raceEvent.IsRaceKindH() || raceEvent.IsRaceKindC())
            return raceEvent;
        if (raceEvent.IsRaceKindA()) return PickKindA(set, false);
        if (raceEvent.IsRaceKindD()) return PickKindD(set, false);
        if (raceEvent.IsRaceKindE()) return PickKindE(set, false);
        if (raceEvent.IsRaceKindF()) return PickKindF(set, false);
        if (raceEvent.IsRaceKindG()) return PickKindG(set, false);
        if (raceEvent.IsRaceKindB()) return PickKindB(set, false);
        Debug.LogError("CarTierTable: the event " + raceEvent.Id + " is of no known race kind");
        return null;
    }

    public List<RaceEventData> GetPlayableEvents(int tier)
    {
        var events = new List<RaceEventData>();
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        TierEventSet set = tiers != null ? tiers.GetTierSet(tier) : null;
        if (set == null)
            return events;
        foreach (RaceEventData raceEvent in new[] {
                     PickKindA(set, false), PickKindE(set, false), PickKindD(set, false), PickKindF(set, false),
                     PickKindG(set, false), PickKindC(set, false), PickKindB(set, false) })
        {
            if (raceEvent != null)
                events.Add(raceEvent);
        }
        return events;
    }

    public RaceEventData GetRandomPlayableEvent()
    {
        PlayerProfile profile = Profile();
        int tier = profile != null ? (int)profile.GetOrCreateGarageCar().Tier : 0;
        List<RaceEventData> events = GetPlayableEvents(tier);
        Debug.Log("CarTierTable: " + events.Count + " playable events");
        events.RemoveAll(e => !IsEligible(e));
        Debug.Log("CarTierTable: " + events.Count + " eligible events");
        if (events.Count == 0)
        {
            Debug.LogWarning("CarTierTable: no eligible event to race");
            return null;
        }
        return events[VantleEngine.Random.Range(0, events.Count) % events.Count];
    }

    public List<RaceEventGroup> GetKindHGroups(int tier)
    {
        var groups = new List<RaceEventGroup>();
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        TierEventSet set = tiers != null ? tiers.GetTierSet(tier) : null;
        RaceEventGroup first = set != null ? GetKindHFirstGroup(set, false) : null;
        if (first != null)
            groups.Add(first);
        return groups;
    }

    // The opponent car common to all events of a car ladder; empty when they differ or for other kinds.
    public static string GetGroupCarKey(RaceEventGroup group)
    {
        if (group == null || !(group.GetKind() is RaceKindF) || group.Events == null || group.Events.Count == 0)
            return "";
        string key = group.Events[0].OpponentCarKey;
        foreach (RaceEventData raceEvent in group.Events)
        {
            if (raceEvent.OpponentCarKey != key)
                return "";
        }
        return key ?? "";
    }

    public static string GetGroupManufacturerKey(RaceEventGroup group)
    {
        if (group == null || !(group.GetKind() is RaceKindG) || group.Events == null || group.Events.Count == 0)
            return "";
        CarDatabase database = CarDatabase.Instance;
        if (ReferenceEquals(database, null) || database == null)
            return "";
        string key = database.GetCarManufacturerKey(group.Events[0].OpponentCarKey);
        foreach (RaceEventData raceEvent in group.Events)
        {
            if (database.GetCarManufacturerKey(raceEvent.OpponentCarKey) != key)
                return "";
        }
        return key ?? "";
    }

    public static RaceEventGroup FirstGroupWithUnownedCar(List<RaceEventGroup> groups)
    {
        PlayerProfile profile = Profile();
        if (groups == null || groups.Count == 0 || groups[0] == null || !(groups[0].GetKind() is RaceKindF) || profile == null)
            return null;
        foreach (RaceEventGroup group in groups)
        {
            if (group != null && !profile.OwnsCar(GetGroupCarKey(group)))
                return group;
        }
        return null;
    }

    public static RaceEventGroup FirstGroupWithUnownedMake(List<RaceEventGroup> groups)
    {
        if (groups == null || groups.Count == 0 || groups[0] == null || !(groups[0].GetKind() is RaceKindG))
            return null;
        foreach (RaceEventGroup group in groups)
        {
            if (group != null && !OwnsCarOfManufacturer(GetGroupManufacturerKey(group)))
                return group;
        }
        return null;
    }

    public static bool OwnsCarOfManufacturer(string manufacturerKey)
    {
        PlayerProfile profile = Profile();
        CarDatabase database = CarDatabase.Instance;
        if (profile == null || ReferenceEquals(database, null) || database == null)
            return false;
        foreach (CarInfo car in database.GetCarsOfManufacturer(manufacturerKey))
        {
            if (profile.OwnsCar(car.Key))
                return true;
        }
        return false;
    }
}
