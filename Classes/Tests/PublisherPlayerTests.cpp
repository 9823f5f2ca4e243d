/*
 * Runs the player as a separate process in a throwaway bundle and judges it from outside: by its
 * exit status and output, the requests the simulator recorded, and the files left in the sandbox.
 * The simulator has to be up before the configuration is written, because its URL and authority
 * path go into the player's files.
 */
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tools/ServiceSimulator/Support/ServiceSimulatorProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

// The real player on the publisher's test bundle against the service simulator: its level connects the
// portal, applies the answer to the metrics client and logs a few events; the input script sends the
// application to the background (where the events are uploaded) and back.
namespace
{
namespace fs = std::filesystem;

// Returns the recorded requests for one path in the order they were logged. Parsing runs with
// exceptions off, so a line that is not valid JSON is skipped instead of ending the test.
std::vector<nlohmann::json> PublisherPlayerRequests(const ServiceSimulatorProcess& simulator,
                                                    const std::string& path)
{
    std::vector<nlohmann::json> requests;
    for (const std::string& line : simulator.ReadRequestLines())
    {
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_discarded() && entry.value("path", std::string()) == path)
            requests.push_back(entry);
    }
    return requests;
}

TEST(PublisherPlayer, ThePortalAnswersAndTheBackgroundUploadsOneBatchOfTheEndedSession)
{
    // The process id keeps concurrent runs apart; remove_all clears what an earlier process with
    // the same id may have left.
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-publisher-player-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    ServiceSimulatorProcess simulator((bundle / "simulator").string());
    ASSERT_TRUE(simulator.IsRunning());
    // The two keys have to match those in BuildConfiguration.txt below. The values 16 and 65536
    // are expected again in the uploaded batch, which shows that the portal's answer reached the
    // metrics client.
    simulator.WriteFile("publisher.txt", "preSharedKey = probe-psk\nproductKey = probe-product\n"
                                         "url.metrics = {self}/zor/metrics\n"
                                         "switch.ZORMetricsBackgroundTimeout = 4\n"
                                         "switch.ZORMetricsMaxNumFiles = 16\n"
                                         "switch.ZORMetricsMaxFileSize = 65536\n"
                                         "switch.ZORMetricsMaxMemUsage = 65536\n"
                                         "switch.ZORMetricsInitialMaxFileSize = 32768\n");

    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the player starts. The 150 frames leave room for both scripted switches, at 90 and 100.
    std::ofstream(bundle / "Device.txt") << "screenScale = 1\nframeCount = 150\ninputScript = input.txt\n"
                                         << "trustedCertificates = " << simulator.GetAuthorityPath() << "\n";
    std::ofstream(bundle / "input.txt") << "90 enter-background\n100 enter-foreground\n";
    std::ofstream(bundle / "BuildConfiguration.txt")
        << "ZorPortalURL = " << simulator.GetURL("/zor/portal") << "\n"
        << "ZorPreSharedKey = probe-psk\nZorProductKey = probe-product\n";

    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    ASSERT_EQ(0, run.status) << run.output;
    // The pre-shared key never reaches the log.
    EXPECT_EQ(std::string::npos, run.output.find("probe-psk")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("ZOR_PORTAL_STATUS_CONNECTED_SUCCESS ZOR_METRICS_STATUS_OK"))
        << run.output;

    const std::vector<nlohmann::json> portal = PublisherPlayerRequests(simulator, "/zor/portal");
    ASSERT_EQ(1u, portal.size());
    EXPECT_TRUE(portal[0]["portal"]["hashValid"].get<bool>());
    EXPECT_EQ("probe-product", portal[0]["portal"]["fields"]["productName"]);

    const std::vector<nlohmann::json> metrics = PublisherPlayerRequests(simulator, "/zor/metrics");
    // Exactly one upload: returning to the foreground at frame 100 must not send a second batch.
    ASSERT_EQ(1u, metrics.size()) << run.output;
    const nlohmann::json& batch = metrics[0]["metrics"];
    EXPECT_TRUE(batch["hashValid"].get<bool>());
    EXPECT_EQ("app-background", batch["fields"]["flushReason"]);
    EXPECT_EQ("16", batch["fields"]["maxNumFiles"]);
    EXPECT_EQ("65536", batch["fields"]["maxMemUsage"]);
    ASSERT_TRUE(batch["sessions"].is_array()) << metrics[0].dump();
    ASSERT_EQ(1u, batch["sessions"].size());
    const nlohmann::json& session = batch["sessions"][0];
    // The types are asserted first because get<long> throws on a value that is not a number.
    ASSERT_TRUE(session["sessionStartTime"].is_number());
    ASSERT_TRUE(session["sessionEndTime"].is_number());
    // The lower bound rules out zero or a count from process start. The end may equal the start,
    // since a short run can fall within one second.
    EXPECT_GT(session["sessionStartTime"].get<long>(), 1600000000L);
    EXPECT_GE(session["sessionEndTime"].get<long>(), session["sessionStartTime"].get<long>());
    std::vector<std::string> names;
    for (const nlohmann::json& event : session["events"])
        names.push_back(event["event"].get<std::string>() + ":" + event["parameters"].value("frame", ""));
    // Newest first: the event of frame 60 precedes those of 30 and 0. An event without a frame
    // parameter would show as a name with nothing after the colon.
    EXPECT_EQ((std::vector<std::string>{"ProbeFrame:60", "ProbeFrame:30", "ProbeStart:0"}), names);

    EXPECT_TRUE(fs::exists(bundle / "Sandbox" / "Documents" / "ZorPortal" / "portal.response"));
    // is_empty throws if the path is missing, so the directory has to exist and hold no files
    // after the upload.
    EXPECT_TRUE(fs::is_empty(bundle / "Sandbox" / "Documents" / "ZorMetrics"));
    // The simulator's own directory lies inside the bundle, so it is stopped before the tree is
    // deleted.
    simulator.Stop();
    fs::remove_all(bundle);
}
} // namespace
