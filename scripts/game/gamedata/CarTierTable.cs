using System.Collections;
using System.Collections.Generic;
using JsonTree;
using VantleEngine;

// The colours and short names of the five car tiers.
public static class CarTierColour
{
    public static readonly Dictionary<eCarTier, Color> TierColours = new Dictionary<eCarTier, Color>();
    public static readonly Dictionary<eCarTier, string> TierNames = new Dictionary<eCarTier, string>();

    static CarTierColour()
    {
        TierColours.Add((eCarTier)0, new Color(0.7875f, 0f, 0f, 1f));
        TierColours.Add((eCarTier)1, new Color(0.9062f, 0.5273f, 0f, 1f));
        TierColours.Add((eCarTier)2, new Color(0f, 0.6367f, 0.9062f, 1f));
        TierColours.Add((eCarTier)3, new Color(0.3476f, 0.6601f, 0f, 1f));
        TierColours.Add((eCarTier)4, new Color(0.66f, 0.66f, 0.66f, 1f));
        TierNames.Add((eCarTier)0, "Rod");
        TierNames.Add((eCarTier)1, "Street");
        TierNames.Add((eCarTier)2, "Race");
        TierNames.Add((eCarTier)3, "Sport");
        TierNames.Add((eCarTier)4, "Legend");
    }
}

// Which tiers the player has opened.
public partial class CarTierTable
{
    public static CarTierTable Instance { get; set; }

    public static void Create()
    {
        if (Instance != null)
        {
            Debug.LogError("CarTierTable: created already");
            return;
        }
        Instance = new CarTierTable();
    }

    public bool IsTierAvailable(int tier)
    {
        ICollection<int> completed = CompletedEvents.Current();
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        if (completed == null || tiers == null)
            return false;
        TierEventSet set = tiers.GetTierSet(tier);
        return set != null && completed.Contains(set.ValueC);
    }

    public static int GetHighestAvailableTier()
    {
        CarTierTable table = Instance;
        if (table == null)
            return 0;
        for (int tier = 4; tier >= 1; tier--)
        {
            if (table.IsTierAvailable(tier))
                return tier;
        }
        return 0;
    }
}

// How hard a race event is for the player's current car: 0 easiest to 3 hardest.
public class RaceEventDifficulty
{
    public static RaceEventDifficulty Instance { get; set; }

    public string[] NameKeys;
    public Color[] Colours;

    public RaceEventDifficulty()
    {
        NameKeys = new[] { "EVENT_DIFFICULTY_EASY", "EVENT_DIFFICULTY_CHALLENGING", "EVENT_DIFFICULTY_HARD", "EVENT_DIFFICULTY_EXTREME" };
        Colours = new[] {
            new Color(0.47f, 0.53f, 0.6f, 1f), new Color(0.79f, 1f, 0.44f, 1f), new Color(1f, 0.54f, 0f, 1f),
            new Color(0.7f, 0.102f, 0.102f, 1f)
        };
    }

    public static void Create()
    {
        if (Instance != null)
        {
            Debug.LogError("RaceEventDifficulty: created already");
            return;
        }
        Instance = new RaceEventDifficulty();
    }

    public string GetName(int rating)
    {
        return LocalisationManager.GetString(NameKeys[rating]);
    }

    public Color GetColour(int rating)
    {
        return Colours[rating];
    }

    public static int Rate(RaceEventData raceEvent)
    {
        return Rate(raceEvent, CarDisplayProgress.GetIndex());
    }

    public static int Rate(RaceEventData raceEvent, int carValue)
    {
        if (raceEvent.IsRaceKindC())
            return 1;
        int d = carValue - raceEvent.EventRating;
        if (d > 25)
            return 0;
        if (d > 5)
            return 1;
        if (d > -10)
            return 2;
        return 3;
    }
}

// A car maker of the manufacturer list.
public class Manufacturer
{
    public const string ResourcePrefix = "manufacturer_logo_";

    public string Key;
    public string NameText;
    public string AssetA;
    public string AssetB;
    public string AssetC;
    public int SortValue;
    public bool HasAssetC;
    public bool HasAssetB;
    public bool HasAssetA;

    public Manufacturer(string key, string nameText, int sortValue, string assetA, string assetB, string assetC)
    {
        Key = key;
        NameText = nameText;
        SortValue = sortValue;
        AssetA = assetA;
        AssetB = assetB;
        AssetC = assetC;
        HasAssetA = HasEntry(assetA);
        HasAssetC = HasEntry(assetC);
        HasAssetB = HasEntry(assetB);
    }

    private static bool HasEntry(string name)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (ReferenceEquals(client, null) || client == null || client.Database == null || name == null)
            return false;
        return client.Database.HasEntry(name);
    }

    public string GetResourceName()
    {
        return ResourcePrefix + Key;
    }
}

// The manufacturers of the manufacturer list bundle, by key.
public class ManufacturerDatabase : MonoBehaviour
{
    public const string BundleName = "manufacturers";
    // The member names of one entry of the list.
    public const string KeyMember = "id";
    public const string NameMember = "name";
    public const string AssetAMember = "badge";
    public const string AssetBMember = "logo";
    public const string AssetCMember = "banner";
    public const string SortMember = "sort";

    // A list that cannot be had at all holds the start-up: the player is told on the home screen and may try
    // again.
    public const string MissingTitleKey = "MANUFACTURERS_MISSING_TITLE";
    public const string MissingTextKey = "MANUFACTURERS_MISSING_TEXT";
    public const string RetryLabel = "MANUFACTURERS_MISSING_RETRY";
    public const string MissingPopupId = "manufacturers_missing";
    public const int MissingPopupPriority = 1;

    public static ManufacturerDatabase Instance;

    public Dictionary<string, Manufacturer> Manufacturers;
    public bool IsLoaded;
    private bool offeringRetry;

    public void Awake()
    {
        if (!ReferenceEquals(Instance, null) && Instance != null)
            return;
        Instance = this;
        Manufacturers = new Dictionary<string, Manufacturer>();
        IsLoaded = false;
    }

    public void Load()
    {
        IsLoaded = false;
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (ReferenceEquals(requests, null) || requests == null)
        {
            Debug.LogError("ManufacturerDatabase: no asset request manager to load '" + BundleName + "' through");
            return;
        }
        requests.RequestAsset(BundleName, OnBundleLoaded, this);
    }

    public void Clear()
    {
        IsLoaded = false;
        if (Manufacturers != null)
            Manufacturers.Clear();
    }

    // The manufacturer of the key; null for a key the list does not hold.
    public Manufacturer GetManufacturer(string key)
    {
        Manufacturer manufacturer;
        if (key == null || Manufacturers == null || !Manufacturers.TryGetValue(key, out manufacturer))
            return null;
        return manufacturer;
    }

    private void OnBundleLoaded(string assetName, AssetBundle bundle, FileLoadResult result, object owner)
    {
        if (result == FileLoadResult.Failed)
        {
            Debug.LogError("ManufacturerDatabase: loading '" + assetName + "' failed: " + WhyMissing(assetName) +
                           "; the start-up waits for it");
            if (!offeringRetry)
                StartCoroutine(OfferRetry());
            return;
        }
        if (Manufacturers == null)
            Manufacturers = new Dictionary<string, Manufacturer>();
        Manufacturers.Clear();
        TextAsset text = !ReferenceEquals(bundle, null) && bundle != null ? bundle.mainAsset as TextAsset : null;
        if (!ReferenceEquals(text, null) && text != null && text.GetType() == typeof(TextAsset))
        {
            Import(text.text);
            Debug.Log("ManufacturerDatabase: loaded " + Manufacturers.Count + " manufacturers from '" + assetName + "'");
        }
        else
            Debug.LogError("ManufacturerDatabase: '" + assetName + "' holds no manufacturer list");
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (!ReferenceEquals(requests, null) && requests != null)
            requests.ReleaseAsset(BundleName, this);
        IsLoaded = true;
    }

    // Which copies of the bundle the device has: the shipped file and the cache's.
    private static string WhyMissing(string assetName)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        LocalAssetIndex index = client != null ? client.LocalIndex : null;
        LocalAssetRecord record = index != null ? index.FindRecord(assetName) : null;
        if (record == null)
            return "the asset database lists no '" + assetName + "'";
        string shipped = index.GetLocalPath(assetName);
        return "the shipped copy " + shipped + (record.onDisk ? " does not load" : " is missing") + ", the cache " +
               (record.cached ? "holds a copy that does not load" : "holds none") +
               " and the asset server's copy did not come";
    }

    private static bool OnHomeScreen()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        return navigator != null && (int)navigator.GetCurrentScreenID() == GameReset.HomeScreen;
    }

    // The message waits for the home screen, its texts and any pop-up before it.
    private IEnumerator OfferRetry()
    {
        offeringRetry = true;
        while (!OnHomeScreen() || !LocalisationManager.IsLoaded || !PopupManager.ShowOneButtonPopupWithOptions(
                   MissingTitleKey, MissingTextKey, true, Retry, RetryLabel, false, false, MissingPopupPriority,
                   MissingPopupId))
            yield return null;
        offeringRetry = false;
    }

    private void Retry()
    {
        Debug.Log("ManufacturerDatabase: loading '" + BundleName + "' again");
        Load();
    }

    // A member's text; null when the entry has none.
    private static string Member(JsonDict entry, string name)
    {
        string value;
        return entry.GetString(name, out value) ? value : null;
    }

    // Reads the list's entries; a repeated key keeps the later entry.
    public void Import(string text)
    {
        if (Manufacturers == null)
            Manufacturers = new Dictionary<string, Manufacturer>();
        JsonList entries;
        try
        {
            entries = JsonMapper.ReadValue(text) as JsonList;
        }
        catch (JsonException e)
        {
            Debug.LogError("ManufacturerDatabase: the manufacturer list is not read: " + e.Message);
            return;
        }
        if (entries == null)
        {
            Debug.LogError("ManufacturerDatabase: the manufacturer list is not an array");
            return;
        }
        var list = new List<Manufacturer>();
        for (int i = 0; i < entries.Count; i++)
        {
            JsonDict entry = entries.GetDict(i);
            if (entry == null)
                continue;
            int sort;
            entry.GetInt(SortMember, out sort);
            list.Add(new Manufacturer(Member(entry, KeyMember), Member(entry, NameMember), sort, Member(entry, AssetAMember),
                                      Member(entry, AssetBMember), Member(entry, AssetCMember)));
        }
        foreach (Manufacturer manufacturer in list)
        {
            if (manufacturer.Key == null)
            {
                Debug.LogError("ManufacturerDatabase: an entry has no key; it is left out");
                continue;
            }
            if (Manufacturers.ContainsKey(manufacturer.Key))
                Debug.LogWarning("ManufacturerDatabase: the key '" + manufacturer.Key + "' is repeated; the later entry is kept");
            Manufacturers[manufacturer.Key] = manufacturer;
        }
    }
}
