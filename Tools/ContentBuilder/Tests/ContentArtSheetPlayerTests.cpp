#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Tools/ContentBuilder/ContentArt.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// The contact sheet (Content/tests/art) in the real player: the interface atlas drawn texel for texel at the
// top-left of a 1024 x 1024 screen, the race HUD's atlas beside it, and one sample line per style font
// below; captured as "art-sheet".
namespace
{
namespace fs = std::filesystem;

extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

const Rgb kBackground{11, 14, 20};

int Distance(const uint8_t* p, const uint8_t* q)
{
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

struct Atlas
{
    const ArtAtlas* atlas = nullptr;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

TEST(ContentArtSheetPlayer, TheContactSheetShowsTheTierColoursAndEveryFontsSampleLine)
{
    const std::string tag = std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / ("vantle-art-sheet-data-" + tag);
    const fs::path script = fs::temp_directory_path() / ("vantle-art-sheet-script-" + tag + ".txt");
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy(fs::path(VANTLE_PLAYER_PATH).parent_path() / "Data" / "Managed", data / "Managed",
             fs::copy_options::recursive);
    const CommandResult built = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " +
                                           data.string() + " --project tests/art/project.json");
    ASSERT_EQ(0, built.status) << built.output;

    std::ofstream(script) << "6 capture art-sheet\n";
    FramePicture sheet;
    const CommandResult run = RunPlayerInOwnBundle(
        "art-sheet",
        "machine = iPad2,1\nscreenWidth = 1024\nscreenHeight = 1024\nscreenScale = 1\nframeCount = 8\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        data,
        [&](const fs::path& bundle)
        {
            const fs::path capture = bundle / "Sandbox" / "Documents" / "art-sheet.png";
            EXPECT_TRUE(ReadFramePNG(capture, sheet));
            // Left with the test's output, for a person to look at.
            KeepCaptures(bundle, {"art-sheet.png"});
        });
    fs::remove(script);
    fs::remove_all(data);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(1024, sheet.width);
    ASSERT_EQ(1024, sheet.height);

    // The atlases as the builder draws them, to compare the capture with.
    ContentStepContext context{VANTLE_CONTENT_DIR, "tests/art/levels/ArtSheet.json", nullptr};
    ContentError error;
    Atlas interface, hud;
    for (auto [atlas, source] :
         {std::pair{&interface, "art/interface.json"}, std::pair{&hud, "art/hud.json"}})
    {
        atlas->atlas = LoadArtAtlas(source, context, error);
        ASSERT_NE(atlas->atlas, nullptr) << error.Format();
        std::string message;
        ASSERT_TRUE(RenderArtAtlas(*atlas->atlas, "", atlas->width, atlas->height, atlas->rgba, message))
            << message;
    }

    // Each tier badge holds its own tier's colour (closest of the five), the one the atlas gives it: a point
    // inside the hexagon above the numeral, where the badge is opaque.
    std::vector<std::array<uint8_t, 3>> badges;
    for (int tier = 0; tier < 5; ++tier)
    {
        int x, y, w, h;
        ASSERT_TRUE(interface.atlas->FindRegion("tier_" + std::to_string(tier), x, y, w, h));
        const int px = x + w / 2, py = y + h / 5;
        const uint8_t* shown = sheet.At(px, py);
        const uint8_t* drawn = interface.At(px, py);
        EXPECT_EQ(255, drawn[3]);
        EXPECT_LE(Distance(shown, drawn), 16) << "tier " << tier << " badge at " << px << "," << py << " is "
                                              << Describe(shown) << ", drawn " << Describe(drawn);
        badges.push_back({shown[0], shown[1], shown[2]});
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GT(Distance(badges[size_t(a)].data(), badges[size_t(b)].data()), 60)
                << "tiers " << a << " and " << b << " look alike";

    // The lit red shift light is red in the HUD's half, where the atlas has it.
    {
        int x, y, w, h;
        ASSERT_TRUE(hud.atlas->FindRegion("shift_red", x, y, w, h));
        const uint8_t* shown = sheet.At(512 + x + w / 2, y + h / 2 + 6);
        EXPECT_GT(shown[0], 150);
        EXPECT_LT(shown[1], 80);
        EXPECT_LE(Distance(shown, hud.At(x + w / 2, y + h / 2 + 6)), 16) << Describe(shown);
    }

    // Every font's sample line (from y = 530, one below the other) has bright text on it.
    const struct
    {
        const char* name;
        int size;
    } fonts[] = {{"body", 24},  {"small", 18}, {"label", 24}, {"button", 28},
                 {"title", 40}, {"mono", 24},  {"hud", 56}};
    int top = 530;
    for (const auto& font : fonts)
    {
        const int bottom = top + int(font.size * 1.25) + 8;
        int lit = 0;
        for (int y = top; y < bottom && y < sheet.height; ++y)
            for (int x = 0; x < sheet.width; ++x)
                lit += sheet.At(x, y)[0] > 160 && sheet.At(x, y)[2] > 160;
        EXPECT_GT(lit, 40 * font.size)
            << font.name << " sample line (rows " << top << " to " << bottom << ")";
        top = bottom;
    }
    // Below the last line the sheet is the clear colour.
    EXPECT_TRUE(Near(sheet.At(500, 1000), kBackground)) << Describe(sheet.At(500, 1000));
}
} // namespace
