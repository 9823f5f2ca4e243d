#pragma once

#include "Platform/Services/AdNetworks.h"

#include <memory>
#include <string>
#include <vector>

class VantleViewController;

// The advertising bridges behind the advertising natives: the mediation bridge (AdManager), the
// interstitial network's and the content units'. Each is a shared instance made on first use with one
// integer state moved by its SDK's callbacks. The networks' account values are the build settings
// "MediationPublisherId", "MediationZoneId", "InterstitialAppId", "InterstitialAppSignature",
// "ContentUnitAppToken" and "ContentUnitSecret" (a missing or malformed one is logged by name, never by
// value). Main thread only.

// Mediation states.
enum
{
    kAdvertIdle = 0,
    kAdvertPrecacheRequested = 1,
    kAdvertPrecached = 2,
    kAdvertShowRequested = 3,
    kAdvertFullScreen = 4,
    kAdvertBackFromFullScreen = 5,
    kAdvertClicked = 6,
    kAdvertFailedToLoad = 7,
};

class AdManager
{
public:
    static AdManager& SharedManager();
    void VantleInit(VantleViewController* controller) { m_Controller = controller; }
    // Makes the SDK's manager with the root view controller as its delegate.
    void InitAdManager(bool large);
    void TriggerInterstitial();
    void RequestCacheAd();
    int GetAdvertState() const;
    bool InterstitialHasFinished() const;
    bool InterstitialHasFailed() const;
    bool HavePrecacheAd() const;
    void ResetState();
    MediationAdManager* GetMediationManager() { return m_MediationManager.get(); }

    // Called through the root view controller.
    void DidPrecacheAd();
    void FailedToLoad();
    void AdvertWasClicked();
    void GoToFullScreen();
    void BackFromFullScreen();
    void DidLoad(bool interstitial);
    std::string PublisherId() const;
    std::string GetZone() const;
    std::vector<std::string> AdSizes() const { return {"320x320", "300x250"}; }
    int Anchor() const { return 15; }
    // The centre of the root view; the origin without one.
    void AnchorPoint(float& x, float& y) const;
    int DefaultSessionLife() const { return 0; }
    int CurrentOrientation() const;
    void Reset();

private:
    VantleViewController* m_Controller = nullptr;
    std::unique_ptr<MediationAdManager> m_MediationManager;
};

class InterstitialNetworkDelegates : public InterstitialNetworkDelegate
{
public:
    bool InterstitialShouldDisplay() override;
    void InterstitialDidFailToLoad() override;
    void InterstitialDidDismiss() override;
    void InterstitialDidClose() override;
    void InterstitialDidClick() override;
};

class InterstitialNetworkBridge
{
public:
    static InterstitialNetworkBridge& SharedManager();
    int Initialise();
    void Request();
    void Show();
    bool HaveContent() const;
    void ResetState() { state = 0; }
    void Reset();
    // 0 idle, 1 cache requested, 2 failed to load.
    int state = 0;

private:
    std::unique_ptr<InterstitialNetworkDelegates> m_Delegates;
};

class ContentUnitRequestDelegate : public ContentUnitDelegate
{
public:
    void ContentReceived() override;
    void ContentFailed(const std::string& error) override;
    void ContentDismissed(ContentDismissType type) override;
};

class ContentUnitBridge
{
public:
    static ContentUnitBridge& SharedManager();
    int Initialise();
    void Cache();
    void Show();
    bool HaveContent() const { return state == 2; }
    void ResetState() { state = 0; }
    void Reset();
    // 0 idle, 1 cache requested, 2 content ready, 3 failed or no content.
    int state = 0;

private:
    std::unique_ptr<ContentUnitRequestDelegate> m_Delegate;
    std::unique_ptr<ContentUnitRequest> m_Request;
};

// The build setting when it is there and matches: a fixed length of characters of a kind.
bool ReadAdAccountSetting(const std::string& name, size_t length, const char* characters, std::string& value);
