/*
 * Declares one flat set of C functions through which scripts reach the store, web requests,
 * keychain, notifications, analytics, sharing and advertising. Text crosses as char pointers and
 * yes or no as NativeBool. Longer work is split into a call that starts it and others that ask for
 * its state or result. As C linkage carries no parameter types, the linker does not notice a
 * signature that differs from the managed one, so both sides have to change together.
 */
#pragma once

#include "Classes/PluginNatives.h"

#include <cstdint>

// The native plug-in functions of the services as C++ callers (tests, benchmarks) see them. The managed
// side binds each by its name.
extern "C"
{
    // Store
    intptr_t AppStoreManager_Create(NativeBool productionBuild);
    void AppStoreManager_ClearProducts();
    void AppStoreManager_AddProductID(const char* identifier);
    // Takes no identifiers itself: the products to ask about are named beforehand, one call of
    // AppStoreManager_AddProductID for each.
    void AppStoreManager_StartProductRequest();
    NativeBool AppStoreManager_GotProductData();
    int AppStoreManager_GetProductCount();
    // The product getters take a position in the list, with AppStoreManager_GetProductCount giving
    // its length.
    char* AppStoreManager_GetProductTitle(int index);
    char* AppStoreManager_GetProductDescription(int index);
    char* AppStoreManager_GetFullProductPrice(int index);
    char* AppStoreManager_GetProductPrice(int index);
    char* AppStoreManager_GetProductCurrencySymbol(int index);
    char* AppStoreManager_GetProductCurrencyCode(int index);
    char* AppStoreManager_GetProductIdentifier(int index);
    // Takes the product's identifier and not its position; AppStoreManager_GetProductIdentifier
    // turns one into the other.
    void AppStoreManager_Purchase(const char* identifier);
    char* AppStoreManager_GetTransactionResult();
    // Separate from the getter above, so reading a result and giving it up are two steps for the
    // caller.
    void AppStoreManager_ReleaseTransactionResult();
    void AppStoreManager_Destroy();
    int AppStoreManager_GetNumTransactionsInPaymentQueue();
    // HTTP slots and compressed text files
    int HTTPStartRequest(const char* url, const char* method);
    // The index in this group tells one request from another, so several can be described side by
    // side.
    void HTTPAddHeader(int index, const char* name, const char* value);
    void HTTPPostItem(int index, const char* key, const char* value);
    void HTTPSetTimeout(int index, float seconds);
    // Not the same as HTTPStartRequest, which takes the address and method and returns an int.
    // Headers, post items and the timeout have their own calls, which belong between the two.
    void HTTPStart(int index);
    NativeBool HTTPIsDone(int index);
    char* HTTPError(int index);
    int HTTPStatus(int index);
    char* HTTPResponse(int index);
    char* HTTPGetContentType(int index);
    char* HTTPGetHeader(int index, const char* name);
    char* HTTPGetCookie(int index, const char* name);
    int HTTPFinishRequest(int index);
    NativeBool ZLIBCompressTextToFile(const char* path, const char* text);
    char* ZLIBDecompressTextFromFile(const char* path);
    // Keychain, bundle, device and locale
    void KeychainCreateWrapper(const char* identifier);
    // The attribute is a bare number and each value type has its own reader and writer, so the
    // compiler cannot tell when an attribute is written as one type and read as another.
    char* KeychainReadString(int attribute);
    NativeBool KeychainReadBoolean(int attribute);
    int KeychainReadTimestamp(int attribute);
    void KeychainWriteString(int attribute, const char* value);
    void KeychainWriteBoolean(int attribute, NativeBool value);
    void KeychainWriteTimestamp(int attribute, int seconds);
    int KeychainDestroyWrapper();
    char* GetUUID();
    char* GetBundleIdentifier();
    char* GetApplicationName();
    char* GetApplicationVersion();
    char* GetDeviceType();
    char* GetDeviceOS();
    char* GetDeviceOSVersion();
    char* GetLanguages(int count);
    char* GetCurrentCurrencySymbol();
    char* GetCurrentCurrencyCode();
    char* GetCurrentLanguageCode();
    char* GetCurrentCountryCode();
    char* GetCurrentLocale();
    char* KXGetUserLocation();
    char* KXGetMacAddress();
    int GetOSUpTime();
    int GetReachability();
    NativeBool CanMakePayments();
    NativeBool CanHaveIAP();
    // Short names such as this one and Alert are global C symbols: another C function of the same
    // name in the program would clash with it, even from inside a namespace.
    void Notify(const char* text);
    void Alert(const char* message);
    NativeBool AddSkipBackupAttributeToItem(const char* path);
    // Local notifications
    int _nativeNotificationAdd(int seconds, const char* body, const char* action);
    // Cancels by number, while the functions below pick a notification by its text or its tag.
    int _nativeNotificationCancel(int number);
    int _nativeNotificationFindMatchUpdate(int seconds, const char* body, const char* action);
    int _nativeNotificationFindMatchRemoveID(const char* tag);
    // Tag, body and action share one type, so arguments in the wrong order still compile.
    int _nativeNotificationFindMatchUpdateID(int seconds, const char* tag, const char* body,
                                             const char* action);
    int _nativeNotificationFindMatchRemove(const char* body);
    int _nativeNotificationFindMatchReplace(const char* body, const char* newBody);
    int _nativeNotificationClearWrongLanguageNotifications();
    int _nativeNotificationClearAllNotifications();
    void _nativeNotificationClearNotificationNumber();
    void _nativeNotificationRequestPermissionForPush();
    // Rating prompt
    void _nativeSetAppID(int storeID);
    void _nativePromptIfShould(const char* title, const char* message, const char* acceptLabel,
                               const char* declineLabel);
    // The prompt itself returns nothing; the player's answer is asked for here.
    int _nativePromptResult();
    void _nativeTriggerRateAppPage();
    // Profiler and memory
    float Profiler_CPUTime();
    float Profiler_GPUTime();
    int get_memory_usage();
    // Analytics
    void _analyticsStartSession(const char* applicationKey);
    void _analyticsLogEvent(const char* name, NativeBool timed);
    void _analyticsLogEventWithParameters(const char* name, const char* parameters, NativeBool timed);
    // Names the event again, as no handle comes back from the call that logged it as timed.
    void _analyticsEndTimedEvent(const char* name, const char* parameters);
    void _analyticsSetUserID(const char* userID);
    void _analyticsSetAge(int age);
    void _analyticsSetGender(const char* gender);
    // The publisher's metrics and portal clients; build settings scripts may read
    void SetSystemParams(int maxMemoryUsage, int maxFileSize, int maxFiles, int initialMaxFileSize);
    void SetConnectionParams(const char* serverURL, const char* coreId);
    NativeBool StartSession(const char* preSharedKey, const char* productKey);
    void LogEvent(const char* name, const char* parameters);
    char* MetricsUpdate();
    NativeBool PortalConnect(const char* portalURL, const char* preSharedKey, const char* productKey,
                             const char* productDescription);
    char* PortalUpdate();
    void PortalSetGameCenterID(const char* playerId);
    void PortalAddSocialNetworkData(const char* network, const char* userId);
    char* PortalGetCoreID();
    char* PortalGetServiceURL(const char* name);
    char* PortalGetSwitchValue(const char* name);
    void MetricsSetFlushEventOnAppBackground(NativeBool enabled);
    void MetricsSetAppBackgroundTimeout(int seconds);
    void SetHandledResponse(NativeBool handled);
    char* GetBuildSetting(const char* name);
    // Sharing
    NativeBool CanSendEmail();
    // The body comes before the subject, as in EmailManager::SendEmail. Both are plain text
    // pointers, so a swap compiles without a warning.
    NativeBool SendEmail(const char* body, const char* subject);
    // The manager's sent flag is cleared by its read, so a caller that needs the answer twice has
    // to keep it.
    NativeBool GetSendEmailSuccessful();
    NativeBool CanSendSMS();
    NativeBool SendSMS(const char* body);
    NativeBool GetSendSMSSuccessful();
    // The expiry is text in the form that ParseSharingDate reads, such as "31-12-2030".
    NativeBool PerformFacebookSSO(const char* token, const char* expiry);
    NativeBool TokensAreValid(const char* token, const char* expiry);
    void FacebookLogout();
    void GetFacebookUserInfo();
    void GetFacebookFriendsList();
    void GetFacebookUserPermissions();
    // FacebookManager::GetFriendInfo takes an id of 1 to 32 digits and requests nothing for any
    // other text.
    void GetFacebookFriendInfo(const char* personId);
    void SendFacebookAppRequest(const char* message);
    void PostToFacebook(const char* name, const char* caption, const char* description, const char* link,
                        const char* picture);
    NativeBool GetFacebookPostSuccessful();
    NativeBool GetFacebookAppRequestSuccessful();
    NativeBool CanSendTweet();
    NativeBool SendTweet(const char* text, const char* url, const char* imagePath);
    int TweetGetResolution();
    // The answer says whether the copy was handed over. How it ended reaches the scripts later as
    // one of two "iOSEvents" calls.
    NativeBool CopyImageToCameraRoll(const char* imagePath);
    // Advertising
    void _nativeMediationInstantiate(NativeBool large);
    void _nativeMediationTriggerInterstitial();
    NativeBool _nativeMediationInterstitialHasFinished();
    int _nativeMediationCheckState();
    NativeBool _nativeMediationInterstitialHasFailed();
    void _nativeMediationPreCacheAd();
    NativeBool _nativeMediationHavePrecache();
    void _nativeMediationResetState();
    int InitialiseInterstitialNetwork();
    void RequestInterstitial();
    void ShowNetworkInterstitial();
    NativeBool HaveNetworkContentToDisplay();
    void ResetInterstitialNetworkState();
    int InitialiseContentUnits();
    void CacheContentUnit();
    void ShowContentUnit();
    NativeBool HaveContentUnitToDisplay();
    void ResetContentUnitState();
    char* SharedDeviceIdString();
    // The same advertising bridges under the binding table's names: the mediation layer, the promotion box
    // (the interstitial network) and the offer hub (the content units).
    void _nativeAdlaneInstantiate(NativeBool large);
    // Each name here is a symbol of its own, since the managed side binds by name. The eight
    // functions of this layer mirror the eight _nativeMediation ones above.
    void _nativeAdlaneTriggerInterstitial();
    NativeBool _nativeAdlaneInterstitialHasFinished();
    int _nativeAdlaneCheckState();
    NativeBool _nativeAdlaneInterstitialHasFailed();
    void _nativeAdlanePreCacheAd();
    NativeBool _nativeAdlaneHavePrecache();
    void _nativeAdlaneResetState();
    // This set has no counterpart to RequestInterstitial, while the offer hub set below mirrors
    // all five content unit functions.
    int InitialisePromobox();
    void ShowPromoboxInterstitial();
    NativeBool HavePromoboxContentToDisplay();
    void ResetPromoboxState();
    int InitialiseOfferhub();
    void CacheOfferhubInterstitial();
    void ShowOfferhubInterstitial();
    NativeBool HaveOfferhubContentToDisplay();
    void ResetOfferhubState();
}
