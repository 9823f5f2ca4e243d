#include "Classes/ZorPortal.h"
#include "Classes/DeviceLocale.h"
#include "Classes/ZorPortalAnswer.h"
#include "Classes/ZorShared.h"
#include "Platform/Device/AtomicFileWrite.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/URLLoading.h"
#include "Platform/Services/Keychain.h"
#include "Platform/Services/ServiceAsk.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <uuid/uuid.h>

namespace
{
const char* const kZorPortalStatusNames[] = {
    "ZOR_PORTAL_STATUS_CONNECTION_NONE",   "ZOR_PORTAL_STATUS_CONNECTION_IN_PROGRESS",
    "ZOR_PORTAL_STATUS_FAILED_TO_CONNECT", "ZOR_PORTAL_STATUS_CONNECTED_WITH_ERROR",
    "ZOR_PORTAL_STATUS_CONNECTED_SUCCESS", "ZOR_PORTAL_STATUS_UPDATED_RESPONSE"};
const char* const kZorPortalDeviceIdentifier = "zvdeviceid";
// An answer larger than this is not an answer of the portal.
const size_t kZorPortalMaxAnswerBytes = 4u * 1024u * 1024u;

class ZorPortalHTTP : public URLConnectionDelegate
{
public:
    void DidReceiveResponse(int64_t expectedLength) override;
    void DidReceiveData(const void* data, size_t length) override;
    void DidFinishLoading() override;
    void DidFail(const std::string& error) override;
    std::string buffer;
    URLConnection* connection = nullptr;
    bool refused = false; // the status was not 200
};

struct ZorPortalState
{
    // Settings
    std::string folderName = "ZorPortal";
    bool autoRetry = true;
    int retryDelay = 300;
    int httpTimeout = 20;
    int refreshInterval = 86400;
    ZorErrorLogCallback errorLog = nullptr;

    // The answer in force
    std::string coreId;
    nlohmann::json urls = nlohmann::json::object();
    nlohmann::json switches = nlohmann::json::object();
    long updateFrequency = 0;
    long timeStamp = 0;

    // Player data
    std::string playerId;
    std::vector<uint8_t> pushToken;
    bool hasPushToken = false;
    bool badges = false, alerts = false, sounds = false;
    std::map<std::string, std::string> social;
    bool dataChanged = false;

    // Fixed at initialisation
    std::string portalURL, preSharedKey, productKey, productDescription, deviceId, deviceLine, folder;
    std::string cachedCoreId;
    bool initialised = false;
    bool shouldConnect = false;
    bool firstConnect = true;

    int state = ZorPortal::kStateNone;
    bool retryArmed = false;
    double retryCountdown = 0.0;
    bool refresh = false;
    bool updatedAnswer = false;
    time_t lastConnection = 0;
    int networkStatus = 0;
    double lastClock = 0.0;

    std::unique_ptr<URLConnection> connection;
    std::unique_ptr<ZorPortalHTTP> http;
    std::unique_ptr<ZorPortalReachability> reachability;
    std::vector<int> observers;
};

ZorPortalState* gZorPortal = nullptr;

ZorPortalState& Portal()
{
    if (gZorPortal == nullptr)
        gZorPortal = new ZorPortalState();
    return *gZorPortal;
}

bool IsZorPortalRequestRunning(const ZorPortalState& p)
{
    return p.connection && p.connection->IsRunning();
}

// The text a value gives when read as a text: texts as they are, other values as JSON.
std::string ZorPortalValueText(const nlohmann::json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

void StartZorPortalRequest(ZorPortalState& p, const std::string& coreId)
{
    URLRequest request;
    request.url = p.portalURL;
    request.post = true;
    const std::string body = ZorPortal::GetLineProtocol(coreId);
    request.body.assign(body.begin(), body.end());
    request.timeout = p.httpTimeout;
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (p.connection)
        p.connection->Cancel();
    p.http.reset(new ZorPortalHTTP());
    p.connection.reset(new URLConnection(request, p.http.get()));
    p.http->connection = p.connection.get();
    p.state = ZorPortal::kStateInProgress;
}

void CancelZorPortalRequest(ZorPortalState& p, bool rearm)
{
    p.state = ZorPortal::kStateFailedToConnect;
    p.connection->Cancel();
    if (rearm)
        ZorPortal::TriggerRetryConnect(p.retryDelay);
}

void ZorPortalReachabilityChanged(ZorReachability* monitor)
{
    ZorPortalState& p = Portal();
    if (monitor != p.reachability.get())
        return;
    p.networkStatus = monitor->GetStatus();
    if (p.networkStatus == 0 && IsZorPortalRequestRunning(p))
        CancelZorPortalRequest(p, true);
}

void RegisterZorPortalObservers(ZorPortalState& p)
{
    p.observers.push_back(AddDeviceNotificationObserver(kZorApplicationDidEnterBackground,
                                                        [](const void*)
                                                        {
                                                            ZorPortalState& s = Portal();
                                                            if (IsZorPortalRequestRunning(s))
                                                                CancelZorPortalRequest(s, true);
                                                        }));
    p.observers.push_back(AddDeviceNotificationObserver(kZorApplicationWillTerminate,
                                                        [](const void*)
                                                        {
                                                            ZorPortalState& s = Portal();
                                                            if (IsZorPortalRequestRunning(s))
                                                                CancelZorPortalRequest(s, false);
                                                        }));
}

std::string NewZorDeviceUUID()
{
    uuid_t bytes;
    uuid_generate(bytes);
    char text[37];
    uuid_unparse_upper(bytes, text);
    return text;
}

std::string ZorScreenResolution()
{
    const float scale = GetMainScreenScale();
    const int width = (int)(GetMainScreenWidth() * scale), height = (int)(GetMainScreenHeight() * scale);
    return width > 0 && height > 0 ? FormatString("%dx%d", width, height) : std::string("0x0");
}

std::string BuildZorDeviceLine(const ZorPortalState& p)
{
    const DeviceFacts& facts = GetDeviceFacts();
    std::string country;
    GetLocaleCountryCode(facts.locale, country);
    const std::string language = facts.languages.empty() ? std::string() : facts.languages[0];
    return "protocolVersion=" + ZorURLEncode("2") + "&productVersion=" + ZorURLEncode(facts.bundleVersion) +
           "&productDesc=" + ZorURLEncode(p.productDescription) +
           "&deviceType=" + ZorURLEncode(facts.machine) + "&deviceOS=" + ZorURLEncode("iPhone OS") +
           "&deviceOSVersion=" + ZorURLEncode(facts.systemVersion) +
           "&deviceResolution=" + ZorURLEncode(ZorScreenResolution()) +
           "&countryCode=" + ZorURLEncode(country) + "&utcOffset=" + ZorURLEncode(ZorUTCOffsetText()) +
           "&language=" + ZorURLEncode(language);
}
} // namespace

void ZorPortalHTTP::DidReceiveResponse(int64_t)
{
    if (connection->GetResponseHead().GetStatus() == 200)
        return;
    refused = true;
    Portal().state = ZorPortal::kStateFailedToConnect;
    ZorPortal::TriggerRetryConnect(Portal().retryDelay);
}

void ZorPortalHTTP::DidReceiveData(const void* data, size_t length)
{
    if (buffer.size() + length > kZorPortalMaxAnswerBytes)
    {
        buffer.clear();
        refused = true;
        Portal().state = ZorPortal::kStateConnectedWithError;
        ZorPortal::TriggerRetryConnect(Portal().retryDelay);
        connection->Cancel();
        Portal().refresh = false;
        return;
    }
    buffer.append(static_cast<const char*>(data), length);
}

void ZorPortalHTTP::DidFinishLoading()
{
    ZorPortalState& p = Portal();
    // The body of a refused answer is read but never taken for an answer.
    if (!refused)
    {
        nlohmann::json sanitised;
        std::string text;
        if (buffer.empty() || !ZorPortal::ValidateAndSanitizePortalResponse(buffer, sanitised, text))
        {
            p.state = ZorPortal::kStateConnectedWithError;
            ZorPortal::TriggerRetryConnect(p.retryDelay);
        }
        else
        {
            ZorPortal::SetPortalResponse(sanitised);
            ZorPortal::SetSystemPropertiesFromPortalResponse();
            ZorPortal::SavePortalResponse(text);
            p.state = ZorPortal::kStateConnected;
            p.lastConnection = ZorNow();
            if (p.refresh)
                p.updatedAnswer = true;
        }
    }
    buffer.clear();
    p.refresh = false;
}

void ZorPortalHTTP::DidFail(const std::string&)
{
    Portal().state = ZorPortal::kStateFailedToConnect;
    ZorPortal::TriggerRetryConnect(Portal().retryDelay);
}

const char* ZorPortal::GetStatusName(int state)
{
    return state >= 0 && state < 6 ? kZorPortalStatusNames[state] : kZorPortalStatusNames[0];
}

bool ZorPortal::Connect(const std::string& portalURL, const std::string& preSharedKey,
                        const std::string& productKey, const std::string& productDescription)
{
    ZorPortalState& p = Portal();
    if (portalURL.empty())
    {
        SayServiceOffline("Publisher portal", "the build names no ZorPortalURL; metrics stay on the device");
        return false;
    }
    if (p.state == kStateInProgress || p.state == kStateConnected || preSharedKey.empty() ||
        productKey.empty())
        return false;
    if (!p.initialised &&
        !Initialise(portalURL, preSharedKey, productKey, productDescription, p.cachedCoreId))
    {
        Deinitialise();
        return false;
    }
    if (p.shouldConnect)
    {
        StartZorPortalRequest(p, p.firstConnect ? p.cachedCoreId : std::string());
    }
    else
    {
        p.state = kStateConnected;
        p.lastConnection = ZorNow();
    }
    p.firstConnect = false;
    p.dataChanged = false;
    return true;
}

bool ZorPortal::Initialise(const std::string& portalURL, const std::string& preSharedKey,
                           const std::string& productKey, const std::string& productDescription,
                           std::string& cachedCoreId)
{
    ZorPortalState& p = Portal();
    p.urls = nlohmann::json::object();
    p.switches = nlohmann::json::object();
    if (!ZorPrepareDocumentsFolder(p.folderName, p.folder))
        return false;
    RegisterZorPortalObservers(p);
    // The keychain's shared group is the application's own here.
    if (!GetDeviceID(kZorPortalDeviceIdentifier, GetDeviceFacts().bundleIdentifier, p.deviceId) &&
        !GetDeviceID(kZorPortalDeviceIdentifier, std::string(), p.deviceId))
        LogError("ZorPortal: the keychain holds no device id");
    p.portalURL = portalURL;
    p.preSharedKey = preSharedKey;
    p.productKey = productKey;
    p.productDescription = productDescription;
    p.deviceLine = BuildZorDeviceLine(p);
    p.lastClock = ZorClockSeconds();
    p.initialised = true;
    p.shouldConnect = ShouldConnectToPortal(cachedCoreId);
    p.reachability.reset(new ZorPortalReachability(ZorReachabilityHost(portalURL)));
    p.reachability->StartNotifier(&ZorPortalReachabilityChanged);
    p.networkStatus = p.reachability->GetStatus();
    return true;
}

void ZorPortal::Deinitialise()
{
    ZorPortalState& p = Portal();
    for (int observer : p.observers)
        RemoveDeviceNotificationObserver(observer);
    p.observers.clear();
    if (p.connection)
        p.connection->Cancel();
    p.connection.reset();
    p.http.reset();
    p.reachability.reset();
    p.coreId.clear();
    p.urls = nlohmann::json::object();
    p.switches = nlohmann::json::object();
    p.updateFrequency = 0;
    p.timeStamp = 0;
    p.playerId.clear();
    p.pushToken.clear();
    p.hasPushToken = false;
    p.social.clear();
    p.shouldConnect = false;
    p.initialised = false;
    p.state = kStateNone;
    p.retryArmed = false;
    p.refresh = false;
    p.updatedAnswer = false;
    p.networkStatus = 0;
}

std::string ZorPortal::GetLineProtocol(const std::string& coreId)
{
    ZorPortalState& p = Portal();
    const std::string hash = ZorSHA1Hex(coreId + p.deviceId + p.playerId + p.productKey + p.preSharedKey);
    std::string token, pushData;
    if (p.hasPushToken)
    {
        static const char kHex[] = "0123456789abcdef";
        for (uint8_t byte : p.pushToken)
        {
            token += kHex[byte >> 4];
            token += kHex[byte & 15];
        }
        pushData = FormatString("{\"badges\":\"%s\", \"alerts\":\"%s\", \"sounds\":\"%s\"}",
                                p.badges ? "on" : "off", p.alerts ? "on" : "off", p.sounds ? "on" : "off");
    }
    const std::string social = p.social.empty() ? std::string() : nlohmann::json(p.social).dump();
    return p.deviceLine + "&playerId=" + ZorURLEncode(p.playerId) +
           "&zvClientId=" + ZorURLEncode(p.deviceId) + "&macAddr=" + ZorURLEncode("") +
           "&zvCoreId=" + ZorURLEncode(coreId) + "&productName=" + ZorURLEncode(p.productKey) +
           "&securityHash=" + ZorURLEncode(hash) + "&pnsToken=" + ZorURLEncode(token) +
           "&pnsData=" + ZorURLEncode(pushData) + "&socialData=" + ZorURLEncode(social) +
           "&clientUtc=" + ZorURLEncode(std::to_string(ZorGetCurrentUTCTime()));
}

void ZorPortal::RetryConnect()
{
    ZorPortalState& p = Portal();
    p.retryArmed = false;
    StartZorPortalRequest(p, p.coreId);
}

void ZorPortal::TriggerRetryConnect(double seconds)
{
    ZorPortalState& p = Portal();
    if (!p.autoRetry)
        return;
    p.retryArmed = true;
    p.retryCountdown = seconds;
}

bool ZorPortal::ShouldConnectToPortal(std::string& cachedCoreId)
{
    ZorPortalState& p = Portal();
    WaitForDurableWrites(GetCachedResponsePath());
    if (!IsFileCreated(GetCachedResponsePath()))
        return true;
    nlohmann::json cached;
    if (LoadPortalResponse(cached))
    {
        SetPortalResponse(cached);
        SetSystemPropertiesFromPortalResponse();
        cachedCoreId = p.coreId;
        // A time stamp so far off that the age overflows makes the answer stale.
        long age = 0;
        if (!__builtin_sub_overflow(ZorGetCurrentUTCTime(), p.timeStamp, &age) && p.updateFrequency >= age)
            return p.urls.empty();
    }
    InvalidateAndDeleteCachedPortalResponse();
    return true;
}

bool ZorPortal::GetDeviceID(const std::string& identifier, const std::string& accessGroup, std::string& id)
{
    KeychainItem item = ReadKeychainItem(identifier);
    const bool found = !item.strings.empty() || !item.booleans.empty() || !item.dates.empty();
    if (found)
    {
        auto value = item.strings.find("value");
        if (value != item.strings.end() && !value->second.empty())
        {
            id = value->second;
            return true;
        }
    }
    else
    {
        item = KeychainItem();
        for (const char* empty : {"label", "description", "value"})
            item.strings[empty] = std::string();
        for (const char* named : {"generic", "account", "service"})
            item.strings[named] = identifier;
        if (!accessGroup.empty())
            item.strings["accessGroup"] = accessGroup;
    }
    const std::string fresh = NewZorDeviceUUID();
    item.strings["value"] = fresh;
    if (!WriteKeychainItem(identifier, item))
        return false;
    id = fresh;
    return true;
}

bool ZorPortal::ValidateAndSanitizePortalResponse(const std::string& bytes, nlohmann::json& sanitised,
                                                  std::string& text)
{
    return SanitizeZorPortalAnswer(bytes, ZorGetCurrentUTCTime(), sanitised, text);
}

void ZorPortal::SetPortalResponse(const nlohmann::json& answer)
{
    ZorPortalState& p = Portal();
    if (!answer.is_object())
        return;
    auto coreId = answer.find("zvCoreId");
    if (coreId != answer.end() && coreId->is_string())
        p.coreId = coreId->get<std::string>();
    auto urls = answer.find("urls");
    if (urls != answer.end() && urls->is_object())
        p.urls = *urls;
    auto frequency = answer.find("updateFrequency");
    if (frequency != answer.end() && frequency->is_number())
        p.updateFrequency = (long)ZorPortalNumberAsInteger(*frequency);
    auto switches = answer.find("switches");
    if (switches != answer.end() && switches->is_object())
        p.switches = *switches;
    auto stamp = answer.find("timeStamp");
    if (stamp != answer.end() && stamp->is_number())
        p.timeStamp = (long)ZorPortalNumberAsInteger(*stamp);
}

bool ZorPortal::SavePortalResponse(const std::string& text)
{
    // Written on the durable writer thread, which logs a failure.
    QueueFileWriteAtomically(GetCachedResponsePath(), text, 0600,
                             "ZorPortal: the answer could not be cached");
    return true;
}

bool ZorPortal::LoadPortalResponse(nlohmann::json& answer)
{
    std::string text;
    WaitForDurableWrites(GetCachedResponsePath());
    if (!ReadTextFile(text, GetCachedResponsePath()))
        return false;
    answer = nlohmann::json::parse(text, nullptr, false);
    return !answer.is_discarded() && answer.is_object();
}

void ZorPortal::InvalidateAndDeleteCachedPortalResponse()
{
    ZorPortalState& p = Portal();
    p.urls = nlohmann::json::object();
    p.switches = nlohmann::json::object();
    p.coreId.clear();
    p.updateFrequency = 0;
    p.timeStamp = 0;
    WaitForDurableWrites(GetCachedResponsePath());
    DeleteFileOrDirectory(GetCachedResponsePath());
}

void ZorPortal::SetSystemPropertiesFromPortalResponse()
{
    ZorPortalState& p = Portal();
    auto refresh = p.switches.find("ZORPortalRefreshTime");
    if (refresh == p.switches.end())
        return;
    long long seconds = 0;
    if (refresh->is_string())
        seconds = ZorLeadingInteger(refresh->get<std::string>());
    else if (refresh->is_number())
        seconds = ZorPortalNumberAsInteger(*refresh);
    if (seconds > 0)
        p.refreshInterval = (int)std::min<long long>(seconds, INT_MAX);
}

std::string ZorPortal::GetCachedResponsePath()
{
    ZorPortalState& p = Portal();
    return p.folder + "/portal.response";
}

int ZorPortal::Update()
{
    ZorPortalState& p = Portal();
    const double now = ZorClockSeconds();
    const double e = now - p.lastClock;
    p.lastClock = now;
    if (p.state == kStateConnected && !p.updatedAnswer)
    {
        if (p.dataChanged || (double)(ZorNow() - p.lastConnection) > (double)p.refreshInterval)
        {
            if (p.retryArmed && p.retryCountdown <= 0.0)
            {
                p.refresh = true;
                RetryConnect();
            }
            else if (p.retryArmed)
                p.retryCountdown -= e;
            else
                TriggerRetryConnect(3.0);
        }
        p.dataChanged = false;
    }
    else if (p.autoRetry && p.retryArmed)
    {
        if (p.retryCountdown > 0.0)
            p.retryCountdown -= e;
        else if (p.networkStatus != 0)
            RetryConnect();
        else
            TriggerRetryConnect(p.retryDelay);
    }
    return p.updatedAnswer ? kStateUpdatedResponse : p.state;
}

std::string ZorPortal::GetCoreID()
{
    return Portal().coreId;
}

bool ZorPortal::GetServiceURL(const std::string& name, std::string& url)
{
    const nlohmann::json& urls = Portal().urls;
    auto it = urls.find(name);
    if (it == urls.end())
        return false;
    url = ZorPortalValueText(*it);
    return true;
}

bool ZorPortal::GetSwitchValue(const std::string& name, std::string& value)
{
    const nlohmann::json& switches = Portal().switches;
    auto it = switches.find(name);
    if (it == switches.end())
        return false;
    value = ZorPortalValueText(*it);
    return true;
}

void ZorPortal::SetHandledUpdatedResponse(bool handled)
{
    Portal().updatedAnswer = !handled;
}

void ZorPortal::SetGameCenterID(const std::string& playerId)
{
    ZorPortalState& p = Portal();
    p.playerId = playerId;
    if (p.state == kStateConnected)
        p.dataChanged = true;
}

void ZorPortal::SetPushNotificationData(const std::vector<uint8_t>& token, bool badges, bool alerts,
                                        bool sounds)
{
    ZorPortalState& p = Portal();
    p.pushToken = token;
    p.hasPushToken = true;
    p.badges = badges;
    p.alerts = alerts;
    p.sounds = sounds;
    if (p.state == kStateConnected)
        p.dataChanged = true;
}

void ZorPortal::AddSocialNetworkData(const std::string& network, const std::string& userId)
{
    ZorPortalState& p = Portal();
    p.social[network] = userId;
    if (p.state == kStateConnected)
        p.dataChanged = true;
}

void ZorPortal::SetCachedResponseFolder(const std::string& folder)
{
    ZorPortalState& p = Portal();
    if (p.state == kStateNone)
        p.folderName = folder;
}

void ZorPortal::SetAutoRetryConnectionEnabled(bool enabled)
{
    Portal().autoRetry = enabled;
}

void ZorPortal::SetRetryConnectionTime(int seconds)
{
    Portal().retryDelay = seconds;
}

void ZorPortal::SetHTTPConnectionTimeout(int seconds)
{
    Portal().httpTimeout = seconds;
}

void ZorPortal::RegisterErrorLogCallback(ZorErrorLogCallback callback)
{
    Portal().errorLog = callback;
}

void ZorPortal::LogError(const std::string& message)
{
    ZorCallErrorLog(Portal().errorLog, message);
}

int ZorPortal::GetState()
{
    return Portal().state;
}

bool ZorPortal::IsInitialised()
{
    return Portal().initialised;
}

bool ZorPortal::IsRetryArmed()
{
    return Portal().retryArmed;
}

double ZorPortal::GetRetryCountdown()
{
    return Portal().retryCountdown;
}

int ZorPortal::GetRefreshInterval()
{
    return Portal().refreshInterval;
}

long ZorPortal::GetUpdateFrequency()
{
    return Portal().updateFrequency;
}

long ZorPortal::GetTimeStamp()
{
    return Portal().timeStamp;
}

const std::string& ZorPortal::GetDeviceLine()
{
    return Portal().deviceLine;
}

const std::string& ZorPortal::GetDeviceId()
{
    return Portal().deviceId;
}

int ZorPortal::GetNetworkStatus()
{
    return Portal().networkStatus;
}

void ZorPortal::Reset()
{
    Deinitialise();
    delete gZorPortal;
    gZorPortal = nullptr;
}
