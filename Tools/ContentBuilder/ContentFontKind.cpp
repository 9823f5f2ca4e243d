#include "Tools/ContentBuilder/ContentFontKind.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentState.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
const int kFirstCharacter = 32, kLastCharacter = 126;
const int kAtlasWidth = 256, kPadding = 1;

struct Glyph
{
    int code = 0;
    int left = 0, top = 0, width = 0, rows = 0;
    float advance = 0.0f;
    std::vector<uint8_t> pixels; // rows top to bottom
    int x = 0, y = 0;            // place in the atlas, y from the top
};

struct FaceHolder
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FaceHolder()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

int NextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// Kerning keys are ordered by the low bytes of the codes taken as signed bytes.
bool KerningKeyLess(const FontKerningValues::Entry& a, const FontKerningValues::Entry& b)
{
    auto key = [](UInt16 c) { return int(int8_t(uint8_t(c & 0xFF))); };
    if (key(a.first.first) != key(b.first.first))
        return key(a.first.first) < key(b.first.first);
    return key(a.first.second) < key(b.first.second);
}
} // namespace

bool BakeContentFont(const ContentJson& entry, const ContentStepContext& context, Font& font,
                     Texture2D& atlas, std::string& error)
{
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string())
    {
        error = "expected {\"file\": a TrueType file, \"size\": pixels}";
        return false;
    }
    int size = 16;
    if (entry.contains("size"))
    {
        if (!entry["size"].is_number_integer() || entry["size"].get<int>() < 4 ||
            entry["size"].get<int>() > 128)
        {
            error = "\"size\" must be a whole number of pixels from 4 to 128";
            return false;
        }
        size = entry["size"].get<int>();
    }
    const std::string path = entry["file"].get<std::string>();
    std::string bytes;
    if (!(path.size() > 0 && path[0] == '/' ? ReadContentFile(path, bytes)
                                            : context.ReadSourceFile(path, bytes)))
    {
        error = "cannot read the font file '" + path + "'";
        return false;
    }
    FaceHolder holder;
    if (FT_Init_FreeType(&holder.library) != 0)
    {
        error = "FreeType could not be started";
        return false;
    }
    if (FT_New_Memory_Face(holder.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           FT_Long(bytes.size()), 0, &holder.face) != 0 ||
        !FT_IS_SCALABLE(holder.face))
    {
        error = "'" + path + "' is not a TrueType font";
        return false;
    }
    FT_Face face = holder.face;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0)
    {
        error = "'" + path + "' cannot be set to " + std::to_string(size) + " pixels";
        return false;
    }
    const float ascent = float(face->size->metrics.ascender) / 64.0f;

    std::vector<Glyph> glyphs;
    for (int code = kFirstCharacter; code <= kLastCharacter; code++)
    {
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(slot->bitmap.width);
        g.rows = int(slot->bitmap.rows);
        g.advance = float(slot->advance.x) / 64.0f;
        if (g.width > kAtlasWidth - 2 * kPadding)
        {
            error = "'" + path + "' has glyphs wider than the atlas at " + std::to_string(size) + " pixels";
            return false;
        }
        g.pixels.resize(size_t(g.width) * size_t(g.rows));
        for (int r = 0; r < g.rows; r++)
            std::memcpy(g.pixels.data() + size_t(r) * size_t(g.width),
                        slot->bitmap.buffer + std::ptrdiff_t(r) * slot->bitmap.pitch, size_t(g.width));
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty())
    {
        error = "'" + path + "' has none of the characters 32-126";
        return false;
    }

    // Rows of glyphs left to right, each row as high as its highest glyph.
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (Glyph& g : glyphs)
    {
        if (x + g.width + kPadding > kAtlasWidth)
        {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + kPadding;
        rowHeight = std::max(rowHeight, g.rows);
    }
    const int height = NextPowerOfTwo(y + rowHeight + kPadding);
    if (!atlas.CreateImage(kAtlasWidth, height, kFmtA8, 0, 1))
    {
        error = "the font atlas could not be made";
        return false;
    }
    uint8_t* image = atlas.GetImageData();
    std::memset(image, 0, size_t(kAtlasWidth) * size_t(height));
    // Images are stored bottom-up: the glyph's top row goes highest.
    for (const Glyph& g : glyphs)
        for (int r = 0; r < g.rows; r++)
            std::memcpy(image + size_t(height - 1 - (g.y + r)) * kAtlasWidth + size_t(g.x),
                        g.pixels.data() + size_t(r) * size_t(g.width), size_t(g.width));

    font.m_GridFont = false;
    font.m_AsciiStartOffset = 0;
    font.m_ConvertCase = 0;
    font.m_Kerning = 1.0f;
    font.m_FontSize = size;
    font.m_LineSpacing = float(face->size->metrics.height) / 64.0f;
    font.m_Ascent = ascent;
    font.m_Texture = PPtr<Texture>(&atlas);
    font.m_CharacterRects.clear();
    for (const Glyph& g : glyphs)
    {
        CharacterInfo c;
        c.index = g.code;
        c.uv = Rectf(float(g.x) / kAtlasWidth, float(height - g.y - g.rows) / float(height),
                     float(g.width) / kAtlasWidth, float(g.rows) / float(height));
        // Relative to the pen at the top of the line, y up: the glyph hangs below the ascent.
        c.vert = Rectf(float(g.left), float(g.top) - ascent, float(g.width), -float(g.rows));
        c.width = g.advance;
        font.m_CharacterRects.push_back(c);
    }
    font.m_KerningValues.entries.clear();
    if (FT_HAS_KERNING(face))
    {
        for (const Glyph& a : glyphs)
            for (const Glyph& b : glyphs)
            {
                FT_Vector delta;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(a.code)),
                                   FT_Get_Char_Index(face, FT_ULong(b.code)), FT_KERNING_DEFAULT,
                                   &delta) == 0 &&
                    delta.x != 0)
                    font.m_KerningValues.entries.push_back(
                        {{UInt16(a.code), UInt16(b.code)}, float(delta.x) / 64.0f});
            }
        std::stable_sort(font.m_KerningValues.entries.begin(), font.m_KerningValues.entries.end(),
                         &KerningKeyLess);
    }
    if (face->family_name)
        font.m_FontNames = {face->family_name};
    font.FinishLoading(0);
    return true;
}
