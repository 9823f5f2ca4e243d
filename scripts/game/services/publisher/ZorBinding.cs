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
    [DllImport("__Internal")]
    public static extern string MetricsUpdate();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    public static extern bool PortalConnect(string portalURL, string preSharedKey, string productKey, string productDescription);
    [DllImport("__Internal")]
    public static extern string PortalUpdate();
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
