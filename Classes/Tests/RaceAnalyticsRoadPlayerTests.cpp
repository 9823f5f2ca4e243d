#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

// The first road's won race in the analytics (Classes/Roads/README.md): its event 4 in the uploaded event log
// carries what the race's result record holds, not empty keys.
TEST(RaceAnalyticsRoad, TheWonRacesResultEventCarriesItsStateCountersSplitsAndTheThirdBalance)
{
    const KeptRoad& road = Road("first");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    // An uploaded log line is "NAME key||value|/|key||value///...", escaped in the request's JSON.
    const size_t line = road.requests.find("RaceResult AccountTextA||");
    ASSERT_NE(std::string::npos, line) << road.requests;
    const std::string event = road.requests.substr(line, road.requests.find("\\n", line) - line);
    const std::string number = "[0-9]+(\\.[0-9]+)?";
    const struct
    {
        const char* key;
        std::string value;
    } keys[] = {
        {"ResultWon", "true"},
        {"ResultState", "(plain|launch|launch-boost)"},
        {"ResultCountA", "[0-9]+"},
        {"ResultCountB", "[0-9]+"},
        {"ResultCountC", "[0-9]+"},
        {"ResultCountD", "[0-9]+"},
        {"ResultFlagA", "(true|false)"},
        {"ResultFigure", "-?" + number},
        {"ResultSplitA", number},
        {"ResultSplitB", number},
        // The simulator's account grants no counter.
        {"BalanceThird", "0"},
    };
    for (const auto& key : keys)
    {
        const std::regex item(std::string("(^|\\|)") + key.key + "\\|\\|" + key.value + "(\\||/|$)");
        EXPECT_TRUE(std::regex_search(event, item)) << key.key << "\n" << event;
    }
    // The scripted race shifts: its rating counters count the shifts.
    std::smatch counts;
    int shifts = 0;
    for (const char* key : {"ResultCountA", "ResultCountB", "ResultCountC", "ResultCountD"})
        if (std::regex_search(event, counts, std::regex(std::string(key) + "\\|\\|([0-9]+)")))
            shifts += std::stoi(counts[1]);
    EXPECT_GT(shifts, 0) << event;
}
