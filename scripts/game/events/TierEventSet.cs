using System.Collections.Generic;
using System.Text;
using VantleEngine;

// The race events of one car tier: eight race kinds and one extra event.
public class TierEventSet
{
    public RaceKindA KindA = new RaceKindA();
    public RaceKindE KindE = new RaceKindE();
    public RaceKindC KindC = new RaceKindC();
    public RaceKindD KindD = new RaceKindD();
    public RaceKindH KindH = new RaceKindH();
    public RaceKindF KindF = new RaceKindF();
    public RaceKindG KindG = new RaceKindG();
    public RaceKindB KindB = new RaceKindB();
    public RaceEventData ExtraEvent = new RaceEventData();
    public int ValueA;
    public int ValueB;
    // The event whose completion opens the tier.
    public int ValueC = int.MaxValue;

    public virtual int GetTier()
    {
        return 0;
    }

    // The eight kinds in declaration order.
    public RaceKind[] GetKinds()
    {
        return new RaceKind[] { KindA, KindE, KindC, KindD, KindH, KindF, KindG, KindB };
    }

    public void LinkKinds()
    {
        foreach (RaceKind kind in GetKinds())
        {
            if (kind != null)
                kind.SetTierSet(this);
        }
    }

    // Events of kinds A, E, D, F and G; C, H and B are not counted.
    public int GetEventCount()
    {
        int count = 0;
        foreach (RaceKind kind in new RaceKind[] { KindA, KindE, KindD, KindF, KindG })
            count += kind != null ? kind.GetEventCount() : 0;
        return count;
    }

    public override string ToString()
    {
        var sb = new StringBuilder(string.Empty);
        foreach (RaceKind kind in GetKinds())
            sb.Append(kind);
        return sb.ToString();
    }
}

public class Tier3EventSet : TierEventSet
{
    public override int GetTier() { return 3; }
    public override string ToString() { return "Tier3:" + base.ToString(); }
}

public class Tier2EventSet : TierEventSet
{
    public override int GetTier() { return 2; }
    public override string ToString() { return "Tier2:" + base.ToString(); }
}

public class Tier1EventSet : TierEventSet
{
    public override int GetTier() { return 1; }
    public override string ToString() { return "Tier1:" + base.ToString(); }
}

public class Tier0EventSet : TierEventSet
{
    public override int GetTier() { return 0; }
    public override string ToString() { return "Tier0:" + base.ToString(); }
}

public class Tier4EventSet : TierEventSet
{
    public override int GetTier() { return 4; }
    public override string ToString() { return "Tier4:" + base.ToString(); }
}

// The five tier event sets of the game data and the two events outside every tier.
public class RaceEventTiers
{
    public Tier3EventSet TierSet3;
    public Tier2EventSet TierSet2;
    public Tier1EventSet TierSet1;
    public Tier0EventSet TierSet0;
    public Tier4EventSet TierSet4;
    public RaceEventData ExtraEventA;
    public RaceEventData ExtraEventB;

    // The sets in declaration order, TierSet3 first.
    public TierEventSet[] GetSets()
    {
        return new TierEventSet[] { TierSet3, TierSet2, TierSet1, TierSet0, TierSet4 };
    }

    public void LinkAll()
    {
        foreach (TierEventSet set in GetSets())
        {
            if (set != null)
                set.LinkKinds();
        }
    }

    public TierEventSet GetTierSet(int tier)
    {
        switch (tier)
        {
        case 0: return TierSet0;
        case 1: return TierSet1;
        case 2: return TierSet2;
        case 3: return TierSet3;
        case 4: return TierSet4;
        default:
            Debug.LogError("RaceEventTiers: no event set for tier " + ((eCarTier)tier).ToString());
            return null;
        }
    }

    public TierEventSet GetTierSet(eCarTier tier)
    {
        return GetTierSet((int)tier);
    }

    // Whether the event is one of the two extra events of the loaded tiers (by reference).
    public static bool IsExtraEvent(RaceEventData raceEvent)
    {
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        if (raceEvent == null || tiers == null)
            return false;
        return ReferenceEquals(raceEvent, tiers.ExtraEventA) || ReferenceEquals(raceEvent, tiers.ExtraEventB);
    }

    public override string ToString()
    {
        string[] missing = { "[no tier 3]", "[no tier 2]", "[no tier 1]", "[no tier 0]", "[no tier 4]" };
        TierEventSet[] sets = GetSets();
        var sb = new StringBuilder();
        for (int i = 0; i < sets.Length; i++)
            sb.Append(sets[i] != null ? sets[i].ToString() : missing[i]);
        return sb.ToString();
    }
}

// The race-event tree of the loaded game data and every linked event by id.
public class RaceEventRegistry
{
    private static RaceEventRegistry instance;

    public List<RaceEventData> Events;
    public RaceEventTiers Tiers;
    public bool IsLoaded;

    public static System.Action EventsLoaded;

    public static RaceEventRegistry Instance
    {
        get { return instance ?? (instance = new RaceEventRegistry()); }
    }

    public void Init()
    {
        Events = new List<RaceEventData>();
        GameDataStore.DataLoaded -= OnDataLoaded;
        GameDataStore.DataLoaded += OnDataLoaded;
    }

    public void Shutdown()
    {
        GameDataStore.DataLoaded -= OnDataLoaded;
        Tiers = null;
        Events = null;
        IsLoaded = false;
    }

    public void Add(RaceEventData raceEvent)
    {
        if (Events == null)
            Events = new List<RaceEventData>();
        Events.Add(raceEvent);
    }

    public RaceEventData FindById(int id)
    {
        if (Events == null)
            return null;
        foreach (RaceEventData e in Events)
        {
            if (e.Id == id)
                return e;
        }
        return null;
    }

    // Links the tree from an empty event list, so a reload leaves no event of the last data behind.
    public void OnDataLoaded()
    {
        Events = new List<RaceEventData>();
        if (Tiers != null)
            Tiers.LinkAll();
        IsLoaded = true;
        System.Action loaded = EventsLoaded;
        if (loaded != null)
            loaded();
    }
}
