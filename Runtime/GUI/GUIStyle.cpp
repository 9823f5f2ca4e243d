/*
 * Measures and draws GUI styles: a background, an image and a text placed together in a rectangle.
 * The drawing entry points snap the rectangle, choose a state from the control's flags, draw the
 * background and then the content, with any selection in between so that it lies under the text.
 * Text goes through layouts from TextMeshGenerator2, and cursor and selection code asks for its
 * layout with the same arguments as the drawing does, so that both agree. Colours, the enabled
 * flag and cached material IDs live in one shared drawing state, and clip changes are undone
 * before returning.
 */
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIFont.h"
#include "Runtime/GUI/GUIGraphics.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>

namespace
{
const float kTabSize = 16.0f;
const int kClipTextureSize = 16;

bool IsEmpty(const UTF16String& text)
{
    return text.length <= 0;
}

// Takes the colour by value, so the shared drawing state keeps its own alpha.
ColorRGBAf HalveAlphaWhenDisabled(ColorRGBAf color)
{
    if (!GetGUIDrawingState().enabled)
        color.a *= 0.5f;
    return color;
}

// Creates the material on first use and stores its ID in the caller's slot, a field of the drawing
// state. A failed creation leaves 0 there, so the next call tries again.
int MakeMaterial(int& slot, const char* shader)
{
    if (slot == 0)
    {
        // The clip texture is made along with the first material, so drawing needs no separate
        // set-up call.
        InitializeGUIClipTexture();
        slot = GetGUIServices().CreateMaterialFromBuiltinShader(shader);
    }
    return slot;
}

void DrawPlainRect(const Rectf& rect, const ColorRGBAf& color)
{
    GetGUIGraphics().DrawGUITexture(rect, GetGUIServices().GetWhiteTexture(), 0, 0, 0, 0, color,
                                    GetGUIBlendMaterial());
}

// The image's data size, or zero when there is no image.
Vector2f ImageSize(int image)
{
    float width = 0, height = 0;
    // An unknown texture counts as no image: the zero size makes callers skip scaling and
    // placement.
    if (image == 0 || !GetGUIServices().GetTextureSize(image, width, height))
        return Vector2f();
    return Vector2f(width, height);
}

// Draws a layout's mesh with the text material, its origin placed for rect.
void DrawText(TextMeshGenerator2& layout, const Rectf& rect, const ColorRGBAf& color)
{
    GUIServices& services = GetGUIServices();
    GUIGraphics& graphics = GetGUIGraphics();
    int material = GetGUITextMaterial();
    GUIFont* font = layout.GetFont();
    services.SetMaterialColor(material, "_Color", color);
    int texture = 0;
    if (font != nullptr)
    {
        texture = font->GetTextureID();
        // A font without a texture of its own lends the main texture of its material.
        if (texture == 0)
            texture = services.GetMaterialTexture(font->GetMaterialID(), "_MainTex");
    }
    services.SetMaterialTexture(material, "_MainTex", texture);

    // Both matrices are saved because the text is drawn under a view of its own, and GUI drawn
    // afterwards relies on the old ones.
    Matrix4x4f savedView = graphics.GetViewMatrix();
    Matrix4x4f savedWorld = graphics.GetWorldMatrix();
    Vector2f offset = layout.GetTextOffset(rect);
    float pixelScale = font != nullptr ? font->GetTexturePixelScale() : 1.0f;
    // Undoes the font's texture pixel scale: at a scale of 2 the mesh is drawn at half size. A
    // scale of 0 counts as 1 to avoid the division.
    float k = pixelScale != 0.0f ? 1.0f / pixelScale : 1.0f;
    Matrix4x4f view;
    view[0] = k;
    view[5] = k;
    // Elements 12 and 13 are the translation, which moves the mesh origin to the text's place in
    // the rectangle.
    view[12] = offset.x;
    view[13] = offset.y;
    graphics.SetViewMatrix(view);
    int passes = services.GetMaterialPassCount(material);
    // The pass is set up before the mesh is drawn, and the index that SetMaterialPass returns is
    // the one to render with, not the loop's own.
    for (int pass = 0; pass < passes; ++pass)
        layout.Render(services.SetMaterialPass(material, pass));
    graphics.SetViewMatrix(savedView);
    graphics.SetWorldMatrix(savedWorld);
}

// The size of an image and a text placed together by the image position.
Vector2f CombineSizes(int imagePosition, const Vector2f& image, const Vector2f& text)
{
    // An image of 16 x 16 and a text of 40 x 12 give 56 x 16 side by side and 40 x 28 stacked.
    switch (imagePosition)
    {
    case GUIStyle::kImageLeft:
        return Vector2f(image.x + text.x, std::max(image.y, text.y));
    case GUIStyle::kImageAbove:
        return Vector2f(std::max(image.x, text.x), image.y + text.y);
    case GUIStyle::kImageOnly:
        return image;
    case GUIStyle::kTextOnly:
        return text;
    default:
        return Vector2f();
    }
}

// Horizontal and vertical placement of an anchor.
Vector2f AnchorFactors(int alignment)
{
    // Anchors run row by row from the upper left, three to a row; anything outside 0 to 8 is
    // placed at the upper left.
    if (alignment < 0 || alignment > 8)
        return Vector2f();
    // Anchor 5 gives 5 % 3 = 2 and 5 / 3 = 1, so the factors are 1.0 and 0.5: right edge, middle
    // height.
    return Vector2f((float)(alignment % 3) * 0.5f, (float)(alignment / 3) * 0.5f);
}
} // namespace

GUIDrawingState& GetGUIDrawingState()
{
    static GUIDrawingState state;
    return state;
}

void SetGUIColors(const ColorRGBAf& color, const ColorRGBAf& backgroundColor, const ColorRGBAf& contentColor)
{
    GUIDrawingState& state = GetGUIDrawingState();
    state.color = color;
    state.backgroundColor = backgroundColor;
    state.contentColor = contentColor;
}

void SetGUIEnabled(bool enabled)
{
    GetGUIDrawingState().enabled = enabled;
}

int GetGUIBlendMaterial()
{
    return MakeMaterial(GetGUIDrawingState().blendMaterial, "Internal-GUITextureClip.shader");
}

int GetGUIBlitMaterial()
{
    return MakeMaterial(GetGUIDrawingState().blitMaterial, "Internal-GUITextureBlit.shader");
}

int GetGUITextMaterial()
{
    return MakeMaterial(GetGUIDrawingState().textMaterial, "Internal-GUITextureClipText.shader");
}

void InitializeGUIClipTexture()
{
    GUIDrawingState& state = GetGUIDrawingState();
    // One texture serves all GUI materials, so a second call does nothing.
    if (state.clipTexture != 0)
        return;
    uint8_t alpha[kClipTextureSize * kClipTextureSize];
    for (int y = 0; y < kClipTextureSize; ++y)
        for (int x = 0; x < kClipTextureSize; ++x)
        {
            // The outermost ring of texels is transparent and the inner 14 x 14 opaque, so alpha
            // falls to zero at the texture's edge.
            bool border = x == 0 || y == 0 || x == kClipTextureSize - 1 || y == kClipTextureSize - 1;
            alpha[y * kClipTextureSize + x] = border ? 0 : 255;
        }
    GUIServices& services = GetGUIServices();
    state.clipTexture = services.CreateGUIClipTexture(alpha, kClipTextureSize);
    // A failed creation leaves 0, which is not made global; the next call tries again.
    if (state.clipTexture != 0)
        services.SetGlobalGUIClipTexture(state.clipTexture);
}

void CleanupGUIDrawingState()
{
    // Replaces the state as a whole, so colours, the enabled flag, the default font and the cached
    // IDs go together.
    GetGUIDrawingState() = GUIDrawingState();
}

void GUIStyle::SetDefaultFont(int font)
{
    // Zero selects the built-in font, whose ID is resolved here and stored.
    GetGUIDrawingState().defaultFont = font != 0 ? font : GetBuiltinGUIFontID();
}

// Tries the style's own font, then the default font, then the built-in one. IDs are looked up on
// each call because a font may have gone since the last; null is possible, and callers must handle
// it.
GUIFont* GUIStyle::GetFont() const
{
    GUIServices& services = GetGUIServices();
    if (GUIFont* font = services.FindFont(m_Font))
        return font;
    if (GUIFont* font = services.FindFont(GetGUIDrawingState().defaultFont))
        return font;
    if (GUIFont* font = services.FindFont(GetBuiltinGUIFontID()))
        return font;
    LogMessage("Couldn't load default font or font material!", 0, "Runtime/GUI/GUIStyle", __LINE__,
               kLogModeLog);
    return nullptr;
}

float GUIStyle::GetLineHeight() const
{
    GUIFont* font = GetFont();
    // A font of size 16 with spacing 20 gives 40 at size 32; size 0 keeps the font's own spacing.
    return font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0f;
}

TextMeshGenerator2* GUIStyle::GetTextLayout(const Rectf& position, const UTF16String& content,
                                            int image) const
{
    GUIFont* font = GetFont();
    int fontID = font != nullptr ? font->GetInstanceID() : 0;
    // Without word wrap the layout does not depend on the rectangle or the image, so the wrap
    // width is 0 and both are ignored.
    if (!m_WordWrap)
        return &TextMeshGenerator2::Get(content, fontID, m_Alignment, 0.0f, kTabSize, m_FontSize,
                                        m_FontStyle);
    // A wrapped style that shows only its image has no layout, so callers must check for null.
    if (m_ImagePosition == kImageOnly)
        return nullptr;
    Rectf contentRect = m_Padding.Remove(position);
    float wrapWidth = contentRect.width;
    Vector2f imageSize = ImageSize(image);
    if (m_ImagePosition == kImageLeft && imageSize.x > 0.0f && imageSize.y > 0.0f)
    {
        // Text wraps in what the scaled image leaves free. In a content area of 200 x 20, a 64 x
        // 40 image is scaled by min(3.125, 0.5) = 0.5, takes 32 and leaves 168.
        float s = Clamp01(std::min(contentRect.width / imageSize.x, contentRect.height / imageSize.y));
        wrapWidth -= RoundGUI(s * imageSize.x);
    }
    bool ownFont = m_Font != 0;
    // With no font of its own, a wrapped style asks for size 0 and style 0.
    return &TextMeshGenerator2::Get(content, fontID, m_Alignment, wrapWidth, kTabSize,
                                    ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0);
}

// Later tests override earlier ones: focus beats hover, and active beats both but only while the
// mouse is over the control. A state without a background is passed over, so a style need not
// define them all.
GUIStyle::State GUIStyle::GetStyleStateIndex(bool hover, bool active, bool on, bool keyboardFocus) const
{
    const int offset = on ? kOnNormal : kNormal;
    // The "on" states repeat the order of the plain ones, so one offset selects the set.
    const int hoverState = offset + kHover, activeState = offset + kActive, focusedState = offset + kFocused;
    int s = -1;
    if (hover && HasBackground(hoverState))
        s = hoverState;
    if (keyboardFocus)
    {
        // A focused control without a focused background borrows the hover one, even when the
        // mouse is elsewhere.
        if (HasBackground(focusedState))
            s = focusedState;
        else if (HasBackground(hoverState))
            s = hoverState;
    }
    if (active && hover && HasBackground(activeState))
        s = activeState;
    const bool enabled = GetGUIDrawingState().enabled;
    if (!on)
    {
        if (!enabled)
            s = kNormal;
        return s >= 0 && HasBackground(s) ? (State)s : kNormal;
    }
    // An "on" control that is disabled or has no matching state shows the "on" normal state, or
    // the plain one when that has no background.
    if (!enabled || s < 0 || !HasBackground(s))
        return HasBackground(kOnNormal) ? kOnNormal : kNormal;
    return (State)s;
}

const GUIStyleState& GUIStyle::GetStyleState(bool hover, bool active, bool on, bool keyboardFocus) const
{
    return m_States[GetStyleStateIndex(hover, active, on, keyboardFocus)];
}

void GUIStyle::DrawBackground(const Rectf& position, const GUIStyleState& state) const
{
    if (state.background == 0)
        return;
    const GUIDrawingState& gui = GetGUIDrawingState();
    ColorRGBAf color = HalveAlphaWhenDisabled(gui.color * gui.backgroundColor);
    // Overflow enlarges only the drawn background; the content is placed from the rectangle
    // without it.
    GetGUIGraphics().DrawGUITexture(m_Overflow.Add(position), state.background, m_Border.left, m_Border.right,
                                    m_Border.top, m_Border.bottom, color, GetGUIBlendMaterial());
}

void GUIStyle::DrawContent(const Rectf& position, const UTF16String& content, int image,
                           const GUIStyleState& state) const
{
    const Rectf contentRect = m_Padding.Remove(position);
    TextMeshGenerator2* layout = nullptr;
    Vector2f textSize;
    if (m_ImagePosition != kImageOnly && !IsEmpty(content))
    {
        layout = GetTextLayout(position, content, image);
        if (layout != nullptr)
            textSize = layout->GetSize();
    }
    Vector2f imageSize = m_ImagePosition != kTextOnly ? ImageSize(image) : Vector2f();

    if (imageSize.x > 0.0f && imageSize.y > 0.0f)
    {
        float s = 1.0f;
        switch (m_ImagePosition)
        {
        case kImageLeft:
            // The text keeps its size and the image shrinks into the rest, never growing. With a
            // content area of 100 x 30, text 40 wide and an image of 120 x 30, the scale is min(60
            // / 120, 1) = 0.5 and the image becomes 60 x 15.
            s = Clamp01(
                std::min((contentRect.width - textSize.x) / imageSize.x, contentRect.height / imageSize.y));
            break;
        case kImageAbove:
            s = Clamp01(
                std::min(contentRect.width / imageSize.x, (contentRect.height - textSize.y) / imageSize.y));
            break;
        case kImageOnly:
            s = std::min(std::min(contentRect.width / imageSize.x, contentRect.height / imageSize.y), 1.0f);
            break;
        }
        imageSize = Vector2f(RoundGUI(s * imageSize.x), RoundGUI(s * imageSize.y));
    }

    // Image and text are aligned as one block, then placed separately inside it.
    const Vector2f block = CombineSizes(m_ImagePosition, imageSize, textSize);

    const Vector2f factors = AnchorFactors(m_Alignment);
    // A block 60 wide in a content width of 100 has 40 to spare: a right anchor moves it by 40, a
    // centred one by 20.
    const float x0 = RoundGUI((contentRect.width - block.x) * factors.x + contentRect.x + m_ContentOffset.x);
    const float y0 = RoundGUI((contentRect.height - block.y) * factors.y + contentRect.y + m_ContentOffset.y);

    Rectf imageRect, textRect;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        imageRect = Rectf(x0, y0 + (block.y - imageSize.y) * 0.5f, imageSize.x, imageSize.y);
        // Text starts one pixel after the image; without an image there is no gap.
        textRect = Rectf(imageSize.x > 0.0f ? x0 + imageSize.x + 1.0f : x0,
                         y0 + (block.y - textSize.y) * 0.5f, textSize.x, textSize.y);
        break;
    case kImageAbove:
        imageRect = Rectf(RoundGUI((block.x - imageSize.x) * 0.5f + x0), y0, imageSize.x, imageSize.y);
        textRect =
            Rectf(RoundGUI((block.x - textSize.x) * 0.5f + x0), y0 + imageSize.y, textSize.x, textSize.y);
        break;
    case kImageOnly:
        imageRect = Rectf(RoundGUI((block.x - imageSize.x) * 0.5f + x0), y0, imageSize.x, imageSize.y);
        break;
    case kTextOnly:
        textRect = Rectf(x0, y0, textSize.x, textSize.y);
        break;
    default:
        break;
    }

    GUIClipState& clip = GetGUIClipState();
    const Rectf savedClip = clip.GetClipTextureRect();
    // Content that fits is drawn under the clip already in force, which saves two matrix changes.
    const bool clipped = m_Clipping != 0 && (block.x > contentRect.width || block.y > contentRect.height);
    if (clipped)
    {
        Rectf clipRect(contentRect.x + m_ContentOffset.x + m_ClipOffset.x,
                       contentRect.y + m_ContentOffset.y + m_ClipOffset.y, contentRect.width,
                       contentRect.height);
        // The style's rectangle is combined with the enclosing clip, so nested GUI groups keep
        // their limits.
        ClipRect(clipRect, savedClip);
        clip.SetClipTextureMatrix(clipRect);
    }

    const GUIDrawingState& gui = GetGUIDrawingState();
    // The state's colour tints only the text; the image takes just the GUI and content colours.
    const ColorRGBAf textColor = HalveAlphaWhenDisabled(state.textColor * gui.color * gui.contentColor);
    const ColorRGBAf imageColor = HalveAlphaWhenDisabled(gui.color * gui.contentColor);
    // Rectangles not set by the switch have no width, so an image-only or text-only style draws
    // just its own part here.
    if (layout != nullptr && textRect.width > 0.0f)
        DrawText(*layout, textRect, textColor);
    if (image != 0 && imageRect.width > 0.0f)
        GetGUIGraphics().DrawGUITexture(imageRect, image, 0, 0, 0, 0, imageColor, GetGUIBlendMaterial());

    if (clipped)
        clip.SetClipTextureMatrix(savedClip);
}

void GUIStyle::Draw(const Rectf& position, const UTF16String& content, int image, bool hover, bool active,
                    bool on, bool keyboardFocus) const
{
    Rectf p = position;
    if (m_FixedWidth != 0.0f)
        p.width = m_FixedWidth;
    if (m_FixedHeight != 0.0f)
        p.height = m_FixedHeight;
    const float left = RoundGUI(p.x), top = RoundGUI(p.y);
    // Edges are rounded rather than the size, so controls that share an edge meet without a gap.
    // With x 0.4 and width 10.2 the edges are 0 and 11, which makes the width 11.
    p = Rectf(left, top, RoundGUI(p.x + p.width) - left, RoundGUI(p.y + p.height) - top);
    const GUIStyleState& state = GetStyleState(hover, active, on, keyboardFocus);
    DrawBackground(p, state);
    DrawContent(p, content, image, state);
}

void GUIStyle::DrawWithTextSelection(const Rectf& position, const UTF16String& content, int image, bool hover,
                                     bool active, bool on, bool keyboardFocus, bool composition, int first,
                                     int last, const ColorRGBAf& cursorColor,
                                     const ColorRGBAf& selectionColor) const
{
    Rectf p = position;
    if (m_FixedWidth != 0.0f)
        p.width = m_FixedWidth;
    if (m_FixedHeight != 0.0f)
        p.height = m_FixedHeight;
    // Here the size itself is rounded: a width of 10.2 becomes 10 wherever x lies.
    p = Rectf(RoundGUI(p.x), RoundGUI(p.y), RoundGUI(p.width), RoundGUI(p.height));
    const GUIStyleState& state = GetStyleState(hover, active, on, keyboardFocus);
    DrawBackground(p, state);
    if (keyboardFocus)
    {
        if (composition)
        {
            DrawComposition(p, content, image, first, last, state);
            // During composition the text from first to last is underlined, and passing last twice
            // draws a plain cursor at its end instead of a selection.
            DrawSelection(p, content, image, last, last, cursorColor, selectionColor);
        }
        else
            DrawSelection(p, content, image, first, last, cursorColor, selectionColor);
    }
    DrawContent(p, content, image, state);
}

void GUIStyle::DrawCursor(const Rectf& position, const UTF16String& content, int image, int index,
                          const ColorRGBAf& cursorColor) const
{
    const GUIDrawingState& gui = GetGUIDrawingState();
    if (!gui.enabled)
        return;
    Vector2f p = GetCursorPixelPosition(position, content, image, index);
    // GetCursorPixelPosition adds the clip offset; it is taken off again because the text is drawn
    // without it.
    DrawPlainRect(Rectf(p.x - m_ClipOffset.x, p.y - m_ClipOffset.y, 1.0f, GetLineHeight()),
                  gui.color * cursorColor);
}

void GUIStyle::DrawSelection(const Rectf& position, const UTF16String& content, int image, int first,
                             int last, const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const
{
    const GUIDrawingState& gui = GetGUIDrawingState();
    if (!gui.enabled)
        return;
    const Rectf contentRect = m_Padding.Remove(position);
    GUIClipState& clip = GetGUIClipState();
    const Rectf savedClip = clip.GetClipTextureRect();
    // Unlike DrawContent, this clips whenever the style clips, whether or not the content fits.
    if (m_Clipping != 0)
    {
        Rectf clipRect = contentRect;
        ClipRect(clipRect, savedClip);
        clipRect.x += m_ContentOffset.x + m_ClipOffset.x;
        clipRect.y += m_ContentOffset.y + m_ClipOffset.y;
        clip.SetClipTextureMatrix(clipRect);
    }

    const float lineHeight = GetLineHeight();
    if (first == last)
    {
        Vector2f p = GetCursorPixelPosition(position, content, image, first) - m_ClipOffset;
        // A cursor at the end of the text on the right edge would fall outside the clip, so it
        // moves one pixel back in.
        if (first == content.length && p.x >= contentRect.GetXMax())
            p.x -= 1.0f;
        DrawPlainRect(Rectf(p.x, p.y, 1.0f, lineHeight), gui.color * cursorColor);
    }
    else
    {
        const ColorRGBAf color = gui.color * selectionColor;
        const Vector2f s =
            GetCursorPixelPosition(position, content, image, std::min(first, last)) - m_ClipOffset;
        const Vector2f e =
            GetCursorPixelPosition(position, content, image, std::max(first, last)) - m_ClipOffset;
        if (s.y == e.y)
            DrawPlainRect(Rectf(s.x, s.y, e.x - s.x + 1.0f, lineHeight), color);
        else
        {
            // Over several lines the selection is three parts: the first line to the right edge, a
            // full-width block, and the last line up to the end. With line height 16, a start at y
            // 0 and an end at y 48, the block covers 16 to 48; on adjacent lines its height is 0.
            DrawPlainRect(Rectf(s.x, s.y, contentRect.GetXMax() - s.x, lineHeight), color);
            DrawPlainRect(Rectf(contentRect.x, s.y + lineHeight, contentRect.width, e.y - s.y - lineHeight),
                          color);
            // A selection that ends at the start of a line draws nothing on that line.
            if (e.x != contentRect.x)
                DrawPlainRect(Rectf(contentRect.x, e.y, e.x - contentRect.x + 1.0f, lineHeight), color);
        }
    }

    if (m_Clipping != 0)
        clip.SetClipTextureMatrix(savedClip);
}

void GUIStyle::DrawComposition(const Rectf& position, const UTF16String& content, int image, int first,
                               int last, const GUIStyleState& state) const
{
    const GUIDrawingState& gui = GetGUIDrawingState();
    const ColorRGBAf color = HalveAlphaWhenDisabled(state.textColor * gui.color * gui.contentColor);
    const Rectf contentRect = m_Padding.Remove(position);
    const float lineHeight = GetLineHeight();
    // The underline is 3% of the line height but at least one pixel. At height 20 it is 1 thick
    // and starts 0.95 * 20 - 1 = 18 below the line's top.
    const float thickness = std::max(0.03f * lineHeight, 1.0f);
    const float offset = 0.95f * lineHeight - thickness;
    Vector2f s = GetCursorPixelPosition(position, content, image, std::min(first, last)) - m_ClipOffset;
    const Vector2f e = GetCursorPixelPosition(position, content, image, std::max(first, last)) - m_ClipOffset;
    float x = s.x;
    const float step = std::ceil(lineHeight);
    // Without a font the line height is 0 and the loop would never advance, hence the test of
    // step. The 0.01 keeps rounding noise from adding a line.
    while (step > 0.0f && s.y < e.y - 0.01f)
    {
        DrawPlainRect(Rectf(x, s.y + offset, contentRect.GetXMax() - x + 1.0f, thickness), color);
        s.y += step;
        // After the first line, each underline starts at the left content edge.
        x = contentRect.x;
    }
    DrawPlainRect(Rectf(x, s.y + offset, e.x - x + 1.0f, thickness), color);
}

Vector2f GUIStyle::GetCursorPixelPosition(const Rectf& position, const UTF16String& content, int image,
                                          int index) const
{
    TextMeshGenerator2* layout = GetTextLayout(position, content, image);
    if (layout == nullptr)
        return Vector2f();
    // Returns the position with content and clip offsets added; GetCursorStringIndex takes the
    // same two off its point, so the two methods mirror each other.
    return layout->GetCursorPosition(m_Padding.Remove(position), index) + m_ContentOffset + m_ClipOffset;
}

int GUIStyle::GetCursorStringIndex(const Rectf& position, const UTF16String& content, int image,
                                   const Vector2f& point) const
{
    TextMeshGenerator2* layout = GetTextLayout(position, content, image);
    if (layout == nullptr)
        return 0;
    return layout->GetCursorIndex(m_Padding.Remove(position), point - m_ContentOffset - m_ClipOffset);
}

Vector2f GUIStyle::CalcSize(const UTF16String& content, int image) const
{
    // With both sizes fixed, no font or layout is needed.
    if (m_FixedWidth != 0.0f && m_FixedHeight != 0.0f)
        return Vector2f(m_FixedWidth, m_FixedHeight);
    Vector2f textSize;
    if (m_ImagePosition != kImageOnly && !IsEmpty(content))
        if (TextMeshGenerator2* layout = GetTextLayout(Rectf(), content, image))
            textSize = layout->GetSize();
    Vector2f imageSize = m_ImagePosition != kTextOnly ? ImageSize(image) : Vector2f();
    Vector2f size = CombineSizes(m_ImagePosition, imageSize, textSize);
    // An empty style still gets the height of one line, so an empty text field does not collapse.
    if (image == 0 && IsEmpty(content) && m_ImagePosition != kImageOnly)
        size.y = GetLineHeight();
    // A fixed size is taken as it is, and padding is added only to measured sizes.
    return Vector2f(m_FixedWidth != 0.0f ? m_FixedWidth : size.x + m_Padding.Horizontal(),
                    m_FixedHeight != 0.0f ? m_FixedHeight : size.y + m_Padding.Vertical());
}

float GUIStyle::CalcHeight(const UTF16String& content, float width, int image) const
{
    if (m_FixedHeight != 0.0f)
        return m_FixedHeight;
    float textHeight = 0.0f;
    if (m_ImagePosition != kImageOnly && !IsEmpty(content))
        if (TextMeshGenerator2* layout = GetTextLayout(Rectf(0, 0, width, 1000), content, image))
            textHeight = layout->GetBounds().height;
    float imageHeight = m_ImagePosition != kTextOnly ? ImageSize(image).y : 0.0f;
    float height = 0.0f;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        height = std::max(imageHeight, textHeight);
        break;
    case kImageAbove:
        height = imageHeight + textHeight;
        break;
    case kImageOnly:
        height = imageHeight;
        break;
    case kTextOnly:
        height = textHeight;
        break;
    default:
        break;
    }
    return height + m_Padding.Vertical();
}

void GUIStyle::CalcMinMaxWidth(const UTF16String& content, int image, float& minWidth, float& maxWidth) const
{
    if (m_FixedWidth != 0.0f)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    GUIFont* font = GetFont();
    bool ownFont = m_Font != 0;
    float textWidth =
        TextMeshGenerator2::Get(content, font != nullptr ? font->GetInstanceID() : 0, m_Alignment, 0.0f,
                                kTabSize, ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0)
            .GetBounds()
            .width;
    maxWidth = textWidth;
    // Wrapped text may shrink to 32, or to its own width when that is less. A text of 200 with an
    // image of 16 at its left and 8 of padding gives 32 + 16 + 8 = 56 and 200 + 16 + 8 = 224.
    minWidth = m_WordWrap ? std::min(textWidth, 32.0f) : textWidth;
    float imageWidth = ImageSize(image).x;
    if (imageWidth > 0.0f)
    {
        switch (m_ImagePosition)
        {
        case kImageAbove:
            minWidth = std::max(minWidth, imageWidth);
            maxWidth = std::max(maxWidth, imageWidth);
            break;
        case kImageOnly:
            // The image replaces the text width measured above, since the text is not shown.
            minWidth = maxWidth = imageWidth;
            break;
        case kImageLeft:
            minWidth += imageWidth;
            maxWidth += imageWidth;
            break;
        default:
            break;
        }
    }
    minWidth += m_Padding.Horizontal();
    maxWidth += m_Padding.Horizontal();
}
