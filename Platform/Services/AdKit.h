#pragma once

#include <string>

// The advertising framework's stand-in: banner views and interstitial advertisements whose loads, failures
// and actions come from the input script. The banner class exists from system version 4.0 on; the
// portrait and landscape content-size identifiers from 4.2 on (before that only the fixed-size ones).

struct AdSize
{
    float width = 0, height = 0;
};

struct AdRect
{
    float x = 0, y = 0, width = 0, height = 0;
};

// An advertising error: code, localized description and failure reason (absent ones are null).
struct AdError
{
    int code = 0;
    const char* localizedDescription = nullptr;
    const char* localizedFailureReason = nullptr;
};

extern const char* const ADBannerContentSizeIdentifier320x50;
extern const char* const ADBannerContentSizeIdentifier480x32;
// Null on systems before 4.2 (the constants are missing there).
const char* GetADBannerContentSizeIdentifierPortrait();
const char* GetADBannerContentSizeIdentifierLandscape();

class ADBannerView;
class ADBannerViewDelegate
{
public:
    virtual ~ADBannerViewDelegate() {}
    virtual void BannerViewDidLoadAd(ADBannerView* banner) = 0;
    virtual bool BannerViewActionShouldBegin(ADBannerView* banner, bool willLeaveApplication) = 0;
    virtual void BannerViewActionDidFinish(ADBannerView* banner) = 0;
    virtual void BannerViewDidFailToReceiveAd(ADBannerView* banner, const AdError& error) = 0;
};

class ADBannerView
{
public:
    // The class looked up by name: false before system version 4.0.
    static bool ClassExists();
    // A new banner (null when the class does not exist), with the first identifier's size at (0, 0).
    static ADBannerView* Create();
    ~ADBannerView();
    ADBannerView(const ADBannerView&) = delete;
    ADBannerView& operator=(const ADBannerView&) = delete;

    // The size of an identifier on this device ((0, 0) for an unknown one).
    static AdSize SizeFromBannerContentSizeIdentifier(const char* identifier);

    void SetDelegate(ADBannerViewDelegate* delegate) { m_Delegate = delegate; }
    ADBannerViewDelegate* GetDelegate() const { return m_Delegate; }
    const char* GetCurrentContentSizeIdentifier() const { return m_Identifier; }
    // Also resizes the frame; unknown identifiers are refused (logged).
    void SetCurrentContentSizeIdentifier(const char* identifier);
    const AdRect& GetFrame() const { return m_Frame; }
    void SetFrame(const AdRect& frame) { m_Frame = frame; }
    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    const void* GetSuperview() const { return m_Superview; }
    void AddToSuperview(const void* view) { m_Superview = view; }
    void RemoveFromSuperview() { m_Superview = nullptr; }
    bool IsBannerLoaded() const { return m_Loaded; }
    bool IsActionInProgress() const { return m_ActionInProgress; }

    // What the advertising network does (the input script's commands call these on every banner).
    void DeliverLoad();
    void DeliverFailure(const AdError& error);
    void BeginAction(bool willLeaveApplication);
    void FinishAction();

private:
    ADBannerView();
    ADBannerViewDelegate* m_Delegate = nullptr;
    const char* m_Identifier = nullptr;
    AdRect m_Frame;
    bool m_Hidden = false;
    bool m_Loaded = false;
    bool m_ActionInProgress = false;
    const void* m_Superview = nullptr;
};

class ADInterstitialAd;
class ADInterstitialAdDelegate
{
public:
    virtual ~ADInterstitialAdDelegate() {}
    virtual void InterstitialAdDidLoad(ADInterstitialAd* ad) = 0;
    virtual void InterstitialAdDidUnload(ADInterstitialAd* ad) = 0;
    virtual bool InterstitialAdActionShouldBegin(ADInterstitialAd* ad, bool willLeaveApplication) = 0;
    virtual void InterstitialAdActionDidFinish(ADInterstitialAd* ad) = 0;
    virtual void InterstitialAdDidFail(ADInterstitialAd* ad, const AdError& error) = 0;
};

class ADInterstitialAd
{
public:
    // The class exists from system version 4.3 on (null before).
    static ADInterstitialAd* Create();
    ~ADInterstitialAd();
    ADInterstitialAd(const ADInterstitialAd&) = delete;
    ADInterstitialAd& operator=(const ADInterstitialAd&) = delete;

    void SetDelegate(ADInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    bool IsLoaded() const { return m_Loaded; }
    bool IsActionInProgress() const { return m_ActionInProgress; }

    void DeliverLoad();
    void DeliverUnload();
    void DeliverFailure(const AdError& error);
    void BeginAction(bool willLeaveApplication);
    void FinishAction();

private:
    ADInterstitialAd();
    ADInterstitialAdDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
    bool m_ActionInProgress = false;
};

// Input-script commands, delivered to every live banner ("ad-...") or interstitial ("interstitial-..."):
//   ad-load, ad-fail <code> [<description>[|<reason>]], ad-action <0|1: leaves the application>,
//   ad-action-finish; interstitial-load, interstitial-unload, interstitial-fail ..., interstitial-action
//   <0|1>, interstitial-action-finish.
void RegisterAdKitInputCommands();
