/*
 * Connects the game's exported natives to three advertising SDKs and turns the SDKs' callbacks
 * into integer states that the natives can poll. Mediation callbacks arrive at the root view
 * controller, which forwards them to AdManager; the other two bridges own delegate objects that
 * write their bridge's state directly. VantleInit has to supply the controller before
 * InitAdManager, since without it no mediation manager is made and requests end as failed. The
 * natives near the end are thin forwards, and a second set of exported names leads to the same
 * functions.
 */
#include "Classes/AdBridges.h"
#include "Classes/BuildConfiguration.h"
#include "Classes/PluginNatives.h"
#include "Classes/ServiceNatives.h"
#include "Classes/ShellViews.h"
#include "Classes/XCCaller.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Keeps the latest event only: a click replaces kAdvertFullScreen, and kAdvertBackFromFullScreen
// follows once the dismissal is reported.
int gAdvertState = kAdvertIdle;
// Both letter cases pass, so a hexadecimal key is accepted whichever way the build writes it.
const char* const kAdHexDigits = "0123456789abcdefABCDEF";
const char* const kAdDecimalDigits = "0123456789";
const char* const kAdLettersAndDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Folds a missing and a malformed setting into the empty string, so callers hand that to the SDK
// instead of branching. The warning has been logged by then.
std::string AdAccountSetting(const char* name, size_t length, const char* characters)
{
    std::string value;
    if (!ReadAdAccountSetting(name, length, characters, value))
        return std::string();
    return value;
}
} // namespace

// The caller's value is written on success only; after a false result it still holds what it held
// before.
bool ReadAdAccountSetting(const std::string& name, size_t length, const char* characters, std::string& value)
{
    std::string text;
    // The tests run left to right, so the text is examined only once it was read. With length 19
    // and decimal digits, 18 digits fail on the size, and 19 characters with a letter among them
    // fail on the search, which gives npos only when every character is in the set.
    if (!ReadBuildSetting(name, text) || text.size() != length ||
        text.find_first_not_of(characters) != std::string::npos)
    {
        WarningString("The build has no valid " + name + " setting; its advertising network gets no account");
        return false;
    }
    value = text;
    return true;
}

AdManager& AdManager::SharedManager()
{
    static AdManager manager;
    return manager;
}

void AdManager::InitAdManager(bool)
{
    // Converting a null controller gives a null delegate, so one test covers the case of
    // VantleInit not having been called.
    MediationAdDelegate* delegate = m_Controller;
    if (delegate == nullptr)
    {
        WarningString("The mediation manager needs the root view controller");
        return;
    }
    // The new manager is constructed before reset destroys an earlier one, so for a moment both
    // can exist.
    m_MediationManager.reset(new MediationAdManager(delegate));
}

void AdManager::TriggerInterstitial()
{
    LogString("Mediation: show an advertisement");
    // Recorded before the SDK is asked, so that a result reported from within Refresh replaces
    // this value and is not overwritten by it.
    gAdvertState = kAdvertShowRequested;
    if (!m_MediationManager)
    {
        // Nothing can show it: the advertisement fails, so whoever waits for it ends.
        FailedToLoad();
        return;
    }
    m_MediationManager->SetPaused(false);
    m_MediationManager->Refresh();
}

void AdManager::RequestCacheAd()
{
    LogString("Mediation: precache an advertisement");
    // As with a show, the request is recorded first, so an answer that comes during Precache stays
    // visible.
    gAdvertState = kAdvertPrecacheRequested;
    if (m_MediationManager)
        m_MediationManager->Precache();
    else
        FailedToLoad();
}

int AdManager::GetAdvertState() const
{
    return gAdvertState;
}

// Reading does not clear the state: the answer stays true until ResetState, a new request or
// another callback moves it.
bool AdManager::InterstitialHasFinished() const
{
    return gAdvertState == kAdvertBackFromFullScreen;
}

// A failed precache and a failed show both end in this one value, so the poller has to know which
// of the two it asked for.
bool AdManager::InterstitialHasFailed() const
{
    return gAdvertState == kAdvertFailedToLoad;
}

// Reports the last event, not the SDK's cache: once TriggerInterstitial has moved the state from 2
// to 3, this is false.
bool AdManager::HavePrecacheAd() const
{
    return gAdvertState == kAdvertPrecached;
}

// Clears the state alone; unlike Reset, it keeps the mediation manager and the controller, so
// requests still work afterwards.
void AdManager::ResetState()
{
    gAdvertState = kAdvertIdle;
}

void AdManager::DidPrecacheAd()
{
    LogString("Mediation: advertisement precached");
    gAdvertState = kAdvertPrecached;
}

void AdManager::FailedToLoad()
{
    LogString("Mediation: failed to load");
    gAdvertState = kAdvertFailedToLoad;
}

void AdManager::AdvertWasClicked()
{
    gAdvertState = kAdvertClicked;
}

void AdManager::GoToFullScreen()
{
    LogString("Mediation: the advertisement is shown");
    gAdvertState = kAdvertFullScreen;
}

void AdManager::BackFromFullScreen()
{
    LogString("Mediation: the advertisement finished");
    gAdvertState = kAdvertBackFromFullScreen;
}

// Leaves the state as it is; the precached state is set by DidPrecacheAd alone.
void AdManager::DidLoad(bool interstitial)
{
    LogString(interstitial ? "IS INTERSTITAL" : "NOT INTERSTITAL");
}

// The setting is read again at each call, so an id that is not exactly 22 letters or digits gives
// the empty string and a warning every time.
std::string AdManager::PublisherId() const
{
    return AdAccountSetting("MediationPublisherId", 22, kAdLettersAndDigits);
}

std::string AdManager::GetZone() const
{
    return AdAccountSetting("MediationZoneId", 19, kAdDecimalDigits);
}

void AdManager::AnchorPoint(float& x, float& y) const
{
    // Both outputs are set before the early return, so the caller has defined values without a
    // controller or a view. Bounds of 480 by 320 give the point 240, 160.
    x = y = 0;
    if (m_Controller == nullptr || m_Controller->GetView() == nullptr)
        return;
    const ShellRect& bounds = m_Controller->GetView()->GetBounds();
    x = bounds.width / 2;
    y = bounds.height / 2;
}

// Gives 0 without a controller, a value outside the 1 to 4 used for real orientations.
int AdManager::CurrentOrientation() const
{
    return m_Controller ? m_Controller->CurrentOrientation() : 0;
}

// After this InitAdManager refuses to make a manager until VantleInit has supplied a controller
// again.
void AdManager::Reset()
{
    m_MediationManager.reset();
    m_Controller = nullptr;
    gAdvertState = kAdvertIdle;
}

// Says yes whatever the state is, so the bridge does not hold back a display.
bool InterstitialNetworkDelegates::InterstitialShouldDisplay()
{
    LogString("Interstitial network: display the interstitial");
    return true;
}

void InterstitialNetworkDelegates::InterstitialDidFailToLoad()
{
    LogString("Interstitial network: failed to load");
    InterstitialNetworkBridge::SharedManager().state = 2;
}

void InterstitialNetworkDelegates::InterstitialDidDismiss()
{
    LogString("Interstitial network: dismissed");
    // Idle is stored before the script is told, so a Request made in answer to the callback does
    // not have its state 1 wiped out.
    InterstitialNetworkBridge::SharedManager().state = 0;
    XCCallerCall("InterstitialNetworkInterface:InterstitialAdDismissedCallback");
}

// Closing and clicking bring the state back to idle without calling the script; the dismissal is
// the event the script hears of.
void InterstitialNetworkDelegates::InterstitialDidClose()
{
    LogString("Interstitial network: closed");
    InterstitialNetworkBridge::SharedManager().state = 0;
}

void InterstitialNetworkDelegates::InterstitialDidClick()
{
    LogString("Interstitial network: clicked");
    InterstitialNetworkBridge::SharedManager().state = 0;
}

InterstitialNetworkBridge& InterstitialNetworkBridge::SharedManager()
{
    static InterstitialNetworkBridge bridge;
    return bridge;
}

// The account values and the delegate are in place before StartSession. The result is 1 even with
// bad settings, which reach the network as empty strings.
int InterstitialNetworkBridge::Initialise()
{
    LogString("Interstitial network: initialise");
    m_Delegates.reset(new InterstitialNetworkDelegates());
    InterstitialNetwork& network = InterstitialNetwork::Shared();
    network.SetAppId(AdAccountSetting("InterstitialAppId", 24, kAdHexDigits));
    network.SetAppSignature(AdAccountSetting("InterstitialAppSignature", 40, kAdHexDigits));
    // The network gets a plain pointer while m_Delegates keeps the ownership, which is why Reset
    // withdraws the pointer before it frees the object.
    network.SetDelegate(m_Delegates.get());
    state = 0;
    network.StartSession();
    return 1;
}

void InterstitialNetworkBridge::Request()
{
    LogString("Interstitial network: cache an interstitial");
    InterstitialNetwork::Shared().CacheInterstitial();
    state = 1;
}

// The state is left alone here; the delegate's callbacks move it as the display ends or fails.
void InterstitialNetworkBridge::Show()
{
    LogString("Interstitial network: show the interstitial");
    InterstitialNetwork::Shared().ShowInterstitial();
}

// This bridge has no state for a ready interstitial, so the network itself is asked.
bool InterstitialNetworkBridge::HaveContent() const
{
    return InterstitialNetwork::Shared().HasCachedInterstitial();
}

void InterstitialNetworkBridge::Reset()
{
    InterstitialNetwork::Shared().SetDelegate(nullptr);
    m_Delegates.reset();
    state = 0;
}

// State 2 is what HaveContent looks for, and it also makes Cache return early.
void ContentUnitRequestDelegate::ContentReceived()
{
    LogString("Content unit: content received");
    ContentUnitBridge::SharedManager().state = 2;
}

void ContentUnitRequestDelegate::ContentFailed(const std::string& error)
{
    LogString("Content unit: failed: " + error);
    ContentUnitBridge::SharedManager().state = 3;
}

void ContentUnitRequestDelegate::ContentDismissed(ContentDismissType type)
{
    LogString(type == kContentDismissNoContent     ? "Content unit: dismissed, no content"
              : type == kContentDismissNativeClose ? "Content unit: dismissed by the close button"
                                                   : "Content unit: dismissed");
    // A dismissal for lack of content counts as a failure, 3, and the other kinds as idle, 0. The
    // script is called in both cases, so whoever waits for the unit is released.
    ContentUnitBridge::SharedManager().state = type == kContentDismissNoContent ? 3 : 0;
    XCCallerCall("ContentUnitInterface:ContentUnitDismissedCallback");
}

ContentUnitBridge& ContentUnitBridge::SharedManager()
{
    static ContentUnitBridge bridge;
    return bridge;
}

int ContentUnitBridge::Initialise()
{
    LogString("Content unit: initialise");
    OpenContentUnits(AdAccountSetting("ContentUnitAppToken", 32, kAdHexDigits),
                     AdAccountSetting("ContentUnitSecret", 32, kAdHexDigits));
    m_Delegate.reset(new ContentUnitRequestDelegate());
    state = 0;
    return 1;
}

// Content that is ready is not requested again. From states 0, 1 and 3 a new request replaces the
// old one.
void ContentUnitBridge::Cache()
{
    LogString("Content unit: cache");
    if (state == 2)
        return;
    state = 1;
    // Reset drops the delegate, so it is made again here and Cache works without another
    // Initialise. It must exist before the request, which takes its plain pointer.
    if (!m_Delegate)
        m_Delegate.reset(new ContentUnitRequestDelegate());
    m_Request.reset(new ContentUnitRequest(AdAccountSetting("ContentUnitAppToken", 32, kAdHexDigits),
                                           AdAccountSetting("ContentUnitSecret", 32, kAdHexDigits),
                                           "general_test", m_Delegate.get()));
    m_Request->Preload();
}

void ContentUnitBridge::Show()
{
    LogString("Content unit: show");
    if (m_Request)
        m_Request->Send();
    // The unit counts as used: HaveContent turns false and the next Cache preloads a new one.
    state = 0;
}

// The request goes first because it was given a plain pointer to the delegate.
void ContentUnitBridge::Reset()
{
    m_Request.reset();
    m_Delegate.reset();
    state = 0;
}

PLUGIN_NATIVE void _nativeMediationInstantiate(NativeBool large)
{
    AdManager::SharedManager().InitAdManager(large != 0);
}

PLUGIN_NATIVE void _nativeMediationTriggerInterstitial()
{
    AdManager::SharedManager().TriggerInterstitial();
}

PLUGIN_NATIVE NativeBool _nativeMediationInterstitialHasFinished()
{
    return ToNativeBool(AdManager::SharedManager().InterstitialHasFinished());
}

// The number goes out unchanged, so the values of the mediation states are part of the contract
// with the calling scripts.
PLUGIN_NATIVE int _nativeMediationCheckState()
{
    return AdManager::SharedManager().GetAdvertState();
}

PLUGIN_NATIVE NativeBool _nativeMediationInterstitialHasFailed()
{
    return ToNativeBool(AdManager::SharedManager().InterstitialHasFailed());
}

PLUGIN_NATIVE void _nativeMediationPreCacheAd()
{
    AdManager::SharedManager().RequestCacheAd();
}

PLUGIN_NATIVE NativeBool _nativeMediationHavePrecache()
{
    return ToNativeBool(AdManager::SharedManager().HavePrecacheAd());
}

PLUGIN_NATIVE void _nativeMediationResetState()
{
    AdManager::SharedManager().ResetState();
}

PLUGIN_NATIVE int InitialiseInterstitialNetwork()
{
    return InterstitialNetworkBridge::SharedManager().Initialise();
}

PLUGIN_NATIVE void RequestInterstitial()
{
    InterstitialNetworkBridge::SharedManager().Request();
}

PLUGIN_NATIVE void ShowNetworkInterstitial()
{
    InterstitialNetworkBridge::SharedManager().Show();
}

PLUGIN_NATIVE NativeBool HaveNetworkContentToDisplay()
{
    return ToNativeBool(InterstitialNetworkBridge::SharedManager().HaveContent());
}

PLUGIN_NATIVE void ResetInterstitialNetworkState()
{
    InterstitialNetworkBridge::SharedManager().ResetState();
}

PLUGIN_NATIVE int InitialiseContentUnits()
{
    return ContentUnitBridge::SharedManager().Initialise();
}

PLUGIN_NATIVE void CacheContentUnit()
{
    ContentUnitBridge::SharedManager().Cache();
}

PLUGIN_NATIVE void ShowContentUnit()
{
    ContentUnitBridge::SharedManager().Show();
}

PLUGIN_NATIVE NativeBool HaveContentUnitToDisplay()
{
    return ToNativeBool(ContentUnitBridge::SharedManager().HaveContent());
}

// Only the state is cleared. A unit already received then no longer counts as ready, and the next
// CacheContentUnit replaces its request.
PLUGIN_NATIVE void ResetContentUnitState()
{
    ContentUnitBridge::SharedManager().ResetState();
}

// From here to ResetOfferhubState each native forwards to a function above, so both names work on
// the same bridge and state.
PLUGIN_NATIVE void _nativeAdlaneInstantiate(NativeBool large)
{
    _nativeMediationInstantiate(large);
}

PLUGIN_NATIVE void _nativeAdlaneTriggerInterstitial()
{
    _nativeMediationTriggerInterstitial();
}

PLUGIN_NATIVE NativeBool _nativeAdlaneInterstitialHasFinished()
{
    return _nativeMediationInterstitialHasFinished();
}

PLUGIN_NATIVE int _nativeAdlaneCheckState()
{
    return _nativeMediationCheckState();
}

PLUGIN_NATIVE NativeBool _nativeAdlaneInterstitialHasFailed()
{
    return _nativeMediationInterstitialHasFailed();
}

PLUGIN_NATIVE void _nativeAdlanePreCacheAd()
{
    _nativeMediationPreCacheAd();
}

PLUGIN_NATIVE NativeBool _nativeAdlaneHavePrecache()
{
    return _nativeMediationHavePrecache();
}

PLUGIN_NATIVE void _nativeAdlaneResetState()
{
    _nativeMediationResetState();
}

PLUGIN_NATIVE int InitialisePromobox()
{
    return InitialiseInterstitialNetwork();
}

PLUGIN_NATIVE void ShowPromoboxInterstitial()
{
    ShowNetworkInterstitial();
}

PLUGIN_NATIVE NativeBool HavePromoboxContentToDisplay()
{
    return HaveNetworkContentToDisplay();
}

PLUGIN_NATIVE void ResetPromoboxState()
{
    ResetInterstitialNetworkState();
}

PLUGIN_NATIVE int InitialiseOfferhub()
{
    return InitialiseContentUnits();
}

PLUGIN_NATIVE void CacheOfferhubInterstitial()
{
    CacheContentUnit();
}

PLUGIN_NATIVE void ShowOfferhubInterstitial()
{
    ShowContentUnit();
}

PLUGIN_NATIVE NativeBool HaveOfferhubContentToDisplay()
{
    return HaveContentUnitToDisplay();
}

PLUGIN_NATIVE void ResetOfferhubState()
{
    ResetContentUnitState();
}

PLUGIN_NATIVE char* SharedDeviceIdString()
{
    return CopyResultString(GetDeviceFacts().deviceIdentifier);
}

// InitAdManager registers the controller as the SDK's delegate, so the SDK's questions and events
// arrive in these methods. They pass straight to the shared AdManager, and the controller keeps no
// advertising state.
std::string VantleViewController::MediationPublisherId()
{
    return AdManager::SharedManager().PublisherId();
}

std::string VantleViewController::MediationZone()
{
    return AdManager::SharedManager().GetZone();
}

std::vector<std::string> VantleViewController::MediationAdSizes()
{
    return AdManager::SharedManager().AdSizes();
}

int VantleViewController::MediationAnchor()
{
    return AdManager::SharedManager().Anchor();
}

int VantleViewController::MediationDefaultSessionLife()
{
    return AdManager::SharedManager().DefaultSessionLife();
}

void VantleViewController::MediationDidPrecache()
{
    AdManager::SharedManager().DidPrecacheAd();
}

void VantleViewController::MediationDidLoad(bool interstitial)
{
    AdManager::SharedManager().DidLoad(interstitial);
}

void VantleViewController::MediationFailedToLoad()
{
    AdManager::SharedManager().FailedToLoad();
}

void VantleViewController::MediationPresentFullScreen()
{
    AdManager::SharedManager().GoToFullScreen();
}

// This event is what makes InterstitialHasFinished true.
void VantleViewController::MediationDismissFullScreen()
{
    AdManager::SharedManager().BackFromFullScreen();
}

void VantleViewController::MediationClicked()
{
    AdManager::SharedManager().AdvertWasClicked();
}
