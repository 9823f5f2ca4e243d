#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

class Material;
class PropertySheet;
class Shader;
class Texture;

// A vertex of a GUI texture quad: position, 32-bit colour, texture coordinates.
struct GUITextureVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};

// Nine-slice quads of a rectangle: x snapped to whole units, borders in pixels, texture coordinates from
// source (u, t) with texel steps 1/textureWidth and 1/textureHeight.
// elementRows: y grows upwards, always 16 vertices and 54 indices (rows y0 .. y3).
// Otherwise (GUI coordinates, y grows downwards): 4 vertices and 6 indices when every border is 0, else 16
// and 54 with rows from y3 up to y0. Returns the triangle count (2 or 18).
int BuildGUITextureQuads(const Rectf& screenRect, const Rectf& source, int leftBorder, int rightBorder,
                         int topBorder, int bottomBorder, float textureWidth, float textureHeight,
                         ColorRGBA32 color, bool elementRows, GUITextureVertex* vertices, uint16_t* indices,
                         int& vertexCount, int& indexCount);

// A texture drawn as a rectangle with optional nine-slice borders.
class GUITexture : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUITexture, GUIElement)
    DECLARE_OBJECT_SERIALIZE(GUITexture)

    GUITexture(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;

    void RenderGUIElement(const Rectf& cameraPixelRect) override;
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;
    // RenderGUIElement without its matrices: the caller has loaded the pixel matrix over the rectangle's
    // size with an identity view (a GUI layer does so once for all its textures).
    void DrawInPixelMatrix(const Rectf& cameraPixelRect);

    // Rebuilds the element's property sheet when its texture's size or the mip limit changed.
    void RefreshPropertySheet();
    void RefreshPropertySheet(Texture* texture);
    void BuildPropertySheet();
    const PropertySheet* GetPropertySheet() const { return m_Sheet; }

    void SetTexture(Texture* texture);
    Texture* GetTexture() const;

    static void InitializeClass();
    static void CleanupClass();

    int m_LeftBorder = 0, m_RightBorder = 0, m_TopBorder = 0, m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset;

protected:
    ~GUITexture() override;

private:
    PropertySheet* m_Sheet = nullptr;
    int m_SheetWidth = -1, m_SheetHeight = -1, m_SheetMipLimit = -1;
};

// The "_MainTex" scale of a GUI texture: the part of a non-power-of-two texture's padded image that holds
// its data; (1, 1) otherwise.
Vector2f GetGUITextureScale(Texture& texture);
// The shared material on "Internal-GUITexture.shader" (made on first use, hide flags 13) and its shader.
Material* GetGUITextureMaterial();
Shader* GetGUITextureShader();

// Draws a texture in GUI pixel coordinates (y down), nine-sliced by the borders, with the material or the
// shared GUI texture material.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);

void RegisterClass_GUITexture();
