#include "Classes/Tests/KeptRoad.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

// The evening reminder on the daily races road (Classes/Roads/README.md): every race's result schedules the
// notice for 19:00 the day after, in the device's zone, replacing the one before. The road's last race is run
// on day 8 of 2030, so one notice stands for the evening of day 9. The check reads the sandbox the road left.
TEST(EveningReminderRoad, TheLastRaceLeavesOneNoticeForTomorrowEvening)
{
    const KeptRoad& road = Road("daily-races");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    std::ifstream file(road.Bundle() / "Sandbox" / "Library" / "LocalNotifications.json");
    const nlohmann::json notices = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(notices.contains("scheduled")) << notices.dump(1);
    int evening = 0;
    double fireDate = 0;
    std::string zone;
    for (const nlohmann::json& n : notices["scheduled"])
    {
        if (n.value("alertBody", "") != "Race tonight")
            continue;
        ++evening;
        fireDate = n.value("fireDate", 0.0);
        zone = n.value("timeZone", "");
        EXPECT_EQ("New races are waiting for you.", n.value("alertAction", "")) << n.dump(1);
    }
    ASSERT_EQ(1, evening) << "one evening notice, each race's replacing the last\n" << notices.dump(1);
    // 2030-01-09T19:00:00 in universal time; the seconds are whole, counted from the race's result.
    const double day9Evening = 1894215600.0;
    if (zone == "Etc/UTC" || zone == "UTC")
    {
        EXPECT_LE(fireDate, day9Evening + 0.01) << notices.dump(1);
        EXPECT_GT(fireDate, day9Evening - 1.0) << notices.dump(1);
    }
    else
        EXPECT_LT(std::fabs(fireDate - day9Evening), 14 * 3600.0) << zone << "\n" << notices.dump(1);
}
