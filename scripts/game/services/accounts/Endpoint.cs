using System.Collections.Generic;

// The servers the game talks to: three stacks, each with an asset server, a service address and a secure
// switch. The addresses and the remote-URL prefix are settings of the build; stack 0 is the one read.
public static class Endpoint
{
    public enum ServerStackEnum
    {
        Stack0 = 0,
        Stack1 = 1,
        Stack2 = 2,
    }

    internal static readonly Dictionary<ServerStackEnum, string> ServiceServers = new Dictionary<ServerStackEnum, string>();
    internal static readonly Dictionary<ServerStackEnum, bool> StackFlags = new Dictionary<ServerStackEnum, bool>();
    internal static readonly Dictionary<ServerStackEnum, string> AssetServers = new Dictionary<ServerStackEnum, string>();
    internal static string RemotePrefix;

    static Endpoint()
    {
        foreach (ServerStackEnum stack in new[] { ServerStackEnum.Stack1, ServerStackEnum.Stack2, ServerStackEnum.Stack0 })
        {
            int n = (int)stack;
            ServiceServers[stack] = Setting("ServiceServer" + n);
            StackFlags[stack] = false;
            AssetServers[stack] = Setting("AssetServer" + n);
        }
        RemotePrefix = CheckedRemotePrefix(Setting("RemoteURLPrefix"));
    }

    // Remote assets travel over https only: another scheme is refused and https used in its place.
    internal static string CheckedRemotePrefix(string prefix)
    {
        if (string.IsNullOrEmpty(prefix) || prefix.StartsWith("https://", System.StringComparison.OrdinalIgnoreCase))
            return prefix;
#if VANTLE_ENGINE_API
        VantleEngine.Debug.LogError("The build's RemoteURLPrefix setting is not an https address; https:// is used");
#endif
        return "https://";
    }

    private static string Setting(string name)
    {
        return ZorBinding.GetBuildSetting(name) ?? "";
    }

    public static string AssetServer()
    {
        return AssetServers[ServerStackEnum.Stack0];
    }

    public static string ServiceServer()
    {
        return ServiceServers[ServerStackEnum.Stack0];
    }

    public static bool StackFlag()
    {
        return StackFlags[ServerStackEnum.Stack0];
    }

    public static string RemoteURLPrefix
    {
        get { return RemotePrefix; }
    }

    // The empty text when the build names no asset server: offline, nothing is asked of an empty host.
    public static string AssetURL(string path)
    {
        string server = AssetServer();
        if (string.IsNullOrEmpty(server))
        {
#if VANTLE_ENGINE_API
            if (!assetServerOfflineSaid)
                VantleEngine.Debug.Log("Asset server: offline (the build names no AssetServer0); assets come from the device only");
#endif
            assetServerOfflineSaid = true;
            return "";
        }
        return RemotePrefix + server + "/" + path;
    }

    private static bool assetServerOfflineSaid;

    public static string ServiceURL(string path)
    {
        string url = ServiceServer();
        if (!string.IsNullOrEmpty(path))
            url += "/" + path + "/";
        return url;
    }

    public static string ServiceURL()
    {
        return ServiceURL("");
    }
}
