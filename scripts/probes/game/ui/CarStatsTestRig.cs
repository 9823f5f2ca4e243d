using System.Collections.Generic;
using System.Globalization;
using JsonTree;
using VantleEngine;

// A screen that asks for the car stats, as a menu screen of the game would.
public class CarStatsTestScreen : MenuPanel
{
    public int id = 27;

    public override ScreenID GetID()
    {
        return (ScreenID)id;
    }
}

// The car stat screen (Content/tests/ui/cars): the sample cars as the car data, the game data's stat maxima,
// a garage whose current car is the coupe, the shipped UI services (stat panel, banner, stats calculator);
// the player's car is rated at once, then a screen asking for the car stats is pushed and the panel shows its base stats. Prints
// each stat bar's track rectangle in screen pixels (y from the top) with its value and maximum.
public class CarStatsTestRig : MonoBehaviour
{
    public const string Prefix = "ui-cars ";

    public List<CarInfo> cars = new List<CarInfo>();
    public TextAsset gameData;
    public GameObject services;
    public GameScreenNavigator navigator;
    public int screenId = 27;
    public bool showCarStats = true;
    public bool bannerFlag = true;
    [System.NonSerialized] public CarStatsTestScreen screen;
    public string carKey = "coupe";
    public int pushFrame = 3;
    public int reportFrame = 30;
    // Then the preview of the engine's third level against what is fitted, as the upgrade screen asks for it.
    public int previewFrame = 100;
    private int frames;

    public void Awake()
    {
        TestCars.Install(gameObject, cars);

        GameDataStore store = GameDataStore.GetInstance();
        store.Data = JsonMapper.ToObject<GameDataRoot>(gameData.text);
        store.IsLoaded = true;

        PlayerProfileManager profiles = gameObject.AddComponent<PlayerProfileManager>();
        var profile = new PlayerProfile("car-stats");
        profile.CreateNewData();
        profile.Data.Garage.Clear();
        var car = new CarGarageInstance();
        car.SetUp(carKey);
        profile.Data.Garage.Add(car);
        profile.Data.CurrentCarKey = carKey;
        profiles.Current = profile;
        if (!LocalisationManager.IsLoaded)
            LoadTables();
    }

    // The language's table from the bundles on the device, when no level before loaded it.
    private void LoadTables()
    {
        if (AssetDatabaseClient.Instance == null)
            gameObject.AddComponent<AssetDatabaseClient>();
        if (AssetRequestManager.Instance == null)
            gameObject.AddComponent<AssetRequestManager>();
        TestDevice.PutBundlesOnDevice();
        LocalisationManager.LoadLanguage();
    }

    // The services come once the tables are in, as after the game's start-up; the player's car is rated at
    // once, and a screen asking for the car stats is made (after the navigator woke: it clears the screens it
    // finds then).
    private void BringInServices()
    {
        if (services != null)
            Instantiate(services);
        UpgradeStatsCalculator calculator = UpgradeStatsCalculator.Instance;
        PlayerProfile profile = PlayerProfileManager.Instance.Current;
        if (calculator != null)
        {
            calculator.SetPlayerCar(profile.GetOrCreateGarageCar(), true);
            calculator.ComputeStats(UpgradeStatsCalculator.PlayerModel);
        }
        var o = new GameObject("Car Stats Screen");
        screen = o.AddComponent<CarStatsTestScreen>();
        screen.id = screenId;
        screen.showCarStats = showCarStats;
        screen.bannerFlag = bannerFlag;
        o.SetActiveRecursively(false);
    }

    public void Update()
    {
        if (screen == null)
        {
            if (LocalisationManager.IsLoaded)
                BringInServices();
            return;
        }
        ++frames;
        if (frames == pushFrame)
        {
            navigator.PushKeptScreen(screen, screen.GetID());
            navigator.ApplyPendingTransition();
            CarStatPanel panel = CarStatPanel.GetInstance();
            if (panel != null)
                panel.Show(carKey);
            if (SlideGroup.Instance != null)
                SlideGroup.Instance.SnapToRest();
        }
        if (frames == reportFrame)
            Report();
        if (frames == previewFrame && UpgradeStatsCalculator.Instance != null)
        {
            CarGarageInstance car = PlayerProfileManager.Instance.Current.GetOrCreateGarageCar();
            UpgradeStatsCalculator.Instance.RequestStats(car, eUpgradeType.Engine, 0, 3);
            System.Console.WriteLine(Prefix + "stat preview engine 0 to 3");
        }
    }

    private static string Number(float f)
    {
        return ((int)f).ToString(CultureInfo.InvariantCulture);
    }

    private void Report()
    {
        CarStatPanel panel = CarStatPanel.GetInstance();
        Camera camera = Camera.main;
        if (panel == null || camera == null)
            return;
        for (int i = 0; i < panel.rows.Length; i++)
        {
            CarStatBar row = panel.rows[i];
            if (row == null || row.background == null)
                continue;
            Transform t = row.background.transform;
            float h = row.background.height / 2f;
            Vector3 a = camera.WorldToScreenPoint(t.TransformPoint(new Vector3(0f, h, 0f)));
            Vector3 b = camera.WorldToScreenPoint(t.TransformPoint(new Vector3(row.background.width, -h, 0f)));
            System.Console.WriteLine(Prefix + "stat bar " + i + " track " + Number(a.x) + " " + Number(Screen.height - a.y) +
                                     " " + Number(b.x) + " " + Number(Screen.height - b.y) + " value " +
                                     Number(row.value) + " of " + Number(row.maximum));
        }
    }
}
