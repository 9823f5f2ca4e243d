/*
 * Exports the functions through which scripts drive the metrics client and the portal client and
 * read chosen build settings. The wrappers keep no state of their own: text arguments pass through
 * NativeArgumentText, the call goes on to ZorMetrics or ZorPortal, and texts go back through
 * CopyResultString. Build settings take a separate path, where the name must be in a fixed list
 * before the value is looked up.
 */
#include "Classes/PublisherNatives.h"
#include "Classes/BuildConfiguration.h"
#include "Classes/PluginNatives.h"
#include "Classes/ZorMetrics.h"
#include "Classes/ZorPortal.h"
#include "Runtime/Utilities/LogAssert.h"

#include <vector>

namespace
{
// The build settings a script may read: the publisher's portal address and keys, the account service's
// signing key and the servers' addresses.
const char* const kScriptReadableBuildSettings[] = {
    "ZorPortalURL",    "ZorPreSharedKey",     "ZorProductKey", "AccountSigningKey", "ServiceServer0",
    "ServiceServer1",  "ServiceServer2",      "AssetServer0",  "AssetServer1",      "AssetServer2",
    "RemoteURLPrefix", "AnalyticsProductKey", "StorePageURL"};

} // namespace

bool IsScriptReadableBuildSetting(const std::string& name)
{
    // The whole name must match, including case: "ServiceServer2" is found, "serviceserver2" and
    // "ServiceServer" are not. A setting that scripts need has to be added to the list above.
    for (const char* readable : kScriptReadableBuildSettings)
        if (name == readable)
            return true;
    return false;
}

PLUGIN_NATIVE void SetSystemParams(int maxMemoryUsage, int maxFileSize, int maxFiles, int initialMaxFileSize)
{
    ZorMetrics::SetSystemParams(maxMemoryUsage, maxFileSize, maxFiles, initialMaxFileSize);
}

PLUGIN_NATIVE void SetConnectionParams(const char* serverURL, const char* coreId)
{
    ZorMetrics::SetConnectionParams(NativeArgumentText(serverURL), NativeArgumentText(coreId));
}

PLUGIN_NATIVE NativeBool StartSession(const char* preSharedKey, const char* productKey)
{
    return ToNativeBool(
        ZorMetrics::StartSession(NativeArgumentText(preSharedKey), NativeArgumentText(productKey)));
}

PLUGIN_NATIVE void LogEvent(const char* name, const char* parameters)
{
    // The flat text becomes a dictionary before the client gets it. Even an empty parameter text
    // gives one entry, the empty key with the empty value.
    ZorMetrics::LogEvent(NativeArgumentText(name), ParseZorBindingParameters(NativeArgumentText(parameters)));
}

PLUGIN_NATIVE char* MetricsUpdate()
{
    // One call does both jobs: it runs the client's update and returns the name of the status
    // which that update gave.
    return CopyResultString(ZorMetrics::GetStatusName(ZorMetrics::Update()));
}

PLUGIN_NATIVE NativeBool PortalConnect(const char* portalURL, const char* preSharedKey,
                                       const char* productKey, const char* productDescription)
{
    return ToNativeBool(ZorPortal::Connect(NativeArgumentText(portalURL), NativeArgumentText(preSharedKey),
                                           NativeArgumentText(productKey),
                                           NativeArgumentText(productDescription)));
}

PLUGIN_NATIVE char* PortalUpdate()
{
    return CopyResultString(ZorPortal::GetStatusName(ZorPortal::Update()));
}

PLUGIN_NATIVE void PortalSetGameCenterID(const char* playerId)
{
    ZorPortal::SetGameCenterID(NativeArgumentText(playerId));
}

PLUGIN_NATIVE void PortalAddSocialNetworkData(const char* network, const char* userId)
{
    ZorPortal::AddSocialNetworkData(NativeArgumentText(network), NativeArgumentText(userId));
}

PLUGIN_NATIVE char* PortalGetCoreID()
{
    return CopyResultString(ZorPortal::GetCoreID());
}

PLUGIN_NATIVE char* PortalGetServiceURL(const char* name)
{
    std::string url;
    // A failed lookup gives the script null; url is used only after a successful one.
    return ZorPortal::GetServiceURL(NativeArgumentText(name), url) ? CopyResultString(url) : nullptr;
}

PLUGIN_NATIVE char* PortalGetSwitchValue(const char* name)
{
    std::string value;
    return ZorPortal::GetSwitchValue(NativeArgumentText(name), value) ? CopyResultString(value) : nullptr;
}

PLUGIN_NATIVE void MetricsSetFlushEventOnAppBackground(NativeBool enabled)
{
    // Any value other than 0 counts as true.
    ZorMetrics::SetFlushEventsOnAppBackground(enabled != 0);
}

PLUGIN_NATIVE void MetricsSetAppBackgroundTimeout(int seconds)
{
    ZorMetrics::SetAppBackgroundTimeout(seconds);
}

PLUGIN_NATIVE void SetHandledResponse(NativeBool handled)
{
    ZorPortal::SetHandledUpdatedResponse(handled != 0);
}

PLUGIN_NATIVE char* GetBuildSetting(const char* name)
{
    const std::string key = NativeArgumentText(name);
    // The name is checked before the lookup, so a refused one never reaches ReadBuildSetting. Both
    // a refused and an unset name return null, but only the refusal logs this warning.
    if (!IsScriptReadableBuildSetting(key))
    {
        WarningString(
            FormatString("GetBuildSetting: the setting '%s' is not readable by scripts", key.c_str()));
        return nullptr;
    }
    std::string value;
    return ReadBuildSetting(key, value) ? CopyResultString(value) : nullptr;
}
