using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;

// The scripts' only way into the publisher's metrics and portal clients: their natives, bound by name.
// Texts cross as UTF-8; a missing URL or switch comes back as null.
#if VANTLE_ENGINE_API
public class ZorBinding : VantleEngine.MonoBehaviour
#else
public class ZorBinding
#endif
{
    [DllImport("__Internal")]
    public static extern void SetSystemParams(int maxMemoryUsage, int maxFileSize, int maxFiles, int initialMaxFileSize);
    [DllImport("__Internal")]
    public static extern void SetConnectionParams(string serverURL, string coreId);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool StartSession(string preSharedKey, string productKey);
    [DllImport("__Internal")]
    public static extern void LogEvent(string eventName, string parameters);
    [DllImport("__Internal", EntryPoint = "MetricsUpdate")]
    private static extern System.IntPtr MetricsUpdateName();

    // The per-frame steps' status names come from two small tables: each is made a string once.
    public static string MetricsUpdate()
    {
        return StatusNames.Take(MetricsUpdateName());
    }
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool PortalConnect(string portalURL, string preSharedKey, string productKey, string productDescription);
    [DllImport("__Internal", EntryPoint = "PortalUpdate")]
    private static extern System.IntPtr PortalUpdateName();

    public static string PortalUpdate()
    {
        return StatusNames.Take(PortalUpdateName());
    }
    [DllImport("__Internal")]
    public static extern void PortalSetGameCenterID(string playerId);
    [DllImport("__Internal")]
    public static extern void PortalAddSocialNetworkData(string networkName, string userId);
    [DllImport("__Internal")]
    public static extern string PortalGetCoreID();
    [DllImport("__Internal")]
    public static extern string PortalGetServiceURL(string name);
    [DllImport("__Internal")]
    public static extern string PortalGetSwitchValue(string name);
    [DllImport("__Internal")]
    public static extern void MetricsSetFlushEventOnAppBackground(bool enabled);
    [DllImport("__Internal")]
    public static extern void MetricsSetAppBackgroundTimeout(int seconds);
    [DllImport("__Internal")]
    public static extern void SetHandledResponse(bool handled);

    // The build's settings that scripts may read (the portal's address and the publisher's keys); null for
    // any other name or a missing setting.
    [DllImport("__Internal")]
    public static extern string GetBuildSetting(string name);

    // Every finished event of the game goes through here.
    public static void LogMetricsEvent(string eventName, string parameters)
    {
        LogEvent(eventName, parameters);
    }

    // One text of a dictionary: "key||value" pieces joined by "|/|".
    public static string ParametersToText(Dictionary<string, string> parameters)
    {
        var text = new StringBuilder();
        foreach (KeyValuePair<string, string> entry in parameters)
        {
            if (text.Length > 0)
                text.Append("|/|");
            text.Append(entry.Key).Append("||").Append(entry.Value);
        }
        return text.ToString();
    }
}

// Status names returned by the natives as UTF-8 copies: the copy is freed and a string kept from an earlier
// call with the same bytes is returned, so polling every frame makes no garbage.
public static class StatusNames
{
    private const int Limit = 64;
    private static readonly List<string> known = new List<string>();

    public static string Take(System.IntPtr copy)
    {
        if (copy == System.IntPtr.Zero)
            return null;
        string name = Find(copy);
        if (name == null)
        {
            name = Marshal.PtrToStringAnsi(copy);
            if (known.Count < Limit && IsAscii(name))
                known.Add(name);
        }
        Marshal.FreeHGlobal(copy);
        return name;
    }

    // Only ASCII names are compared byte for byte (the status tables hold no other).
    private static bool IsAscii(string name)
    {
        for (int i = 0; i < name.Length; ++i)
            if (name[i] >= 0x80)
                return false;
        return true;
    }

    private static string Find(System.IntPtr copy)
    {
        for (int k = 0; k < known.Count; ++k)
        {
            string name = known[k];
            int i = 0;
            while (i < name.Length && Marshal.ReadByte(copy, i) == name[i])
                ++i;
            if (i == name.Length && Marshal.ReadByte(copy, i) == 0)
                return name;
        }
        return null;
    }
}
