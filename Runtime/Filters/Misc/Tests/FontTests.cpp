/*
 * Checks the font asset's stored bytes, its derived tables and its queries, and the GUI services'
 * route to a font. Reading tests build a byte stream by hand or from another font, feed it through
 * ReadInto and then call FinishLoading; lookup tests set the fields directly and finish the font
 * before asking. Expected numbers follow from the fixture's values, such as size 16 and line
 * spacing 20 for a rect font. Log counts matter as much as results, since several queries must
 * stay silent.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/Filters/Misc/FontPlayerHooks.h"
#include "Runtime/Filters/Misc/Tests/FontTestSupport.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>

namespace
{
// Must match the text logged by Font word for word, as it is searched for in the captured log.
const char kOverride[] = "Font size and style overrides are only supported for dynamic fonts.";

// Fills only the stored fields. FinishLoading is left to the caller, so a test can clear the log
// between the two steps.
void ReadInto(Object& object, const std::vector<uint8_t>& bytes)
{
    dynamic_array<UInt8> data;
    data.assign(bytes.begin(), bytes.end());
    MemoryCacheReader source(data);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, data.size(), 0);
    object.VirtualTransfer(reader);
    reader.End();
}

void ExpectRect(const Rectf& want, const Rectf& got, const char* what)
{
    EXPECT_FLOAT_EQ(want.x, got.x) << what;
    EXPECT_FLOAT_EQ(want.y, got.y) << what;
    EXPECT_FLOAT_EQ(want.width, got.width) << what;
    EXPECT_FLOAT_EQ(want.height, got.height) << what;
}

// The stored bytes of one character.
void AddCharacter(ExpectedBytes& bytes, uint32_t index, const Rectf& uv, const Rectf& vert, float width)
{
    // The texture rectangle is stored before the quad, the reverse of the argument order of
    // Character. Size and style are not stored, so one character takes 40 bytes.
    bytes.U32(index).F32(uv.x).F32(uv.y).F32(uv.width).F32(uv.height);
    bytes.F32(vert.x).F32(vert.y).F32(vert.width).F32(vert.height).F32(width);
}
} // namespace

TEST_F(FontTest, StoredFieldsAreInTheirOrder)
{
    Font& font = MakeRectFont();
    font.SetName("F");
    Texture2D& texture = Track(CreateHiddenTexture<Texture2D>());
    font.m_Texture = PPtr<Texture>(&texture);
    // Neighbouring fields of the same type get different values, so that two of them swapped in
    // the stream would show.
    font.m_AsciiStartOffset = 32;
    font.m_FontCountX = 3;
    font.m_FontCountY = 4;
    font.m_Kerning = 1.5f;
    font.m_PerCharacterKerning = {{65, 0.5f}};
    // Any value but the dynamic one will do here; a dynamic font would write an empty character
    // table.
    font.m_ConvertCase = 1;
    font.m_CharacterRects = {Character(33, 7.0f, Rectf(0, 1, 2, -3), Rectf(0.25f, 0.5f, 0.125f, 0.0625f))};
    font.m_KerningValues.entries = {{{65, 86}, -1.25f}};
    // Five bytes leave the stream off its boundary, so the padding after the array is tested too.
    font.m_FontData = {'t', 't', 'f', 0, 9};
    font.m_FontSize = 16;
    font.m_Ascent = 12.5f;
    font.m_DefaultStyle = 2;
    font.m_FontNames = {"Sans"};

    ExpectedBytes want;
    want.Str("F").I32(32).I32(3).I32(4).F32(1.5f).F32(20.0f);
    // An array is stored as its count followed by its elements, here one pair of character and
    // factor.
    want.I32(1).I32(65).F32(0.5f);
    // This 1 is the case conversion and not a count; the null reference after it is the default
    // material.
    want.I32(1).Ref(0);
    want.I32(1);
    AddCharacter(want, 33, Rectf(0.25f, 0.5f, 0.125f, 0.0625f), Rectf(0, 1, 2, -3), 7.0f);
    want.Ref(texture.GetInstanceID());
    // The kerning pairs are stored like an array, each as two 16-bit codes and a float.
    want.I32(1).U16(65).U16(86).F32(-1.25f);
    want.Bool(false).Align();
    want.I32(5).U8('t').U8('t').U8('f').U8(0).U8(9).Align();
    // The size is an int in memory but a float in the stream.
    want.F32(16.0f).F32(12.5f).U32(2);
    want.I32(1).Str("Sans");
    EXPECT_TRUE(SameBytes(StreamBytesOf(font), want));
}

// Whatever fills them (assignment, reading, the tables' rebuild), the font's own arrays stay under the Font
// label: a read that swapped in arrays of its own would move them to another label.
TEST_F(FontTest, TheFontsArraysStayUnderTheFontLabel)
{
    Font& source = MakeRectFont();
    // Labelled, and empty: a label given where a count is taken would make 17 elements.
    EXPECT_TRUE(source.m_PerCharacterKerning.empty());
    EXPECT_TRUE(source.m_CharacterRects.empty());
    EXPECT_TRUE(source.m_FontData.empty());
    EXPECT_TRUE(source.m_FontNames.empty());
    source.m_PerCharacterKerning = {{65, 0.5f}};
    source.m_CharacterRects = {Character(33, 7.0f)};
    source.m_FontData = {'t', 't', 'f'};
    source.m_FontNames = {"Sans"};
    // The source's own output serves as input, so the arrays of the second font are filled by
    // reading and not by assignment.
    const dynamic_array<UInt8> stored = StreamBytesOf(source);
    Font& read = Track(Object::Produce<Font>());
    ReadInto(read, std::vector<uint8_t>(stored.begin(), stored.end()));
    read.FinishLoading(0);
    // The counts are asserted first, because a label on an array that was never filled would prove
    // nothing about reading.
    ASSERT_EQ(1u, read.m_CharacterRects.size());
    ASSERT_EQ(3u, read.m_FontData.size());
    ASSERT_EQ(1u, read.m_FontNames.size());
    ASSERT_EQ(1u, read.m_PerCharacterKerning.size());
    for (Font* font : {&source, &read})
    {
        EXPECT_EQ(kMemFont, font->m_PerCharacterKerning.get_allocator().GetLabel());
        EXPECT_EQ(kMemFont, font->m_CharacterRects.get_allocator().GetLabel());
        EXPECT_EQ(kMemFont, font->m_FontData.get_allocator().GetLabel());
        EXPECT_EQ(kMemFont, font->m_FontNames.get_allocator().GetLabel());
    }
}

TEST_F(FontTest, ReadingTruncatesTheSizeAndADynamicFontDropsItsStoredCharacters)
{
    Texture2D& texture = Track(CreateHiddenTexture<Texture2D>());
    // The texture starts at 8 by 8 in another format, so finding 256 by 256 in format 1 later
    // shows that the image was made anew.
    texture.CreateImage(8, 8, 4, 0);
    for (int convertCase : {0, int(Font::kDynamicFont)})
    {
        ExpectedBytes stored;
        // The zero after the line spacing is the empty list of per-character factors; the
        // conversion and a null material follow.
        stored.Str("D").I32(0).I32(16).I32(16).F32(1.0f).F32(0.1f).I32(0).I32(convertCase).Ref(0);
        // Both runs store two characters. The dynamic font has to read past them, or the texture
        // and the size after them would come out wrong.
        stored.I32(2);
        AddCharacter(stored, 65, Rectf(0, 0, 1, 1), Rectf(0, 0, 4, 4), 5.0f);
        AddCharacter(stored, 66, Rectf(0, 0, 1, 1), Rectf(0, 0, 4, 4), 6.0f);
        // After the texture come no kerning pairs, a rect font, no font data, size 16.75, ascent
        // and style 0, and no names.
        stored.Ref(texture.GetInstanceID())
            .I32(0)
            .Bool(false)
            .Align()
            .I32(0)
            .F32(16.75f)
            .F32(0)
            .U32(0)
            .I32(0);
        Font& font = Track(Object::Produce<Font>());
        ReadInto(font, stored.Bytes());
        // Cleared here so that the counts below cover FinishLoading and the queries after it, not
        // the read.
        m_Log->Clear();
        font.FinishLoading(0);
        EXPECT_EQ(16, font.m_FontSize);
        if (convertCase == 0)
        {
            EXPECT_EQ(2u, font.m_CharacterRects.size());
            // The stored kerning factor is 1, so the advance comes back unscaled.
            EXPECT_FLOAT_EQ(6.0f, font.GetCharacterWidth('B'));
            EXPECT_EQ(0u, m_Log->Count());
            continue;
        }
        EXPECT_TRUE(font.m_CharacterRects.empty());
        EXPECT_FLOAT_EQ(0.0f, font.GetCharacterWidth('A'));
        // The stream held no names, which is what triggers this message and the "Arial" entry
        // checked below.
        EXPECT_EQ(1u, m_Log->CountContaining("Font does not contain font names!"));
        EXPECT_EQ(1u, m_Log->CountContaining("Dynamic Font Rendering is not supported on this platform!"));
        EXPECT_EQ(std::vector<std::string>{"Arial"},
                  std::vector<std::string>(font.m_FontNames.begin(), font.m_FontNames.end()));
        // The texture is the 256 x 256 alpha atlas, all zero.
        EXPECT_EQ(256, texture.GetDataWidth());
        EXPECT_EQ(256, texture.GetDataHeight());
        EXPECT_EQ(1, texture.GetTextureFormat());
        const uint8_t* pixels = texture.GetImageData();
        ASSERT_NE(nullptr, pixels);
        EXPECT_TRUE(std::all_of(pixels, pixels + 256 * 256, [](uint8_t p) { return p == 0; }));
        const auto& calls = m_Device->GetCalls();
        // 65536 is 256 * 256, one byte for each texel, and the call covers the whole atlas from
        // its origin.
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                [](const std::string& c) {
                                    return c.find("UploadTextureSubData2D") == 0 &&
                                           c.find(" 65536 0 0 0 256 256 1") != std::string::npos;
                                }));
        // Written back, the character table is empty.
        ExpectedBytes written;
        // Covers only the start of the stream, up to the zero count of the character table.
        written.Str("D").I32(0).I32(16).I32(16).F32(1.0f).F32(0.1f).I32(0).I32(-2).Ref(0).I32(0);
        const dynamic_array<UInt8> bytes = StreamBytesOf(font);
        // Stops the test if the output is shorter, since the comparison below would otherwise read
        // past its end.
        ASSERT_GE(bytes.size(), written.Bytes().size());
        EXPECT_TRUE(std::equal(written.Bytes().begin(), written.Bytes().end(), bytes.begin()));
        // Caching a text keeps it empty; without a texture it fails.
        const UInt16 text[] = {'A'};
        // The texture is present here, so the call succeeds although no glyph is added.
        EXPECT_TRUE(font.CacheFontForText(text, 1));
        font.m_Texture = PPtr<Texture>();
        EXPECT_FALSE(font.CacheFontForText(text, 1));
    }
}

TEST_F(FontTest, RectFontTablesKeepTheRightDuplicate)
{
    Font& font = MakeRectFont();
    font.m_Kerning = 2.0f;
    // Seven fillers with indexes 100 to 106 push the entry without an index to position 7, away
    // from the index any filler has.
    font.m_CharacterRects.resize(7);
    for (int i = 0; i < 7; i++)
        font.m_CharacterRects[size_t(i)] = Character(100 + i, 1.0f);
    font.m_CharacterRects.push_back(Character(-1, 3.0f, Rectf(1, 2, 3, 4), Rectf(0.1f, 0.2f, 0.3f, 0.4f)));
    // Duplicates are placed on both sides of the 255 limit, because the direct table and the set
    // settle them in opposite ways.
    font.m_CharacterRects.push_back(Character(65, 4.0f));
    font.m_CharacterRects.push_back(Character(65, 5.0f));
    font.m_CharacterRects.push_back(Character(300, 6.0f));
    font.m_CharacterRects.push_back(Character(300, 7.0f));
    font.FinishLoading(0);

    Rectf vert, uv;
    // Starts as true so that the later check proves the call writes it.
    bool transposed = true;
    font.GetCharacterRenderInfo(7u, 0, 0, vert, uv, transposed);
    ExpectRect(Rectf(1, 2, 3, 4), vert, "stored at position 7");
    ExpectRect(Rectf(0.1f, 0.2f, 0.3f, 0.4f), uv, "stored at position 7");
    EXPECT_FALSE(transposed);
    // The position was written into the stored list as well, not just into the table.
    EXPECT_EQ(7, font.m_CharacterRects[7].index);
    // The advance of 3 is doubled by the kerning factor of 2; the two checks below are 5 * 2 and 6
    // * 2.
    EXPECT_FLOAT_EQ(6.0f, font.GetCharacterWidth(7u));
    EXPECT_FLOAT_EQ(10.0f, font.GetCharacterWidth(65u));  // the later 65
    EXPECT_FLOAT_EQ(12.0f, font.GetCharacterWidth(300u)); // the earlier 300

    // Never listed: zero rectangles and advance, nothing logged.
    font.GetCharacterRenderInfo(66u, 0, 0, vert, uv, transposed);
    // The rectangles still held the values of character 7, so zeros show that a miss overwrites
    // them.
    ExpectRect(Rectf(0, 0, 0, 0), vert, "unlisted");
    ExpectRect(Rectf(0, 0, 0, 0), uv, "unlisted");
    EXPECT_FLOAT_EQ(0.0f, font.GetCharacterWidth(66u));
    EXPECT_EQ(0u, m_Log->Count());

    // The font's own size is no override; any other size or a style is dropped with an error.
    EXPECT_FLOAT_EQ(10.0f, font.GetCharacterWidth(65u, 16, 0));
    EXPECT_EQ(0u, m_Log->Count());
    // The size is dropped and the plain entry is used, so the width equals the one without an
    // override.
    EXPECT_FLOAT_EQ(10.0f, font.GetCharacterWidth(65u, 20, 0));
    font.GetCharacterRenderInfo(7u, 0, 1, vert, uv, transposed);
    ExpectRect(Rectf(1, 2, 3, 4), vert, "style dropped");
    // One error comes from the width query and one from the rectangle query.
    EXPECT_EQ(2u, m_Log->CountContaining(kOverride));
    EXPECT_FLOAT_EQ(0.0f, font.GetTabWidth()); // a rect font's tab is its space: none here
    font.m_CharacterRects.push_back(Character(32, 2.5f));
    // The new character is not found until the tables are rebuilt; its advance of 2.5 is then
    // doubled to 5.
    font.FinishLoading(0);
    EXPECT_FLOAT_EQ(5.0f, font.GetTabWidth());
}

TEST_F(FontTest, CaseConversionMapsTheLowByte)
{
    Font& font = MakeRectFont();
    // The expected indexes are the converted code less 32. 'a' in upper case is 65 - 32 = 33, and
    // 200 as a signed byte is -56, giving -88. Unconverted, 0x141 keeps its high byte: 321 - 32 =
    // 289. The dynamic value -2 converts nothing.
    font.m_AsciiStartOffset = 32;
    struct Case
    {
        int convert;
        unsigned character;
        int index;
    } cases[] = {
        {1, 'a', 33}, {1, 'A', 33},   {1, 0x141, 33}, {1, 200, -88},   {1, '1', 17},  {2, 'A', 65},
        {2, 'a', 65}, {2, 0x161, 65}, {0, 'a', 65},   {0, 0x141, 289}, {-2, 'a', 65},
    };
    for (const Case& c : cases)
    {
        // No FinishLoading is needed, as the index is worked out from these fields and not from a
        // table.
        font.m_ConvertCase = c.convert;
        EXPECT_EQ(c.index, font.CharacterToIndex(c.character)) << c.convert << " " << c.character;
    }
}

TEST_F(FontTest, GridCellsAndPixelScale)
{
    Font& grid = MakeGridFont();
    grid.m_Kerning = 0.5f;
    // The start offset is 0, so the factors are filed under 17 unchanged, and only the first one
    // counts.
    grid.m_PerCharacterKerning = {{17, 3.0f}, {17, 9.0f}};
    grid.FinishLoading(0);
    Rectf vert, uv;
    bool transposed = true;
    grid.GetCharacterRenderInfo(17u, 5, 5, vert, uv, transposed);
    // Cell 17 of a 16 by 16 grid is column 1, row 1: x is 1/16, and y is 1 - 2/16 = 0.875.
    ExpectRect(Rectf(0.0625f, 0.875f, 0.0625f, 0.0625f), uv, "cell 17");
    ExpectRect(Rectf(0, 0, 1, -1), vert, "cell 17");
    EXPECT_FALSE(transposed);
    EXPECT_FLOAT_EQ(1.5f, grid.GetCharacterWidth(17u)); // the first factor
    // No factor is stored for 18, so the font's kerning value alone is its advance.
    EXPECT_FLOAT_EQ(0.5f, grid.GetCharacterWidth(18u));
    EXPECT_EQ(0u, m_Log->Count()); // grid fonts ignore size and style silently

    // No texture and no material; a material without "_MainTex"; then a texture 256 wide.
    EXPECT_FLOAT_EQ(1.0f, grid.GetTexturePixelScale());
    EXPECT_EQ(1u, m_Log->CountContaining("Unable to find texture for font"));
    Material& material = Track(Material::CreateFromShader(nullptr, kHideAndDontSave));
    grid.m_DefaultMaterial = PPtr<Material>(&material);
    EXPECT_FLOAT_EQ(1.0f, grid.GetTexturePixelScale());
    EXPECT_EQ(2u, m_Log->CountContaining("Unable to find texture for font"));
    Texture2D& texture = Track(CreateHiddenTexture<Texture2D>());
    texture.CreateImage(256, 32, 1, 0);
    material.GetWritableSavedProperties().m_TexEnvs[GetShaderPropertyID("_MainTex")].texture =
        TextureRef(texture.GetInstanceID());
    // 256 pixels over 16 columns make cells 16 wide. The texture is reached through the material,
    // as the font has none itself.
    EXPECT_FLOAT_EQ(1.0f / 16.0f, grid.GetTexturePixelScale());
    // With the material gone, the font's own texture is the only source; 32 columns make cells 8
    // wide.
    grid.m_DefaultMaterial = PPtr<Material>();
    grid.m_Texture = PPtr<Texture>(&texture);
    grid.m_FontCountX = 32;
    EXPECT_FLOAT_EQ(1.0f / 8.0f, grid.GetTexturePixelScale());
    EXPECT_EQ(2u, m_Log->CountContaining("Unable to find texture for font"));

    // Zero columns or rows, or a texture narrower than its columns: scale 1 and empty cells.
    for (int columns : {0, 512})
    {
        // 512 columns over 256 pixels give a cell width of 0 in whole pixels, which must not be
        // divided by.
        grid.m_FontCountX = columns;
        EXPECT_FLOAT_EQ(1.0f, grid.GetTexturePixelScale()) << columns;
    }
    grid.m_FontCountX = 0;
    grid.GetCharacterRenderInfo(17u, 0, 0, vert, uv, transposed);
    ExpectRect(Rectf(0, 0, 0, 0), uv, "no columns");
    grid.m_FontCountX = 16;
    grid.m_FontCountY = 0;
    grid.GetCharacterRenderInfo(17u, 0, 0, vert, uv, transposed);
    ExpectRect(Rectf(0, 0, 0, 0), uv, "no rows");

    Font& rect = MakeRectFont();
    rect.m_Texture = PPtr<Texture>(&texture);
    // The same texture gave other scales to the grid font; a rect font does not look at it.
    EXPECT_FLOAT_EQ(1.0f, rect.GetTexturePixelScale());
}

TEST_F(FontTest, LineSpacingScalesWithTheRequestedSize)
{
    Font& font = MakeRectFont();
    EXPECT_FLOAT_EQ(20.0f, font.GetLineSpacing(0));
    // Twice the font's size of 16 doubles its spacing of 20.
    EXPECT_FLOAT_EQ(40.0f, font.GetLineSpacing(32));
    font.m_FontSize = 0;
    // Without a font size there is nothing to scale by, so the spacing comes back as it is.
    EXPECT_FLOAT_EQ(20.0f, font.GetLineSpacing(32));
}

TEST_F(FontTest, KerningPairsMatchByTheirLowBytes)
{
    Font& font = MakeRectFont();
    // Stored in key order: codes 128-255 come before 0-127.
    font.m_KerningValues.entries = {{{0xC1, 'V'}, -3.0f}, {{'A', 'V'}, -2.0f}, {{'A', 'W'}, -1.0f}};
    font.FinishLoading(0);
    // 0x141, 0x157 and 0x1C1 share their low bytes with 'A', 'W' and 0xC1 and must find those
    // pairs. 'V' before 'A' finds nothing, since the order within a pair counts.
    struct Case
    {
        UInt16 previous, current;
        float value; // 0: none
    } cases[] = {
        {'A', 'V', -2.0f},   {0x141, 'V', -2.0f}, {'A', 0x157, -1.0f}, {0xC1, 'V', -3.0f},
        {0x1C1, 'V', -3.0f}, {'V', 'A', 0.0f},    {'A', 'X', 0.0f},
    };
    for (const Case& c : cases)
    {
        const FontKerningValues::Entry* pair = font.FindKerningPair(c.previous, c.current);
        float guiValue = 0.0f;
        // Called through the GUIFont base, as the GUI code sees the font, so that both lookups are
        // held to the same answers.
        const bool guiFound = static_cast<const GUIFont&>(font).FindKerning(c.previous, c.current, guiValue);
        if (c.value == 0.0f)
        {
            EXPECT_EQ(nullptr, pair) << c.previous << " " << c.current;
            EXPECT_FALSE(guiFound);
            continue;
        }
        ASSERT_NE(nullptr, pair) << c.previous << " " << c.current;
        EXPECT_FLOAT_EQ(c.value, pair->second);
        EXPECT_TRUE(guiFound);
        EXPECT_FLOAT_EQ(c.value, guiValue);
    }
}

TEST_F(FontTest, ThePlayersGUIServicesFindFontsByInstanceID)
{
    Font& font = MakeRectFont();
    font.m_CharacterRects = {Character('A', 9.0f)};
    font.FinishLoading(0);
    // A live object of another type, to show that an ID must belong to a font.
    Texture2D& texture = Track(CreateHiddenTexture<Texture2D>());
    InstallFontPlayerHooks();
    GUIFont* found = GetGUIServices().FindFont(font.GetInstanceID());
    // Font has two base classes, so its GUIFont part can lie at another address than the font
    // itself; the cast compares like with like.
    EXPECT_EQ(static_cast<GUIFont*>(&font), found);
    ASSERT_NE(nullptr, found);
    EXPECT_FLOAT_EQ(9.0f, found->GetCharacterAdvance('A', 0, 0));
    // The font layer rejects the texture and hands the ID to the inner services, which have no
    // font for it either.
    EXPECT_EQ(nullptr, GetGUIServices().FindFont(texture.GetInstanceID()));
    // The services are global, so the layer is taken out again for the tests that follow.
    SetGUIServices(nullptr);
}
