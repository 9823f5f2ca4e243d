#pragma once

// What a run of the scripted race (Classes/ScriptedRace.txt) leaves: its stages in the log and the race in
// the career save, as vantle-save-dump shows it.

#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

constexpr float kScriptedRaceQuarterMile = 402.325f;

// Every stage once, in the road's order, and what the game says of each.
inline void ExpectTheScriptedStages(const std::string& output)
{
    for (const char* fault :
         {"Exception", "NullReference", "no screen prefab", "Could not read the input script",
          "bad input script line", "does not apply now"})
        EXPECT_EQ(std::string::npos, output.find(fault)) << fault << "\n" << output;
    // One stage line each, in the road's order, with the frame clock's time at its frame.
    const std::vector<std::string> stages = LinesAfterPrefix(output, "-> stage ");
    const std::vector<std::string> names = {"splash",   "sign-in and home", "the event list", "the line-up",
                                            "the race", "the finish",       "the result",     "back home"};
    ASSERT_EQ(names.size(), stages.size()) << output;
    int lastFrame = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(
            stages[i], m, std::regex("(.+): frame (\\d+), ([0-9.]+) s played, ([0-9.]+) s since launch")))
            << stages[i];
        EXPECT_EQ(names[i], m[1].str());
        const int frame = std::stoi(m[2].str());
        EXPECT_GT(frame, lastFrame) << stages[i];
        EXPECT_NEAR(frame * 0.05, std::stod(m[3].str()), 0.006) << stages[i];
        lastFrame = frame;
    }
    // What the game itself says of each stage, in the same order: the splash, the sign-in screen, the first
    // event entered once into its presentation, the race level, the race left and the menu scene again.
    size_t at = 0;
    for (const char* marker :
         {"SplashPanel: home screen shown", "SocialSignInScreen: sign-in screen shown",
          "RaceEventListPanel: entered 'EVENT_T0_LADDER_0'",
          "RaceEventListPanel: handed over to the presentation", "GameModeState: level Race loaded (mode 1)",
          "RaceController: leave the race for", "GameModeState: level MenuScene loaded (mode 0)"})
    {
        const size_t found = output.find(marker, at);
        ASSERT_NE(std::string::npos, found) << marker << " (after offset " << at << ")\n" << output;
        at = found;
    }
    EXPECT_EQ(1u, CountLines(output, "RaceEventListPanel: entered '")) << output;
    EXPECT_EQ(1u, CountLines(output, "RaceController: leave the race for")) << output;
}

// The game's own save reader finds the one race in the career: its distance and time, and the current car's
// garage entry with the same race.
inline void ExpectTheRaceInTheCareer(const std::string& save)
{
    ASSERT_FALSE(SaveValue(save, "TotalDistance").empty()) << save;
    EXPECT_GT(std::stof(SaveValue(save, "TotalDistance")), kScriptedRaceQuarterMile) << save;
    EXPECT_EQ("1", SaveValue(save, "RacesRun")) << save;
    const std::string best = SaveValue(save, "BestTimeQuarter");
    ASSERT_FALSE(best.empty()) << save;
    const float finishTime = std::stof(best);
    EXPECT_GT(finishTime, 5.f) << save;
    EXPECT_LT(finishTime, 40.f) << save;
    nlohmann::json garage = nlohmann::json::parse(SaveValue(save, "Garage"), nullptr, false);
    ASSERT_TRUE(garage.is_array()) << save;
    const std::string current = SaveValue(save, "CurrentCarKey");
    const nlohmann::json* entry = nullptr;
    for (const nlohmann::json& car : garage)
        if ("\"" + car.value("carKey", std::string()) + "\"" == current)
            entry = &car;
    ASSERT_NE(nullptr, entry) << current << "\n" << save;
    EXPECT_GT(entry->value("runningTotal", 0.0), kScriptedRaceQuarterMile) << entry->dump();
    EXPECT_EQ(1, entry->value("races", 0)) << entry->dump();
    EXPECT_FLOAT_EQ(finishTime, entry->value("bestTimeA", 0.f)) << entry->dump();
}

// The game's log lines said more often than the limit, with their counts: a line a frame stands out among the
// road's few thousand frames. The engine's source lines under each message, the player's own "-> " lines and
// empty lines are not counted.
inline std::map<std::string, int> LinesSaidMoreThan(const std::string& output, int limit)
{
    std::map<std::string, int> counts, repeated;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos && line.rfind("(Filename: ", 0) != 0 &&
            line.rfind("-> ", 0) != 0)
            ++counts[line];
    for (const auto& count : counts)
        if (count.second > limit)
            repeated.insert(count);
    return repeated;
}
