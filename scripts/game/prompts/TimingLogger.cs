using System.Collections.Generic;
using JsonTree;
using VantleEngine;

// One recorded event: its name and the session time it was recorded at.
public class TimingEntry
{
    public string eventName;
    public float time;

    public TimingEntry(string eventName, float time)
    {
        this.eventName = eventName;
        this.time = time;
    }
}

// Records named events with their session time for chosen players (a game-services identifier with the
// build's prefix, or an account the server grants it) and uploads every entry since the session start every
// 60 s and when the application enters the background. The upload goes through the service queue, over
// https, and the player's identifier is never written to the log.
public class TimingLogger : MonoBehaviour
{
    public const float FlushPeriod = 60f;
    public const int PrefixLength = 9;
    public const string PrefixSetting = "TimingLogPrefix";
    public const string EntriesField = "timings";
    public const string PlayerField = "player";
    public const string EndpointKey = "timing";
    public const string SessionStartEvent = "SessionStart";
    public const string SecondInstanceError = "TimingLogger: a second timing logger is ignored";
    public const string EmptyPayloadError = "TimingLogger: the entries gave an empty upload";
    public const string NoQueueError = "TimingLogger: no service queue for the upload";

    public List<TimingEntry> entries;
    public float sessionTime;
    public float sinceFlush;

    public static TimingLogger instance;

    private static string prefix;
    private bool noQueueSaid;

    public TimingLogger()
    {
        entries = new List<TimingEntry>();
    }

    // The build's nine-character prefix; an empty or missing setting enables no player by prefix.
    public static string Prefix
    {
        get
        {
            if (prefix == null)
                prefix = ZorBinding.GetBuildSetting(PrefixSetting) ?? "";
            return prefix;
        }
        set { prefix = value; }
    }

    public void Awake()
    {
        if (instance != null)
        {
            Debug.LogError(SecondInstanceError);
            return;
        }
        instance = this;
        iOSEvents.OnApplicationDidEnterBackground += OnEnterBackground;
    }

    public void OnDestroy()
    {
        if (!ReferenceEquals(instance, this))
            return;
        iOSEvents.OnApplicationDidEnterBackground -= OnEnterBackground;
        instance = null;
    }

    public void OnEnterBackground()
    {
        Flush();
    }

    public void Update()
    {
        Advance(Time.deltaTime);
    }

    public void Advance(float seconds)
    {
        sessionTime += seconds;
        sinceFlush += seconds;
        if (sinceFlush > FlushPeriod)
            Flush();
    }

    private static string PlayerId()
    {
        Kobrix_GameCenterController services = Kobrix_GameCenterController.Instance;
        return services != null ? services.PlayerId() ?? "" : "";
    }

    private static int Grant()
    {
        AccountManager accounts = AccountManager.Instance;
        Account account = accounts != null ? accounts.CurrentAccount : null;
        return account != null ? account.TimingLogGrant : 0;
    }

    public static bool IsEnabledFor(string playerId, string buildPrefix, int grant)
    {
        if (grant > 0)
            return true;
        if (string.IsNullOrEmpty(buildPrefix))
            return false;
        string id = playerId ?? "";
        string head = id.Length > PrefixLength ? id.Substring(0, PrefixLength) : id;
        return head == buildPrefix;
    }

    public void Record(string eventName)
    {
        if (!IsEnabledFor(PlayerId(), Prefix, Grant()))
            return;
        if (eventName == EntriesField)
            return;
        if (eventName == SessionStartEvent)
            Clear();
        entries.Add(new TimingEntry(eventName, sessionTime));
    }

    public void Clear()
    {
        sessionTime = 0f;
        sinceFlush = 0f;
        entries.Clear();
    }

    // The entries as the upload carries them.
    public string Payload()
    {
        return JsonMapper.ToJson(entries);
    }

    public void Flush()
    {
        sinceFlush = 0f;
        if (entries.Count == 0)
            return;
        string payload = Payload();
        var fields = new Dictionary<string, string>();
        fields[EntriesField] = payload;
        fields[PlayerField] = PlayerId();
        if (string.IsNullOrEmpty(payload))
            Debug.LogError(EmptyPayloadError);
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        if (queue == null)
        {
            if (!noQueueSaid)
                Debug.LogError(NoQueueError);
            noQueueSaid = true;
            return;
        }
        queue.EnqueueRaw(EndpointKey, "", fields, null, null, "");
    }
}
