using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using JsonTree;
using VantleEngine;

// Loads the signed game data through the asset system, checks its digest and shape, and hands each
// section to its owner before announcing the load.
public class GameDataStore
{
    public const string BundleName = "gamedata";
    public const string KeySetting = "GameDataKey";
    public const int UpgradeTypeCount = 7;

    private static GameDataStore instance;

    public GameDataRoot Data;
    public bool IsLoaded;

    public static event Action DataLoaded;

    public static GameDataStore Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public static GameDataStore GetInstance()
    {
        return instance ?? (instance = new GameDataStore());
    }

    public void ClearLoaded()
    {
        IsLoaded = false;
    }

    public static void RaiseDataLoaded()
    {
        Action loaded = DataLoaded;
        if (loaded != null)
            loaded();
    }

    public void Load()
    {
        IsLoaded = false;
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (ReferenceEquals(requests, null) || requests == null)
        {
            Debug.LogError("GameDataStore: no asset request manager to load '" + BundleName + "' through");
            return;
        }
        requests.RequestAsset(BundleName, OnBundleLoaded, this);
    }

    private void OnBundleLoaded(string assetName, AssetBundle bundle, FileLoadResult result, object owner)
    {
        if (result != FileLoadResult.Ok)
        {
            Debug.LogError("GameDataStore: loading '" + assetName + "' failed (" + result + "); the data stay as they were");
            return;
        }
        if (Import(!ReferenceEquals(bundle, null) && bundle != null ? bundle.mainAsset : null, assetName))
            Debug.Log("GameDataStore: loaded the game data from '" + assetName + "'");
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (!ReferenceEquals(requests, null) && requests != null)
            requests.ReleaseAsset(BundleName, this);
    }

    public bool Import(VantleEngine.Object asset, string assetName)
    {
        if (ReferenceEquals(asset, null) || asset == null || asset.GetType() != typeof(TextAsset))
        {
            Debug.LogError("GameDataStore: '" + assetName + "' holds no game data text");
            return false;
        }
        return ImportText(((TextAsset)asset).text, assetName);
    }

    // Maps, checks and distributes one game-data text; false (logged) when it is refused.
    public bool ImportText(string text, string assetName)
    {
        try
        {
            List<string> parts = JsonMapper.ToObject<List<string>>(text);
            if (parts == null || parts.Count != 2 || parts[0] == null || parts[1] == null)
            {
                Debug.LogError("GameDataStore: '" + assetName + "' is refused: not a signature and a payload");
                return false;
            }
            GameDataSignature signature = JsonMapper.ToObject<GameDataSignature>(parts[0]);
            string digest = ComputeDataDigest(parts[1]);
            if (digest == null)
            {
                Debug.LogError("GameDataStore: '" + assetName + "' is refused: no " + KeySetting + " setting to check it with");
                AssetDatabaseClient.ShowDataErrorPopup();
                return false;
            }
            if (signature == null || !AccountRequestBuilder.SameSignature(signature.Digest, digest))
            {
                Debug.LogError("GameDataStore: '" + assetName + "' is refused: its digest does not match");
                AssetDatabaseClient.ShowDataErrorPopup();
                return false;
            }
            return ImportPayload(parts[1], assetName);
        }
        catch (JsonException e)
        {
            Debug.LogError("GameDataStore: '" + assetName + "' is refused: " + e.Message);
            return false;
        }
    }

    // Maps, checks and distributes an accepted payload; false (logged, nothing distributed) when it does not
    // map or has not the shape its readers index.
    private bool ImportPayload(string payload, string assetName)
    {
        GameDataRoot root;
        try
        {
            root = JsonMapper.ToObject<GameDataRoot>(payload);
        }
        catch (Exception e)
        {
            Debug.LogError("GameDataStore: '" + assetName + "' is refused: " + e.Message);
            return false;
        }
        string field = FindBadShape(root);
        if (field != null)
        {
            Debug.LogError("GameDataStore: '" + assetName + "' is refused: the field " + field + " has not the shape it needs");
            return false;
        }
        Distribute(root);
        return true;
    }

    public void Distribute(GameDataRoot root)
    {
        Data = root;
        RaceEventRegistry.Instance.Tiers = root.EventTiers;
        AchievementEventLists.Build(root.EventTiers);
        BalanceSettings balance = BalanceSettings.Instance;
        balance.Catalog = root.Catalog;
        balance.TierPairs = root.TierPairs;
        balance.Rules = root.Rules;
        AdSettingsHolder.Instance.SetSettings(root.AdSettings);
        BalanceHolderB.Instance.Data = root.HolderBData;
        HighestTierSettings.Table = root.HighestTierData;
        BalanceHolderA.Instance.Data = root.HolderAData;
        AIDriverDatabase.GetInstance().SetNamePool(root.DriverNamePool);
        PlayerLevels.Instance.SetSettings(root.LevelSettings);
        GearChangeWindows.SetCurrent(root.GearChangeWindows);
        PerformanceRatingSettings.SetCurrent(root.PerformanceRating);
        NewsFeed.Instance.Current = root.News;
        ServerGameSettings.Current = root.ServerGameSettings;
        ShareRewardSettings.Instance = root.ShareRewards;
        IsLoaded = true;
        RaiseDataLoaded();
    }

    // The first field whose shape a reader would index past; null when the data fit.
    public static string FindBadShape(GameDataRoot root)
    {
        if (root == null)
            return "payload";
        if (root.GearChangeWindows == null)
            return "GearChangeWindows";
        PerformanceRatingSettings rating = root.PerformanceRating;
        if (rating == null)
            return "PerformanceRating";
        if (rating.QuarterMileTimes == null || rating.QuarterMileTimes.Length != 6)
            return "PerformanceRating.QuarterMileTimes";
        for (int i = 1; i < rating.QuarterMileTimes.Length; i++)
        {
            if (!(rating.QuarterMileTimes[i] < rating.QuarterMileTimes[i - 1]))
                return "PerformanceRating.QuarterMileTimes";
        }
        if (rating.BandLower == null || rating.BandLower.Length != 5)
            return "PerformanceRating.BandLower";
        if (rating.BandUpper == null || rating.BandUpper.Length != 5)
            return "PerformanceRating.BandUpper";
        for (int i = 0; i < 5; i++)
        {
            if (rating.BandUpper[i] <= rating.BandLower[i])
                return "PerformanceRating.BandUpper";
        }
        if (root.LevelSettings == null)
            return "LevelSettings";
        if (root.LevelSettings.LevelBaseXp <= 0 || root.LevelSettings.LevelGrowthPercent < 0)
            return "LevelSettings.LevelBaseXp";
        if (root.Rules == null || root.Rules.TimeCostTierFactor == null || root.Rules.TimeCostTierFactor.Length != 5)
            return "Rules.TimeCostTierFactor";
        if (root.Catalog == null || root.Catalog.TierTables == null || root.Catalog.EventValues == null)
            return "Catalog";
        RaceEventTiers tiers = root.EventTiers;
        if (tiers == null)
            return "EventTiers";
        string[] names = { "TierSet3", "TierSet2", "TierSet1", "TierSet0", "TierSet4" };
        TierEventSet[] sets = tiers.GetSets();
        for (int s = 0; s < sets.Length; s++)
        {
            if (sets[s] == null)
                return "EventTiers." + names[s];
            RaceKind[] kinds = sets[s].GetKinds();
            for (int k = 0; k < kinds.Length; k++)
            {
                if (kinds[k] == null || kinds[k].Groups == null)
                    return "EventTiers." + names[s] + ".Kind" + "AECDHFGB"[k];
                foreach (RaceEventGroup group in kinds[k].Groups)
                {
                    if (group == null || group.Events == null)
                        return "EventTiers." + names[s] + ".Kind" + "AECDHFGB"[k] + ".Groups";
                    foreach (RaceEventData e in group.Events)
                    {
                        if (e == null)
                            return "EventTiers." + names[s] + ".Kind" + "AECDHFGB"[k] + ".Groups.Events";
                        if (e.OpponentUpgradeLevels == null || e.OpponentUpgradeLevels.Length != UpgradeTypeCount)
                            return "EventTiers." + names[s] + ".Kind" + "AECDHFGB"[k] + ".Groups.Events.OpponentUpgradeLevels";
                        if (e.Restrictions == null)
                            return "EventTiers." + names[s] + ".Kind" + "AECDHFGB"[k] + ".Groups.Events.Restrictions";
                    }
                }
            }
        }
        return null;
    }

    // Equal texts, compared in time that does not depend on where they differ.
    [DllImport("__Internal")]
    private static extern string _nativeComputeDataDigest(byte[] payload, int length);

    // The digest (lower-case hex) of the payload's UTF-8 bytes under the bundle's key; null when the build
    // has no key.
    public static string ComputeDataDigest(string payload)
    {
        return ComputeDataDigest(System.Text.Encoding.UTF8.GetBytes(payload ?? string.Empty));
    }

    public static string ComputeDataDigest(byte[] bytes)
    {
        return _nativeComputeDataDigest(bytes, bytes.Length);
    }
}
