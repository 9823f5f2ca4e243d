/*
 * Lays out text into quads and cursor positions and keeps the results in a process-wide cache. Get
 * settles font and overrides, looks the key up, and on a miss builds a layout, runs Generate and
 * hands ownership to TextLayoutCache. Generate walks the characters once, placing each at the pen
 * and shifting finished lines or wrapped words afterwards. Slot i stands for character i
 * throughout: four vertices from 4 * i and one cursor position, with an extra slot for the end of
 * the text. References from Get last until the layout is collected or flushed.
 */
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GUI/GUIFont.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
const int kCollectAfterFrames = 6;
const int kAnyAnchor = 9;

float Round(float v)
{
    // Halves go up, towards positive infinity: 2.5 gives 3 and -3.5 gives -3, unlike std::round.
    return std::floor(v + 0.5f);
}

int HorizontalPart(int anchor)
{
    return anchor % 3;
}

// Leaves the anchor out so that a lookup for any anchor reaches the same entries. Equal hashes are
// not taken as equal keys; Matches compares the full key.
uint64_t HashKey(const UTF16String& text, int fontID, float wrapWidth, float tabSize, int fontSize,
                 int fontStyle)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint32_t v)
    {
        h ^= v;
        h *= 1099511628211ull;
    };
    uint32_t bits;
    mix((uint32_t)fontID);
    std::memcpy(&bits, &wrapWidth, 4);
    mix(bits);
    std::memcpy(&bits, &tabSize, 4);
    mix(bits);
    mix((uint32_t)fontSize);
    mix((uint32_t)fontStyle);
    mix((uint32_t)text.length);
    for (int i = 0; i < text.length; ++i)
        mix(text.text[i]);
    return h;
}
} // namespace

// Layouts in insertion order, indexed by a hash of every key but the anchor.
class TextLayoutCache
{
public:
    ~TextLayoutCache() { Flush(); }

    // Several layouts can match when the anchor is free. The lowest sequence number wins, so the
    // result doesn't depend on the order inside the hash index.
    TextMeshGenerator2* Find(uint64_t hash, const UTF16String& text, int fontID, int anchor, float wrapWidth,
                             float tabSize, int fontSize, int fontStyle)
    {
        TextMeshGenerator2* best = nullptr;
        auto range = m_Index.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it)
        {
            TextMeshGenerator2* layout = it->second;
            if ((best == nullptr || layout->m_Sequence < best->m_Sequence) &&
                layout->Matches(text, fontID, anchor, wrapWidth, tabSize, fontSize, fontStyle))
                best = layout;
        }
        return best;
    }

    // Takes ownership. m_KeyHash must be set by now, because the index files the layout under it.
    void Add(TextMeshGenerator2* layout)
    {
        layout->m_Sequence = m_NextSequence++;
        m_Layouts.push_back(layout);
        m_Index.emplace(layout->m_KeyHash, layout);
    }

    void GarbageCollect(int frame)
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_Layouts.size(); ++i)
        {
            TextMeshGenerator2* layout = m_Layouts[i];
            if (frame - layout->m_LastUsedFrame >= kCollectAfterFrames)
            {
                // The index entry is found through the layout's own hash, so it has to go before
                // the layout is deleted.
                RemoveFromIndex(layout);
                delete layout;
            }
            else
                m_Layouts[kept++] = layout;
        }
        m_Layouts.resize(kept);
    }

    void Flush()
    {
        for (TextMeshGenerator2* layout : m_Layouts)
            delete layout;
        m_Layouts.clear();
        m_Index.clear();
        m_DefaultFontID = 0;
    }

    size_t Size() const { return m_Layouts.size(); }

    int GetDefaultFontID()
    {
        // 0 doubles as not yet known, so a missing font is looked up again on each call.
        if (m_DefaultFontID == 0)
            m_DefaultFontID = GetGUIServices().GetBuiltinResource(ClassID(Font), "Arial.ttf");
        return m_DefaultFontID;
    }

private:
    void RemoveFromIndex(TextMeshGenerator2* layout)
    {
        auto range = m_Index.equal_range(layout->m_KeyHash);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == layout)
            {
                m_Index.erase(it);
                return;
            }
    }

    dynamic_array<TextMeshGenerator2*> m_Layouts{kMemFont};
    std::unordered_multimap<uint64_t, TextMeshGenerator2*> m_Index;
    uint64_t m_NextSequence = 0;
    int m_DefaultFontID = 0;
};

namespace
{
TextLayoutCache& GetCache()
{
    static TextLayoutCache cache;
    return cache;
}
} // namespace

int GetBuiltinGUIFontID()
{
    return GetCache().GetDefaultFontID();
}

TextMeshGenerator2::TextMeshGenerator2(const UTF16String& text, int fontID, int anchor, float wrapWidth,
                                       float tabSize, int fontSize, int fontStyle)
    : m_WrapWidth(wrapWidth), m_Anchor(anchor), m_TabSize(tabSize), m_FontID(fontID), m_FontSize(fontSize),
      m_FontStyle(fontStyle), m_Text(text), m_CursorPositions(kMemFont), m_Vertices(kMemFont),
      m_Indices(kMemFont)
{
}

TextMeshGenerator2::~TextMeshGenerator2()
{
    if (m_Mesh != 0)
        GetGUIServices().DestroyTextMesh(m_Mesh);
}

bool TextMeshGenerator2::Matches(const UTF16String& text, int fontID, int anchor, float wrapWidth,
                                 float tabSize, int fontSize, int fontStyle) const
{
    return m_FontID == fontID && (anchor == kAnyAnchor || m_Anchor == anchor) && m_WrapWidth == wrapWidth &&
           m_TabSize == tabSize && m_FontSize == fontSize && m_FontStyle == fontStyle && m_Text == text;
}

TextMeshGenerator2& TextMeshGenerator2::Get(const UTF16String& text, int fontID, int anchor, float wrapWidth,
                                            float tabSize, int fontSize, int fontStyle)
{
    TextLayoutCache& cache = GetCache();
    GUIServices& services = GetGUIServices();
    if (fontID == 0)
        fontID = cache.GetDefaultFontID();
    GUIFont* font = services.FindFont(fontID);
    bool overridden = false;
    // A missing font counts as not dynamic. Clearing the overrides before hashing makes such
    // requests share the layout without overrides.
    if (font == nullptr || !font->IsDynamic())
    {
        overridden = fontSize != 0 || fontStyle != 0;
        fontSize = 0;
        fontStyle = 0;
    }

    uint64_t hash = HashKey(text, fontID, wrapWidth, tabSize, fontSize, fontStyle);
    int frame = services.GetFrameCount();
    if (TextMeshGenerator2* found =
            cache.Find(hash, text, fontID, anchor, wrapWidth, tabSize, fontSize, fontStyle))
    {
        found->m_LastUsedFrame = frame;
        return *found;
    }

    // Reached on a miss, so a text requested every frame warns when its layout is made and not on
    // each call.
    if (overridden)
        LogMessage("Font size and style overrides are only supported for dynamic fonts.", 0,
                   "Runtime/GUI/TextMeshGenerator2", __LINE__, kLogModeWarning);

    TextMeshGenerator2* layout = new TextMeshGenerator2(text, fontID, anchor == kAnyAnchor ? 0 : anchor,
                                                        wrapWidth, tabSize, fontSize, fontStyle);
    layout->m_KeyHash = hash;
    layout->m_LastUsedFrame = frame;
    layout->Generate(font != nullptr ? font : layout->GetFont());
    cache.Add(layout);
    return *layout;
}

void TextMeshGenerator2::GarbageCollect()
{
    GetCache().GarbageCollect(GetGUIServices().GetFrameCount());
}

void TextMeshGenerator2::Flush()
{
    GetCache().Flush();
}

size_t TextMeshGenerator2::GetCacheSize()
{
    return GetCache().Size();
}

GUIFont* TextMeshGenerator2::GetFont() const
{
    GUIServices& services = GetGUIServices();
    if (GUIFont* font = services.FindFont(m_FontID))
        return font;
    return services.FindFont(GetCache().GetDefaultFontID());
}

float TextMeshGenerator2::GetLineHeight() const
{
    GUIFont* font = GetFont();
    return font != nullptr ? Round(font->GetLineSpacing(m_FontSize)) : 0.0f;
}

// Collapses a character without a glyph to one point. Its slot stays, so that vertices keep lining
// up with character indices.
void TextMeshGenerator2::SetSlotPoint(int slot, float x, float y)
{
    for (int k = 0; k < 4; ++k)
        m_Vertices[slot * 4 + k] = TextVertex{x, y, 0.0f, 0.0f, 0.0f};
}

void TextMeshGenerator2::OffsetSlot(int slot, float dx, float dy)
{
    for (int k = 0; k < 4; ++k)
    {
        m_Vertices[slot * 4 + k].x += dx;
        m_Vertices[slot * 4 + k].y += dy;
    }
    m_CursorPositions[slot].x += dx;
    m_CursorPositions[slot].y += dy;
}

void TextMeshGenerator2::AlignLine(float lineWidth, int firstSlot, int slotCount)
{
    int horizontal = HorizontalPart(m_Anchor);
    if (horizontal == 0 || slotCount <= 0)
        return;
    float dx = horizontal == 2 ? -lineWidth : Round(-lineWidth * 0.5f);
    for (int slot = firstSlot; slot < firstSlot + slotCount; ++slot)
        OffsetSlot(slot, dx, 0.0f);
}

// Text too long for 16-bit vertex indices is cut to kMaxCharacters: (16382 + 1) * 4 = 65532
// vertices still fit, one more character would not. Without a font the loop still runs, with
// advances and line height 0.
void TextMeshGenerator2::Generate(GUIFont* font)
{
    // The text copy is the key; the laid-out characters may be fewer.
    const int n = (int64_t)(m_Text.length + 1) * 4 > 65535 ? kMaxCharacters : m_Text.length;
    const uint16_t* text = m_Text.text;
    if (font != nullptr)
        font->CacheCharacters(text, n, m_FontSize, m_FontStyle);

    GUIServices& services = GetGUIServices();
    if (m_Mesh == 0)
        m_Mesh = services.CreateTextMesh();
    m_Vertices.resize((size_t)(n + 1) * 4);
    m_CursorPositions.resize((size_t)n + 1);
    m_Indices.clear();
    m_Indices.reserve((size_t)n * 6);

    const float lineHeight = font != nullptr ? Round(font->GetLineSpacing(m_FontSize)) : 0.0f;
    const bool wrap = m_WrapWidth != 0.0f;
    size_t kerningCount = 0;
    const bool kerning =
        font != nullptr && font->GetKerningPairs(kerningCount) != nullptr && kerningCount != 0;
    const int ownSize = font != nullptr ? font->GetFontSize() : 0;

    // lineWidth holds what counts towards the line so far; spaces wait in pendingWhitespace until
    // a glyph follows them, so trailing ones are left out.
    float x = 0, y = 0, lineWidth = 0, widest = 0, pendingWhitespace = 0, wordWidth = 0;
    // Where the current whitespace run and the current word begin. A wrap measures the old line up
    // to the first and moves the word back by the second.
    float whitespaceStartX = 0, wordStartX = 0;
    int lineStart = 0, wordStart = 0;

    // The pass at i == n works like a last line feed: it closes the final line, which also gives
    // empty text one line of height.
    for (int i = 0; i <= n; ++i)
    {
        m_CursorPositions[i] = Vector2f(x, y);
        uint16_t c = i < n ? text[i] : 0;
        if (i == n || c == 10)
        {
            SetSlotPoint(i, x, y);
            AlignLine(lineWidth, lineStart, i - lineStart + 1);
            widest = std::max(widest, lineWidth);
            y += lineHeight;
            x = 0;
            pendingWhitespace = 0;
            lineWidth = 0;
            // wordStartX and wordWidth may stay stale here: while wordStart equals lineStart, a
            // wrap sets both again before using them.
            lineStart = wordStart = i + 1;
        }
        else if (c == 32)
        {
            SetSlotPoint(i, x, y);
            float advance = font != nullptr ? font->GetCharacterAdvance(c, m_FontSize, m_FontStyle) : 0.0f;
            // The first space of a run sets its start. A space past the wrap width doesn't break
            // the line; the next glyph does.
            if (pendingWhitespace == 0)
                whitespaceStartX = x;
            wordStart = i + 1;
            x += advance;
            pendingWhitespace += advance;
            wordStartX = x;
            wordWidth = 0;
        }
        else if (c == 9)
        {
            if (pendingWhitespace == 0)
                whitespaceStartX = x;
            float quotient = m_TabSize != 0.0f ? x / m_TabSize : 0.0f;
            // With tab size 16, x 10 gives 0 + 1 = 1 and stop 16, while x 16 gives stop 32. The
            // subtraction makes the cast round down for a negative x, which kerning can cause.
            float stop = ((float)(int)(quotient < 0 ? quotient - 0.99999994f : quotient) + 1.0f) * m_TabSize;
            if (wrap && stop > m_WrapWidth)
            {
                AlignLine(lineWidth, lineStart, i - lineStart);
                widest = std::max(widest, lineWidth);
                SetSlotPoint(i, x, y);
                x = m_TabSize;
                lineWidth = m_TabSize;
                y += lineHeight;
                lineStart = wordStart = i + 1;
                pendingWhitespace = 0;
            }
            else
            {
                x = stop;
                lineWidth = stop;
                SetSlotPoint(i, x, y);
                pendingWhitespace = 0;
                wordWidth = 0;
                wordStart = i + 1;
                wordStartX = x;
            }
        }
        else
        {
            Rectf vr, uv;
            bool rotated = false;
            float advance = 0.0f;
            if (font != nullptr)
            {
                font->GetCharacterRenderInfo(c, m_FontSize, m_FontStyle, vr, uv, rotated);
                advance = Round(font->GetCharacterAdvance(c, m_FontSize, m_FontStyle));
            }
            vr = Rectf(Round(vr.x), Round(vr.y), Round(vr.width), Round(vr.height));
            float k;
            if (kerning && i > 0 && font->FindKerning(text[i - 1], c, k))
            {
                // Kerning moves the pen but is not added to lineWidth. A size of 0 takes k as it
                // is; at size 32 on a font of size 16, -1.4 becomes Round(-2.8) = -3.
                x += m_FontSize == 0 || ownSize == 0 ? k : Round(k * (float)m_FontSize / (float)ownSize);
            }
            TextVertex* v = &m_Vertices[(size_t)i * 4];
            float left = x + vr.x, right = x + vr.x + vr.width, top = y - vr.y, bottom = y - vr.y - vr.height;
            v[0] = TextVertex{left, top, 0.0f, uv.x, uv.y + uv.height};
            v[1] = TextVertex{right, top, 0.0f, uv.x + uv.width, uv.y + uv.height};
            v[2] = TextVertex{right, bottom, 0.0f, uv.x + uv.width, uv.y};
            v[3] = TextVertex{left, bottom, 0.0f, uv.x, uv.y};
            if (rotated)
            {
                std::swap(v[0].u, v[2].u);
                std::swap(v[0].v, v[2].v);
            }
            uint16_t b = (uint16_t)(i * 4);
            const uint16_t quad[6] = {(uint16_t)(b + 1), (uint16_t)(b + 2), b,
                                      (uint16_t)(b + 2), (uint16_t)(b + 3), b};
            m_Indices.insert(m_Indices.end(), quad, quad + 6);

            // The glyph was already placed on the old line, so a wrap moves slots wordStart to i.
            // For "aa aa" at wrap width 40, the second word starts at 25 and its second glyph
            // would end at 45: both slots go back by 25 and down one line, and the pen drops from
            // 35 to 10.
            if (wrap && x + advance > m_WrapWidth)
            {
                // The word began the line, so there is no space to break at and the break falls
                // right before this glyph: "aaaaa" at width 25 breaks at i = 2, x = 20.
                if (wordStart == lineStart)
                {
                    wordWidth = 0;
                    wordStart = i;
                    whitespaceStartX = wordStartX = x;
                }
                // Ends the old line before the whitespace, but shifts the space slots along with
                // it. The moved word is aligned when its own line ends.
                AlignLine(whitespaceStartX, lineStart, wordStart - lineStart);
                for (int slot = wordStart; slot <= i; ++slot)
                    OffsetSlot(slot, -wordStartX, lineHeight);
                widest = std::max(widest, whitespaceStartX);
                x -= wordStartX;
                y += lineHeight;
                pendingWhitespace = 0;
                // The new line starts with the word's earlier glyphs; glyph i is added below.
                lineWidth = wordWidth;
                wordStartX = 0;
                lineStart = wordStart;
            }
            x += advance;
            wordWidth += advance;
            lineWidth += pendingWhitespace + advance;
            pendingWhitespace = 0;
        }
    }

    float width = Round(widest);
    m_Bounds.y = 0;
    m_Bounds.height = y;
    m_Bounds.width = width;
    int horizontal = HorizontalPart(m_Anchor);
    m_Bounds.x = horizontal == 0 ? 0.0f : horizontal == 1 ? -Round(widest * 0.5f) : -width;

    if (m_Mesh != 0)
        services.SetTextMeshData(m_Mesh, m_Vertices.data(), (int)m_Vertices.size(), m_Indices.data(),
                                 (int)m_Indices.size());
}

// Gives the point where layout position (0, 0) goes. Lines were already shifted around x 0, so a
// right anchor takes the rectangle's right edge without subtracting the width; the height is
// subtracted because lines run down from y 0.
Vector2f TextMeshGenerator2::GetTextOffset(const Rectf& r) const
{
    float h = m_Bounds.height;
    float x;
    switch (m_Anchor)
    {
    case 1:
    case 4:
        x = Round(r.x + r.width * 0.5f);
        break;
    case 7:
        x = Round((r.x + r.x + r.width) * 0.5f);
        break;
    case 2:
    case 5:
    case 8:
        x = Round(r.x + r.width);
        break;
    default:
        x = Round(r.x);
        break;
    }
    float y;
    if (m_Anchor >= 3 && m_Anchor <= 5)
        y = (r.y + (r.y + r.height) - h) * 0.5f;
    else if (m_Anchor >= 6 && m_Anchor <= 8)
        y = r.y + r.height - h;
    else
        y = r.y;
    return Vector2f(x, Round(y));
}

Vector2f TextMeshGenerator2::GetCursorPosition(const Rectf& rect, int index) const
{
    int last = (int)m_CursorPositions.size() - 1;
    if (last < 0)
        return GetTextOffset(rect);
    int clamped = std::max(0, std::min(index, std::min(m_Text.length, last)));
    return GetTextOffset(rect) + m_CursorPositions[clamped];
}

// Binary search, possible because positions follow reading order. In "ab\ncd" with first-line
// entries at x 0, 10 and 20, a point at x 12 finds entry 2 too far (12 < 15), entry 0 too near (12
// > 5), and returns entry 1.
int TextMeshGenerator2::GetCursorIndex(const Rectf& rect, const Vector2f& point) const
{
    Vector2f p = point - GetTextOffset(rect);
    float lineHeight = GetLineHeight();
    int count = (int)m_CursorPositions.size();
    int lo = 0, hi = count - 1;
    while (lo <= hi)
    {
        int mid = (lo + hi) / 2;
        const Vector2f& e = m_CursorPositions[mid];
        int compare;
        if (e.y <= p.y - lineHeight)
            compare = -1;
        else if (p.y < e.y)
            compare = 1;
        else
        {
            // A neighbour on another line is replaced by a far x, so the first and last entries of
            // a line catch points beside it.
            const Vector2f& next = m_CursorPositions[mid + 1 < count ? mid + 1 : mid];
            const Vector2f& prev = m_CursorPositions[mid > 0 ? mid - 1 : 0];
            if (p.x > (e.x + (next.y == e.y ? next.x : 10000.0f)) * 0.5f)
                compare = -1;
            else if (p.x < (e.x + (prev.y == e.y ? prev.x : -10000.0f)) * 0.5f)
                compare = 1;
            else
                return mid;
        }
        if (compare < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // Points below the text leave hi at the last entry; points above it leave -1, which becomes 0.
    return std::max(hi, 0);
}

void TextMeshGenerator2::Render(int pass)
{
    // Drawing renews the layout as a lookup does, so one that is drawn without Get isn't collected
    // as unused.
    m_LastUsedFrame = GetGUIServices().GetFrameCount();
    if (m_Mesh != 0)
        GetGUIServices().DrawTextMesh(m_Mesh, pass);
}
