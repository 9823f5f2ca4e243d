using System.Collections.Generic;
using VantleEngine;

// The race-event menu's board: pooled tiles for the tier's single events and groups and one counter tile,
// each placed by its race kind and tier from a table of screen-relative positions.
public class EventBoard : MonoBehaviour
{
    public const string TilePrefab = "ui/events/eventtile";
    public const string CounterPrefab = "ui/events/eventcountertile";
    public const int TierCount = 5;

    public MonoBehaviour owner;
    public List<GameObject> eventTiles = new List<GameObject>();
    public List<GameObject> groupTiles = new List<GameObject>();
    public List<GameObject> counterTiles = new List<GameObject>();
    public List<GameObject> allTiles = new List<GameObject>();
    public EventTile focusedTile;
    public Vector2[] groupPositions = Row(0.25f, 0.5f);
    public Vector2 kindCPosition = new Vector2(-0.3f, -0.25f);
    public Vector2[] kindDPositions = Row(-0.4f, 0.4f);
    public Vector2[] kindEPositions = Row(-0.8f, 0.6f);
    public Vector2[] kindFPositions = Row(-0.7f, -0.1f);
    public Vector2[] kindGPositions = Row(-0.8f, -0.7f);
    public Vector2 kindBPosition = new Vector2(-0.1f, 0.7f);
    public Vector2 counterPosition = new Vector2(0.6f, -1f);
    public Vector2[] kindAPositions = Row(0f, 0f);
    public bool focusNext;

    private static Vector2[] Row(float x, float y)
    {
        var row = new Vector2[TierCount];
        for (int i = 0; i < row.Length; i++)
            row[i] = new Vector2(x, y);
        return row;
    }

    public EventTile FocusedTile
    {
        get { return focusedTile; }
        set { focusedTile = value; }
    }

    public void SetFocusedTile(EventTile tile)
    {
        focusedTile = tile;
    }

    private IEventBoardOwner Owner()
    {
        return owner as IEventBoardOwner;
    }

    private static UIObjectPool Pool()
    {
        UIObjectPool pool = UIObjectPool.Instance;
        return !ReferenceEquals(pool, null) && pool != null ? pool : null;
    }

    private static GameObject Take(string prefab)
    {
        UIObjectPool pool = Pool();
        if (pool != null)
            return pool.Get(prefab, false);
        Object resource = Resources.Load(prefab);
        return resource != null ? Object.Instantiate(resource) as GameObject : null;
    }

    private static void GiveBack(GameObject o)
    {
        if (o == null)
            return;
        UIObjectPool pool = Pool();
        if (pool != null)
            pool.Return(o);
        else
            Object.Destroy(o);
    }

    // The flag walks the spawned tiles once more after they are given back, which finds none.
    public void Clear(bool flag)
    {
        DespawnAll();
        foreach (GameObject o in eventTiles)
            Unregister(o);
        foreach (GameObject o in groupTiles)
            Unregister(o);
        eventTiles.Clear();
        groupTiles.Clear();
        foreach (GameObject o in counterTiles)
        {
            EventCounterTile counter = o != null ? (EventCounterTile)o.GetComponent(typeof(EventCounterTile)) : null;
            if (counter != null && counter.button != null)
                counter.button.RemoveChangeCallback(OnCounterTapped);
        }
        counterTiles.Clear();
        if (flag)
            DespawnAll();
    }

    private void Unregister(GameObject o)
    {
        EventTile tile = o != null ? (EventTile)o.GetComponent(typeof(EventTile)) : null;
        if (tile != null)
            tile.Unregister(this);
    }

    public void DespawnAll()
    {
        foreach (GameObject o in allTiles)
            GiveBack(o);
        allTiles.Clear();
    }

    public void ShowEventOfKindA(int tier, bool focus) { PlaceOne('A', tier, focus, true); }
    public void ShowEventOfKindB(int tier, bool focus) { PlaceOne('B', tier, focus, true); }
    public void ShowEventOfKindC(int tier, bool focus) { PlaceOne('C', tier, focus, true); }
    public void ShowEventOfKindD(int tier, bool focus) { PlaceOne('D', tier, focus, true); }
    public void ShowEventOfKindE(int tier, bool focus) { PlaceOne('E', tier, focus, true); }
    public void ShowEventOfKindF(int tier, bool focus) { PlaceOne('F', tier, focus, true); }
    public void ShowEventOfKindG(int tier, bool focus) { PlaceOne('G', tier, focus, false); }
    public void ShowEventOfKindH(int tier, bool focus) { PlaceOne('H', tier, focus, true); }

    private static TierEventSet TierSet(int tier)
    {
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        return tiers != null && tier >= 0 && tier < TierCount ? tiers.GetTierSet(tier) : null;
    }

    // The catalogue's event of one race kind for a tier set and query flag, or none.
    public static RaceEventData Pick(char kind, TierEventSet set, bool flag)
    {
        CarTierTable table = CarTierTable.Instance;
        if (table == null || set == null)
            return null;
        switch (kind)
        {
        case 'A': return table.PickKindA(set, flag);
        case 'B': return table.PickKindB(set, flag);
        case 'C': return table.PickKindC(set, flag);
        case 'D': return table.PickKindD(set, flag);
        case 'E': return table.PickKindE(set, flag);
        case 'F': return table.PickKindF(set, flag);
        case 'G': return table.PickKindG(set, flag);
        case 'H':
            RaceEventGroup group = table.GetKindHFirstGroup(set, flag);
            return group != null && group.Events != null && group.Events.Count > 0 ? group.Events[0] : null;
        default: return null;
        }
    }

    private void PlaceOne(char kind, int tier, bool focus, bool secondTry)
    {
        TierEventSet set = TierSet(tier);
        RaceEventData raceEvent = Pick(kind, set, false);
        bool second = false;
        if (raceEvent == null && secondTry)
        {
            raceEvent = Pick(kind, set, true);
            second = raceEvent != null;
        }
        if (raceEvent == null)
            return;
        EventTile tile = CreateTile(raceEvent, null);
        if (tile == null)
            return;
        if (second)
            tile.Select(true);
        tile.Register(this);
        eventTiles.Add(tile.gameObject);
        if (focusNext && focus)
            focusedTile = tile;
        focusNext = false;
    }

    public void ShowTier(int tier)
    {
        CarTierTable table = CarTierTable.Instance;
        if (table == null)
        {
            Debug.LogError("EventBoard: no tier table to show tier " + tier + " from");
            return;
        }
        foreach (RaceEventData raceEvent in table.GetPlayableEvents(tier))
        {
            EventTile tile = CreateTile(raceEvent, null);
            if (tile == null)
                continue;
            tile.Register(this);
            eventTiles.Add(tile.gameObject);
        }
        foreach (RaceEventGroup group in table.GetKindHGroups(tier))
        {
            EventTile tile = CreateTile(null, group);
            if (tile == null)
                continue;
            tile.Register(this);
            groupTiles.Add(tile.gameObject);
        }
    }

    private Vector3 ContentOffset()
    {
        IEventBoardOwner o = Owner();
        return o != null ? o.GetContentOffset() : Vector3.zero;
    }

    private GameObject Spawn(string prefab, float x, float y)
    {
        GameObject o = Take(prefab);
        if (o == null)
        {
            Debug.LogError("EventBoard: no prefab '" + prefab + "'");
            return null;
        }
        o.transform.parent = transform;
        o.transform.localPosition = new Vector3(x, y, -0.1f) - ContentOffset();
        allTiles.Add(o);
        return o;
    }

    public EventTile CreateTile(RaceEventData raceEvent, RaceEventGroup group)
    {
        Vector2 p = GetTilePosition(raceEvent, group);
        GameObject o = Spawn(TilePrefab, p.x, p.y);
        EventTile tile = o != null ? (EventTile)o.GetComponent(typeof(EventTile)) : null;
        if (tile == null)
        {
            if (o != null)
                Debug.LogError("EventBoard: '" + TilePrefab + "' has no EventTile");
            return null;
        }
        if (raceEvent != null)
            tile.SetupForEvent(raceEvent);
        else
            tile.SetupForGroup(group);
        Vector3 local = o.transform.localPosition;
        tile.SetLayoutPair(new Vector2(local.x, local.y));
        return tile;
    }

    private static Vector2 Entry(Vector2[] row, int tier)
    {
        if (row == null || row.Length == 0)
            return Vector2.zero;
        return tier >= 0 && tier < row.Length ? row[tier] : row[0];
    }

    public Vector2 GetTilePosition(RaceEventData raceEvent, RaceEventGroup group)
    {
        Vector2 e;
        if (group != null)
            e = Entry(groupPositions, GroupTier(group));
        else
        {
            int tier = EventTier(raceEvent);
            if (raceEvent == null) e = Vector2.zero;
            else if (raceEvent.IsRaceKindA()) e = Entry(kindAPositions, tier);
            else if (raceEvent.IsRaceKindC()) e = kindCPosition;
            else if (raceEvent.IsRaceKindD()) e = Entry(kindDPositions, tier);
            else if (raceEvent.IsRaceKindE()) e = Entry(kindEPositions, tier);
            else if (raceEvent.IsRaceKindF()) e = Entry(kindFPositions, tier);
            else if (raceEvent.IsRaceKindG()) e = Entry(kindGPositions, tier);
            else if (raceEvent.IsRaceKindB()) e = kindBPosition;
            else e = Vector2.zero;
        }
        return new Vector2(e.x * UIScale.GetUnitsPerScreenWidth() * 0.5f,
                           e.y * (UIScale.GetUnitsPerScreenHeight() - 0.5f) * 0.5f - 0.25f);
    }

    private static int EventTier(RaceEventData raceEvent)
    {
        return raceEvent != null && raceEvent.Kind != null && raceEvent.Kind.TierSet != null ? raceEvent.Kind.TierSet.GetTier() : 0;
    }

    private static int GroupTier(RaceEventGroup group)
    {
        return group.Kind != null && group.Kind.TierSet != null ? group.Kind.TierSet.GetTier() : 0;
    }

    public void CreateCounterTile(int kind, float x, float y)
    {
        GameObject o = Spawn(CounterPrefab, x, y);
        EventCounterTile counter = o != null ? (EventCounterTile)o.GetComponent(typeof(EventCounterTile)) : null;
        if (counter == null)
        {
            if (o != null)
                Debug.LogError("EventBoard: '" + CounterPrefab + "' has no EventCounterTile");
            return;
        }
        counter.Setup(kind);
        Vector3 local = o.transform.localPosition;
        counter.Offset = new Vector2(local.x, local.y);
        if (counter.button != null)
            counter.button.AddChangeCallback(OnCounterTapped);
        counterTiles.Add(o);
    }

    public void CreateDefaultCounterTile()
    {
        CreateCounterTile(0, counterPosition.x, counterPosition.y);
    }

    public Vector3 GetCounterPosition()
    {
        return new Vector3(counterPosition.x, counterPosition.y, -0.1f);
    }

    public Vector3 FindGroupTilePosition(RaceEventGroup group)
    {
        foreach (GameObject o in groupTiles)
        {
            EventTile tile = o != null ? (EventTile)o.GetComponent(typeof(EventTile)) : null;
            if (tile != null && tile.group == group)
                return new Vector3(tile.layoutPair.x, tile.layoutPair.y, 0f);
        }
        return Vector3.zero;
    }

    public Vector3 FindEventTilePosition(RaceEventData raceEvent)
    {
        foreach (GameObject o in eventTiles)
        {
            EventTile tile = o != null ? (EventTile)o.GetComponent(typeof(EventTile)) : null;
            if (tile != null && tile.@event == raceEvent)
                return new Vector3(tile.layoutPair.x, tile.layoutPair.y, 0f);
        }
        return Vector3.zero;
    }

    // The first group tile whose group's first event is of kind E; none without one.
    public EventTile FindGroupNodeOfKindE()
    {
        foreach (GameObject o in groupTiles)
        {
            EventTile tile = o != null ? (EventTile)o.GetComponent(typeof(EventTile)) : null;
            if (tile != null && tile.groupTile && tile.@event != null && tile.@event.IsRaceKindE())
                return tile;
        }
        return null;
    }

    public EventTile FindFirstTestedGroupTile()
    {
        foreach (GameObject o in groupTiles)
        {
            EventTile tile = o != null ? (EventTile)o.GetComponent(typeof(EventTile)) : null;
            if (tile == null || !tile.groupTile || tile.group == null || tile.group.Events == null || tile.group.Events.Count == 0)
                continue;
            if (tile.group.Events[0].IsRaceKindH())
                return tile;
        }
        return null;
    }

    public void ArmFocus()
    {
        focusedTile = null;
        focusNext = true;
    }

    private static T ParentComponent<T>(IUIObject control) where T : Component
    {
        Transform t = control != null ? control.GetTransform() : null;
        Transform parent = t != null ? t.parent : null;
        return parent != null ? parent.GetComponent(typeof(T)) as T : null;
    }

    public void OnTileTapped(IUIObject control)
    {
        EventTile tile = ParentComponent<EventTile>(control);
        if (tile == null || tile.GetState() == 1)
            return;
        IEventBoardOwner o = Owner();
        if (o == null)
            return;
        if (tile.groupTile)
            o.FocusGroup(tile.group);
        else
            o.FocusEvent(tile.@event, false);
    }

    public void OnCounterTapped(IUIObject control)
    {
        EventCounterTile counter = ParentComponent<EventCounterTile>(control);
        if (counter == null)
            return;
        counter.PlaySound();
        IEventBoardOwner o = Owner();
        if (o != null)
            o.OnCounterTileTapped(counter.Kind);
    }
}
