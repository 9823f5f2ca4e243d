/*
 * Exercises the advertising bridges for mediation, interstitials and content units against a
 * simulator process that plays the networks' server. A test scripts the fills in ads.txt, calls
 * the bridge functions as the game would, lets the requests settle, and then checks states, script
 * callbacks and the service log. The manager, networks and bridges are shared objects that outlive
 * a test, so the fixture sets the manager up and resets it again. The last test needs no server
 * and feeds answer bodies straight to the reader.
 */
#include "Classes/AdBridges.h"
#include "Classes/ShellViews.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Platform/Services/AdNetworks.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{
const char kAdAccounts[] = "MediationPublisherId = Rm3qK2fIh0Dy6UbG9oUdLu\n"
                           "MediationZoneId = 4183706259428831970\n"
                           "InterstitialAppId = 50e1a7c2b9d8034f61a2c5e7\n"
                           "InterstitialAppSignature = a3c81f06e2b94d57c0e813fa26b9d4c70e5a1f82\n"
                           "ContentUnitAppToken = 5a1e09b3c8d74f26a0e5b19c3d8f6e02\n"
                           "ContentUnitSecret = e8bc33dc44f131b5c0bb8cce8cc8a661\n";

// Members are built in the order they are declared and destroyed in reverse. The simulator takes
// its directory from the folder, so the folder must stay declared before it.
struct AdFixture
{
    explicit AdFixture(const std::string& accounts = kAdAccounts) : simulator(folder.root + "/simulator")
    {
        // These facts can be filled in only once the simulator exists, since it supplies the
        // authority path and the URL. A test that changes a fact later calls Apply again.
        folder.facts.trustedCertificates = simulator.GetAuthorityPath();
        folder.facts.adServer = simulator.GetURL("");
        folder.Apply();
        // The stream is a temporary, so the account file is closed and complete before VantleInit
        // runs on the next line.
        std::ofstream(GetApplicationBundlePath() + "/BuildConfiguration.txt") << accounts;
        AdManager::SharedManager().VantleInit(&controller);
    }
    ~AdFixture()
    {
        // The manager was given a pointer to the controller. The destructor's body runs before the
        // members are destroyed, so the reset happens while the controller still exists.
        AdManager::SharedManager().Reset();
        DeleteFileOrDirectory(GetApplicationBundlePath() + "/BuildConfiguration.txt");
    }
    size_t CountRequests(const std::string& path) const
    {
        size_t count = 0;
        // The closing quote is part of the searched text, so a longer path that merely begins with
        // this one is not counted.
        for (const std::string& line : simulator.ReadRequestLines())
            count += line.find("\"path\":\"" + path + "\"") != std::string::npos ? 1 : 0;
        return count;
    }
    // Waits for the simulator's answers to the fill requests made so far.
    void Settle() const
    {
        RunUntil([] { return GetServiceAsksInFlight() == 0; });
        // This condition is never true, so the wait runs to its limit of 0.05, leaving time for
        // work that follows the last answer.
        RunUntil([] { return false; }, 0.05);
    }

    ServiceTestFolder folder;
    ServiceSimulatorProcess simulator;
    VantleViewController controller;
};

// The flags are compared as zero or non-zero. The state is printed with a failing flag, because
// the helper is called many times and its own line doesn't tell which step failed.
void ExpectMediation(int state, bool finished, bool failed, bool precached)
{
    EXPECT_EQ(state, _nativeMediationCheckState());
    EXPECT_EQ(finished, _nativeMediationInterstitialHasFinished() != 0) << state;
    EXPECT_EQ(failed, _nativeMediationInterstitialHasFailed() != 0) << state;
    EXPECT_EQ(precached, _nativeMediationHavePrecache() != 0) << state;
}
} // namespace

TEST(AdBridges, TheMediationStateFollowsFillsShowsAndDismissals)
{
    AdFixture f;
    // The answers are used up in order: the first precache is filled, the second is not, and the
    // show without a precache takes the last fill. They must be written before the first request.
    f.simulator.WriteFile("ads.txt", "mediation = fill, nofill, fill\n");
    _nativeMediationInstantiate(1);
    ASSERT_NE(nullptr, AdManager::SharedManager().GetMediationManager());
    ExpectMediation(kAdvertIdle, false, false, false);
    _nativeMediationPreCacheAd();
    ExpectMediation(kAdvertPrecacheRequested, false, false, false);
    f.Settle();
    ExpectMediation(kAdvertPrecached, false, false, true);
    _nativeMediationTriggerInterstitial();
    f.Settle();
    ExpectMediation(kAdvertFullScreen, false, false, false);
    ASSERT_TRUE(AdManager::SharedManager().GetMediationManager()->IsShowing());
    // Click and Dismiss change the state at once, so no Settle is needed between them and the
    // checks.
    AdManager::SharedManager().GetMediationManager()->Click();
    ExpectMediation(kAdvertClicked, false, false, false);
    AdManager::SharedManager().GetMediationManager()->Dismiss();
    ExpectMediation(kAdvertBackFromFullScreen, true, false, false);
    // Finished stays set after the dismissal until this reset returns the state to idle.
    _nativeMediationResetState();
    ExpectMediation(kAdvertIdle, false, false, false);
    // No fill: failed, never finished.
    _nativeMediationPreCacheAd();
    f.Settle();
    ExpectMediation(kAdvertFailedToLoad, false, true, false);
    // A show asked without a precache takes a fill of its own.
    _nativeMediationTriggerInterstitial();
    // Asking for a show also clears the failed flag left by the precache before it, even though
    // the new fill has not arrived yet.
    ExpectMediation(kAdvertShowRequested, false, false, false);
    f.Settle();
    ExpectMediation(kAdvertFullScreen, false, false, false);
    // Two precaches and the one show without a precache make three. Showing the precached
    // advertisement asked for nothing more.
    EXPECT_EQ(3u, f.CountRequests("/ads/mediation/fill"));

    const std::vector<std::string> log = TakeServiceLog();
    EXPECT_EQ(2, CountServiceLog(log, "IS INTERSTITAL"));
    // The account values from the build configuration must not turn up in the log.
    for (const char* secret : {"Rm3qK2fIh0Dy6UbG9oUdLu", "4183706259428831970"})
        EXPECT_EQ(0, CountServiceLog(log, secret));
}

// The stand-in ends what it shows after the device's advertisement duration; a device without the
// networks' server fails every show at once, says so once, and the polled questions write nothing.
TEST(AdBridges, AShownMediationAdvertisementEndsAfterTheDurationAndOfflineEveryShowFails)
{
    {
        // The inner block ends this fixture before the next one is made. Both use the same shared
        // manager and the same configuration file, so they must not overlap.
        AdFixture f;
        // One unit of duration is well inside the 5.0 limit of the waits below. No ads.txt is
        // written here, so the test relies on the simulator filling requests by default.
        f.folder.facts.adDuration = 1;
        f.folder.Apply();
        _nativeMediationInstantiate(1);
        _nativeMediationTriggerInterstitial();
        f.Settle();
        ExpectMediation(kAdvertFullScreen, false, false, false);
        EXPECT_TRUE(RunUntil([] { return _nativeMediationInterstitialHasFinished() != 0; }, 5.0));
        ExpectMediation(kAdvertBackFromFullScreen, true, false, false);
        // The other two networks' advertisements end the same way, each with its dismissal callback.
        EXPECT_EQ(1, InitialiseInterstitialNetwork());
        EXPECT_EQ(1, InitialiseContentUnits());
        RequestInterstitial();
        CacheContentUnit();
        f.Settle();
        ASSERT_EQ(1, HaveNetworkContentToDisplay());
        ASSERT_EQ(1, HaveContentUnitToDisplay());
        ShowNetworkInterstitial();
        ShowContentUnit();
        EXPECT_TRUE(InterstitialNetwork::Shared().IsShowing());
        EXPECT_TRUE(IsContentUnitShown());
        EXPECT_TRUE(RunUntil(
            [] { return !InterstitialNetwork::Shared().IsShowing() && !IsContentUnitShown(); }, 5.0));
        // The callbacks come in the order of the two shows. The exact list also proves that the
        // mediation advertisement dismissed earlier left no script callback.
        EXPECT_EQ(
            (std::vector<std::string>{"InterstitialAdDismissedCallback", "ContentUnitDismissedCallback"}),
            TakeScriptCallbacks());
    }
    AdFixture f;
    f.folder.facts.adServer.clear();
    f.folder.Apply();
    // Empties the log of what the set-up wrote, so the count of offline lines below starts from
    // here.
    TakeServiceLog();
    _nativeMediationInstantiate(1);
    for (int show = 0; show < 2; ++show)
    {
        _nativeMediationTriggerInterstitial();
        EXPECT_TRUE(RunUntil([] { return _nativeMediationInterstitialHasFailed() != 0; }, 5.0)) << show;
        ExpectMediation(kAdvertFailedToLoad, false, true, false);
    }
    // The simulator is still running, so a count of zero means that the shows failed without
    // asking it.
    EXPECT_EQ(0u, f.CountRequests("/ads/mediation/fill"));
    const std::vector<std::string> log = TakeServiceLog();
    EXPECT_EQ(1, CountServiceLog(log, "Advertising networks: offline ("));
    // Each round asks all four polled questions, 400 calls in total. The log was emptied just
    // above, so even one line written by them would show.
    for (int frame = 0; frame < 100; ++frame)
        ExpectMediation(kAdvertFailedToLoad, false, true, false);
    EXPECT_TRUE(TakeServiceLog().empty());
}

TEST(AdBridges, TheInterstitialNetworkCachesByFillAndCallsBackOnDismissal)
{
    AdFixture f;
    f.simulator.WriteFile("ads.txt", "interstitial = fill, nofill\n");
    InterstitialNetworkBridge& bridge = InterstitialNetworkBridge::SharedManager();
    EXPECT_EQ(1, InitialiseInterstitialNetwork());
    // The session is opened by a request of its own, which has to be answered before HasSession
    // can be true.
    f.Settle();
    EXPECT_TRUE(InterstitialNetwork::Shared().HasSession());
    RequestInterstitial();
    EXPECT_EQ(1, bridge.state);
    f.Settle();
    EXPECT_EQ(1, HaveNetworkContentToDisplay());
    ShowNetworkInterstitial();
    // Showing uses up the cached advertisement at once, before it is dismissed.
    EXPECT_EQ(0, HaveNetworkContentToDisplay());
    InterstitialNetwork::Shared().Dismiss();
    EXPECT_EQ(0, bridge.state);
    EXPECT_EQ((std::vector<std::string>{"InterstitialAdDismissedCallback"}), TakeScriptCallbacks());
    RequestInterstitial();
    f.Settle();
    // A missing fill is state 2 here, while for content units 2 means ready and 3 means failed.
    // The two bridges' numbers can't be swapped.
    EXPECT_EQ(2, bridge.state);
    EXPECT_EQ(0, HaveNetworkContentToDisplay());
    ResetInterstitialNetworkState();
    EXPECT_EQ(0, bridge.state);
    EXPECT_EQ(0, CountServiceLog(TakeServiceLog(), "a3c81f06e2b94d57c0e813fa26b9d4c70e5a1f82"));
}

TEST(AdBridges, ContentUnitsAreReadyOnlyBetweenContentAndTheNextShowDismissalOrReset)
{
    AdFixture f;
    // The second CacheContentUnit must not use up an answer. If it did, the later cache would get
    // the nofill and the ready check after it would fail.
    f.simulator.WriteFile("ads.txt", "content = fill, fill, nofill\n");
    ContentUnitBridge& bridge = ContentUnitBridge::SharedManager();
    EXPECT_EQ(1, InitialiseContentUnits());
    CacheContentUnit();
    EXPECT_EQ(1, bridge.state);
    f.Settle();
    EXPECT_EQ(1, HaveContentUnitToDisplay());
    CacheContentUnit(); // already ready: nothing
    f.Settle();
    EXPECT_EQ(1u, f.CountRequests("/ads/content/fill"));
    ShowContentUnit();
    EXPECT_EQ(0, HaveContentUnitToDisplay());
    // The argument says whether the unit closed for lack of content: false leads back to state 0,
    // true to state 3. The script gets the same callback either way.
    DismissShownContentUnit(false);
    EXPECT_EQ(0, bridge.state);
    EXPECT_EQ((std::vector<std::string>{"ContentUnitDismissedCallback"}), TakeScriptCallbacks());
    // Ready, then dismissed as no content: state 3 and the callback still comes.
    CacheContentUnit();
    f.Settle();
    EXPECT_EQ(2, bridge.state);
    ShowContentUnit();
    DismissShownContentUnit(true);
    EXPECT_EQ(3, bridge.state);
    EXPECT_EQ((std::vector<std::string>{"ContentUnitDismissedCallback"}), TakeScriptCallbacks());
    // No fill: failed.
    CacheContentUnit();
    f.Settle();
    EXPECT_EQ(3, bridge.state);
    EXPECT_EQ(0, HaveContentUnitToDisplay());
    ResetContentUnitState();
    EXPECT_EQ(0, bridge.state);
}

TEST(AdBridges, AccountsMissingFromTheBuildAreRefusedByTheNetworks)
{
    // Only the interstitial's id is given and its signature is left out, so half an account is
    // refused as well as an absent one.
    AdFixture f("InterstitialAppId = 50e1a7c2b9d8034f61a2c5e7\n");
    // Initialising still returns 1 without valid accounts. The refusal shows only later, in the
    // missing session, the closed content units and the failed states.
    EXPECT_EQ(1, InitialiseInterstitialNetwork());
    EXPECT_EQ(1, InitialiseContentUnits());
    _nativeMediationInstantiate(0);
    _nativeMediationPreCacheAd();
    CacheContentUnit();
    f.Settle();
    EXPECT_FALSE(InterstitialNetwork::Shared().HasSession());
    EXPECT_FALSE(AreContentUnitsOpen());
    EXPECT_EQ(kAdvertFailedToLoad, _nativeMediationCheckState());
    EXPECT_EQ(3, ContentUnitBridge::SharedManager().state);
    const std::vector<std::string> log = TakeServiceLog();
    EXPECT_GE(CountServiceLog(log, "no valid InterstitialAppSignature setting"), 1);
    EXPECT_GE(CountServiceLog(log, "no valid MediationPublisherId setting"), 1);
}

// Only an object whose fill is a real boolean is accepted, so the number 1 and a body cut short
// are both refused. For refused bodies the value of fill is left open and not compared.
TEST(AdBridges, FillAnswersAreReadStrictly)
{
    struct Case
    {
        const char* body;
        bool ok, fill;
    };
    const Case cases[] = {{"{\"fill\": true}", true, true},
                          {"{\"fill\": false}", true, false},
                          {"{\"fill\": 1}", false, false},
                          {"[true]", false, false},
                          {"", false, false},
                          {"{\"fill\": true", false, false}};
    for (const Case& c : cases)
    {
        bool fill = false;
        std::string error;
        EXPECT_EQ(c.ok, ReadAdFillAnswer(c.body, fill, error)) << c.body;
        if (c.ok)
            EXPECT_EQ(c.fill, fill) << c.body;
    }
}
