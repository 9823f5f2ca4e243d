#include "Classes/Tests/AheadOfTimeModules.h"
#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// Sprite text in the real player: the text level of Content/tests/sprite-text (a kerned pair, a
// colour-coded word, a right-aligned block and a text placed from the top-right corner, drawn with a font
// baked from DejaVu Sans at 32 pixels, and a white sprite whose colour a transition tweens from red to blue
// over 2 s, held by a probe at half time) under an orthographic camera of one world unit per pixel on a
// 480 x 320 screen; the capture at frame 1 is compared with the glyph metrics FreeType gives, the one at
// frame 241 (well after the hold) with the colour the tween had reached by the probe's clock readings.
namespace
{
namespace fs = std::filesystem;
// The build's copy of the face the text level is baked from.
const char kTextFont[] = VANTLE_TEST_FONT;

struct Glyph
{
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
};

struct Face
{
    int ascent = 0, lineHeight = 0;
    Glyph a, v, h;
    int kernAV = 0;
};

Face ReadFace()
{
    Face f;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0)
        return f;
    if (FT_New_Face(library, kTextFont, 0, &face) == 0)
    {
        FT_Set_Pixel_Sizes(face, 0, 32);
        f.ascent = int(std::lround(float(face->size->metrics.ascender) / 64.0f));
        f.lineHeight = int(std::lround(float(face->size->metrics.height) / 64.0f));
        auto glyph = [&](char c)
        {
            FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER);
            Glyph g;
            g.left = face->glyph->bitmap_left;
            g.top = face->glyph->bitmap_top;
            g.width = int(face->glyph->bitmap.width);
            g.rows = int(face->glyph->bitmap.rows);
            g.advance = int(std::lround(float(face->glyph->advance.x) / 64.0f));
            return g;
        };
        f.a = glyph('A');
        f.v = glyph('V');
        f.h = glyph('H');
        FT_Vector delta;
        FT_Get_Kerning(face, FT_Get_Char_Index(face, 'A'), FT_Get_Char_Index(face, 'V'), FT_KERNING_DEFAULT,
                       &delta);
        f.kernAV = int(std::lround(float(delta.x) / 64.0f));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return f;
}

bool Lit(const uint8_t* p)
{
    return p[0] > 128 || p[1] > 128 || p[2] > 128;
}

struct Box
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// The lit pixels of a region, [x0, x1) x [y0, y1) from the top-left.
Box LitBox(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    Box b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Lit(frame.At(x, y)))
            {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

TEST(SpriteTextPlayer, KernedPairRedWordRightBlockPlacementAndHalfTimeColourShowInTheCaptures)
{
    const Face face = ReadFace();
    ASSERT_LT(face.kernAV, 0) << "the face kerns A and V";
    const std::string tag = std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / ("vantle-sprite-text-data-" + tag);
    const fs::path script = fs::temp_directory_path() / ("vantle-sprite-text-script-" + tag + ".txt");
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy(fs::path(VANTLE_PLAYER_PATH).parent_path() / "Data" / "Managed", data / "Managed",
             fs::copy_options::recursive);
    fs::copy_file(VANTLE_SPRITE_PROBE_ASSEMBLY, data / "Managed" / "SpriteCaptureProbe.dll");
    CopyAheadOfTimeModule(data / "Managed" / "SpriteCaptureProbe.dll");
    const CommandResult built = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " +
                                           data.string() + " --project tests/sprite-text/project.json");
    ASSERT_EQ(0, built.status) << built.output;

    std::ofstream(script) << "1 capture text-0\n"
                             "241 capture text-1\n";
    FramePicture frame, tweened;
    const CommandResult run = RunPlayerInOwnBundle(
        "sprite-text",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 1\nframeCount = 250\n"
        "inputScript = " +
            script.string() + "\n",
        data,
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "text-0.png", frame));
            EXPECT_TRUE(ReadFramePNG(documents / "text-1.png", tweened));
            KeepCaptures(bundle, {"text-0.png", "text-1.png"});
        });
    fs::remove(script);
    fs::remove_all(data);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(480, frame.width);
    ASSERT_EQ(320, frame.height);

    // A glyph's quad starts at pen + its bearing, (ascent - top) below the line's top, and is 1.5 texels
    // narrower than its bitmap (half a texel in on the left, a whole one on the right).
    // "AV" at pixel (40, 40): V's last column comes after A's advance and the kerning.
    const Box pair = LitBox(frame, 20, 20, 200, 100);
    ASSERT_FALSE(pair.Empty());
    EXPECT_NEAR(40 + face.a.left, pair.left, 1);
    const int vRight = 40 + face.a.advance + face.kernAV + face.v.left + face.v.width - 2;
    EXPECT_NEAR(vRight, pair.right, 1) << "unkerned it would end at " << vRight - face.kernAV;
    EXPECT_NEAR(40 + face.ascent - std::max(face.a.top, face.v.top), pair.top, 1);

    // "[red]HHH[white] HHH" at pixel (40, 120): lit pixels of the first word are red, of the second white.
    const int word = 3 * face.h.advance, space = face.h.advance;
    int red = 0, white = 0, misplaced = 0;
    for (int y = 120; y < 160; ++y)
        for (int x = 40; x < 40 + 2 * word + space; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            const bool isRed = p[0] > 200 && p[1] < 40 && p[2] < 40;
            const bool isWhite = p[0] > 200 && p[1] > 200 && p[2] > 200;
            if (x < 40 + word)
                red += isRed, misplaced += isWhite;
            else
                white += isWhite, misplaced += isRed;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 100);
    EXPECT_EQ(0, misplaced);

    // "HHH\nH" right-aligned at pixel (40, 200): the short line sits under the last H.
    const int step = int(std::lround(1.1 * face.lineHeight));
    const Box shortLine = LitBox(frame, 30, 200 + step, 40 + word + 10, 200 + step + 32);
    ASSERT_FALSE(shortLine.Empty());
    EXPECT_NEAR(40 + 2 * face.h.advance + face.h.left, shortLine.left, 1);

    // "H" placed (-40, -30) from the top-right corner of 480 x 320: its origin at (440, 30).
    const Box placed = LitBox(frame, 400, 0, 480, 80);
    ASSERT_FALSE(placed.Empty()) << run.output;
    EXPECT_NEAR(440 + face.h.left, placed.left, 1);
    EXPECT_NEAR(30 + face.ascent - face.h.top, placed.top, 1);

    // The tweened sprite, 32 x 32 at pixel (360, 240): the linear tween's colour at the time it had run in
    // its last pass before the hold, which lies between the probe's readings around the transition's start
    // and around that pass.
    ASSERT_EQ(480, tweened.width);
    const std::vector<std::string> start = LinesAfterPrefix(run.output, "TextClock: start ");
    const std::vector<std::string> held = LinesAfterPrefix(run.output, "TextClock: held ");
    ASSERT_EQ(1u, start.size()) << run.output;
    ASSERT_EQ(1u, held.size()) << run.output;
    std::istringstream started(start[0]), holding(held[0]);
    double started0 = 0, started1 = 0, before = 0, after = 0;
    std::string state;
    started >> started0 >> started1 >> state;
    holding >> before >> after;
    EXPECT_EQ("running", state) << "the transition started its tween";
    const double low = (before - started1) / 2.0, high = (after - started0) / 2.0;
    EXPECT_GE(low, 0.5) << "held after a pass at half time or later";
    EXPECT_LT(low, 0.75) << "held near half time";
    for (const auto& [x, y] : {std::pair{362, 242}, std::pair{376, 256}, std::pair{389, 269}})
    {
        const uint8_t* p = tweened.At(x, y);
        EXPECT_GE(p[2], std::floor(255.0 * low) - 2)
            << "blue at " << x << "," << y << " after " << low << " to " << high;
        EXPECT_LE(p[2], std::ceil(255.0 * high) + 2)
            << "blue at " << x << "," << y << " after " << low << " to " << high;
        EXPECT_NEAR(255, p[0] + p[2], 3) << "red and blue share the way at " << x << "," << y;
        EXPECT_LE(p[1], 2);
    }
    const uint8_t* outside = tweened.At(358, 256);
    EXPECT_TRUE(outside[0] < 70 && outside[2] < 70) << "left of the sprite is the background";
}
} // namespace
