#pragma once

#include "Classes/ZorMetrics.h"

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// The publisher's portal client: connects with the product's keys and the device's and player's facts, and
// keeps the answer (core id, service URLs, switches, update frequency) cached in Documents/ZorPortal. A
// fresh cache stands in for a connection; the answer is refreshed once a day while the game runs, failed
// connections are retried. One client per process, main thread only.
class ZorPortal
{
public:
    enum State
    {
        kStateNone = 0,
        kStateInProgress = 1,
        kStateFailedToConnect = 2,
        kStateConnectedWithError = 3,
        kStateConnected = 4,
        kStateUpdatedResponse = 5,
    };
    static const char* GetStatusName(int state);

    static bool Connect(const std::string& portalURL, const std::string& preSharedKey,
                        const std::string& productKey, const std::string& productDescription);
    static int Update();
    static std::string GetCoreID();
    // False when the answer holds nothing under the name.
    static bool GetServiceURL(const std::string& name, std::string& url);
    static bool GetSwitchValue(const std::string& name, std::string& value);
    static void SetHandledUpdatedResponse(bool handled);
    static void SetGameCenterID(const std::string& playerId);
    static void SetPushNotificationData(const std::vector<uint8_t>& token, bool badges, bool alerts,
                                        bool sounds);
    static void AddSocialNetworkData(const std::string& network, const std::string& userId);
    static void SetCachedResponseFolder(const std::string& folder);
    static void SetAutoRetryConnectionEnabled(bool enabled);
    static void SetRetryConnectionTime(int seconds);
    static void SetHTTPConnectionTimeout(int seconds);
    static void RegisterErrorLogCallback(ZorErrorLogCallback callback);
    static void LogError(const std::string& message);

    // Inner operations
    static bool Initialise(const std::string& portalURL, const std::string& preSharedKey,
                           const std::string& productKey, const std::string& productDescription,
                           std::string& cachedCoreId);
    static void Deinitialise();
    static std::string GetLineProtocol(const std::string& coreId);
    static void RetryConnect();
    static void TriggerRetryConnect(double seconds);
    static bool ShouldConnectToPortal(std::string& cachedCoreId);
    // The device id of the keychain item, made and stored when missing; false when none could be stored.
    static bool GetDeviceID(const std::string& identifier, const std::string& accessGroup, std::string& id);
    // The answer's bytes as the sanitised answer and its JSON text; false when they are rejected.
    static bool ValidateAndSanitizePortalResponse(const std::string& bytes, nlohmann::json& sanitised,
                                                  std::string& text);
    static void SetPortalResponse(const nlohmann::json& answer);
    static bool SavePortalResponse(const std::string& text);
    static bool LoadPortalResponse(nlohmann::json& answer);
    static void InvalidateAndDeleteCachedPortalResponse();
    static void SetSystemPropertiesFromPortalResponse();
    static std::string GetCachedResponsePath();

    // What the tests read of the state.
    static int GetState();
    static bool IsInitialised();
    static bool IsRetryArmed();
    static double GetRetryCountdown();
    static int GetRefreshInterval();
    static long GetUpdateFrequency();
    static long GetTimeStamp();
    static const std::string& GetDeviceLine();
    static const std::string& GetDeviceId();
    static int GetNetworkStatus();
    // Deinitialises and restores every default, as a new process would.
    static void Reset();
};
