/*
 * Draws textures as screen rectangles with optional fixed-size borders, either for a GUITexture
 * element or through the immediate DrawGUITexture calls. Both routes build their geometry with the
 * same function and send it through the dynamic vertex buffer. An element keeps its texture and
 * scale in its own property sheet, rebuilt when the texture's size or the mip limit changes, and
 * draws with the shared shader. Immediate calls write the texture into a material instead, the
 * shared one unless the caller gives another. The shared material and shader are made on first
 * use.
 */
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderLayers/GUIPlacement.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/RectSerializeTraits.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
// Position, colour and texture coordinate, the same fields that GUITextureVertex is filled with;
// the two must change together.
const uint32_t kGUIChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// Negative until the first lookup, after which the ID is reused.
int s_GUITextureMainTexID = -1;
PPtr<Material> s_Material;
PPtr<Shader> s_Shader;

int GUITextureMainTexID()
{
    if (s_GUITextureMainTexID < 0)
        s_GUITextureMainTexID = GetShaderPropertyID("_MainTex");
    return s_GUITextureMainTexID;
}

// 64 & 63 is 0, so 64 passes; 48 & 47 is 32, so 48 does not. Zero and negative sizes are refused
// first.
bool IsPowerOfTwoSize(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

// Halves go up, for negative values too: 2.5 gives 3 and -2.5 gives -2.
float Snap(float v)
{
    return std::floor(v + 0.5f);
}

// Indexes a 4 by 4 vertex grid, row by row, as 9 cells of two triangles, 54 indices in all. The
// first cell is 0, 4, 1, 1, 4, 5 and the last starts at vertex 10 and ends at 15.
void NineSliceIndices(uint16_t* indices)
{
    int k = 0;
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++)
        {
            const uint16_t v = uint16_t(4 * row + column);
            const uint16_t cell[6] = {
                v, uint16_t(v + 4), uint16_t(v + 1), uint16_t(v + 1), uint16_t(v + 4), uint16_t(v + 5)};
            std::copy(cell, cell + 6, indices + k);
            k += 6;
        }
}
} // namespace

// Returns the triangle count. The buffers must have room for 16 vertices and 54 indices. With
// elementRows, y grows upward and the first row is the bottom edge; without it, y grows downward
// and the first row lies at the largest y. In both cases the first row takes the low texture
// coordinate.
int BuildGUITextureQuads(const Rectf& r, const Rectf& source, int leftBorder, int rightBorder, int topBorder,
                         int bottomBorder, float tw, float th, ColorRGBA32 color, bool elementRows,
                         GUITextureVertex* vertices, uint16_t* indices, int& vertexCount, int& indexCount)
{
    // Edges are rounded, not the size, so rectangles that share an edge still meet. From x 10.4
    // with width 20.3 the edges are 10 and 31, and a neighbour starting at 30.7 also begins at 31.
    const float x0 = Snap(r.x), x3 = Snap(r.x + r.width);
    const float y0 = Snap(r.y), y3 = Snap(r.y + r.height);
    const float u0 = source.x, u3 = source.x + source.width;
    const float t0 = source.y, t3 = source.y + source.height;
    // A border covers as many screen pixels as texels, so it does not stretch. A left border of 4
    // on a 64 wide texture ends 4 pixels in, at u 0.0625 when the source starts at 0.
    const float xs[4] = {x0, x0 + float(leftBorder), x3 - float(rightBorder), x3};
    const float us[4] = {u0, u0 + float(leftBorder) / tw, u3 - float(rightBorder) / tw, u3};
    float ys[4], ts[4];
    if (elementRows)
    {
        const float y[4] = {y0, y0 + float(bottomBorder), y3 - float(topBorder), y3};
        const float t[4] = {t0, t0 + float(bottomBorder) / th, t3 - float(topBorder) / th, t3};
        std::copy(y, y + 4, ys);
        std::copy(t, t + 4, ts);
    }
    else
    {
        // Only the immediate route has this short form; an element without borders still gets the
        // full grid.
        if (leftBorder == 0 && rightBorder == 0 && topBorder == 0 && bottomBorder == 0)
        {
            const GUITextureVertex quad[4] = {{Vector3f(x0, y3, 0), color, Vector2f(u0, t0)},
                                              {Vector3f(x3, y3, 0), color, Vector2f(u3, t0)},
                                              {Vector3f(x0, y0, 0), color, Vector2f(u0, t3)},
                                              {Vector3f(x3, y0, 0), color, Vector2f(u3, t3)}};
            std::copy(quad, quad + 4, vertices);
            const uint16_t quadIndices[6] = {0, 2, 1, 1, 2, 3};
            std::copy(quadIndices, quadIndices + 6, indices);
            vertexCount = 4;
            indexCount = 6;
            return 2;
        }
        // Borders are taken off y3 and added to y0 because the rows run from the largest y to the
        // smallest.
        const float y[4] = {y3, y3 - float(bottomBorder), y0 + float(topBorder), y0};
        const float t[4] = {t0, t0 + float(bottomBorder) / th, t3 - float(topBorder) / th, t3};
        std::copy(y, y + 4, ys);
        std::copy(t, t + 4, ts);
    }
    // The numbering 4 * row + column is what NineSliceIndices counts on.
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++)
            vertices[4 * row + column] = {Vector3f(xs[column], ys[row], 0), color,
                                          Vector2f(us[column], ts[row])};
    NineSliceIndices(indices);
    vertexCount = 16;
    indexCount = 54;
    return 18;
}

// The factor that keeps coordinates inside the image when the device texture is larger than its
// data. With data 100 by 50, device size 128 by 64 and a UV scale of 1, both factors are 0.78125.
// Textures that are not 2D, or have two power-of-two sides, get 1.
Vector2f GetGUITextureScale(Texture& texture)
{
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    if (texture.GetDimension() != kTexDim2D || (IsPowerOfTwoSize(width) && IsPowerOfTwoSize(height)))
        return Vector2f(1.0f, 1.0f);
    // The mip limit counts only for textures with mipmaps. Capped at 31 because shifting a 32-bit
    // int further is undefined.
    const int limit = texture.HasMipMaps() ? std::min(Texture::GetMasterTextureLimit(), 31) : 0;
    const Vector2f uv = texture.GetUVScale();
    auto ratio = [limit](int data, int gpu)
    {
        // A large limit can shift the size to zero, as 4 >> 3 does; the ratio is then 1 instead of
        // a division by zero.
        const int divisor = gpu >> limit;
        return divisor > 0 ? float(data >> limit) / float(divisor) : 1.0f;
    };
    return Vector2f(uv.x * ratio(width, texture.GetGLWidth()), uv.y * ratio(height, texture.GetGLHeight()));
}

// Held through PPtrs, so if the material no longer resolves, the next call makes a new one and
// records its shader again.
Material* GetGUITextureMaterial()
{
    Material* material = s_Material.Get();
    if (!material)
    {
        // Without the built-in shader the material draws with the default shader, as any material would.
        Shader* shader = static_cast<Shader*>(GetBuiltinShader("Internal-GUITexture.shader"));
        if (!shader)
            shader = Shader::GetDefault();
        material = Material::CreateFromShader(shader, kHideAndDontSave);
        s_Material = PPtr<Material>(material);
        s_Shader = PPtr<Shader>(shader);
    }
    return material;
}

Shader* GetGUITextureShader()
{
    // Called for its side effect: it fills s_Shader when the material has to be made.
    GetGUITextureMaterial();
    return s_Shader.Get();
}

// GUITexture ---------------------------------------------------------------------------------------------

IMPLEMENT_CLASS_FULL(GUITexture, &GUITexture::InitializeClass, &GUITexture::CleanupClass)
IMPLEMENT_OBJECT_SERIALIZE(GUITexture)

GUITexture::GUITexture(MemLabelId label, ObjectCreationMode mode) : GUIElement(label, mode) {}

// The element holds a reference to its sheet and gives it up here.
GUITexture::~GUITexture()
{
    if (m_Sheet)
        m_Sheet->Release();
}

void GUITexture::InitializeClass()
{
    GUITextureMainTexID();
}

// Clears the references only; a later draw would build the material again.
void GUITexture::CleanupClass()
{
    s_Material = PPtr<Material>();
    s_Shader = PPtr<Shader>();
}

template <class TransferFunction> void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", 2048);
    // As with any value sent through a temporary, the copy back matters on reading and is harmless
    // on writing.
    MaterialSerialization::Color color;
    color.r = m_Color.r;
    color.g = m_Color.g;
    color.b = m_Color.b;
    color.a = m_Color.a;
    transfer.Transfer(color, "m_Color", 2048);
    m_Color = ColorRGBAf(color.r, color.g, color.b, color.a);
    TRANSFER(m_PixelInset);
    TRANSFER(m_LeftBorder);
    TRANSFER(m_RightBorder);
    TRANSFER(m_TopBorder);
    TRANSFER(m_BottomBorder);
}

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_PixelInset = Rectf(0, 0, 0, 0);
}

// Loading fills m_Texture directly, so the sheet is built here, once the fields are in place.
void GUITexture::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    BuildPropertySheet();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = PPtr<Texture>(texture);
    BuildPropertySheet();
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Get();
}

// Drops the old sheet and builds one for the current texture. The size and mip limit are noted
// before the early returns, with -1 for no texture, so that RefreshPropertySheet can compare them.
// Without a shader the sheet stays null and the next refresh tries again.
void GUITexture::BuildPropertySheet()
{
    if (m_Sheet)
        m_Sheet->Release();
    // Cleared at once so that a return without a shader does not leave a pointer to the released
    // sheet.
    m_Sheet = nullptr;
    Texture* texture = m_Texture.Get();
    m_SheetWidth = texture ? texture->GetDataWidth() : -1;
    m_SheetHeight = texture ? texture->GetDataHeight() : -1;
    m_SheetMipLimit = Texture::GetMasterTextureLimit();
    Shader* shader = GetGUITextureShader();
    if (!shader)
        return;
    m_Sheet = shader->MakeProperties();
    if (!texture)
        return;
    const FastPropertyName name(GUITextureMainTexID());
    m_Sheet->SetTexture(name, texture);
    const Vector2f scale = GetGUITextureScale(*texture);
    m_Sheet->SetTextureScale(name, scale.x, scale.y);
    m_Sheet->SetTextureOffset(name, 0.0f, 0.0f);
}

void GUITexture::RefreshPropertySheet()
{
    RefreshPropertySheet(m_Texture.Get());
}

// Compares the values the texture scale was worked out from. A different texture of equal size is
// not noticed here; SetTexture covers that by rebuilding.
void GUITexture::RefreshPropertySheet(Texture* texture)
{
    const int width = texture ? texture->GetDataWidth() : -1;
    const int height = texture ? texture->GetDataHeight() : -1;
    if (!m_Sheet || width != m_SheetWidth || height != m_SheetHeight ||
        m_SheetMipLimit != Texture::GetMasterTextureLimit())
        BuildPropertySheet();
}

// The transform gives the centre and size as fractions of the camera's rectangle, and the inset
// adds pixels. At width 480, position 0.5, scale 0.1, inset x 2 and inset width 10, left is 218
// and right is 276: 48 pixels from the scale plus 10 from the inset. With zero scale the size
// comes from the inset alone.
Rectf GUITexture::GetScreenRect(const Rectf& rect)
{
    Vector3f p, s;
    GetGUIPlacement(*this, p, s);
    const Rectf& inset = m_PixelInset;
    const float left = inset.x + rect.width * (p.x - s.x * 0.5f);
    const float right = rect.width * (p.x + s.x * 0.5f) + inset.x + inset.width;
    const float bottom = inset.y + rect.height * (p.y - s.y * 0.5f);
    const float top = rect.height * (p.y + s.y * 0.5f) + inset.y + inset.height;
    return Rectf(left, bottom, right - left, top - bottom);
}

// The stand-alone route, which loads and restores the matrices around a single element. GUILayer
// does this once for a run of textures and calls DrawInPixelMatrix directly.
void GUITexture::RenderGUIElement(const Rectf& rect)
{
    if (!m_Texture.Get() || !IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixState saved(device);
    LoadPixelMatrix(Rectf(0, 0, rect.width, rect.height), device, true, false);
    DrawInPixelMatrix(rect);
    saved.Restore();
}

// The pixel matrix for this same rectangle must already be loaded. The texture and device are
// tested again because GUILayer comes here without going through RenderGUIElement.
void GUITexture::DrawInPixelMatrix(const Rectf& rect)
{
    Texture* texture = m_Texture.Get();
    if (!texture || !IsGfxDevice())
        return;
    // Must come before the sheet is tested and used, since it may replace m_Sheet.
    RefreshPropertySheet(texture);
    Shader* shader = GetGUITextureShader();
    if (!shader || !m_Sheet)
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // 16 vertices and 54 indices are the full nine-cell grid, the most that BuildGUITextureQuads
    // writes.
    if (!vbo.GetChunk(kGUIChannels, 16, 54, kDrawIndexedTriangles, &vertices, &indices))
        return;
    int vertexCount = 0, indexCount = 0;
    const int triangles = BuildGUITextureQuads(
        GetScreenRect(rect), Rectf(0, 0, 1, 1), m_LeftBorder, m_RightBorder, m_TopBorder, m_BottomBorder,
        float(texture->GetDataWidth()), float(texture->GetDataHeight()), ColorRGBA32(m_Color), true,
        static_cast<GUITextureVertex*>(vertices), static_cast<uint16_t*>(indices), vertexCount, indexCount);
    vbo.ReleaseChunk(uint32_t(vertexCount), uint32_t(indexCount));
    // The chunk is filled once and drawn again for each pass; a pass without channels is skipped.
    for (int pass = 0, passes = shader->GetPassCount(); pass < passes; pass++)
        if (const ChannelAssigns* channels = shader->ApplyPass(0, pass, m_Sheet))
            vbo.DrawChunk(*channels, triangles);
}

// Immediate drawing ----------------------------------------------------------------------------------------

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Material* material)
{
    Material* shared = GetGUITextureMaterial();
    if (!texture)
    {
        LogMessage("DrawGUITexture: texture is null", 0, "Runtime/Camera/RenderLayers/GUITexture", 522,
                   kLogModeError);
        return;
    }
    if (!IsGfxDevice())
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kGUIChannels, 16, 54, kDrawIndexedTriangles, &vertices, &indices))
        return;
    int vertexCount = 0, indexCount = 0;
    // The false selects rows with y growing downward, unlike the elements. Borders are measured
    // against the whole texture's size, even when sourceRect picks a part of it.
    const int triangles = BuildGUITextureQuads(
        screenRect, sourceRect, leftBorder, rightBorder, topBorder, bottomBorder,
        float(texture->GetDataWidth()), float(texture->GetDataHeight()), color, false,
        static_cast<GUITextureVertex*>(vertices), static_cast<uint16_t*>(indices), vertexCount, indexCount);
    vbo.ReleaseChunk(uint32_t(vertexCount), uint32_t(indexCount));
    // The caller's material is changed, not copied: its _MainTex, scale and offset are overwritten
    // and stay so after the draw.
    Material* drawWith = material ? material : shared;
    if (!drawWith)
        return;
    const int name = GUITextureMainTexID();
    drawWith->SetTexture(name, texture->GetInstanceID());
    drawWith->SetTextureScale(name, GetGUITextureScale(*texture));
    drawWith->SetTextureOffset(name, Vector2f(0.0f, 0.0f));
    for (int pass = 0, passes = drawWith->GetPassCount(); pass < passes; pass++)
        if (const ChannelAssigns* channels = drawWith->SetPass(pass))
            vbo.DrawChunk(*channels, triangles);
}

// Takes the whole texture as the source.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), leftBorder, rightBorder, topBorder, bottomBorder,
                   color, material);
}

// With no borders this becomes the plain quad: 4 vertices and 2 triangles.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, color, material);
}
