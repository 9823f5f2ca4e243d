/*
 * Answers text layout's questions about a font (glyph rectangles, advances, kerning, line spacing)
 * from either an even grid over a texture or a stored character table. Transfer fills the stored
 * fields and FinishLoading derives the lookup tables from them, so an edit to m_CharacterRects or
 * m_PerCharacterKerning reaches the queries only after FinishLoading runs again. A glyph query
 * first turns the code into an index with CharacterToIndex and then branches on m_GridFont.
 * Dynamic fonts end loading with an emptied character table and, where they have a Texture2D, a
 * zeroed atlas.
 */
#include "Runtime/Filters/Misc/Font.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
const char* const kFontSource = "Runtime/Filters/Misc/Font";
const char* const kDynamicFontSource = "Runtime/Filters/Misc/DynamicFontNull";

void FontError(const char* message, const char* file, int line, int context = 0)
{
    LogMessage(message, 0, file, line, kLogModeError, context);
}

// Kerning keys compare by the low bytes of the codes taken as signed bytes.
int KeyByte(UInt16 code)
{
    // 0xC1 becomes -63 and sorts before 'A' (65), while 0x141 becomes 65 and counts as 'A'.
    return int(int8_t(uint8_t(code & 0xFF)));
}

bool KeyLess(const std::pair<UInt16, UInt16>& a, const std::pair<UInt16, UInt16>& b)
{
    if (KeyByte(a.first) != KeyByte(b.first))
        return KeyByte(a.first) < KeyByte(b.first);
    return KeyByte(a.second) < KeyByte(b.second);
}

int ConvertCase(unsigned character, bool upper)
{
    // The high byte is lost and the rest is signed: 0x141 becomes 'A', and 200 becomes -56, which
    // neither letter range matches.
    int c = int(int8_t(uint8_t(character & 0xFF)));
    if (upper && c >= 'a' && c <= 'z')
        c -= 'a' - 'A';
    else if (!upper && c >= 'A' && c <= 'Z')
        c += 'a' - 'A';
    return c;
}
} // namespace

IMPLEMENT_CLASS(Font)

Font::Font(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_PerCharacterKerning(STLAllocator<std::pair<int, float>>(kMemFont)),
      m_CharacterRects(STLAllocator<CharacterInfo>(kMemFont)), m_FontData(STLAllocator<char>(kMemFont)),
      m_FontNames(STLAllocator<std::string>(kMemFont)),
      m_DirectCharacters(STLAllocator<CharacterInfo>(kMemFont))
{
    // FindCharacter indexes this table without a size check, so all 256 entries must exist even
    // before FinishLoading has run.
    m_DirectCharacters.assign(256, CharacterInfo());
}

Font::~Font() {}

// Restores just these layout values. m_GridFont, m_FontSize, the stored arrays and the derived
// tables keep what they hold.
void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
    m_FontCountX = 16;
    m_FontCountY = 16;
}

// The order of the calls is the order of the stored bytes, so moving one changes the format.
// m_ConvertCase must also come before the character table, because the choice of branch there
// depends on the value just read.
template <class TransferFunction> void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_AsciiStartOffset);
    TRANSFER(m_FontCountX);
    TRANSFER(m_FontCountY);
    TRANSFER(m_Kerning);
    TRANSFER(m_LineSpacing);
    transfer.Transfer(m_PerCharacterKerning, "m_PerCharacterKerning", 0x40000);
    TRANSFER(m_ConvertCase);
    TRANSFER(m_DefaultMaterial);
    if (m_ConvertCase == kDynamicFont && (TransferFunction::IsReading() || TransferFunction::IsWriting()))
    {
        // A dynamic font never carries a character table from its file and writes an empty one.
        std::vector<CharacterInfo> none;
        // Reading still consumes the stored entries into the throwaway list, which keeps the
        // fields after it at their right place in the stream.
        transfer.Transfer(none, "m_CharacterRects", kHideInEditorMask);
        if constexpr (TransferFunction::IsReading())
            m_CharacterRects.clear();
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects", kHideInEditorMask);
    transfer.Transfer(m_Texture, "m_Texture", kHideInEditorMask);
    transfer.Transfer(m_KerningValues, "m_KerningValues", kHideInEditorMask);
    transfer.Transfer(m_GridFont, "m_GridFont", kHideInEditorMask);
    // m_GridFont takes a single byte, so the stream is padded before the next array's count. The
    // same holds after m_FontData, whose length can be anything.
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", kHideInEditorMask);
    transfer.Align();
    // Seeded from the field so that a write stores it. A read replaces it and converts it back
    // below, so 16.75 gives 16; the range test is needed because converting a float outside int's
    // range is undefined.
    float size = float(m_FontSize);
    transfer.Transfer(size, "m_FontSize", kHideInEditorMask);
    // Stored as a float; truncated toward zero (values an int cannot hold read as 0).
    if constexpr (TransferFunction::IsReading())
        m_FontSize = std::isfinite(size) && size > -2147483648.0f && size < 2147483648.0f ? int(size) : 0;
    transfer.Transfer(m_Ascent, "m_Ascent", kHideInEditorMask);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kHideInEditorMask);
    transfer.Transfer(m_FontNames, "m_FontNames", kHideInEditorMask);
}

IMPLEMENT_OBJECT_SERIALIZE(Font)

int Font::CharacterToIndex(unsigned character) const
{
    // With upper case and a start offset of 32, 'a' gives 65 - 32 = 33 and 200 gives -56 - 32 =
    // -88, so callers must expect negative indexes. Without conversion the whole code counts:
    // 0x141 gives 289.
    if (m_ConvertCase == kUpperCase || m_ConvertCase == kLowerCase)
        return ConvertCase(character, m_ConvertCase == kUpperCase) - m_AsciiStartOffset;
    return int(character) - m_AsciiStartOffset;
}

void Font::DropOverrides(int& size, int& style, int line) const
{
    // The font's own size is the same request as 0, so it is folded first and raises no error. In
    // a font of size 16 that is not dynamic, 16 passes silently while 20 is logged and dropped,
    // together with any style.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamicFont() && (size != 0 || style != 0))
    {
        FontError("Font size and style overrides are only supported for dynamic fonts.", kFontSource, line);
        size = style = 0;
    }
}

const CharacterInfo* Font::FindCharacter(int index, int size, int style) const
{
    // Indexes 0 to 255 get an entry even when the font does not list them, namely a default one
    // with zero width. Null comes only from the set below. A negative index turns into a large
    // unsigned value and goes to the set too.
    if (UInt32(index) <= 255 && size == 0 && style == 0)
        return &m_DirectCharacters[size_t(index)];
    CharacterInfo key;
    key.index = index;
    key.size = size;
    key.style = style;
    auto found = m_OtherCharacters.find(key);
    return found == m_OtherCharacters.end() ? nullptr : &*found;
}

void Font::GetCharacterRenderInfo(unsigned character, int size, int style, Rectf& vert, Rectf& uv,
                                  bool& transposed) const
{
    const int index = CharacterToIndex(character);
    transposed = false;
    if (m_GridFont)
    {
        // The quad is the same for each cell, and size and style are not looked at.
        vert = Rectf(0, 0, 1, -1);
        // A grid without columns or rows has no cells.
        if (m_FontCountX <= 0 || m_FontCountY <= 0)
        {
            uv = Rectf();
            return;
        }
        const float cw = 1.0f / float(m_FontCountX);
        const float ch = 1.0f / float(m_FontCountY);
        // For index 17 in a 16 by 16 grid, column and row are both 1. Rows count down from v = 1,
        // so t is 0.9375 and the cell starts at x 0.0625, y 0.875. The check above also keeps
        // these two divisions from dividing by zero.
        const int column = int16_t(UInt32(index) % UInt32(m_FontCountX));
        const int row = int16_t(UInt32(index) / UInt32(m_FontCountX));
        const float t = 1.0f - float(row) * ch;
        uv = Rectf(float(column) * cw, t - ch, (cw + float(column) * cw) - float(column) * cw, t - (t - ch));
        return;
    }
    DropOverrides(size, style, 97);
    const CharacterInfo* info = FindCharacter(index, size, style);
    vert = info ? info->vert : Rectf();
    uv = info ? info->uv : Rectf();
}

float Font::GetCharacterWidth(unsigned character, int size, int style) const
{
    const int index = CharacterToIndex(character);
    if (m_GridFont)
    {
        // The lookup's keys already have the start offset taken off, which is why the index and
        // not the code is searched. A factor of 3 with m_Kerning 0.5 gives 1.5; an index without a
        // factor gives 0.5.
        auto found = m_KerningLookup.find(index);
        return found != m_KerningLookup.end() ? found->second * m_Kerning : m_Kerning;
    }
    DropOverrides(size, style, 200);
    const CharacterInfo* info = FindCharacter(index, size, style);
    return info ? info->width * m_Kerning : 0.0f;
}

float Font::GetTabWidth() const
{
    // A grid font asks for the tab character itself, other fonts use the advance of their space,
    // which is 0 if they list none.
    return GetCharacterWidth(m_GridFont ? 9u : 32u, 0, 0);
}

float Font::GetLineSpacing(int size) const
{
    if (size == 0 || m_FontSize == 0)
        return m_LineSpacing;
    // With spacing 20 at size 16, a request for size 32 gives 32 * 20 / 16 = 40. The test above
    // keeps a font size of 0 from dividing.
    return (float(size) * m_LineSpacing) / float(m_FontSize);
}

float Font::GetTexturePixelScale() const
{
    if (!m_GridFont)
        return 1.0f;
    Texture* texture = m_Texture.Get();
    if (texture == nullptr)
    {
        Material* material = m_DefaultMaterial.Get();
        if (material == nullptr)
        {
            FontError("Unable to find texture for font", kFontSource, 343, GetInstanceID());
            return 1.0f;
        }
        // The material's texture is tried only when the font has none of its own. A property that
        // is unset or holds no texture gives null and ends in the error below.
        texture = dynamic_cast<Texture*>(
            PPtrBase::Dereference(material->GetTexture(GetShaderPropertyID("_MainTex"))));
        if (texture == nullptr)
        {
            FontError("Unable to find texture for font", kFontSource, 348, GetInstanceID());
            return 1.0f;
        }
    }
    // A grid without columns, or a texture narrower than its columns, has no cell width.
    if (m_FontCountX <= 0 || texture->GetDataWidth() / m_FontCountX <= 0)
        return 1.0f;
    // One over the cell width in whole pixels: 256 pixels in 16 columns give 1/16.
    return 1.0f / float(texture->GetDataWidth() / m_FontCountX);
}

const FontKerningValues::Entry* Font::FindKerningPair(UInt16 previous, UInt16 current) const
{
    const std::pair<UInt16, UInt16> key(previous, current);
    // The binary search needs the entries sorted by KeyLess. They are searched in their stored
    // order and nothing here sorts them.
    auto it = std::lower_bound(m_KerningValues.entries.begin(), m_KerningValues.entries.end(), key,
                               [](const FontKerningValues::Entry& e, const std::pair<UInt16, UInt16>& k)
                               { return KeyLess(e.first, k); });
    // lower_bound stops at the first entry not less than the key, so the pair matches only if the
    // key is not less than that entry either.
    if (it == m_KerningValues.entries.end() || KeyLess(key, it->first))
        return nullptr;
    return &*it;
}

const GUIKerningPair* Font::GetKerningPairs(size_t& count) const
{
    // The pairs in their stored order; lookups go through FindKerning.
    if (m_GUIKerning.size() != m_KerningValues.entries.size())
    {
        // The copy is refilled only when the counts differ. After editing a value in place,
        // FinishLoading must run to clear it. A refill can also invalidate a pointer handed out
        // earlier.
        m_GUIKerning.clear();
        for (const FontKerningValues::Entry& e : m_KerningValues.entries)
            m_GUIKerning.push_back({e.first.first, e.first.second, e.second});
    }
    count = m_GUIKerning.size();
    return m_GUIKerning.empty() ? nullptr : m_GUIKerning.data();
}

bool Font::FindKerning(uint16_t left, uint16_t right, float& value) const
{
    const FontKerningValues::Entry* pair = FindKerningPair(left, right);
    if (pair == nullptr)
        return false;
    value = pair->second;
    return true;
}

void Font::RebuildCharacterTables()
{
    m_DirectCharacters.assign(256, CharacterInfo());
    m_OtherCharacters.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); i++)
    {
        CharacterInfo& info = m_CharacterRects[i];
        // The position is written back to the stored list, so an entry without an index at
        // position 7 keeps index 7 from then on, even if the list is reordered later.
        if (info.index == -1)
            info.index = int(i);
        // Duplicates resolve differently on the two sides: assignment lets the later entry win,
        // while insert keeps the earlier one.
        if (UInt32(info.index) <= 255 && info.size == 0 && info.style == 0)
            m_DirectCharacters[size_t(info.index)] = info;
        else
            m_OtherCharacters.insert(info);
    }
}

void Font::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    m_GUIKerning.clear();
    m_KerningLookup.clear();
    // emplace keeps the first of two factors for the same character. With a start offset of 32, a
    // factor stored for 65 is filed under 33, matching CharacterToIndex.
    for (const std::pair<int, float>& k : m_PerCharacterKerning)
        m_KerningLookup.emplace(int(UInt32(k.first) - UInt32(m_AsciiStartOffset)), k.second); // stored values wrap
    RebuildCharacterTables();
    if (IsDynamicFont())
    {
        if (m_FontNames.empty())
        {
            FontError("Font does not contain font names!", kFontSource, 324);
            m_FontNames.push_back("Arial");
        }
        FontError("Dynamic Font Rendering is not supported on this platform!", kDynamicFontSource, 24);
        // The result is ignored, so a dynamic font without a Texture2D still finishes loading.
        ResetCachedTexture();
    }
}

bool Font::ResetCachedTexture()
{
    // The tables are emptied before the texture is looked at, so lookups forget the old glyphs
    // even when this answers false.
    m_CharacterRects.clear();
    RebuildCharacterTables();
    Texture2D* texture = dynamic_cast<Texture2D*>(m_Texture.Get());
    if (texture == nullptr)
        return false;
    texture->SetIsUnreloadable(true);
    if (texture->GetDataWidth() != int(m_AtlasWidth) || texture->GetDataHeight() != int(m_AtlasHeight))
    {
        if (!texture->CreateImage(int(m_AtlasWidth), int(m_AtlasHeight), 1, 0, 1))
            return false;
    }
    else
        texture->RebuildMipMapsAndUpload();
    // The atlas is cleared in memory too, so that a later upload of the image sends zeros as well.
    const size_t bytes = size_t(m_AtlasWidth) * m_AtlasHeight;
    // The byte count assumes one byte per texel, hence the format test, and the minimum keeps the
    // clear inside the image.
    if (texture->GetImageData() != nullptr && texture->GetTextureFormat() == 1)
        std::memset(texture->GetImageData(), 0, std::min<size_t>(bytes, texture->GetCompleteImageSize()));
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        std::vector<uint8_t> zeros(bytes, 0);
        device->UploadTextureSubData2D(texture->GetTextureID(), zeros.data(), int(zeros.size()), 0, 0, 0,
                                       int(m_AtlasWidth), int(m_AtlasHeight), 1);
    }
    TextMeshGenerator2::Flush();
    return true;
}

bool Font::CacheFontForText(const UInt16*, int, int, int)
{
    if (!IsDynamicFont())
        return true;
    // The reset is tried only for a missing texture, and it then finds no Texture2D either, so the
    // call fails.
    if (m_Texture.Get() == nullptr && !ResetCachedTexture())
        return false;
    // The null glyph source has no glyphs to add.
    return true;
}
