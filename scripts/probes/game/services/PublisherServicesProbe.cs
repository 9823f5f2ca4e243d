#if VANTLE_ENGINE_API
using VantleEngine;

// Plays the event hub's three uses of the publisher binding in a test level: at start the portal
// connection (once) and the metrics session, every frame both updates and the portal's answer applied to
// the metrics client, and a few logged events. The keys and the portal's address are build settings.
public class PublisherServicesProbe : MonoBehaviour
{
    const string MetricsServiceName = "metrics";
    static readonly string[] SwitchNames =
    {
        "ZORMetricsBackgroundTimeout", "ZORMetricsMaxNumFiles", "ZORMetricsMaxFileSize", "ZORMetricsMaxMemUsage",
        "ZORMetricsInitialMaxFileSize",
    };
    static bool portalConnected;

    string portalStatus = "";
    string metricsStatus = "";
    int frame;

    void Start()
    {
        StartPublisherSession();
        ZorBinding.LogMetricsEvent("ProbeStart", "level||0|/|frame||0///build||probe///");
    }

    void StartPublisherSession()
    {
        string preSharedKey = ZorBinding.GetBuildSetting("ZorPreSharedKey");
        string productKey = ZorBinding.GetBuildSetting("ZorProductKey");
        if (!portalConnected)
        {
            portalConnected = true;
            ZorBinding.PortalConnect(ZorBinding.GetBuildSetting("ZorPortalURL"), preSharedKey, productKey, null);
        }
        ZorBinding.StartSession(preSharedKey, productKey);
    }

    void Update()
    {
        ++frame;
        string portal = ZorBinding.PortalUpdate();
        string metrics = ZorBinding.MetricsUpdate();
        if (portal != portalStatus || metrics != metricsStatus)
            Debug.Log("PublisherServicesProbe: " + portal + " " + metrics);
        portalStatus = portal;
        metricsStatus = metrics;
        if (portal == "ZOR_PORTAL_STATUS_UPDATED_RESPONSE" ||
            (portal == "ZOR_PORTAL_STATUS_CONNECTED_SUCCESS" && metrics == "ZOR_METRICS_STATUS_OFFLINE"))
            ApplyPortalAnswer();
        if (frame == 30 || frame == 60)
            ZorBinding.LogMetricsEvent("ProbeFrame", "frame||" + frame + "///status||" + metrics + "///");
    }

    void ApplyPortalAnswer()
    {
        ZorBinding.SetConnectionParams(ZorBinding.PortalGetServiceURL(MetricsServiceName), ZorBinding.PortalGetCoreID());
        var values = new int[SwitchNames.Length];
        var parsed = new bool[SwitchNames.Length];
        for (int i = 0; i < SwitchNames.Length; ++i)
            parsed[i] = int.TryParse(ZorBinding.PortalGetSwitchValue(SwitchNames[i]), out values[i]);
        if (parsed[0])
            ZorBinding.MetricsSetAppBackgroundTimeout(values[0]);
        if (parsed[1] && parsed[2] && parsed[3] && parsed[4])
            ZorBinding.SetSystemParams(values[3], values[2], values[1], values[4]);
        ZorBinding.SetHandledResponse(true);
    }
}
#endif
