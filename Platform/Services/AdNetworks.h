#pragma once

#include "Platform/Services/ServiceAsk.h"

#include <memory>
#include <string>
#include <vector>

// The three advertising networks' SDK stand-ins: a mediation manager showing interstitials, an interstitial
// network and a content-unit network. Fills come from the device file's "adServer" (the service simulator):
//   POST /ads/mediation/fill     publisher, zone, sizes, anchor, session_life → {"fill": true | false}
//   POST /ads/interstitial/session  app_id, signature      → 200 when the account is known
//   POST /ads/interstitial/fill  app_id                    → {"fill": ...}
//   POST /ads/content/open       token, secret             → 200 when the account is known
//   POST /ads/content/fill       token, secret, placement  → {"fill": ...}
// A shown advertisement is dismissed by the stand-in after the device file's "adDuration" seconds, or
// (0, the default) stays until the input script ends it: "adnet-dismiss <mediation|interstitial|
// content> [no-content]", "adnet-click <mediation|interstitial>", "adnet-close interstitial". A device
// without "adServer" is offline: one line says so, and every fill is answered "no fill" without a request.
// Account values are handed over and never logged. Main thread only; every delegate call comes from the
// run loop.

// Reads a fill answer; false with an error text for anything else.
bool ReadAdFillAnswer(const std::string& body, bool& fill, std::string& error);

class MediationAdDelegate
{
public:
    virtual ~MediationAdDelegate() {}
    virtual std::string MediationPublisherId() = 0;
    virtual std::string MediationZone() = 0;
    virtual std::vector<std::string> MediationAdSizes() = 0;
    virtual int MediationAnchor() = 0;
    virtual int MediationDefaultSessionLife() = 0;
    virtual void MediationDidPrecache() = 0;
    virtual void MediationDidLoad(bool interstitial) = 0;
    virtual void MediationFailedToLoad() = 0;
    virtual void MediationPresentFullScreen() = 0;
    virtual void MediationDismissFullScreen() = 0;
    virtual void MediationClicked() = 0;
};

class MediationAdManager
{
public:
    explicit MediationAdManager(MediationAdDelegate* delegate);
    ~MediationAdManager();
    MediationAdManager(const MediationAdManager&) = delete;
    MediationAdManager& operator=(const MediationAdManager&) = delete;
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }
    void Precache();
    // Shows an advertisement: the precached one, else one asked for now (not while paused).
    void Refresh();
    bool IsShowing() const { return m_Showing; }

    // What the input script does.
    void Dismiss();
    void Click();

private:
    void Present();
    ServiceFields FillFields();
    MediationAdDelegate* m_Delegate;
    bool m_Paused = true;
    bool m_Precached = false;
    bool m_Showing = false;
    std::shared_ptr<bool> m_Alive;
};

class InterstitialNetworkDelegate
{
public:
    virtual ~InterstitialNetworkDelegate() {}
    virtual bool InterstitialShouldDisplay() = 0;
    virtual void InterstitialDidFailToLoad() = 0;
    virtual void InterstitialDidDismiss() = 0;
    virtual void InterstitialDidClose() = 0;
    virtual void InterstitialDidClick() = 0;
};

class InterstitialNetwork
{
public:
    static InterstitialNetwork& Shared();
    void SetAppId(const std::string& id) { m_AppId = id; }
    void SetAppSignature(const std::string& signature) { m_Signature = signature; }
    void SetDelegate(InterstitialNetworkDelegate* delegate) { m_Delegate = delegate; }
    void StartSession();
    bool HasSession() const { return m_Session; }
    void CacheInterstitial();
    void ShowInterstitial();
    bool HasCachedInterstitial() const { return m_Cached; }
    bool IsShowing() const { return m_Showing; }

    void Dismiss();
    void Close();
    void Click();
    void Reset();

private:
    std::string m_AppId, m_Signature;
    InterstitialNetworkDelegate* m_Delegate = nullptr;
    bool m_Session = false;
    bool m_Cached = false;
    bool m_Showing = false;
    int m_Generation = 0;
};

enum ContentDismissType
{
    kContentDismissNativeClose = 0,
    kContentDismissContentUnit = 1,
    kContentDismissNoContent = 2,
};

class ContentUnitDelegate
{
public:
    virtual ~ContentUnitDelegate() {}
    virtual void ContentReceived() = 0;
    virtual void ContentFailed(const std::string& error) = 0;
    virtual void ContentDismissed(ContentDismissType type) = 0;
};

class ContentUnitRequest
{
public:
    ContentUnitRequest(const std::string& token, const std::string& secret, const std::string& placement,
                       ContentUnitDelegate* delegate);
    ~ContentUnitRequest();
    ContentUnitRequest(const ContentUnitRequest&) = delete;
    ContentUnitRequest& operator=(const ContentUnitRequest&) = delete;
    void Preload();
    // Shows the content (what was preloaded, or nothing: then it is dismissed as no content at once).
    void Send();
    const std::string& GetPlacement() const { return m_Placement; }

private:
    friend void DismissShownContentUnit(bool noContent);
    std::string m_Token, m_Secret, m_Placement;
    ContentUnitDelegate* m_Delegate;
    bool m_Received = false;
    std::shared_ptr<bool> m_Alive;
};

// The network's open request for the account.
void OpenContentUnits(const std::string& token, const std::string& secret);
bool AreContentUnitsOpen();
// The content shown now ends (input script).
void DismissShownContentUnit(bool noContent);
bool IsContentUnitShown();

void RegisterAdNetworkInputCommands();
void ResetAdNetworks();
