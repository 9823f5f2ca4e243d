#if VANTLE_ENGINE_API
using System.Collections.Generic;

// The answer of a queued call, parsed into a JSON value tree (none unless status 200 without error).
public delegate void ServerResultCallback(object answer, string error, int status, object userValue);

// The answer of a queued call as the service sent it.
public delegate void ServerRawResultCallback(string answer, string error, int status, object userValue);

// One call of the server request queue, keyed by its path.
public class QueuedServerRequest
{
    public WebRequest Request;
    public ServerResultCallback Callback;
    public ServerRawResultCallback RawCallback;
    public Dictionary<string, string> Fields;
    public object UserValue;
    public string RetryExtra;
    public string TextToSign;
    public string Path;
    public int AttemptsWithoutAnswer;

    // Hands the result to the record's own callback, raw or parsed.
    public void Deliver(string answer, string error, int status)
    {
        if (RawCallback != null)
        {
            ServerRawResultCallback raw = RawCallback;
            RawCallback = null;
            raw(answer, error, status, UserValue);
            return;
        }
        if (Callback == null)
            return;
        object parsed = null;
        if (!string.IsNullOrEmpty(answer) && status == 200 && error == null)
            parsed = WebRequest.ParseAnswer(answer);
        Callback(parsed, error, status, UserValue);
    }

    public void Dispose()
    {
        if (Request != null)
            Request.Finish();
        Request = null;
    }
}
#endif
