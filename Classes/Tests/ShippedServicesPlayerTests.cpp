#include "Classes/Tests/KeychainAccounts.h"
#include "Platform/Services/Keychain.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The shipped player on a copy of the shipped bundle with a fresh sandbox, played as ./run plays it
// (support/play.sh): once against the service simulator the script starts on a port of its own, once
// offline. Each run is made once and read by the tests below.
namespace
{
namespace fs = std::filesystem;

struct ShippedRun
{
    CommandResult run;
    std::vector<std::string> lines;
    std::vector<nlohmann::json> accountRequests;
    std::vector<nlohmann::json> accounts;
    bool simulatorLeft = true;
    // What the simulator's asset server was given: the database's version file and the copies of the
    // bundles it lists (each in both qualities), with the first missing or differing file named.
    std::string servedVersion;
    size_t servedCopies = 0;
    size_t listedBundles = 0;
    std::string servedFault;
};

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The asset server's folder against the bundle: every bundle the database lists that the bundle holds for
// the server, as "<name>-<quality>-<version>" in Device/Low and Device/High, byte for byte.
void ReadServedAssets(const fs::path& bundle, const fs::path& served, ShippedRun& shipped)
{
    shipped.servedVersion = ReadText(served / "databases" / "main" / "version.json");
    const std::string database = ReadText(bundle / "Data" / "Raw" / "AssetDatabase.json");
    const std::regex entry("\\{\"name\":\"([A-Za-z0-9_.-]*)\",\"type\":\"[0-9]*\",\"version\":\"([0-9]*)\"");
    for (auto it = std::sregex_iterator(database.begin(), database.end(), entry);
         it != std::sregex_iterator(); ++it)
    {
        const fs::path source = bundle / "Data" / "AssetServer" / ("CustomAssetBundle-" + (*it)[1].str());
        if (!fs::is_regular_file(source))
            continue;
        ++shipped.listedBundles;
        const std::string bytes = ReadBytes(source);
        for (const char* quality : {"Low", "High"})
        {
            const fs::path copy =
                served / "Device" / quality / ((*it)[1].str() + "-" + quality + "-" + (*it)[2].str());
            if (fs::is_regular_file(copy) && ReadBytes(copy) == bytes)
                ++shipped.servedCopies;
            else if (shipped.servedFault.empty())
                shipped.servedFault = copy.string() +
                                      (fs::exists(copy) ? " differs from " : " is missing for ") +
                                      source.string();
        }
    }
}

// True when a process still runs with the folder in its command line.
bool ProcessRunsIn(const std::string& folder)
{
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return false;
    bool found = false;
    while (dirent* entry = readdir(proc))
    {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        std::string command = ReadText(fs::path("/proc") / entry->d_name / "cmdline");
        if (command.find(folder) != std::string::npos &&
            command.find("vantle-service-simulator") != std::string::npos)
            found = true;
    }
    closedir(proc);
    return found;
}

ShippedRun PlayShippedBundle(const std::string& name, const std::string& options)
{
    const fs::path root =
        fs::temp_directory_path() / ("vantle-shipped-" + name + "-" + std::to_string(::getpid()));
    const fs::path bundle = root / "bundle";
    fs::remove_all(root);
    fs::create_directories(bundle);
    fs::copy_file(fs::path(VANTLE_BUNDLE_DIR) / "vantle-player", bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    // The shipped phone; its pictures are not looked at, so only the last frames are drawn.
    std::ofstream(bundle / "Device.txt")
        << std::ifstream(std::string(VANTLE_SOURCE_DIR) + "/Classes/Device.txt").rdbuf()
        << "\ndrawnFrames = captured\n";

    ShippedRun shipped;
    shipped.run = RunCommand("VANTLE_BUILD_DIR='" + std::string(VANTLE_BUILD_DIR) + "' VANTLE_PLAY_BUNDLE='" +
                             bundle.string() + "' '" + VANTLE_SOURCE_DIR +
                             "/support/play.sh' --headless --frames 600 " + options);
    shipped.lines = SplitLines(shipped.run.output);
    for (const std::string& line : SplitLines(ReadText(root / "service-simulator" / "requests.jsonl")))
    {
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_discarded() && entry.value("path", std::string()) == "/account/")
            shipped.accountRequests.push_back(entry);
    }
    shipped.accounts = StoredAccounts(bundle / "Keychain");
    shipped.simulatorLeft = ProcessRunsIn(root.string());
    ReadServedAssets(bundle, root / "service-simulator" / "assets", shipped);
    fs::remove_all(root);
    return shipped;
}

const ShippedRun& Online()
{
    static const ShippedRun run = PlayShippedBundle("online", "");
    return run;
}

const ShippedRun& Offline()
{
    static const ShippedRun run = PlayShippedBundle("offline", "--offline");
    return run;
}

size_t CountLinesWith(const ShippedRun& shipped, const std::string& text)
{
    size_t count = 0;
    for (const std::string& line : shipped.lines)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// What no run of the shipped road writes, and how long its log may be.
void ExpectReadableLog(const ShippedRun& shipped)
{
    for (const char* text : {"Couldn't read", "failed", "cannot be signed", "Exception", "https:///"})
        for (const std::string& line : shipped.lines)
            EXPECT_EQ(std::string::npos, line.find(text)) << line;
    // The lines that say something: blank lines and the engine's "(Filename: ...)" trailers do not count.
    size_t said = 0;
    for (const std::string& line : shipped.lines)
        said += line.find_first_not_of(" \t\r") != std::string::npos && line.rfind("(Filename: ", 0) != 0;
    EXPECT_LT(said, 100u) << shipped.run.output;
}

// The game's data is in: the reset's wait ends with the game up on the home screen and no wait report after
// it; offline, where every source is on the device, the wait names none of its sources (the cars, the game
// data, the manufacturers, the language table and the tables the game data fills). Online the data comes on
// the real clock while the frames run on the device's, so a loaded machine may see a source named first.
void ExpectDataLoaded(const ShippedRun& shipped, bool fromTheDevice)
{
    size_t ready = shipped.lines.size();
    for (size_t i = 0; i < shipped.lines.size() && ready == shipped.lines.size(); ++i)
        if (shipped.lines[i].find("GameReset.Ready: the game is up on screen 27") != std::string::npos)
            ready = i;
    ASSERT_LT(ready, shipped.lines.size()) << "the reset never ended\n" << shipped.run.output;
    for (size_t i = ready; i < shipped.lines.size(); ++i)
        EXPECT_EQ(std::string::npos, shipped.lines[i].find("not ready after")) << shipped.lines[i];
    if (!fromTheDevice)
        return;
    for (const char* source : {"GameDataStore", "AIDriverDatabase", "RaceEventRegistry",
                               "ManufacturerDatabase", "CarDatabase", "Localisation"})
        EXPECT_EQ(0u, CountLinesWith(shipped, std::string("not ready after 10 s: ") + source))
            << source << "\n"
            << shipped.run.output;
}

// The line with every run of digits as one '#', so that a line naming a frame, a time or a count is one
// line however often it is written.
std::string Shape(const std::string& line)
{
    std::string shape;
    for (char c : line)
        if (c < '0' || c > '9')
            shape += c;
        else if (shape.empty() || shape.back() != '#')
            shape += '#';
    return shape;
}

// The start-up ran whole, none of the start's old faults is logged, and no line is written every frame:
// 600 frames allow a line at most 30 times.
void ExpectNoRepeatedLineAndNoFixedFault(const ShippedRun& shipped)
{
    EXPECT_EQ(1u, CountLinesWith(shipped, "-> ran 600 frames")) << shipped.run.output;
    EXPECT_EQ(1u, CountLinesWith(shipped, "GameRoot: start-up complete (57 steps)")) << shipped.run.output;
    for (const char* fault :
         {"Transform component could not be found on game object", "marshalling bool as native type",
          "is currently not supported", "A second UIManager woke"})
        EXPECT_EQ(0u, CountLinesWith(shipped, fault)) << fault;
    std::map<std::string, int> counts;
    for (const std::string& line : shipped.lines)
        if (line.find_first_not_of(" \t\r") != std::string::npos && line.rfind("(Filename: ", 0) != 0)
            ++counts[Shape(line)];
    for (const auto& [shape, count] : counts)
        EXPECT_LE(count, 30) << "written " << count << " times: " << shape;
}

// The cars, the game data, the manufacturers and the English table each load once, from the bundle.
void ExpectEachDataLoadOnce(const ShippedRun& shipped)
{
    for (const char* load : {"CarDatabase: loaded [1-9][0-9]* cars from 'cars'",
                             "GameDataStore: loaded the game data from 'gamedata'",
                             "ManufacturerDatabase: loaded [1-9][0-9]* manufacturers from 'manufacturers'",
                             "LocalisationManager: loaded the table localisation_en \\([1-9][0-9]* texts\\)"})
    {
        const std::regex pattern(load);
        size_t count = 0;
        for (const std::string& line : shipped.lines)
            count += std::regex_search(line, pattern) ? 1 : 0;
        EXPECT_EQ(1u, count) << load << "\n" << shipped.run.output;
    }
    EXPECT_EQ(0u, CountLinesWith(shipped, "assets missing on the device")) << shipped.run.output;
}

// A form field of a recorded request ("" when it has none).
std::string FormValue(const nlohmann::json& request, const std::string& name)
{
    for (const nlohmann::json& field : request.value("form", nlohmann::json::array()))
        if (field.is_array() && field.size() == 2 && field[0] == name && field[1].is_string())
            return field[1].get<std::string>();
    return std::string();
}

// The simulator's answer became the device's account: its id and token are in a slot of their own.
bool HasSynchronisedAccount(const ShippedRun& shipped)
{
    for (const nlohmann::json& account : shipped.accounts)
        if (account.is_object() && account.value("aid", std::string()).rfind('a', 0) == 0 &&
            account.value("aid", std::string()) != "anon" &&
            account.value("token", std::string()).size() == 24)
            return true;
    return false;
}

TEST(ShippedStart, AgainstTheSimulatorTheAccountRequestIsSignedTheDataLoadsAndTheLogStaysReadable)
{
    const ShippedRun& online = Online();
    ASSERT_EQ(0, online.run.status) << online.run.output;
    ASSERT_EQ(1u, CountLinesWith(online, "Service simulator: https://127.0.0.1:")) << online.run.output;
    EXPECT_EQ(1u, CountLinesWith(online, "Service simulator stopped"));
    EXPECT_FALSE(online.simulatorLeft);
    // The start-up's request, then the one the game services' sign-in makes to link its player.
    ASSERT_EQ(2u, online.accountRequests.size()) << online.run.output;
    for (const nlohmann::json& request : online.accountRequests)
    {
        EXPECT_TRUE(request["account"]["signatureValid"].get<bool>());
        EXPECT_TRUE(request["account"]["deviceHeaders"].get<bool>());
    }
    EXPECT_EQ("", FormValue(online.accountRequests[0], "pid"));
    EXPECT_NE("", FormValue(online.accountRequests[1], "pid"));
    ExpectReadableLog(online);
    ExpectDataLoaded(online, false);
    ExpectEachDataLoadOnce(online);
    ExpectNoRepeatedLineAndNoFixedFault(online);
    EXPECT_EQ(0u, CountLinesWith(online, ": offline (")) << online.run.output;
    // The asset server holds the database's version and each listed bundle in both qualities.
    const std::string database =
        ReadText(fs::path(VANTLE_BUNDLE_DIR) / "Data" / "Raw" / "AssetDatabase.json");
    std::smatch version;
    ASSERT_TRUE(std::regex_search(database, version, std::regex("^\\{\"version\":\"([0-9]+)\"")));
    EXPECT_EQ("{\"version\": " + version[1].str() + "}\n", online.servedVersion);
    EXPECT_GT(online.listedBundles, 10u);
    EXPECT_EQ(2 * online.listedBundles, online.servedCopies) << online.servedFault;
    EXPECT_EQ("", online.servedFault);
}

// One offline run: each service says once that it is offline, nothing is sent, and the data still loads
// from the bundle with a readable log.
TEST(ShippedStart, OfflineEachServiceSaysOnceThatItIsOfflineAndTheDataLoadsFromTheBundle)
{
    const ShippedRun& offline = Offline();
    ASSERT_EQ(0, offline.run.status) << offline.run.output;
    EXPECT_EQ(0u, CountLinesWith(offline, "Service simulator"));
    EXPECT_EQ(0u, CountLinesWith(offline, "https:///"));
    for (const char* service : {"AccountManager: offline (", "Publisher portal: offline (",
                                "Analytics: offline (", "Advertising networks: offline ("})
        EXPECT_EQ(1u, CountLinesWith(offline, service)) << service << "\n" << offline.run.output;
    // Every asset the shipped database lists is on the device, so the asset server is never asked.
    EXPECT_EQ(0u, CountLinesWith(offline, "Asset server: offline (")) << offline.run.output;
    EXPECT_EQ(0u, offline.accountRequests.size());
    EXPECT_FALSE(HasSynchronisedAccount(offline));
    // The car list's load hands the starter car to the upgrade stats calculator, which rates it.
    EXPECT_EQ(1u, CountLinesWith(offline, "UpgradeStatsCalculator: the player's car 'starter' is rated "))
        << offline.run.output;
    ExpectDataLoaded(offline, true);
    ExpectEachDataLoadOnce(offline);
    ExpectReadableLog(offline);
    ExpectNoRepeatedLineAndNoFixedFault(offline);
}
} // namespace
