#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ScriptedRaceChecks.h"
#include "Classes/Tests/ShippedPlay.h"
#include "Classes/Tests/SignedAssetDatabase.h"
#include "Platform/Services/Keychain.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The shipped first road (Classes/ScriptedRace.txt, as ./run plays it) against the service simulator under a
// fault plan of Classes/Tests/FaultPlans/ (support/play.sh's VANTLE_PLAY_FAULTS): each plan's run must stay
// playable (every stage, the race counted in the career the game saves), say each failure once and never
// repeat a line a frame, and keep the career; what each plan breaks is checked on its own run.
namespace
{
namespace fs = std::filesystem;

struct FaultRoad
{
    CommandResult run;
    std::map<std::string, std::string>
        saves;                            // the sandbox's career saves by file name, as the dump shows them
    std::vector<nlohmann::json> requests; // requests.jsonl of the run's simulator
    std::string simulatorLog;
    std::vector<std::string> serverSaves; // the account service's save copies ("saves/")
    std::string cachedDatabase;           // the sandbox's cached asset database of the main stack, if any
    KeychainItems keychain;
};

std::string ReadRoadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ServeANewerDatabase(const fs::path& root);

enum class Road
{
    ScriptedRace, // Classes/ScriptedRace.txt
    Uploaded,     // the scripted race, its end held until the server took the save (uploads go by the real
              // clock, at the interval the account's answer gives: 5 s here, not the minute a road waited)
    Store, // the store road: a gold pack bought
};

// One run of the road under the plan; with newerDatabase the asset server also announces a newer database.
FaultRoad PlayUnderPlan(const std::string& plan, bool newerDatabase = false, Road which = Road::ScriptedRace)
{
    FaultRoad road;
    const fs::path root =
        fs::temp_directory_path() / ("vantle-fault-" + plan + "-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, VANTLE_PLAYER_PATH);
    std::string environment;
    if (newerDatabase)
    {
        ServeANewerDatabase(root);
        environment = "VANTLE_PLAY_SERVED='" + (root / "served").string() + "' ";
    }
    const fs::path planFile =
        fs::path(VANTLE_SOURCE_DIR) / "Classes" / "Tests" / "FaultPlans" / (plan + ".txt");
    fs::path script = fs::path(VANTLE_SOURCE_DIR) / "Classes" / "ScriptedRace.txt";
    std::string options;
    if (which == Road::Uploaded)
    {
        script = root / "uploaded.txt";
        environment += "VANTLE_PLAY_ACCOUNT='upload = 5' ";
        std::ofstream out(script);
        out << ReadRoadFile(fs::path(VANTLE_SOURCE_DIR) / "Classes" / "ScriptedRace.txt")
            << "\n2400 wait-log 150 SaveSync: the server took the save\n";
    }
    if (which == Road::Store)
    {
        script = root / "store.txt";
        std::ofstream out(script);
        WriteTheStoreRoad(out);
        // Time for the purchase's registration after the store's answer.
        options = "--frames 800";
    }
    // Signed in to no game services, as on the first road whose script this is.
    road.run = PlayWithScript(bundle, script, options,
                              "VANTLE_PLAY_FAULTS='" + planFile.string() + "' " + environment,
                              "gc.authentication = refuse\n");
    ParseKeychainText(ReadRoadFile(bundle / "Keychain"), road.keychain);
    std::error_code code;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(bundle / "Sandbox" / "Library" / "Caches" / "sv", code))
        road.saves[entry.path().filename().string()] = DumpSave(bundle, entry.path());
    const fs::path simulator = root / "service-simulator";
    std::istringstream lines(ReadRoadFile(simulator / "requests.jsonl"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            road.requests.push_back(nlohmann::json::parse(line, nullptr, false));
    road.simulatorLog = ReadRoadFile(simulator / "simulator.log");
    for (const fs::directory_entry& entry : fs::directory_iterator(simulator / "saves", code))
        road.serverSaves.push_back(entry.path().filename().string());
    for (auto it = fs::recursive_directory_iterator(bundle / "Sandbox", code);
         it != fs::recursive_directory_iterator(); it.increment(code))
        if (it->path().filename() == "AssetDatabase-main")
            road.cachedDatabase = ReadRoadFile(it->path());
    fs::remove_all(root);
    return road;
}

// The requests to the path, and how many of them a rule of the plan hit.
int Sent(const FaultRoad& road, const std::string& path, int* hit = nullptr)
{
    int sent = 0;
    for (const nlohmann::json& request : road.requests)
        if (request.value("path", std::string()) == path)
        {
            ++sent;
            if (hit != nullptr && request.contains("faults"))
                ++*hit;
        }
    return sent;
}

// The career save of the account the game synchronised with (the one save that is not the placeholder's).
std::string AccountSave(const FaultRoad& road)
{
    for (const auto& save : road.saves)
        if (save.first != "anon")
            return save.second;
    return std::string();
}

// What every plan's road must hold: played whole, the race in the career that is in use, no line a frame, and
// a plan that was read whole and hit the game's requests.
void ExpectPlayable(const FaultRoad& road, bool synchronised)
{
    ASSERT_EQ(0, road.run.status) << road.run.output;
    EXPECT_EQ(std::string::npos, road.simulatorLog.find("left out")) << road.simulatorLog;
    int hit = 0;
    for (const nlohmann::json& request : road.requests)
        hit += request.contains("faults") ? 1 : 0;
    EXPECT_GT(hit, 0) << "the plan hit no request";
    {
        SCOPED_TRACE("the stages");
        ExpectTheScriptedStages(road.run.output);
    }
    {
        SCOPED_TRACE("the career");
        const auto anon = road.saves.find("anon");
        // Offline the career stays the placeholder account's; synchronised it is the account's.
        if (synchronised)
            ExpectTheRaceInTheCareer(AccountSave(road));
        else
        {
            ASSERT_NE(road.saves.end(), anon) << road.run.output;
            EXPECT_EQ(1u, road.saves.size()) << "no career under another account";
            ExpectTheRaceInTheCareer(anon->second);
        }
    }
    EXPECT_EQ((std::map<std::string, int>{}), LinesSaidMoreThan(road.run.output, 20)) << road.run.output;
    // Each hold of the script ended on what the game said, none by its real-time bound.
    EXPECT_EQ(std::string::npos, road.run.output.find("hold-log: no log line held")) << road.run.output;
}

// A synchronised road's account keeps a copy of the career on the server.
void ExpectTheServersCopy(const FaultRoad& road)
{
    EXPECT_EQ(1u, road.serverSaves.size()) << "one copy of the one career";
    EXPECT_EQ(std::string::npos, road.run.output.find("wait-log: no log line held")) << road.run.output;
    EXPECT_FALSE(AccountSave(road).empty());
}

// The asset server's newer database (version 2, signed with the build's development key as the server
// signs it): the shipped entries with kestrel_logo at version 2, whose bundle is served as the content
// builder made it. What a download of it gives must match the listed SHA-1.
void ServeANewerDatabase(const fs::path& root)
{
    const fs::path bundle = root / "bundle";
    const std::string shipped = ReadRoadFile(bundle / "Data/Raw/AssetDatabase.json");
    nlohmann::ordered_json entries =
        nlohmann::ordered_json::parse(shipped.substr(shipped.find('\n') + 1), nullptr, false);
    ASSERT_TRUE(entries.is_array()) << shipped;
    for (nlohmann::ordered_json& entry : entries)
        if (entry["name"] == "kestrel_logo")
            entry["version"] = "2";
    std::string key;
    std::istringstream settings(
        ReadRoadFile(fs::path(VANTLE_SOURCE_DIR) / "support" / "BuildConfiguration.txt"));
    for (std::string line; std::getline(settings, line);)
        if (line.rfind("AccountSigningKey = ", 0) == 0)
            key = line.substr(20);
    ASSERT_FALSE(key.empty());
    const fs::path served = root / "served";
    fs::create_directories(served / "databases" / "main");
    std::ofstream(served / "databases" / "main" / "version.json") << "{\"version\": 2}\n";
    std::ofstream(served / "databases" / "database-2") << SignedDatabase(2, entries, key);
    for (const char* quality : {"Low", "High"})
    {
        fs::create_directories(served / "Device" / quality);
        fs::copy_file(bundle / "Data/AssetServer/CustomAssetBundle-kestrel_logo",
                      served / "Device" / quality / (std::string("kestrel_logo-") + quality + "-2"),
                      fs::copy_options::overwrite_existing);
    }
}

// The newer database is announced and checked, its bundle fails its check and is not used: no content
// change is offered and the database in use stays the shipped one.
void ExpectTheBrokenBundleRefused(const FaultRoad& road)
{
    const std::string& out = road.run.output;
    EXPECT_NE(std::string::npos, out.find("the server announces asset database version 2")) << out;
    int hit = 0;
    EXPECT_GE(Sent(road, "/Device/Low/kestrel_logo-Low-2", &hit) +
                  Sent(road, "/Device/High/kestrel_logo-High-2", &hit),
              1);
    EXPECT_GE(hit, 1);
    EXPECT_EQ(1u, CountLines(out, "CachedLoader: kestrel_logo version 2 did not load")) << out;
    EXPECT_EQ(std::string::npos, out.find("PopupManager: ContentChanged")) << out;
    EXPECT_EQ(std::string::npos, road.cachedDatabase.find("\"version\":\"2\"")) << road.cachedDatabase;
}
} // namespace

TEST(FaultRoadPlayer, EveryAnswer600MillisecondsLate)
{
    const FaultRoad road = PlayUnderPlan("delay", false, Road::Uploaded);
    ExpectPlayable(road, true);
    EXPECT_EQ(1, Sent(road, "/account/"));
    ExpectTheServersCopy(road);
}

TEST(FaultRoadPlayer, EveryAnswerTrickled)
{
    const FaultRoad road = PlayUnderPlan("drip", false, Road::Uploaded);
    ExpectPlayable(road, true);
    EXPECT_EQ(1, Sent(road, "/account/"));
    ExpectTheServersCopy(road);
}

TEST(FaultRoadPlayer, TheFirstAccountAndSaveAnswersResetMidBody)
{
    const FaultRoad road = PlayUnderPlan("reset", false, Road::Uploaded);
    ExpectPlayable(road, true);
    // The account is asked for again after the lost answer, the save sent again after its lost answer.
    int hit = 0;
    EXPECT_EQ(2, Sent(road, "/account/", &hit));
    EXPECT_EQ(1, hit);
    hit = 0;
    EXPECT_GE(Sent(road, "/save/", &hit), 2);
    EXPECT_EQ(1, hit);
    ExpectTheServersCopy(road);
    EXPECT_EQ(1u, CountLines(road.run.output, "AccountManager: the account request failed (status 0)"))
        << road.run.output;
}

TEST(FaultRoadPlayer, TheAccountServiceAnswers500)
{
    const FaultRoad road = PlayUnderPlan("status-500");
    // The queue waits out the server's error: the road is played offline on the placeholder's career.
    ExpectPlayable(road, false);
    EXPECT_EQ(1, Sent(road, "/account/"));
    EXPECT_EQ(0, Sent(road, "/save/"));
    EXPECT_EQ(1u, CountLines(road.run.output, "AccountManager: the account request failed (status 500)"))
        << road.run.output;
}

TEST(FaultRoadPlayer, EveryServiceAnswers503)
{
    const FaultRoad road = PlayUnderPlan("status-503");
    ExpectPlayable(road, false);
    EXPECT_EQ(1, Sent(road, "/account/"));
    EXPECT_EQ(1u, CountLines(road.run.output, "AccountManager: the account request failed (status 503)"))
        << road.run.output;
}

TEST(FaultRoadPlayer, TheAccountAnswersSignatureDoesNotVerify)
{
    const FaultRoad road = PlayUnderPlan("signature");
    // A refused answer changes no account and no career: the road is played on the placeholder's.
    ExpectPlayable(road, false);
    EXPECT_EQ(1u, CountLines(road.run.output, "AccountManager: the account answer was refused"))
        << road.run.output;
    EXPECT_EQ(0, Sent(road, "/save/"));
}

TEST(FaultRoadPlayer, TheServersClockIsADayAhead)
{
    const FaultRoad road = PlayUnderPlan("clock");
    ExpectPlayable(road, true);
    int hit = 0;
    EXPECT_EQ(1, Sent(road, "/time/", &hit));
    EXPECT_EQ(1, hit);
    // A server's clock is no change of the device's.
    EXPECT_EQ(std::string::npos, road.run.output.find("ClockCheck: offence")) << road.run.output;
    EXPECT_EQ(std::string::npos, road.run.output.find("PopupManager: ClockCheck")) << road.run.output;
}

TEST(FaultRoadPlayer, ACorruptedBundleOfANewerDatabaseIsRefused)
{
    const FaultRoad road = PlayUnderPlan("bundle-corrupt", true);
    ExpectPlayable(road, true);
    ExpectTheBrokenBundleRefused(road);
}

TEST(FaultRoadPlayer, ATruncatedBundleOfANewerDatabaseIsRefused)
{
    const FaultRoad road = PlayUnderPlan("bundle-truncate", true);
    ExpectPlayable(road, true);
    ExpectTheBrokenBundleRefused(road);
}

// The store road's gold pack, whose registration answer is lost once: bought once, credited once, its journal
// slot consumed, the account's grant the one pack's.
TEST(FaultRoadPlayer, APurchaseWhoseRegistrationAnswerIsLostIsPaidAndCreditedOnce)
{
    const FaultRoad road = PlayUnderPlan("purchase-reset", false, Road::Store);
    ASSERT_EQ(0, road.run.status) << road.run.output;
    EXPECT_EQ(std::string::npos, road.simulatorLog.find("left out")) << road.simulatorLog;
    EXPECT_EQ(1, Sent(road, "/store/purchase")) << "paid once";
    int hit = 0;
    EXPECT_EQ(2, Sent(road, "/purchase/", &hit)) << "registered again after the lost answer";
    EXPECT_EQ(1, hit);
    EXPECT_EQ(1u, CountLines(road.run.output, "/purchase/ failed:")) << road.run.output;
    const auto slot = road.keychain.find("purchase0");
    ASSERT_NE(road.keychain.end(), slot);
    EXPECT_EQ("consumed", slot->second.strings.at("value"));
    const auto next = road.keychain.find("purchase1");
    EXPECT_TRUE(next == road.keychain.end() || next->second.strings.count("value") == 0 ||
                next->second.strings.at("value").empty())
        << "one journal record";
    // The account's grants are the server's, which credited the pack (support/store-credits.txt) once.
    std::string account;
    for (const auto& item : road.keychain)
        if (item.first.rfind("account", 0) == 0 && item.second.strings.count("value") &&
            item.second.strings.at("value").find("\"aid\":\"anon\"") == std::string::npos)
            account = item.second.strings.at("value");
    const nlohmann::json grants = nlohmann::json::parse(account, nullptr, false);
    ASSERT_TRUE(grants.is_object()) << account;
    EXPECT_EQ(50, grants.value("sc", -1)) << account;
    EXPECT_EQ((std::map<std::string, int>{}), LinesSaidMoreThan(road.run.output, 20)) << road.run.output;
}
