#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

// What the immediate-mode GUI needs of the graphics device, the camera code and GUI texture drawing.
// The graphics subsystem installs its implementation; until then a do-nothing one answers (screen 0 x 0,
// identity matrices).
class GUIGraphics
{
public:
    virtual ~GUIGraphics() {}

    virtual int GetScreenWidth() { return 0; }
    virtual int GetScreenHeight() { return 0; }

    virtual Matrix4x4f GetViewMatrix() { return Matrix4x4f(); }
    virtual Matrix4x4f GetWorldMatrix() { return Matrix4x4f(); }
    virtual void SetViewMatrix(const Matrix4x4f&) {}
    virtual void SetWorldMatrix(const Matrix4x4f&) {}
    virtual void SetProjectionMatrix(const Matrix4x4f&) {}
    // The viewport in whole pixels.
    virtual void SetViewport(int, int, int, int) {}
    // The camera code's pixel-offset correction of a pixel matrix (none on OpenGL ES).
    virtual void AdjustPixelMatrix(Matrix4x4f&) {}
    // The device's built-in "_GUIClipTextureMatrix".
    virtual void SetGUIClipTextureMatrix(const Matrix4x4f&) {}

    // A GUI texture quad in GUI coordinates, nine-sliced by the borders. Textures and materials are
    // instance IDs (0 for none).
    virtual void DrawGUITexture(const Rectf&, int /*textureID*/, int /*left*/, int /*right*/, int /*top*/,
                                int /*bottom*/, const ColorRGBAf&, int /*materialID*/)
    {
    }
};

void SetGUIGraphics(GUIGraphics* graphics); // null restores the do-nothing device
GUIGraphics& GetGUIGraphics();

// The camera code's viewport snapping: x and y to the nearest integer, width and height rounded.
void SetViewportFromRect(const Rectf& rect);

// The nearest integer: v + 0.5 truncated, with 0.99999994 taken off first when negative.
inline int RoundToNearestInt(float v)
{
    float h = v + 0.5f;
    return h >= 0.0f ? (int)h : (int)(h - 0.99999994f);
}

// floor(v + 0.5): every GUI coordinate is snapped with it.
inline float RoundGUI(float v)
{
    return std::floor(v + 0.5f);
}
