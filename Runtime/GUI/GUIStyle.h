#pragma once

#include "Runtime/GUI/UTF16String.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

class GUIFont;
class TextMeshGenerator2;

struct GUIStyleState
{
    int background = 0; // texture instance ID, 0 for none
    ColorRGBAf textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct RectOffset
{
    int left = 0, right = 0, top = 0, bottom = 0;

    Rectf Add(const Rectf& r) const
    {
        return Rectf(r.x - left, r.y - top, r.width + left + right, r.height + top + bottom);
    }
    Rectf Remove(const Rectf& r) const
    {
        return Rectf(r.x + left, r.y + top, r.width - left - right, r.height - top - bottom);
    }
    float Horizontal() const { return (float)(left + right); }
    float Vertical() const { return (float)(top + bottom); }
};

// The native record of a script-side GUI style: how a control's background, image and text are measured
// and drawn in each interaction state. Main thread only, inside GUI passes.
class GUIStyle
{
public:
    enum State
    {
        kNormal,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused,
        kStateCount
    };
    enum ImagePosition
    {
        kImageLeft = 0,
        kImageAbove = 1,
        kImageOnly = 2,
        kTextOnly = 3,
    };

    GUIStyleState m_States[kStateCount];
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    int m_Font = 0;
    int m_Alignment = 0;
    bool m_WordWrap = false;
    int m_Clipping = 0;
    int m_ImagePosition = kImageLeft;
    Vector2f m_ContentOffset;
    Vector2f m_ClipOffset;
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    int m_FontSize = 0;
    int m_FontStyle = 0;

    void Draw(const Rectf& position, const UTF16String& content, int image, bool hover, bool active, bool on,
              bool keyboardFocus) const;
    void DrawWithTextSelection(const Rectf& position, const UTF16String& content, int image, bool hover,
                               bool active, bool on, bool keyboardFocus, bool composition, int first,
                               int last, const ColorRGBAf& cursorColor,
                               const ColorRGBAf& selectionColor) const;
    void DrawCursor(const Rectf& position, const UTF16String& content, int image, int index,
                    const ColorRGBAf& cursorColor) const;
    Vector2f GetCursorPixelPosition(const Rectf& position, const UTF16String& content, int image,
                                    int index) const;
    int GetCursorStringIndex(const Rectf& position, const UTF16String& content, int image,
                             const Vector2f& point) const;
    Vector2f CalcSize(const UTF16String& content, int image) const;
    float CalcHeight(const UTF16String& content, float width, int image) const;
    void CalcMinMaxWidth(const UTF16String& content, int image, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;

    // The style's font, else the default font, else the built-in font (null when there is none).
    GUIFont* GetFont() const;
    // The layout of the content for a control at position; null when the style draws no text there.
    TextMeshGenerator2* GetTextLayout(const Rectf& position, const UTF16String& content, int image) const;
    const GUIStyleState& GetStyleState(bool hover, bool active, bool on, bool keyboardFocus) const;
    State GetStyleStateIndex(bool hover, bool active, bool on, bool keyboardFocus) const;

    // Sets the default font; 0 selects the built-in font.
    static void SetDefaultFont(int font);

private:
    void DrawBackground(const Rectf& position, const GUIStyleState& state) const;
    void DrawContent(const Rectf& position, const UTF16String& content, int image,
                     const GUIStyleState& state) const;
    void DrawSelection(const Rectf& position, const UTF16String& content, int image, int first, int last,
                       const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const;
    void DrawComposition(const Rectf& position, const UTF16String& content, int image, int first, int last,
                         const GUIStyleState& state) const;
    bool HasBackground(int state) const { return m_States[state].background != 0; }
};

// The GUI's global drawing settings.
struct GUIDrawingState
{
    ColorRGBAf color{1, 1, 1, 1};
    ColorRGBAf backgroundColor{1, 1, 1, 1};
    ColorRGBAf contentColor{1, 1, 1, 1};
    bool enabled = true;
    int defaultFont = 0;
    int blendMaterial = 0;
    int blitMaterial = 0;
    int textMaterial = 0;
    int clipTexture = 0;
};
GUIDrawingState& GetGUIDrawingState();
void SetGUIColors(const ColorRGBAf& color, const ColorRGBAf& backgroundColor, const ColorRGBAf& contentColor);
void SetGUIEnabled(bool enabled);
// Materials made on first use.
int GetGUIBlendMaterial();
int GetGUIBlitMaterial();
int GetGUITextMaterial();
// Makes the 16 x 16 GUI clip texture once and sets it as the global clip texture.
void InitializeGUIClipTexture();
// Forgets the materials and the clip texture (engine cleanup).
void CleanupGUIDrawingState();
