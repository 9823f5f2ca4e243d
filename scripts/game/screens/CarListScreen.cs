using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// Screen 10: the cars of one manufacturer (or an offer car, or the tier-0 starters), a colour list, the chosen
// car in the showroom and the action bar with its prices or messages. Selection changes settle before they
// load anything. The buying half is in CarListScreenPurchase.cs.
public partial class CarListScreen : MenuScreen
{
    public const string OwnedKey = "CARLIST_OWNED";
    public const string PriceInfoKey = "CARLIST_PRICE_INFO";
    public const string ActionInfoKey = "CARLIST_ACTION_INFO";
    public const string StarterChoiceLabelKey = "CARLIST_TAKE_CAR";
    public const string CountdownKey = "CARLIST_COUNTDOWN";
    public const string CountdownPatternKey = "CARLIST_COUNTDOWN_TIME";
    public const string CountdownSeparator = " ";
    public const string DiscountPatternKey = "CARLIST_DISCOUNT";
    public const string LeaveTitleKey = "CARLIST_LEAVE_TITLE";
    public const string LeaveBodyKey = "CARLIST_LEAVE_TEXT";
    public const string ImageSuffix = "_image";
    public const string PrimaryBuyHandler = "OnBuyPrimary";
    public const string SecondaryBuyHandler = "OnBuySecondary";
    public const string StarterChoiceHandler = "AddSelectedCarAndLeave";
    public const int CarImageAssetType = 8;
    public const int CarBundleAssetType = 1;
    public const int LiveryEntry = 3;
    public const int OfferSetUpEventId = 46;
    public const int OfferSetUpStep = 15;

    public Component actionBarHolder;
    public List<CarInfo> cars = new List<CarInfo>();
    public string pendingCarKey = "";
    public string pendingCarName = "";
    public bool countdownShown;
    public float settleTimer;
    public bool carChoicePending;
    public bool colourChoicePending;
    public bool restoreColourPending;
    public int paymentMode;
    public bool selectedCarLoaded;
    // The action bar made under the holder when the holder carries none.
    public GameObject actionBarPrefab;
    public float rowWidth = 1.4f;

    public static int listMode;
    public static string manufacturerKey = "";
    public static CarInfo offerCar;
    public static int savedCarIndex;
    public static string savedManufacturerKey = "";
    public static bool restoreSelection;
    public static int selectedColourIndex;
    public static string selectedCarKey = "";
    private static System.Comparison<CarInfo> s_Comparison;

    private string m_ActionText = "";

    public CarListScreen()
    {
        paymentMode = 3;
    }

    public override ScreenID GetID()
    {
        return ScreenID.Screen10;
    }

    public PurchaseOptions GetActionBar()
    {
        if (actionBarHolder == null)
            return null;
        var bar = actionBarHolder.GetComponentInChildren(typeof(PurchaseOptions)) as PurchaseOptions;
        if (bar == null && actionBarPrefab != null)
        {
            var made = (GameObject)Instantiate(actionBarPrefab);
            MenuLayers.ToUILayer(made);
            made.transform.parent = actionBarHolder.transform;
            made.transform.localPosition = Vector3.zero;
            bar = made.GetComponent(typeof(PurchaseOptions)) as PurchaseOptions;
        }
        return bar;
    }

    public PagedList GetCarList()
    {
        return containers != null && containers.Count > 0 ? containers[0] as PagedList : null;
    }

    public PagedList GetColourList()
    {
        return containers != null && containers.Count > 1 ? containers[1] as PagedList : null;
    }

    public static string GetSelectedCarKey()
    {
        return selectedCarKey;
    }

    public CarInfo GetSelectedCar()
    {
        PagedList list = GetCarList();
        if (list == null || cars.Count == 0)
            return null;
        int index = list.GetCurrentIndex();
        return index >= 0 && index < cars.Count ? cars[index] : null;
    }

    public int GetSelectedCarTier()
    {
        CarInfo car = GetSelectedCar();
        return car != null ? (int)car.Tier : 0;
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    // The car's prices; in offer mode those of the offer.
    public void GetPrices(CarInfo car, out int primary, out int secondary)
    {
        primary = car.GetAssetEntryValueA();
        secondary = car.GetAssetEntryValueB();
        if (listMode != 1)
            return;
        primary = SaleDiscounts.ApplyCarSale(car, primary);
        secondary = SaleDiscounts.ApplyUpgradeSale(car, secondary);
    }

    // ---- Set-up and shutdown ----

    private static ShowroomCarDisplay ShowroomDisplay()
    {
        return Object.FindObjectOfType(typeof(ShowroomCarDisplay)) as ShowroomCarDisplay;
    }

    public override void OnShown(bool back)
    {
        CarShowroomWidget showroom = CarShowroomWidget.Instance;
        if (showroom != null)
            showroom.LayoutForScreen(ScreenID.Screen10);
        ShowroomCarDisplay display = ShowroomDisplay();
        if (display != null)
        {
            display.CarLoaded -= OnShowroomCarLoaded;
            display.CarLoaded += OnShowroomCarLoaded;
        }
        base.OnShown(back);
        UpdateDiscountBadge();
        ShowCarActions(selectedCarKey);
        GuidedPromptController prompts = GuidedPromptController.instance;
        EventHub hub = EventHub.Instance;
        if (prompts != null && prompts.progress == OfferSetUpStep && hub != null)
            hub.LogEvent(OfferSetUpEventId, "", "", "", "");
        MenuLayers.ToUILayer(gameObject);
    }

    public override void DestroySpawned()
    {
        base.DestroySpawned();
        restoreSelection = ShowroomView.detailMode;
        ShowroomCarDisplay display = ShowroomDisplay();
        if (display != null)
            display.CarLoaded -= OnShowroomCarLoaded;
        PlayerProfile profile = Profile();
        if (profile != null && profile.Data != null && profile.HasCurrentCarInGarage())
        {
            profile.RecomputeCarStats();
            CarShowroomWidget showroom = CarShowroomWidget.Instance;
            if (showroom != null)
                showroom.ShowPlayerCar();
        }
    }

    public override void Release()
    {
        cars = null;
        base.Release();
    }

    // ---- The list ----

    public List<CarInfo> SourceCars()
    {
        CarDatabase database = CarDatabase.Instance;
        if (listMode == 1)
            return offerCar != null ? new List<CarInfo> { offerCar } : new List<CarInfo>();
        if (database == null)
            return new List<CarInfo>();
        if (listMode == 2 || listMode == 3)
            return database.GetCarsOfTier(eCarTier.Tier0);
        return database.GetCarsOfManufacturer(manufacturerKey);
    }

    private static HashSet<string> AssetNames(int type)
    {
        var names = new HashSet<string>();
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (client == null || client.Database == null)
            return names;
        foreach (string name in client.Database.GetEntriesByTypeAndName(type).Keys)
            names.Add(name);
        return names;
    }

    // Released cars whose bundle and picture the asset database lists, by their list order.
    public static List<CarInfo> ListableCars(List<CarInfo> source)
    {
        HashSet<string> bundles = AssetNames(CarBundleAssetType);
        HashSet<string> images = AssetNames(CarImageAssetType);
        var listed = new List<CarInfo>();
        foreach (CarInfo car in source)
        {
            if (car == null || !car.Flag)
                continue;
            if (!bundles.Contains(car.AssetName) || !images.Contains(car.AssetName + ImageSuffix))
                continue;
            listed.Add(car);
        }
        if (s_Comparison == null)
            s_Comparison = CompareCars;
        listed.Sort(s_Comparison);
        return listed;
    }

    public static int CompareCars(CarInfo a, CarInfo b)
    {
        return a.DefinitionNumber.CompareTo(b.DefinitionNumber);
    }

    public void BuildCarList()
    {
        cars = ListableCars(SourceCars());
        for (int i = 0; i < cars.Count; i++)
        {
            CarInfo car = cars[i];
            AddImageEntry(0, i, car.GetResourceNameC(), car.AssetName + ImageSuffix, i == 0, i == cars.Count - 1, false);
        }
    }

    public LabelPictureListItem AddImageEntry(int list, int entry, string label, string imageName, bool first, bool last,
                                              bool upper)
    {
        GameObject prefab = itemPrefabs != null && itemPrefabs.Count > 0 ? itemPrefabs[0] : null;
        if (containers == null || list >= containers.Count || prefab == null)
            return null;
        var o = (GameObject)Instantiate(prefab);
        MenuLayers.ToUILayer(o);
        var row = o.GetComponent(typeof(LabelPictureListItem)) as LabelPictureListItem;
        if (row == null)
        {
            Debug.LogError("CarListScreen: the car row prefab has no picture row");
            Destroy(o);
            return null;
        }
        containers[list].AddItem(row);
        row.SetupWithAsset(entry, label, imageName, rowWidth, first, last, upper);
        return row;
    }

    public ColourSwatchListItem AddColourEntry(int list, Color colour, int entry)
    {
        GameObject prefab = itemPrefabs != null && itemPrefabs.Count > 1 ? itemPrefabs[1] : null;
        if (containers == null || list >= containers.Count || prefab == null)
            return null;
        var o = (GameObject)Instantiate(prefab);
        MenuLayers.ToUILayer(o);
        var row = o.GetComponent(typeof(ColourSwatchListItem)) as ColourSwatchListItem;
        if (row == null)
        {
            Debug.LogError("CarListScreen: the colour row prefab has no swatch row");
            Destroy(o);
            return null;
        }
        containers[list].AddItem(row);
        row.Setup(colour, entry);
        return row;
    }

    private static void Slide(PagedList list, int mode)
    {
        if (list != null)
            list.ApplyState(mode);
    }

    public override void HookContainers()
    {
        base.HookContainers();
        BuildCarList();
        Slide(GetColourList(), 3);
        PagedList list = GetCarList();
        if (savedManufacturerKey == manufacturerKey)
        {
            if (list != null && cars.Count >= savedCarIndex && cars.Count > 0)
            {
                list.SetCurrentIndex(savedCarIndex);
                restoreColourPending = true;
            }
        }
        else
            selectedColourIndex = 0;
        OnCarChosen();
        ShowCarActions(selectedCarKey);
        RefreshContainers();
    }

    public override void OnCarouselEvent(ListItem item)
    {
        if (item is LabelPictureListItem)
            carChoicePending = true;
        else if (item is ColourSwatchListItem)
            colourChoicePending = true;
        else
            return;
        settleTimer = settleDelay;
    }

    // ---- Per frame ----

    public override void Tick()
    {
        base.Tick();
        UpdateDeliveryCountdown();
        UpdateSettleTimer(Time.deltaTime);
        CarShowroomWidget showroom = CarShowroomWidget.Instance;
        CarInfo selected = GetSelectedCar();
        SetSelectedCarLoaded(showroom != null && selected != null && ShownCarKey() == selected.Key);
    }

    // The key of the car whose model the showroom shows.
    private static string ShownCarKey()
    {
        ShowroomCarDisplay display = ShowroomDisplay();
        if (display != null && display.ShownCar != null)
            return display.ShownCarKey;
        CarShowroomWidget showroom = CarShowroomWidget.Instance;
        return showroom != null ? showroom.GetCurrentCarKey() : null;
    }

    private static bool Moving(PagedList list)
    {
        return list != null && (list.IsDragging() || list.springVelocity != 0f);
    }

    public void UpdateSettleTimer(float dt)
    {
        if (settleTimer > 0f)
        {
            if (Moving(GetCarList()) || Moving(GetColourList()))
                settleTimer = settleDelay;
            else
                settleTimer -= dt;
            if (settleTimer > 0f)
                return;
        }
        if (carChoicePending)
        {
            PagedList list = GetCarList();
            var row = list != null ? list.GetCurrentItem() as LabelPictureListItem : null;
            if (row != null && row.IsReady())
            {
                OnCarChosen();
                carChoicePending = false;
            }
        }
        if (colourChoicePending)
        {
            PagedList list = GetColourList();
            var row = list != null ? list.GetCurrentItem() as ColourSwatchListItem : null;
            if (row != null)
                ApplyColourChoice(row);
            colourChoicePending = false;
        }
    }

    public void OnCarChosen()
    {
        PagedList list = GetCarList();
        int index = list != null ? list.GetCurrentIndex() : 0;
        if (index != savedCarIndex)
            Slide(GetColourList(), 3);
        savedCarIndex = index;
        savedManufacturerKey = manufacturerKey;
        CarInfo car = GetSelectedCar();
        if (car == null)
            return;
        CarShowroomWidget showroom = CarShowroomWidget.Instance;
        if (showroom != null)
            showroom.ShowCar(car.Key);
        ShowroomCarDisplay display = ShowroomDisplay();
        if (display != null && display.ShownCarKey != car.Key)
            display.ShowCar(car.Key);
        countdownShown = false;
        if (restoreSelection)
        {
            OnShowroomCarLoaded();
            restoreSelection = false;
        }
        ShowCarActions(car.Key);
        selectedCarKey = car.Key;
    }

    public void OnShowroomCarLoaded()
    {
        ShowCarActions(selectedCarKey);
        Slide(GetColourList(), 0);
        FillColourList();
    }

    private static CarAppearance ShownAppearance()
    {
        ShowroomCarDisplay display = ShowroomDisplay();
        return display != null && display.ShownCar != null ? display.ShownCar.GetComponent<CarAppearance>() : null;
    }

    public void FillColourList()
    {
        PagedList colours = GetColourList();
        if (colours == null)
            return;
        colours.RemoveAllItems();
        CarAppearance appearance = ShownAppearance();
        if (appearance != null)
        {
            for (int i = 0; i < appearance.paintColours.Count; i++)
            {
                Color c = appearance.paintColours[i];
                AddColourEntry(1, new Color(c.r, c.g, c.b, 1f), i);
            }
        }
        SelectInitialColour();
        RefreshContainers();
    }

    public void SelectInitialColour()
    {
        PagedList colours = GetColourList();
        if (colours == null || colours.GetCount() == 0)
            return;
        if (restoreSelection)
            colours.SetCurrentIndex(selectedColourIndex);
        else if (restoreColourPending)
        {
            colours.SetCurrentIndex(selectedColourIndex);
            restoreColourPending = false;
        }
        else
            colours.SetCurrentIndex(0);
    }

    public void ApplyColourChoice(ColourSwatchListItem row)
    {
        selectedColourIndex = row.GetValue();
        CarAppearance appearance = ShownAppearance();
        if (appearance == null)
            return;
        appearance.SetVariant(row.GetValue());
        // The paint is baked again with the livery the car wears.
        appearance.ApplyDecals(appearance.decalRoot, false);
    }

    public int GetSelectedColourIndex()
    {
        PagedList colours = GetColourList();
        var row = colours != null ? colours.GetCurrentItem() as ColourSwatchListItem : null;
        return row != null ? row.GetValue() : selectedColourIndex;
    }

    public static bool IsShowroomIdle()
    {
        return true;
    }

    // ---- The action bar ----

    private static bool Arriving(string key)
    {
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        return arrivals != null && arrivals.HasCarArrival(key);
    }

    public string CountdownText(string key)
    {
        int minutes = 0, seconds = 0;
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        if (arrivals != null)
            arrivals.GetCarArrivalTime(key, out minutes, out seconds);
        string time = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(CountdownPatternKey), minutes,
                                    seconds.ToString("00", CultureInfo.InvariantCulture));
        return (LocalisationManager.GetString(CountdownKey) + CountdownSeparator + time).ToUpper(CultureInfo.CurrentCulture);
    }

    public void ShowCarActions(string key)
    {
        PurchaseOptions bar = GetActionBar();
        if (bar == null || string.IsNullOrEmpty(key))
            return;
        PlayerProfile profile = Profile();
        CarDatabase database = CarDatabase.Instance;
        CarInfo car = database != null ? database.GetCarInfo(key) : null;
        if (profile != null && profile.Data != null && profile.OwnsCar(key) && profile.GetHasBoughtCar())
        {
            ShowMessage(bar, OwnedKey);
            return;
        }
        if (listMode == 3)
        {
            bar.ShowMessageWithButton(ActionInfoKey, false, StarterChoiceLabelKey, false, 0, this, StarterChoiceHandler);
            m_ActionText = "";
            countdownShown = false;
            return;
        }
        if (Arriving(key))
        {
            string text = CountdownText(key);
            if (text != m_ActionText)
            {
                bar.ShowMessageWithButton(text, true, ActionInfoKey, false, 1, this, PrimaryBuyHandler);
                m_ActionText = text;
            }
            countdownShown = true;
            return;
        }
        if (car == null)
            return;
        int primary, secondary;
        GetPrices(car, out primary, out secondary);
        m_ActionText = "";
        if ((int)car.Tier > CarTierTable.GetHighestAvailableTier() && CarSaleSettings.Instance.allowLockedTierPurchase)
        {
            if (secondary == 0)
                Debug.LogError("CarListScreen: '" + car.Key + "' is above the open tiers and has no secondary price");
            bar.ShowPrices(0, secondary, PriceInfoKey, this, SecondaryBuyHandler, SecondaryBuyHandler);
        }
        else if (primary > 0 && secondary > 0)
            bar.ShowPrices(primary, secondary, PriceInfoKey, this, PrimaryBuyHandler, SecondaryBuyHandler);
        else if (secondary > 0)
            bar.ShowPrices(0, secondary, PriceInfoKey, this, SecondaryBuyHandler, SecondaryBuyHandler);
        else
            bar.ShowPrices(primary, 0, PriceInfoKey, this, PrimaryBuyHandler, PrimaryBuyHandler);
    }

    private void ShowMessage(PurchaseOptions bar, string key)
    {
        bar.ShowMessage(key, false);
        m_ActionText = "";
    }

    public string GetActionText()
    {
        return m_ActionText;
    }

    public void UpdateDeliveryCountdown()
    {
        if (!countdownShown)
            return;
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        string left = arrivals != null ? arrivals.GetCarArrivalTimeText(selectedCarKey) : "";
        PurchaseOptions bar = GetActionBar();
        if (string.IsNullOrEmpty(left))
        {
            countdownShown = false;
            if (bar != null)
                ShowMessage(bar, OwnedKey);
            OnCarChosen();
            return;
        }
        string text = CountdownText(selectedCarKey);
        if (text != m_ActionText && bar != null)
        {
            bar.ShowMessageWithButton(text, true, ActionInfoKey, false, 1, this, PrimaryBuyHandler);
            m_ActionText = text;
        }
    }

    public void SetSelectedCarLoaded(bool loaded)
    {
        if (selectedCarLoaded == loaded)
            return;
        selectedCarLoaded = loaded;
        PurchaseOptions bar = GetActionBar();
        if (bar == null)
            return;
        // Until the selected car's model is shown its buttons stay out of reach.
        foreach (StyledButtonSpawner button in new[] { bar.buttonA, bar.buttonB, bar.buttonC })
        {
            if (button != null)
                button.gameObject.active = loaded;
        }
        if (loaded)
        {
            m_ActionText = "";
            ShowCarActions(selectedCarKey);
        }
    }

    public void UpdateDiscountBadge()
    {
        PurchaseOptions bar = GetActionBar();
        if (bar == null)
            return;
        if (listMode == 1 && offerCar != null)
        {
            bar.SetCaption(LocalisationManager.Format(DiscountPatternKey, SaleDiscounts.GetAdvertisedDiscount(offerCar)), true);
            SetBadgeVisible(bar, true);
        }
        else
            SetBadgeVisible(bar, false);
    }

    // The action bar's title line carries the discount badge.
    public static void SetBadgeVisible(PurchaseOptions bar, bool visible)
    {
        if (bar != null && bar.titleText != null)
            bar.titleText.gameObject.active = visible;
    }

    // ---- Back ----

    public override void OnBack()
    {
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (prompts != null && !prompts.AllowsCarListBack())
            return;
        PlayerProfile profile = Profile();
        if (listMode == 1 && offerCar != null && !(profile != null && profile.OwnsCar(offerCar.Key)) && !Arriving(offerCar.Key))
        {
            CreateLeavePopup();
            return;
        }
        LeaveOfferMode();
        base.OnBack();
    }

    public void CreateLeavePopup()
    {
        PopupManager.ShowTwoButtonPopup(LeaveTitleKey, LeaveBodyKey, false, null, OnLeaveConfirmed, OfferPopups.NoLabel,
                                        OfferPopups.YesLabel, 0, PopupData.DefaultPopupId);
    }

    public void OnLeaveConfirmed()
    {
        LeaveOfferMode();
        OnBack();
    }

    // An offer's price ends with the offer.
    private static void LeaveOfferMode()
    {
        if (listMode == 1)
            SaleDiscounts.SetOverride(false, 100);
        offerCar = null;
        listMode = 0;
    }
}
