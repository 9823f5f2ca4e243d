using System;
using System.Collections.Generic;
using VantleEngine;

// A car's full upgrade configuration with one upgrade under consideration: the key of cached preview figures.
public struct CarStatKey : IEquatable<CarStatKey>
{
    public int level0;
    public int level1;
    public int level2;
    public int level3;
    public int level4;
    public int level5;
    public int level6;
    public int targetLevel;
    public eUpgradeType upgradeType;
    public bool isUpgrade;

    public CarStatKey(int level0, int level1, int level2, int level3, int level4, int level5, int level6,
                      int targetLevel, eUpgradeType upgradeType, bool isUpgrade)
    {
        this.level0 = level0;
        this.level1 = level1;
        this.level2 = level2;
        this.level3 = level3;
        this.level4 = level4;
        this.level5 = level5;
        this.level6 = level6;
        this.targetLevel = targetLevel;
        this.upgradeType = upgradeType;
        this.isUpgrade = isUpgrade;
    }

    // The garage car's fitted levels, taken from its statuses in the order 4, 1, 0, 6, 2, 3, 5.
    public static CarStatKey For(CarGarageInstance car, eUpgradeType type, int from, int target)
    {
        CarUpgradeStatus[] u = car.Upgrades;
        return new CarStatKey(u[4].FittedLevel, u[1].FittedLevel, u[0].FittedLevel, u[6].FittedLevel,
                              u[2].FittedLevel, u[3].FittedLevel, u[5].FittedLevel, target, type, target > from);
    }

    public bool Equals(CarStatKey other)
    {
        return level0 == other.level0 && level1 == other.level1 && level2 == other.level2 &&
               level3 == other.level3 && level4 == other.level4 && level5 == other.level5 &&
               level6 == other.level6 && targetLevel == other.targetLevel && upgradeType == other.upgradeType &&
               isUpgrade == other.isUpgrade;
    }

    public override bool Equals(object obj)
    {
        return obj is CarStatKey && Equals((CarStatKey)obj);
    }

    public override int GetHashCode()
    {
        unchecked
        {
            int h = level0;
            h = h * 31 + level1;
            h = h * 31 + level2;
            h = h * 31 + level3;
            h = h * 31 + level4;
            h = h * 31 + level5;
            h = h * 31 + level6;
            h = h * 31 + targetLevel;
            h = h * 31 + (int)upgradeType;
            return h * 2 + (isUpgrade ? 1 : 0);
        }
    }

    public static bool operator ==(CarStatKey a, CarStatKey b)
    {
        return a.Equals(b);
    }

    public static bool operator !=(CarStatKey a, CarStatKey b)
    {
        return !a.Equals(b);
    }
}

// The four stats of a car before an upgrade and what the upgrade changes, as the stat panel shows them.
public struct UpgradeScreenCarStats
{
    public const float PoundsPerKilogram = 2.2046225f;

    public int power;
    public int weight;
    public int grip;
    public int drag;
    public int powerGain;
    public int weightGain;
    public int gripGain;
    public int dragGain;

    // From a snapshot's base and captured values, each rounded to nearest.
    public static UpgradeScreenCarStats From(CarTuningSnapshot s)
    {
        UpgradeScreenCarStats r;
        r.power = s.BaseHorsepower;
        r.weight = Mathf.RoundToInt(s.BaseMass * PoundsPerKilogram);
        r.grip = Mathf.RoundToInt(s.BaseGrip);
        r.drag = Mathf.RoundToInt(s.BaseDragCoefficient * 1000f);
        r.powerGain = s.Horsepower - r.power;
        r.weightGain = Mathf.RoundToInt((s.Mass - s.BaseMass) * PoundsPerKilogram);
        r.gripGain = Mathf.RoundToInt(s.Grip - r.grip);
        r.dragGain = Mathf.RoundToInt((s.DragCoefficient - s.BaseDragCoefficient) * 1000f);
        return r;
    }
}

// Keeps the player's car, a stock car to compare and an upgrade preview as snapshots on one headless car,
// rates a car over several frames, caches preview figures by configuration and hands them to the stat panel.
public class UpgradeStatsCalculator : MonoBehaviour
{
    public const int StepsPerPoll = 60;
    public const int PlayerModel = 0;
    public const int PreviewModel = 1;
    public const int CompareModel = 2;

    public delegate void StatsReadyHandler(string carNameKey, int tier, int rating);

    public static UpgradeStatsCalculator Instance;

    private CarPhysics carPhysics;
    private Dictionary<CarStatKey, UpgradeScreenCarStats> statsCache = new Dictionary<CarStatKey, UpgradeScreenCarStats>();
    public event StatsReadyHandler StatsReady;
    private CarTuningSnapshot playerModel;
    private CarTuningSnapshot compareModel;
    private CarTuningSnapshot previewModel;
    private PerformanceRatingRun currentRun;
    private string tierName;
    private eUpgradeType pendingType;
    private int pendingFrom;
    private int pendingTarget;
    private bool hasPending;
    private eUpgradeType lastType;
    private int lastFrom;
    private int lastTarget;
    private bool applyToPlayer;
    private bool isRunning;
    private bool isDone;
    private int power;
    private int weight;
    private int grip;
    private int drag;
    private int tier;
    private int rating;

    public CarTuningSnapshot Player { get { return playerModel; } }
    public CarTuningSnapshot Compare { get { return compareModel; } }
    public CarTuningSnapshot Preview { get { return previewModel; } }
    public PerformanceRatingRun CurrentRun { get { return currentRun; } }
    public bool IsRunning { get { return isRunning; } }
    public bool IsDone { get { return isDone; } }
    // A run for the player's car is under way.
    public bool IsRatingPlayer { get { return isRunning && applyToPlayer; } }
    public int Power { get { return power; } }
    public int Weight { get { return weight; } }
    public int Grip { get { return grip; } }
    public int Drag { get { return drag; } }
    public string TierName { get { return tierName; } }
    public int Tier { get { return tier; } }
    public int Rating { get { return rating; } }
    public int CacheCount { get { return statsCache.Count; } }
    public CarPhysics Physics { get { return carPhysics; } }

    public void Awake()
    {
        Instance = this;
        tierName = LocalisationManager.GetString(CarInfo.TierNameKeys[0]);
        tier = 0;
        rating = 100;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    // The headless car on this object; its three parts are added beside it when the object has none. All
    // four stay disabled: the runs step them, never the frame.
    public void EnsureCarPhysics()
    {
        if (!IsMissing(carPhysics))
            return;
        carPhysics = GetComponent<CarPhysics>();
        if (IsMissing(carPhysics))
            carPhysics = gameObject.AddComponent<CarPhysics>();
        DisablePart(carPhysics);
        DisablePart(GetComponent<Engine>() ?? gameObject.AddComponent<Engine>());
        DisablePart(GetComponent<GearBox>() ?? gameObject.AddComponent<GearBox>());
        DisablePart(GetComponent<Wheels>() ?? gameObject.AddComponent<Wheels>());
        carPhysics.Headless = true;
    }

    private static void DisablePart(MonoBehaviour part)
    {
        if (!IsMissing(part))
            part.enabled = false;
    }

    private static bool IsMissing(VantleEngine.Object o)
    {
        return ReferenceEquals(o, null) || o == null;
    }

    private static CarInfo Info(string carKey)
    {
        CarDatabase database = CarDatabase.Instance;
        if (IsMissing(database))
        {
            Debug.LogError("UpgradeStatsCalculator: no car database for car '" + carKey + "'");
            return null;
        }
        return database.GetCarInfo(carKey);
    }

    // The garage car built on the car: definition (no bonus), base values, then its fitted upgrades.
    private CarTuningSnapshot Build(CarInfo info, CarUpgradeSetup setup, bool isPlayerCar, bool baseAfterUpgrades)
    {
        var model = new CarTuningSnapshot(info, carPhysics, isPlayerCar);
        setup.FlagA = false;
        model.BuildWith(setup);
        if (!baseAfterUpgrades)
            model.CaptureBaseFromCar();
        model.ApplyFittedUpgrades(setup);
        if (baseAfterUpgrades)
            model.CaptureBaseFromCar();
        return model;
    }

    public void SetPlayerCar(CarGarageInstance car, bool immediate)
    {
        EnsureCarPhysics();
        CarInfo info = Info(car.CarKey);
        if (info == null)
            return;
        playerModel = Build(info, PlayerProfile.SetupOf(car), true, false);
        carPhysics.Reset();
        applyToPlayer = true;
        playerModel.CaptureFromCar();
        if (!immediate)
        {
            StartRun(false, carPhysics, true);
            return;
        }
        currentRun = new PerformanceRatingRun(carPhysics, -1);
        currentRun.UseCarTier = true;
        currentRun.RunToEnd();
        playerModel.TakeRating(currentRun);
        applyToPlayer = false;
    }

    public void StartRun(bool fast, CarPhysics physics, bool jobFlag)
    {
        isRunning = true;
        isDone = false;
        currentRun = new PerformanceRatingRun(physics, fast ? -1 : StepsPerPoll);
        currentRun.UseCarTier = jobFlag;
    }

    public void CancelRun()
    {
        if (currentRun != null)
            currentRun.Cancel();
        isRunning = false;
        isDone = false;
    }

    public void Shutdown()
    {
        CancelRun();
        if (IsMissing(carPhysics))
            return;
        carPhysics.DestroyParts();
        Destroy(carPhysics);
        carPhysics = null;
    }

    public void RequestStats(CarGarageInstance car, eUpgradeType type, int from, int target)
    {
        EnsureCarPhysics();
        if (isRunning)
        {
            pendingType = type;
            pendingFrom = from;
            pendingTarget = target;
            hasPending = true;
            return;
        }
        CarStatKey key = CarStatKey.For(car, type, from, target);
        lastType = type;
        lastFrom = from;
        lastTarget = target;
        UpgradeScreenCarStats cached;
        if (statsCache.TryGetValue(key, out cached))
        {
            ShowOnPanel(cached);
            return;
        }
        if (BuildPreview(car, type, from, target))
            ComputePreviewStats(key);
    }

    private static void ShowOnPanel(UpgradeScreenCarStats stats)
    {
        CarStatPanel panel = CarStatPanel.GetInstance();
        if (!IsMissing(panel))
            panel.ShowStats(stats);
    }

    public bool BuildPreview(CarGarageInstance car, eUpgradeType type, int from, int target)
    {
        CarInfo info = Info(car.CarKey);
        if (info == null)
            return false;
        applyToPlayer = false;
        previewModel = Build(info, PlayerProfile.SetupOf(car), true, true);
        for (int level = from + 1; level <= target; level++)
            previewModel.ApplyUpgrade(car.CarKey, type, level);
        for (int level = from; level > target; level--)
            previewModel.RemoveUpgrade(car.CarKey, type, level);
        previewModel.CaptureFromCar();
        return true;
    }

    public void ComputePreviewStats(CarStatKey key)
    {
        UpgradeScreenCarStats stats = UpgradeScreenCarStats.From(previewModel);
        statsCache[key] = stats;
        ShowOnPanel(stats);
    }

    public void RefreshPreview()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return;
        EnsureCarPhysics();
        if (!BuildPreview(profile.GetOrCreateGarageCar(), lastType, lastFrom, lastTarget))
            return;
        carPhysics.Reset();
        statsCache.Clear();
        StartRun(false, carPhysics, true);
    }

    public void BuildCompareModel(string carKey)
    {
        EnsureCarPhysics();
        CarInfo info = Info(carKey);
        if (info == null)
            return;
        applyToPlayer = false;
        CarUpgradeSetup stock = CarUpgradeSetup.CreateCurrent();
        stock.CarKey = carKey;
        compareModel = new CarTuningSnapshot(info, carPhysics, stock.FlagB);
        compareModel.BuildWith(stock);
        compareModel.CaptureBaseFromCar();
        compareModel.CaptureFromCar();
    }

    // The figures of one snapshot, each rounded up; the player's and the compared car's also set the tier.
    public void ComputeStats(int which)
    {
        CarTuningSnapshot model = which == PlayerModel ? playerModel
                                  : which == PreviewModel ? previewModel
                                  : which == CompareModel ? compareModel : null;
        if (model == null)
            return;
        power = Mathf.CeilToInt(model.Horsepower);
        weight = Mathf.CeilToInt(model.Mass * UpgradeScreenCarStats.PoundsPerKilogram);
        grip = Mathf.CeilToInt(model.Grip);
        drag = Mathf.CeilToInt(model.DragCoefficient * 1000f);
        if (which != PreviewModel)
            TakeTier(model);
    }

    public void TakeTier(CarTuningSnapshot model)
    {
        int t = model.Tier;
        tierName = t >= 0 && t < CarInfo.TierNameKeys.Length ? LocalisationManager.GetString(CarInfo.TierNameKeys[t]) : "";
        tier = t;
        rating = model.PerformanceIndex;
    }

    public void AdoptPreview()
    {
        playerModel = previewModel;
    }

    public void ClearCache()
    {
        statsCache.Clear();
    }

    public void Update()
    {
        if (!isRunning)
            return;
        PerformanceRatingRun.RatingRunStatus status = currentRun.Advance();
        if (status == PerformanceRatingRun.RatingRunStatus.Running)
            return;
        isRunning = false;
        isDone = true;
        if (status == PerformanceRatingRun.RatingRunStatus.Cancelled)
            return;
        currentRun.Rate();
        CarTuningSnapshot rated = applyToPlayer ? playerModel : previewModel;
        if (applyToPlayer)
        {
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            if (profile != null)
                profile.CurrentCarSnapshot = playerModel;
            playerModel.TakeRating(currentRun);
            ComputeStats(PlayerModel);
            Debug.Log("UpgradeStatsCalculator: the player's car '" + playerModel.CarKey + "' is rated " +
                      currentRun.PerformanceIndex.ToString(System.Globalization.CultureInfo.InvariantCulture) +
                      " (tier " + currentRun.Tier.ToString(System.Globalization.CultureInfo.InvariantCulture) + ")");
        }
        else if (rated != null)
        {
            Debug.Log("UpgradeStatsCalculator: the preview of '" + rated.CarKey + "' is rated " +
                      currentRun.PerformanceIndex.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }
        applyToPlayer = false;
        StatsReadyHandler handlers = StatsReady;
        if (handlers != null)
        {
            string name = rated != null && rated.CarInfo != null ? rated.CarInfo.GetResourceNameB() : "";
            handlers(name, currentRun.Tier, currentRun.PerformanceIndex);
        }
        if (hasPending)
        {
            hasPending = false;
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            if (profile != null)
                RequestStats(profile.GetOrCreateGarageCar(), pendingType, pendingFrom, pendingTarget);
        }
    }
}
