using System.Collections.Generic;
using Sonority;
using VantleEngine;

// The game's standard screen: a 0.3 s slide in and out of two objects and the backdrop bar, a sound and an
// input lock per transition, and list containers whose events reach two overridable handlers.
public abstract class MenuScreen : MenuPanel
{
    public const float TransitionSeconds = 0.3f;
    public const string TransitionSound = "ui_screen_slide";
    public const string CarSelectPoolName = "ui/pool/CarSelectItem";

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
        var o = (GameObject)Instantiate(itemPrefabs[0]);
        var row = (LabelPictureListItem)o.GetComponent(typeof(LabelPictureListItem));
        if (row == null)
        {
            Debug.LogError(GetType().Name + ": the row prefab has no picture row");
            Destroy(o);
            return null;
        }
        row.SetupWithTexture(entry, key, icon, width, first, last, upper);
        containers[list].AddItem(row);
        return row;
    }

    // A row of entries from item prefab i in container i, set up with the container's item width and list
    // height; null (logged) when the prefab has no row of that kind.
    private T AddEntryRow<T>(int i, List<DevMenuEntry> entries) where T : WidgetStripListItem
    {
        ListContainer container = containers[i];
        var made = (GameObject)Instantiate(itemPrefabs[i]);
        made.transform.parent = container.transform;
        var row = made.GetComponent(typeof(T)) as T;
        if (row == null)
        {
            Debug.LogError(GetType().Name + ": item prefab " + i + " has no " + typeof(T).Name);
            Destroy(made);
            return null;
        }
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

    public void RefreshContainers()
    {
        if (containers == null)
            return;
        foreach (ListContainer container in containers)
            container.Layout();
    }

    public void AddCarSelectItem()
    {
        GameObject item = UIObjectPool.Instance != null ? UIObjectPool.Instance.Get(CarSelectPoolName, true) : null;
        if (item == null)
            return;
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
