#include "Runtime/Filters/Misc/Tests/FontTestSupport.h"
#include "Runtime/Filters/Misc/TextQuadGenerator.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A laid-out text: positions (x, y, z), texture coordinates and indices.
struct Layout
{
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    int vertexCount = 0, indexCount = 0;
    Vector3f center, extent;

    float At(int vertex, int component) const
    {
        float value;
        std::memcpy(&value, vertices.data() + size_t(vertex) * 20 + size_t(component) * 4, 4);
        return value;
    }
};

Layout Generate(TextQuadGenerator& generator, size_t units)
{
    Layout out;
    out.vertices.assign(units * 4 * 20, 0xEE);
    out.indices.assign(units * 6, 0xEEEE);
    generator.CacheFontForText();
    generator.Generate(out.vertices.data(), out.indices.data(), out.vertexCount, out.indexCount, out.center,
                       out.extent);
    return out;
}

void ExpectPosition(const Layout& layout, int vertex, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(x, layout.At(vertex, 0)) << "vertex " << vertex;
    EXPECT_FLOAT_EQ(y, layout.At(vertex, 1)) << "vertex " << vertex;
    EXPECT_FLOAT_EQ(z, layout.At(vertex, 2)) << "vertex " << vertex;
}
} // namespace

class TextLayoutTest : public FontTest
{
protected:
    // 'A': advance 10, quad (1, 2, 8, -12); 'B': advance 6, quad (0, 0, 5, -10); space 4; line spacing 20.
    Font& MakeFont()
    {
        Font& font = MakeRectFont();
        font.m_CharacterRects = {
            Character('A', 10.0f, Rectf(1, 2, 8, -12), Rectf(0.5f, 0.25f, 0.125f, 0.25f)),
            Character('B', 6.0f, Rectf(0, 0, 5, -10), Rectf(0, 0, 0.25f, 0.5f)), Character(' ', 4.0f)};
        font.FinishLoading(0);
        return font;
    }
};

TEST_F(TextLayoutTest, TabStopsFollowTheNextMultiple)
{
    TextQuadGenerator generator;
    generator.SetFont(&MakeFont());
    generator.tabWidth = 8.0f;
    const float cases[][2] = {{0, 8}, {3, 8}, {8, 16}, {15.5f, 16}, {-3, 0}, {-8, -8}, {-9, -8}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c[1], generator.NextTabStop(c[0])) << c[0];
    // Without a tab width a tab stays at the pen.
    generator.tabWidth = 0.0f;
    EXPECT_FLOAT_EQ(5.0f, generator.NextTabStop(5.0f));
}

TEST_F(TextLayoutTest, MeasuringCountsPendingWhitespaceOnlyBeforeACharacter)
{
    TextQuadGenerator generator;
    generator.SetFont(&MakeFont());
    generator.tabWidth = 8.0f;
    generator.characterSize = 2.0f;
    generator.SetText("A A\tA  \nAB\n");
    int next = 0;
    // A: 20; space then A: (4 + 10) x 2 = 28; the tab adds its stop (56) itself: (56 + 10) x 2 = 132.
    EXPECT_FLOAT_EQ(180.0f, generator.MeasureLine(0, next));
    EXPECT_EQ(8, next);
    EXPECT_FLOAT_EQ(32.0f, generator.MeasureLine(8, next));
    EXPECT_EQ(11, next);
    EXPECT_FLOAT_EQ(0.0f, generator.MeasureLine(11, next));
    EXPECT_EQ(12, next);
}

TEST_F(TextLayoutTest, LinesAreAlignedInsideTheAnchoredBlock)
{
    TextQuadGenerator generator;
    generator.SetFont(&MakeFont());
    generator.SetText("AB\nA");
    generator.lineSpacing = 1.0f;
    generator.alignment = 2;
    generator.anchor = 4;
    generator.offsetZ = 0.5f;
    const Layout layout = Generate(generator, 4);
    // Block 16 x 40 centred on the origin: x0 = -8, y0 = 20.
    EXPECT_FLOAT_EQ(0.0f, layout.center.x);
    EXPECT_FLOAT_EQ(0.0f, layout.center.y);
    EXPECT_FLOAT_EQ(0.5f, layout.center.z);
    EXPECT_FLOAT_EQ(8.0f, layout.extent.x);
    EXPECT_FLOAT_EQ(20.0f, layout.extent.y);
    EXPECT_FLOAT_EQ(0.0f, layout.extent.z);
    ASSERT_EQ(16, layout.vertexCount);
    ASSERT_EQ(18, layout.indexCount);
    const float expected[][5] = {
        {-7, 22, 0.5f, 0.5f, 0.5f},   {1, 22, 0.5f, 0.625f, 0.5f}, {1, 10, 0.5f, 0.625f, 0.25f},
        {-7, 10, 0.5f, 0.5f, 0.25f},  {2, 20, 0.5f, 0, 0.5f},      {7, 20, 0.5f, 0.25f, 0.5f},
        {7, 10, 0.5f, 0.25f, 0},      {2, 10, 0.5f, 0, 0},         {-8, 0, 0.5f, -1, -1},
        {-8, 0, 0.5f, -1, -1},        {-8, 0, 0.5f, -1, -1},       {-8, 0, 0.5f, -1, -1},
        {-1, 2, 0.5f, 0.5f, 0.5f},    {7, 2, 0.5f, 0.625f, 0.5f},  {7, -10, 0.5f, 0.625f, 0.25f},
        {-1, -10, 0.5f, 0.5f, 0.25f},
    };
    for (int v = 0; v < 16; v++)
    {
        ExpectPosition(layout, v, expected[v][0], expected[v][1], expected[v][2]);
        if (expected[v][3] == -1)
        {
            // The line feed's vertices carry no texture coordinates.
            EXPECT_EQ(0xEEu, layout.vertices[size_t(v) * 20 + 12]) << v;
            continue;
        }
        EXPECT_FLOAT_EQ(expected[v][3], layout.At(v, 3)) << v;
        EXPECT_FLOAT_EQ(expected[v][4], layout.At(v, 4)) << v;
    }
    const std::vector<uint16_t> indices = {1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4, 13, 14, 12, 14, 15, 12};
    EXPECT_EQ(indices, std::vector<uint16_t>(layout.indices.begin(), layout.indices.begin() + 18));

    // GetBounds gives the same box; the other anchors move the block.
    struct Anchor
    {
        int anchor;
        float cx, cy;
    } anchors[] = {{0, 8, -20}, {2, -8, -20}, {6, 8, 20}, {7, 0, 20}, {5, -8, 0}};
    for (const Anchor& a : anchors)
    {
        generator.anchor = int16_t(a.anchor);
        Vector3f center, extent;
        generator.GetBounds(center, extent);
        EXPECT_FLOAT_EQ(a.cx, center.x) << a.anchor;
        EXPECT_FLOAT_EQ(a.cy, center.y) << a.anchor;
        EXPECT_FLOAT_EQ(8.0f, extent.x) << a.anchor;
    }
}

TEST_F(TextLayoutTest, WhitespaceTakesVerticesButNoTriangles)
{
    TextQuadGenerator generator;
    Font& font = MakeFont();
    generator.SetFont(&font);
    generator.tabWidth = 8.0f;
    generator.lineSpacing = 1.0f;
    generator.SetText("A \tQA\n");
    const Layout layout = Generate(generator, 6);
    EXPECT_EQ(24, layout.vertexCount);
    EXPECT_EQ(18, layout.indexCount);    // A, the unlisted Q and A
    ExpectPosition(layout, 4, 10, 0, 0); // the space at the pen after A
    ExpectPosition(layout, 8, 16, 0, 0); // the tab moved the pen from 14 to the stop 16
    // Q is not in the font: a zero quad at the pen, no advance.
    for (int v = 12; v < 16; v++)
        ExpectPosition(layout, v, 16, 0, 0);
    ExpectPosition(layout, 16, 17, 2, 0);
    ExpectPosition(layout, 20, 0, -20, 0); // the final line feed
    // A line feed at the end adds no line: one line of 20.
    EXPECT_FLOAT_EQ(10.0f, layout.extent.y);
    EXPECT_EQ(0u, m_Log->Count());

    generator.SetText("");
    const Layout empty = Generate(generator, 1);
    EXPECT_EQ(0, empty.vertexCount);
    EXPECT_FLOAT_EQ(0.0f, empty.extent.x);
    EXPECT_FLOAT_EQ(0.0f, empty.extent.y);

    // With a tab width of 0 a tab leaves the pen where it is.
    generator.tabWidth = 0.0f;
    generator.SetText("A\tA");
    const Layout zeroTab = Generate(generator, 3);
    ExpectPosition(zeroTab, 8, 11, 2, 0);
}

TEST_F(TextLayoutTest, KerningAndSnappingMoveThePen)
{
    Font& font = MakeFont();
    font.m_CharacterRects.push_back(Character('C', 2.3f, Rectf(0.4f, 0, 1, -1)));
    font.m_KerningValues.entries = {{{'A', 'B'}, -2.0f}};
    font.FinishLoading(0);
    TextQuadGenerator generator;
    generator.SetFont(&font);
    generator.characterSize = 2.0f;
    generator.SetText("AB");
    const Layout kerned = Generate(generator, 2);
    ExpectPosition(kerned, 4, 16, 0, 0); // 20 less 2 x 2
    int next = 0;
    EXPECT_FLOAT_EQ(32.0f, generator.MeasureLine(0, next)); // measuring ignores kerning

    generator.characterSize = 1.0f;
    generator.SetText("CC");
    const Layout loose = Generate(generator, 2);
    ExpectPosition(loose, 4, 2.7f, 0, 0);
    generator.pixelCorrect = true;
    const Layout snapped = Generate(generator, 2);
    ExpectPosition(snapped, 0, 0, 0, 0); // floor(0.4 + 0.5)
    ExpectPosition(snapped, 1, 1, 0, 0); // floor(1.4 + 0.5)
    ExpectPosition(snapped, 4, 2, 0, 0); // the pen went to floor(2.3 + 0.5) = 2
    ExpectPosition(snapped, 5, 3, 0, 0);

    // A grid font is never snapped.
    Font& grid = MakeGridFont();
    grid.m_Kerning = 0.3f;
    grid.FinishLoading(0);
    generator.SetFont(&grid);
    generator.SetText("CC");
    const Layout gridLayout = Generate(generator, 2);
    ExpectPosition(gridLayout, 4, 0.3f, 0, 0);
    ExpectPosition(gridLayout, 6, 1.3f, -1, 0);
}

TEST_F(TextLayoutTest, OnlyTheUnitsSixteenBitIndicesNameAreLaidOut)
{
    TextQuadGenerator generator;
    generator.SetFont(&MakeFont());
    generator.SetText(std::string(16384, 'B'));
    const Layout layout = Generate(generator, 16384);
    EXPECT_EQ(16383 * 4, layout.vertexCount);
    EXPECT_EQ(16383 * 6, layout.indexCount);
    EXPECT_EQ(65531, layout.indices[size_t(16383 * 6 - 1) - 1]);
    EXPECT_EQ(0xEE, layout.vertices[size_t(16383) * 80]); // the last unit's vertices are untouched
    EXPECT_FLOAT_EQ(16383.0f * 3.0f, layout.extent.x);
}

TEST_F(TextLayoutTest, TextIsConvertedFromUTF8)
{
    TextQuadGenerator generator;
    Font& font = MakeFont();
    font.m_CharacterRects.push_back(Character(0xE9, 7.0f));
    font.FinishLoading(0);
    generator.SetFont(&font);
    generator.SetText("A\xC3\xA9");
    int next = 0;
    EXPECT_FLOAT_EQ(17.0f, generator.MeasureLine(0, next));
    EXPECT_EQ(3, next);
    // A sequence cut off by the end ends the text before it; an ill-formed one empties it.
    generator.SetText("A\xC3");
    EXPECT_FLOAT_EQ(10.0f, generator.MeasureLine(0, next));
    EXPECT_EQ(2, next);
    generator.SetText("A\x80"
                      "B");
    EXPECT_FLOAT_EQ(0.0f, generator.MeasureLine(0, next));
    EXPECT_EQ(1, next);
}
