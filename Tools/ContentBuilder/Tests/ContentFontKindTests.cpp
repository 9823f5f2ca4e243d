/*
 * Bakes fonts from a TrueType file and compares the result with what FreeType reports for the same
 * file, so no glyph measure is written down by hand. The first test follows a font from
 * builtin.json through the build into a loaded Font and its atlas, and on into two text layouts.
 * The others cover bad font entries and the choice of characters from a text table, the latter by
 * calling the baking step without a build.
 */
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/FontPlayerHooks.h"
#include "Runtime/Filters/Misc/TextQuadGenerator.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GUI/UTF16String.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentFontKind.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <vector>

namespace
{
const char kSans[] = VANTLE_FONTS_DIR "/DejaVuSans.ttf";

// What FreeType itself says of a character at a pixel size: advance, bitmap size and bearing.
struct Metrics
{
    float advance = 0, height = 0, ascent = 0;
    int width = 0, rows = 0, left = 0, top = 0;
};

// Returns zeros if FreeType cannot start or the face cannot be opened. The values are copied out
// before the face is released, since the glyph slot belongs to the face.
Metrics FreeTypeMetrics(unsigned code, int size)
{
    Metrics m;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0)
        return m;
    if (FT_New_Face(library, kSans, 0, &face) == 0)
    {
        // The size must be set before the character is loaded. A width of 0 means the same as the
        // height.
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
        // Rendering is asked for because the bitmap's size and bearing are read next.
        FT_Load_Char(face, code, FT_LOAD_RENDER);
        // FreeType gives the advance in 64ths of a pixel, so 1280 would be 20 pixels.
        m.advance = float(face->glyph->advance.x) / 64.0f;
        m.width = int(face->glyph->bitmap.width);
        m.rows = int(face->glyph->bitmap.rows);
        m.left = face->glyph->bitmap_left;
        m.top = face->glyph->bitmap_top;
        m.height = float(face->size->metrics.height) / 64.0f;
        m.ascent = float(face->size->metrics.ascender) / 64.0f;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return m;
}

TEST_F(ContentTest, BuiltinFontIsBakedFromATrueTypeFile)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": []})");
    WriteSource("builtin.json",
                std::string(R"({"resources": {"Arial.ttf": {"file": ")") + kSans + R"(", "size": 20}}})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    Font* font = Load<Font>("vantle default resources", 10102);
    Texture2D* atlas = Load<Texture2D>("vantle default resources", 10103);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(std::string(font->GetName()), "Arial");
    EXPECT_FALSE(font->IsGridFont());
    EXPECT_EQ(20, font->m_FontSize);
    EXPECT_EQ(kFmtA8, atlas->GetTextureFormat());
    EXPECT_EQ(256, atlas->GetDataWidth());
    // The font must point at the very atlas that was loaded beside it.
    EXPECT_EQ(font->m_Texture.GetInstanceID(), atlas->GetInstanceID());
    EXPECT_EQ(95u, font->m_CharacterRects.size());

    const Metrics w = FreeTypeMetrics('W', 20);
    EXPECT_FLOAT_EQ(w.height, font->GetLineSpacing(0));
    EXPECT_FLOAT_EQ(w.advance, font->GetCharacterWidth('W'));
    Rectf vert, uv;
    bool transposed = true;
    font->GetCharacterRenderInfo(unsigned('W'), 0, 0, vert, uv, transposed);
    EXPECT_FLOAT_EQ(float(w.left), vert.x);
    // FreeType measures the top from the baseline, while the font measures from the top of the
    // line. With a top of 15 and an ascent of 19 the glyph would start at -4, and its height is
    // negative because it runs downwards.
    EXPECT_FLOAT_EQ(float(w.top) - w.ascent, vert.y);
    EXPECT_FLOAT_EQ(float(w.width), vert.width);
    EXPECT_FLOAT_EQ(-float(w.rows), vert.height);
    EXPECT_FLOAT_EQ(float(w.width) / 256.0f, uv.width);
    EXPECT_FLOAT_EQ(float(w.rows) / float(atlas->GetDataHeight()), uv.height);
    // The glyph's texels hold ink, the texel row just outside its rectangle none.
    const uint8_t* pixels = atlas->GetImageData();
    const int width = atlas->GetDataWidth();
    // Half a texel is added before the cut to int, so that 36.9999 becomes 37 and not 36.
    const int x0 = int(uv.x * 256.0f + 0.5f), y0 = int(uv.y * float(atlas->GetDataHeight()) + 0.5f);
    int ink = 0, outside = 0;
    for (int y = y0; y < y0 + w.rows; y++)
        for (int x = x0; x < x0 + w.width; x++)
            ink += pixels[y * width + x];
    // Reads one row above and one below the glyph, so the glyph must not touch the top or bottom
    // edge of the atlas.
    for (int x = x0; x < x0 + w.width; x++)
        outside += pixels[(y0 - 1) * width + x] + pixels[(y0 + w.rows) * width + x];
    // The sum must exceed one full row of solid texels, which a blank or nearly blank glyph does
    // not reach.
    EXPECT_GT(ink, 255 * w.width);
    EXPECT_EQ(0, outside);

    // The text layout places the built glyphs by their advances.
    TextQuadGenerator generator;
    generator.SetFont(font);
    generator.SetText("WW");
    int next = 0;
    EXPECT_FLOAT_EQ(2.0f * w.advance, generator.MeasureLine(0, next));

    // The immediate-mode GUI's text finds the font through the GUI services and lays it out the same way.
    InstallFontPlayerHooks();
    TextMeshGenerator2& text =
        TextMeshGenerator2::Get(MakeUTF16String("WW"), font->GetInstanceID(), 0, 0.0f, 16.0f, 0, 0);
    // This layout rounds each advance to whole pixels, unlike the generator above, which adds up
    // the exact ones.
    const float snapped = std::floor(w.advance + 0.5f);
    // Two characters have three cursor positions: before, between and after them.
    ASSERT_EQ(3u, text.GetCursorPositions().size());
    EXPECT_FLOAT_EQ(snapped, text.GetCursorPositions()[1].x);
    EXPECT_FLOAT_EQ(2.0f * snapped, text.GetCursorPositions()[2].x);
    EXPECT_FLOAT_EQ(std::floor(w.height + 0.5f), text.GetBounds().height);
    // Two glyphs of two triangles each, with three indices a triangle.
    EXPECT_EQ(12u, text.GetIndices().size());
    // Comes after the last use of text. The GUI services are global, so they are cleared for tests
    // that run later in the same process.
    TextMeshGenerator2::Flush();
    SetGUIServices(nullptr);
}

TEST_F(ContentTest, BadFontEntriesStopTheBuild)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": []})");
    WriteSource("fonts/not-a-font.ttf", "plain text");
    // The third case pairs a bad size with a file that is no font and expects the message about
    // the size, so the size has to be checked first.
    struct Case
    {
        const char* entry;
        const char* message;
    } cases[] = {
        {R"({"file": "fonts/missing.ttf"})", "cannot read the font file 'fonts/missing.ttf'"},
        {R"({"file": "fonts/not-a-font.ttf"})", "'fonts/not-a-font.ttf' is not a TrueType font"},
        {R"({"file": "fonts/not-a-font.ttf", "size": 2})",
         "\"size\" must be a whole number of pixels from 4 to 128"},
        {R"("fonts/not-a-font.ttf")", "expected {\"file\": a TrueType file, \"size\": pixels}"},
    };
    for (const Case& c : cases)
    {
        WriteSource("builtin.json", std::string(R"({"resources": {"Arial.ttf": )") + c.entry + "}}");
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.entry;
        ASSERT_EQ(result.errors.size(), 1u) << c.entry;
        EXPECT_NE(result.errors[0].find(std::string("resource 'Arial.ttf': ") + c.message), std::string::npos)
            << result.errors[0];
    }
}
} // namespace

// A table's letters are baked with their upper-case forms: the menus upper-case their labels.
TEST_F(ContentTest, ATablesLettersAreBakedWithTheirUpperCaseForms)
{
    // The accented letters are all small ones, so their capitals in the list below can only come
    // from upper-casing.
    WriteSource("text/de.json", R"({"table": {"LATER": "Später", "CLOSE": "Schließen", "SIZE": "größe é"}})");
    ContentStepContext context{m_Content, "levels/One.json", nullptr};
    const ContentJson entry = ContentJson::parse(std::string(R"({"file": ")") + kSans +
                                                 R"(", "size": 16, "characters": ["text/de.json"]})");
    std::string definition, error;
    ASSERT_TRUE(BakeSpriteFontDefinition(entry, context, &definition, nullptr, error)) << error;
    // The codes are ä Ä ö Ö é É and ß. The space after the number keeps a code from matching a
    // longer one that begins with the same digits.
    for (unsigned code : {0xE4u, 0xC4u, 0xF6u, 0xD6u, 0xE9u, 0xC9u, 0xDFu})
        EXPECT_NE(std::string::npos, definition.find("char id=" + std::to_string(code) + " "))
            << "U+" << std::hex << code;
    EXPECT_EQ(std::string::npos, definition.find("char id=220 ")) << "no Ü: no ü in the table";
}
