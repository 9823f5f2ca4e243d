#pragma once

#include "Runtime/GUI/GUIServices.h"
#include "Runtime/GUI/UTF16String.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/dynamic_array.h"

class GUIFont;

// One cached text layout: a string laid out with a font, size, style, anchor, wrap width and tab size
// into one quad per character, the cursor positions of every character boundary and the bounding box.
// Layouts live in a process-wide cache and are dropped after six frames without use. Main thread only.
class TextMeshGenerator2
{
public:
    // The cached layout for these inputs, made on a miss. Anchor 9 matches a layout of any anchor.
    static TextMeshGenerator2& Get(const UTF16String& text, int fontID, int anchor, float wrapWidth,
                                   float tabSize, int fontSize, int fontStyle);
    // Destroys every layout unused for six frames or more.
    static void GarbageCollect();
    // Destroys every cached layout.
    static void Flush();
    static size_t GetCacheSize();

    Vector2f GetTextOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndex(const Rectf& rect, const Vector2f& point) const;
    void Render(int pass);
    // The layout's font while it exists, else the default font (null when there is none).
    GUIFont* GetFont() const;

    const Rectf& GetBounds() const { return m_Bounds; }
    Vector2f GetSize() const { return Vector2f(m_Bounds.width, m_Bounds.height); }
    const UTF16String& GetText() const { return m_Text; }
    int GetAnchor() const { return m_Anchor; }
    const dynamic_array<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    const dynamic_array<TextVertex>& GetVertices() const { return m_Vertices; }
    const dynamic_array<uint16_t>& GetIndices() const { return m_Indices; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }

    // The characters of a layout at most: longer texts are cut.
    static const int kMaxCharacters = 16382;

private:
    TextMeshGenerator2(const UTF16String& text, int fontID, int anchor, float wrapWidth, float tabSize,
                       int fontSize, int fontStyle);
    ~TextMeshGenerator2();
    TextMeshGenerator2(const TextMeshGenerator2&) = delete;
    TextMeshGenerator2& operator=(const TextMeshGenerator2&) = delete;

    void Generate(GUIFont* font);
    void AlignLine(float lineWidth, int firstSlot, int slotCount);
    void OffsetSlot(int slot, float dx, float dy);
    void SetSlotPoint(int slot, float x, float y);
    float GetLineHeight() const;
    bool Matches(const UTF16String& text, int fontID, int anchor, float wrapWidth, float tabSize,
                 int fontSize, int fontStyle) const;

    friend class TextLayoutCache;

    float m_WrapWidth;
    int m_Anchor;
    float m_TabSize;
    int m_FontID;
    int m_FontSize;
    int m_FontStyle;
    Rectf m_Bounds;
    UTF16String m_Text;
    int m_Mesh = 0;
    dynamic_array<Vector2f> m_CursorPositions;
    dynamic_array<TextVertex> m_Vertices;
    dynamic_array<uint16_t> m_Indices;
    int m_LastUsedFrame = 0;
    uint64_t m_KeyHash = 0;
    uint64_t m_Sequence = 0;
};

// The built-in font of the GUI, looked up once (0 when missing).
int GetBuiltinGUIFontID();
