#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// A loaded bundle kept in memory, with the number of loads it has served and not yet been released.
public class MemoryAsset
{
    public string name;
    public AssetBundle bundle;
    public int version;
    public int references;

    public MemoryAsset(string name, int version, AssetBundle bundle)
    {
        this.name = name;
        this.version = version;
        this.bundle = bundle;
        references = 1;
    }

    public void AddReference()
    {
        references++;
    }

    public void ReleaseReference()
    {
        references--;
        if (references < 0)
            references = 0;
    }

    // Objects already taken from the bundle stay alive.
    public void Unload()
    {
        name = null;
        version = 0;
        if (bundle != null)
            bundle.Unload(false);
        bundle = null;
    }
}

// Loaded bundles, oldest first. Unreferenced ones are unloaded when the cache grows past its size, on
// demand and on the game reset; referenced ones are never unloaded by eviction.
public class MemoryAssetCache
{
    public const int SizeThreshold = 30;

    private static MemoryAssetCache instance;

    private readonly List<MemoryAsset> entries = new List<MemoryAsset>();

    public static MemoryAssetCache GetInstance()
    {
        if (instance == null)
            instance = new MemoryAssetCache();
        return instance;
    }

    public List<MemoryAsset> Entries
    {
        get { return entries; }
    }

    private int IndexOf(string name, int version)
    {
        for (int i = 0; i < entries.Count; i++)
            if (string.Equals(entries[i].name, name) && entries[i].version == version)
                return i;
        return -1;
    }

    public MemoryAsset Find(string name, int version)
    {
        int i = IndexOf(name, version);
        if (i < 0)
            return null;
        MemoryAsset asset = entries[i];
        if (asset.bundle == null)
            Debug.LogError("MemoryAssetCache: the bundle of " + name + " version " + version + " was destroyed");
        return asset;
    }

    public MemoryAsset TakeToEnd(string name, int version)
    {
        MemoryAsset asset = Find(name, version);
        if (asset == null)
            return null;
        entries.Remove(asset);
        entries.Add(asset);
        return asset;
    }

    public MemoryAsset Add(CachedLoader loader, AssetBundle bundle)
    {
        return Add(loader.name, loader.version, bundle);
    }

    internal MemoryAsset Add(string name, int version, AssetBundle bundle)
    {
        MemoryAsset asset = TakeToEnd(name, version);
        if (asset != null)
        {
            asset.AddReference();
            return asset;
        }
        EvictIfFull();
        asset = new MemoryAsset(name, version, bundle);
        entries.Add(asset);
        return asset;
    }

    // At most one unreferenced entry, the oldest, per addition; with all held the cache grows.
    public void EvictIfFull()
    {
        if (entries.Count < SizeThreshold)
            return;
        for (int i = 0; i < entries.Count; i++)
        {
            if (entries[i].references != 0)
                continue;
            MemoryAsset asset = entries[i];
            entries.RemoveAt(i);
            asset.Unload();
            return;
        }
    }

    public void UnloadUnused()
    {
        List<MemoryAsset> unused = entries.FindAll(a => a.references == 0);
        foreach (MemoryAsset asset in unused)
        {
            entries.Remove(asset);
            asset.Unload();
        }
    }

    public void UnloadAll()
    {
        UnloadUnused();
        foreach (MemoryAsset asset in entries)
            asset.Unload();
        entries.Clear();
    }
}
#endif
