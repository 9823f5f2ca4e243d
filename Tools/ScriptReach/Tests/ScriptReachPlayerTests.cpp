#include "Classes/Tests/ShippedPlay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

// The real player on the shipped bundle, as ./run plays it, for the first 200 frames of the device file's
// input script (the splash and the sign-in list) with the device file's scriptCoverage: the runtime's
// coverage profiler writes its file into the sandbox's Documents when the player ends, and
// vantle-script-reach reads it.
namespace
{
namespace fs = std::filesystem;

// The names listed under the assembly's heading of "Classes never entered".
std::vector<std::string> NeverEntered(const std::string& report, const std::string& assembly)
{
    std::vector<std::string> names;
    const size_t list = report.find("Classes never entered\n");
    size_t at = list == std::string::npos ? list : report.find("\n" + assembly + " (", list);
    if (at == std::string::npos)
        return names;
    at = report.find('\n', at + 1);
    while (at != std::string::npos && report.compare(at + 1, 2, "  ") == 0)
    {
        const size_t end = report.find('\n', at + 1);
        names.push_back(report.substr(at + 3, end - at - 3));
        at = end;
    }
    return names;
}

TEST(ScriptReachPlayerTest, ShortRunOfTheShippedGameWritesTheCoverageTheToolReads)
{
    const fs::path root =
        fs::temp_directory_path() / ("vantle-script-reach-player-" + std::to_string(::getpid()));
    const fs::path bundle =
        CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const CommandResult play =
        PlayWithScript(bundle, fs::path(VANTLE_SOURCE_DIR) / "Classes" / "ScriptedRace.txt", "--frames 200",
                       "", "scriptCoverage = roads/start.xml\n");
    ASSERT_EQ(play.status, 0) << play.output;
    const fs::path file = bundle / "Sandbox" / "Documents" / "roads" / "start.xml";
    EXPECT_EQ(CountLines(play.output, "Script coverage is written to " + file.string() + " at exit\n"), 1u)
        << play.output;
    ASSERT_TRUE(fs::exists(file));

    const CommandResult reach =
        RunCommand("'" + std::string(VANTLE_SCRIPT_REACH) + "' '" + file.string() + "'");
    ASSERT_EQ(reach.status, 0) << reach.output;
    std::smatch game;
    ASSERT_TRUE(std::regex_search(
        reach.output, game,
        std::regex("\nAssembly-CSharp: methods ([0-9]+)/([0-9]+) .*, classes ([0-9]+)/([0-9]+)")))
        << reach.output;
    EXPECT_GT(std::stoi(game[1]), 0);
    EXPECT_LT(std::stoi(game[1]), std::stoi(game[2]));
    EXPECT_GT(std::stoi(game[3]), 0);

    // The game's root starts at start-up (its methods have statements, so it is a counted class); the race's
    // opponents have not raced by frame 200.
    std::stringstream coverage;
    coverage << std::ifstream(file).rdbuf();
    const std::string text = coverage.str();
    bool gameRootHasStatements = false;
    const std::string gameRoot = "<method assembly=\"Assembly-CSharp\" class=\"GameRoot\" ";
    for (size_t at = text.find(gameRoot); at != std::string::npos; at = text.find(gameRoot, at + 1))
        gameRootHasStatements =
            gameRootHasStatements ||
            text.substr(at, text.find('\n', at) - at).find("/scripts/game/flow/GameRoot.cs\"") !=
                std::string::npos;
    EXPECT_TRUE(gameRootHasStatements);
    const std::vector<std::string> never = NeverEntered(reach.output, "Assembly-CSharp");
    EXPECT_EQ(never.size(), size_t(std::stoi(game[4]) - std::stoi(game[3])));
    EXPECT_EQ(std::count(never.begin(), never.end(), "GameRoot"), 0);
    EXPECT_EQ(std::count(never.begin(), never.end(), "AIRacingBehaviour"), 1);
    // Every shipped assembly was loaded.
    EXPECT_EQ(reach.output.find(": not loaded"), std::string::npos) << reach.output;

    std::istringstream lines(reach.output);
    for (std::string line; std::getline(lines, line) && line != "Classes never entered";)
        if (line.find(": methods ") != std::string::npos && line[0] != ' ')
            std::cout << line << "\n";
    fs::remove_all(root);
}
} // namespace
