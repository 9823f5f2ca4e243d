#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The UI services in the real player: the services' rig of Content/tests/ui (the services' prefab of
// Content/ui over the stand-in screens) at 960 x 640, 200 pixels a unit. The rig pushes screen 5 (green,
// a yellow marker 0.5 units above the centre) over home (red) and shows every service with the band at
// rest: the overlay's bar (the dark surface, 0.4 units high across the top) carries the back button (an
// arrow, 0.6 x 0.3 units, 1.85 units left of the centre), the level meter right of it (from 0.94 units left of the
// centre), the gauge's icon left of the centre and right of it the currency bar's cash and gold counters (from
// 0.45 to 1.35 and from 1.45 to 2.35 units). The input script captures screen 5, taps the back button, captures home, and after the rig has
// raised the modal cover captures its veil.
namespace
{
namespace fs = std::filesystem;

const Rgb kHome{255, 0, 0}, kScreen5{0, 255, 0}, kMarker{255, 255, 0}, kBar{21, 26, 35};
const Rgb kVeil{11, 14, 20};

struct Box
{
    int x0, y0, x1, y1; // pixels, top left inclusive, bottom right exclusive
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The bar: 0.4 units high at the top; the marker.
const Box kBarBox{0, 0, 960, 80}, kMarkerBox{440, 180, 520, 260};

// Every pixel at least `margin` inside the box holds the colour; pixels within the margin of an edge are
// not judged (the edges of a quad fall on pixel boundaries either way).
void ExpectBox(const FramePicture& frame, Box box, int margin, Rgb c, const std::string& what)
{
    for (int y = box.y0 + margin; y < box.y1 - margin; ++y)
        for (int x = box.x0 + margin; x < box.x1 - margin; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            ASSERT_TRUE(Near(p, c)) << what << " at " << x << "," << y << " is " << int(p[0]) << ","
                                    << int(p[1]) << "," << int(p[2]);
        }
}

// Every pixel outside the given boxes (and at least 2 pixels from their edges) holds the colour.
void ExpectRest(const FramePicture& frame, std::initializer_list<Box> boxes, Rgb c, const std::string& what)
{
    for (int y = 0; y < frame.height; y += 3)
        for (int x = 0; x < frame.width; x += 3)
        {
            bool skip = false;
            for (const Box& b : boxes)
                skip = skip || Box{b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2}.Holds(x, y);
            if (skip)
                continue;
            const uint8_t* p = frame.At(x, y);
            ASSERT_TRUE(Near(p, c)) << what << " at " << x << "," << y << " is " << int(p[0]) << ","
                                    << int(p[1]) << "," << int(p[2]);
        }
}

// The currency bar's icons on the bar: cash green at (568, 40), gold at (768, 40), left of their glyphs.
void ExpectCurrencyIcons(const FramePicture& frame, const std::string& what)
{
    const uint8_t* cash = frame.At(568, 40);
    EXPECT_TRUE(cash[1] > cash[0] + 80 && cash[1] > cash[2] + 40)
        << what << ": the cash icon is " << int(cash[0]) << "," << int(cash[1]) << "," << int(cash[2]);
    const uint8_t* gold = frame.At(768, 40);
    EXPECT_TRUE(gold[0] > 200 && gold[1] > 140 && gold[2] < 100)
        << what << ": the gold icon is " << int(gold[0]) << "," << int(gold[1]) << "," << int(gold[2]);
}

// The back button's face right of its arrow, and the arrow's shaft at the button's centre (110, 40).
void ExpectBackButton(const FramePicture& frame, const std::string& what)
{
    for (int x = 146; x <= 156; x += 5)
        EXPECT_TRUE(Near(frame.At(x, 40), Rgb{48, 56, 73}, 10, 10))
            << what << ": the back button's face at " << x << ",40 is " << Describe(frame.At(x, 40));
    const uint8_t* arrow = frame.At(110, 40);
    EXPECT_TRUE(arrow[0] > 220 && arrow[1] > 220 && arrow[2] > 220)
        << what << ": the back arrow is " << Describe(arrow);
}

// Points (the screen scale is 2): the back button's centre is at pixel (110, 40).
std::string InputScript()
{
    return "20 capture services-5\n24 tap 0 55 20\n44 capture services-home\n70 capture services-cover\n";
}

TEST(UIServicesPlayer, TheBackButtonLeadsHomeAndTheCoverVeilsTheScreen)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-ui-services-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << InputScript();
    FramePicture five, home, cover;
    const CommandResult run = RunPlayerInOwnBundle(
        "ui-services",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 74\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "services-5.png", five));
            EXPECT_TRUE(ReadFramePNG(documents / "services-home.png", home));
            EXPECT_TRUE(ReadFramePNG(documents / "services-cover.png", cover));
            KeepCaptures(bundle, {"services-5.png", "services-home.png", "services-cover.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ((std::vector<std::string>{"5"}),
              LinesAfterPrefix(run.output, "services rig shows the services on "));
    EXPECT_EQ((std::vector<std::string>{"27"}),
              LinesAfterPrefix(run.output, "services rig shows the cover over "));

    ASSERT_EQ(960, five.width);
    ASSERT_EQ(640, five.height);
    ExpectBackButton(five, "services-5");
    ExpectBox(five, Box{180, 4, 292, 76}, 0, kBar, "services-5: the bar beside the back button");
    ExpectCurrencyIcons(five, "services-5");
    ExpectBox(five, kMarkerBox, 25, kMarker, "services-5: the marker");
    ExpectRest(five, {kBarBox, kMarkerBox}, kScreen5, "services-5: screen 5");

    // Home shows no back button; the bar stays.
    ExpectBox(home, Box{0, 0, 292, 80}, 4, kBar, "services-home: the bar, no back button");
    ExpectCurrencyIcons(home, "services-home");
    ExpectRest(home, {kBarBox}, kHome, "services-home: home");

    // The veil, and over it the cover's waiting panel: its rule 1.6 units wide across the centre at 230, the
    // status and its dots below.
    const Box waiting{160, 200, 800, 340};
    ExpectRest(cover, {waiting}, kVeil, "services-cover: the veil");
    for (int x = 330; x <= 630; x += 50)
        EXPECT_FALSE(Near(cover.At(x, 230), kVeil)) << "services-cover: the waiting rule at " << x << ",230 is "
                                                     << Describe(cover.At(x, 230));
}
} // namespace
