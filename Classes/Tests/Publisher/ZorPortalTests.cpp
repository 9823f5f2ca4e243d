/*
 * Runs the portal client through connecting, caching, retrying and cancelling against a simulated
 * server. Connect either takes a fresh cached answer at once or starts a request; Step then
 * advances the clock and calls Update, and Settle repeats this until the request has ended. A
 * valid answer is reduced to known keys, stamped with the time and stored, and a later start reads
 * it from there. Failures and a changed player id arm a countdown that only Update moves. Request
 * counts come from the simulator's log, which goes on when the clients are reset.
 */
#include "Classes/Tests/Publisher/PublisherTestSupport.h"
#include "Classes/ZorPortal.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Services/ServiceInputCommands.h"

namespace
{
class ZorPortalTest : public PublisherTest
{
protected:
    // The base set-up comes first, since it makes the root folder in which the simulator works.
    void SetUp() override
    {
        PublisherTest::SetUp();
        simulator.reset(new ServiceSimulatorProcess(root + "/simulator"));
        ASSERT_TRUE(simulator->IsRunning());
        WritePublisherSettings("");
        UseSimulator(*simulator);
    }
    void TearDown() override
    {
        // Ends any request before its server goes away; the base class resets the clients once
        // more.
        ResetPublisherClients();
        simulator.reset();
        PublisherTest::TearDown();
    }
    // Writes the whole settings file anew, so lines from an earlier call are gone. The extra lines
    // go at the end.
    void WritePublisherSettings(const std::string& more)
    {
        simulator->WriteFile("publisher.txt",
                             "preSharedKey = psk\nproductKey = product\nupdateFrequency = 3600\n"
                             "url.metrics = {self}/zor/metrics\nswitch.ZORPortalRefreshTime = 7200\n" +
                                 more);
    }
    // True means accepted, not connected: the state is then in progress, or already connected if
    // the cache served.
    bool Connect() { return ZorPortal::Connect(simulator->GetURL("/zor/portal"), "psk", "product", "1.2.3"); }
    // Returns what Update reports, which can differ from GetState when a new answer waits to be
    // handled.
    int Step(double seconds = 0.02)
    {
        PublisherClock::Seconds() += seconds;
        return ZorPortal::Update();
    }
    // Runs frames until the state leaves "in progress".
    bool Settle(double seconds = 10.0)
    {
        // Asks GetState and not Update, so looking at the condition does not itself advance the
        // client. It returns at once if no request runs.
        return RunPublisherUntil([] { return ZorPortal::GetState() != ZorPortal::kStateInProgress; },
                                 [this] { Step(); }, seconds);
    }
    std::vector<nlohmann::json> Requests() const { return PublisherRequests(*simulator, "/zor/portal"); }
    // The folder may not exist yet, as the client has not stored anything at this point.
    void WriteCache(const std::string& text)
    {
        CreateDirectoryRecursive(Documents("ZorPortal"));
        WritePublisherFile(Documents("ZorPortal/portal.response"), text);
    }

    std::unique_ptr<ServiceSimulatorProcess> simulator;
};

// Follows one answer all the way: the fields sent, the values applied, the file stored and its use
// by the next start.
TEST_F(ZorPortalTest, AValidAnswerIsAppliedCachedAndCarriesTheDeviceAndPlayer)
{
    facts.screenScale = 2.0f;
    Apply();
    // Player, social and push data are set before Connect so that the very first request carries
    // them.
    ZorPortal::SetGameCenterID("G:77");
    ZorPortal::AddSocialNetworkData("facebook", "42");
    ZorPortal::SetPushNotificationData({0xab, 0x01}, true, false, true);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(ZorPortal::kStateInProgress, ZorPortal::GetState());
    // A second call while the request runs is refused, and the log below confirms that only one
    // was sent.
    EXPECT_FALSE(Connect());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ZorPortal::kStateConnected, ZorPortal::Update());

    const std::string deviceId = ZorPortal::GetDeviceId();
    // 36 characters is the length of a UUID in text form with its hyphens.
    EXPECT_EQ(36u, deviceId.size());
    EXPECT_EQ(deviceId, ReadKeychainItem("zvdeviceid").strings["value"]);
    EXPECT_EQ("zvdeviceid", ReadKeychainItem("zvdeviceid").strings["service"]);
    const std::vector<nlohmann::json> requests = Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_TRUE(requests[0]["portal"]["hashValid"].get<bool>());
    const nlohmann::json& fields = requests[0]["portal"]["fields"];
    // The device id is made at run time and is therefore put in by variable. The hash covers
    // device id, player id, product and key in this order. The token bytes ab and 01 become
    // "ab01", the three flags become on, off and on, and the core id is empty because no answer
    // has given one yet.
    const nlohmann::json expected = {
        {"protocolVersion", "2"},
        {"productVersion", "1.0"},
        {"productDesc", "1.2.3"},
        {"deviceType", "iPhone4,1"},
        {"deviceOS", "iPhone OS"},
        {"deviceOSVersion", "5.1"},
        {"deviceResolution", "640x960"},
        {"countryCode", "US"},
        {"utcOffset", "+0"},
        {"language", "en"},
        {"playerId", "G:77"},
        {"zvClientId", deviceId},
        {"macAddr", ""},
        {"zvCoreId", ""},
        {"productName", "product"},
        {"securityHash", ZorSHA1Hex(deviceId + "G:77productpsk")},
        {"pnsToken", "ab01"},
        {"pnsData", "{\"badges\":\"on\", \"alerts\":\"off\", \"sounds\":\"on\"}"},
        {"socialData", "{\"facebook\":\"42\"}"},
        {"clientUtc", "1000"}};
    EXPECT_EQ(expected, fields);

    const std::string coreId = ZorPortal::GetCoreID();
    EXPECT_EQ(15u, coreId.size());
    std::string url, value;
    ASSERT_TRUE(ZorPortal::GetServiceURL("metrics", url));
    EXPECT_EQ(simulator->GetURL("/zor/metrics"), url);
    // A service that the answer does not name gives false and not an empty address.
    EXPECT_FALSE(ZorPortal::GetServiceURL("store", url));
    ASSERT_TRUE(ZorPortal::GetSwitchValue("answerSerial", value));
    EXPECT_EQ("1", value);
    // The refresh interval comes from a switch and the update frequency from its own key, so the
    // two different numbers show that they are not mixed up.
    EXPECT_EQ(7200, ZorPortal::GetRefreshInterval());
    EXPECT_EQ(3600, ZorPortal::GetUpdateFrequency());
    const nlohmann::json cached =
        nlohmann::json::parse(ReadPublisherFile(Documents("ZorPortal/portal.response")));
    EXPECT_EQ(coreId, cached["zvCoreId"]);
    // The stamp is the client's own clock, from which a later start works out the age. The
    // response code has done its work and is not stored.
    EXPECT_EQ(1000, cached["timeStamp"]);
    EXPECT_FALSE(cached.contains("responseCode"));

    // A new process keeps the device id and takes the fresh cache without a request.
    ResetPublisherClients();
    ASSERT_TRUE(Connect());
    EXPECT_EQ(ZorPortal::kStateConnected, ZorPortal::GetState());
    EXPECT_EQ(deviceId, ZorPortal::GetDeviceId());
    EXPECT_EQ(coreId, ZorPortal::GetCoreID());
    EXPECT_EQ(1u, Requests().size());
}

// Sets three questions apart: whether the cached answer is used, whether its file survives
// Connect, and which core id a new request sends.
TEST_F(ZorPortalTest, TheCachedAnswerIsUsedWhileFreshAndHoldingURLsElseTheCoreIdGoesWithTheRequest)
{
    // The flag named connects means that a request is sent. At time 1000 a stamp of 0 gives an age
    // of 1000, below 3600 and fresh; a stamp of -3000 gives 4000, which is stale, and the file
    // goes. Fresh answers without URLs keep their file but still need a request. The spelling
    // "URLS" counts as having none. Except for the text that is no JSON, the old core id is sent
    // along.
    const struct
    {
        const char* cache;
        bool connects;
        const char* coreIdSent;
        bool cacheKept;
    } cases[] = {
        {"{\"zvCoreId\":\"zv-cached\",\"urls\":{\"metrics\":\"https://m\"},\"updateFrequency\":3600,"
         "\"timeStamp\":0}",
         false, "", true},
        {"{\"zvCoreId\":\"zv-cached\",\"urls\":{},\"updateFrequency\":3600,\"timeStamp\":0}", true,
         "zv-cached", true},
        {"{\"zvCoreId\":\"zv-cached\",\"urls\":{\"metrics\":\"https://m\"},\"updateFrequency\":3600,"
         "\"timeStamp\":-3000}",
         true, "zv-cached", false},
        {"{\"zvCoreId\":\"zv-cached\",\"URLS\":{\"metrics\":\"https://m\"},\"updateFrequency\":3600,"
         "\"timeStamp\":0}",
         true, "zv-cached", true},
        // A time stamp at the far end of the range: its age overflows, and the answer counts as stale.
        {"{\"zvCoreId\":\"zv-cached\",\"urls\":{\"metrics\":\"https://m\"},\"updateFrequency\":3600,"
         "\"timeStamp\":-9223372036854775808}",
         true, "zv-cached", false},
        {"not json", true, "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cache);
        ResetPublisherClients();
        PublisherClock::Now() = 1000;
        const size_t before = Requests().size();
        WriteCache(c.cache);
        ASSERT_TRUE(Connect());
        // Checked before the loop runs, since an accepted answer would write the file again and
        // hide its removal.
        EXPECT_EQ(c.cacheKept, IsFileCreated(Documents("ZorPortal/portal.response")));
        if (!c.connects)
        {
            EXPECT_EQ(ZorPortal::kStateConnected, ZorPortal::GetState());
            EXPECT_EQ("zv-cached", ZorPortal::GetCoreID());
            std::string url;
            EXPECT_TRUE(ZorPortal::GetServiceURL("metrics", url));
            EXPECT_EQ("https://m", url);
            // A short real wait, with updates, in which an unwanted request would reach the log.
            RunPublisherUntil([] { return false; }, [this] { Step(); }, 0.2);
            EXPECT_EQ(before, Requests().size());
            continue;
        }
        EXPECT_EQ(ZorPortal::kStateInProgress, ZorPortal::GetState());
        ASSERT_TRUE(Settle());
        ASSERT_EQ(before + 1, Requests().size());
        EXPECT_EQ(c.coreIdSent, Requests().back()["portal"]["fields"]["zvCoreId"]);
        EXPECT_EQ(ZorPortal::kStateConnected, ZorPortal::GetState());
    }
}

// Feeds answers to the validation directly, without a server, and then looks at what is left of an
// accepted one.
TEST_F(ZorPortalTest, ResponseCodesAreReadFromNumbersAndTextsAndOnlyKnownKeysAreKept)
{
    // A number is cut towards zero, so 0.5 and -0.7 both count as 0. A text is read by its leading
    // digits: "none" gives 0 and is accepted, "12 apples" gives 12 and is not. A null, an array, a
    // missing code, a list around the object and text that is no JSON are refused.
    const struct
    {
        const char* answer;
        bool accepted;
    } cases[] = {
        {"{\"responseCode\":0}", true},
        {"{\"responseCode\":\"0\"}", true},
        {"{\"responseCode\":\"none\"}", true},
        {"{\"responseCode\":0.5}", true},
        {"{\"responseCode\":-0.7}", true},
        {"{\"responseCode\":\"12 apples\"}", false},
        {"{\"responseCode\":1}", false},
        {"{\"responseCode\":null}", false},
        {"{\"responseCode\":[0]}", false},
        {"{\"responseMessage\":\"ok\"}", false},
        {"[{\"responseCode\":0}]", false},
        {"not json", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        nlohmann::json sanitised;
        std::string text;
        EXPECT_EQ(c.accepted, ZorPortal::ValidateAndSanitizePortalResponse(c.answer, sanitised, text))
            << c.answer;
    }

    // A value unlike the usual 1000 shows that the stamp is taken at the moment of validation.
    PublisherClock::Now() = 5000;
    nlohmann::json sanitised;
    std::string text;
    // Mixes spellings on purpose: known keys are recognised whatever their case and kept as
    // written. The code, the message and the unknown key are dropped.
    ASSERT_TRUE(ZorPortal::ValidateAndSanitizePortalResponse(
        "{\"responseCode\":\"0\",\"responseMessage\":\"m\",\"URLS\":{\"a\":\"b\"},\"zvcoreid\":\"x\","
        "\"switches\":{\"s\":\"1\"},\"updateFrequency\":60,\"extra\":1}",
        sanitised, text));
    EXPECT_EQ(nlohmann::json::parse("{\"URLS\":{\"a\":\"b\"},\"zvcoreid\":\"x\",\"switches\":{\"s\":\"1\"},"
                                    "\"updateFrequency\":60,\"timeStamp\":5000}"),
              sanitised);
    EXPECT_EQ(sanitised, nlohmann::json::parse(text));
    // Reading is stricter than keeping: "URLS" and "zvcoreid" passed the filter, but the lookups
    // below match the exact case and find neither. The switches and the frequency are spelled as
    // expected and do work.
    ZorPortal::SetPortalResponse(sanitised);
    std::string value;
    EXPECT_FALSE(ZorPortal::GetServiceURL("a", value));
    EXPECT_EQ("", ZorPortal::GetCoreID());
    EXPECT_TRUE(ZorPortal::GetSwitchValue("s", value));
    EXPECT_EQ(60, ZorPortal::GetUpdateFrequency());
}

// Separates two kinds of failure: no usable reply gives "failed to connect", while a reply that
// does not pass the validation gives "connected with error". Both arm the same 300 seconds and
// store nothing.
TEST_F(ZorPortalTest, FailedAndInvalidAnswersLeaveNoCacheAndArmTheRetry)
{
    const struct
    {
        const char* settings;
        const char* rules;
        int state;
    } cases[] = {
        {"portalAnswer = error\n", "", ZorPortal::kStateFailedToConnect},
        {"", "POST /zor/portal 200 drop\n", ZorPortal::kStateFailedToConnect},
        {"portalAnswer = invalid\n", "", ZorPortal::kStateConnectedWithError},
        {"portalAnswer = garbage\n", "", ZorPortal::kStateConnectedWithError},
        {"", "POST /zor/portal 200\n", ZorPortal::kStateConnectedWithError},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.settings) + c.rules);
        // A new start for each case, so a countdown or state left by the previous one cannot
        // satisfy the checks.
        ResetPublisherClients();
        WritePublisherSettings(c.settings);
        simulator->WriteFile("rules.txt", c.rules);
        ASSERT_TRUE(Connect());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(c.state, ZorPortal::GetState());
        EXPECT_TRUE(ZorPortal::IsRetryArmed());
        EXPECT_EQ(300.0, ZorPortal::GetRetryCountdown());
        EXPECT_FALSE(IsFileCreated(Documents("ZorPortal/portal.response")));
        EXPECT_EQ("", ZorPortal::GetCoreID());
    }

    // The armed retry fires once its countdown has run out, with the network up.
    WritePublisherSettings("");
    simulator->WriteFile("rules.txt", "");
    // One second short of the 300, nothing may happen yet, and the state is still that of the last
    // case.
    Step(299.0);
    EXPECT_EQ(ZorPortal::kStateConnectedWithError, ZorPortal::GetState());
    // Takes the countdown below zero. The step of 0.0 after it gives the client one more update
    // without moving the clock, and by then the request must be running.
    Step(1.5);
    EXPECT_EQ(ZorPortal::kStateInProgress, Step(0.0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ZorPortal::kStateConnected, ZorPortal::GetState());
}

// A changed player id uses a countdown of 3 seconds that runs only in updates following a call of
// SetGameCenterID, which is why the same id is set again before each step.
TEST_F(ZorPortalTest, ANewPlayerIdRefreshesAfterThreeSecondsAndTheNewAnswerIsReportedUntilHandled)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(Settle());
    ASSERT_EQ(ZorPortal::kStateConnected, ZorPortal::GetState());
    ZorPortal::SetGameCenterID("G:1");
    Step();
    EXPECT_TRUE(ZorPortal::IsRetryArmed());
    // The update that notices the change arms the countdown without taking its own 0.02 seconds
    // off.
    EXPECT_EQ(3.0, ZorPortal::GetRetryCountdown());
    // Without a further change the countdown stands still.
    Step(10.0);
    EXPECT_EQ(3.0, ZorPortal::GetRetryCountdown());
    ZorPortal::SetGameCenterID("G:1");
    Step(2.0);
    // Setting the same id again is enough to let 2 of the 3 seconds pass.
    EXPECT_EQ(1.0, ZorPortal::GetRetryCountdown());
    ZorPortal::SetGameCenterID("G:1");
    Step(1.5);
    // Running out and sending are two updates: 1.0 less 1.5 leaves -0.5, with still only one
    // request in the log. The next update sends the second.
    EXPECT_EQ(-0.5, ZorPortal::GetRetryCountdown());
    EXPECT_EQ(1u, Requests().size());
    ZorPortal::SetGameCenterID("G:1");
    EXPECT_EQ(ZorPortal::kStateInProgress, Step());
    ASSERT_TRUE(Settle());

    ASSERT_EQ(2u, Requests().size());
    EXPECT_EQ("G:1", Requests()[1]["portal"]["fields"]["playerId"]);
    // The refresh names the core id from the first answer, and the second answer leaves it the
    // same.
    EXPECT_EQ(ZorPortal::GetCoreID(), Requests()[1]["portal"]["fields"]["zvCoreId"]);
    std::string serial;
    ASSERT_TRUE(ZorPortal::GetSwitchValue("answerSerial", serial));
    EXPECT_EQ("2", serial);
    // Reported by each Update, not just once, so a caller that misses a frame still learns of it.
    // Only the handled flag ends it.
    EXPECT_EQ(ZorPortal::kStateUpdatedResponse, Step());
    EXPECT_EQ(ZorPortal::kStateUpdatedResponse, Step());
    ZorPortal::SetHandledUpdatedResponse(true);
    EXPECT_EQ(ZorPortal::kStateConnected, Step());
}

// The delayed answer would be valid, so a request that was not cancelled could end in the
// connected state.
TEST_F(ZorPortalTest, ANetworkLossCancelsTheRequestAndTheRetryWaitsForTheNetwork)
{
    simulator->WriteFile("rules.txt", "POST /zor/portal 200 delay=3000 body={\"responseCode\":0}\n");
    ASSERT_TRUE(Connect());
    // Waits until the server has the request, so that the network is lost in the middle of it and
    // not before.
    ASSERT_TRUE(RunPublisherUntil([this] { return Requests().size() == 1; }, [this] { Step(); }));
    facts.reachability = 0;
    Apply();
    PostDeviceNotification(kDeviceReachabilityChangedNotification, nullptr);
    // No step lies between the notification and this check: the cancelling happens inside the
    // notification.
    EXPECT_EQ(ZorPortal::kStateFailedToConnect, ZorPortal::GetState());
    EXPECT_EQ(0, ZorPortal::GetNetworkStatus());
    EXPECT_TRUE(ZorPortal::IsRetryArmed());
    simulator->WriteFile("rules.txt", "");

    // Takes the countdown from 300 to -1; the next update then finds it run out.
    Step(301.0);
    // Out of time without a network: armed again.
    EXPECT_EQ(ZorPortal::kStateFailedToConnect, Step(0.0));
    EXPECT_EQ(300.0, ZorPortal::GetRetryCountdown());
    facts.reachability = 1;
    Apply();
    PostDeviceNotification(kDeviceReachabilityChangedNotification, nullptr);
    // Reachability 1 gives status 2, the same crossed numbering as in the metrics client.
    EXPECT_EQ(2, ZorPortal::GetNetworkStatus());
    Step(301.0);
    EXPECT_EQ(ZorPortal::kStateInProgress, Step(0.0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ZorPortal::kStateConnected, ZorPortal::GetState());
    // One request before the loss and one after the return: the retry that ran out in between sent
    // nothing.
    EXPECT_EQ(2u, Requests().size());
}

TEST_F(ZorPortalTest, TheBackgroundCancelsARunningRequest)
{
    simulator->WriteFile("rules.txt", "POST /zor/portal 200 delay=3000 body={\"responseCode\":0}\n");
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(RunPublisherUntil([this] { return Requests().size() == 1; }, [this] { Step(); }));
    PostDeviceNotification(kZorApplicationDidEnterBackground, nullptr);
    EXPECT_EQ(ZorPortal::kStateFailedToConnect, ZorPortal::GetState());
    EXPECT_TRUE(ZorPortal::IsRetryArmed());
    // Runs the loop without updates, so late callbacks of the cancelled request may arrive; the
    // state must not change because of them.
    RunPublisherUntil([] { return false; }, nullptr, 0.3);
    EXPECT_EQ(ZorPortal::kStateFailedToConnect, ZorPortal::GetState());
}
} // namespace

namespace
{
// Needs no simulator and so uses the base fixture: GetDeviceID works on the keychain alone.
TEST_F(PublisherTest, TheDeviceIdIsTheKeychainItemsValueAndAnEmptyOneIsReplacedAndStored)
{
    // The cases are no item, an item with an empty value and an item with an id. The first two
    // must lead to a new id that is stored; the third must be returned as it is.
    const struct
    {
        bool stored;
        const char* value;
    } cases[] = {{false, ""}, {true, ""}, {true, "5A0C1E7B-0000-4000-8000-000000000001"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        DeleteFileOrDirectory(facts.keychain);
        // Follows the deletion of the file, so that no item from the previous case remains in use.
        ResetKeychain();
        if (c.stored)
        {
            KeychainItem item;
            item.strings["service"] = "zvdeviceid";
            item.strings["value"] = c.value;
            ASSERT_TRUE(WriteKeychainItem("zvdeviceid", item));
        }
        std::string id;
        ASSERT_TRUE(ZorPortal::GetDeviceID("zvdeviceid", "com.vantle.player", id));
        if (*c.value != 0)
            EXPECT_EQ(c.value, id);
        else
        {
            EXPECT_EQ(36u, id.size());
            EXPECT_EQ(id, ReadKeychainItem("zvdeviceid").strings["value"]);
        }
        std::string again;
        // The other second argument makes no difference once an id is stored: the keychain
        // decides, and both calls agree.
        ASSERT_TRUE(ZorPortal::GetDeviceID("zvdeviceid", "", again));
        EXPECT_EQ(id, again);
    }
    EXPECT_EQ("zvdeviceid", ReadKeychainItem("zvdeviceid").strings["service"]);
}
} // namespace
