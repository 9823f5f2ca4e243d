#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

// The real player on the physics test bundle: a red box falls onto the floor through a trigger, and a tap on
// the middle of three button boxes is picked by a script with the all-hits ray query.
namespace
{
namespace fs = std::filesystem;

struct ScreenBox
{
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// Where a box of the level lands on the 320 x 480 screen (rows from the top): the camera at (0, 3, −8) turned
// 15° down about x, a vertical field of view of 60°.
ScreenBox ProjectBox(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    const float angle = 15.0f * 3.14159265f / 180.0f;
    const float focal = 240.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    ScreenBox box;
    for (int i = 0; i < 8; i++)
    {
        const float x = (i & 1) ? maxX : minX, y = ((i & 2) ? maxY : minY) - 3.0f,
                    z = ((i & 4) ? maxZ : minZ) + 8.0f;
        const float up = y * std::cos(angle) + z * std::sin(angle);
        const float forward = -y * std::sin(angle) + z * std::cos(angle);
        const float sx = 160.0f + x / forward * focal, sy = 240.0f - up / forward * focal;
        box.minX = std::min(box.minX, sx);
        box.maxX = std::max(box.maxX, sx);
        box.minY = std::min(box.minY, sy);
        box.maxY = std::max(box.maxY, sy);
    }
    return box;
}

bool IsRed(const uint8_t* p)
{
    return p[0] > 120 && p[1] < 60 && p[2] < 60;
}

// Every red pixel lies in the box's projection (2 pixels of slack) and they cover most of it.
void ExpectRedBoxAt(const FramePicture& frame, const ScreenBox& box, const char* which)
{
    int red = 0, outside = 0;
    for (int y = 0; y < frame.height; y++)
        for (int x = 0; x < frame.width; x++)
            if (IsRed(frame.At(x, y)))
            {
                red++;
                outside += x < box.minX - 2 || x > box.maxX + 2 || y < box.minY - 2 || y > box.maxY + 2;
            }
    const float area = (box.maxX - box.minX) * (box.maxY - box.minY);
    EXPECT_EQ(outside, 0) << which;
    EXPECT_GT(red, int(area * 0.5f)) << which << ": " << red << " red pixels of " << area;
}

int CountLines(const std::string& output, const std::string& text)
{
    int n = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        n++;
    return n;
}

TEST(PhysicsPlayer, TheBoxFallsOntoTheFloorOnceAndATapPicksTheMiddleButton)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-physics-input-" + std::to_string(::getpid()) + ".txt");
    // The middle button's front face is at (160, 342) on the screen.
    std::ofstream(script) << "1 capture physics-start\n30 tap 0 160 342\n181 capture physics-rest\n";
    FramePicture start, rest;
    const CommandResult run = RunPlayerInOwnBundle(
        "physics-player",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 185\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "physics-start.png", start));
            EXPECT_TRUE(ReadFramePNG(documents / "physics-rest.png", rest));
            // Left with the test's output, for a person to look at.
            std::error_code code;
            fs::create_directories("captures", code);
            for (const char* name : {"physics-start.png", "physics-rest.png"})
                fs::copy_file(documents / name, fs::path("captures") / name,
                              fs::copy_options::overwrite_existing, code);
        });
    fs::remove(script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(CountLines(run.output, "Red Box OnCollisionEnter Floor"), 1) << run.output;
    EXPECT_EQ(CountLines(run.output, "OnCollisionEnter"), 1) << run.output;
    EXPECT_EQ(CountLines(run.output, "Trigger Zone OnTriggerEnter Red Box"), 1) << run.output;
    EXPECT_EQ(CountLines(run.output, "ButtonPicker picked Button Middle"), 1) << run.output;
    EXPECT_EQ(CountLines(run.output, "ButtonPicker picked"), 1) << run.output;

    ASSERT_EQ(start.width, 320);
    ASSERT_EQ(rest.width, 320);
    // The box starts with its bottom at 3 and comes to rest on the floor's top at 0.
    ExpectRedBoxAt(start, ProjectBox(-0.5f, 3.0f, -0.5f, 0.5f, 4.0f, 0.5f), "physics-start");
    ExpectRedBoxAt(rest, ProjectBox(-0.5f, 0.0f, -0.5f, 0.5f, 1.0f, 0.5f), "physics-rest");
}
} // namespace
