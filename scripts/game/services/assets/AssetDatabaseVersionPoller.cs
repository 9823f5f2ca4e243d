#if VANTLE_ENGINE_API
using System;
using JsonTree;
using VantleEngine;

// Asks the asset server every poll interval which asset database version is current and announces it.
public class AssetDatabaseVersionPoller : MonoBehaviour
{
    public const string RequestMethod = "GET";
    public const string VersionPathPrefix = "databases/";
    public const string VersionPathSuffix = "/version.json";
    public const string VersionKey = "version";
    public const int HomeScreen = 27;

    public static AssetDatabaseVersionPoller Instance;
    public static float PollInterval;
    public static event Action<int> VersionAvailable;

    private WebRequest request;
    private float sinceLastPoll;

    static AssetDatabaseVersionPoller()
    {
        PollInterval = 900.0f;
    }

    public void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        sinceLastPoll = 0;
    }

    public bool IsRequesting
    {
        get { return request != null; }
    }

    public float SinceLastPoll
    {
        get { return sinceLastPoll; }
    }

    // The version path of the current account's server stack; null when the stack name is not a plain name.
    public static string VersionPath()
    {
        AccountManager accounts = AccountManager.Instance;
        Account account = accounts != null ? accounts.CurrentAccount : null;
        string stack = account != null ? account.ServerStackName : Account.DefaultServerStack;
        if (!FileUtils.IsPlainName(stack))
        {
            Debug.LogError("AssetDatabaseVersionPoller: the server stack name '" + stack + "' is not a plain name; no poll");
            return null;
        }
        return VersionPathPrefix + stack + VersionPathSuffix;
    }

    public void CheckNow()
    {
        if (request != null)
            return;
        string path = VersionPath();
        if (path == null)
            return;
        request = new WebRequest(Endpoint.AssetURL(path), null, RequestMethod);
        request.Start();
    }

    // A poll under way ends with the poller, not when the collector gets to it.
    void OnDestroy()
    {
        CancelRequest();
    }

    public void CancelRequest()
    {
        if (request == null)
            return;
        request.Finish();
        request = null;
    }

    public void Update()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null && (int)navigator.GetCurrentScreenID() == HomeScreen)
            return;
        GameModeState mode = GameModeState.Instance;
        if (mode != null && mode.GetPendingMode() != 0)
            return;
        sinceLastPoll += Time.deltaTime;
        if (request == null)
        {
            if (sinceLastPoll >= PollInterval)
            {
                CheckNow();
                sinceLastPoll = 0;
            }
            return;
        }
        if (!request.IsDone)
            return;
        WebRequest done = request;
        request = null;
        JsonDict answer = done.Error == null && done.Status == 200 ? AccountSlotStore.ParseDocument(done.Response) : null;
        done.Finish();
        if (answer != null)
            Announce(answer);
    }

    // The announced version of a poll answer, when it is above 0 and someone listens.
    internal static void Announce(JsonDict answer)
    {
        Action<int> handlers = VersionAvailable;
        if (handlers == null)
            return;
        int version = answer.GetInt(VersionKey);
        if (version > 0)
            handlers(version);
    }
}
#endif
