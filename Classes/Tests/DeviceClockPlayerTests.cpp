#include "Classes/Tests/ShippedPlay.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

// A road's device clock in the real player on the shipped bundle, offline (no server time to compare with):
// the device file starts the clock on 2030-01-07 at 09:00 UTC, the frame clock reads 0.05 s a frame, and the
// input script sends the game to the background, moves the clock on a day and brings the game back. The stage
// lines say the date the native clock reads; the career save (scripts' DateTime) and the comeback
// notification the save schedules (the native clock) read the same moment.
namespace
{
namespace fs = std::filesystem;

// The line of the output that starts with the text; empty when there is none.
std::string LineStartingWith(const std::string& output, const std::string& start)
{
    const size_t at = output.find(start);
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Seconds since 1970 of the dump's "YYYY-MM-DD HH:MM:SS" value of the field; -1 when missing.
long long DumpedTime(const std::string& dump, const std::string& field)
{
    const size_t at = dump.find(field + " = \"");
    std::tm calendar = {};
    if (at == std::string::npos ||
        sscanf(dump.c_str() + at + field.size() + 4, "%d-%d-%d %d:%d:%d", &calendar.tm_year, &calendar.tm_mon,
               &calendar.tm_mday, &calendar.tm_hour, &calendar.tm_min, &calendar.tm_sec) != 6)
        return -1;
    calendar.tm_year -= 1900;
    calendar.tm_mon -= 1;
    return (long long)timegm(&calendar);
}

TEST(DeviceClockPlayer, TheGameReadsTheSetDateAndADayMovedOnInTheBackgroundIsNoClockChange)
{
    const fs::path root = fs::temp_directory_path() / ("vantle-device-clock-" + std::to_string(::getpid()));
    const fs::path bundle =
        CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const fs::path script = root / "script.txt";
    std::ofstream(script) << "100 stage first-day\n"
                             "140 enter-background\n"
                             "150 clock-advance 86400\n"
                             "160 enter-foreground\n"
                             "161 become-active\n"
                             "170 stage next-day\n";
    const CommandResult run =
        PlayWithScript(bundle, script, "--offline --frames 220", "", "clockStart = 2030-01-07T09:00:00Z\n");
    ASSERT_EQ(0, run.status) << run.output;

    // The native clock: the start plus the frame clock's 99 and 169 frames, the second a day on.
    const std::string first = LineStartingWith(run.output, "-> stage first-day: frame 100, 5.00 s played");
    const std::string next = LineStartingWith(run.output, "-> stage next-day: frame 170, 8.50 s played");
    EXPECT_TRUE(EndsWith(first, ", the clock reads 2030-01-07T09:00:04Z")) << run.output;
    EXPECT_TRUE(EndsWith(next, ", the clock reads 2030-01-08T09:00:08Z")) << run.output;
    // The uptime went on with the day: no clock change is found on coming back.
    EXPECT_EQ(0u, CountLines(run.output, "ClockCheck: offence")) << run.output;
    EXPECT_EQ(0u, CountLines(run.output, "Exception")) << run.output;

    // Scripts' DateTime: the career was last saved on the next day; its comeback is due 10 s before the
    // notification the native clock scheduled in the same save.
    const std::string save = DumpSaves(bundle);
    const long long saved = DumpedTime(save, "LastSavedAt"), due = DumpedTime(save, "ComebackDueDate");
    const long long nextDay = 1894006800LL + 86400;
    EXPECT_GE(saved, nextDay) << save;
    EXPECT_LT(saved, nextDay + 60) << save;
    ASSERT_GT(due, nextDay) << save;
    std::ifstream notifications(bundle / "Sandbox" / "Library" / "LocalNotifications.json");
    const nlohmann::json scheduled = nlohmann::json::parse(notifications, nullptr, false);
    ASSERT_TRUE(scheduled.contains("scheduled")) << save;
    bool found = false;
    for (const nlohmann::json& notification : scheduled["scheduled"])
        found |= (long long)std::floor(notification.value("fireDate", 0.0)) == due + 10;
    EXPECT_TRUE(found) << scheduled.dump(1) << "\n" << save;
    if (!::testing::Test::HasFailure())
        fs::remove_all(root);
}
} // namespace
