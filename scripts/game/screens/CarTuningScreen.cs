using System.Globalization;
using VantleEngine;

// Screen 15: the current car's tuning. Five tabs, each showing one page: a link to the entry packs (24), the
// nitrous bias (from upgrade type 3 fitted at level 5), the gear ratios (from upgrade type 6 fitted at level
// 2), the dyno run paid in secondary currency, and a quarter-mile test run. A paid dyno run stays paid, also
// across restarts, until leaving the screen is confirmed.
public class CarTuningScreen : MenuScreen
{
    public const int ScreenNumber = 15;
    public const int TabCount = 5;
    public const int BiasUpgradeType = 3;
    public const int GearUpgradeType = 6;
    public const int PurchaseEventId = 5;
    public const string DynoItemKey = "dyno";
    public const string DynoCategory = "tuning";
    public const string NotEnoughKey = "TUNING_NOT_ENOUGH_GOLD";
    public const string LeaveTitleKey = "TUNING_LEAVE_TITLE";
    public const string LeaveBodyKey = "TUNING_LEAVE_TEXT";
    public const string StayLabelKey = "TUNING_LEAVE_STAY";
    public const string LeaveLabelKey = "TUNING_LEAVE_GO";
    public const float TabWidth = 0.9f;
    public static readonly string[] TabKeys = { "TUNING_TAB_LINK", "TUNING_TAB_BIAS", "TUNING_TAB_GEARS",
                                                "TUNING_TAB_DYNO", "TUNING_TAB_TEST" };

    public GameObject linkPage;
    public GameObject biasPage;
    public GameObject biasLockedPage;
    public GameObject gearPage;
    public GameObject gearLockedPage;
    public GameObject dynoPurchasePage;
    public GameObject testRunPage;
    public GameObject dynoResultsPage;
    public PlayerProfile profile;
    public Texture2D[] tabImages;
    public bool dynoPaid;
    public int dynoPrice;

    public static int lastTab;

    private GameObject m_CarObject;
    private CarTuningSnapshot m_Car;
    private bool m_CarMissing;

    public override ScreenID GetID()
    {
        return (ScreenID)ScreenNumber;
    }

    private static T PageOf<T>(GameObject page) where T : Component
    {
        return page != null ? (T)page.GetComponent(typeof(T)) : null;
    }

    public TuningLinkPage GetLinkPage() { return PageOf<TuningLinkPage>(linkPage); }
    public BiasTuningPage GetBiasPage() { return PageOf<BiasTuningPage>(biasPage); }
    public BiasLockedPage GetBiasLockedPage() { return PageOf<BiasLockedPage>(biasLockedPage); }
    public GearTuningPage GetGearPage() { return PageOf<GearTuningPage>(gearPage); }
    public GearLockedPage GetGearLockedPage() { return PageOf<GearLockedPage>(gearLockedPage); }
    public DynoPurchasePage GetDynoPurchasePage() { return PageOf<DynoPurchasePage>(dynoPurchasePage); }
    public TestRunPage GetTestRunPage() { return PageOf<TestRunPage>(testRunPage); }
    public DynoResultsPage GetDynoResultsPage() { return PageOf<DynoResultsPage>(dynoResultsPage); }

    // ---- Set-up and shutdown ----

    public override void OnShown(bool back)
    {
        DynoPurchasePage purchase = GetDynoPurchasePage();
        if (purchase != null)
            purchase.owner = this;
        DynoResultsPage results = GetDynoResultsPage();
        if (results != null)
            results.owner = this;
        profile = CompletedEvents.CurrentProfile();
        CarGarageInstance garageCar = GarageCar();
        dynoPrice = GameTuning.GetDynoPrice(garageCar != null ? (int)garageCar.Tier : 0);
        dynoPaid = profile != null && profile.Data != null && profile.Data.dynoUnlocked;
        foreach (GameObject page in Pages())
        {
            MonoBehaviour[] parts = page != null ? page.GetComponents<MonoBehaviour>() : null;
            if (parts != null && parts.Length > 0)
                BuildButtons(parts[0]);
        }
        BiasTuningPage bias = GetBiasPage();
        if (bias != null)
            bias.owner = this;
        GearTuningPage gears = GetGearPage();
        if (gears != null)
            gears.Init(this);
        base.OnShown(back);
        MenuLayers.ToUILayer(gameObject);
    }

    private GameObject[] Pages()
    {
        return new[] { linkPage, biasPage, biasLockedPage, gearPage, gearLockedPage, dynoPurchasePage, testRunPage,
                       dynoResultsPage };
    }

    // The styled buttons laid out under a page call their handlers on that page.
    public static void BuildButtons(MonoBehaviour page)
    {
        if (page == null)
            return;
        foreach (StyledButtonSpawner button in page.GetComponentsInChildren<StyledButtonSpawner>(true))
        {
            button.target = page;
            button.Build();
        }
    }

    public override void HookContainers()
    {
        base.HookContainers();
        for (int row = 0; row < TabCount; row++)
        {
            int image = row == 0 ? 4 : row - 1;
            AddWidgetEntry(0, row, TabKeys[row], tabImages != null && image < tabImages.Length ? tabImages[image] : null,
                           TabWidth, row == 0, row == TabCount - 1, true);
        }
        SelectRememberedTab();
        RefreshContainers();
    }

    public override void DestroySpawned()
    {
        dynoPaid = false;
        if (m_CarObject != null)
            Destroy(m_CarObject);
        m_CarObject = null;
        m_Car = null;
        base.DestroySpawned();
    }

    public override void Release()
    {
        linkPage = biasPage = biasLockedPage = gearPage = gearLockedPage = null;
        dynoPurchasePage = testRunPage = dynoResultsPage = null;
        tabImages = null;
        base.Release();
    }

    // ---- The current car ----

    public CarGarageInstance GarageCar()
    {
        return profile != null && profile.Data != null ? profile.GetOrCreateGarageCar() : null;
    }

    // The current car built off screen with its fitted upgrades and its own tuning: the gear page's live
    // gearbox and the dyno's car. Null (logged) without a garage car or its definition.
    public CarTuningSnapshot GetCar()
    {
        if (m_Car != null)
            return m_Car;
        CarGarageInstance garageCar = GarageCar();
        CarDatabase database = CarDatabase.Instance;
        CarInfo info = garageCar != null && database != null ? database.GetCarInfo(garageCar.CarKey) : null;
        if (info == null)
        {
            if (m_CarMissing)
                return null;
            m_CarMissing = true;
            Debug.LogError("CarTuningScreen: no definition of the current car '" + (garageCar != null ? garageCar.CarKey : "")
                           + "'; its gears and the dyno stay empty");
            return null;
        }
        m_CarObject = new GameObject("Tuning Car");
        m_CarObject.transform.parent = transform;
        m_Car = BuildCar(info, garageCar, m_CarObject);
        return m_Car;
    }

    // The garage car on a headless car physics made on the object: definition, fitted upgrades, its gears and bias.
    public static CarTuningSnapshot BuildCar(CarInfo info, CarGarageInstance garageCar, GameObject o)
    {
        var car = new CarTuningSnapshot(info, BuildHeadlessCar(o), true);
        CarUpgradeSetup setup = PlayerProfile.SetupOf(garageCar);
        setup.FlagA = false;
        car.BuildWith(setup);
        car.CaptureBaseFromCar();
        car.ApplyFittedUpgrades(setup);
        car.ApplyGearTuning(garageCar);
        car.ApplyNitrousTuning(garageCar);
        return car;
    }

    // A car physics with its parts on the object, none of them stepped by the frame.
    public static CarPhysics BuildHeadlessCar(GameObject o)
    {
        CarPhysics physics = (CarPhysics)o.AddComponent(typeof(CarPhysics));
        physics.enabled = false;
        ((Engine)o.AddComponent(typeof(Engine))).enabled = false;
        ((GearBox)o.AddComponent(typeof(GearBox))).enabled = false;
        ((Wheels)o.AddComponent(typeof(Wheels))).enabled = false;
        physics.Headless = true;
        return physics;
    }

    // The garage car's gears and bias put on the off-screen car again.
    public void ApplyTuning()
    {
        CarGarageInstance garageCar = GarageCar();
        if (m_Car == null || garageCar == null)
            return;
        m_Car.ApplyGearTuning(garageCar);
        m_Car.ApplyNitrousTuning(garageCar);
    }

    // ---- Tabs ----

    public override void OnCarouselEvent(ListItem item)
    {
        var row = item as LabelPictureListItem;
        if (row != null)
            SelectTab(row.GetValue());
    }

    public override void OnItemEvent(ListItem item)
    {
    }

    public void SelectRememberedTab()
    {
        PagedList tabs = GetCarousel();
        if (tabs != null && tabs.GetCount() > 0)
            tabs.SetCurrentIndex(lastTab);
        SelectTab(lastTab);
    }

    public void SelectTab(int tab)
    {
        if (tab < 0 || tab >= TabCount)
            tab = 0;
        // The bias page opens at the bias's last stage, the gear page at the gearbox's second.
        bool career = profile != null && profile.Data != null;
        bool biasOpen = career && profile.IsCurrentCarType3AtLevel5();
        bool gearsOpen = career && profile.IsCurrentCarType6AboveLevel1();
        TuningLinkPage link = GetLinkPage();
        if (link != null)
            link.SetShown(tab == 0);
        BiasTuningPage bias = GetBiasPage();
        if (bias != null)
            bias.SetShown(tab == 1 && biasOpen);
        BiasLockedPage biasLocked = GetBiasLockedPage();
        if (biasLocked != null)
            biasLocked.SetShown(tab == 1 && !biasOpen);
        GearTuningPage gears = GetGearPage();
        if (gears != null)
            gears.SetShown(tab == 2 && gearsOpen);
        GearLockedPage gearsLocked = GetGearLockedPage();
        if (gearsLocked != null)
            gearsLocked.SetShown(tab == 2 && !gearsOpen);
        DynoPurchasePage purchase = GetDynoPurchasePage();
        if (purchase != null)
            purchase.SetShown(tab == 3 && !dynoPaid, dynoPrice);
        DynoResultsPage results = GetDynoResultsPage();
        if (results != null)
            results.SetShown(tab == 3 && dynoPaid);
        TestRunPage test = GetTestRunPage();
        if (test != null)
            test.SetShown(tab == 4);
        lastTab = tab;
    }

    public void ShowDynoTab()
    {
        SelectTab(3);
    }

    // ---- The dyno ----

    public void PayForDyno()
    {
        if (profile != null && profile.Data != null)
        {
            if (profile.GetSecondaryCurrencyBalance() < dynoPrice)
            {
                PopupManager.ShowTwoButtonPopup(CarListScreen.NotEnoughTitleKey, NotEnoughKey, false, null,
                                                PopupShortcuts.Common.OpenStoreMode1, CarListScreen.CancelLabelKey,
                                                CarListScreen.StoreLabelKey, 0, PopupData.DefaultPopupId);
                return;
            }
            if (!dynoPaid)
            {
                profile.SpendSecondaryCurrency(dynoPrice);
                EventHub hub = EventHub.Instance;
                if (hub != null)
                {
                    hub.SetFourValues(0, -dynoPrice, 0, 0);
                    hub.LogEvent(PurchaseEventId, DynoItemKey, "", DynoCategory, "");
                }
            }
            profile.Data.dynoUnlocked = true;
            // The spent gold and the paid run are kept at once, not only when the screen is left.
            RequestSave();
        }
        dynoPaid = true;
        SelectTab(3);
    }

    // The purchase page again; the record keeps its paid flag until leaving is confirmed.
    public void RetestDyno()
    {
        dynoPaid = false;
        SelectTab(3);
    }

    // ---- Leaving ----

    public override void OnBack()
    {
        if (dynoPaid)
        {
            PopupManager.Show(BuildLeavePopup(), 0);
            return;
        }
        RequestSave();
        base.OnBack();
    }

    public PopupData BuildLeavePopup()
    {
        return PopupManager.CreateTwoButtonPopup(LeaveTitleKey, LeaveBodyKey, true, null, ConfirmLeave, StayLabelKey,
                                                 LeaveLabelKey, PopupData.DefaultPopupId);
    }

    public void ConfirmLeave()
    {
        if (profile != null && profile.Data != null)
            profile.Data.dynoUnlocked = false;
        dynoPaid = false;
        RequestSave();
        base.OnBack();
    }

    private static void RequestSave()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }
}

// Shows and hides a page whose one button is a built styled button.
public abstract class TuningButtonPage : MonoBehaviour
{
    public StyledButtonSpawner button;

    public void SetShown(bool show)
    {
        gameObject.SetActiveRecursively(show);
        UIWidget widget = button != null ? button.GetWidget() : null;
        if (widget == null)
            return;
        if (show)
            widget.gameObject.SetActiveRecursively(false);
        widget.gameObject.active = true;
        widget.SetState(show ? UIWidget.Normal : UIWidget.Hidden);
        if (show)
            widget.gameObject.SetActiveRecursively(true);
    }

    public abstract void OnButton();

    protected static void Push(int screen)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen((ScreenID)screen);
    }
}

public class TuningLinkPage : TuningButtonPage
{
    public override void OnButton()
    {
        Push(24);
    }
}

public class BiasLockedPage : TuningButtonPage
{
    public override void OnButton()
    {
        CarUpgradesScreen.lastUpgradeType = CarTuningScreen.BiasUpgradeType;
        Push(CarUpgradesScreen.ScreenNumber);
    }
}

public class GearLockedPage : TuningButtonPage
{
    public override void OnButton()
    {
        CarUpgradesScreen.lastUpgradeType = CarTuningScreen.GearUpgradeType;
        Push(CarUpgradesScreen.ScreenNumber);
    }
}

public class DynoPurchasePage : MonoBehaviour
{
    public CarTuningScreen owner;
    public StyledButtonSpawner button;
    public SpriteText priceLabel;
    public Component partA;
    public Component partB;
    public Component partC;

    private static void Show(Component part, bool show, bool below)
    {
        if (part == null)
            return;
        if (below)
            part.gameObject.SetActiveRecursively(show);
        else
            part.gameObject.active = show;
    }

    public void SetShown(bool show, int price)
    {
        gameObject.active = show;
        Show(priceLabel, show, false);
        Show(partA, show, false);
        Show(partC, show, false);
        Show(partB, show, true);
        if (priceLabel != null)
            priceLabel.Text = UIUtils.FormatOpenBrace(price);
        UIWidget widget = button != null ? button.GetWidget() : null;
        if (widget != null)
        {
            widget.gameObject.SetActiveRecursively(show);
            widget.SetState(show ? UIWidget.Normal : UIWidget.Hidden);
        }
    }

    public void OnBuy()
    {
        if (owner != null)
            owner.PayForDyno();
    }

    public void OnDestroy()
    {
        priceLabel = null;
        partA = partB = partC = null;
    }
}

// Labels addressed by column and row, row by row.
public class TextGrid : MonoBehaviour
{
    public int columns = 1;
    public SpriteText[] cells;

    public SpriteText GetCell(int column, int row)
    {
        if (cells == null || column < 0 || row < 0 || column >= columns)
            return null;
        int i = row * columns + column;
        return i < cells.Length ? cells[i] : null;
    }

    public void SetCell(int column, int row, string text)
    {
        SpriteText cell = GetCell(column, row);
        if (cell != null)
            cell.Text = text;
    }
}

// The dyno's table: the run's 0-60 and 0-100 mph times, then its quarter- and half-mile times.
public class DynoResultsPage : MonoBehaviour
{
    public const string TimeFormatKey = "TUNING_DYNO_SECONDS";
    public const string NotReachedKey = "TUNING_DYNO_NONE";
    public const int MarkA = 1;
    public const int MarkB = 2;
    public static readonly string[] HeaderKeys = { "TUNING_DYNO_0_60", "TUNING_DYNO_0_100", "TUNING_DYNO_QUARTER",
                                                   "TUNING_DYNO_HALF" };

    public CarTuningScreen owner;
    public TextGrid table;
    public StyledButtonSpawner button;

    // The last run's four values, in the table's order.
    public float[] results = new float[4];

    public void SetShown(bool show)
    {
        gameObject.active = show;
        if (table != null)
            table.gameObject.SetActiveRecursively(show);
        UIWidget widget = button != null ? button.GetWidget() : null;
        if (widget != null)
        {
            widget.gameObject.SetActiveRecursively(show);
            widget.SetState(show ? UIWidget.Normal : UIWidget.Hidden);
        }
        if (table != null)
            for (int column = 0; column < HeaderKeys.Length; column++)
                table.SetCell(column, 0, LocalisationManager.GetString(HeaderKeys[column]));
        if (!show)
            return;
        CarTuningSnapshot car = owner != null ? owner.GetCar() : null;
        if (car == null)
            return;
        owner.ApplyTuning();
        CarPerformanceRun run = RunDyno(car.Car);
        RaceTimingRecorder recorder = run.Recorder;
        results[0] = recorder.CheckpointTimes[MarkA];
        results[1] = recorder.CheckpointTimes[MarkB];
        results[2] = recorder.quarterMileTime;
        results[3] = recorder.halfMileTime;
        if (table != null)
            for (int column = 0; column < results.Length; column++)
                table.SetCell(column, 1, Format(results[column]));
    }

    // A half-mile run of the car, nitrous from 60 mph, launched at the car's own revs: at most 2000 steps.
    public static CarPerformanceRun RunDyno(CarPhysics physics)
    {
        CarPerformanceRun run = new CarPerformanceRun(physics);
        run.Distance = RaceTimingRecorder.HalfMile;
        run.NitrousSpeedMph = 60f;
        run.LaunchRpm = physics.LaunchRpm;
        run.Reset();
        run.Run(-1);
        return run;
    }

    public static string Format(float seconds)
    {
        if (seconds == -1f)
            return LocalisationManager.GetString(NotReachedKey);
        return string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(TimeFormatKey), seconds);
    }

    public void OnRetest()
    {
        if (owner != null)
            owner.RetestDyno();
    }

    public void OnDestroy()
    {
        table = null;
    }
}

public class TestRunPage : MonoBehaviour
{
    public StyledButtonSpawner button;
    public Component part;
    public Component extra;

    public void SetShown(bool show)
    {
        gameObject.active = show;
        UIWidget widget = button != null ? button.GetWidget() : null;
        if (widget != null)
        {
            widget.gameObject.SetActiveRecursively(show);
            widget.SetState(show ? UIWidget.Normal : UIWidget.Hidden);
        }
        if (part != null)
            part.gameObject.active = show;
        if (extra != null)
            extra.gameObject.SetActiveRecursively(show);
    }

    // A quarter mile of the current car against itself, then off to the race.
    public void OnStart()
    {
        RaceSetup.GetInstance().SetUpFreeRun();
        MenuSceneStart.StartRaceLogged();
    }

    public void OnDestroy()
    {
        part = null;
        extra = null;
    }
}

// The nitrous bias: a handle dragged along a bar sets the garage car's tuning value between 0 (longer) and 1
// (stronger); the label shows both sides as percentages.
public class BiasTuningPage : MonoBehaviour
{
    public const string LabelFormatKey = "TUNING_BIAS_LABEL";
    public const int DragEndEventId = 6;
    public const float HandleHalfSize = 0.4f;

    public SpriteRoot referenceSprite;
    public SpriteRoot barSprite;
    public GameObject handle;
    public SpriteText label;
    public PlayerProfile profile;
    public CarTuningScreen owner;
    public float handleMinX;
    public float handleMaxX;
    public bool disabled;
    public bool subscribed;
    public bool dragging;

    public void Start()
    {
        if (referenceSprite == null)
            return;
        handleMinX = referenceSprite.transform.localPosition.x;
        handleMaxX = handleMinX + referenceSprite.height;
    }

    public void SetShown(bool show)
    {
        gameObject.SetActiveRecursively(show);
        profile = CompletedEvents.CurrentProfile();
        TouchDispatcher touches = TouchDispatcher.GetInstance();
        if (show)
        {
            dragging = false;
            if (!subscribed && touches != null)
            {
                touches.DragBegan += OnTouchBegan;
                touches.DragMoved += OnDrag;
                touches.DragEnded += OnDragEnd;
                subscribed = true;
            }
        }
        else if (subscribed)
            Unsubscribe();
    }

    private void Unsubscribe()
    {
        TouchDispatcher touches = TouchDispatcher.GetInstance();
        if (touches != null)
        {
            touches.DragBegan -= OnTouchBegan;
            touches.DragMoved -= OnDrag;
            touches.DragEnded -= OnDragEnd;
        }
        subscribed = false;
    }

    public void OnDestroy()
    {
        if (subscribed)
            Unsubscribe();
        referenceSprite = null;
        barSprite = null;
        handle = null;
        label = null;
    }

    private CarGarageInstance GarageCar()
    {
        return profile != null && profile.Data != null ? profile.GetOrCreateGarageCar() : null;
    }

    // The two sides for a bias: 100 each at 0.5; a side above 100 counts double.
    public static void Sides(float bias, out int left, out int right)
    {
        left = Mathf.RoundToInt(-100f * (bias - 0.5f)) + 100;
        right = Mathf.RoundToInt(100f * (bias - 0.5f)) + 100;
        if (left > 100)
            left = 100 + 2 * (left - 100);
        if (right > 100)
            right = 100 + 2 * (right - 100);
    }

    public void Update()
    {
        CarGarageInstance car = GarageCar();
        if (car == null)
        {
            profile = CompletedEvents.CurrentProfile();
            return;
        }
        float v = car.TuningValue;
        int left, right;
        Sides(v, out left, out right);
        if (label != null)
            label.Text = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(LabelFormatKey), left, right);
        if (handle != null)
        {
            Vector3 p = handle.transform.localPosition;
            handle.transform.localPosition = new Vector3(v * (handleMaxX - handleMinX) + handleMinX, p.y, p.z);
        }
        if (barSprite != null && referenceSprite != null)
            barSprite.SetSize(barSprite.width, v * referenceSprite.height);
    }

    public void OnTouchBegan(GenericTouch touch)
    {
        if (!gameObject.active || disabled || handle == null || UICamera.Instance == null)
            return;
        Vector3 at = UICamera.Instance.ScreenToCameraSpace(new Vector3(touch.position.x, touch.position.y, 0f));
        Vector3 centre = UICamera.Instance.WorldToCameraSpace(handle.transform.position);
        dragging = Mathf.Abs(at.x - centre.x) < HandleHalfSize && Mathf.Abs(at.y - centre.y) < HandleHalfSize;
    }

    public static float PixelsToUnits(float x)
    {
        return x / Screen.width * UIScale.GetUnitsPerScreenWidth();
    }

    public void OnDrag(GenericTouch touch)
    {
        CarGarageInstance car = GarageCar();
        if (!gameObject.active || !dragging || disabled || car == null || referenceSprite == null ||
            referenceSprite.height == 0f)
            return;
        car.TuningValue = Mathf.Clamp(car.TuningValue + PixelsToUnits(touch.deltaPosition.x) / referenceSprite.height, 0f, 1f);
        if (owner != null)
            owner.ApplyTuning();
    }

    public void OnDragEnd(GenericTouch touch)
    {
        if (disabled)
            return;
        dragging = false;
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(DragEndEventId, "", "", "", "");
    }
}
