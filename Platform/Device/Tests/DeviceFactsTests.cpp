/*
 * Feeds short texts to the device facts parser and checks both the resulting fields and the log.
 * Facts start with defaults, a good line replaces one field, and a bad line is logged with its
 * number and changes nothing, while the return value tells whether the whole text was good.
 */
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

TEST(DeviceFacts, ParsesFactsAndKeepsDefaultsForTheRest)
{
    DeviceFacts facts;
    // The lines vary the syntax on purpose: a comment line, no spaces around the equals sign, a
    // trailing comment, and a list with spaces about its items. The comma splits languages but not
    // machine, where "iPad3,1" stays one value.
    const char* text = "# a retina iPad\n"
                       "machine = iPad3,1\n"
                       "interfaceIdiom=1\n"
                       "languages = pt-PT, en \n"
                       "screenScale = 2\n"
                       "frameCount = 5   # then quit\n"
                       "frameClock = 0.03125\n"
                       "drawnFrames = captured\n";
    EXPECT_TRUE(ParseDeviceFacts(text, facts, "Device.txt"));
    EXPECT_TRUE(facts.drawCapturedOnly);
    EXPECT_EQ("iPad3,1", facts.machine);
    EXPECT_EQ(1, facts.interfaceIdiom);
    ASSERT_EQ(2u, facts.languages.size());
    EXPECT_EQ("pt-PT", facts.languages[0]);
    EXPECT_EQ("en", facts.languages[1]);
    EXPECT_FLOAT_EQ(2.0f, facts.screenScale);
    EXPECT_EQ(5, facts.frameCount);
    EXPECT_FLOAT_EQ(0.03125f, facts.frameClock);
    EXPECT_EQ(320, facts.screenWidth);
}

TEST(DeviceFacts, BadLinesAreLoggedWithTheirLineAndSkipped)
{
    ScopedLogCapture log;
    DeviceFacts facts;
    const char* text =
        "colour = blue\nscreenWidth = -3\nreachability = 7\nframeCount = 12x\nmodel = iPod touch\n"
        "drawnFrames = some\n";
    EXPECT_FALSE(ParseDeviceFacts(text, facts, "Device.txt"));
    EXPECT_TRUE(log.Contains("Device.txt:1: unknown device fact 'colour'"));
    EXPECT_TRUE(log.Contains("Device.txt:2: bad value '-3'"));
    EXPECT_TRUE(log.Contains("Device.txt:3:"));
    EXPECT_TRUE(log.Contains("Device.txt:4:"));
    EXPECT_TRUE(log.Contains("Device.txt:6:"));
    EXPECT_FALSE(facts.drawCapturedOnly);
    EXPECT_EQ(320, facts.screenWidth);
    EXPECT_EQ(2, facts.reachability);
    // "12x" is refused as a whole, not read as 12, so the default of 60 stays.
    EXPECT_EQ(60, facts.frameCount);
    EXPECT_EQ("iPod touch", facts.model);
}

TEST(DeviceFacts, FrameClockOfZeroGivesTheRealClockBack)
{
    ScopedLogCapture log;
    DeviceFacts facts;
    // The later line wins, and zero is a valid value that switches the fixed step off; only a
    // negative one is refused.
    EXPECT_TRUE(ParseDeviceFacts("frameClock = 0.05\nframeClock = 0\n", facts, "Device.txt"));
    EXPECT_EQ(0.0f, facts.frameClock);
    EXPECT_EQ(0u, log.Count());
    EXPECT_FALSE(ParseDeviceFacts("frameClock = -1\n", facts, "Device.txt"));
    EXPECT_TRUE(log.Contains("Device.txt:1: bad value '-1'"));
}

TEST(DeviceFacts, MissingFileKeepsDefaultsQuietly)
{
    ScopedLogCapture log;
    DeviceFacts facts;
    // False without a log line means the file could not be loaded; bad content also gives false,
    // but with log lines.
    EXPECT_FALSE(LoadDeviceFactsFile("/nonexistent/Device.txt", facts));
    EXPECT_EQ(0u, log.Count());
    EXPECT_EQ("iPhone4,1", facts.machine);
}
