#if VANTLE_ENGINE_API
using VantleEngine;

// The game's one way to downloadable asset bundles: requests by name with a callback and an owner, and
// releases by name and owner.
public class AssetRequestManager : MonoBehaviour
{
    public const int MaximumConcurrentDownloads = 8;

    private static AssetRequestManager instance;

    private AssetLoaderQueue queue;
    private float timer;

    public static AssetRequestManager Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public AssetLoaderQueue Queue
    {
        get { return queue; }
    }

    public void Awake()
    {
        if (instance != null)
            return;
        instance = this;
        queue = gameObject.AddComponent<AssetLoaderQueue>();
        queue.MaximumConcurrentDownloads = MaximumConcurrentDownloads;
    }

    private static int CurrentVersion(string name)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        return client != null ? client.Database.GetEntryDefaultValue(name) : 0;
    }

    public bool RequestAsset(string name, FileLoadCallback callback, object owner)
    {
        int version = CurrentVersion(name);
        CachedLoader loader = CachedLoaderRegistry.Instance.Find(name, version);
        if (loader != null && loader.HasRequest(callback, owner))
            return false;
        if (loader == null)
            loader = new CachedLoader(name, queue, version);
        loader.AddRequest(callback, owner);
        return true;
    }

    public void ReleaseAsset(string name, object owner)
    {
        int version = CurrentVersion(name);
        MemoryAsset asset = MemoryAssetCache.GetInstance().Find(name, version);
        if (asset != null)
        {
            asset.ReleaseReference();
            return;
        }
        CachedLoader loader = CachedLoaderRegistry.Instance.Find(name, version);
        if (loader != null)
            loader.RemoveRequestsOf(owner);
    }

    public void CancelRequestsOf(object owner)
    {
        foreach (CachedLoader loader in queue.Started)
            loader.RemoveRequestsOf(owner);
    }

    public void Update()
    {
        timer += Time.deltaTime;
    }
}
#endif
