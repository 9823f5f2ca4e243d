#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// Runs the game's further calls to its account service one at a time, behind a synchronised account: a
// lost authorisation waits for a new account request, a server error pauses the queue for 900 s, calls
// without an answer are sent again (after five quick retries, every 5 s).
public class ServerRequestQueue : MonoBehaviour
{
    internal const float ServerErrorPause = 900f;
    internal const float RetryPause = 5f;
    internal const int QuickRetries = 5;
    private const string FailurePrefix = "The call ";
    private const string FailureSuffix = " was cancelled: the account changed";

    public static ServerRequestQueue Instance;

    private readonly List<QueuedServerRequest> queue = new List<QueuedServerRequest>();
    private bool authorisationLost;
    private float wait;

    void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        AccountManager.CurrentAccountChanged += FailAll;
    }

    // A call still under way is finished with its queue: left to the collector, its slot would be released
    // later by number, when that number may already be another call's, which then reads as done without an
    // answer and is sent again.
    void OnDestroy()
    {
        foreach (QueuedServerRequest record in queue)
            record.Dispose();
        if (Instance != this)
            return;
        AccountManager.CurrentAccountChanged -= FailAll;
        Instance = null;
    }

    public int Count
    {
        get { return queue.Count; }
    }

    public bool AuthorisationLost
    {
        get { return authorisationLost; }
    }

    public float Wait
    {
        get { return wait; }
    }

    public void EnqueueParsed(string path, string retryExtra, Dictionary<string, string> fields, ServerResultCallback callback,
                              object userValue, string textToSign)
    {
        Enqueue(new QueuedServerRequest
        {
            Path = path, RetryExtra = retryExtra, Fields = fields, Callback = callback, UserValue = userValue, TextToSign = textToSign,
        });
    }

    public void EnqueueRaw(string path, string retryExtra, Dictionary<string, string> fields, ServerRawResultCallback callback,
                           object userValue, string textToSign)
    {
        Enqueue(new QueuedServerRequest
        {
            Path = path, RetryExtra = retryExtra, Fields = fields, RawCallback = callback, UserValue = userValue, TextToSign = textToSign,
        });
    }

    private void Enqueue(QueuedServerRequest record)
    {
        queue.RemoveAll(queued => queued.Path == record.Path && queued.Request == null);
        queue.Add(record);
    }

    void Update()
    {
        wait -= Time.deltaTime;
        if (wait < 0f)
            wait = 0f;
        GameModeState mode = GameModeState.Instance;
        if (gameObject.active && (mode == null || !mode.IsChanging))
            Process();
    }

    public bool IsSending()
    {
        return queue.Count > 0 && queue[0].Request != null;
    }

    public bool IsRetrying()
    {
        return queue.Count > 0 && queue[0].AttemptsWithoutAnswer > 0;
    }

    public bool IsWaiting()
    {
        return wait > 0f;
    }

    // Every queued call ends at once, through its own callback, with status 0.
    public void FailAll()
    {
        var failed = new List<QueuedServerRequest>(queue);
        queue.Clear();
        foreach (QueuedServerRequest record in failed)
        {
            record.Dispose();
            string error = FailurePrefix + record.Path + FailureSuffix;
            if (record.RawCallback != null)
                record.Deliver(null, error, 0);
            else if (record.Callback != null)
                record.Callback(null, error, 0, record.UserValue);
        }
    }

    internal void Process()
    {
        if (wait > 0f)
            return;
        AccountManager manager = AccountManager.Instance;
        if (manager == null)
            return;
        if (manager.IsSynchronised && !authorisationLost)
        {
            if (!ReachabilityMonitor.IsReachable())
                return;
            if (queue.Count > 0)
                Step(manager);
            return;
        }
        switch (manager.State)
        {
            case AccountManager.Idle:
                authorisationLost = false;
                manager.StartAccountRequest();
                break;
            case AccountManager.NoConnection:
                wait = RetryPause;
                manager.ReturnToIdle();
                break;
            case AccountManager.Running:
            case AccountManager.RequestError:
                break;
            default:
                wait = ServerErrorPause;
                manager.ReturnToIdle();
                break;
        }
    }

    private void Step(AccountManager manager)
    {
        QueuedServerRequest record = queue[0];
        if (record.Request == null)
        {
            Debug.Log("ServerRequestQueue: sending " + record.Path);
            record.Request = manager.Builder.CreateFormRequest(record.Path, record.Fields, record.TextToSign);
            return;
        }
        if (!record.Request.IsDone)
            return;
        int status = record.Request.Status;
        if (status == 401)
        {
            authorisationLost = true;
            record.Dispose();
            return;
        }
        if (status == 0)
        {
            record.Dispose();
            if (++record.AttemptsWithoutAnswer > QuickRetries)
                wait = RetryPause;
            return;
        }
        if (status >= 400)
        {
            Debug.LogWarning("ServerRequestQueue: " + record.Path + " failed with status " + status);
            wait = ServerErrorPause;
        }
        record.Deliver(record.Request.Response, record.Request.Error, status);
        record.Dispose();
        queue.Remove(record);
    }
}
#endif
