using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// Screen 13: every car of the game in pages of eight over the showroom, the player's own cars first in garage
// order, then the cars on their way, then the rest by their sort order. Tapping an owned car makes it current;
// tapping the current car again goes back; tapping a car not owned opens the dealer (screen 17).
public class CarSelectScreen : MenuScreen
{
    public const int CarsPerPage = 8;
    public const int ArrivingIndex = int.MaxValue;
    public const float TopMargin = 0.15f;
    public const float CloseDelaySeconds = 0.15f;
    public const int ChooseSound = 1;
    // The guided step after which a car not owned opens the dealer.
    public const int DealerStep = 3;

    public GameObject indicatorObject;
    public bool started;

    // A car to open on at the next widget set-up; emptied once used.
    public static string selectCarKey = "";

    private static System.Comparison<CarInfo> s_Comparison;
    // The car keys of each page in pager order, and the keys highlighted since the last choice.
    private readonly List<List<string>> m_PageCars = new List<List<string>>();
    private readonly List<string> m_Highlighted = new List<string>();

    public override ScreenID GetID()
    {
        return ScreenID.Screen13;
    }

    public PagedList GetPager()
    {
        return containers != null && containers.Count > 0 ? containers[0] as PagedList : null;
    }

    public GameUI.PageDots GetIndicator()
    {
        return indicatorObject != null ? indicatorObject.GetComponent(typeof(GameUI.PageDots)) as GameUI.PageDots : null;
    }

    public override void OnShown(bool back)
    {
        Layout();
        base.OnShown(back);
        MenuLayers.ToUILayer(gameObject);
    }

    public override void OnBack()
    {
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (prompts != null && !prompts.AllowsScreen13Back())
            return;
        base.OnBack();
    }

    public override void DestroySpawned()
    {
        base.DestroySpawned();
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile != null && profile.Data != null)
            profile.RecomputeCarStats();
    }

    public override void Tick()
    {
        base.Tick();
        MakeNeighbour();
        if (started || PopupManager.IsShowing())
            return;
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        LevelProgressMeter header = registry != null ? registry.GetProgressMeter() : null;
        if (header != null)
            header.ShowGarageLevelUpOnce();
        started = true;
    }

    public void Layout()
    {
        PagedList pager = GetPager();
        if (pager == null)
            return;
        float header = HeaderHeight();
        pager.itemWidth = UIScale.GetUnitsPerScreenWidth();
        pager.listHeight = UIScale.GetUnitsPerScreenHeight() - TopMargin - header;
        UIUtils.SetLocalY(pager.gameObject, UIUtils.Round2((TopMargin - header) / 2f));
    }

    private static float HeaderHeight()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        return overlay != null ? overlay.GetBarHeight() : 0f;
    }

    // Owned cars by garage index, arriving cars after them, the rest by their sort order.
    public static int CompareCars(CarInfo a, CarInfo b)
    {
        int ia = GarageIndexOf(a);
        int ib = GarageIndexOf(b);
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        if (arrivals != null)
        {
            if (arrivals.HasCarArrival(a.Key))
                ia = ArrivingIndex;
            if (arrivals.HasCarArrival(b.Key))
                ib = ArrivingIndex;
        }
        if (ia == -1 && ib == -1)
            return a.DefinitionNumber.CompareTo(b.DefinitionNumber);
        if (ia == -1)
            return 1;
        if (ib == -1)
            return -1;
        return ia.CompareTo(ib);
    }

    public static int GarageIndexOf(CarInfo car)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        List<CarGarageInstance> garage = profile != null && profile.Data != null ? profile.GetGarage() : null;
        if (garage == null)
            return -1;
        for (int i = 0; i < garage.Count; i++)
        {
            if (garage[i].CarKey == car.Key)
                return i;
        }
        return -1;
    }

    public static List<CarInfo> SortedCars()
    {
        CarDatabase database = CarDatabase.Instance;
        List<CarInfo> cars = database != null ? database.GetAllCars() : new List<CarInfo>();
        if (s_Comparison == null)
            s_Comparison = CompareCars;
        cars.Sort(s_Comparison);
        return cars;
    }

    public override void HookContainers()
    {
        base.HookContainers();
        m_PageCars.Clear();
        m_Highlighted.Clear();
        PagedList pager = GetPager();
        if (pager == null)
        {
            Debug.LogError("CarSelectScreen: the screen's first list is not a paged list; no cars are shown");
            return;
        }
        var page = new List<string>(CarsPerPage);
        foreach (CarInfo car in SortedCars())
        {
            page.Add(car.Key);
            if (page.Count == CarsPerPage)
            {
                AddCarPage(page);
                page = new List<string>(CarsPerPage);
            }
        }
        if (page.Count > 0)
            AddCarPage(page);
        RefreshContainers();
        GameUI.PageDots dots = GetIndicator();
        if (dots != null)
            dots.Build(pager.GetCount());
        SelectInitialCar();
        if (pager.GetCount() > 0)
            GetPage(pager.GetCurrentIndex());
    }

    // A page's place in the pager; its row is made when the page is first needed (GetPage).
    public void AddCarPage(List<string> cars)
    {
        PagedList pager = GetPager();
        if (pager == null)
            return;
        var o = new GameObject("Car Page " + m_PageCars.Count);
        MenuLayers.ToUILayer(o);
        var placeholder = o.AddComponent<CarPagePlaceholder>();
        placeholder.page = m_PageCars.Count;
        m_PageCars.Add(cars);
        pager.AddItem(placeholder);
    }

    // The page's row, made now when it is not yet (null when the row prefab is missing).
    public CarGridListItem GetPage(int index)
    {
        PagedList pager = GetPager();
        if (pager == null || index < 0 || index >= pager.GetCount())
            return null;
        var row = pager.GetItem(index) as CarGridListItem;
        if (row != null || !(pager.GetItem(index) is CarPagePlaceholder) || index >= m_PageCars.Count)
            return row;
        return MakePage(index);
    }

    // The row of a page already made, null for one not made yet.
    public CarGridListItem GetMadePage(int index)
    {
        PagedList pager = GetPager();
        return pager != null && index >= 0 && index < pager.GetCount() ? pager.GetItem(index) as CarGridListItem : null;
    }

    private CarGridListItem MakePage(int index)
    {
        GameObject prefab = GetFirstPrefab();
        PagedList pager = GetPager();
        if (prefab == null || pager == null)
            return null;
        var o = (GameObject)Instantiate(prefab);
        MenuLayers.ToUILayer(o);
        var row = o.GetComponent(typeof(CarGridListItem)) as CarGridListItem;
        if (row == null)
        {
            Debug.LogError("CarSelectScreen: the page prefab '" + prefab.name + "' has no car grid row");
            Destroy(o);
            return null;
        }
        pager.ReplaceItem(index, row);
        row.Setup(m_PageCars[index], pager.itemWidth, pager.listHeight);
        foreach (string key in m_Highlighted)
            HighlightOn(row, key);
        return row;
    }

    // The pages beside the current one, one a frame, so that a drag shows them made.
    private void MakeNeighbour()
    {
        PagedList pager = GetPager();
        int n = pager != null ? pager.GetCount() : 0;
        if (n < 2)
            return;
        int current = pager.GetCurrentIndex();
        int[] beside = { (current + 1) % n, (current + n - 1) % n };
        foreach (int i in beside)
        {
            if (pager.GetItem(i) is CarPagePlaceholder)
            {
                GetPage(i);
                return;
            }
        }
    }

    public void SelectInitialCar()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        string key = profile != null && profile.Data != null ? profile.GetCurrentCarKey() : "";
        if (!string.IsNullOrEmpty(selectCarKey))
            key = selectCarKey;
        ShowCar(key);
        selectCarKey = "";
    }

    public SingleCarSelectItem GetFirstCarSlot()
    {
        CarGridListItem page = GetPage(0);
        return page != null ? page.GetCell(0) : null;
    }

    private static bool Usable(SingleCarSelectItem slot)
    {
        return slot != null && !slot.IsEmpty() && !slot.HasNoThumbnail();
    }

    public void ShowCar(string key)
    {
        PagedList pager = GetPager();
        if (pager == null || string.IsNullOrEmpty(key))
            return;
        bool found = false;
        for (int i = 0; i < pager.GetCount(); i++)
        {
            CarGridListItem page = i < m_PageCars.Count && m_PageCars[i].Contains(key) ? GetPage(i) : GetMadePage(i);
            if (page == null)
                continue;
            for (int j = 0; j < CarsPerPage; j++)
            {
                SingleCarSelectItem slot = page.GetCell(j);
                if (!Usable(slot) || slot.GetCarKey() != key)
                    continue;
                pager.SetCurrentIndex(i);
                found = true;
                break;
            }
        }
        if (!found)
            return;
        HighlightCar(key);
        CarShowroomWidget showroom = CarShowroomWidget.Instance;
        if (showroom != null)
            showroom.ShowCar(key);
    }

    // Pages made later are highlighted as they are made.
    public void HighlightCar(string key)
    {
        PagedList pager = GetPager();
        if (pager == null)
            return;
        if (!m_Highlighted.Contains(key))
            m_Highlighted.Add(key);
        for (int i = 0; i < pager.GetCount(); i++)
        {
            CarGridListItem page = GetMadePage(i);
            if (page != null)
                HighlightOn(page, key);
        }
    }

    private static void HighlightOn(CarGridListItem page, string key)
    {
        for (int j = 0; j < CarsPerPage; j++)
        {
            SingleCarSelectItem slot = page.GetCell(j);
            if (Usable(slot) && slot.GetCarKey() == key)
            {
                slot.SetSelected(1);
                break;
            }
        }
    }

    public override void OnCarouselEvent(ListItem item)
    {
        if (!(item is CarGridListItem))
            return;
        GameUI.PageDots dots = GetIndicator();
        PagedList pager = GetPager();
        if (dots != null && pager != null)
            dots.SetCurrent(pager.GetCurrentIndex());
    }

    public override void OnItemEvent(ListItem item)
    {
        var row = item as CarGridListItem;
        if (row != null)
            OnCarChosen(row);
    }

    public void OnCarChosen(CarGridListItem row)
    {
        string key = row.selectedCar;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        string current = profile != null && profile.Data != null ? profile.GetCurrentCarKey() : "";
        bool wasCurrent = key == current;
        bool notOwned = row.selectedFlagB;
        GuidedPromptController prompts = GuidedPromptController.instance;
        int progress = prompts != null ? prompts.progress : GuidedPromptController.NoPrompt;
        if (progress > DealerStep && notOwned)
        {
            ArrivalScheduler arrivals = ArrivalScheduler.Instance;
            if (arrivals == null || !arrivals.HasCarArrival(key))
            {
                GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
                if (navigator != null)
                    navigator.PushScreen(ScreenID.Screen17);
                return;
            }
        }
        if (notOwned)
            return;
        PagedList pager = GetPager();
        m_Highlighted.Clear();
        for (int i = 0; pager != null && i < pager.GetCount(); i++)
        {
            CarGridListItem page = GetMadePage(i);
            for (int j = 0; page != null && j < CarsPerPage; j++)
            {
                SingleCarSelectItem slot = page.GetCell(j);
                if (slot != null)
                    slot.SetSelected(0);
            }
        }
        if (profile != null && profile.OwnsCar(key))
        {
            MusicPlayer music = MusicPlayer.Instance;
            if (music != null)
                music.PlayTrack(ChooseSound);
            profile.SetCurrentCar(key);
            CarShowroomWidget showroom = CarShowroomWidget.Instance;
            if (showroom != null)
                showroom.ShowCar(key);
            current = key;
        }
        GameUI.PageDots dots = GetIndicator();
        if (dots != null && pager != null)
            dots.SetCurrent(pager.GetCurrentIndex());
        HighlightCar(current);
        if (prompts != null && prompts.OnScreen13Action())
            return;
        if (wasCurrent)
        {
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null)
                navigator.PopScreen();
        }
    }

    public IEnumerator CloseAfterDelay()
    {
        yield return new WaitForSeconds(CloseDelaySeconds);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null && navigator.GetCurrentScreenID() == ScreenID.Screen13)
            navigator.PopScreen();
    }
}
