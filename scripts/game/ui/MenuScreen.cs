using System.Collections.Generic;
using Sonority;
using VantleEngine;

// The game's standard screen: a 0.3 s slide in and out of two objects and the backdrop bar, a sound and an
// input lock per transition, and list containers whose events reach two overridable handlers.
public abstract class MenuScreen : MenuPanel
{
    public const float TransitionSeconds = 0.3f;
    public const string TransitionSound = "ui_screen_slide";
    public const string CarSelectPoolName = "ui/pool/carselectitem";
    public const string ValuePoolName = "ui/pool/valuelistitem";
    public const string PicturePoolName = "ui/pool/labelpicturelistitem";

    public GameObject slideObjectA;
    public List<GameObject> itemPrefabs = new List<GameObject>();
    public List<ListContainer> containers = new List<ListContainer>();
    public GameObject slideObjectB;
    public Object screenReference;
    public int screenValue;
    public BackdropBar backdropBar;
    public float transitionClock;
    public Vector3 restPositionA;
    public Vector3 restPositionB;
    public Vector3 slideOffsetA = new Vector3(0f, -0.7f, 0f);
    public Vector3 slideOffsetB = new Vector3(0f, -0.1f, 0f);
    public float settleDelay = 0.4f;
    public bool startHidden;

    public static float sharedProgress;
    public static bool progressChanged;

    private ListItemHandler m_ItemHandler;
    private ListItemHandler m_CarouselHandler;

    public override void Tick()
    {
        TransitionStep();
        base.Tick();
    }

    public override void OnBack()
    {
        if (transitionState == 0)
        {
            base.OnBack();
            return;
        }
        ShowroomOverlay flow = ShowroomOverlay.Instance;
        if (flow != null)
            flow.RequestState(0);
    }

    public override void DestroySpawned()
    {
        UnhookContainers();
        base.DestroySpawned();
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        CaptureRestPositions();
        HookContainers();
        transitionState = startHidden && !back ? 1 : 0;
    }

    public override void Release()
    {
        itemPrefabs = null;
        containers = null;
        slideObjectB = null;
        screenReference = null;
        transitionState = 0;
    }

    public override bool IsSettled()
    {
        return transitionState == 0 || transitionState == 1;
    }

    public override void BeginClose()
    {
        PostTransitionSound();
        if (transitionState == 0)
        {
            transitionClock = 0f;
            transitionState = 2;
        }
        else if (transitionState == 3)
        {
            transitionClock = TransitionSeconds - transitionClock;
            transitionState = 2;
        }
        InputLock.LockFor(TransitionSeconds);
    }

    public override void BeginOpen()
    {
        PostTransitionSound();
        if (transitionState == 1)
        {
            transitionClock = 0f;
            transitionState = 3;
        }
        else if (transitionState == 2)
        {
            transitionClock = TransitionSeconds - transitionClock;
            transitionState = 3;
        }
        InputLock.LockFor(TransitionSeconds);
    }

    public virtual void OnCarouselEvent(ListItem item)
    {
    }

    public virtual void OnItemEvent(ListItem item)
    {
    }

    public virtual void HookContainers()
    {
        UnhookContainers();
        if (containers == null)
            return;
        if (m_ItemHandler == null)
        {
            m_ItemHandler = OnItemEvent;
            m_CarouselHandler = OnCarouselEvent;
        }
        foreach (ListContainer container in containers)
        {
            var paged = container as PagedList;
            var scroll = container as ScrollList;
            var row = container as HorizontalList;
            if (paged != null)
            {
                paged.ItemSelected += m_ItemHandler;
                paged.CurrentChanged += m_CarouselHandler;
            }
            else if (scroll != null)
                scroll.ItemSelected += m_ItemHandler;
            else if (row != null)
                row.ItemSelected += m_ItemHandler;
        }
    }

    public void UnhookContainers()
    {
        if (containers == null || m_ItemHandler == null)
            return;
        foreach (ListContainer container in containers)
        {
            if (container == null)
                continue;
            var paged = container as PagedList;
            var scroll = container as ScrollList;
            var row = container as HorizontalList;
            if (paged != null)
            {
                paged.ItemSelected -= m_ItemHandler;
                paged.CurrentChanged -= m_CarouselHandler;
            }
            else if (scroll != null)
                scroll.ItemSelected -= m_ItemHandler;
            else if (row != null)
                row.ItemSelected -= m_ItemHandler;
            container.RemoveAllItems();
        }
    }

    public void TransitionStep()
    {
        float progress;
        switch (transitionState)
        {
        case 1:
            progress = 1f;
            break;
        case 2:
            transitionClock += Time.deltaTime;
            if (transitionClock >= TransitionSeconds)
            {
                transitionClock = TransitionSeconds;
                transitionState = 1;
            }
            progress = transitionClock / TransitionSeconds;
            break;
        case 3:
            transitionClock += Time.deltaTime;
            if (transitionClock >= TransitionSeconds)
            {
                transitionClock = TransitionSeconds;
                transitionState = 0;
            }
            progress = 1f - transitionClock / TransitionSeconds;
            break;
        default:
            progress = 0f;
            break;
        }
        progressChanged = progress != sharedProgress;
        if (progressChanged)
        {
            sharedProgress = progress;
            ApplyPositions();
        }
    }

    public void ApplyPositions()
    {
        float p = sharedProgress;
        if (backdropBar != null)
        {
            backdropBar.SetOffset(p * slideOffsetA);
            backdropBar.Slide(p);
        }
        if (slideObjectA != null)
            slideObjectA.transform.localPosition = restPositionA + p * slideOffsetA;
        if (slideObjectB != null)
            slideObjectB.transform.localPosition = restPositionB + p * slideOffsetB;
    }

    public void CaptureRestPositions()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        backdropBar = registry != null ? registry.GetBackdropBar() : null;
        if (backdropBar == null)
            Debug.LogWarning("MenuScreen: no backdrop bar in the UI service registry; the screen slides without it");
        if (slideObjectA != null)
            restPositionA = slideObjectA.transform.localPosition;
        if (slideObjectB != null)
            restPositionB = slideObjectB.transform.localPosition;
    }

    public bool IsShown()
    {
        return transitionState == 0;
    }

    public void SetState(int state)
    {
        if (transitionState != state)
            transitionState = state;
    }

    public float GetListHeight()
    {
        if (transitionState != 0 || containers == null)
            return 0f;
        float sum = 0f;
        foreach (ListContainer container in containers)
            if (container != null)
                sum += container.listHeight;
        return sum;
    }

    public ListContainer GetFirstEntry()
    {
        return containers != null && containers.Count > 0 ? containers[0] : null;
    }

    public PagedList GetCarousel()
    {
        return GetFirstEntry() as PagedList;
    }

    public HorizontalList GetRowContainer()
    {
        return GetFirstEntry() as HorizontalList;
    }

    public GameObject GetFirstPrefab()
    {
        return itemPrefabs != null && itemPrefabs.Count > 0 ? itemPrefabs[0] : null;
    }

    // A row of the first row prefab made under a pager, not yet added to it; null (logged) when the pager, the
    // prefab or the row's component is missing.
    public T MakePageRow<T>(PagedList pager, string rows) where T : ListItem
    {
        GameObject prefab = GetFirstPrefab();
        if (pager == null || prefab == null)
        {
            Debug.LogError(GetType().Name + ": no pager or no row prefab for the " + rows);
            return null;
        }
        var made = (GameObject)Instantiate(prefab);
        made.transform.parent = pager.transform;
        made.transform.localPosition = Vector3.zero;
        var row = made.GetComponent(typeof(T)) as T;
        if (row == null)
        {
            Debug.LogError(GetType().Name + ": the row prefab has no " + typeof(T).Name);
            Destroy(made);
        }
        return row;
    }

    // A picture row of the first row prefab in a list: entry value, label key, icon, width, the left and right
    // badges and the label upper-cased; null (logged) when the list or the prefab is missing.
    public LabelPictureListItem AddWidgetEntry(int list, int entry, string key, Texture2D icon, float width, bool first,
                                               bool last, bool upper)
    {
        if (containers == null || list >= containers.Count || itemPrefabs == null || itemPrefabs.Count == 0)
            return null;
        bool pooled = IsPooledPictureRow(itemPrefabs[0]);
        var o = pooled ? Pooled(PicturePoolName, false) : (GameObject)Instantiate(itemPrefabs[0]);
        var row = o != null ? (LabelPictureListItem)o.GetComponent(typeof(LabelPictureListItem)) : null;
        if (row == null)
        {
            Debug.LogError(GetType().Name + ": the row prefab has no picture row");
            if (o != null)
                Destroy(o);
            return null;
        }
        if (pooled)
        {
            MenuLayers.ToUILayer(o);
            row.ResetState();
        }
        row.SetupWithTexture(entry, key, icon, width, first, last, upper);
        containers[list].AddItem(row);
        if (pooled)
            RestorePrefabPose(o, itemPrefabs[0]);
        return row;
    }

    private static Object s_PooledPictureRow;

    // Whether a row prefab is the picture row the UI object pool keeps: such rows are taken from the pool and
    // given back when their list removes them.
    private static bool IsPooledPictureRow(GameObject prefab)
    {
        if (prefab == null || UIObjectPool.Instance == null)
            return false;
        if (s_PooledPictureRow == null)
            s_PooledPictureRow = Resources.Load(PicturePoolName);
        return s_PooledPictureRow != null && s_PooledPictureRow == prefab;
    }

    // The row of item prefab i under container i; null (logged) when the object has no row of that kind.
    private T FromPrefab<T>(int i) where T : ListItem
    {
        var made = (GameObject)Instantiate(itemPrefabs[i]);
        return TakeRow<T>(made, i, "item prefab " + i);
    }

    // The row of a pooled kind under container i, given back to the pool when its container removes it; null
    // (logged) when the resource is missing or has no row of that kind.
    private T FromPool<T>(string name, int i) where T : ListItem
    {
        GameObject made = Pooled(name, false);
        if (made == null)
        {
            Debug.LogError(GetType().Name + ": no pooled " + name);
            return null;
        }
        MenuLayers.ToUILayer(made);
        T row = TakeRow<T>(made, i, name);
        if (row != null)
            RestorePrefabPose(made, Resources.Load(name) as GameObject);
        return row;
    }

    // A pooled row keeps through its moves between parents the world rotation and scale it had, and any scale a
    // screen gave it: it takes those a fresh copy of its prefab would have under its new parent.
    public static void RestorePrefabPose(GameObject made, GameObject prefab)
    {
        if (made == null || prefab == null)
            return;
        made.transform.rotation = prefab.transform.rotation;
        RestoreScale(made, prefab);
    }

    public static void RestoreScale(GameObject made, GameObject prefab)
    {
        if (made == null || prefab == null)
            return;
        Transform parent = made.transform.parent;
        Vector3 outer = parent != null ? parent.lossyScale : Vector3.one;
        Vector3 own = prefab.transform.localScale;
        made.transform.localScale = new Vector3(Over(own.x, outer.x), Over(own.y, outer.y), Over(own.z, outer.z));
    }

    private static float Over(float value, float by)
    {
        return by != 0f ? value / by : value;
    }

    private T TakeRow<T>(GameObject made, int i, string source) where T : ListItem
    {
        made.transform.parent = containers[i].transform;
        var row = made.GetComponent(typeof(T)) as T;
        if (row == null)
        {
            Debug.LogError(GetType().Name + ": " + source + " has no " + typeof(T).Name);
            Destroy(made);
        }
        return row;
    }

    // Without a pool the resource is made fresh, as the pool does for a kind it does not hold.
    private static GameObject Pooled(string name, bool releaseWithScreen)
    {
        if (UIObjectPool.Instance != null)
            return UIObjectPool.Instance.Get(name, releaseWithScreen);
        Object resource = Resources.Load(name);
        return resource != null ? Instantiate(resource) as GameObject : null;
    }

    // A row of entries from item prefab i in container i, set up with the container's item width and list
    // height.
    private T AddEntryRow<T>(int i, List<DevMenuEntry> entries) where T : WidgetStripListItem
    {
        ListContainer container = containers[i];
        T row = FromPrefab<T>(i);
        if (row == null)
            return null;
        row.Setup(entries, container.itemWidth, container.listHeight);
        container.AddItem(row);
        return row;
    }

    public EntryListItem AddEntryItem(int i, List<DevMenuEntry> entries)
    {
        return AddEntryRow<EntryListItem>(i, entries);
    }

    public CompactEntryListItem AddCompactEntryItem(int i, List<DevMenuEntry> entries)
    {
        return AddEntryRow<CompactEntryListItem>(i, entries);
    }

    // A choice row of item prefab i; its offset is three per row the container already holds.
    public ChoiceListItem AddChoiceItem(int i, List<string> entries, int value, float x)
    {
        ListContainer container = containers[i];
        ChoiceListItem row = FromPrefab<ChoiceListItem>(i);
        if (row == null)
            return null;
        MenuLayers.ToUILayer(row.gameObject);
        row.Setup(entries, value, 3 * container.GetCount(), x);
        container.AddItem(row);
        return row;
    }

    public ChoiceListItem AddChoiceItem(List<string> entries, int value, float x)
    {
        return AddChoiceItem(0, entries, value, x);
    }

    public ValueListItem AddValueItem(int i, string a, string b, string c, string d, string e)
    {
        ValueListItem row = FromPool<ValueListItem>(ValuePoolName, i);
        if (row == null)
            return null;
        row.Setup(a, b, c, d, e);
        containers[i].AddItem(row);
        return row;
    }

    public ValueListItem AddValueItem(string a, string b, string c, string d, string e)
    {
        return AddValueItem(0, a, b, c, d, e);
    }

    // A picture row asking the asset system for its picture: title key, asset name, value, the two badges and
    // the title upper-cased, at container i's item width.
    public LabelPictureListItem AddAssetItem(int i, string key, string asset, int value, bool first, bool last,
                                             bool upper)
    {
        LabelPictureListItem row = FromPool<LabelPictureListItem>(PicturePoolName, i);
        if (row == null)
            return null;
        // A pooled row comes back in whatever state its last screen left it.
        row.ResetState();
        row.SetupWithAsset(value, key, asset, containers[i].GetItemWidth(), first, last, upper);
        containers[i].AddItem(row);
        return row;
    }

    public LabelPictureListItem AddAssetItem(string key, string asset, int value, bool first, bool last)
    {
        return AddAssetItem(0, key, asset, value, first, last, false);
    }

    public LabelPictureListItem AddAssetItem(int i, string key, string asset, int value, bool first, bool last)
    {
        return AddAssetItem(i, key, asset, value, first, last, false);
    }

    public LabelPictureListItem AddAssetItemFlagged(string key, string asset, int value, bool first, bool last)
    {
        return AddAssetItem(0, key, asset, value, first, last, true);
    }

    // The same row with a picture handed over (none for none).
    public LabelPictureListItem AddAssetItemAlt(int i, string key, Texture2D picture, int value, bool first,
                                                bool last, bool upper)
    {
        LabelPictureListItem row = FromPool<LabelPictureListItem>(PicturePoolName, i);
        if (row == null)
            return null;
        row.ResetState();
        row.SetupWithTexture(value, key, picture, containers[i].GetItemWidth(), first, last, upper);
        containers[i].AddItem(row);
        return row;
    }

    public LabelPictureListItem AddAssetItemAlt(string key, int value, bool first, bool last)
    {
        return AddAssetItemAlt(0, key, null, value, first, last, false);
    }

    public LabelPictureListItem AddAssetItemAltFlagged(string key, int value, bool first, bool last)
    {
        return AddAssetItemAlt(0, key, null, value, first, last, true);
    }

    public void RefreshContainers()
    {
        if (containers == null)
            return;
        foreach (ListContainer container in containers)
            container.Layout();
    }

    public void AddCarSelectItem()
    {
        GameObject item = Pooled(CarSelectPoolName, true);
        if (item == null)
        {
            Debug.LogError(GetType().Name + ": no pooled " + CarSelectPoolName);
            return;
        }
        MenuLayers.ToUILayer(item);
        item.transform.parent = slideObjectB != null ? slideObjectB.transform : null;
        item.transform.localPosition = Vector3.zero;
        var frame = item.GetComponent(typeof(CarSelectFrame)) as CarSelectFrame;
        if (frame != null)
            frame.SetWidth(GetCarousel().GetItemWidth());
    }

    private static void PostTransitionSound()
    {
        AudioEventManager manager = AudioEventManager.Instance;
        if (manager != null)
            manager.PostEventAction(TransitionSound, EventAction.Play, null, null);
    }
}
