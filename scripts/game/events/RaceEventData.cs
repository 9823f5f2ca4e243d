using System.Collections.Generic;
using System.Text;
using VantleEngine;

// What winning a race event pays.
public class RaceEventReward
{
    public int Bonus;
    public int FixedAmount;
    public int MinAmount;
    public int MaxAmount;
    public int Extra = -1;

    // The primary amount: the fixed one, else the car's place in its tier's rating bracket between the
    // two bounds.
    public int GetAmount()
    {
        if (FixedAmount != 0)
            return FixedAmount;
        if (MinAmount == 0 && MaxAmount == 0)
            return 0;
        return GetAmountAt(CarDisplayProgress.GetTierProgress());
    }

    public int GetAmountAt(float t)
    {
        if (FixedAmount != 0)
            return FixedAmount;
        if (MinAmount == 0 && MaxAmount == 0)
            return 0;
        double amount = (double)(float)MinAmount * (1.0 - t) + (double)(float)MaxAmount * t;
        return (int)amount;
    }
}

// One drag race against one opponent; linked into its group and race kind once the game data is in.
public class RaceEventData
{
    public const string DefaultRaceAssetName = "race_default";
    public const float QuarterMileMetres = 402.325f;
    public const float HalfMileMetres = 804.65f;

    public List<RaceRestriction> Restrictions = new List<RaceRestriction>();
    public RaceEventReward Reward;
    public string Name;
    public string OpponentCarKey;
    public string OpponentDriverKey;
    public string RaceAssetName = DefaultRaceAssetName;
    public RaceEventGroup Group;
    public RaceKind Kind;
    public short LadderIndex;
    public bool IsHalfMile;
    // Upgrade types 0, 1, 5, 3, 6, 2, 4.
    public short[] OpponentUpgradeLevels = new short[7];
    public int EventRating;
    public int Id;
    // The opponent's livery and the paint colour an event-colour race gives it (0-255 each), and the
    // opponent's car figure the result reports.
    public string OpponentLiveryKey = string.Empty;
    public int OpponentColourR;
    public int OpponentColourG;
    public int OpponentColourB;
    public int OpponentFigure;

    private static readonly int[] levelTypes = { 0, 1, 5, 3, 6, 2, 4 };

    public void Setup(RaceEventGroup group, RaceKind kind)
    {
        Group = group;
        Kind = kind;
        RaceEventRegistry registry = RaceEventRegistry.Instance;
        if (Application.isEditor && registry.Events != null)
        {
            foreach (RaceEventData other in registry.Events)
            {
                if (other.Id == Id)
                    Debug.LogError("RaceEventData: a second event has the id " + Id);
            }
        }
        registry.Add(this);
    }

    public float RaceLengthMetres
    {
        get { return IsHalfMile ? HalfMileMetres : QuarterMileMetres; }
    }

    // The opponent's level of upgrade type t (0-6), whatever the declared order.
    public int GetOpponentLevel(int type)
    {
        for (int i = 0; i < levelTypes.Length; i++)
        {
            if (levelTypes[i] == type)
                return OpponentUpgradeLevels != null && i < OpponentUpgradeLevels.Length ? OpponentUpgradeLevels[i] : 0;
        }
        return 0;
    }

    // The two fixed events the event store keeps; none until they are set.
    public static readonly RaceEventData[] FixedEvents = new RaceEventData[2];

    // Whether the current race's event is one of the two fixed events.
    public static bool IsFixedEvent()
    {
        RaceEventData current = CurrentRace.raceEvent;
        return current != null && (current == FixedEvents[0] || current == FixedEvents[1]);
    }

    public bool IsRaceKindA() { return Kind != null && Kind.GetType() == typeof(RaceKindA); }
    public bool IsRaceKindB() { return Kind != null && Kind.GetType() == typeof(RaceKindB); }
    public bool IsRaceKindC() { return Kind != null && Kind.GetType() == typeof(RaceKindC); }
    public bool IsRaceKindD() { return Kind != null && Kind.GetType() == typeof(RaceKindD); }
    public bool IsRaceKindE() { return Kind != null && Kind.GetType() == typeof(RaceKindE); }
    public bool IsRaceKindF() { return Kind != null && Kind.GetType() == typeof(RaceKindF); }
    public bool IsRaceKindG() { return Kind != null && Kind.GetType() == typeof(RaceKindG); }
    public bool IsRaceKindH() { return Kind != null && Kind.GetType() == typeof(RaceKindH); }

    public bool IsUncountedKind()
    {
        return Kind != null && (IsRaceKindH() || IsRaceKindC() || IsRaceKindB());
    }

    public bool IsKindHEvent()
    {
        return Kind != null && IsRaceKindH();
    }

    public bool IsSpecialEvent()
    {
        return NotificationIdList.Contains(Id);
    }

    // The stored ladder index when this event is in its tier's ladder (kind A's first group), else -1.
    public int GetPositionInGroup(out int count)
    {
        return PositionIn(LadderGroup(true), out count);
    }

    public int GetPositionInKindDGroup(out int count)
    {
        return PositionIn(LadderGroup(false), out count);
    }

    private RaceEventGroup LadderGroup(bool kindA)
    {
        if (Kind == null || Kind.TierSet == null)
            return null;
        RaceKind kind = kindA ? (RaceKind)Kind.TierSet.KindA : Kind.TierSet.KindD;
        if (kind == null || kind.Groups == null || kind.Groups.Count == 0)
            return null;
        return kind.Groups[0];
    }

    private int PositionIn(RaceEventGroup group, out int count)
    {
        count = 0;
        if (group == null || group.Events == null)
            return -1;
        foreach (RaceEventData e in group.Events)
        {
            if (ReferenceEquals(e, this))
            {
                count = group.Events.Count;
                return LadderIndex;
            }
        }
        return -1;
    }

    public bool IsFirstInLadder()
    {
        int n;
        return GetPositionInGroup(out n) == 0;
    }

    public bool IsInLastThreeOfGroup()
    {
        int n;
        int p = GetPositionInGroup(out n);
        return p >= 0 && p >= n - 3;
    }

    // 0, 1, 2 for the last three of the ladder; -1 before them or outside it.
    public int GetIndexFromGroupEnd()
    {
        int n;
        int p = GetPositionInGroup(out n);
        if (p < 0 || p < n - 3)
            return -1;
        return p - (n - 3);
    }

    public bool IsBeforeLastThreeOfGroup()
    {
        int n;
        int p = GetPositionInGroup(out n);
        return p >= 0 && !IsInLastThreeOfGroup();
    }

    public bool IsLastInOwnGroup()
    {
        if (Group == null || Group.Events == null || Group.Events.Count == 0)
            return false;
        return ReferenceEquals(Group.Events[Group.Events.Count - 1], this);
    }

    public bool IsSecondLastInKindDGroup()
    {
        int n;
        int p = GetPositionInKindDGroup(out n);
        return p >= 0 && n == p + 2;
    }

    public bool IsLastInKindDGroup()
    {
        int n;
        int p = GetPositionInKindDGroup(out n);
        return p >= 0 && n == p + 1;
    }

    // Whether the current race's event is one of the two extra events of the loaded tiers.
    public static bool IsCurrentEventTierExtra()
    {
        RaceSetup setup = RaceSetup.GetInstance();
        return RaceEventTiers.IsExtraEvent(setup.Event);
    }

    // The first restriction this car fails stops the test, with its message.
    public bool IsEnterableBy(ShowroomCar car, out string message)
    {
        message = string.Empty;
        if (Restrictions == null)
            return true;
        foreach (RaceRestriction restriction in Restrictions)
        {
            if (restriction == null)
                continue;
            if (!restriction.IsMetBy(car, out message))
                return false;
        }
        return true;
    }

    public override string ToString()
    {
        RaceEventReward reward = Reward ?? new RaceEventReward();
        var sb = new StringBuilder();
        sb.Append("[Event name: ").Append(Name);
        sb.Append(", id: ").Append(Id);
        sb.Append(", bonus: ").Append(reward.Bonus);
        sb.Append(", fixed amount: ").Append(reward.FixedAmount);
        sb.Append(", xp: ").Append(reward.Extra);
        sb.Append(", ladder index: ").Append(LadderIndex);
        sb.Append(", opponent car: ").Append(OpponentCarKey);
        sb.Append(", opponent driver: ").Append(OpponentDriverKey);
        sb.Append(", levels 0: ").Append(GetOpponentLevel(0));
        sb.Append(", 1: ").Append(GetOpponentLevel(1));
        sb.Append(", 4: ").Append(GetOpponentLevel(4));
        sb.Append(", 6: ").Append(GetOpponentLevel(6));
        sb.Append(", 2: ").Append(GetOpponentLevel(2));
        sb.Append(", 3: ").Append(GetOpponentLevel(3));
        sb.Append(", 5: ").Append(GetOpponentLevel(5));
        sb.Append(", rating: ").Append(EventRating);
        sb.Append(", half mile: ").Append(IsHalfMile);
        sb.Append("]");
        if (Restrictions != null)
        {
            foreach (RaceRestriction restriction in Restrictions)
                sb.Append(" / ").Append(restriction);
        }
        return sb.ToString();
    }
}

// An ordered ladder of events within one race kind.
public class RaceEventGroup
{
    public List<RaceEventData> Events = new List<RaceEventData>();
    public string Name;
    public RaceKind Kind;
    public short Order;

    public void SetKind(RaceKind kind)
    {
        Kind = kind;
        if (Events == null)
            return;
        foreach (RaceEventData e in Events)
        {
            if (e != null)
                e.Setup(this, kind);
        }
    }

    public RaceKind GetKind()
    {
        return Kind;
    }

    public int GetEventCount()
    {
        return Events != null ? Events.Count : 0;
    }

    // Events of the group that the current player has completed; 0 without a profile. The completed ids
    // are kept ascending, so each is found by a binary search.
    public int CountCompleted()
    {
        if (Events == null)
            return 0;
        List<int> completed = CompletedEvents.Current();
        if (completed == null)
            return 0;
        int count = 0;
        foreach (RaceEventData e in Events)
        {
            if (e != null && completed.BinarySearch(e.Id) >= 0)
                count++;
        }
        return count;
    }

    public static int CompareByOrder(RaceEventGroup a, RaceEventGroup b)
    {
        if (a.Order == b.Order)
            return 0;
        return a.Order < b.Order ? -1 : 1;
    }

    public override string ToString()
    {
        var sb = new StringBuilder();
        sb.Append("[Group name: ").Append(Name).Append(", order: ").Append(Order).Append("]");
        if (Events != null)
        {
            foreach (RaceEventData e in Events)
                sb.Append(e);
        }
        return sb.ToString();
    }
}
