/*
 * Plays frames against a temporary sandbox and reads back the frame times file they leave.
 * DeviceNoteFrame is the heartbeat: each call closes the line of the frame before and opens the
 * next, and the call that returns false closes the last one. What the scripts did comes from a
 * figures source that the fixture installs, backed by a global that the tests raise inside a
 * frame. Facts, frame count, source and sandbox are shared by the whole process, so the fixture
 * sets them up and puts them back around each test.
 */
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/FrameTimes.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// What the scripts did so far, as the player's source would tell it.
DeviceFrameFigures gScripts;
bool ReadTestScripts(DeviceFrameFigures& figures)
{
    figures = gScripts;
    return true;
}

// One line of the file, with the fields in the order in which they are read; a field missing from
// the text stays zero.
struct FrameLine
{
    int frame = 0;
    double ms = 0, scriptMs = 0;
    long long bytes = 0, collections = 0, peakKB = 0;
};

struct FrameTimesTest : ::testing::Test
{
    fs::path sandbox = fs::temp_directory_path() / ("vantle-frame-times-" + std::to_string(::getpid()));

    void SetUp() override
    {
        SetMainThread(Thread::CurrentThreadID());
        ResetDeviceApplication();
        ResetDeviceFrameCount();
        fs::remove_all(sandbox);
        SetSandboxRoot(sandbox.string());
        // The totals must be zero before the first frame, or what an earlier test left would count
        // towards it.
        gScripts = DeviceFrameFigures();
        SetDeviceFrameFiguresSource(&ReadTestScripts);
    }
    void TearDown() override
    {
        // The source goes first, so the resets that follow cannot ask the test's function for
        // figures.
        SetDeviceFrameFiguresSource(nullptr);
        SetDeviceFacts(DeviceFacts());
        ResetDeviceApplication();
        ResetDeviceFrameCount();
        fs::remove_all(sandbox);
    }

    // Runs frames until the frame counter ends them (the device's frame count), calling during(frame) inside
    // each frame.
    template <typename During> int PlayFrames(const std::string& fileName, int frameCount, During during)
    {
        DeviceFacts facts;
        facts.frameCount = frameCount;
        facts.frameTimesFile = fileName;
        SetDeviceFacts(facts);
        int shown = 0;
        while (DeviceNoteFrame())
            during(++shown);
        return shown;
    }

    // A line starting with # is taken as the header and not as a frame. A file that is not there
    // gives an empty list, so callers check the size before they index it.
    std::vector<FrameLine> ReadLines(const fs::path& path, std::string* header = nullptr)
    {
        std::vector<FrameLine> lines;
        std::ifstream in(path);
        for (std::string text; std::getline(in, text);)
        {
            if (text.rfind("#", 0) == 0)
            {
                if (header)
                    *header = text;
                continue;
            }
            FrameLine line;
            // Extraction splits at white space; the commas stand only in the header.
            std::istringstream(text) >> line.frame >> line.ms >> line.scriptMs >> line.bytes >>
                line.collections >> line.peakKB;
            lines.push_back(line);
        }
        return lines;
    }
};

// Keeps the thread busy instead of sleeping, as time slept in the run loop is left out of a
// frame's time and would not show.
void Spin(double seconds)
{
    const double until = DeviceClockSeconds() + seconds;
    while (DeviceClockSeconds() < until)
    {
    }
}
} // namespace

// Each displayed frame gets its line once the next one starts (the last when frames end): the frame's time
// without the run loop's sleep, and what the scripts did in it.
TEST_F(FrameTimesTest, OneLinePerDisplayedFrameWithTheScriptsShareOfIt)
{
    // Each frame has its own mark: frame 1 burns 20 ms and reports 4 ms and 64 bytes of script,
    // frame 2 sleeps 60 ms and reports a collection, frame 3 reports 1 ms. A figure booked to the
    // wrong frame would show in two lines.
    const int shown = PlayFrames("Frames.txt", 3,
                                 [](int frame)
                                 {
                                     if (frame == 1)
                                     {
                                         Spin(0.02);
                                         gScripts.scriptSeconds += 0.004;
                                         gScripts.scriptBytes += 64;
                                     }
                                     if (frame == 2)
                                     {
                                         RunLoop::Main().RunInMode(0.06, false); // nothing to do: it sleeps
                                         gScripts.collections += 1;
                                     }
                                     if (frame == 3)
                                         gScripts.scriptSeconds += 0.001;
                                 });
    ASSERT_EQ(3, shown);
    std::string header;
    const std::vector<FrameLine> lines = ReadLines(sandbox / "Documents" / "Frames.txt", &header);
    EXPECT_EQ("# frame, frame ms, script ms, script bytes, collections, peak resident KB", header);
    ASSERT_EQ(3u, lines.size());
    const struct
    {
        double scriptMs;
        long long bytes, collections;
    } expected[] = {{4.0, 64, 0}, {0.0, 0, 1}, {1.0, 0, 0}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(i + 1, lines[i].frame);
        // The tolerance of a microsecond takes up the rounding of subtracted totals and of numbers
        // written as text.
        EXPECT_NEAR(expected[i].scriptMs, lines[i].scriptMs, 1e-3);
        EXPECT_EQ(expected[i].bytes, lines[i].bytes);
        EXPECT_EQ(expected[i].collections, lines[i].collections);
        EXPECT_GT(lines[i].peakKB, 0);
        // The peak is the highest value so far, so it may stay level or rise from line to line but
        // not fall.
        if (i > 0)
            EXPECT_GE(lines[i].peakKB, lines[i - 1].peakKB);
    }
    // Only a lower limit: the spin takes at least 20 ms, and a busy machine can make the frame
    // longer.
    EXPECT_GE(lines[0].ms, 20.0);
    // The 60 ms the loop slept are not the frame's.
    EXPECT_LT(lines[1].ms, 25.0);
}

TEST_F(FrameTimesTest, NoFileUnlessTheDeviceFileAsksForOne)
{
    EXPECT_EQ(2, PlayFrames("", 2, [](int) {}));
    // Not even the Documents folder appears, so without a name nothing is created on disk.
    EXPECT_FALSE(fs::exists(sandbox / "Documents"));
}

// A name that is not a plain file name writes nothing, says so once, and the frames go on.
TEST_F(FrameTimesTest, ANameThatIsNoPlainFileNameIsRefused)
{
    ScopedLogCapture log;
    EXPECT_EQ(3, PlayFrames("../Frames.txt", 3, [](int) {}));
    // Once for three frames: the refusal is remembered and not repeated at each frame.
    EXPECT_EQ(1u,
              log.CountContaining("No frame times are written: '../Frames.txt' is not a plain file name"));
    // From Documents the name would lead one folder up, so that place is checked as well as
    // Documents itself.
    EXPECT_FALSE(fs::exists(sandbox / "Frames.txt"));
    EXPECT_FALSE(fs::exists(sandbox / "Documents" / "Frames.txt"));
}

TEST(FrameTimesFacts, TheDeviceFileNamesTheFile)
{
    DeviceFacts facts;
    // Empty is the default and means that no file is written.
    EXPECT_TRUE(facts.frameTimesFile.empty());
    EXPECT_TRUE(ParseDeviceFacts("frameTimesFile = FrameTimes.txt\n", facts, "Device.txt"));
    EXPECT_EQ("FrameTimes.txt", facts.frameTimesFile);
}
