/*
 * Runs the real player twice in a temporary bundle against a local service simulator and checks
 * the account exchange from outside. Evidence comes from three places: the simulator's request
 * log, the state lines in the player's output and the accounts in the bundle's Keychain folder.
 * The first run must fetch and store an account; the second meets a 503 and must leave that
 * account unchanged. Both runs share the bundle and the simulator, so their order matters and
 * requests add up.
 */
#include "Platform/Services/Keychain.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tools/ServiceSimulator/Support/ServiceSimulatorProcess.h"
#include "Classes/Tests/KeychainAccounts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The real player on the accounts test bundle against the service simulator: its level holds the account
// manager with its request builder and queue, the update prompt and a probe logging each state change.
namespace
{
namespace fs = std::filesystem;

std::vector<nlohmann::json> AccountPlayerRequests(const ServiceSimulatorProcess& simulator)
{
    std::vector<nlohmann::json> requests;
    for (const std::string& line : simulator.ReadRequestLines())
    {
        // Parsing with exceptions off yields a discarded value for a malformed line, which is then
        // skipped instead of ending the test.
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_discarded() && entry.value("path", std::string()) == "/account/")
            requests.push_back(entry);
    }
    return requests;
}

std::vector<std::string> AccountStateLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t at = line.find("account state ");
        // Cuts from the marker up to the log's suffix, so "x account state 8 (Filename: y" gives
        // "account state 8". Without the suffix, the huge length makes substr take the rest of the
        // line.
        if (at != std::string::npos)
            lines.push_back(line.substr(at, line.find(" (Filename") - at));
    }
    return lines;
}

TEST(AccountsPlayer, TheAccountRequestIsSignedItsAccountKeptAndA503LeavesTheSlotAsItWas)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-accounts-player-" + std::to_string(::getpid()));
    // A failed ASSERT returns before the cleanup at the end, so a folder left under a reused
    // process id is emptied here.
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    // Started before the configuration files are written, because they need its port and
    // certificate authority path.
    ServiceSimulatorProcess simulator((bundle / "simulator").string());
    ASSERT_TRUE(simulator.IsRunning());
    // The signing key must equal AccountSigningKey in the player's build configuration below, or
    // signatureValid would not hold. The three numbers come back as sc, pc and cnt in the stored
    // account.
    simulator.WriteFile("accounts.txt",
                        "signingKey = player-key\nsecondary = 12\nprimary = 34\ncounter = 5\n");

    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    std::ofstream(bundle / "Device.txt") << "screenScale = 1\nframeCount = 90\n"
                                         << "trustedCertificates = " << simulator.GetAuthorityPath() << "\n";
    std::ofstream(bundle / "BuildConfiguration.txt")
        << "ServiceServer0 = 127.0.0.1:" << simulator.GetPort() << "\nAccountSigningKey = player-key\n";

    const CommandResult first = RunCommand((bundle / "vantle-player").string());
    ASSERT_EQ(0, first.status) << first.output;
    // The signing key must not appear in the player's output.
    EXPECT_EQ(std::string::npos, first.output.find("player-key")) << first.output;
    const std::vector<nlohmann::json> requests = AccountPlayerRequests(simulator);
    ASSERT_EQ(1u, requests.size()) << first.output;
    EXPECT_TRUE(requests[0]["account"]["signatureValid"].get<bool>());
    EXPECT_TRUE(requests[0]["account"]["deviceHeaders"].get<bool>());
    std::vector<std::string> states = AccountStateLines(first.output);
    ASSERT_FALSE(states.empty()) << first.output;
    EXPECT_EQ("account state 0", states.back()) << first.output;

    std::vector<nlohmann::json> stored = StoredAccounts(bundle / "Keychain");
    nlohmann::json account;
    // Skips the "anon" entry; if several others exist, the last one is kept. If none does, account
    // stays null and the assertion below stops the test.
    for (const nlohmann::json& entry : stored)
        if (entry.is_object() && entry.value("aid", std::string()) != "anon")
            account = entry;
    ASSERT_TRUE(account.is_object()) << first.output;
    EXPECT_EQ('a', account.value("aid", std::string(" "))[0]);
    EXPECT_EQ(24u, account.value("token", std::string()).size());
    EXPECT_EQ(12, account.value("sc", 0));
    EXPECT_EQ(34, account.value("pc", 0));
    EXPECT_EQ(5, account.value("cnt", 0));

    // Written only after the first run, so that run gets a normal answer and the second gets the
    // 503.
    simulator.WriteFile("rules.txt", "POST /account/ 503 body={}\n");
    const CommandResult second = RunCommand((bundle / "vantle-player").string());
    ASSERT_EQ(0, second.status) << second.output;
    // The queue then sets the manager back to idle, to ask again after its 900 s pause.
    states = AccountStateLines(second.output);
    // Searches all the states instead of checking the last, since the state moves on after the
    // failure.
    EXPECT_NE(states.end(), std::find(states.begin(), states.end(), "account state 8")) << second.output;
    // The log still holds the first run's request, so two in total means the second run sent
    // exactly one.
    EXPECT_EQ(2u, AccountPlayerRequests(simulator).size());
    // Without this flag, the loop would pass unnoticed if the account had vanished, as no
    // comparison would run.
    bool kept = false;
    for (const nlohmann::json& entry : StoredAccounts(bundle / "Keychain"))
        if (entry.is_object() && entry.value("aid", std::string()) == account["aid"].get<std::string>())
        {
            kept = true;
            EXPECT_EQ(account["token"], entry["token"]);
            EXPECT_EQ(account["sc"], entry["sc"]);
            EXPECT_EQ(account["pc"], entry["pc"]);
            EXPECT_EQ(account["cnt"], entry["cnt"]);
        }
    EXPECT_TRUE(kept);
    // The simulator's folder lies inside the bundle, so it is stopped before the bundle is
    // deleted.
    simulator.Stop();
    fs::remove_all(bundle);
}
} // namespace
