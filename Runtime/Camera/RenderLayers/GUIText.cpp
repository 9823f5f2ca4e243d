/*
 * Lays out a string as textured quads and draws it over the camera's picture. Drawing and
 * measuring both pick a font and material first, then fill a text generator from the element's
 * fields. Drawing writes the quads into the dynamic vertex buffer, swaps in its own projection and
 * view, and puts the device's matrices back. Pixel-correct text is placed in whole pixels and
 * ignores the transform's scale; other text is placed in a 0 to 1 square and scaled by it.
 */
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderLayers/GUIPlacement.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextQuadGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

namespace
{
const char kGUITextSource[] = "Runtime/Camera/RenderLayers/GUIText";
const uint32_t kTextChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);

PPtr<Font> s_DefaultFont;

// Scales first, then moves: with scale 0.5 and x 100, a point at 10 lands on 105.
Matrix4x4f TranslateScale(float x, float y, float sx, float sy)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(sx, sy, 1.0f));
    m[12] = x;
    m[13] = y;
    return m;
}
} // namespace

IMPLEMENT_CLASS(GUIText)
IMPLEMENT_OBJECT_SERIALIZE(GUIText)

template <class TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", 2048);
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", 2048);
    transfer.Transfer(m_Alignment, "m_Alignment", 2048);
    // The offset passes through a serialisable copy. Copying it back stores a value that was read
    // and changes nothing after a write.
    MaterialSerialization::Vector2 offset;
    offset.x = m_PixelOffset.x;
    offset.y = m_PixelOffset.y;
    transfer.Transfer(offset, "m_PixelOffset");
    m_PixelOffset = Vector2f(offset.x, offset.y);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_TabSize);
    TRANSFER(m_Font);
    TRANSFER(m_Material);
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_PixelCorrect);
}

// The text, font, material, font size and font style keep their values.
void GUIText::Reset()
{
    Super::Reset();
    m_Alignment = 0;
    m_Anchor = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
}

// The element's own material wins, then its font's default, then the built-in font's. A font
// without a material keeps its glyphs and borrows the built-in material. As soon as either is
// missing, the built-in font and its material must both be found.
bool GUIText::GetFontAndMaterial(Font*& font, Material*& material)
{
    font = m_Font.Get();
    material = m_Material.Get();
    if (!material && font)
        material = font->m_DefaultMaterial.Get();
    if (font && material)
        return true;
    // Cached after the first lookup; a reference that no longer resolves leads to a new lookup.
    Font* fallback = s_DefaultFont.Get();
    if (!fallback)
    {
        fallback = dynamic_cast<Font*>(GetBuiltinFont("Arial.ttf"));
        s_DefaultFont = PPtr<Font>(fallback);
    }
    if (!fallback)
    {
        LogMessage("Couldn't load default font!", 0, kGUITextSource, 314, kLogModeLog);
        return false;
    }
    Material* fallbackMaterial = fallback->m_DefaultMaterial.Get();
    if (!fallbackMaterial)
    {
        LogMessage("Couldn't load default font material!", 0, kGUITextSource, 319, kLogModeLog);
        return false;
    }
    if (!font)
        font = fallback;
    if (!material)
        material = fallbackMaterial;
    return true;
}

void GUIText::SetupTextGenerator(TextQuadGenerator& layout, Font& font)
{
    // The overrides are cleared on the element itself, so the error is not repeated on every draw.
    // Measuring can therefore change these fields too.
    if ((m_FontSize != 0 || m_FontStyle != 0) && !font.IsDynamicFont())
    {
        LogMessage("Font size and style overrides are only supported for dynamic fonts.", 0, kGUITextSource,
                   44, kLogModeError, GetInstanceID());
        m_FontSize = 0;
        m_FontStyle = 0;
    }
    layout.SetFont(&font);
    layout.SetText(m_Text);
    layout.offsetZ = 0.0f;
    layout.alignment = m_Alignment;
    layout.anchor = m_Anchor;
    // Text that is not pixel-correct takes 0.1 here unless it has a grid font, and the 0.05 of
    // GetTextMatrix multiplies on top.
    layout.characterSize = (!m_PixelCorrect && !font.IsGridFont()) ? 0.1f : 1.0f;
    layout.lineSpacing = m_LineSpacing;
    layout.tabWidth = m_TabSize * font.GetTabWidth();
    layout.pixelCorrect = m_PixelCorrect;
    layout.fontSize = m_FontSize;
    layout.fontStyle = m_FontStyle;
}

// With width 480, position 0.5 and pixel offset 3, pixel-correct text starts at floor(240 + 3 +
// 0.5) = 243. Otherwise the offset is turned into a fraction of the width: 24 pixels give 0.5 + 24
// / 480 = 0.55.
Matrix4x4f GUIText::GetTextMatrix(const Rectf& rect, Font& font)
{
    Vector3f p, s;
    GetGUIPlacement(*this, p, s);
    if (m_PixelCorrect)
    {
        const float scale = 1.0f / font.GetTexturePixelScale();
        return TranslateScale(std::floor(rect.width * p.x + m_PixelOffset.x + 0.5f),
                              std::floor(rect.height * p.y + m_PixelOffset.y + 0.5f), scale, scale);
    }
    return TranslateScale(p.x + m_PixelOffset.x / rect.width, p.y + m_PixelOffset.y / rect.height,
                          s.x * 0.05f, s.y * 0.05f);
}

void GUIText::RenderGUIElement(const Rectf& rect)
{
    Font* font = nullptr;
    Material* material = nullptr;
    if (m_Text.empty() || !GetFontAndMaterial(font, material) || !IsGfxDevice())
        return;
    TextQuadGenerator layout;
    SetupTextGenerator(layout, *font);
    layout.CacheFontForText();
    const int units = layout.GetLayoutLength();
    if (units == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Room for one quad per layout unit: 5 units ask for 20 vertices and 30 indices.
    if (!vbo.GetChunk(kTextChannels, uint32_t(units) * 4, uint32_t(units) * 6, kDrawIndexedTriangles,
                      &vertices, &indices))
        return;
    int vertexCount = 0, indexCount = 0;
    Vector3f center, extent;
    layout.Generate(static_cast<uint8_t*>(vertices), static_cast<uint16_t*>(indices), vertexCount, indexCount,
                    center, extent);
    // Released with the counts that Generate reported, not the amount requested, and before the
    // draw calls that use the chunk.
    vbo.ReleaseChunk(uint32_t(vertexCount), uint32_t(indexCount));

    // Copied before the set-up below replaces them. GUILayer keeps its pixel matrix loaded across
    // other elements, so it depends on these being put back.
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedWorld(device.GetWorldMatrix());
    const Matrix4x4f savedProjection(device.GetProjectionMatrix());
    if (m_PixelCorrect)
        LoadPixelMatrix(Rectf(0, 0, rect.width, rect.height), device, false, false);
    else
    {
        Matrix4x4f projection;
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection);
    }
    const Matrix4x4f text = GetTextMatrix(rect, *font);
    // The text matrix is loaded as the view, taking layout units to pixels or to the 0 to 1
    // square.
    device.SetViewMatrix(text.GetPtr());
    // A pass that yields no channels is skipped. 30 indices draw as 10 triangles.
    for (int pass = 0, passes = material->GetPassCount(); pass < passes; pass++)
        if (const ChannelAssigns* channels = material->SetPass(pass))
            vbo.DrawChunk(*channels, indexCount / 3);
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
    device.SetProjectionMatrix(savedProjection);
}

// c is the centre and e the half size of the layout. For pixel-correct text with pixel scale 2,
// c.x 10 and e.x 20 become 5 and 10; an origin at 243 moves the centre to 248, so the rectangle
// starts at 238 and is 20 wide.
Rectf GUIText::GetScreenRect(const Rectf& rect)
{
    Font* font = nullptr;
    Material* material = nullptr;
    if (m_Text.empty() || !GetFontAndMaterial(font, material))
        return Rectf(0, 0, 0, 0);
    TextQuadGenerator layout;
    SetupTextGenerator(layout, *font);
    Vector3f c, e;
    layout.GetBounds(c, e);
    Vector3f p, s;
    GetGUIPlacement(*this, p, s);
    RenderManager* manager = GetRenderManagerPtr();
    // Without a render manager the camera's rectangle stands for the window.
    const Rectf window = manager ? manager->GetWindowRect() : rect;
    if (m_PixelCorrect)
    {
        const float scale = font->GetTexturePixelScale();
        c.x /= scale;
        c.y /= scale;
        e.x /= scale;
        e.y /= scale;
        c.x += std::floor(window.width * p.x + m_PixelOffset.x + 0.5f);
        c.y += std::floor(window.height * p.y + m_PixelOffset.y + 0.5f);
        return Rectf(c.x - e.x, c.y - e.y, 2.0f * e.x, 2.0f * e.y);
    }
    // Scaled before the position is added, or the position would be scaled as well. The result is
    // still in fractions and becomes pixels in the return.
    e.x *= s.x * 0.05f;
    c.x *= s.x * 0.05f;
    e.y *= s.y * 0.05f;
    c.y *= s.y * 0.05f;
    c.x += p.x + m_PixelOffset.x / rect.width;
    c.y += p.y + m_PixelOffset.y / rect.height;
    return Rectf((c.x - e.x) * window.width, (c.y - e.y) * window.height, 2.0f * e.x * window.width,
                 2.0f * e.y * window.height);
}
