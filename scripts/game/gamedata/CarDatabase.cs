using System.Collections.Generic;
using JsonTree;
using VantleEngine;

// Every car definition, loaded from the car bundle through the asset system; a key it does not hold
// gives the default car.
public class CarDatabase : MonoBehaviour
{
    public const string BundleName = "cars";
    public const string DefaultCarKey = "starter";
    public const string NoManufacturerKey = "NONE";
    public const int CarAssetType = 1;

    public delegate void CarsLoadedHandler();

    public static CarDatabase Instance;
    public static event CarsLoadedHandler CarsLoaded;

    public CarInfo DefaultCar;
    public List<CarInfo> Cars;
    private bool isLoaded;

    public CarDatabase()
    {
        Cars = new List<CarInfo>();
    }

    public bool IsLoaded
    {
        get { return isLoaded; }
        set { isLoaded = value; }
    }

    public void ClearLoaded()
    {
        isLoaded = false;
    }

    public void Awake()
    {
        if (!ReferenceEquals(Instance, null) && Instance != null)
            return;
        Instance = this;
        isLoaded = false;
    }

    public void Load()
    {
        isLoaded = false;
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (ReferenceEquals(requests, null) || requests == null)
        {
            Debug.LogError("CarDatabase: no asset request manager to load '" + BundleName + "' through");
            return;
        }
        requests.RequestAsset(BundleName, OnBundleLoaded, this);
    }

    private void OnBundleLoaded(string assetName, AssetBundle bundle, FileLoadResult result, object owner)
    {
        if (result == FileLoadResult.Failed || ReferenceEquals(bundle, null) || bundle == null)
        {
            Debug.LogError("CarDatabase: loading '" + assetName + "' failed (" + result + "); the cars stay as they were");
            return;
        }
        Import(bundle.LoadAll(typeof(ScriptableObject)));
        Debug.Log("CarDatabase: loaded " + Cars.Count + " cars from '" + assetName + "'");
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (!ReferenceEquals(requests, null) && requests != null)
            requests.ReleaseAsset(BundleName, this);
    }

    // Keeps the definitions the asset database lists as cars and whose fields are in range.
    public void Import(Object[] objects)
    {
        Cars.Clear();
        Dictionary<string, JsonDict> listed = null;
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (!ReferenceEquals(client, null) && client != null && client.Database != null)
            listed = client.Database.GetEntriesByTypeAndName(CarAssetType);
        if (objects != null)
        {
            foreach (Object obj in objects)
            {
                if (ReferenceEquals(obj, null) || obj == null || obj.GetType() != typeof(CarInfo))
                    continue;
                CarInfo info = (CarInfo)obj;
                if (info.Key == null || listed == null || !listed.ContainsKey(info.Key))
                    continue;
                string field = FindBadField(info);
                if (field != null)
                {
                    Debug.LogError("CarDatabase: the car '" + info.Key + "' is skipped: its field " + field + " is missing or out of range");
                    continue;
                }
                Cars.Add(info);
            }
        }
        isLoaded = true;
        DefaultCar = GetCarInfo(DefaultCarKey);
        CarsLoadedHandler handler = CarsLoaded;
        if (handler != null)
            handler();
    }

    // The first field a bundle from anywhere may hold out of range, or null.
    public static string FindBadField(CarInfo info)
    {
        if ((int)info.Tier < 0 || (int)info.Tier > 4)
            return "Tier";
        if ((int)info.DriveType < 0 || (int)info.DriveType > 2)
            return "DriveType";
        if (info.Upgrades == null || info.Upgrades.Length != CarUpgradeData.LevelsPerType * 7)
            return "Upgrades";
        for (int i = 0; i < info.Upgrades.Length; i++)
        {
            CarUpgradeData upgrade = info.Upgrades[i];
            string slot = "Upgrades[" + i + "]";
            if (upgrade == null)
                return slot;
            if ((int)upgrade.Type < 0 || (int)upgrade.Type > 6)
                return slot + ".Type";
            if (upgrade.Level < 0 || upgrade.Level >= CarUpgradeData.LevelsPerType)
                return slot + ".Level";
        }
        return null;
    }

    private static bool IsLive(CarInfo info)
    {
        return !ReferenceEquals(info, null) && info != null;
    }

    public CarInfo GetCarInfo(string key)
    {
        CarInfo found = Cars.Find(c => c.Key == key);
        return IsLive(found) ? found : DefaultCar;
    }

    public bool HasCar(string key)
    {
        return IsLive(Cars.Find(c => c.Key == key));
    }

    public List<CarInfo> GetAllCars()
    {
        return new List<CarInfo>(Cars);
    }

    public List<CarInfo> GetCarsOfManufacturer(string manufacturerKey)
    {
        return Cars.FindAll(c => c.ManufacturerKey == manufacturerKey);
    }

    public List<CarInfo> GetCarsOfTier(eCarTier tier)
    {
        return Cars.FindAll(c => c.Tier == tier);
    }

    public string GetCarManufacturerKey(string carKey)
    {
        CarInfo info = GetCarInfo(carKey);
        string key = IsLive(info) ? info.ManufacturerKey : null;
        return key ?? NoManufacturerKey;
    }

    public string GetCarDisplayName(string carKey)
    {
        CarInfo info = GetCarInfo(carKey);
        return LocalisationManager.GetString(IsLive(info) ? info.NameKey : null);
    }

    public CarInfo GetRandomCar()
    {
        if (Cars.Count == 0)
            return DefaultCar;
        return Cars[VantleEngine.Random.Range(0, Cars.Count)];
    }

    public CarInfo GetRandomCarInTierRange(eCarTier lowest, eCarTier highest)
    {
        List<CarInfo> candidates = Cars.FindAll(c => lowest <= c.Tier && c.Tier <= highest);
        if (Cars.Count == 0 || candidates.Count == 0)
            return DefaultCar;
        return candidates[VantleEngine.Random.Range(0, candidates.Count)];
    }

    // A car of the tier that the game data does not exclude as an opponent.
    public CarInfo GetRandomOpponentCar(eCarTier tier)
    {
        return PickOpponent(tier, ExcludedOpponentKeys());
    }

    // The game data's list of cars no opponent drives; absent until the game data is loaded.
    public static IList<string> ExcludedOpponentKeys()
    {
        GameDataStore store = GameDataStore.Instance;
        return store != null && store.Data != null ? store.Data.ExcludedOpponentCars : null;
    }

    private CarInfo PickOpponent(eCarTier tier, IList<string> excludedKeys)
    {
        if (Cars.Count == 0)
            return DefaultCar;
        List<CarInfo> candidates = Cars.FindAll(c => c.Tier == tier);
        if (excludedKeys != null)
            foreach (string key in excludedKeys)
                candidates.RemoveAll(c => c.Key == key);
        if (candidates.Count == 0)
            return DefaultCar;
        return candidates[VantleEngine.Random.Range(0, candidates.Count)];
    }

    public List<CarUpgradeData> GetUpgradesOfType(string carKey, eUpgradeType type)
    {
        CarInfo info = GetCarInfo(carKey);
        var list = new List<CarUpgradeData>();
        if (!IsLive(info))
            return list;
        foreach (CarUpgradeData upgrade in info.Upgrades)
            if (upgrade != null && upgrade.Type == type)
                list.Add(upgrade);
        return list;
    }

    public List<CarUpgradeData> GetAllUpgrades(string carKey)
    {
        CarInfo info = GetCarInfo(carKey);
        return IsLive(info) ? new List<CarUpgradeData>(info.Upgrades) : new List<CarUpgradeData>();
    }

    // The upgrade of the type at the 1-based level.
    public CarUpgradeData GetUpgrade(string carKey, eUpgradeType type, int level)
    {
        return GetUpgradesOfType(carKey, type).Find(u => u.Level == level - 1);
    }
}
