#if VANTLE_ENGINE_API
using System.Collections.Generic;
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

    // Slots of requests collected without Finish, with their tickets: the finaliser runs off the main thread,
    // so they are released by the next request made on it.
    private static readonly List<KeyValuePair<int, long>> abandonedSlots = new List<KeyValuePair<int, long>>();
    // The ticket of the request each slot number was last handed to (main thread). A slot is released only
    // for the request that holds it: when the device's slots started afresh, a number may be another
    // request's by now, which would otherwise read as done without an answer and be sent again.
    private static readonly Dictionary<int, long> slotTickets = new Dictionary<int, long>();
    private static long lastTicket;

    private AccountRequestBuilder sessionOwner;
    private string contentType;
    public string URL;
    private int slot;
    private readonly long ticket;

    public WebRequest(string url, AccountRequestBuilder sessionOwner, string method)
    {
        this.sessionOwner = sessionOwner;
        URL = url;
        ticket = ++lastTicket;
        ReleaseAbandonedSlots();
        slot = StartRequest(url, string.IsNullOrEmpty(method) ? DefaultMethod : method);
        if (OnDevice && slot >= 0)
            slotTickets[slot] = ticket;
    }

    ~WebRequest()
    {
        if (slot < 0)
            return;
        lock (abandonedSlots)
            abandonedSlots.Add(new KeyValuePair<int, long>(slot, ticket));
        slot = -1;
    }

    private static void ReleaseAbandonedSlots()
    {
        lock (abandonedSlots)
        {
            if (OnDevice)
                foreach (KeyValuePair<int, long> abandoned in abandonedSlots)
                    if (HoldsSlot(abandoned.Key, abandoned.Value))
                    {
                        slotTickets.Remove(abandoned.Key);
                        HTTPFinishRequest(abandoned.Key);
                    }
            abandonedSlots.Clear();
        }
    }

    private static bool HoldsSlot(int slot, long ticket)
    {
        long holder;
        return slot >= 0 && slotTickets.TryGetValue(slot, out holder) && holder == ticket;
    }

    // Whether the native slot is still this request's (off the device there is none to lose).
    private bool OwnsSlot
    {
        get { return !OnDevice || HoldsSlot(slot, ticket); }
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
        if (OwnsSlot)
            AddHeader(slot, name, value);
    }

    public void PostItem(string name, string value)
    {
        if (OwnsSlot)
            PostItem(slot, name, value);
    }

    public void SetTimeout(float seconds)
    {
        if (OwnsSlot)
            SetTimeout(slot, seconds);
    }

    public void Start()
    {
        if (OwnsSlot)
            Start(slot);
    }

    public bool IsDone
    {
        get
        {
            // A request that lost its slot has nothing more to come: done, without an answer.
            if (!OwnsSlot)
                return true;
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
        get { return OnDevice && OwnsSlot ? HTTPStatus(slot) : 0; }
    }

    public string Response
    {
        get { return OnDevice && OwnsSlot ? HTTPResponse(slot) : null; }
    }

    public string ContentType
    {
        get { return contentType; }
    }

    public string Error
    {
        get
        {
            if (!OnDevice || !OwnsSlot)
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
        return OnDevice && OwnsSlot ? HTTPGetHeader(slot, CanonicalHeaderName(name)) : null;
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
        if (OnDevice && OwnsSlot)
        {
            slotTickets.Remove(slot);
            HTTPFinishRequest(slot);
        }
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
