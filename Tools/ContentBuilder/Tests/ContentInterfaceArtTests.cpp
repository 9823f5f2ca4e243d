/*
 * Builds small projects from inline JSON and checks what shape files and styles turn into: atlas
 * pixels, frame rectangles, sprite regions, UVs and font definitions, or the error text when a
 * source is wrong. The fixture writes the art, a test adds a project and a level that refer to it,
 * and the build's result is checked before anything is loaded back. Two tests skip the build and
 * hand the same sources straight to the atlas loader or the scene steps. The last test stands
 * apart from the fixture: it builds the shipped content twice and compares the files.
 */
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Tools/ContentBuilder/ContentArt.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The shapes look these entries up by name: the radius "round" becomes 6 and the colour "ink"
// becomes #FF8000. "fontCharacters" points at text/de.json, so a project with this style needs
// that file too. Tests spell out "body" and "fontCharacters", so renaming either breaks them.
const char kStyle[] = R"({
  "palette": {"ink": "#FF8000", "paper": "#102030"},
  "radii": {"round": 6},
  "strokes": {"thin": 2},
  "fonts": {"body": {"file": "DejaVuSans.ttf", "size": 20}},
  "fontCharacters": ["text/de.json"]
})";

// Two frames: a 40 x 40 disc of "ink" (radius 15 around the centre) and a bordered 30 x 20 panel.
const char kShapes[] = R"({"style": "art/style.json", "width": 128, "padding": 2, "frames": [
  {"name": "disc", "size": [40, 40], "layers": [{"shape": "circle", "radius": 15, "color": "ink"}]},
  {"name": "panel", "size": [30, 20], "border": [8, 4, 6, 5],
   "layers": [{"shape": "rect", "radius": "round", "color": "paper"}]}
]})";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, just like an empty file, so a caller that cares must check that the file exists first.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ContentInterfaceArtTest : public ContentTest
{
protected:
    // Each call also resets the style to kStyle, so a test that wants another style has to write
    // it after this call.
    void WriteArt(const std::string& shapes = kShapes)
    {
        WriteSource("art/style.json", kStyle);
        WriteSource("art/shapes.json", shapes);
        // The text supplies the characters outside ASCII that the font test counts: ö, ß and €.
        WriteSource("text/de.json", R"({"table": {"A": "Größe €5"}})");
    }
    // The first error of a build that must fail.
    std::string FailedBuild()
    {
        // EXPECT does not leave the function, so a build that wrongly succeeds still returns, with
        // an empty string unless it recorded an error; the caller's search for its message then
        // fails as well.
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        return result.errors.empty() ? std::string() : result.errors[0];
    }
};

// The atlas texture's pixel at (x, y) counted from the top.
const uint8_t* Pixel(Texture2D& texture, int x, int y)
{
    // The image data starts with the bottom row, so y is turned over: in a texture 64 high, y = 2
    // is row 61. Four bytes a pixel, red first and alpha last. Nothing checks the range of x and
    // y.
    return texture.GetImageData() +
           (size_t(texture.GetDataHeight() - 1 - y) * size_t(texture.GetDataWidth()) + size_t(x)) * 4;
}

// One shape file gives two textures here, the whole atlas and a single slice of it. They are
// loaded back as objects 1 and 2, in the order the level lists them.
TEST_F(ContentInterfaceArtTest, ShapesAreDrawnAntialiasedAndPackedWhereTheirFramesSay)
{
    WriteArt();
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": [
      {"class": "Texture2D", "name": "Atlas", "atlas": "art/shapes.json"},
      {"class": "Texture2D", "name": "Corner", "atlas": "art/shapes.json", "frame": "panel:tl"}]})");
    const ContentBuildResult result = Build();
    // The message tests for an empty list because a failed build without any error would otherwise
    // index past its end.
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    Texture2D* atlas = Load<Texture2D>("sharedassets0.assets", 1);
    Texture2D* corner = Load<Texture2D>("sharedassets0.assets", 2);
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(corner, nullptr);

    // Highest frame first, one padding from the edge: the disc at (2, 2), the panel beside it at (44, 2).
    ASSERT_EQ(128, atlas->GetDataWidth());
    // The shape file gives a width but no height. The frames use 2 + 40 + 2 = 44 rows, and the
    // texture is expected to be 64 high.
    ASSERT_EQ(64, atlas->GetDataHeight());
    // The middle of the disc is fully covered, so it must show "ink" exactly: FF, 80, 00 is 255,
    // 128, 0.
    const uint8_t* centre = Pixel(*atlas, 2 + 20, 2 + 20);
    EXPECT_EQ(255, centre[0]);
    EXPECT_EQ(128, centre[1]);
    EXPECT_EQ(0, centre[2]);
    EXPECT_EQ(255, centre[3]);
    // Pixel (1, 1) of the frame has its centre 18.5 pixels from the disc's centre on both axes,
    // about 26 away and well beyond the radius of 15.
    EXPECT_EQ(0, Pixel(*atlas, 2 + 1, 2 + 1)[3]) << "outside the disc";
    // The edge of the disc crosses pixel (30, 30) of the frame (its centre 0.15 pixels inside): partly
    // covered, and coloured like the disc (no dark fringe).
    const uint8_t* edge = Pixel(*atlas, 2 + 30, 2 + 30);
    // The bounds ask for partial cover and leave room for how it is computed; an edge without
    // antialiasing would give 0 or 255.
    EXPECT_GT(edge[3], 40);
    EXPECT_LT(edge[3], 215);
    // Red stays at 255 although alpha is lower: the colour is not multiplied by the cover. If it
    // were, red would drop along with alpha.
    EXPECT_EQ(255, edge[0]);
    const uint8_t* panel = Pixel(*atlas, 44 + 15, 2 + 10);
    EXPECT_EQ(0x10, panel[0]);
    EXPECT_EQ(0x30, panel[2]);
    EXPECT_EQ(255, panel[3]);
    // The corner pixel's centre is 5.5 from the rounding's centre (6, 6) on both axes, about 7.8
    // away, which is outside the radius of 6.
    EXPECT_LT(Pixel(*atlas, 44, 2)[3], 128) << "the panel's corner is rounded";

    // A piece of a frame is a texture of its own: the top-left slice, border wide and high.
    EXPECT_EQ(8, corner->GetDataWidth());
    EXPECT_EQ(4, corner->GetDataHeight());
    // The slice's last pixel (7, 3) must equal atlas pixel (51, 5), all four bytes. A slice cut
    // from the wrong place or turned upside down would be likely to differ here, next to the
    // rounded corner.
    EXPECT_EQ(0, std::memcmp(Pixel(*corner, 7, 3), Pixel(*atlas, 44 + 7, 2 + 3), 4));
}

// The border [8, 4, 6, 5] is left, top, right, bottom. For the panel at (44, 2), 30 x 20, the
// middle piece "c" starts at (44 + 8, 2 + 4) and measures 30 - 8 - 6 = 16 by 20 - 4 - 5 = 11. The
// pieces "left", "centre" and "right" cut the width alone and keep the full 20 rows.
TEST_F(ContentInterfaceArtTest, FramePiecesFollowTheBorders)
{
    WriteArt();
    // The loader takes its sources from the content folder of this context, so neither a project
    // nor a level file has to be written.
    ContentStepContext context{m_Content, "levels/One.json", nullptr};
    ContentError error;
    const ArtAtlas* atlas = LoadArtAtlas("art/shapes.json", context, error);
    ASSERT_NE(atlas, nullptr) << error.Format();
    struct Case
    {
        const char* name;
        int x, y, w, h;
    } const cases[] = {
        {"panel", 44, 2, 30, 20},      {"panel:left", 44, 2, 8, 20}, {"panel:centre", 52, 2, 16, 20},
        {"panel:right", 68, 2, 6, 20}, {"panel:tl", 44, 2, 8, 4},    {"panel:c", 52, 6, 16, 11},
        {"panel:br", 68, 17, 6, 5},    {"panel:b", 52, 17, 16, 5},   {"disc", 2, 2, 40, 40},
    };
    for (const Case& c : cases)
    {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(atlas->FindRegion(c.name, x, y, w, h)) << c.name;
        EXPECT_EQ(c.x, x) << c.name;
        EXPECT_EQ(c.y, y) << c.name;
        EXPECT_EQ(c.w, w) << c.name;
        EXPECT_EQ(c.h, h) << c.name;
    }
    // Left unset on purpose: the calls below must return false, and nothing reads the values
    // afterwards.
    int x, y, w, h;
    EXPECT_FALSE(atlas->FindRegion("disc:left", x, y, w, h)) << "a frame without borders has no pieces";
    EXPECT_FALSE(atlas->FindRegion("panel:middle", x, y, w, h));
    EXPECT_FALSE(atlas->FindRegion("square", x, y, w, h));
    // Comes after the last use of the atlas pointer, which the test itself does not delete.
    ForgetArtAtlases();
}

TEST_F(ContentInterfaceArtTest, ABadShapeFieldStopsTheBuildNamingFileFrameAndField)
{
    // Every frame has one mistake, and the error must lead to it by frame name, layer index and
    // key. Two cases depend on numbers: the border takes 4 + 4 = 8 of 8 pixels and leaves no
    // middle, and a frame 300 wide cannot fit an atlas of 128.
    struct Case
    {
        const char* frame;
        const char* where;
    } const cases[] = {
        {R"({"name": "f", "size": [8, 8], "layers": [{"shape": "circle", "radius": "huge", "color": "ink"}]})",
         "object 'f', field 'layers[0].radius'"},
        {R"({"name": "f", "size": [8, 8], "layers": [{"shape": "rect", "color": "mauve"}]})",
         "object 'f', field 'layers[0].color'"},
        {R"({"name": "f", "size": [8, 8], "layers": [{"shape": "blob", "color": "ink"}]})",
         "object 'f', field 'layers[0].shape'"},
        {R"({"name": "f", "size": [8, 8], "layers": [{"shape": "rect", "colour": "ink"}]})",
         "object 'f', field 'layers[0].colour'"},
        {R"({"name": "f", "size": [8, -1], "layers": [{"shape": "rect", "color": "ink"}]})",
         "object 'f', field 'size'"},
        {R"({"name": "f", "size": [8, 8], "border": [4, 0, 4, 0], "layers": [{"shape": "rect", "color": "ink"}]})",
         "object 'f', field 'border'"},
        {R"({"name": "f", "size": [8, 8], "layers": [{"shape": "line", "points": [[0, 0], [1]], "color": "ink"}]})",
         "object 'f', field 'layers[0].points[1]'"},
        {R"({"name": "f", "size": [300, 8], "layers": [{"shape": "rect", "color": "ink"}]})",
         "object 'f', field 'size'"},
    };
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json",
                R"({"objects": [{"class": "Texture2D", "name": "Atlas", "atlas": "art/shapes.json"}]})");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        // Only the shapes change from one pass to the next; the project and the level written
        // above serve all the builds.
        WriteArt(std::string(R"({"style": "art/style.json", "width": 128, "frames": [)") + c.frame + "]}");
        const std::string error = FailedBuild();
        EXPECT_NE(std::string::npos, error.find(std::string("art/shapes.json: ") + c.where)) << error;
    }
}

TEST_F(ContentInterfaceArtTest, AFrameAPrefabAsksForMustExistInItsAtlas)
{
    WriteArt();
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": [{"name": "Icon", "components": [{"class": "Transform"},
      {"script": "RegionSprite", "atlasRegion": "art/shapes.json#square"}]}]})");
    // The frame reference has the form "file#frame". The error has to name the place that holds
    // the reference, here level, object, component and field, as well as the atlas that lacks the
    // frame.
    const std::string error = FailedBuild();
    EXPECT_NE(std::string::npos, error.find("levels/One.json: object 'Icon', component 'RegionSprite', field "
                                            "'atlasRegion': no frame 'square' in art/shapes.json"))
        << error;

    WriteSource("levels/One.json", R"({"objects": [{"name": "Button", "components": [{"class": "Transform"},
      {"script": "UIPushButton", "stateAnims": [{"name": "Normal", "frames": [{"atlasUV": "art/shapes.json#panel:x"}]}]}]}]})");
    // The panel exists but has no piece "x", so the whole name 'panel:x' is reported as missing.
    // The field path shows that references nested in arrays are found too.
    const std::string piece = FailedBuild();
    EXPECT_NE(std::string::npos, piece.find("field 'stateAnims[0].frames[0].atlasUV': no frame 'panel:x'"))
        << piece;

    // A texture of one frame names a frame of its atlas.
    WriteSource(
        "levels/One.json",
        R"({"objects": [{"class": "Texture2D", "name": "T", "atlas": "art/shapes.json", "frame": "square"}]})");
    EXPECT_NE(std::string::npos, FailedBuild().find("no frame 'square' in art/shapes.json"));
}

// Runs the scene steps on parsed JSON and looks at the JSON they leave behind, with no build in
// between.
TEST_F(ContentInterfaceArtTest, FrameReferencesBecomeTheSpritesRegionsAndUVs)
{
    WriteArt();
    ContentStepContext context{m_Content, "levels/One.json", nullptr};
    ContentJson objects = ContentJson::parse(R"([{"name": "Icon", "components": [
      {"script": "RegionSprite", "atlasRegion": "art/shapes.json#panel:centre"},
      {"script": "UIPushButton", "stateAnims": [{"frames": [{"atlasUV": "art/shapes.json#disc"}]}]}]}])");
    std::vector<std::string> read;
    ContentError error;
    // The order matters: the kinds are registered and the steps begun before the list of steps is
    // fetched and applied. The steps change the objects in place and add the files they used to
    // "read".
    RegisterBuiltinContentKinds();
    BeginContentSceneSteps();
    for (const ContentSceneStep& step : GetContentSceneSteps())
        ASSERT_TRUE(step.apply(objects, context, read, error)) << error.Format();
    const ContentJson& region = objects[0]["components"][0];
    EXPECT_FALSE(region.contains("atlasRegion"));
    // Region sprites map pixel p of a 128 x 64 atlas to p / 127 and 1 - p / 63: the corners land on the
    // centre piece's edges (x 52, rows 2 to 22).
    EXPECT_FLOAT_EQ(52.0f / 128.0f, region["lowerLeftPixel"][0].get<float>() / 127.0f);
    // Rows count from the top in the atlas and from the bottom in the sprite. The piece ends at
    // row 2 + 20 = 22, so the stored value is 22 * 63 / 64, about 21.66: a fraction, not a whole
    // pixel.
    EXPECT_FLOAT_EQ(1.0f - 22.0f / 64.0f, 1.0f - region["lowerLeftPixel"][1].get<float>() / 63.0f);
    EXPECT_EQ(16, region["pixelDimensions"][0].get<int>());
    EXPECT_EQ(20, region["pixelDimensions"][1].get<int>());
    const ContentJson& uv = objects[0]["components"][1]["stateAnims"][0]["frames"][0]["uvArea"];
    EXPECT_DOUBLE_EQ(2.0 / 128.0, uv["x"].get<double>());
    // The disc's lower edge is at row 2 + 40 = 42 from the top, so the area starts at 1 - 42 / 64
    // = 0.34375 from the bottom and reaches 0.625 up from there.
    EXPECT_DOUBLE_EQ(1.0 - 42.0 / 64.0, uv["y"].get<double>());
    EXPECT_DOUBLE_EQ(40.0 / 128.0, uv["width"].get<double>());
    EXPECT_DOUBLE_EQ(40.0 / 64.0, uv["height"].get<double>());
    // Changing the shape source or its style builds again.
    EXPECT_NE(std::find(read.begin(), read.end(), "art/shapes.json"), read.end());
    EXPECT_NE(std::find(read.begin(), read.end(), "art/style.json"), read.end());
}

TEST_F(ContentInterfaceArtTest, AStyleFontIsBakedAtItsSizeWithTheCharactersOfTheTables)
{
    WriteArt();
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": [
      {"class": "TextAsset", "name": "Body", "spriteFont": {"style": "art/style.json#body"}}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    TextAsset* definition = Load<TextAsset>("sharedassets0.assets", 1);
    ASSERT_NE(definition, nullptr);
    const std::string& text = definition->GetText();
    // The newline in the pattern ends the number, so a size such as 200 would not pass.
    EXPECT_NE(std::string::npos, text.find("size=20\n"));
    // ASCII, the table's ö, ß and €, and the upper-case Ö that upper-cased labels need.
    EXPECT_NE(std::string::npos, text.find("chars count=99\n")) << text.substr(0, 200);
    // 214 is the Ö that stands in no table, and 126 is the last of the ASCII range. The space
    // after the number keeps 65 from matching 650.
    for (int code : {246, 214, 223, 8364, 65, 126})
        EXPECT_NE(std::string::npos, text.find("char id=" + std::to_string(code) + " ")) << code;

    WriteSource("levels/One.json", R"({"objects": [
      {"class": "TextAsset", "name": "Body", "spriteFont": {"style": "art/style.json#heading"}}]})");
    EXPECT_NE(std::string::npos, FailedBuild().find("no font 'heading' in art/style.json"));
}

// The value of "key=" in the definition's line of one character.
int CharField(const std::string& definition, int code, const std::string& key)
{
    // Gives -1 for a character the definition lacks, and also for a key missing from its line.
    const size_t line = definition.find("char id=" + std::to_string(code) + " ");
    if (line == std::string::npos)
        return -1;
    const size_t end = definition.find('\n', line);
    const size_t at = definition.find(" " + key + "=", line);
    // Comparing with the end of the line rejects a key found in a later character's line. The
    // leading space keeps a key from matching the tail of a longer one. For "width" the number
    // starts 5 + 2 = 7 places on, past " width=".
    return at < end ? std::stoi(definition.substr(at + key.size() + 2)) : -1;
}

// The style's currency icons take the place of the braces: a coin and a wider note, as high as the digits,
// standing on the baseline; an icon of another name fails the build.
TEST_F(ContentInterfaceArtTest, TheStylesFontIconsReplaceTheirCharactersAsHighAsTheDigits)
{
    WriteArt();
    std::string style = kStyle;
    // A replacement of length 0 inserts the icons in front of "fontCharacters" and keeps the JSON
    // valid. It has to be written after WriteArt, which puts the plain style in place.
    style.replace(style.find("\"fontCharacters\""), 0, "\"fontIcons\": {\"{\": \"coin\", \"}\": \"note\"},\n  ");
    WriteSource("art/style.json", style);
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": [
      {"class": "TextAsset", "name": "Body", "spriteFont": {"style": "art/style.json#body"}}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    TextAsset* definition = Load<TextAsset>("sharedassets0.assets", 1);
    ASSERT_NE(definition, nullptr);
    const std::string& text = definition->GetText();
    const int digit = CharField(text, '0', "height");
    // A missing digit would give -1 and make the comparisons below meaningless, so the test stops
    // here.
    ASSERT_GT(digit, 8);
    EXPECT_EQ(digit, CharField(text, '{', "height"));
    EXPECT_EQ(digit, CharField(text, '{', "width"));
    EXPECT_EQ(CharField(text, '0', "yoffset") + CharField(text, '0', "height"),
              CharField(text, '{', "yoffset") + CharField(text, '{', "height"))
        << "the coin stands on the digits' baseline";
    // The note is 1.45 times as wide as the digits are high, rounded to whole pixels: digits 15
    // high give 21.75, so 22.
    EXPECT_EQ(int(std::round(digit * 1.45f)), CharField(text, '}', "width"));
    EXPECT_EQ(digit, CharField(text, '}', "height"));
    EXPECT_GT(CharField(text, '}', "xadvance"), CharField(text, '}', "width"));
    // 123 is the code of '{'.
    EXPECT_EQ(std::string::npos, text.find("kerning first=123 ")) << "no kerning for an icon";

    // Starts again from the plain style, so the unknown icon is the one difference that can fail
    // the build.
    style = kStyle;
    style.replace(style.find("\"fontCharacters\""), 0, "\"fontIcons\": {\"{\": \"gem\"},\n  ");
    WriteSource("art/style.json", style);
    EXPECT_NE(std::string::npos, FailedBuild().find("unknown icon 'gem' for '{'"));
}

// The shipped content twice, each into a data folder of its own with the same build configuration (its
// keys are the build's, not the sources'): every file the same, byte for byte.
TEST(ContentInterfaceArt, TheShippedContentBuildsToTheSameBytesTwice)
{
    // The process id keeps two runs at the same time out of each other's folders; clearing the
    // folder first removes what an earlier process with the same id left.
    const fs::path root = fs::temp_directory_path() / ("vantle-art-twice-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path configuration = root / "BuildConfiguration.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first build reads it.
    std::ofstream(configuration) << "GameDataKey = " << std::string(64, 'a') << "\nAccountSigningKey = art\n";
    for (const char* name : {"a", "b"})
    {
        ContentBuildOptions options;
        options.buildConfiguration = configuration.string();
        options.contentFolder = VANTLE_CONTENT_DIR;
        options.dataFolder = (root / name / "Data").string();
        options.bundleFolder = (root / name / "Bundles").string();
        options.scriptDataFolder = VANTLE_TEST_DATA_DIR;
        options.printProgress = false;
        fs::create_directories(options.dataFolder);
        const ContentBuildResult result = BuildContent(options);
        ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    }
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "a"))
    {
        if (!entry.is_regular_file())
            continue;
        // The same relative path under "b": a/Data/x is compared with b/Data/x. The check for
        // existence comes first because Slurp reads a missing file as an empty one.
        const fs::path other = root / "b" / fs::relative(entry.path(), root / "a");
        ASSERT_TRUE(fs::exists(other)) << other;
        // A plain comparison inside EXPECT_TRUE prints just the path on failure; EXPECT_EQ would
        // print both binary files.
        EXPECT_TRUE(Slurp(entry.path()) == Slurp(other)) << fs::relative(entry.path(), root / "a");
        files++;
    }
    // Without this, a build that wrote nothing would pass, since the loop would have nothing to
    // compare.
    EXPECT_GT(files, 10u);
    fs::remove_all(root);
}
} // namespace
