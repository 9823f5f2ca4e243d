/*
 * Turns a text into quads in buffers that the caller provides. Line widths are measured first,
 * because the block's size and anchor fix where the pen starts and each line's width fixes its
 * alignment shift. A second pass then moves the pen through the units and writes vertices and
 * indices. Generate does not cache the glyphs itself, so CacheFontForText is called before it with
 * the same text, size and style.
 */
#include "Runtime/Filters/Misc/TextQuadGenerator.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Utilities/UTF8.h"

#include <cmath>
#include <cstring>

namespace
{
// Looked up by name once it exists, then kept.
Font* BuiltinFont()
{
    static PPtr<Font> font;
    Font* found = font.Get();
    // A failed lookup leaves the pointer empty, so the next call tries again.
    if (found == nullptr)
    {
        found = dynamic_cast<Font*>(GetBuiltinFont("Arial.ttf"));
        font = PPtr<Font>(found);
    }
    return found;
}

// Writes 12 bytes of position and then 8 of texture coordinates. With a null uv the last 8 bytes
// keep whatever the buffer held. Copying bytewise asks no alignment of the buffer.
void PutVertex(uint8_t* vertices, int index, float x, float y, float z, const float* uv)
{
    uint8_t* p = vertices + size_t(index) * 20;
    const float position[3] = {x, y, z};
    std::memcpy(p, position, 12);
    if (uv)
        std::memcpy(p + 12, uv, 8);
}
} // namespace

Font* TextQuadGenerator::GetFont() const
{
    return m_Font ? m_Font : BuiltinFont();
}

// The earlier text is replaced even when the conversion fails.
void TextQuadGenerator::SetText(const std::string& utf8)
{
    dynamic_array<UTF16> units;
    if (UTF8StringToUTF16Vector(utf8, units))
        m_Text.assign(units.begin(), units.end());
    else
        m_Text.clear();
}

int TextQuadGenerator::GetLayoutLength() const
{
    // 16-bit indices name 65536 vertices: only the first units that fit are laid out.
    return int(m_Text.size() < size_t(kMaxUnits) ? m_Text.size() : size_t(kMaxUnits));
}

// lineSpacing is a factor on the font's own spacing. At its default of 0 the height is 0 and all
// lines share one baseline.
float TextQuadGenerator::GetLineHeight() const
{
    Font* font = GetFont();
    return (font ? font->GetLineSpacing(fontSize) : 0.0f) * lineSpacing * characterSize;
}

float TextQuadGenerator::NextTabStop(float x) const
{
    // Without a tab width there are no stops: the tab stays at the pen.
    if (!(tabWidth != 0.0f))
        return x;
    // A pen exactly on a positive stop moves to the next one: with width 8, x = 8 gives q = 1, n =
    // 2 and 16. Truncation rounds toward zero, so negative values are first lowered by just under
    // 1: x = -9 gives -1.125, then about -2.125, n = -1 and the stop -8.
    float q = x / tabWidth;
    if (q < 0.0f)
        q -= 0.99999994f;
    const float n = std::trunc(q) + 1.0f;
    return tabWidth * n;
}

// Whitespace waits in pending until a character follows, so trailing blanks add no width: with
// advances of 10 and 6, "AB " measures 16. next is always greater than start, which lets Block's
// loop end, and it can be one past the length when the last line has no line feed.
float TextQuadGenerator::MeasureLine(int start, int& next) const
{
    const int length = GetLayoutLength();
    if (start >= length || m_Text[size_t(start)] == 10)
    {
        next = start + 1;
        return 0.0f;
    }
    Font* font = GetFont();
    float total = 0.0f, pending = 0.0f;
    int i = start;
    for (; i < length && m_Text[size_t(i)] != 10; i++)
    {
        const uint16_t u = m_Text[size_t(i)];
        if (u == 9)
            pending += NextTabStop(total + pending);
        else if (u == 32)
            pending += font ? font->GetCharacterWidth(32, fontSize, fontStyle) : 0.0f;
        else
        {
            total +=
                (pending + (font ? font->GetCharacterWidth(u, fontSize, fontStyle) : 0.0f)) * characterSize;
            pending = 0.0f;
        }
    }
    next = i + 1;
    return total;
}

bool TextQuadGenerator::CacheFontForText()
{
    Font* font = GetFont();
    return font && font->CacheFontForText(m_Text.data(), GetLayoutLength(), fontSize, fontStyle);
}

// x0 and y0 are the block's left and top edges, with y pointing up. The anchor counts row by row
// from the top left: 5 is column 2, row 1, so a 16 x 40 block gets x0 = -16 and y0 = 20. Empty
// text has no lines and gives a zero size.
void TextQuadGenerator::Block(float& width, float& height, float& x0, float& y0) const
{
    const int length = GetLayoutLength();
    int lines = 0;
    width = 0.0f;
    for (int position = 0; position < length;)
    {
        int next = 0;
        const float w = MeasureLine(position, next);
        width = w > width ? w : width;
        lines++;
        position = next;
    }
    height = GetLineHeight() * float(lines);
    const int column = anchor % 3, row = anchor / 3;
    x0 = column == 0 ? 0.0f : (column == 1 ? -width / 2.0f : -width);
    y0 = row == 0 ? 0.0f : (row == 1 ? height / 2.0f : height);
}

void TextQuadGenerator::GetBounds(Vector3f& center, Vector3f& extent)
{
    // Unlike Generate, this caches the characters itself before measuring.
    CacheFontForText();
    float w, h, x0, y0;
    Block(w, h, x0, y0);
    center = Vector3f((x0 + x0 + w) / 2.0f, (y0 - h + y0) / 2.0f, offsetZ);
    extent = Vector3f(w / 2.0f, h / 2.0f, 0.0f);
}

void TextQuadGenerator::Generate(uint8_t* vertices, uint16_t* indices, int& vertexCount, int& indexCount,
                                 Vector3f& center, Vector3f& extent)
{
    float w, h, x0, y0;
    Block(w, h, x0, y0);
    center = Vector3f((x0 + x0 + w) / 2.0f, (y0 - h + y0) / 2.0f, offsetZ);
    extent = Vector3f(w / 2.0f, h / 2.0f, 0.0f);
    // The counts are reset before the font check, so without a font the caller gets an empty
    // layout.
    vertexCount = indexCount = 0;
    Font* font = GetFont();
    if (font == nullptr)
        return;
    const bool snap = pixelCorrect && !font->IsGridFont();
    auto snapped = [snap](float v) { return snap ? std::floor(v + 0.5f) : v; };
    float px = x0, py = y0;
    const float z = offsetZ;
    bool lineStart = true;
    const int length = GetLayoutLength();
    for (int i = 0; i < length; i++)
    {
        const uint16_t u = m_Text[size_t(i)];
        if (lineStart)
        {
            int next = 0;
            // The shift is relative to the widest line, which itself gets none.
            const float lineWidth = MeasureLine(i, next);
            if (alignment == 1)
                px += (w - lineWidth) / 2.0f;
            else if (alignment == 2)
                px += w - lineWidth;
            lineStart = false;
        }
        const int v = vertexCount;
        // Whitespace still takes four vertices, so the vertices of unit i always start at 4 x i.
        if (u == 32 || u == 9 || u == 10)
        {
            // Stops are counted from the block's left edge, not from where the aligned line
            // begins.
            if (u == 9)
                px = x0 + NextTabStop(px - x0);
            else if (u == 10)
            {
                px = x0;
                py -= GetLineHeight();
                lineStart = true;
            }
            // The tab and line feed have already moved the pen here, while the space moves it only
            // afterwards.
            for (int k = 0; k < 4; k++)
                PutVertex(vertices, v + k, snapped(px), snapped(py), z, nullptr);
            if (u == 32)
                px += font->GetCharacterWidth(32, fontSize, fontStyle) * characterSize;
        }
        else
        {
            Rectf vert, uv;
            bool transposed = false;
            font->GetCharacterRenderInfo(unsigned(u), fontSize, fontStyle, vert, uv, transposed);
            vert = Rectf(vert.x * characterSize, vert.y * characterSize, vert.width * characterSize,
                         vert.height * characterSize);
            // Kerning moves the pen itself, so the rest of the line shifts along with this quad.
            if (i > 0 && font->HasKerningValues())
                if (const FontKerningValues::Entry* pair = font->FindKerningPair(m_Text[size_t(i - 1)], u))
                    px += pair->second * characterSize;
            // The first two corners take the far v edge and the last two the near one: y = 0.25
            // with height 0.25 gives 0.5, then 0.25.
            const float uv0[2] = {uv.x, uv.y + uv.height};
            const float uv1[2] = {uv.x + uv.width, uv.y + uv.height};
            const float uv2[2] = {uv.x + uv.width, uv.y};
            const float uv3[2] = {uv.x, uv.y};
            PutVertex(vertices, v, snapped(px + vert.x), snapped(py + vert.y), z, uv0);
            PutVertex(vertices, v + 1, snapped(px + vert.x + vert.width), snapped(py + vert.y), z, uv1);
            PutVertex(vertices, v + 2, snapped(px + vert.x + vert.width), snapped(py + vert.y + vert.height),
                      z, uv2);
            PutVertex(vertices, v + 3, snapped(px + vert.x), snapped(py + vert.y + vert.height), z, uv3);
            // Two triangles share the edge between corners 2 and 0. The casts hold because the
            // layout length is capped: the highest index is 16383 x 4 - 1 = 65531.
            const uint16_t quad[6] = {uint16_t(v + 1), uint16_t(v + 2), uint16_t(v),
                                      uint16_t(v + 2), uint16_t(v + 3), uint16_t(v)};
            std::memcpy(indices + indexCount, quad, sizeof(quad));
            indexCount += 6;
            px += font->GetCharacterWidth(unsigned(u), fontSize, fontStyle) * characterSize;
            // Rounding the pen as well makes the next glyph start from a whole position.
            if (snap)
                px = std::floor(px + 0.5f);
        }
        vertexCount += 4;
    }
}
