/*
 * Draws and measures with a GUIStyle against fake graphics and services, then checks the recorded
 * quads, view matrices and sizes. The expected numbers rest on a test font whose letter "a" is 10
 * pixels wide and whose lines are 20 high. Drawing state is global, so the fixture cleans it up
 * before and after a test; the clip material and texture are then created afresh through that
 * test's own services.
 */
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIGraphics.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/Tests/GUITestSupport.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>

namespace
{
struct Quad
{
    Rectf rect;
    int texture;
    ColorRGBAf color;
    int material;
    int border[4];
};

struct QuadRecorder : GUIGraphics
{
    void DrawGUITexture(const Rectf& rect, int texture, int l, int r, int t, int b, const ColorRGBAf& color,
                        int material) override
    {
        quads.push_back(Quad{rect, texture, color, material, {l, r, t, b}});
    }
    void SetViewMatrix(const Matrix4x4f& m) override { views.push_back(m); }
    std::vector<Quad> quads;
    std::vector<Matrix4x4f> views;
};

// Hands out easily recognized IDs: 501 for the first material, 900 for the clip texture and 77 for
// the white texture, which marks selection and cursor quads. A texture without an entry in sizes
// reports failure and leaves w and h untouched.
struct StyleServices : TestGUIServices
{
    bool GetTextureSize(int texture, float& w, float& h) override
    {
        auto it = sizes.find(texture);
        if (it == sizes.end())
            return false;
        w = it->second.x;
        h = it->second.y;
        return true;
    }
    int CreateMaterialFromBuiltinShader(const char* name) override
    {
        materials.push_back(name);
        return 500 + (int)materials.size();
    }
    int GetMaterialPassCount(int) override { return 1; }
    int CreateGUIClipTexture(const uint8_t* alpha, int size) override
    {
        clipTexture.assign(alpha, alpha + size * size);
        return 900;
    }
    void SetGlobalGUIClipTexture(int texture) override { globalClip = texture; }
    int GetWhiteTexture() override { return 77; }

    std::map<int, Vector2f> sizes;
    std::vector<std::string> materials;
    std::vector<uint8_t> clipTexture;
    int globalClip = 0;
};

// The values differ so that QuadsWith can tell the quads apart by texture. Just the two images are
// given sizes in SetUp.
enum
{
    kBackground = 10,
    kHoverBackground = 11,
    kActiveBackground = 12,
    kOnBackground = 13,
    kImage64 = 20,
    kImage16 = 21,
};

class GUIStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGUIGraphics(&graphics);
        services.fonts[1] = &font;
        services.sizes[kImage64] = Vector2f(64, 32);
        services.sizes[kImage16] = Vector2f(16, 16);
        style.m_Font = 1;
        style.m_States[GUIStyle::kNormal].background = kBackground;
        style.m_States[GUIStyle::kHover].background = kHoverBackground;
        style.m_States[GUIStyle::kActive].background = kActiveBackground;
        style.m_States[GUIStyle::kNormal].textColor = ColorRGBAf(1, 0, 0, 1);
        CleanupGUIDrawingState();
        GetGUIClipState().SetClipTextureMatrix(Rectf(-10000, -10000, 40000, 40000));
    }
    void TearDown() override
    {
        // Flushed while the font and the services, both fixture members, still exist.
        TextMeshGenerator2::Flush();
        CleanupGUIDrawingState();
        SetGUIGraphics(nullptr);
    }
    std::vector<Quad> QuadsWith(int texture) const
    {
        std::vector<Quad> out;
        for (const Quad& q : graphics.quads)
            if (q.texture == texture)
                out.push_back(q);
        return out;
    }

    QuadRecorder graphics;
    StyleServices services;
    TestFont font{1};
    GUIStyle style;
    UTF16String empty;
};

TEST_F(GUIStyleTest, StateChoice)
{
    style.m_States[GUIStyle::kFocused].background = 0;
    style.m_States[GUIStyle::kOnNormal].background = kOnBackground;
    struct Case
    {
        bool hover, active, on, focus, enabled;
        int expected;
    };
    // Active needs hover as well, so a press outside the control stays normal. A disabled control
    // ignores hover, active and focus but keeps its on state. On with hover shows kOnNormal here
    // because no on-hover background is set.
    const Case cases[] = {
        {false, false, false, false, true, GUIStyle::kNormal},
        {true, false, false, false, true, GUIStyle::kHover},
        {true, true, false, false, true, GUIStyle::kActive},
        {false, true, false, false, true, GUIStyle::kNormal},
        // Focus without a focused background shows hover, hovered or not.
        {false, false, false, true, true, GUIStyle::kHover},
        {true, true, false, false, false, GUIStyle::kNormal},
        {true, false, true, false, true, GUIStyle::kOnNormal},
        {true, true, true, true, false, GUIStyle::kOnNormal},
    };
    for (const Case& c : cases)
    {
        SetGUIEnabled(c.enabled);
        EXPECT_EQ(c.expected, style.GetStyleStateIndex(c.hover, c.active, c.on, c.focus))
            << c.hover << c.active << c.on << c.focus << c.enabled;
    }
    style.m_States[GUIStyle::kOnNormal].background = 0;
    EXPECT_EQ(GUIStyle::kNormal, style.GetStyleStateIndex(false, false, true, false));
}

TEST_F(GUIStyleTest, DrawSnapsAndGrowsTheBackground)
{
    style.m_Overflow = RectOffset{1, 2, 3, 4};
    style.m_Border = RectOffset{5, 6, 7, 8};
    SetGUIColors(ColorRGBAf(0.5f, 1, 1, 1), ColorRGBAf(1, 0.5f, 1, 1), ColorRGBAf(1, 1, 1, 1));
    // Edges are rounded, not sizes: x runs from 10.4 to 30.6, which becomes 10 to 31, so the width
    // is 21 and not 20. The overflow then adds 1 + 2 to the width and 3 + 4 to the height, and
    // moves the origin by -1 and -3.
    style.Draw(Rectf(10.4f, 0.6f, 20.2f, 10.2f), empty, 0, false, false, false, false);
    ASSERT_EQ(1u, graphics.quads.size());
    const Quad& q = graphics.quads[0];
    EXPECT_EQ(Rectf(9, -2, 24, 17), q.rect); // (10, 1, 21, 10) grown by the overflow
    EXPECT_EQ(kBackground, q.texture);
    // The product of the first two GUI colours, channel by channel.
    EXPECT_EQ(ColorRGBAf(0.5f, 0.5f, 1, 1), q.color);
    EXPECT_EQ(6, q.border[1]);
    EXPECT_EQ(501, q.material);
    EXPECT_EQ("Internal-GUITextureClip.shader", services.materials[0]);
    EXPECT_EQ(900, services.globalClip);
    ASSERT_EQ(256u, services.clipTexture.size());
    // The texture is 16 by 16. Index 15 ends the first row and lies on the transparent rim; index
    // 17 is row 1, column 1, the first opaque texel.
    EXPECT_EQ(0, services.clipTexture[15]);
    EXPECT_EQ(255, services.clipTexture[17]);

    graphics.quads.clear();
    SetGUIEnabled(false);
    style.m_Overflow = RectOffset();
    style.DrawWithTextSelection(Rectf(10.4f, 0.6f, 20.2f, 10.2f), empty, 0, true, true, false, false, false,
                                0, 0, ColorRGBAf(), ColorRGBAf());
    ASSERT_EQ(1u, graphics.quads.size());
    // On this path position and size are rounded separately, so the width is 20 where Draw made it
    // 21. Being disabled also halves the alpha and overrides hover and active.
    EXPECT_EQ(Rectf(10, 1, 20, 10), graphics.quads[0].rect);
    EXPECT_EQ(kBackground, graphics.quads[0].texture);
    EXPECT_EQ(0.5f, graphics.quads[0].color.a);
}

TEST_F(GUIStyleTest, ImagesAreScaledDownNeverUp)
{
    style.m_Padding = RectOffset{2, 2, 2, 2};
    style.m_ImagePosition = GUIStyle::kImageOnly;
    style.Draw(Rectf(0, 0, 36, 104), empty, kImage64, false, false, false, false);
    std::vector<Quad> images = QuadsWith(kImage64);
    ASSERT_EQ(1u, images.size());
    // Padding leaves 32 by 100. The 64 by 32 image must be halved to fit the width, and the height
    // follows to keep the proportions. The 16 by 16 image further down has room to spare and keeps
    // its size.
    EXPECT_EQ(Rectf(2, 2, 32, 16), images[0].rect);
    style.Draw(Rectf(0, 0, 100, 100), empty, kImage16, false, false, false, false);
    ASSERT_EQ(1u, QuadsWith(kImage16).size());
    EXPECT_EQ(Rectf(2, 2, 16, 16), QuadsWith(kImage16)[0].rect);
}

TEST_F(GUIStyleTest, TextStartsOnePixelAfterTheImage)
{
    style.m_ImagePosition = GUIStyle::kImageLeft;
    style.m_Alignment = 0;
    UTF16String text = MakeUTF16String("aa");
    style.Draw(Rectf(5, 5, 200, 40), text, kImage16, false, false, false, false);
    ASSERT_EQ(1u, QuadsWith(kImage16).size());
    // Block: image 16 + text 20 wide, 20 high; the image is centred in it vertically.
    EXPECT_EQ(Rectf(5, 7, 16, 16), QuadsWith(kImage16)[0].rect);
    ASSERT_FALSE(graphics.views.empty());
    // Elements 12 and 13 hold the translation, which is where the text starts: 5 + 16 + 1 = 22.
    EXPECT_EQ(22.0f, graphics.views[0][12]);
    EXPECT_EQ(5.0f, graphics.views[0][13]);
    EXPECT_EQ(1u, services.drawn.size());
}

TEST_F(GUIStyleTest, Measuring)
{
    style.m_Padding = RectOffset{3, 4, 5, 6};
    UTF16String wide = MakeUTF16String("aaaaaaaaaaaaaaaaaaaa"); // 200 pixels
    style.m_WordWrap = true;
    float minWidth = 0, maxWidth = 0;
    style.CalcMinMaxWidth(wide, 0, minWidth, maxWidth);
    // Horizontal padding takes 3 + 4 = 7, leaving 32 for the content when the text may wrap.
    // Without wrapping the minimum is the full line plus the image: 200 + 16 + 7 = 223.
    EXPECT_EQ(39.0f, minWidth);
    EXPECT_EQ(207.0f, maxWidth);
    style.m_WordWrap = false;
    style.CalcMinMaxWidth(wide, kImage16, minWidth, maxWidth);
    EXPECT_EQ(223.0f, minWidth);

    // Empty text still counts as one line: 20 + 5 + 6 = 31.
    EXPECT_EQ(Vector2f(7, 31), style.CalcSize(empty, 0));
    EXPECT_EQ(Vector2f(207, 31), style.CalcSize(wide, 0));
    style.m_FixedWidth = 50;
    EXPECT_EQ(Vector2f(50, 31), style.CalcSize(wide, 0));
    style.m_FixedWidth = 0;
    style.m_WordWrap = true;
    // The height is 2 * 20 + 5 + 6. The fixed width was put back to 0 first, so that the 57 passed
    // in applies.
    EXPECT_EQ(51.0f, style.CalcHeight(MakeUTF16String("aaa aaa"), 57, 0)); // two lines in 50 pixels
    EXPECT_EQ(20.0f, style.GetLineHeight());
}

TEST_F(GUIStyleTest, SelectionsAndCursors)
{
    style.m_WordWrap = false;
    UTF16String text = MakeUTF16String("aaaa\naaaa\naaaa");
    Rectf rect(0, 0, 40, 60);
    // The newlines are characters 4 and 9, so the lines start at 0, 5 and 10. A selection from 2
    // to 12 touches three lines and gives three quads. One that ends at 10 stops at the very start
    // of the third line, which then gets no quad.
    style.DrawWithTextSelection(rect, text, 0, false, false, false, true, false, 2, 12, ColorRGBAf(),
                                ColorRGBAf());
    EXPECT_EQ(3u, QuadsWith(77).size());
    graphics.quads.clear();
    style.DrawWithTextSelection(rect, text, 0, false, false, false, true, false, 2, 10, ColorRGBAf(),
                                ColorRGBAf());
    ASSERT_EQ(2u, QuadsWith(77).size());
    EXPECT_EQ(Rectf(20, 0, 20, 20), QuadsWith(77)[0].rect);
    EXPECT_EQ(Rectf(0, 20, 40, 20), QuadsWith(77)[1].rect);

    // The cursor after a text that fills its rect stays inside it.
    graphics.quads.clear();
    UTF16String full = MakeUTF16String("aaaa");
    style.DrawWithTextSelection(rect, full, 0, false, false, false, true, false, 4, 4, ColorRGBAf(),
                                ColorRGBAf());
    ASSERT_EQ(1u, QuadsWith(77).size());
    // Equal first and last indices draw a cursor. After four letters it would start at x 40, the
    // right edge, so it is moved to 39.
    EXPECT_EQ(Rectf(39, 0, 1, 20), QuadsWith(77)[0].rect);
    // x 31 falls just after the boundary at 30, hence index 3.
    EXPECT_EQ(3, style.GetCursorStringIndex(rect, full, 0, Vector2f(31, 10)));
    EXPECT_EQ(Vector2f(10, 0), style.GetCursorPixelPosition(rect, full, 0, 1));
}

TEST_F(GUIStyleTest, MissingFontsAreReported)
{
    ScopedLogCapture log;
    style.m_Font = 42;
    EXPECT_EQ(nullptr, style.GetFont());
    EXPECT_TRUE(log.Contains("Couldn't load default font or font material!"));
    services.builtins["Arial.ttf"] = 1;
    TextMeshGenerator2::Flush();
    // Clearing the default makes the next GetFont look it up again. The style still names the
    // unknown font 42, so it now falls back to the built-in one.
    GUIStyle::SetDefaultFont(0);
    EXPECT_EQ(&font, style.GetFont());
}
} // namespace
