#pragma once

#include "Platform/Services/AdKit.h"

#include <string>

// The engine's glue for the advertising views: a banner kept at the top or bottom of the screen across
// rotations, and the delegates that keep the last error and pause the engine during an action.

class ADBannerViewObserver;

struct iPhoneADBannerView
{
    ADBannerView* view = nullptr;
    ADBannerViewObserver* observer = nullptr;
    bool resizeByOrientation = false;
    int layout = 0; // 0 leave alone, 1 top, 2 bottom
};

// Content-size types: 1 portrait, 2 landscape, 0 other.
const char* BannerContentSizeIdentifier(int type);
int BannerContentSizeType(const char* identifier);
void SetBannerContentSizeType(iPhoneADBannerView& banner, int type);
int GetBannerContentSizeType(const iPhoneADBannerView& banner);
bool IsBannerVisible(const iPhoneADBannerView& banner);
void HideBanner(iPhoneADBannerView& banner);
void ShowBanner(iPhoneADBannerView& banner);
void SetBannerOrigin(iPhoneADBannerView& banner, float x, float y);
AdSize GetBannerSize(int type);
// The identifiers are chosen once, at first use; tests on other system versions choose again.
void ResetBannerContentSizeIdentifiers();

// Hides a showing banner before a rotation, resizes, moves and shows it again after.
class ADBannerViewObserver
{
public:
    explicit ADBannerViewObserver(iPhoneADBannerView* view); // initWithADView:
    ~ADBannerViewObserver();
    ADBannerViewObserver(const ADBannerViewObserver&) = delete;
    ADBannerViewObserver& operator=(const ADBannerViewObserver&) = delete;

    void OrientationWillChange();
    void OrientationDidChange();
    bool WasVisible() const { return m_Visible; }

private:
    iPhoneADBannerView* m_View;
    bool m_Visible;
    int m_WillRotateObserver = 0;
    int m_DidRotateObserver = 0;
};

struct iPhoneADError
{
    int code = 0;
    std::string description;
    std::string reason;
};

class iPhoneADBannerViewDelegate : public ADBannerViewDelegate
{
public:
    iPhoneADBannerViewDelegate() {}
    ~iPhoneADBannerViewDelegate() override { ResetError(); }
    const iPhoneADError* Error() const { return m_Error; }
    void ResetError();

    void BannerViewDidLoadAd(ADBannerView* banner) override;
    bool BannerViewActionShouldBegin(ADBannerView* banner, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(ADBannerView* banner) override;
    void BannerViewDidFailToReceiveAd(ADBannerView* banner, const AdError& error) override;

private:
    iPhoneADError* m_Error = nullptr;
};

class iPhoneADInterstitialAdDelegate : public ADInterstitialAdDelegate
{
public:
    iPhoneADInterstitialAdDelegate() {}
    ~iPhoneADInterstitialAdDelegate() override { ResetError(); }
    const iPhoneADError* Error() const { return m_Error; }
    void ResetError();

    void InterstitialAdDidLoad(ADInterstitialAd* ad) override;
    void InterstitialAdDidUnload(ADInterstitialAd* ad) override;
    bool InterstitialAdActionShouldBegin(ADInterstitialAd* ad, bool willLeaveApplication) override;
    void InterstitialAdActionDidFinish(ADInterstitialAd* ad) override;
    void InterstitialAdDidFail(ADInterstitialAd* ad, const AdError& error) override;

private:
    iPhoneADError* m_Error = nullptr;
};
