/*
 * Checks the wall clock that a device file can set: the facts parser turns clockStart into seconds
 * since 1970, SetDeviceFacts installs it as the source, and each shown frame or clock-advance line
 * of the input script moves it on. The first test covers parsing and its inverse, the second the
 * sum of start, frames and script moves, the third the fallback to the machine's clock. The order
 * is facts first, then the script, then frames, because the readings are compared with exact frame
 * counts.
 */
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/Tests/DeviceRunTest.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/WallClock.h"

#include <gtest/gtest.h>

namespace
{
struct DeviceClockTest : DeviceRunTest
{
    // Shows frames as the display link would; the input script's lines of each run at its start.
    static void ShowFrames(int count)
    {
        // ASSERT_TRUE leaves only this helper when DeviceNoteFrame returns false; the calling test
        // goes on, and its next clock reading then fails.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(DeviceNoteFrame());
    }
};
} // namespace

TEST_F(DeviceClockTest, TheClockStartIsAUTCDateAndTimeAndABadOneIsOneLineAndTheMachinesClock)
{
    const struct
    {
        const char* value;
        int64_t seconds; // -1: refused
    } cases[] = {
        {"2027-01-04T09:00:00Z", 1799053200},
        {"1970-01-01T00:00:00Z", 0},
        {"2028-02-29T23:59:59Z", 1835481599},
        {"9999-12-31T23:59:59Z", 253402300799},
        {"", -1},
        {"2027-01-04", -1},
        {"2027-01-04T09:00:00", -1},
        {"2027-01-04T09:00:00+01:00", -1},
        {"2027-01-04 09:00:00Z", -1},
        {"2027-1-04T09:00:00Z", -1},
        {"2027-13-01T09:00:00Z", -1},
        {"2027-02-29T09:00:00Z", -1},
        {"2027-04-31T09:00:00Z", -1},
        {"2027-01-04T24:00:00Z", -1},
        {"2027-01-04T09:60:00Z", -1},
        {"1969-12-31T23:59:59Z", -1},
        {"tomorrow", -1},
    };
    for (const auto& c : cases)
    {
        // Log and facts are new for each case, so the count of one line and hasClockStart belong
        // to this value alone.
        ScopedLogCapture log;
        DeviceFacts facts;
        const bool parsed =
            ParseDeviceFacts(std::string("clockStart = ") + c.value + "\n", facts, "Device.txt");
        EXPECT_EQ(c.seconds >= 0, parsed) << c.value;
        EXPECT_EQ(c.seconds >= 0, facts.hasClockStart) << c.value;
        if (c.seconds >= 0)
        {
            EXPECT_EQ(c.seconds, facts.clockStart) << c.value;
            // Formatting must give back the very text that was parsed, so the two are checked as
            // inverses: 1835481599 prints as 2028-02-29T23:59:59Z.
            EXPECT_EQ(c.value, FormatDeviceClockTime(facts.clockStart));
            EXPECT_EQ(0u, log.Count()) << c.value;
        }
        else
        {
            EXPECT_EQ(1u, log.Count()) << c.value;
            EXPECT_TRUE(log.Contains("Device.txt:1: bad value")) << c.value;
            // Facts from a refused value are installed as well: without hasClockStart they must
            // leave no wall clock source.
            SetDeviceFacts(facts);
            EXPECT_FALSE(HasWallClockSource()) << c.value;
        }
    }
}

TEST_F(DeviceClockTest, TheWallClockReadsTheStartPlusTheFrameClockAndWhatTheScriptMovedOn)
{
    DeviceFacts facts;
    ASSERT_TRUE(
        ParseDeviceFacts("clockStart = 2027-01-04T09:00:00Z\nframeClock = 0.05\n", facts, "Device.txt"));
    SetDeviceFacts(facts);
    ASSERT_TRUE(HasWallClockSource());
    ASSERT_TRUE(LoadInputScript("3 clock-advance 86400\n5 clock-advance 0.5\n", "script"));
    // The expected step is the float 0.05f widened to double, to match a fact read at float
    // precision.
    const double start = 1799053200.0, frame = double(0.05f);
    EXPECT_DOUBLE_EQ(start, GetWallClockSeconds());
    ShowFrames(2);
    EXPECT_DOUBLE_EQ(start + 2 * frame, GetWallClockSeconds());
    ShowFrames(1);
    EXPECT_DOUBLE_EQ(start + 3 * frame + 86400, GetWallClockSeconds());
    // The time is 0.15 s past the second here, three frames of 0.05 s, and the format shows whole
    // seconds, so exactly one day has been added.
    EXPECT_EQ("2027-01-05T09:00:00Z", FormatDeviceClockTime(GetWallClockTime()));
    ShowFrames(2);
    EXPECT_DOUBLE_EQ(start + 5 * frame + 86400.5, GetWallClockSeconds());
    // The moves belong to the run: a new one starts at the start again.
    ResetDeviceApplication();
    // Both resets are needed for the reading to drop from start + 5 frames + 86400.5 to the start;
    // the facts stay installed, so clockStart still holds.
    ResetDeviceFrameCount();
    EXPECT_DOUBLE_EQ(start, GetWallClockSeconds());
}

TEST_F(DeviceClockTest, WithoutAStartTheMachinesClockServesAndClockAdvanceSaysWhyItCannot)
{
    SetDeviceFacts(DeviceFacts());
    EXPECT_FALSE(HasWallClockSource());
    ScopedLogCapture log;
    ASSERT_TRUE(
        LoadInputScript("1 clock-advance 86400\n2 clock-advance soon\n3 clock-advance -5\n", "script"));
    ShowFrames(3);
    // One line for each script line: the first has a good argument but no clock to move, the other
    // two are refused for their arguments. The capture opens before the script is loaded, so it
    // counts complaints from loading and from running alike.
    EXPECT_EQ(3u, log.Count());
    EXPECT_TRUE(log.Contains("clock-advance: the device file sets no clockStart"));
    EXPECT_TRUE(log.Contains("script:2: bad argument 'soon' for 'clock-advance'"));
    EXPECT_TRUE(log.Contains("script:3: bad argument '-5' for 'clock-advance'"));
    // The machine's clock moves during the test, so the reading is held between one taken before
    // and one taken after.
    const double before = GetMachineWallClockSeconds();
    const double now = GetWallClockSeconds();
    EXPECT_LE(before, now);
    EXPECT_LE(now, GetMachineWallClockSeconds());
}
