#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <string>

class Font;

// Lays a UTF-16 text out into textured quads (4 vertices of position and uv, 6 indices per unit) with
// line breaks, tab stops, per-line alignment, a nine-way anchor, kerning and optional pixel snapping.
class TextQuadGenerator
{
public:
    // Units of 16-bit indices a layout can name: 4 vertices each.
    static const int kMaxUnits = 16383;

    TextQuadGenerator() = default;

    void SetFont(Font* font) { m_Font = font; }
    // The font, else the built-in "Arial.ttf".
    Font* GetFont() const;
    // An illegal UTF-8 sequence gives an empty text.
    void SetText(const std::string& utf8);
    void SetText(const uint16_t* units, size_t count) { m_Text.assign(units, units + count); }

    float GetLineHeight() const;
    float NextTabStop(float x) const;
    // The width of the line from start and the position after it.
    float MeasureLine(int start, int& next) const;
    bool CacheFontForText();
    void GetBounds(Vector3f& center, Vector3f& extent);
    // vertices: 20 bytes each; room for 4 vertices and 6 indices per unit.
    void Generate(uint8_t* vertices, uint16_t* indices, int& vertexCount, int& indexCount, Vector3f& center,
                  Vector3f& extent);
    // Units laid out: at most kMaxUnits.
    int GetLayoutLength() const;

    float offsetZ = 0.0f;
    int16_t alignment = 0;
    int16_t anchor = 0;
    float characterSize = 1.0f;
    float lineSpacing = 0.0f;
    float tabWidth = 0.0f;
    bool pixelCorrect = false;
    int fontSize = 0;
    int fontStyle = 0;

private:
    void Block(float& width, float& height, float& x0, float& y0) const;

    dynamic_array<uint16_t> m_Text;
    Font* m_Font = nullptr;
};
