#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/GUIPlayerSupport.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The immediate-mode GUI in the real player: the test level of Content/tests/gui (a menu of automatic-layout
// buttons, a toggle, a label and a draggable window) built into a bundle of its own with the GUI test
// assembly that holds the menu script, driven by an input script that captures the screen as the first
// button is held and as the window is dragged.
namespace
{
namespace fs = std::filesystem;

// A skin texture drawn over the box through its 3-pixel borders: the border bands are its edge texel,
// the inside near the corners (away from the centred text) its middle texel.
void ExpectDrawnThroughBorders(const FramePicture& frame, const Box& box, const FramePicture& texture,
                               const std::string& what)
{
    const uint8_t* edge = texture.At(0, 0);
    const uint8_t* fill = texture.At(texture.width / 2, texture.height / 2);
    for (int i = 0; i < 3; ++i)
        for (int x = box.x0; x <= box.x1; x += 7)
        {
            EXPECT_TRUE(Same(frame.At(x, box.y0 + i), edge))
                << what << ": top band at " << x << "," << box.y0 + i;
            EXPECT_TRUE(Same(frame.At(x, box.y1 - i), edge)) << what << ": bottom band at " << x;
        }
    for (int i = 0; i < 3; ++i)
        for (int y = box.y0; y <= box.y1; y += 5)
        {
            EXPECT_TRUE(Same(frame.At(box.x0 + i, y), edge)) << what << ": left band at " << y;
            EXPECT_TRUE(Same(frame.At(box.x1 - i, y), edge)) << what << ": right band at " << y;
        }
    for (int dy : {3, 4, 5})
        for (int dx : {3, 4, 5})
        {
            EXPECT_TRUE(Same(frame.At(box.x0 + dx, box.y0 + dy), fill)) << what << ": inside top left";
            EXPECT_TRUE(Same(frame.At(box.x1 - dx, box.y1 - dy), fill)) << what << ": inside bottom right";
        }
}

TEST(GUIPlayer, TheMenuButtonDrawsItsNormalAndActiveLooksPressesOnceAndTheWindowFollowsTheDrag)
{
    const std::string tag = std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / ("vantle-gui-data-" + tag);
    const fs::path script = fs::temp_directory_path() / ("vantle-gui-script-" + tag + ".txt");
    const CommandResult built = BuildGUITestData(data);
    ASSERT_EQ(0, built.status) << built.output;

    // The first button is (0, 0, 160, 40) by the layout; the window starts at (40, 300, 200, 100).
    std::ofstream(script) << "4 capture gui-normal\n"
                             "5 touch-began 1 80 20\n"
                             "8 capture gui-pressed\n"
                             "9 touch-ended 1\n"
                             "12 touch-began 1 140 380\n"
                             "13 touch-moved 1 150 370\n"
                             "14 touch-moved 1 170 350\n"
                             "15 touch-ended 1\n"
                             "18 capture gui-dragged\n";
    FramePicture normal, pressed, dragged;
    const CommandResult run = RunPlayerInOwnBundle(
        "gui",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 20\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        data,
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "gui-normal.png", normal));
            EXPECT_TRUE(ReadFramePNG(documents / "gui-pressed.png", pressed));
            EXPECT_TRUE(ReadFramePNG(documents / "gui-dragged.png", dragged));
            // Left with the test's output, for a person to look at.
            KeepCaptures(bundle, {"gui-normal.png", "gui-pressed.png", "gui-dragged.png"});
        });
    fs::remove(script);
    fs::remove_all(data);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(320, normal.width);
    ASSERT_EQ(480, pressed.height);

    // The press is logged once, on the release inside.
    EXPECT_EQ(1u, LinesAfterPrefix(run.output, "GUIMenu: pressed Start").size()) << run.output;
    EXPECT_EQ(0u, LinesAfterPrefix(run.output, "GUIMenu: pressed Options").size());

    const FramePicture button = SkinTexture("button"), active = SkinTexture("button active");
    const FramePicture window = SkinTexture("window"), focused = SkinTexture("window on");
    // The menu's column of layout controls, left of the other controls of the level.
    const Box column{0, 0, 164, 479};
    const Box normalBox = BoxOf(normal, button.At(0, 0), column);
    ASSERT_FALSE(normalBox.Empty()) << "no button drawn";
    // Only the first button shows: the second, of the same look, lies below it.
    Box first = normalBox;
    first.y1 = first.y0 + 39;
    EXPECT_EQ(0, first.x0);
    EXPECT_EQ(0, first.y0);
    EXPECT_EQ(160, first.Width());
    ExpectDrawnThroughBorders(normal, first, button, "normal button");
    ExpectDrawnThroughBorders(pressed, first, active, "held button");
    EXPECT_TRUE(BoxOf(pressed, active.At(0, 0)).y1 <= first.y1) << "only the held button looks active";

    // The window's background, moved by the drag (30 right, 30 up), with its focused look since the press.
    const Box before = BoxOf(normal, window.At(0, 0));
    const Box after = BoxOf(dragged, focused.At(0, 0));
    ASSERT_FALSE(before.Empty());
    ASSERT_FALSE(after.Empty());
    EXPECT_EQ(40, before.x0);
    EXPECT_EQ(300, before.y0);
    EXPECT_EQ(200, before.Width());
    EXPECT_EQ(100, before.Height());
    EXPECT_EQ(before.x0 + 30, after.x0);
    EXPECT_EQ(before.y0 - 30, after.y0);
    EXPECT_EQ(before.Width(), after.Width());
    EXPECT_EQ(before.Height(), after.Height());
    ExpectDrawnThroughBorders(normal, before, window, "window");
    ExpectDrawnThroughBorders(dragged, after, focused, "dragged window");
    EXPECT_TRUE(BoxOf(dragged, window.At(0, 0)).Empty()) << "nothing is left at the old place";
}
} // namespace
