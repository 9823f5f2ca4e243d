#pragma once

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class GfxDevice;

struct RectInt
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
};

class RenderTexture;

// The render texture an instance ID names (a camera's target), or null.
RenderTexture* FindRenderTexture(int instanceID);
// The pixel size of the render texture an instance ID names; false when it names none.
bool GetRenderTextureSize(int instanceID, int& width, int& height);
// The instance ID of the current render target; 0 for the back buffer.
int GetActiveRenderTextureID();
// Makes the render texture (0: the back buffer) the current target.
void SetActiveRenderTextureID(int instanceID);

// World point to screen point (x, y in pixels of the viewport, z the distance in front of the camera).
bool CameraProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                   const RectInt& viewport, Vector3f& outP);
// Screen point with a distance in front of the camera to a world point.
bool CameraUnProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                     const RectInt& viewport, Vector3f& outP);

// Left, right, bottom, top, near, far; each normalized.
void ExtractProjectionPlanes(const Matrix4x4f& m, Plane outPlanes[6]);
void NormalizePlane(Plane& plane);

RectInt RectfToRectInt(const Rectf& r);
// Bottom-left to top-left origin when drawing to the screen.
RectInt FlipRectForDevice(const GfxDevice& device, const RectInt& r);
void SetGLViewport(const Rectf& r);

// Saves and restores the device's world, view and projection matrices.
class DeviceMatrixState
{
public:
    explicit DeviceMatrixState(GfxDevice& device);
    void Restore();

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World, m_View, m_Projection;
};

Vector2f GetHalfTexelOffset();
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewIdentity, bool flipped);
void LoadFullScreenOrthoMatrix(float nearPlane, float farPlane, bool noTexelOffset);

float SRGBToLinear(float value);
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color);

// Whether the device's default high-dynamic-range render texture format is supported (true without a device).
bool IsDefaultHDRFormatSupported();

// The screen height from the player's screen hooks (0 without them).
int GetScreenHeightForDevice();
