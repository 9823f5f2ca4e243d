#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "PlatformDependent/iPhonePlayer/iPhoneADBannerView.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
std::vector<int> gPauses;

class AdBannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSystem("5.1");
        ResetDeviceApplication();
        ResetDeviceScreen();
        ResetScreenManagerIPhone();
        GetScreenManagerIPhone().SetScreenSize(640, 960);
        gPauses.clear();
        GetShellEngine().setPlayerPause = [](int state) { gPauses.push_back(state); };
        RegisterAdKitInputCommands();
    }
    void TearDown() override
    {
        ResetShellEngine();
        ResetDeviceApplication();
        ResetDeviceScreen();
        SetDeviceFacts(DeviceFacts());
        ResetBannerContentSizeIdentifiers();
    }
    void UseSystem(const char* version)
    {
        DeviceFacts facts;
        facts.systemVersion = version;
        SetDeviceFacts(facts);
        ResetBannerContentSizeIdentifiers();
    }
    // The input script's lines for one frame.
    void Script(const std::string& lines)
    {
        ++m_Frame;
        std::string text;
        size_t start = 0;
        while (start < lines.size())
        {
            size_t end = lines.find('\n', start);
            if (end == std::string::npos)
                end = lines.size();
            text += std::to_string(m_Frame) + " " + lines.substr(start, end - start) + "\n";
            start = end + 1;
        }
        ASSERT_TRUE(LoadInputScript(text, "test"));
        DeviceFrameWillDisplay(m_Frame);
    }
    // The engine turns: the root view controller's two notices around the new screen orientation.
    void Rotate(int orientation)
    {
        PostDeviceNotification("kVantleViewWillRotate", nullptr);
        GetScreenManagerIPhone().SetOrientation(orientation);
        PostDeviceNotification("kVantleViewDidRotate", nullptr);
    }
    int m_Frame = 0;
    ScopedLogCapture m_Log;
};

struct Banner
{
    Banner(int layout, bool resize)
    {
        record.view = ADBannerView::Create();
        record.layout = layout;
        record.resizeByOrientation = resize;
        record.observer = new ADBannerViewObserver(&record);
    }
    ~Banner()
    {
        delete record.observer;
        delete record.view;
    }
    iPhoneADBannerView record;
};
} // namespace

TEST_F(AdBannerTest, ARecordWithoutAViewDoesNothing)
{
    iPhoneADBannerView record;
    record.layout = 2;
    record.resizeByOrientation = true;
    ADBannerViewObserver observer(&record);
    EXPECT_FALSE(IsBannerVisible(record));
    EXPECT_EQ(0, GetBannerContentSizeType(record));
    SetBannerContentSizeType(record, 2);
    HideBanner(record);
    ShowBanner(record);
    SetBannerOrigin(record, 3, 4);
    Rotate(3);
    EXPECT_FALSE(IsBannerVisible(record));
    EXPECT_FALSE(observer.WasVisible());
    EXPECT_EQ(nullptr, record.view);

    // Before 4.0 the banner class is missing: no view, no sizes.
    UseSystem("3.1.3");
    EXPECT_EQ(nullptr, ADBannerView::Create());
    EXPECT_EQ(0, GetBannerSize(1).width);
    EXPECT_EQ(0, GetBannerSize(2).height);
}

TEST_F(AdBannerTest, LayoutsPlaceTheBannerAfterARotation)
{
    SetDeviceStatusBarHidden(false);
    struct Case
    {
        int layout;
        bool resize;
        int orientation;
        int type;
        float x, y, width, height;
    } cases[] = {
        // Layout 0 never moves the banner; resizing still follows the orientation.
        {0, true, 3, 2, 7, 9, 480, 32},
        {0, false, 3, 1, 7, 9, 320, 50},
        // Top: below the status bar, whose width counts in landscape.
        {1, true, 3, 2, 0, 20, 480, 32},
        {1, true, 1, 1, 0, 20, 320, 50},
        // Bottom: the screen height in points less the banner's height.
        {2, true, 4, 2, 0, 640 - 32, 480, 32},
        {2, false, 4, 1, 0, 640 - 50, 320, 50},
        {2, true, 2, 1, 0, 960 - 50, 320, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " orientation " << c.orientation);
        ResetScreenManagerIPhone();
        GetScreenManagerIPhone().SetScreenSize(640, 960);
        SetDeviceStatusBarOrientation(c.orientation);
        Banner banner(c.layout, c.resize);
        SetBannerOrigin(banner.record, 7, 9);
        Rotate(c.orientation);
        const AdRect& frame = banner.record.view->GetFrame();
        EXPECT_EQ(c.type, GetBannerContentSizeType(banner.record));
        EXPECT_FLOAT_EQ(c.x, frame.x);
        EXPECT_FLOAT_EQ(c.y, frame.y);
        EXPECT_FLOAT_EQ(c.width, frame.width);
        EXPECT_FLOAT_EQ(c.height, frame.height);
        EXPECT_TRUE(IsBannerVisible(banner.record));
    }
}

TEST_F(AdBannerTest, AHiddenBannerStaysHiddenAcrossARotation)
{
    Banner banner(2, true);
    HideBanner(banner.record);
    bool hiddenDuring = false;
    int id = AddDeviceNotificationObserver("kVantleViewWillRotate", [&](const void*)
                                           { hiddenDuring = !IsBannerVisible(banner.record); });
    Rotate(3);
    RemoveDeviceNotificationObserver(id);
    EXPECT_TRUE(hiddenDuring);
    EXPECT_FALSE(IsBannerVisible(banner.record));

    // A showing one is hidden between the notices and shown after.
    ShowBanner(banner.record);
    bool visibleBetween = true;
    id = AddDeviceNotificationObserver("kVantleViewWillRotate",
                                       [&](const void*) { visibleBetween = IsBannerVisible(banner.record); });
    Rotate(1);
    RemoveDeviceNotificationObserver(id);
    EXPECT_FALSE(visibleBetween);
    EXPECT_TRUE(IsBannerVisible(banner.record));
}

TEST_F(AdBannerTest, ActionsPauseTheEngineOnlyWhenTheApplicationStays)
{
    Banner banner(2, false);
    iPhoneADBannerViewDelegate delegate;
    banner.record.view->SetDelegate(&delegate);
    Script("ad-load\nad-action 0");
    EXPECT_EQ(std::vector<int>{2}, gPauses);
    Script("ad-action-finish");
    EXPECT_EQ((std::vector<int>{2, 0}), gPauses);

    // Leaving the application: no pause, but its finish still resumes.
    Script("ad-action 1");
    EXPECT_TRUE(banner.record.view->IsActionInProgress());
    EXPECT_EQ((std::vector<int>{2, 0}), gPauses);
    Script("ad-action-finish");
    EXPECT_EQ((std::vector<int>{2, 0, 0}), gPauses);
}

TEST_F(AdBannerTest, TheDelegateKeepsTheLatestErrorUntilALoad)
{
    Banner banner(0, false);
    iPhoneADBannerViewDelegate delegate;
    banner.record.view->SetDelegate(&delegate);
    EXPECT_EQ(nullptr, delegate.Error());
    Script("ad-fail 3 Inventory unavailable|No ads to show");
    ASSERT_NE(nullptr, delegate.Error());
    EXPECT_EQ(3, delegate.Error()->code);
    EXPECT_EQ("Inventory unavailable", delegate.Error()->description);
    EXPECT_EQ("No ads to show", delegate.Error()->reason);
    Script("ad-fail 5");
    EXPECT_EQ(5, delegate.Error()->code);
    EXPECT_EQ("", delegate.Error()->description);
    EXPECT_EQ("", delegate.Error()->reason);

    // A load clears it and puts the banner on the root view controller's view once.
    EXPECT_EQ(nullptr, banner.record.view->GetSuperview());
    Script("ad-load");
    EXPECT_EQ(nullptr, delegate.Error());

    Script("ad-fail x");
    EXPECT_TRUE(m_Log.Contains("bad argument 'x' for 'ad-fail'"));
    EXPECT_EQ(nullptr, delegate.Error());
}

TEST_F(AdBannerTest, InterstitialsResumeOnUnloadAndNeverPause)
{
    std::unique_ptr<ADInterstitialAd> ad(ADInterstitialAd::Create());
    ASSERT_NE(nullptr, ad);
    iPhoneADInterstitialAdDelegate delegate;
    ad->SetDelegate(&delegate);
    Script("interstitial-fail 7 Timed out");
    ASSERT_NE(nullptr, delegate.Error());
    EXPECT_EQ(7, delegate.Error()->code);
    EXPECT_EQ("Timed out", delegate.Error()->description);
    Script("interstitial-load\ninterstitial-action 0");
    EXPECT_EQ(nullptr, delegate.Error());
    EXPECT_TRUE(ad->IsActionInProgress());
    Script("interstitial-action-finish");
    EXPECT_TRUE(gPauses.empty());
    Script("interstitial-unload");
    EXPECT_EQ(std::vector<int>{0}, gPauses);
}

TEST_F(AdBannerTest, IdentifiersAndSizesFollowTheSystemVersion)
{
    struct Case
    {
        const char* version;
        int idiom;
        const char* portrait;
        const char* landscape;
        AdSize portraitSize, landscapeSize;
    } cases[] = {
        {"4.1",
         0,
         "ADBannerContentSizeIdentifier320x50",
         "ADBannerContentSizeIdentifier480x32",
         {320, 50},
         {480, 32}},
        {"4.1",
         1,
         "ADBannerContentSizeIdentifier320x50",
         "ADBannerContentSizeIdentifier480x32",
         {320, 50},
         {480, 32}},
        {"4.2",
         0,
         "ADBannerContentSizeIdentifierPortrait",
         "ADBannerContentSizeIdentifierLandscape",
         {320, 50},
         {480, 32}},
        {"5.1",
         1,
         "ADBannerContentSizeIdentifierPortrait",
         "ADBannerContentSizeIdentifierLandscape",
         {768, 66},
         {1024, 66}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        DeviceFacts facts;
        facts.systemVersion = c.version;
        facts.interfaceIdiom = c.idiom;
        SetDeviceFacts(facts);
        ResetBannerContentSizeIdentifiers();
        EXPECT_STREQ(c.portrait, BannerContentSizeIdentifier(1));
        EXPECT_STREQ(c.landscape, BannerContentSizeIdentifier(2));
        EXPECT_EQ(nullptr, BannerContentSizeIdentifier(0));
        EXPECT_EQ(1, BannerContentSizeType(c.portrait));
        EXPECT_EQ(2, BannerContentSizeType(c.landscape));
        EXPECT_EQ(0, BannerContentSizeType("ADBannerContentSizeIdentifierOther"));
        EXPECT_EQ(c.portraitSize.width, GetBannerSize(1).width);
        EXPECT_EQ(c.portraitSize.height, GetBannerSize(1).height);
        EXPECT_EQ(c.landscapeSize.width, GetBannerSize(2).width);
        EXPECT_EQ(c.landscapeSize.height, GetBannerSize(2).height);
    }
    // The choice is made once: a later system version does not change it.
    UseSystem("4.1");
    EXPECT_STREQ("ADBannerContentSizeIdentifier320x50", BannerContentSizeIdentifier(1));
    DeviceFacts facts;
    facts.systemVersion = "6.0";
    SetDeviceFacts(facts);
    EXPECT_STREQ("ADBannerContentSizeIdentifier320x50", BannerContentSizeIdentifier(1));
}
