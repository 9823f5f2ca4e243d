#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// One load of one asset name and version, serving every request that waits on it. A failure ends it for
// good: nothing is delivered after it.
public class CachedLoader
{
    public enum State
    {
        Failed = 0,
        Loading = 1,
    }

    public string name;
    public List<FileLoadRequest> requests = new List<FileLoadRequest>();
    public State state = State.Loading;
    public int quality;
    public int version;
    // The SHA-1 the database lists for the bundle; a download with other bytes fails (null: not checked).
    public string sha1;

    internal CachedLoader()
    {
    }

    public CachedLoader(string name, AssetLoaderQueue queue, int version)
        : this(name, queue, version, ListedSHA1(name, version))
    {
    }

    public CachedLoader(string name, AssetLoaderQueue queue, int version, string sha1)
    {
        this.name = name;
        this.version = version;
        this.sha1 = sha1;
        state = State.Loading;
        queue.StartLoader(this);
    }

    // The SHA-1 of the database in use when it lists this version of the asset.
    private static string ListedSHA1(string name, int version)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (client == null || client.Database.GetEntryDefaultValue(name) != version)
            return null;
        return AssetDatabase.ListedSHA1(client.Database, name);
    }

    public void AddRequest(FileLoadCallback callback, object owner)
    {
        requests.Insert(0, new FileLoadRequest(callback, owner));
    }

    public bool RemoveRequestsOf(object owner)
    {
        return requests.RemoveAll(r => ReferenceEquals(r.owner, owner)) > 0;
    }

    public bool HasRequest(FileLoadCallback callback, object owner)
    {
        foreach (FileLoadRequest request in requests)
            if (request.Matches(callback, owner))
                return true;
        return false;
    }

    public string GetSourceURL()
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        return GetSourceURL(client != null ? client.LocalIndex : new LocalAssetIndex());
    }

    // A local file when the index holds this version on the device, else the asset server.
    internal string GetSourceURL(LocalAssetIndex index)
    {
        LocalAssetRecord record = index.FindRecord(name);
        if (record != null && LocalAssetIndex.IsAvailable(record) && record.version == version)
            return LocalAssetIndex.LocalURLPrefix + index.GetLocalPath(name);
        AssetQuality level = index.QualityLevel;
        quality = (int)level;
        string path = BuildPlatform.Name + "/" + level + "/" + LocalAssetIndex.FileName(name, level, version);
        return Endpoint.AssetURL(path.Replace("\\", "/"));
    }

    public void OnDownloaded(WWW download)
    {
        if (state == State.Failed || requests.Count == 0)
        {
            // With nobody waiting (a newer database's asset loaded into the cache alone) a download that
            // failed, or whose bytes are not the listed ones, is still said once.
            string error = download.error;
            if (state != State.Failed && !string.IsNullOrEmpty(error))
            {
                state = State.Failed;
                Debug.LogError("CachedLoader: " + name + " version " + version + " did not load: " + error);
            }
            download.Dispose();
            return;
        }
        AssetBundle bundle = download.assetBundle;
        if (bundle == null)
        {
            Debug.LogError("CachedLoader: " + name + " version " + version + " did not load: " + download.error);
            Fail();
            return;
        }
        Deliver(MemoryAssetCache.GetInstance().Add(this, bundle));
    }

    public void Deliver(MemoryAsset asset)
    {
        if (state == State.Failed || requests.Count == 0)
            return;
        foreach (FileLoadRequest request in requests.ToArray())
            request.Invoke(name, asset.bundle, FileLoadResult.Ok);
    }

    public void Fail()
    {
        if (state == State.Failed)
            return;
        state = State.Failed;
        foreach (FileLoadRequest request in requests.ToArray())
            request.Invoke(name, null, FileLoadResult.Failed);
    }
}

// The loaders in progress, from the first step of their routine to its end.
public class CachedLoaderRegistry
{
    private static CachedLoaderRegistry instance;

    private readonly List<CachedLoader> loaders = new List<CachedLoader>();

    public static CachedLoaderRegistry Instance
    {
        get
        {
            if (instance == null)
                instance = new CachedLoaderRegistry();
            return instance;
        }
    }

    public List<CachedLoader> Loaders
    {
        get { return loaders; }
    }

    public void Add(CachedLoader loader)
    {
        loaders.Add(loader);
    }

    public void Remove(CachedLoader loader)
    {
        loaders.Remove(loader);
    }

    public CachedLoader Find(string name, int version)
    {
        foreach (CachedLoader loader in loaders)
            if (string.Equals(loader.name, name) && loader.version == version)
                return loader;
        return null;
    }

    public bool HasLoaders()
    {
        return loaders.Count > 0;
    }

    public void FailAll()
    {
        foreach (CachedLoader loader in loaders.ToArray())
            loader.Fail();
    }

    public bool IsDownloadingRemote()
    {
        string prefix = Endpoint.RemoteURLPrefix;
        foreach (CachedLoader loader in loaders)
            if (!string.IsNullOrEmpty(prefix) && loader.GetSourceURL().StartsWith(prefix))
                return true;
        return false;
    }
}
#endif
