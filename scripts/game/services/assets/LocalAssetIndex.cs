#if VANTLE_ENGINE_API
using System.Collections.Generic;
using JsonTree;
using VantleEngine;

// Quality levels of the downloadable bundles; the value names are folder and file-name parts.
public enum AssetQuality
{
    Low = 0,
    High = 1,
}

// The asset database's asset types (the database's integer type values).
public enum QRXAssetTypes
{
    Type0 = 0,
    Type1 = 1,
    Type2 = 2,
    Type3 = 3,
    Type4 = 4,
    Type5 = 5,
    Type6 = 6,
    Type7 = 7,
    Type8 = 8,
    Type9 = 9,
    Type10 = 10,
    Type11 = 11,
    Type12 = 12,
    Type13 = 13,
    Type14 = 14,
    Type15 = 15,
    Type16 = 16,
}

public class LocalAssetRecord
{
    public int version;
    public AssetQuality quality;
    public bool cached;
    public bool onDisk;
}

// Which listed bundles are on the device, in the local asset folders or in the engine's download cache,
// and where a bundle is loaded from.
public class LocalAssetIndex
{
    public static readonly QRXAssetTypes[] TrackedAssetTypes =
    {
        QRXAssetTypes.Type1, QRXAssetTypes.Type5, QRXAssetTypes.Type7, QRXAssetTypes.Type8, QRXAssetTypes.Type9,
        QRXAssetTypes.Type10, QRXAssetTypes.Type11, QRXAssetTypes.Type12, QRXAssetTypes.Type13, QRXAssetTypes.Type14,
        QRXAssetTypes.Type15, QRXAssetTypes.Type16,
    };

    public const string FolderPrefix = "AssetBundles/";
    public const string Separator = "-";
    public const string LocalURLPrefix = "file://";

    private readonly Dictionary<string, LocalAssetRecord> records = new Dictionary<string, LocalAssetRecord>();

    public AssetQuality QualityLevel { get; set; }

    public Dictionary<string, LocalAssetRecord> Records
    {
        get { return records; }
    }

    public void Rebuild(AssetDatabase database)
    {
        records.Clear();
        foreach (QRXAssetTypes type in TrackedAssetTypes)
            ScanEntries(database.GetEntriesOfType((int)type));
    }

    public void ScanEntries(List<JsonDict> entries)
    {
        for (int q = 0; q <= (int)QualityLevel; q++)
        {
            if (!System.Enum.IsDefined(typeof(AssetQuality), q))
                continue;
            AssetQuality quality = (AssetQuality)q;
            string folder = Folder(quality);
            foreach (JsonDict entry in entries)
            {
                string name = entry.GetValue(AssetDatabase.NameKey);
                if (!FileUtils.IsPlainName(name))
                {
                    Debug.LogError("LocalAssetIndex: the asset name '" + name + "' is not a plain name; not tracked");
                    continue;
                }
                int version = AssetDatabase.ParseValue(entry, AssetDatabase.VersionKey, name);
                string file = FileName(name, quality, version);
                bool cached = Caching.IsVersionCached(file, version);
                bool onDisk = System.IO.File.Exists(folder + file);
                SetRecord(name, quality, file, version, onDisk, cached);
            }
        }
    }

    public void SetRecord(string name, AssetQuality quality, string fileName, int version, bool onDisk, bool cached)
    {
        LocalAssetRecord record;
        if (records.TryGetValue(name, out record))
        {
            if (record.quality >= quality)
                return;
        }
        else
        {
            record = new LocalAssetRecord();
            records[name] = record;
        }
        record.version = version;
        record.quality = quality;
        record.onDisk = onDisk;
        record.cached = cached;
    }

    public static bool IsAvailable(LocalAssetRecord record)
    {
        return record.onDisk || record.cached;
    }

    public bool AllAvailable()
    {
        foreach (LocalAssetRecord record in records.Values)
            if (record.quality == QualityLevel && !IsAvailable(record))
                return false;
        return true;
    }

    public List<string> MissingAssets()
    {
        var missing = new List<string>();
        foreach (KeyValuePair<string, LocalAssetRecord> pair in records)
            if (pair.Value.quality == QualityLevel && !IsAvailable(pair.Value))
                missing.Add(pair.Key);
        return missing;
    }

    public LocalAssetRecord FindRecord(string name)
    {
        LocalAssetRecord record;
        return name != null && records.TryGetValue(name, out record) ? record : null;
    }

    public string GetLocalPath(string name)
    {
        LocalAssetRecord record = FindRecord(name);
        return record == null ? null : LocalPath(name, record.quality, record.version);
    }

    public static string LocalPath(string name, AssetQuality quality, int version)
    {
        return Folder(quality) + FileName(name, quality, version);
    }

    // The content builder writes the shipped bundles under the same folder and file names
    // (LocalAssetFolderName, LocalAssetFileName); the tests of both sides pin the same texts.
    public static string FolderName(AssetQuality quality)
    {
        return FolderPrefix + quality + "/";
    }

    // The folder in the platform's data folder, ending in a slash.
    private static string Folder(AssetQuality quality)
    {
        return FileUtils.GetBaseDirectory(FolderName(quality).TrimEnd('/')) + "/";
    }

    public static string FileName(string name, AssetQuality quality, int version)
    {
        return name + Separator + quality + Separator + version;
    }

    public void UnloadMemoryCache()
    {
        MemoryAssetCache.GetInstance().UnloadAll();
    }

    public void LogRecords()
    {
        foreach (KeyValuePair<string, LocalAssetRecord> pair in records)
            Debug.Log("LocalAssetIndex: " + pair.Key + " | " + pair.Value.version + " | " + pair.Value.quality + " | " +
                      pair.Value.cached + " | " + pair.Value.onDisk);
    }
}
#endif
