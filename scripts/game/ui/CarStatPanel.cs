using System;
using VantleEngine;

// The scene's one panel of four car stat rows (power, weight, grip, drag): a car's base stats, or the
// before/after comparison of an upgrade from the upgrade stats calculator. It follows the player's current
// car when a profile is loaded and keeps the car banner on the car it shows.
public class CarStatPanel : MonoBehaviour
{
    public const int RowCount = 4;
    public const float RowLength = 1.1f;
    public const int UpgradeScreen = 14;
    public static readonly string[] LabelKeys = { "STAT_POWER", "STAT_WEIGHT", "STAT_GRIP", "STAT_DRAG" };

    private static CarStatPanel s_Instance;

    public GameObject rowPrefab;
    public CarStatBar[] rows = new CarStatBar[RowCount];
    public NineSpriteFrame frame;
    public GameObject[] rowAnchors = new GameObject[RowCount];
    public GameObject titleObject;
    [NonSerialized] public PlayerProfile lastProfile;
    public string carKey;
    [NonSerialized] public int[] lastShown = { -1, -1, -1, -1, -1, -1, -1, -1 };
    public Color neutralColour = new Color(0f, 0f, 1f, 1f);
    public Color firstStatColour = new Color(1f, 0f, 0f, 1f);
    public Color secondStatColour = new Color(0f, 1f, 0f, 1f);
    public bool statsShown;

    // How many rows the last ShowStats redrew.
    [NonSerialized] public int lastRedrawCount;

    public static CarStatPanel GetInstance()
    {
        return s_Instance;
    }

    public void Start()
    {
        s_Instance = this;
        for (int i = 0; i < RowCount; i++)
        {
            GameObject row = rowPrefab != null ? Instantiate(rowPrefab) as GameObject : null;
            if (row == null)
            {
                Debug.LogError("CarStatPanel: the row prefab is not a game object");
                break;
            }
            rows[i] = row.GetComponent<CarStatBar>();
            if (rows[i] != null)
                rows[i].panel = this;
            if (i < rowAnchors.Length && rowAnchors[i] != null)
                row.transform.parent = rowAnchors[i].transform;
            row.transform.localPosition = Vector3.zero;
            // The row takes its anchor's scale, as the panel is drawn.
            row.transform.localScale = Vector3.one;
        }
        SetVisible(false);
    }

    public void OnDestroy()
    {
        if (s_Instance == this)
        {
            s_Instance = null;
            carKey = null;
        }
    }

    private static bool Exists(VantleEngine.Object o)
    {
        return !ReferenceEquals(o, null) && o != null;
    }

    private static bool DatabaseLoaded()
    {
        CarDatabase database = CarDatabase.Instance;
        return Exists(database) && database.IsLoaded;
    }

    public void SetVisible(bool visible)
    {
        if (frame != null)
            frame.gameObject.SetActiveRecursively(visible);
        foreach (CarStatBar row in rows)
            if (row != null)
                row.SetShown(visible);
    }

    public void SetCar(string key, bool keepVisibility)
    {
        carKey = key;
        statsShown = false;
        if (key == null)
        {
            SetVisible(false);
            return;
        }
        if (!keepVisibility)
            SetVisible(true);
        Refresh();
    }

    public void Show(string key)
    {
        SetCar(key, true);
    }

    public string GetCarKey()
    {
        return carKey;
    }

    public void SetCarKey(string key)
    {
        carKey = key;
    }

    public void Update()
    {
        if (!DatabaseLoaded())
            return;
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        PlayerProfile profile = Exists(manager) ? manager.Current : null;
        if (profile != null && profile.Data != null && !ReferenceEquals(profile, lastProfile))
        {
            lastProfile = profile;
            carKey = profile.GetCurrentCarKey();
            statsShown = false;
        }
        if (!statsShown)
            Refresh();
    }

    private static int CurrentScreen()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        return Exists(navigator) ? (int)navigator.GetCurrentScreenID() : -1;
    }

    private static CarBanner Banner()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        return Exists(registry) ? registry.GetCarBanner() : null;
    }

    public void Refresh()
    {
        if (!DatabaseLoaded() || carKey == null)
            return;
        CarInfo info = CarDatabase.Instance.GetCarInfo(carKey);
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return;
        UpgradeStatsCalculator calculator = UpgradeStatsCalculator.Instance;
        ShowBaseStats(calculator);
        CarBanner banner = Banner();
        int screen = CurrentScreen();
        if (profile.OwnsCar(carKey) && screen != 10 && screen != 20)
        {
            CarGarageInstance car = profile.GetOrCreateGarageCar();
            if (banner != null)
                banner.SetContent(CarDatabase.Instance.GetCarInfo(car.CarKey).GetResourceNameB(), (int)car.Tier,
                                  car.DefinitionNumber);
            return;
        }
        if (!Exists(calculator))
            return;
        calculator.BuildCompareModel(carKey);
        calculator.ComputeStats(UpgradeStatsCalculator.CompareModel);
        ShowBaseStats(calculator);
        if (banner != null)
            banner.SetContent(info.GetResourceNameB(), calculator.Tier, calculator.Rating);
    }

    // The calculator's last figures on the four rows against the stat maxima.
    public void ShowBaseStats(UpgradeStatsCalculator calculator)
    {
        CarStatMaxima maxima = GameConfig.Stats;
        if (maxima == null || !Exists(calculator))
            return;
        int[] figures = { calculator.Power, calculator.Weight, calculator.Grip, calculator.Drag };
        for (int i = 0; i < RowCount; i++)
        {
            if (rows[i] == null)
                continue;
            rows[i].SetLabel(LocalisationManager.GetString(LabelKeys[i]).ToUpperInvariant());
            rows[i].ShowValue(RowLength, figures[i], maxima.Get(i));
        }
        // The rows no longer show the comparison last handed to them: the next one redraws them all.
        ResetShownValues();
        statsShown = true;
    }

    public void ShowStats(UpgradeScreenCarStats stats)
    {
        lastRedrawCount = 0;
        CarStatMaxima maxima = GameConfig.Stats;
        ShowRow(0, stats.power, stats.powerGain, true, maxima);
        ShowRow(1, stats.weight, stats.weightGain, false, maxima);
        ShowRow(2, stats.grip, stats.gripGain, true, maxima);
        ShowRow(3, stats.drag, stats.dragGain, false, maxima);
    }

    private void ShowRow(int row, int value, int change, bool higherIsBetter, CarStatMaxima maxima)
    {
        if (lastShown[2 * row] == value && lastShown[2 * row + 1] == change)
            return;
        lastShown[2 * row] = value;
        lastShown[2 * row + 1] = change;
        lastRedrawCount++;
        if (rows[row] != null)
            rows[row].Refresh(RowLength, value, maxima != null ? maxima.Get(row) : 0f, change, higherIsBetter);
    }

    public void ResetShownValues()
    {
        for (int row = 0; row < RowCount; row++)
            lastShown[2 * row] = -1;
    }

    public void Layout(ScreenID id)
    {
        bool upgrade = (int)id == UpgradeScreen;
        float[] ys = upgrade ? new float[] { 0.66f, 0.23f, -0.2f, -0.61f } : new float[] { 0.6f, 0.21f, -0.18f, -0.57f };
        if (titleObject != null)
            titleObject.transform.localPosition = new Vector3(0.78f, upgrade ? 0.2f : 0.38f, 0f);
        for (int i = 0; i < RowCount && i < rowAnchors.Length; i++)
            if (rowAnchors[i] != null)
                rowAnchors[i].transform.localPosition = new Vector3(-0.55f, ys[i], 0f);
        if (frame == null)
            return;
        frame.height = upgrade ? 1.74f : 1.6f;
        frame.Layout(0);
        Vector3 p = frame.transform.localPosition;
        frame.transform.localPosition = new Vector3(-frame.width / 2f, frame.height / 2f, p.z);
    }
}
