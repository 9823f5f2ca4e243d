/*
 * Bakes a font definition and its atlas from a TrueType file through the content builder, then
 * checks both against FreeType run here on the same face at the same size. The definition's text
 * is cut into key=value maps, one line at a time, and single numbers from them are compared with
 * FreeType's metrics, bitmaps and kerning. A second test feeds faulty "spriteFont" entries and
 * expects a failed build whose first error names the trouble. Sources have to be written before
 * the build, and objects can be loaded only after it.
 */
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <sstream>

namespace
{
// The face as the build provides it: sources name it by its bare file name.
const char kSpriteSansName[] = "DejaVuSans.ttf";
// FreeType opens the file itself here and needs the full path, while the JSON sources carry only
// the bare name.
const char kSpriteSans[] = VANTLE_FONTS_DIR "/DejaVuSans.ttf";

// The key=value pairs of the definition's line that starts with the keyword and holds every given pair.
std::map<std::string, std::string> DefinitionLine(const std::string& text, const std::string& keyword,
                                                  const std::string& having = std::string())
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream tokens(line);
        std::string first;
        tokens >> first;
        // The keyword has to equal the whole first token, so "char" does not pick the "chars"
        // line. The added spaces make the pair match whole as well: "id=65" is not found in a line
        // that holds "id=651".
        if (first != keyword ||
            (!having.empty() && (line + " ").find(" " + having + " ") == std::string::npos))
            continue;
        std::map<std::string, std::string> pairs;
        std::string token;
        while (tokens >> token)
        {
            // Splits at the first '=' and drops tokens without one. Tokens end at white space, so
            // a value with a space in it would be cut short; the numeric fields read here have
            // none.
            const size_t eq = token.find('=');
            if (eq != std::string::npos)
                pairs[token.substr(0, eq)] = token.substr(eq + 1);
        }
        return pairs;
    }
    // No matching line gives an empty map, for which Field then returns -9999 whatever the key.
    return {};
}

int Field(const std::map<std::string, std::string>& line, const std::string& key)
{
    auto it = line.find(key);
    // A missing key gives -9999, so the comparison fails and shows that number instead of
    // throwing. A value that does not start with a number still makes std::stoi throw.
    return it == line.end() ? -9999 : std::stoi(it->second);
}

struct FaceAt
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit FaceAt(int size)
    {
        FT_Init_FreeType(&library);
        FT_New_Face(library, kSpriteSans, 0, &face);
        // A width of 0 tells FreeType to use the height for both.
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    }
    ~FaceAt()
    {
        // The face goes first: FT_Done_FreeType also releases the faces the library still holds,
        // so the other order would release this one twice.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

const char kFontAssets[] = R"({"objects": [
  {"class": "TextAsset", "name": "Sans Definition", "spriteFont": {"file": "%s", "size": 32}},
  {"class": "Texture2D", "name": "Sans Atlas", "spriteFont": {"file": "%s", "size": 32}}
]})";

std::string FontAssetsSource()
{
    std::string text = kFontAssets;
    // Fills both placeholders. The loop ends because the inserted name holds no "%s" of its own.
    for (size_t at; (at = text.find("%s")) != std::string::npos;)
        text.replace(at, 2, kSpriteSansName);
    return text;
}

TEST_F(ContentTest, SpriteFontDefinitionAndAtlasAreBakedFromATrueTypeFile)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", FontAssetsSource());
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    // The IDs rely on the objects being numbered from 1 in the order the level lists them: the
    // definition is 1 and the atlas 2.
    TextAsset* definition = Load<TextAsset>("sharedassets0.assets", 1);
    Texture2D* atlas = Load<Texture2D>("sharedassets0.assets", 2);
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(atlas, nullptr);
    const std::string& text = definition->GetText();

    FaceAt sans(32);
    // FreeType gives these metrics in 1/64 pixel, so an ascender of 1900 would be 29.69 and round
    // to 30.
    const int ascent = int(std::lround(float(sans.face->size->metrics.ascender) / 64.0f));
    const auto info = DefinitionLine(text, "info");
    EXPECT_EQ(32, Field(info, "size"));
    const auto common = DefinitionLine(text, "common");
    EXPECT_EQ(int(std::lround(float(sans.face->size->metrics.height) / 64.0f)), Field(common, "lineHeight"));
    EXPECT_EQ(ascent, Field(common, "base"));
    EXPECT_EQ(atlas->GetDataWidth(), Field(common, "scaleW"));
    EXPECT_EQ(atlas->GetDataHeight(), Field(common, "scaleH"));
    EXPECT_EQ(1, Field(common, "pages"));
    EXPECT_EQ(95, Field(DefinitionLine(text, "chars"), "count"));
    EXPECT_EQ(kFmtRGBA32, atlas->GetTextureFormat());

    // Each glyph's rectangle, offsets and advance are FreeType's, and its pixels are in the atlas there.
    for (char c : std::string("AVg"))
    {
        SCOPED_TRACE(std::string(1, c));
        const auto glyph = DefinitionLine(text, "char", "id=" + std::to_string(int(c)));
        ASSERT_FALSE(glyph.empty());
        FT_Load_Char(sans.face, FT_ULong(c), FT_LOAD_RENDER);
        const FT_GlyphSlot slot = sans.face->glyph;
        EXPECT_EQ(int(slot->bitmap.width), Field(glyph, "width"));
        EXPECT_EQ(int(slot->bitmap.rows), Field(glyph, "height"));
        EXPECT_EQ(slot->bitmap_left, Field(glyph, "xoffset"));
        // bitmap_top counts up from the baseline and yoffset down from the top of the line: with
        // an ascent of 30 and a bitmap_top of 24, yoffset is 6.
        EXPECT_EQ(ascent - slot->bitmap_top, Field(glyph, "yoffset"));
        EXPECT_EQ(int(std::lround(float(slot->advance.x) / 64.0f)), Field(glyph, "xadvance"));
        const int x = Field(glyph, "x"), y = Field(glyph, "y"), height = atlas->GetDataHeight();
        const uint8_t* image = atlas->GetImageData();
        for (int r = 0; r < int(slot->bitmap.rows); ++r)
            for (int col = 0; col < int(slot->bitmap.width); ++col)
            {
                // Image rows are stored bottom first while y counts from the top: in an atlas 256
                // high, row 10 of the definition is stored row 245. Each pixel takes 4 bytes.
                const uint8_t* pixel =
                    image +
                    (size_t(height - 1 - (y + r)) * size_t(atlas->GetDataWidth()) + size_t(x + col)) * 4;
                // The glyph's coverage is expected in alpha, with red at 255 even where coverage
                // is 0. The bitmap is stepped by its pitch, as FreeType may pad rows beyond their
                // width.
                ASSERT_EQ(slot->bitmap.buffer[r * slot->bitmap.pitch + col], pixel[3]) << r << ", " << col;
                ASSERT_EQ(255, pixel[0]);
            }
    }

    // The pair A, V is kerned as FreeType kerns it (whole texels).
    FT_Vector delta;
    FT_Get_Kerning(sans.face, FT_Get_Char_Index(sans.face, 'A'), FT_Get_Char_Index(sans.face, 'V'),
                   FT_KERNING_DEFAULT, &delta);
    // The face must really kern this pair, or the amount below would say nothing about kerning.
    ASSERT_NE(0, delta.x);
    // The definition names the pair by character code, 65 for 'A' and 86 for 'V', where FreeType
    // was asked by glyph index.
    const auto pair = DefinitionLine(text, "kerning", "first=65 second=86");
    EXPECT_EQ(int(std::lround(float(delta.x) / 64.0f)), Field(pair, "amount"));
}

TEST_F(ContentTest, BadSpriteFontEntriesStopTheBuild)
{
    // In turn: no file named, a file that is not there, a size that is refused, and two sources
    // for one texture. The test never writes "x.ttf" or "a.png", so the last two cases also expect
    // the entry itself to be reported rather than the absent file.
    struct Case
    {
        const char* objects;
        const char* message;
    } const cases[] = {
        {R"({"class": "TextAsset", "name": "D", "spriteFont": {"size": 32}})", "expected {\"file\""},
        {R"({"class": "TextAsset", "name": "D", "spriteFont": {"file": "missing.ttf"}})", "cannot read"},
        {R"({"class": "Texture2D", "name": "T", "spriteFont": {"file": "x.ttf", "size": 2}})", "\"size\""},
        {R"({"class": "Texture2D", "name": "T", "file": "a.png", "spriteFont": {"file": "x.ttf"}})",
         "not both"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.objects);
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
        WriteSource("levels/One.json", std::string(R"({"objects": [)") + c.objects + "]}");
        const ContentBuildResult result = Build();
        ASSERT_FALSE(result.succeeded);
        ASSERT_FALSE(result.errors.empty());
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
        EXPECT_NE(std::string::npos, result.errors[0].find("spriteFont")) << result.errors[0];
    }
}
} // namespace
