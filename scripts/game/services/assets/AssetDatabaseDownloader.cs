#if VANTLE_ENGINE_API
using System;
using JsonTree;
using VantleEngine;

// Downloads an announced asset database, checks and stages it, loads the assets it lacks on the device and
// hands over to the asset system once all of them are there.
public class AssetDatabaseDownloader : MonoBehaviour
{
    public const string DownloadPathPrefix = "databases/database-";
    public const string StagingSuffix = ".staged";
    public const int StoreScreen = 12;

    public const int Idle = 0;
    public const int Downloading = 1;
    public const int Downloaded = 2;

    public static AssetDatabaseDownloader Instance;
    public static event Action NewerApplicationRequired;

    private WWW download;
    private AssetLoaderQueue loaderQueue;
    private int state;

    public void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        loaderQueue = GetComponent<AssetLoaderQueue>();
    }

    public AssetLoaderQueue LoaderQueue
    {
        get { return loaderQueue; }
        set { loaderQueue = value; }
    }

    public bool IsBusy
    {
        get { return state != Idle; }
    }

    public int State
    {
        get { return state; }
    }

    // Drops a download under way and returns to idle.
    public void ResetDownload()
    {
        if (download != null)
            download.Dispose();
        download = null;
        state = Idle;
    }

    public bool StartDownload(int version)
    {
        if (state == Downloading)
            return true;
        if (loaderQueue != null && !loaderQueue.IsEmpty)
            loaderQueue.FailAllLoaders();
        download = new WWW(Endpoint.AssetURL(DownloadPathPrefix + version.ToString(System.Globalization.CultureInfo.InvariantCulture)));
        state = Downloading;
        return true;
    }

    // The staging file of the current account's server stack; null when that name is not a plain name.
    public string StagingPath
    {
        get
        {
            AssetDatabaseClient client = AssetDatabaseClient.Instance;
            string live = client != null ? client.CachePath : null;
            return live != null ? live + StagingSuffix : null;
        }
    }

    public void PromoteStaging()
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        string path = StagingPath;
        if (client != null && path != null)
            client.MoveFile(path);
    }

    public static void RaiseNewerApplicationRequired()
    {
        Action handlers = NewerApplicationRequired;
        if (handlers != null)
            handlers();
    }

    public void Update()
    {
        GameModeState mode = GameModeState.Instance;
        if (mode == null || mode.GetPendingMode() != 0)
            return;
        if (state == Downloading)
        {
            if (download == null || !download.isDone)
                return;
            bool done = Stage() && Apply();
            if (done)
                state = Downloaded;
            else
            {
                ReleaseDownload();
                if (loaderQueue != null)
                    loaderQueue.FailAllLoaders();
                state = Idle;
            }
        }
        else if (state == Downloaded)
        {
            if (loaderQueue != null && !loaderQueue.IsEmpty)
                return;
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if ((navigator != null && (int)navigator.GetCurrentScreenID() == StoreScreen) || PopupManager.IsAnyPopupShown())
                return;
            LocalAssetIndex index;
            if (LoadStaged(out index) != null && index.AllAvailable())
            {
                PromoteStaging();
                AssetSystemManager manager = AssetSystemManager.Instance;
                if (manager != null)
                    manager.ShowContentChangedPopup();
            }
            state = Idle;
        }
    }

    private void ReleaseDownload()
    {
        if (download != null)
            download.Dispose();
        download = null;
    }

    // A genuine database of this application version becomes the staging file.
    private bool Stage()
    {
        string error = download.error;
        if (!string.IsNullOrEmpty(error))
        {
            Debug.LogError("AssetDatabaseDownloader: the download failed: " + error);
            return false;
        }
        string text = download.text;
        var database = new AssetDatabase();
        if (!database.LoadVerified(new JsonReader(text)))
        {
            Debug.LogError("AssetDatabaseDownloader: the downloaded asset database's signature does not match; it is not used");
            return false;
        }
        if (!database.Load(text))
            return false;
        string installed = iOS.GetApplicationVersion();
        int order = VersionCheck.CompareVersions(database.GetApplicationVersion(), installed);
        if (order != 0)
        {
            Debug.Log("AssetDatabaseDownloader: the downloaded asset database belongs to application version " +
                      database.GetApplicationVersion() + ", not " + installed);
            if (order > 0)
                RaiseNewerApplicationRequired();
            return false;
        }
        string path = StagingPath;
        if (path == null)
            return false;
        FileUtils.WriteText(path, text);
        ReleaseDownload();
        return true;
    }

    // Starts a loader for every asset of the staged database that the device lacks.
    private bool Apply()
    {
        LocalAssetIndex index;
        AssetDatabase staged = LoadStaged(out index);
        if (staged == null || loaderQueue == null)
            return false;
        foreach (string name in index.MissingAssets())
        {
            int version = staged.GetEntryDefaultValue(name);
            if (CachedLoaderRegistry.Instance.Find(name, version) == null)
                new CachedLoader(name, loaderQueue, version, AssetDatabase.ListedSHA1(staged, name));
        }
        return true;
    }

    // The staged database with a fresh local index of the current quality; null when it does not parse or
    // belongs to another application version.
    internal AssetDatabase LoadStaged(out LocalAssetIndex index)
    {
        index = null;
        string path = StagingPath;
        string text;
        if (path == null || !FileUtils.ReadText(path, out text))
            return null;
        var staged = new AssetDatabase();
        if (!staged.Load(text) || VersionCheck.CompareVersions(staged.GetApplicationVersion(), iOS.GetApplicationVersion()) != 0)
            return null;
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        index = new LocalAssetIndex();
        index.QualityLevel = client != null ? client.LocalIndex.QualityLevel : AssetQuality.Low;
        index.Rebuild(staged);
        return staged;
    }
}
#endif
