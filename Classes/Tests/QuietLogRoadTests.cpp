// The first road's log, as ./run plays it: the frame watchdog finds the accelerometer delivering.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

TEST(QuietLogRoad, TheScriptedRaceLogsNoAccelerometerRegistration)
{
    std::ifstream in(std::string(VANTLE_ROADS_DIR) + "/first/log.txt");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    ASSERT_NE(std::string::npos, log.find("RaceStateLineUp: the line-up starts"))
        << "the road reached its race";
    EXPECT_EQ(std::string::npos, log.find("-> force accelerometer registration"));
}
