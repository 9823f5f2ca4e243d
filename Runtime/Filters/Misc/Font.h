#pragma once

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/GUIFont.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/RectSerializeTraits.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Material;
class Texture;

// One character of a font's table: its table index (-1: its position in the stored list), texture
// rectangle, quad rectangle relative to the pen (font units) and advance; size and style name a glyph
// variant of a dynamic font.
struct CharacterInfo
{
    int index = -1;
    Rectf uv;
    Rectf vert;
    float width = 0.0f;
    int size = 0;
    int style = 0;

    static const char* GetTypeString() { return "CharacterInfo"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        UInt32 stored = UInt32(index);
        transfer.Transfer(stored, "index");
        index = int(stored);
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
    }
    // Key of the other-characters table: index as unsigned, then size, then style.
    bool operator<(const CharacterInfo& o) const
    {
        if (UInt32(index) != UInt32(o.index))
            return UInt32(index) < UInt32(o.index);
        if (size != o.size)
            return size < o.size;
        return style < o.style;
    }
};

// Kerning pairs (previous, current) -> extra advance, kept in their stored order; ordered and compared by
// the low bytes of the two codes taken as signed bytes.
struct FontKerningValues
{
    typedef std::pair<std::pair<UInt16, UInt16>, float> Entry;
    std::vector<Entry> entries;

    static const char* GetTypeString() { return "map"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(entries);
    }
};

// The font asset: glyph texture, character table (grid or rect), kerning and line spacing. Dynamic
// fonts (m_ConvertCase -2) have no glyph source here and stay empty.
class Font : public NamedObject, public GUIFont
{
    REGISTER_DERIVED_CLASS(Font, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Font)

public:
    enum
    {
        kDynamicFont = -2,
        kUpperCase = 1,
        kLowerCase = 2
    };

    Font(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Reset() override;

    int CharacterToIndex(unsigned character) const;
    void GetCharacterRenderInfo(unsigned character, int size, int style, Rectf& vert, Rectf& uv,
                                bool& transposed) const;
    float GetCharacterWidth(unsigned character, int size = 0, int style = 0) const;
    float GetTabWidth() const;
    float GetLineSpacing(int size) const;
    float GetTexturePixelScale() const override;
    // The stored entry of the pair, or null.
    const FontKerningValues::Entry* FindKerningPair(UInt16 previous, UInt16 current) const;
    bool HasKerningValues() const { return !m_KerningValues.entries.empty(); }
    bool CacheFontForText(const UInt16* text, int length, int size = 0, int style = 0);
    void RebuildCharacterTables();
    bool ResetCachedTexture();

    bool IsGridFont() const { return m_GridFont; }
    bool IsDynamicFont() const { return m_ConvertCase == kDynamicFont; }

    // GUIFont.
    int GetInstanceID() const override { return NamedObject::GetInstanceID(); }
    bool IsDynamic() const override { return IsDynamicFont(); }
    int GetFontSize() const override { return m_FontSize; }
    float GetLineSpacing() const override { return m_LineSpacing; }
    void CacheCharacters(const uint16_t* text, int length, int size, int style) override
    {
        CacheFontForText(text, length, size, style);
    }
    void GetCharacterRenderInfo(uint16_t c, int size, int style, Rectf& vertices, Rectf& uvs,
                                bool& rotated) const override
    {
        GetCharacterRenderInfo(unsigned(c), size, style, vertices, uvs, rotated);
    }
    float GetCharacterAdvance(uint16_t c, int size, int style) const override
    {
        return GetCharacterWidth(unsigned(c), size, style);
    }
    const GUIKerningPair* GetKerningPairs(size_t& count) const override;
    bool FindKerning(uint16_t left, uint16_t right, float& value) const override;
    int GetTextureID() const override { return m_Texture.GetInstanceID(); }
    int GetMaterialID() const override { return m_DefaultMaterial.GetInstanceID(); }

    // Fields, set directly by loaders, the builder and tests (FinishLoading derives the tables).
    // Arrays of the font's own data, under the Font label.
    template <class T> using FontArray = std::vector<T, STLAllocator<T>>;

    FontKerningValues m_KerningValues;
    FontArray<std::pair<int, float>> m_PerCharacterKerning;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int m_AsciiStartOffset = 0;
    int m_FontCountX = 16;
    int m_FontCountY = 16;
    int m_FontSize = 0;
    int m_ConvertCase = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    bool m_GridFont = true;
    FontArray<CharacterInfo> m_CharacterRects;
    FontArray<char> m_FontData;
    FontArray<std::string> m_FontNames;
    unsigned m_DefaultStyle = 0;
    float m_Ascent = 0.0f;

protected:
    ~Font() override;

private:
    const CharacterInfo* FindCharacter(int index, int size, int style) const;
    void DropOverrides(int& size, int& style, int line) const;

    std::map<int, float> m_KerningLookup;
    std::set<CharacterInfo> m_OtherCharacters;
    FontArray<CharacterInfo> m_DirectCharacters;
    mutable std::vector<GUIKerningPair> m_GUIKerning;
    unsigned m_AtlasWidth = 256, m_AtlasHeight = 256;
};

void RegisterClass_Font();
