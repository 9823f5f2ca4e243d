#include "Classes/Tests/PlayerFrameRead.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

// The input script's "capture NAME" in the real player, over a level of two cameras: the whole screen
// cleared blue, a quarter of it on the left cleared yellow by the second camera.
namespace
{
namespace fs = std::filesystem;

bool IsColour(const FramePicture& frame, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t* p = frame.At(x, y);
    return p[0] == r && p[1] == g && p[2] == b;
}

TEST(FrameCapture, TheDrawnFrameIsWrittenIntoDocumentsAndNamesThatAreNotPlainAreRefused)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-capture-script-" + std::to_string(::getpid()) + ".txt");
    const char* const refused[] = {"../x", "a/b", ".hidden", "two words", "x\\y"};
    {
        std::ofstream out(script);
        for (const char* name : refused)
            out << "2 capture " << name << "\n";
        out << "3 capture first\n";
    }
    FramePicture capture, last;
    std::set<std::string> written; // every file the run left in its bundle, relative to it
    const CommandResult run = RunPlayerOnContent(
        "capture",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 3\n"
        "frameClock = 0.0166667\n"
        "lastFrameFile = LastFrame.png\ninputScript = " +
            script.string() + "\n",
        std::string(VANTLE_CONTENT_DIR) + "/tests/capture",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "first.png", capture));
            EXPECT_TRUE(ReadFramePNG(documents / "LastFrame.png", last));
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(bundle))
                if (entry.is_regular_file() && entry.path().extension() == ".png")
                    written.insert(fs::relative(entry.path(), bundle).string());
            // Left with the test's output, for a person to look at.
            std::error_code code;
            fs::create_directories("captures", code);
            fs::copy_file(documents / "first.png", "captures/frame-capture-first.png",
                          fs::copy_options::overwrite_existing, code);
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;

    // The screen's size, the frame the cameras drew, and the same pixels the last frame holds.
    ASSERT_EQ(320, capture.width);
    ASSERT_EQ(480, capture.height);
    // A quarter of the screen on its left is yellow, everything else blue.
    int yellow = 0, blue = 0, yellowOnTheLeft = 0;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
        {
            const bool isYellow = IsColour(capture, x, y, 255, 255, 0);
            yellow += isYellow;
            yellowOnTheLeft += isYellow && x < 160;
            blue += IsColour(capture, x, y, 0, 0, 255);
        }
    EXPECT_EQ(160 * 240, yellow);
    EXPECT_EQ(yellow, yellowOnTheLeft);
    EXPECT_EQ(320 * 480 - 160 * 240, blue);
    EXPECT_TRUE(capture.rgba == last.rgba) << "the capture differs from the last frame";

    // A refused name writes nothing anywhere, and says so.
    EXPECT_EQ((std::set<std::string>{"Sandbox/Documents/LastFrame.png", "Sandbox/Documents/first.png"}),
              written);
    for (const char* name : refused)
        EXPECT_NE(std::string::npos, run.output.find(std::string("The frame capture '") + name +
                                                     "' is refused: a capture name is letters, digits"))
            << name << "\n"
            << run.output;
}
} // namespace
