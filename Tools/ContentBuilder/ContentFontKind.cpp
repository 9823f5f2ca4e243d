/*
 * Bakes a scalable font face, read through FreeType, into a bitmap atlas with glyph metrics and
 * kerning. BakeFace does the shared work in a fixed order: resolve the entry, collect character
 * codes, render them, swap in drawn icons, place the glyphs in the atlas and read the kerning. Two
 * entry points each run it into a local BakedFace and then write that out, one as a runtime Font
 * with an alpha atlas, the other as a text definition and an RGBA atlas. Failures return false
 * with a message in the error string.
 */
#include "Tools/ContentBuilder/ContentFontKind.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/ContentBuilder/ContentArt.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"
#include "Tools/ContentBuilder/ContentState.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace
{
const int kFirstCharacter = 32, kLastCharacter = 126;
// The padding is kept around the atlas edge and between neighbours, so the widest glyph that fits
// is 256 - 2 = 254 pixels.
const int kAtlasWidth = 256, kPadding = 1;

// One character's bitmap and metrics in pixels. left and top lead from the pen on the baseline to
// the bitmap's upper left corner, top counted upwards; pixels holds width * rows coverage bytes
// without row padding. x and y mean nothing until BakeFace has placed the glyph.
struct Glyph
{
    int code = 0;
    int left = 0, top = 0, width = 0, rows = 0;
    float advance = 0.0f;
    bool icon = false;           // drawn here, not by the face: no kerning
    std::vector<uint8_t> pixels; // rows top to bottom
    int x = 0, y = 0;            // place in the atlas, y from the top
};

// Frees the FreeType objects on every return path, early errors included. The face must go first:
// FT_Done_FreeType destroys the faces its library still has, so a later FT_Done_Face would act on
// freed memory.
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

// Pixels to add to the advance when second follows first; a negative amount pulls the two
// together.
struct KerningPair
{
    int first = 0, second = 0;
    float amount = 0.0f;
};

// What BakeFace hands to both output functions. Metrics are pixels at the baked size, and height
// is a power of two that DrawAtlas and the texture coordinates must share.
struct BakedFace
{
    FaceHolder holder;
    int size = 16;
    float ascent = 0.0f, lineSpacing = 0.0f;
    std::vector<Glyph> glyphs;
    int height = 0; // of the atlas; its width is kAtlasWidth
    std::vector<KerningPair> kerning;
    std::string familyName;
};

// Smallest power of two not below v: 70 gives 128, 64 stays 64, and zero or less gives 1.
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
    // Code 0xE4 becomes -28 and so sorts ahead of 'A' at 65. Codes that differ only above the low
    // byte compare as equal.
    auto key = [](UInt16 c) { return int(int8_t(uint8_t(c & 0xFF))); };
    if (key(a.first.first) != key(b.first.first))
        return key(a.first.first) < key(b.first.first);
    return key(a.first.second) < key(b.first.second);
}

// The entry's face at its size: glyphs placed in rows of the atlas, with the face's metrics and kerning.
// The upper-case form of a Latin-1 letter (the menus upper-case their labels: "Später" shows "SPÄTER"); other
// characters give themselves. 'ß' and 'ÿ' have no single-character form in Latin-1 and stay.
uint32_t LatinUpperCase(uint32_t code)
{
    // Both ranges lie 0x20 above their capitals: 0xE4 gives 0xC4. 0xF7 is the division sign, which
    // sits among the letters but has no case.
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7))
        return code - 0x20;
    return code;
}

// The characters every text of the localisation tables named uses (the "table" strings, UTF-8), and their
// upper-case forms.
bool AddTableCharacters(const ContentJson& tables, const ContentStepContext& context,
                        std::set<uint32_t>& codes, std::string& error)
{
    if (!tables.is_array())
    {
        error = "\"characters\" must list localisation table files";
        return false;
    }
    for (const ContentJson& name : tables)
    {
        std::string text;
        if (!name.is_string() || !context.ReadSourceFile(name.get<std::string>(), text))
        {
            error =
                "\"characters\": cannot read " + (name.is_string() ? "'" + name.get<std::string>() + "'"
                                                                   : std::string("a file that is not named"));
            return false;
        }
        // With exceptions switched off, malformed JSON comes back as a discarded value, which the
        // next test turns into an error naming the file.
        const ContentJson root = ContentJson::parse(text, nullptr, false);
        if (root.is_discarded() || !root.is_object() || !root.contains("table") || !root["table"].is_object())
        {
            error = "\"characters\": '" + name.get<std::string>() + "' is not a localisation table";
            return false;
        }
        for (const auto& item : root["table"])
        {
            if (!item.is_string())
                continue;
            const std::string value = item.get<std::string>();
            for (size_t i = 0; i < value.size();)
            {
                // The lead byte tells how many continuation bytes follow, and the mask keeps its
                // payload bits: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. For C3 A4, extra is
                // 1, C3 leaves 3, and (3 << 6) | 0x24 gives 0xE4. The bound on i + k keeps a
                // sequence cut off at the end of the string from reading past it.
                const unsigned char c = static_cast<unsigned char>(value[i]);
                const size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
                uint32_t code = extra ? c & (0x3Fu >> extra) : c;
                for (size_t k = 1; k <= extra && i + k < value.size(); k++)
                    code = (code << 6) | (static_cast<unsigned char>(value[i + k]) & 0x3Fu);
                // Line breaks, tabs and other control codes below the space need no glyph.
                if (code >= 32)
                {
                    codes.insert(code);
                    codes.insert(LatinUpperCase(code));
                }
                i += extra + 1;
            }
        }
    }
    return true;
}

// An entry naming a font of the style source ({"style": "art/style.json#body"}) as the style gives it: its
// file, size and the style's "fontCharacters" tables; keys of the entry itself win.
bool ResolveStyleFont(const ContentJson& entry, const ContentStepContext& context, ContentJson& resolved,
                      std::string& error)
{
    // Without a "style" key, or when the entry is not an object, the copy goes back unchanged with
    // success; BakeFace checks its shape afterwards.
    resolved = entry;
    if (!entry.is_object() || !entry.contains("style"))
        return true;
    const ContentJson& reference = entry["style"];
    // A reference that is not a string and one without '#' both end up as npos and share one
    // error. "art/style.json#body" splits into the source "art/style.json" and the font "body".
    const size_t hash = reference.is_string() ? reference.get<std::string>().find('#') : std::string::npos;
    if (hash == std::string::npos)
    {
        error = "\"style\" must be \"style source#font\"";
        return false;
    }
    const std::string text = reference.get<std::string>();
    ContentJson style;
    ContentError failure;
    if (!LoadArtStyle(text.substr(0, hash), context, style, failure))
    {
        error = failure.Format();
        return false;
    }
    const std::string name = text.substr(hash + 1);
    if (!style.contains("fonts") || !style["fonts"].contains(name))
    {
        error = "no font '" + name + "' in " + text.substr(0, hash);
        return false;
    }
    resolved.erase("style");
    // Only keys the entry lacks are filled in, so an entry can take the style's file and still set
    // its own size.
    for (const char* key : {"file", "size"})
        if (!resolved.contains(key))
            resolved[key] = style["fonts"][name][key];
    if (!resolved.contains("characters") && style.contains("fontCharacters"))
        resolved["characters"] = style["fontCharacters"];
    if (!resolved.contains("icons") && style.contains("fontIcons"))
        resolved["icons"] = style["fontIcons"];
    return true;
}

// Coverage of an icon drawn in place of a character: a coin (a disc with a ring cut into it) or a bank note
// (a rounded bar with a round hole), standing on the baseline and as high as the face's digits.
bool DrawIconGlyph(const std::string& shape, int digitHeight, Glyph& g)
{
    // At least 4 pixels, so that the ring or hole still has some room at tiny sizes. With 12 pixel
    // digits a note is round(17.4) = 17 wide, has 1 pixel of space on each side and advances by
    // 19.
    const float h = float(std::max(digitHeight, 4));
    float w = h;
    if (shape == "note")
        w = std::round(h * 1.45f);
    else if (shape != "coin")
        return false;
    const int side = std::max(1, int(std::round(h * 0.08f)));
    g.left = side;
    // top equals the number of rows, which puts the bitmap's lower edge exactly on the baseline.
    g.top = int(h);
    g.width = int(w);
    g.rows = int(h);
    g.advance = w + 2.0f * float(side);
    g.pixels.assign(size_t(g.width) * size_t(g.rows), 0);
    // Edges are smoothed by testing 4 x 4 points inside each pixel, with x and y measured from the
    // centre of the shape.
    const int kSamples = 4;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.width; ++c)
        {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    const float x = float(c) + (float(sx) + 0.5f) / kSamples - w * 0.5f;
                    const float y = float(r) + (float(sy) + 0.5f) / kSamples - h * 0.5f;
                    const float d = std::sqrt(x * x + y * y);
                    bool on;
                    if (shape == "coin")
                    {
                        // At a radius of 6 the coin is solid out to 3.48, empty up to 4.44 and
                        // solid again to the rim.
                        const float radius = h * 0.5f;
                        on = d <= radius && (d < radius * 0.58f || d > radius * 0.74f);
                    }
                    else
                    {
                        // Rounded corners of radius h/4, and the hole in the middle.
                        const float rx = w * 0.5f, ry = h * 0.5f * 0.78f, corner = h * 0.25f;
                        // qx and qy tell how far the point lies beyond the inner rectangle that
                        // remains once the corner radius is taken off. Both are above zero only
                        // near a corner, where their length must stay within the radius. The bar
                        // takes 78% of the bitmap's height, so some space remains above and below
                        // it.
                        const float qx = std::max(std::fabs(x) - (rx - corner), 0.0f);
                        const float qy = std::max(std::fabs(y) - (ry - corner), 0.0f);
                        on = std::fabs(x) <= rx && std::fabs(y) <= ry &&
                             std::sqrt(qx * qx + qy * qy) <= corner && d > ry * 0.42f;
                    }
                    inside += on ? 1 : 0;
                }
            // 16 hits give 255 and 8 give 127; the integer division rounds down.
            g.pixels[size_t(r) * size_t(g.width) + size_t(c)] = uint8_t(inside * 255 / (kSamples * kSamples));
        }
    return true;
}

// Fills baked from the entry, or returns false with the reason in error. On failure baked may be
// partly filled, so callers must not use it then. The steps depend on each other: metrics and
// glyphs need the pixel size set, icons need the height of the rendered '0', and placement needs
// every final glyph width.
bool BakeFace(const ContentJson& source, const ContentStepContext& context, BakedFace& baked,
              std::string& error)
{
    ContentJson entry;
    if (!ResolveStyleFont(source, context, entry, error))
        return false;
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string())
    {
        error = "expected {\"file\": a TrueType file, \"size\": pixels}";
        return false;
    }
    int size = 16;
    if (entry.contains("size"))
    {
        // The type is tested first because get<int> would throw on a string. A value written as
        // 16.0 counts as floating point and is refused.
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
    if (!context.ReadSourceFile(context.FontPath(path), bytes))
    {
        error = "cannot read the font file '" + path + "'";
        return false;
    }
    baked.size = size;
    FaceHolder& holder = baked.holder;
    if (FT_Init_FreeType(&holder.library) != 0)
    {
        error = "FreeType could not be started";
        return false;
    }
    // Index 0 takes the first face of the file. The scalable test turns away bitmap-only fonts,
    // which could not be rendered at an arbitrary size.
    if (FT_New_Memory_Face(holder.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           FT_Long(bytes.size()), 0, &holder.face) != 0 ||
        !FT_IS_SCALABLE(holder.face))
    {
        error = "'" + path + "' is not a TrueType font";
        return false;
    }
    FT_Face face = holder.face;
    // A width of 0 means the same as the height. This has to come before the metrics are read and
    // glyphs loaded, as both are scaled to the current size.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0)
    {
        error = "'" + path + "' cannot be set to " + std::to_string(size) + " pixels";
        return false;
    }
    // FreeType gives these in 1/64 pixel: 960 becomes 15.0. The glyph advances and kerning below
    // use the same unit.
    baked.ascent = float(face->size->metrics.ascender) / 64.0f;
    baked.lineSpacing = float(face->size->metrics.height) / 64.0f;

    // The set drops characters that occur in several tables and yields the codes in ascending
    // order, so the glyph layout does not depend on the order of the texts.
    std::set<uint32_t> codes;
    for (int code = kFirstCharacter; code <= kLastCharacter; code++)
        codes.insert(uint32_t(code));
    if (entry.contains("characters") && !AddTableCharacters(entry["characters"], context, codes, error))
        return false;
    std::vector<Glyph>& glyphs = baked.glyphs;
    for (uint32_t code : codes)
    {
        // Index 0 means the face lacks the character. It is left out without an error, as is a
        // glyph that fails to load or render; only a face that yields no glyph at all is refused.
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = int(code);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(slot->bitmap.width);
        g.rows = int(slot->bitmap.rows);
        g.advance = float(slot->advance.x) / 64.0f;
        // Such a glyph would not fit even in an empty row, and the placement below relies on a new
        // row always being wide enough.
        if (g.width > kAtlasWidth - 2 * kPadding)
        {
            error = "'" + path + "' has glyphs wider than the atlas at " + std::to_string(size) + " pixels";
            return false;
        }
        // The slot's bitmap is overwritten by the next load, so the pixels are copied out now. It
        // goes row by row because pitch, the distance between rows in the slot, can differ from
        // the width.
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
    if (entry.contains("icons"))
    {
        const ContentJson& icons = entry["icons"];
        if (!icons.is_object())
        {
            error = "\"icons\" must map single characters to \"coin\" or \"note\"";
            return false;
        }
        // Icons match the rendered '0'. If the face has none, 70% of the size stands in: 16 gives
        // 11 in whole numbers.
        int digitHeight = size * 7 / 10;
        for (const Glyph& g : glyphs)
            if (g.code == '0')
                digitHeight = g.rows;
        for (auto it = icons.begin(); it != icons.end(); ++it)
        {
            const std::string& key = it.key();
            // The length is in bytes, so a character outside ASCII, which takes two or more in
            // UTF-8, is refused here along with longer keys.
            if (key.size() != 1 || key[0] < kFirstCharacter || key[0] > kLastCharacter ||
                !it.value().is_string())
            {
                error = "\"icons\" must map single characters to \"coin\" or \"note\"";
                return false;
            }
            Glyph icon;
            icon.code = key[0];
            icon.icon = true;
            if (!DrawIconGlyph(it.value().get<std::string>(), digitHeight, icon))
            {
                error = "unknown icon '" + it.value().get<std::string>() + "' for '" + key + "'";
                return false;
            }
            // A drawn icon takes over the existing glyph's slot, so a code never occurs twice in
            // the list. For a character the face lacks it goes at the end, which means the list is
            // not strictly ordered by code.
            auto same = std::find_if(glyphs.begin(), glyphs.end(),
                                     [&](const Glyph& g) { return g.code == icon.code; });
            if (same != glyphs.end())
                *same = std::move(icon);
            else
                glyphs.push_back(std::move(icon));
        }
    }

    // Rows of glyphs left to right, each row as high as its highest glyph.
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (Glyph& g : glyphs)
    {
        // The padding to the right counts too: after a 200 pixel glyph x is 202, so one of 53
        // still fits (202 + 53 + 1 = 256) and one of 54 starts a new row.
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
    // The last row has not been added to y yet, hence rowHeight here.
    baked.height = NextPowerOfTwo(y + rowHeight + kPadding);
    // Every ordered pair is asked for, since "AV" and "VA" may differ; 95 glyphs make 9025
    // lookups. Only amounts other than zero are kept.
    if (FT_HAS_KERNING(face))
    {
        for (const Glyph& a : glyphs)
            for (const Glyph& b : glyphs)
            {
                // An icon keeps the code of the character it replaces, so the face would answer
                // with kerning meant for its own shape.
                if (a.icon || b.icon)
                    continue;
                FT_Vector delta;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(a.code)),
                                   FT_Get_Char_Index(face, FT_ULong(b.code)), FT_KERNING_DEFAULT,
                                   &delta) == 0 &&
                    delta.x != 0)
                    baked.kerning.push_back({a.code, b.code, float(delta.x) / 64.0f});
            }
    }
    // The name belongs to the face, so it is copied into a string that does not depend on the
    // face's lifetime.
    if (face->family_name)
        baked.familyName = face->family_name;
    return true;
}

// The atlas image, bottom row first, as bytes of the given size per pixel with the coverage in the last.
void DrawAtlas(const BakedFace& baked, uint8_t* image, int bytesPerPixel, uint8_t fill)
{
    // image must hold kAtlasWidth * height * bytesPerPixel bytes. Rows are flipped on writing: in
    // an atlas 128 high, the top row of a glyph at y = 1 lands in image row 126.
    const int height = baked.height;
    std::memset(image, 0, size_t(kAtlasWidth) * size_t(height) * size_t(bytesPerPixel));
    // The colour bytes get the fill even where coverage is 0, so with 255 the empty parts are
    // transparent white. With one byte per pixel there is only coverage and fill is unused.
    if (bytesPerPixel > 1)
        for (size_t i = 0; i < size_t(kAtlasWidth) * size_t(height); ++i)
            std::memset(image + i * size_t(bytesPerPixel), fill, size_t(bytesPerPixel - 1));
    // Images are stored bottom-up: the glyph's top row goes highest.
    for (const Glyph& g : baked.glyphs)
        for (int r = 0; r < g.rows; r++)
            for (int c = 0; c < g.width; c++)
                image[(size_t(height - 1 - (g.y + r)) * kAtlasWidth + size_t(g.x + c)) *
                          size_t(bytesPerPixel) +
                      size_t(bytesPerPixel - 1)] = g.pixels[size_t(r) * size_t(g.width) + size_t(c)];
}
} // namespace

// Makes the atlas as an alpha-only image and points the font at it; the font refers to the
// caller's texture and holds no copy. The font's fields are written only once the bake and the
// image have succeeded, so those failures leave it as it was.
bool BakeContentFont(const ContentJson& entry, const ContentStepContext& context, Font& font,
                     Texture2D& atlas, std::string& error)
{
    BakedFace baked;
    if (!BakeFace(entry, context, baked, error))
        return false;
    const std::vector<Glyph>& glyphs = baked.glyphs;
    const float ascent = baked.ascent;
    const int size = baked.size;
    const int height = baked.height;
    if (!atlas.CreateImage(kAtlasWidth, height, kFmtA8, 0, 1))
    {
        error = "the font atlas could not be made";
        return false;
    }
    DrawAtlas(baked, atlas.GetImageData(), 1, 0);

    font.m_GridFont = false;
    font.m_AsciiStartOffset = 0;
    font.m_ConvertCase = 0;
    font.m_Kerning = 1.0f;
    font.m_FontSize = size;
    font.m_LineSpacing = baked.lineSpacing;
    font.m_Ascent = ascent;
    font.m_Texture = PPtr<Texture>(&atlas);
    font.m_CharacterRects.clear();
    for (const Glyph& g : glyphs)
    {
        // The rectangle for drawing has a negative height: with an ascent of 15, top 12 and 10
        // rows it starts at -3 and reaches down to -13.
        CharacterInfo c;
        c.index = g.code;
        // Texture coordinates count from the bottom, while g.y counts from the top. At height 128,
        // a glyph at y = 1 with 10 rows has its lower edge at 117 / 128, the row where DrawAtlas
        // put its last line.
        c.uv = Rectf(float(g.x) / kAtlasWidth, float(height - g.y - g.rows) / float(height),
                     float(g.width) / kAtlasWidth, float(g.rows) / float(height));
        // Relative to the pen at the top of the line, y up: the glyph hangs below the ascent.
        c.vert = Rectf(float(g.left), float(g.top) - ascent, float(g.width), -float(g.rows));
        c.width = g.advance;
        font.m_CharacterRects.push_back(c);
    }
    font.m_KerningValues.entries.clear();
    for (const KerningPair& pair : baked.kerning)
        font.m_KerningValues.entries.push_back({{UInt16(pair.first), UInt16(pair.second)}, pair.amount});
    // Being stable, the sort leaves pairs with equal keys in the order they were baked.
    std::stable_sort(font.m_KerningValues.entries.begin(), font.m_KerningValues.entries.end(),
                     &KerningKeyLess);
    // A face without a family name leaves the font's present names alone.
    if (!baked.familyName.empty())
        font.m_FontNames = {baked.familyName};
    font.FinishLoading(0);
    return true;
}

// Either output may be null and is then skipped, though the whole bake still runs and reports its
// errors. When both are asked for they come from one bake, so the positions in the text match the
// image. If the atlas cannot be made, the definition is not written.
bool BakeSpriteFontDefinition(const ContentJson& entry, const ContentStepContext& context,
                              std::string* definition, Texture2D* atlas, std::string& error)
{
    BakedFace baked;
    if (!BakeFace(entry, context, baked, error))
        return false;
    if (atlas)
    {
        if (!atlas->CreateImage(kAtlasWidth, baked.height, kFmtRGBA32, 0, 1))
        {
            error = "the font atlas could not be made";
            return false;
        }
        DrawAtlas(baked, atlas->GetImageData(), 4, 255);
    }
    if (definition)
    {
        // The text carries whole numbers only; 17.6 is written as 18.
        auto whole = [](float v) { return std::to_string(int(std::lround(v))); };
        // Rounded once and used for both "base" and every yoffset, so all glyphs share one
        // baseline.
        const int ascent = int(std::lround(baked.ascent));
        std::string face = baked.familyName.empty() ? "font" : baked.familyName;
        // A double quote in the name would end the quoted face value early.
        std::replace(face.begin(), face.end(), '"', '\'');
        std::string& out = *definition;
        out = "info face=\"" + face + "\" size=" + std::to_string(baked.size) + "\n";
        out += "common lineHeight=" + whole(baked.lineSpacing) + " base=" + std::to_string(ascent) +
               " scaleW=" + std::to_string(kAtlasWidth) + " scaleH=" + std::to_string(baked.height) +
               " pages=1\n";
        out += "page id=0 file=\"atlas\"\n";
        out += "chars count=" + std::to_string(baked.glyphs.size()) + "\n";
        // Here y stays counted from the top, without the flip used for the runtime font. yoffset
        // runs down from the top of the line: an ascent of 15 and a top of 12 give 3, and a glyph
        // rising above the ascent gets a negative value.
        for (const Glyph& g : baked.glyphs)
            out += "char id=" + std::to_string(g.code) + " x=" + std::to_string(g.x) +
                   " y=" + std::to_string(g.y) + " width=" + std::to_string(g.width) +
                   " height=" + std::to_string(g.rows) + " xoffset=" + std::to_string(g.left) +
                   " yoffset=" + std::to_string(ascent - g.top) + " xadvance=" + whole(g.advance) +
                   " page=0\n";
        out += "kernings count=" + std::to_string(baked.kerning.size()) + "\n";
        for (const KerningPair& pair : baked.kerning)
            out += "kerning first=" + std::to_string(pair.first) + " second=" + std::to_string(pair.second) +
                   " amount=" + whole(pair.amount) + "\n";
    }
    return true;
}
