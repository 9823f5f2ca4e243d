#pragma once

#include "Runtime/Math/Rect.h"
#include <cstddef>
#include <cstdint>

// A kerning adjustment of the pair (left, right); a font keeps them sorted by (left, right).
struct GUIKerningPair
{
    uint16_t left;
    uint16_t right;
    float value;
};

// What the GUI text code needs of a font. The font subsystem implements it for its Font objects; tests
// describe a font of their own.
class GUIFont
{
public:
    virtual ~GUIFont() {}

    virtual int GetInstanceID() const = 0;
    // Dynamic fonts render any size and style on request.
    virtual bool IsDynamic() const { return false; }
    // The font's own size (0 when unknown) and its line spacing at that size.
    virtual int GetFontSize() const = 0;
    virtual float GetLineSpacing() const = 0;
    // Makes the characters of text ready at the size and style (dynamic fonts).
    virtual void CacheCharacters(const uint16_t* /*text*/, int /*length*/, int /*size*/, int /*style*/) {}
    // Vertex rectangle, texture rectangle and rotated flag of a character.
    virtual void GetCharacterRenderInfo(uint16_t c, int size, int style, Rectf& vertices, Rectf& uvs,
                                        bool& rotated) const = 0;
    virtual float GetCharacterAdvance(uint16_t c, int size, int style) const = 0;
    // The sorted kerning table (null and 0 for none).
    virtual const GUIKerningPair* GetKerningPairs(size_t& count) const
    {
        count = 0;
        return nullptr;
    }
    virtual float GetTexturePixelScale() const { return 1.0f; }
    // The font texture, else the material whose "_MainTex" is used (instance IDs, 0 for none).
    virtual int GetTextureID() const { return 0; }
    virtual int GetMaterialID() const { return 0; }

    // Line spacing at a size: scaled by size / own size when both are non-zero.
    float GetLineSpacing(int size) const
    {
        int own = GetFontSize();
        float spacing = GetLineSpacing();
        return size != 0 && own != 0 ? spacing * (float)size / (float)own : spacing;
    }
    // The adjustment of the pair, when the table has it (a font may match pairs its own way).
    virtual bool FindKerning(uint16_t left, uint16_t right, float& value) const;
};
