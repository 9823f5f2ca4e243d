/*
 * Checks text layout by exact numbers: cursor positions, quads, bounds, wrapping, alignment,
 * kerning, the cache and its collection. The fixture registers a static font under ID 1 and a
 * dynamic one under ID 2, and its Layout helper requests text at tab size 16 without size or style
 * overrides. Layouts sit in a process-wide cache, so fonts must be set up before the first request
 * for a text, and TearDown empties the cache while the services still exist.
 */
#include "Runtime/GUI/Tests/GUITestSupport.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        services.fonts[font.GetInstanceID()] = &font;
        services.fonts[dynamicFont.GetInstanceID()] = &dynamicFont;
        font.advances['W'] = 16;
        font.advances['k'] = 7;
        font.advances['i'] = 3.6f;
    }
    // Flushing also drops the cached default font ID, so a builtin named by one test doesn't carry
    // over into the next. Members are destroyed after TearDown, when deleting a layout could no
    // longer reach the services.
    void TearDown() override { TextMeshGenerator2::Flush(); }

    TextMeshGenerator2& Layout(const std::string& text, int anchor = 0, float wrap = 0, int fontID = 1)
    {
        UTF16String s = MakeUTF16String(text.c_str());
        return TextMeshGenerator2::Get(s, fontID, anchor, wrap, 16.0f, 0, 0);
    }

    TestGUIServices services;
    TestFont font{1};
    TestFont dynamicFont{2, true};
};

TEST_F(TextLayoutTest, EmptyTextHasOneLineAndNoTriangles)
{
    TextMeshGenerator2& layout = Layout("");
    EXPECT_EQ(1u, layout.GetCursorPositions().size());
    EXPECT_EQ(Rectf(0, 0, 0, 20), layout.GetBounds());
    EXPECT_TRUE(layout.GetIndices().empty());
    EXPECT_EQ(4u, layout.GetVertices().size());
}

TEST_F(TextLayoutTest, GlyphQuadsAndLineFeeds)
{
    font.rotatedGlyphs.insert('b');
    TextMeshGenerator2& layout = Layout("ai\nb");
    const auto& cursors = layout.GetCursorPositions();
    ASSERT_EQ(5u, cursors.size());
    EXPECT_EQ(Vector2f(0, 0), cursors[0]);
    EXPECT_EQ(Vector2f(10, 0), cursors[1]); // advances are snapped: 'i' is 4 wide
    EXPECT_EQ(Vector2f(14, 0), cursors[2]);
    EXPECT_EQ(Vector2f(0, 20), cursors[3]);
    EXPECT_EQ(Rectf(0, 0, 14, 40), layout.GetBounds());

    const auto& v = layout.GetVertices();
    // 'a': corners (x + 1, y + 2), (x + 9, y + 2), (x + 9, y - 12), (x + 1, y - 12).
    EXPECT_EQ(1.0f, v[0].x);
    EXPECT_EQ(2.0f, v[0].y);
    EXPECT_EQ(9.0f, v[2].x);
    EXPECT_EQ(-12.0f, v[2].y);
    EXPECT_EQ(0.25f, v[0].u);
    EXPECT_EQ(0.5625f, v[0].v);
    // The rotated 'b' swaps the texture coordinates of its first and third corners.
    EXPECT_EQ(0.375f, v[12].u);
    EXPECT_EQ(0.5f, v[12].v);
    EXPECT_EQ(22.0f, v[12].y);
    // The line feed's slot is four vertices at the pen; indices only for the three glyphs.
    EXPECT_EQ(14.0f, v[8].x);
    EXPECT_EQ(v[8].x, v[11].x);
    ASSERT_EQ(18u, layout.GetIndices().size());
    // Slot numbers count the line feed, so 'b' is slot 3 with base vertex 12, and its quad starts
    // with 12 + 1.
    EXPECT_EQ(13, layout.GetIndices()[12]);
    EXPECT_EQ(12, layout.GetIndices()[14]);
}

TEST_F(TextLayoutTest, TabsMoveToTheNextStop)
{
    EXPECT_EQ(16.0f, Layout("\t").GetCursorPositions()[1].x);
    // A tab at a stop goes on to the next: after 'W' the pen is at 16, 16 / 16 + 1 = 2, so the tab
    // ends at 32.
    EXPECT_EQ(32.0f, Layout("W\t").GetCursorPositions()[2].x);
    EXPECT_EQ(32.0f, Layout("a\t\t").GetCursorPositions()[3].x);
    // A wrapped tab starts the next line one tab in.
    TextMeshGenerator2& wrapped = Layout("WW\ta", 0, 40);
    EXPECT_EQ(Vector2f(16, 20), wrapped.GetCursorPositions()[3]);
    EXPECT_EQ(40.0f, wrapped.GetBounds().height);
}

TEST_F(TextLayoutTest, WordWrapping)
{
    struct Case
    {
        const char* text;
        float wrap;
        int index;
        Vector2f cursor;
        Rectf bounds;
    };
    const Case cases[] = {
        // The second word moves down as a whole and starts at 0.
        {"aa aa", 40, 3, Vector2f(0, 20), Rectf(0, 0, 20, 40)},
        {"aa aa", 40, 5, Vector2f(20, 20), Rectf(0, 0, 20, 40)},
        // A word longer than the wrap width breaks before the glyph that crosses it.
        {"aaaaa", 25, 2, Vector2f(0, 20), Rectf(0, 0, 20, 60)},
        // A glyph wider than the wrap width at a line start leaves an empty line above it.
        {"W", 10, 0, Vector2f(0, 20), Rectf(0, 0, 16, 40)},
        // Trailing spaces add nothing to the width; spaces between words do.
        {"aa  ", 0, 4, Vector2f(30, 0), Rectf(0, 0, 20, 20)},
        {"a a", 0, 3, Vector2f(25, 0), Rectf(0, 0, 25, 20)},
    };
    for (const Case& c : cases)
    {
        TextMeshGenerator2& layout = Layout(c.text, 0, c.wrap);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.cursor, layout.GetCursorPositions()[c.index]);
        EXPECT_EQ(c.bounds, layout.GetBounds());
    }
    TextMeshGenerator2& wide = Layout("W", 0, 10);
    EXPECT_EQ(22.0f, wide.GetVertices()[0].y);
}

TEST_F(TextLayoutTest, AnchorsAlignEachLine)
{
    TextMeshGenerator2& center = Layout("k\naa", 1);
    // Half of 7 is rounded upwards: floor(-3.5 + 0.5) = -3, while 'aa' moves by exactly half of
    // 20.
    EXPECT_EQ(-3.0f, center.GetCursorPositions()[0].x);
    EXPECT_EQ(-10.0f, center.GetCursorPositions()[2].x);
    EXPECT_EQ(Rectf(-10, 0, 20, 40), center.GetBounds());
    TextMeshGenerator2& right = Layout("k\naa", 5);
    EXPECT_EQ(-7.0f, right.GetCursorPositions()[0].x);
    EXPECT_EQ(0.0f, right.GetCursorPositions()[4].x);
    EXPECT_EQ(Rectf(-20, 0, 20, 40), right.GetBounds());

    // Text offsets in (10.4, 20, 100, 50) for a text 40 high.
    const float expected[9][2] = {{10, 20},  {60, 20}, {110, 20}, {10, 25}, {60, 25},
                                  {110, 25}, {10, 30}, {60, 30},  {110, 30}};
    // The column is anchor % 3 and the row anchor / 3. The middle row leaves (50 - 40) / 2 = 5
    // above the text, the bottom row 50 - 40 = 10.
    for (int anchor = 0; anchor < 9; ++anchor)
    {
        Vector2f offset = Layout("k\naa", anchor).GetTextOffset(Rectf(10.4f, 20, 100, 50));
        EXPECT_EQ(Vector2f(expected[anchor][0], expected[anchor][1]), offset) << anchor;
    }
}

TEST_F(TextLayoutTest, KerningMovesThePenOnly)
{
    font.kerning = {{'a', 'b', -1.4f}, {'b', 'c', 2.0f}};
    TextMeshGenerator2& layout = Layout("ab");
    EXPECT_EQ(10.0f, layout.GetCursorPositions()[1].x);
    // The pen goes 10 - 1.4 + 10 = 18.6, but the bounds add up advances alone and stay 20 wide.
    EXPECT_FLOAT_EQ(18.6f, layout.GetCursorPositions()[2].x);
    EXPECT_EQ(20.0f, layout.GetBounds().width);

    dynamicFont.kerning = font.kerning;
    UTF16String text = MakeUTF16String("ab");
    // At size 32 the pair is scaled from the font's size 16 and rounded. TestFont's advances
    // ignore the size, so the pen ends at 10 - 3 + 10.
    TextMeshGenerator2& sized = TextMeshGenerator2::Get(text, 2, 0, 0, 16, 32, 0);
    EXPECT_EQ(17.0f, sized.GetCursorPositions()[2].x); // floor(-1.4 * 32 / 16 + 0.5) = -3
}

TEST_F(TextLayoutTest, CacheKeysAndOverrides)
{
    TextMeshGenerator2& first = Layout("hello", 2);
    // Anchor 9 finds the existing entry; on a miss, as with "fresh" below, the layout is made with
    // anchor 0.
    EXPECT_EQ(&first, &Layout("hello", 9));
    EXPECT_EQ(&first, &Layout("hello", 2));
    EXPECT_NE(&first, &Layout("hello", 0));
    EXPECT_NE(&first, &Layout("hello", 2, 100));
    EXPECT_EQ(0, Layout("fresh", 9).GetAnchor());

    ScopedLogCapture log;
    UTF16String text = MakeUTF16String("hello");
    // Font 1 isn't dynamic, so size 20 and style 1 are zeroed before the lookup, which then hits
    // the first entry. The warning is logged on a miss, so a hit stays silent.
    TextMeshGenerator2& forced = TextMeshGenerator2::Get(text, 1, 2, 0, 16, 20, 1);
    EXPECT_EQ(&first, &forced);
    EXPECT_EQ(0u, log.Count());
    TextMeshGenerator2::Get(MakeUTF16String("other"), 1, 0, 0, 16, 20, 0);
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    // A dynamic font keeps its own entries per size.
    EXPECT_NE(&TextMeshGenerator2::Get(text, 2, 0, 0, 16, 20, 0),
              &TextMeshGenerator2::Get(text, 2, 0, 0, 16, 0, 0));
}

TEST_F(TextLayoutTest, MissingFontFallsBackToTheBuiltinFont)
{
    services.builtins["Arial.ttf"] = 1;
    TextMeshGenerator2& layout = Layout("aa", 0, 0, 0);
    EXPECT_EQ(&font, layout.GetFont());
    EXPECT_EQ(20.0f, layout.GetBounds().width);
    // ID 77 stays part of the key, so this is a second entry even though both use the same font.
    TextMeshGenerator2& gone = Layout("aa", 0, 0, 77);
    EXPECT_EQ(&font, gone.GetFont());
}

TEST_F(TextLayoutTest, UnusedLayoutsAreCollectedAfterSixFrames)
{
    services.frame = 10;
    EXPECT_EQ(10, Layout("old").GetLastUsedFrame());
    services.frame = 11;
    Layout("new");
    EXPECT_EQ(2, services.liveMeshes);
    services.frame = 16;
    TextMeshGenerator2::GarbageCollect();
    // At frame 16 "old" has been unused for 16 - 10 = 6 frames and goes; "new" has been for 5 and
    // stays.
    ASSERT_EQ(1u, TextMeshGenerator2::GetCacheSize());
    EXPECT_EQ(1, services.liveMeshes);
    services.frame = 20;
    Layout("new").Render(3);
    EXPECT_EQ(20, Layout("new").GetLastUsedFrame());
    EXPECT_EQ(3, services.drawn.back().second);
    TextMeshGenerator2::Flush();
    EXPECT_EQ(0, services.liveMeshes);
}

TEST_F(TextLayoutTest, LongTextsAreCut)
{
    std::string text(20000, 'a');
    TextMeshGenerator2& layout = Layout(text);
    // 16382 characters are laid out, plus the end position; four vertices for each of those 16383
    // slots make 65532, within reach of 16-bit indices.
    EXPECT_EQ(16383u, layout.GetCursorPositions().size());
    EXPECT_EQ(16383u * 4, layout.GetVertices().size());
    EXPECT_EQ(163820.0f, layout.GetBounds().width);
    EXPECT_EQ(&layout, &Layout(text));
    // The cursor never goes past the last entry.
    EXPECT_EQ(Vector2f(163820, 0), layout.GetCursorPosition(Rectf(), 19999));
}

TEST_F(TextLayoutTest, CursorPositionsAndIndices)
{
    TextMeshGenerator2& layout = Layout("ab\ncd");
    Rectf rect(100, 200, 300, 300);
    EXPECT_EQ(Vector2f(100, 200), layout.GetCursorPosition(rect, -4));
    EXPECT_EQ(Vector2f(110, 220), layout.GetCursorPosition(rect, 4));
    EXPECT_EQ(Vector2f(120, 220), layout.GetCursorPosition(rect, 99));

    struct Case
    {
        Vector2f point;
        int index;
    };
    // Entries on the first line sit at x 0, 10 and 20, so relative x 12 is nearest to entry 1 and
    // 16 to entry 2. Points right of a line's end stay on that line, and points above or below the
    // text give the first or last entry.
    const Case cases[] = {{{112, 205}, 1}, {{116, 205}, 2}, {{190, 205}, 2}, {{117, 225}, 5},
                          {{101, 239}, 3}, {{50, 150}, 0},  {{300, 400}, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(c.index, layout.GetCursorIndex(rect, c.point)) << c.point.x << "," << c.point.y;
}
} // namespace
