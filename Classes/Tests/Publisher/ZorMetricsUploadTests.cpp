/*
 * Sends stored metrics files to a simulated server and checks which requests go out, what they
 * carry and what becomes of the files. The fixture starts a simulator and writes ready-made event
 * files; Start must come after them, because the client finds stored files when the session
 * starts. Each Step advances the client's clock and calls Update, while the run loop lets answers
 * arrive. A file is removed after a 200 answer and otherwise kept for another attempt. The
 * simulator's request log is the record that the tests compare.
 */
#include "Classes/Tests/Publisher/PublisherTestSupport.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Services/ServiceInputCommands.h"

namespace
{
class ZorMetricsUploadTest : public PublisherTest
{
protected:
    void SetUp() override
    {
        PublisherTest::SetUp();
        simulator.reset(new ServiceSimulatorProcess(root + "/simulator"));
        ASSERT_TRUE(simulator->IsRunning());
        // The simulator checks the security hash against this key, so StartSession has to use the
        // same pair for an upload to be accepted.
        simulator->WriteFile("publisher.txt", "preSharedKey = psk\nproductKey = product\n");
        UseSimulator(*simulator);
        CreateDirectoryRecursive(Documents("ZorMetrics"));
    }
    // Resets the clients before the simulator goes away, so no upload is left running against a
    // server that has ended.
    void TearDown() override
    {
        ResetPublisherClients();
        simulator.reset();
        PublisherTest::TearDown();
    }
    // A stored file of one session with one event named after the file, padded to about the size.
    void StoreFile(int index, size_t size)
    {
        // Like a file from the client, the text stops after the last event and leaves its array,
        // session and list open.
        const std::string head = "[{\"sessionStartTime\":900,\"events\":[{\"event\":\"file" +
                                 std::to_string(index) + "\",\"parameters\":{\"k\":\"";
        const std::string tail = "\",\"timestamp\":\"900\"}}";
        // The letter x encodes to itself, so one letter adds one byte. Head and tail take 160
        // encoded bytes for a one-digit index: a size of 300 gives 140 letters, while a size of
        // 100 gives none and a file of 160 bytes. Against the limit of 256 the first counts as
        // full and the second does not.
        const size_t encoded = ZorURLEncode(head + tail).size();
        WritePublisherFile(EventFile(index),
                           ZorURLEncode(head + std::string(size > encoded ? size - encoded : 0, 'x') + tail));
    }
    // Starts the session and lets the first update find the network.
    void Start()
    {
        // Uses 256 for both file limits, so the initial size makes no difference to what counts as
        // full.
        ZorMetrics::SetSystemParams(100000, 256, 4, 256);
        ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
        ZorMetrics::SetConnectionParams(simulator->GetURL("/zor/metrics"), "core-1");
        Step();
        ASSERT_NE(0, ZorMetrics::GetNetworkStatus());
    }
    void Step(double seconds = 0.02)
    {
        // Moves only the client's seconds; the time of day stays put until a test sets it.
        PublisherClock::Seconds() += seconds;
        ZorMetrics::Update();
    }
    std::vector<nlohmann::json> Uploads() const { return PublisherRequests(*simulator, "/zor/metrics"); }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10.0)
    {
        return RunPublisherUntil(
            condition, [this] { Step(); }, seconds);
    }

    std::unique_ptr<ServiceSimulatorProcess> simulator;
};

// Only file 0 is above the limit, yet it takes the two smaller ones along, in index order.
TEST_F(ZorMetricsUploadTest, OneFullFileStartsAnUploadOfEveryNonEmptyFileOneRequestEach)
{
    StoreFile(0, 300);
    StoreFile(1, 100);
    StoreFile(2, 100);
    Start();
    EXPECT_EQ(3, ZorMetrics::GetNumberOfStorageFiles());
    ASSERT_TRUE(RunUntil([] { return ZorMetrics::GetNumberOfStorageFiles() == 0; }));
    const std::vector<nlohmann::json> uploads = Uploads();
    ASSERT_EQ(3u, uploads.size());
    // Index i is both the place of the request in the log and the number of the file, which the
    // event name inside confirms.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const nlohmann::json& metrics = uploads[i]["metrics"];
        EXPECT_TRUE(metrics["gzip"].get<bool>());
        EXPECT_TRUE(metrics["hashValid"].get<bool>());
        // Compares the whole set of fields, so an added or missing one fails too. The hash covers
        // core id, product and key joined without separators.
        const nlohmann::json expected = {{"protocolVersion", "2"},
                                         {"zvCoreId", "core-1"},
                                         {"productName", "product"},
                                         {"productVersion", "1.0"},
                                         {"securityHash", ZorSHA1Hex("core-1productpsk")},
                                         {"clientUtc", "1000"},
                                         {"utcOffset", "+0"},
                                         {"flushReason", "auto"},
                                         {"networkType", "wifi"},
                                         {"maxNumFiles", "4"},
                                         {"maxFileSize", "256"},
                                         {"maxMemUsage", "100000"},
                                         {"a", "1"}};
        EXPECT_EQ(expected, metrics["fields"]);
        ASSERT_TRUE(metrics["sessions"].is_array()) << uploads[i].dump();
        EXPECT_EQ(900, metrics["sessions"][0]["sessionStartTime"]);
        EXPECT_EQ("file" + std::to_string(i), metrics["sessions"][0]["events"][0]["event"]);
        // The file goes once its own upload is accepted; the log alone would not show that.
        EXPECT_FALSE(IsFileCreated(EventFile(i)));
        EXPECT_EQ("gzip", uploads[i]["headers"].value("Content-Encoding", std::string()));
    }
}

// 204 is a success in HTTP but not for this client: anything but 200 leaves the file and starts
// the wait.
TEST_F(ZorMetricsUploadTest, AnAnswerOtherThan200KeepsTheFileAndWaitsTheRetryDelay)
{
    for (int status : {500, 204})
    {
        SCOPED_TRACE(status);
        ResetPublisherClients();
        simulator->WriteFile("rules.txt", "POST /zor/metrics " + std::to_string(status) + "\n");
        // The simulator's log goes on through both rounds, so requests are counted from here.
        const size_t before = Uploads().size();
        StoreFile(0, 300);
        Start();
        // The condition is looked at between steps, so it can meet the exact 300.0 before the next
        // step takes 0.02 off.
        ASSERT_TRUE(RunUntil([] { return ZorMetrics::GetRetryCountdown() == 300.0; }));
        EXPECT_EQ(before + 1, Uploads().size());
        EXPECT_EQ(-1, ZorMetrics::GetInFlightIndex());
        // The pending list is dropped as a whole; after the delay the upload is decided anew from
        // the stored files.
        EXPECT_EQ(0, ZorMetrics::GetNumberOfFilesPendingServerFlush());
        EXPECT_EQ(1, ZorMetrics::GetNumberOfStorageFiles());
        EXPECT_TRUE(IsFileCreated(EventFile(0)));

        Step(150.0);
        EXPECT_EQ(150.0, ZorMetrics::GetRetryCountdown());
        // Calls Update without moving the clock. The countdown stays at 150, so no frame in this
        // time may send.
        RunPublisherUntil([] { return false; }, [] { ZorMetrics::Update(); }, 0.3);
        EXPECT_EQ(before + 1, Uploads().size());
        // The second half uses up the 300 seconds, and the same file is sent again.
        Step(150.0);
        EXPECT_TRUE(RunUntil([&] { return Uploads().size() == before + 2; }));
    }
}

// A lost connection gives no status code, so it does not count as a refusal by the server and no
// delay is set.
TEST_F(ZorMetricsUploadTest, ADroppedConnectionIsRetriedWithoutTheDelay)
{
    simulator->WriteFile("rules.txt", "POST /zor/metrics 200 drop\n");
    StoreFile(0, 300);
    Start();
    ASSERT_TRUE(RunUntil([this] { return Uploads().size() == 1 && ZorMetrics::GetInFlightIndex() == -1; }));
    EXPECT_EQ(0.0, ZorMetrics::GetRetryCountdown());
    EXPECT_EQ(1, ZorMetrics::GetNumberOfStorageFiles());
    // Without the rule the simulator accepts the upload, and the kept file goes through without
    // any jump of the clock.
    simulator->WriteFile("rules.txt", "");
    ASSERT_TRUE(RunUntil([] { return ZorMetrics::GetNumberOfStorageFiles() == 0; }));
    // At least two, not exactly two: with no delay, further attempts may be dropped before the
    // rule is gone.
    EXPECT_LE(2u, Uploads().size());
    EXPECT_FALSE(IsFileCreated(EventFile(0)));
}

// The server would answer 200 after four seconds, but the client gives up after one and treats it
// like a lost connection.
TEST_F(ZorMetricsUploadTest, AnAnswerSlowerThanTheHTTPTimeOutFailsTheUploadWithoutTheDelay)
{
    simulator->WriteFile("rules.txt", "POST /zor/metrics 200 delay=4000\n");
    ZorMetrics::SetHTTPConnectionTimeout(1);
    StoreFile(0, 300);
    Start();
    ASSERT_TRUE(RunUntil([this] { return Uploads().size() == 1; }));
    const auto sent = std::chrono::steady_clock::now();
    // Both limits, 3.0 for the wait and 2.5 for the measured time, lie below the four-second
    // answer, so only the time-out can end the upload within them.
    ASSERT_TRUE(RunUntil([] { return ZorMetrics::GetInFlightIndex() == -1; }, 3.0));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count(), 2.5);
    EXPECT_EQ(0.0, ZorMetrics::GetRetryCountdown());
    EXPECT_TRUE(IsFileCreated(EventFile(0)));
}

// Neither file is full, so nothing is sent until the background notification. The answer takes
// eight seconds, longer than the client may hold up the main thread.
TEST_F(ZorMetricsUploadTest, TheBackgroundUploadBlocksAtMostTheTimeOutAndTheForegroundWaitsForIt)
{
    simulator->WriteFile("rules.txt", "POST /zor/metrics 200 delay=8000\n");
    StoreFile(0, 100);
    StoreFile(1, 100);
    Start();
    PublisherClock::Now() = 1100;
    const auto started = std::chrono::steady_clock::now();
    // Returns only when the wait is over, which is why real time is measured around it: about five
    // seconds, with the send thread still at work afterwards.
    PostDeviceNotification(kZorApplicationDidEnterBackground, nullptr);
    const double blocked = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(blocked, 4.9);
    EXPECT_LT(blocked, 6.0);
    EXPECT_TRUE(ZorMetrics::IsSendThreadRunning());

    PublisherClock::Now() = 1200;
    PostDeviceNotification(kZorApplicationWillEnterForeground, nullptr);
    // Each of the two uploads waits eight seconds for its answer, so the default limit of ten
    // would be too short.
    ASSERT_TRUE(RunUntil([] { return ZorMetrics::GetNumberOfStorageFiles() == 0; }, 25.0));
    const std::vector<nlohmann::json> uploads = Uploads();
    ASSERT_EQ(2u, uploads.size());
    EXPECT_EQ("app-background", uploads[0]["metrics"]["fields"]["flushReason"]);
    EXPECT_EQ("file0", uploads[0]["metrics"]["sessions"][0]["events"][0]["event"]);
    // The stored text had no end time. It is added on the way out, with the time at which the
    // session was ended.
    EXPECT_EQ(1100, uploads[0]["metrics"]["sessions"][0]["sessionEndTime"]);
    // The file left over is sent after the return to the foreground and carries that upload's own
    // reason.
    EXPECT_EQ("manual", uploads[1]["metrics"]["fields"]["flushReason"]);
    EXPECT_EQ("file1", uploads[1]["metrics"]["sessions"][0]["events"][0]["event"]);
    // The requests must not overlap: the second starts only after the eight-second answer to the
    // first.
    EXPECT_GE(uploads[1]["time"].get<double>() - uploads[0]["time"].get<double>(), 7.5);
}

// The event is still only in memory when the notification comes, so ending the session, writing
// the file and sending it all happen inside that one call.
TEST_F(ZorMetricsUploadTest, TerminationSendsTheEndedSessionOnTheMainThreadAndDeinitialises)
{
    Start();
    ZorMetrics::LogEvent("last", {{"lap", "3"}});
    PublisherClock::Now() = 1500;
    PostDeviceNotification(kZorApplicationWillTerminate, nullptr);
    EXPECT_FALSE(ZorMetrics::IsInitialised());
    // Read without running the loop or stepping: anything still under way after the notification
    // would be missing here.
    const std::vector<nlohmann::json> uploads = Uploads();
    ASSERT_EQ(1u, uploads.size());
    const nlohmann::json& metrics = uploads[0]["metrics"];
    EXPECT_TRUE(metrics["hashValid"].get<bool>());
    EXPECT_EQ("app-terminate", metrics["fields"]["flushReason"]);
    EXPECT_EQ("1500", metrics["fields"]["clientUtc"]);
    ASSERT_TRUE(metrics["sessions"].is_array()) << uploads[0].dump();
    EXPECT_EQ(1000, metrics["sessions"][0]["sessionStartTime"]);
    EXPECT_EQ(1500, metrics["sessions"][0]["sessionEndTime"]);
    EXPECT_EQ("last", metrics["sessions"][0]["events"][0]["event"]);
    EXPECT_FALSE(IsFileCreated(EventFile(0)));
}

// First flushes with no file stored, then once for each kind of network with a file too small to
// be sent by itself.
TEST_F(ZorMetricsUploadTest, AManualFlushNamesItsReasonAndNetworkAndConsumesTheReasonWhenNothingIsSent)
{
    Start();
    ZorMetrics::FlushEvents(1);
    Step();
    // The reason is used up even though nothing went out; otherwise it would label a later
    // automatic upload as manual.
    EXPECT_EQ(ZorMetrics::kFlushReasonNone, ZorMetrics::GetFlushReason());
    RunPublisherUntil([] { return false; }, nullptr, 0.2);
    EXPECT_TRUE(Uploads().empty());

    const struct
    {
        int reachability;
        const char* networkType;
    } cases[] = {{2, "wifi"}, {1, "wwan"}};
    // Reachability and network status number the two networks the other way round: 2 becomes
    // status 1 for wifi, 1 becomes status 2 for wwan.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.networkType);
        ResetPublisherClients();
        facts.reachability = c.reachability;
        // Applied before Start, whose first update looks up the network.
        Apply();
        const size_t before = Uploads().size();
        StoreFile(0, 100);
        Start();
        EXPECT_EQ(c.reachability == 1 ? 2 : 1, ZorMetrics::GetNetworkStatus());
        ZorMetrics::FlushEvents(1);
        ASSERT_TRUE(RunUntil([] { return ZorMetrics::GetNumberOfStorageFiles() == 0; }));
        ASSERT_EQ(before + 1, Uploads().size());
        EXPECT_EQ("manual", Uploads().back()["metrics"]["fields"]["flushReason"]);
        EXPECT_EQ(c.networkType, Uploads().back()["metrics"]["fields"]["networkType"]);
    }
}

// Calls the set-up steps itself because Start uses the right key. The countdown of 300 shows that
// an answer came back and was not 200.
TEST_F(ZorMetricsUploadTest, AnUploadWithAWrongKeyIsRefusedAndTheFileKept)
{
    StoreFile(0, 300);
    ZorMetrics::SetSystemParams(100000, 256, 4, 256);
    ASSERT_TRUE(ZorMetrics::StartSession("not-the-key", "product"));
    ZorMetrics::SetConnectionParams(simulator->GetURL("/zor/metrics"), "core-1");
    ASSERT_TRUE(RunUntil([] { return ZorMetrics::GetRetryCountdown() == 300.0; }));
    ASSERT_EQ(1u, Uploads().size());
    EXPECT_FALSE(Uploads()[0]["metrics"]["hashValid"].get<bool>());
    EXPECT_TRUE(IsFileCreated(EventFile(0)));
}

// Goes through the states in the order in which Update checks them: session, connection
// parameters, network.
TEST_F(ZorMetricsUploadTest, TheStatusNamesTheMissingConnectionOrNetwork)
{
    ZorMetrics::SetSystemParams(100000, 256, 4, 256);
    EXPECT_STREQ("ZOR_METRICS_STATUS_NO_SESSION", ZorMetrics::GetStatusName(ZorMetrics::Update()));
    ASSERT_TRUE(ZorMetrics::StartSession("psk", "product"));
    EXPECT_STREQ("ZOR_METRICS_STATUS_OFFLINE", ZorMetrics::GetStatusName(ZorMetrics::Update()));
    facts.reachability = 0;
    Apply();
    ZorMetrics::SetConnectionParams(simulator->GetURL("/zor/metrics"), "core-1");
    EXPECT_STREQ("ZOR_METRICS_STATUS_NO_NETWORK", ZorMetrics::GetStatusName(ZorMetrics::Update()));
    facts.reachability = 2;
    Apply();
    // Changing the facts is not enough by itself; the notification is what makes the client look
    // at the network again.
    PostDeviceNotification(kDeviceReachabilityChangedNotification, nullptr);
    EXPECT_STREQ("ZOR_METRICS_STATUS_OK", ZorMetrics::GetStatusName(ZorMetrics::Update()));
}
} // namespace
