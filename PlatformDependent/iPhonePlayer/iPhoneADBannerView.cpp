#include "PlatformDependent/iPhonePlayer/iPhoneADBannerView.h"
#include "Classes/AppController.h"
#include "Classes/GlesSurface.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellViews.h"
#include "Platform/Device/DeviceScreen.h"

#include <cstring>

namespace
{
struct Identifiers
{
    bool chosen = false;
    const char* portrait = nullptr;
    const char* landscape = nullptr;
};

Identifiers& ChosenIdentifiers()
{
    static Identifiers ids;
    if (!ids.chosen)
    {
        ids.chosen = true;
        if (GetADBannerContentSizeIdentifierPortrait())
        {
            ids.portrait = GetADBannerContentSizeIdentifierPortrait();
            ids.landscape = GetADBannerContentSizeIdentifierLandscape();
        }
        else
        {
            ids.portrait = ADBannerContentSizeIdentifier320x50;
            ids.landscape = ADBannerContentSizeIdentifier480x32;
        }
    }
    return ids;
}

bool IsBannerLandscape(int engineOrientation)
{
    return engineOrientation == 3 || engineOrientation == 4;
}

iPhoneADError* MakeError(const AdError& error)
{
    iPhoneADError* e = new iPhoneADError;
    e->code = error.code;
    e->description = error.localizedDescription ? error.localizedDescription : "";
    e->reason = error.localizedFailureReason ? error.localizedFailureReason : "";
    return e;
}
} // namespace

void ResetBannerContentSizeIdentifiers()
{
    ChosenIdentifiers() = Identifiers();
}

const char* BannerContentSizeIdentifier(int type)
{
    if (type == 1)
        return ChosenIdentifiers().portrait;
    if (type == 2)
        return ChosenIdentifiers().landscape;
    return nullptr;
}

int BannerContentSizeType(const char* identifier)
{
    if (!identifier)
        return 0;
    if (std::strcmp(identifier, ChosenIdentifiers().portrait) == 0)
        return 1;
    if (std::strcmp(identifier, ChosenIdentifiers().landscape) == 0)
        return 2;
    return 0;
}

void SetBannerContentSizeType(iPhoneADBannerView& banner, int type)
{
    if (banner.view && BannerContentSizeIdentifier(type))
        banner.view->SetCurrentContentSizeIdentifier(BannerContentSizeIdentifier(type));
}

int GetBannerContentSizeType(const iPhoneADBannerView& banner)
{
    return banner.view ? BannerContentSizeType(banner.view->GetCurrentContentSizeIdentifier()) : 0;
}

bool IsBannerVisible(const iPhoneADBannerView& banner)
{
    return banner.view && !banner.view->IsHidden();
}

void HideBanner(iPhoneADBannerView& banner)
{
    if (banner.view)
        banner.view->SetHidden(true);
}

void ShowBanner(iPhoneADBannerView& banner)
{
    if (banner.view)
        banner.view->SetHidden(false);
}

void SetBannerOrigin(iPhoneADBannerView& banner, float x, float y)
{
    if (!banner.view)
        return;
    AdRect frame = banner.view->GetFrame();
    frame.x = x;
    frame.y = y;
    banner.view->SetFrame(frame);
}

AdSize GetBannerSize(int type)
{
    if (!ADBannerView::ClassExists())
        return AdSize();
    return ADBannerView::SizeFromBannerContentSizeIdentifier(BannerContentSizeIdentifier(type));
}

ADBannerViewObserver::ADBannerViewObserver(iPhoneADBannerView* view) : m_View(view)
{
    m_Visible = IsBannerVisible(*m_View);
    m_WillRotateObserver = AddDeviceNotificationObserver("kVantleViewWillRotate",
                                                         [this](const void*) { OrientationWillChange(); });
    m_DidRotateObserver = AddDeviceNotificationObserver("kVantleViewDidRotate",
                                                        [this](const void*) { OrientationDidChange(); });
}

ADBannerViewObserver::~ADBannerViewObserver()
{
    RemoveDeviceNotificationObserver(m_WillRotateObserver);
    RemoveDeviceNotificationObserver(m_DidRotateObserver);
}

void ADBannerViewObserver::OrientationWillChange()
{
    m_Visible = IsBannerVisible(*m_View);
    HideBanner(*m_View);
}

void ADBannerViewObserver::OrientationDidChange()
{
    const int orientation = GetScreenManagerIPhone().GetScreenOrientation();
    if (m_View->resizeByOrientation)
        SetBannerContentSizeType(*m_View, IsBannerLandscape(orientation) ? 2 : 1);
    if (m_View->layout == 2)
    {
        const float scale = GetContentScaleFactor() > 0 ? GetContentScaleFactor() : 1.0f;
        const int height = (int)(GetScreenManagerIPhone().GetHeight() / scale);
        SetBannerOrigin(*m_View, 0, height - GetBannerSize(GetBannerContentSizeType(*m_View)).height);
    }
    else if (m_View->layout == 1)
    {
        float x, y, width, height;
        GetDeviceStatusBarFrame(x, y, width, height);
        SetBannerOrigin(*m_View, 0, IsBannerLandscape(orientation) ? width : height);
    }
    if (m_Visible)
        ShowBanner(*m_View);
}

void iPhoneADBannerViewDelegate::ResetError()
{
    delete m_Error;
    m_Error = nullptr;
}

void iPhoneADBannerViewDelegate::BannerViewDidLoadAd(ADBannerView* banner)
{
    ResetError();
    VantleViewController* root = GetRootViewController();
    if (!banner->GetSuperview() && root)
        banner->AddToSuperview(root->GetView());
}

bool iPhoneADBannerViewDelegate::BannerViewActionShouldBegin(ADBannerView*, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        PauseEngine(true);
    return true;
}

void iPhoneADBannerViewDelegate::BannerViewActionDidFinish(ADBannerView*)
{
    PauseEngine(false);
}

void iPhoneADBannerViewDelegate::BannerViewDidFailToReceiveAd(ADBannerView*, const AdError& error)
{
    ResetError();
    m_Error = MakeError(error);
}

void iPhoneADInterstitialAdDelegate::ResetError()
{
    delete m_Error;
    m_Error = nullptr;
}

void iPhoneADInterstitialAdDelegate::InterstitialAdDidLoad(ADInterstitialAd*)
{
    ResetError();
}

void iPhoneADInterstitialAdDelegate::InterstitialAdDidUnload(ADInterstitialAd*)
{
    PauseEngine(false);
}

bool iPhoneADInterstitialAdDelegate::InterstitialAdActionShouldBegin(ADInterstitialAd*, bool)
{
    return true;
}

void iPhoneADInterstitialAdDelegate::InterstitialAdActionDidFinish(ADInterstitialAd*) {}

void iPhoneADInterstitialAdDelegate::InterstitialAdDidFail(ADInterstitialAd*, const AdError& error)
{
    ResetError();
    m_Error = MakeError(error);
}
