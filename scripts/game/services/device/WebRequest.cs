#if VANTLE_ENGINE_API
using System.Runtime.InteropServices;
using System.Text;
using VantleEngine;

// One HTTP request on the native request slots: made for a URL, given headers and form items, started,
// then polled once per frame. Off the device no native is called and the request never completes.
public class WebRequest
{
    private const string DefaultMethod = "POST";
    private const string SimulatorDeviceType = "i386";
    private const string SessionCookie = "session";
    private const string SimulatorSessionCookie = "sim_session";
    internal const string SessionExtraCookie = "session_extra";
    private const string ErrorHeader = "X-Error";
    internal const string BadAnswer = "bad answer";

    // Slots of requests collected without Finish: the finaliser runs off the main thread, so they are
    // released by the next request made on it.
    private static readonly System.Collections.Generic.List<int> abandonedSlots = new System.Collections.Generic.List<int>();

    private AccountRequestBuilder sessionOwner;
    private string contentType;
    public string URL;
    private int slot;

    public WebRequest(string url, AccountRequestBuilder sessionOwner, string method)
    {
        this.sessionOwner = sessionOwner;
        URL = url;
        ReleaseAbandonedSlots();
        slot = StartRequest(url, string.IsNullOrEmpty(method) ? DefaultMethod : method);
    }

    ~WebRequest()
    {
        if (slot < 0)
            return;
        lock (abandonedSlots)
            abandonedSlots.Add(slot);
        slot = -1;
    }

    private static void ReleaseAbandonedSlots()
    {
        lock (abandonedSlots)
        {
            if (OnDevice)
                foreach (int abandoned in abandonedSlots)
                    HTTPFinishRequest(abandoned);
            abandonedSlots.Clear();
        }
    }

    private static bool OnDevice
    {
        get { return (int)Application.platform == 8; }
    }

    public static string SessionCookieName
    {
        get { return OnDevice && iOS.GetDeviceType() == SimulatorDeviceType ? SimulatorSessionCookie : SessionCookie; }
    }

    public int Slot
    {
        get { return slot; }
    }

    public void AddHeader(string name, string value)
    {
        AddHeader(slot, name, value);
    }

    public void PostItem(string name, string value)
    {
        PostItem(slot, name, value);
    }

    public void SetTimeout(float seconds)
    {
        SetTimeout(slot, seconds);
    }

    public void Start()
    {
        Start(slot);
    }

    public bool IsDone
    {
        get
        {
            if (!IsDoneNative(slot))
                return false;
            contentType = HTTPGetContentType(slot);
            string value = HTTPGetCookie(slot, SessionCookieName);
            string extra = HTTPGetCookie(slot, SessionExtraCookie);
            if (sessionOwner != null && value != null)
                sessionOwner.SetSession(WWW.UnEscapeURL(value), extra == null ? null : WWW.UnEscapeURL(extra));
            return true;
        }
    }

    public int Status
    {
        get { return OnDevice ? HTTPStatus(slot) : 0; }
    }

    public string Response
    {
        get { return OnDevice ? HTTPResponse(slot) : null; }
    }

    public string ContentType
    {
        get { return contentType; }
    }

    public string Error
    {
        get
        {
            if (!OnDevice)
                return null;
            string header = GetHeader(ErrorHeader);
            return header ?? HTTPError(slot);
        }
    }

    // Header names in their canonical form: each hyphen-separated part capitalised.
    public static string CanonicalHeaderName(string name)
    {
        string[] parts = name.Split('-');
        var text = new StringBuilder();
        for (int i = 0; i < parts.Length; ++i)
        {
            if (i > 0)
                text.Append('-');
            string part = parts[i];
            if (part.Length > 0)
                text.Append(char.ToUpperInvariant(part[0])).Append(part.Substring(1).ToLowerInvariant());
        }
        return text.ToString();
    }

    public string GetHeader(string name)
    {
        return OnDevice ? HTTPGetHeader(slot, CanonicalHeaderName(name)) : null;
    }

    public object TryParse(out string error, out int status)
    {
        error = Error;
        status = Status;
        if (error != null || status != 200)
            return null;
        object parsed = ParseAnswer(Response);
        if (parsed == null)
            error = BadAnswer;
        return parsed;
    }

    // An answer text as a JSON value tree; null when it is no JSON.
    internal static object ParseAnswer(string text)
    {
        if (string.IsNullOrEmpty(text))
            return null;
        try
        {
            return JsonTree.JsonMapper.ToObject(text);
        }
        catch (System.Exception)
        {
            return null;
        }
    }

    public void Finish()
    {
        if (slot < 0)
            return;
        if (OnDevice)
            HTTPFinishRequest(slot);
        slot = -1;
    }

    // Device-only wrappers of the natives.
    public static int StartRequest(string url, string method)
    {
        return OnDevice ? HTTPStartRequest(url, method) : 0;
    }

    public static void AddHeader(int slot, string name, string value)
    {
        if (OnDevice)
            HTTPAddHeader(slot, name, value);
    }

    public static void PostItem(int slot, string name, string value)
    {
        if (OnDevice)
            HTTPPostItem(slot, name, value);
    }

    public static void Start(int slot)
    {
        if (OnDevice)
            HTTPStart(slot);
    }

    public static bool IsDoneNative(int slot)
    {
        return OnDevice && HTTPIsDone(slot);
    }

    public static void SetTimeout(int slot, float seconds)
    {
        if (OnDevice)
            HTTPSetTimeout(slot, seconds);
    }

    [DllImport("__Internal")]
    internal static extern int HTTPStartRequest(string url, string method);
    [DllImport("__Internal")]
    internal static extern void HTTPAddHeader(int index, string name, string value);
    [DllImport("__Internal")]
    internal static extern void HTTPPostItem(int index, string key, string value);
    [DllImport("__Internal")]
    internal static extern void HTTPSetTimeout(int index, float seconds);
    [DllImport("__Internal")]
    internal static extern void HTTPStart(int index);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    internal static extern bool HTTPIsDone(int index);
    [DllImport("__Internal")]
    internal static extern string HTTPError(int index);
    [DllImport("__Internal")]
    internal static extern int HTTPStatus(int index);
    [DllImport("__Internal")]
    internal static extern string HTTPResponse(int index);
    [DllImport("__Internal")]
    internal static extern string HTTPGetContentType(int index);
    [DllImport("__Internal")]
    internal static extern string HTTPGetHeader(int index, string name);
    [DllImport("__Internal")]
    internal static extern string HTTPGetCookie(int index, string name);
    [DllImport("__Internal")]
    internal static extern int HTTPFinishRequest(int index);
}
#endif
