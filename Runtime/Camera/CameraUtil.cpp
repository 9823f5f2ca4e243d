/*
 * Converts between world, clip and pixel coordinates and loads the device matrices that go with
 * them. Projection and unprojection share one perspective-divide helper and report failure instead
 * of dividing by almost 0. Pixel rectangles are rounded in one place and then flipped vertically
 * for the device only when the screen, not a render texture, is the target. That makes the active
 * render texture a hidden input of the flip and half-texel helpers, so it must be bound before
 * they are called. The rest finds render textures by ID and converts colours.
 */
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Misc/PlayerHooks.h"
#include <cmath>

namespace
{
constexpr float kProjectEpsilon = 1.0e-7f;

bool HasActiveRenderTexture()
{
    return RenderTexture::GetActive() != nullptr;
}

// Reads the matrix by columns, with the translation in elements 12 to 14. On false the output
// isn't written, so callers fill it themselves.
bool ProjectDivide(const Matrix4x4f& m, const Vector3f& p, Vector3f& out)
{
    const float* d = m.GetPtr();
    const float x = d[0] * p.x + d[4] * p.y + d[8] * p.z + d[12];
    const float y = d[1] * p.x + d[5] * p.y + d[9] * p.z + d[13];
    const float z = d[2] * p.x + d[6] * p.y + d[10] * p.z + d[14];
    const float w = d[3] * p.x + d[7] * p.y + d[11] * p.z + d[15];
    if (std::fabs(w) <= kProjectEpsilon)
        return false;
    out = Vector3f(x / w, y / w, z / w);
    return true;
}

// Adds or subtracts two matrix rows and scales the result to a unit normal, so that plane
// distances are in world units. A normal of length 0 is left unscaled to avoid a division by 0.
Plane RowCombination(const Matrix4x4f& m, int a, int b, float sign)
{
    Plane p(Vector3f(m.Get(a, 0) + sign * m.Get(b, 0), m.Get(a, 1) + sign * m.Get(b, 1),
                     m.Get(a, 2) + sign * m.Get(b, 2)),
            m.Get(a, 3) + sign * m.Get(b, 3));
    const float length = Magnitude(p.normal);
    if (length > 0.0f)
    {
        p.normal = p.normal / length;
        p.distance /= length;
    }
    return p;
}
} // namespace

RenderTexture* FindRenderTexture(int instanceID)
{
    // ID 0 stands for no texture and skips the lookup. An object of another type gives null
    // through the cast.
    return instanceID != 0 ? dynamic_cast<RenderTexture*>(PPtrBase::Dereference(instanceID)) : nullptr;
}

bool GetRenderTextureSize(int instanceID, int& width, int& height)
{
    const RenderTexture* rt = FindRenderTexture(instanceID);
    if (!rt)
        return false;
    width = rt->GetWidth();
    height = rt->GetHeight();
    return true;
}

int GetActiveRenderTextureID()
{
    RenderTexture* active = RenderTexture::GetActive();
    // Returns 0 for the screen, and SetActiveRenderTextureID turns 0 back into the screen, so a
    // saved ID can be restored without a special case.
    return active ? active->GetInstanceID() : 0;
}

void SetActiveRenderTextureID(int instanceID)
{
    RenderTexture::SetActive(FindRenderTexture(instanceID));
}

bool CameraProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                   const RectInt& viewport, Vector3f& outP)
{
    Vector3f clip;
    if (!ProjectDivide(worldToClip, p, clip))
    {
        outP = Vector3f::zero;
        return false;
    }
    // Maps clip -1 to 1 onto the viewport: with a viewport at 0, 0 of 800 by 600, the clip centre
    // lands on 400, 300.
    outP.x = viewport.x + (clip.x + 1.0f) * viewport.width * 0.5f;
    outP.y = viewport.y + (clip.y + 1.0f) * viewport.height * 0.5f;
    const Vector3f back = cameraToWorld.GetAxisZ();
    // The camera looks along its negative z axis, hence the minus sign: a point 5 units ahead gets
    // z = 5, one behind gets a negative value. This is a distance, not a depth-buffer value.
    outP.z = -Dot(back, p - cameraToWorld.GetPosition());
    return true;
}

bool CameraUnProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                     const RectInt& viewport, Vector3f& outP)
{
    // An empty viewport has no screen points to take back into the world.
    if (viewport.width == 0 || viewport.height == 0)
    {
        outP = Vector3f::zero;
        return false;
    }
    // Inverts the mapping of CameraProject, so pixel 400 of 800 becomes 0. The depth 0.95 merely
    // picks some point on the ray through the pixel; the requested distance p.z is applied further
    // down.
    const Vector3f ndc((p.x - viewport.x) * 2.0f / viewport.width - 1.0f,
                       (p.y - viewport.y) * 2.0f / viewport.height - 1.0f, 0.95f);
    Vector3f world;
    if (!ProjectDivide(clipToWorld, ndc, world))
    {
        outP = Vector3f::zero;
        return false;
    }
    const Vector3f back = cameraToWorld.GetAxisZ();
    const Vector3f position = cameraToWorld.GetPosition();
    const float d = -Dot(back, world - position);
    // d is the view distance of the picked point and the divisor below, so a value near 0 can't be
    // used.
    if (std::fabs(d) < 1.0e-6f)
    {
        outP = Vector3f::zero;
        return false;
    }
    const float* c = clipToWorld.GetPtr();
    const bool affine = c[3] == 0.0f && c[7] == 0.0f && c[11] == 0.0f && c[15] == 1.0f;
    // In perspective all rays start at the camera, so the offset is scaled: with d = 20 and p.z =
    // 10 the result lies halfway to the picked point. An affine matrix means parallel rays, so the
    // point slides along the axis instead: with p.z = 5 it moves 15 units back towards the camera.
    if (!affine)
        outP = position + (world - position) * (p.z / d);
    else
        outP = world + back * (d - p.z);
    return true;
}

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane outPlanes[6])
{
    // The order is left, right, bottom, top, near, far, with normals facing into the view volume.
    // Left, for instance, comes from clip x >= -w.
    outPlanes[0] = RowCombination(m, 3, 0, 1.0f);
    outPlanes[1] = RowCombination(m, 3, 0, -1.0f);
    outPlanes[2] = RowCombination(m, 3, 1, 1.0f);
    outPlanes[3] = RowCombination(m, 3, 1, -1.0f);
    outPlanes[4] = RowCombination(m, 3, 2, 1.0f);
    outPlanes[5] = RowCombination(m, 3, 2, -1.0f);
}

void NormalizePlane(Plane& plane)
{
    const float length = Magnitude(plane.normal);
    if (length <= 0.0f)
        return;
    plane.normal = plane.normal / length;
    plane.distance /= length;
}

RectInt RectfToRectInt(const Rectf& r)
{
    // Rounds to nearest with halves going up, for negative values too: 2.5 gives 3, -2.5 gives -2
    // and -2.6 gives -3. A plain cast would truncate towards 0 and shift rectangles that start
    // left of or below the origin.
    auto roundPosition = [](float v) -> int
    {
        const float shifted = v + 0.5f;
        return shifted >= 0.0f ? int(shifted) : int(double(shifted) - 0.99999994);
    };
    RectInt out;
    out.x = roundPosition(r.x);
    out.y = roundPosition(r.y);
    out.width = int(static_cast<unsigned>(r.width + 0.5f));
    out.height = int(static_cast<unsigned>(r.height + 0.5f));
    return out;
}

int GetScreenHeightForDevice()
{
    const ScreenHooks& screen = GetPlayerHooks().screen;
    // 0 means the height is unknown, and FlipRectForDevice then leaves rectangles as they are.
    return screen.getHeight ? screen.getHeight() : 0;
}

RectInt FlipRectForDevice(const GfxDevice& device, const RectInt& r)
{
    // The OpenGL ES devices never set the texture-flip convention, so only the screen case flips.
    (void)device;
    if (HasActiveRenderTexture())
        return r;
    const int screenHeight = GetScreenHeightForDevice();
    // Without a known screen height there is nothing to flip against (the rect would lose its height).
    if (screenHeight <= 0)
        return r;
    // On a 600-high screen, y = 100 with height 200 becomes y = 300 with height 200.
    int top = screenHeight - r.y;
    int bottom = top - r.height;
    // A negative height puts the edges in the wrong order; the swap makes the resulting height
    // positive.
    if (r.height < 0)
        std::swap(top, bottom);
    RectInt out = r;
    // The lower edge is clamped to 0 and the height shrinks with it: y = 500 with height 200 on a
    // 600-high screen gives y = 0 and height 100.
    out.y = bottom > 0 ? bottom : 0;
    out.height = top - out.y;
    return out;
}

void SetGLViewport(const Rectf& r)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    const RectInt flipped = FlipRectForDevice(device, RectfToRectInt(r));
    device.SetViewport(flipped.x, flipped.y, flipped.width, flipped.height);
}

DeviceMatrixState::DeviceMatrixState(GfxDevice& device)
    : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

// Puts back the three matrices read at construction; viewport and render target are not covered.
void DeviceMatrixState::Restore()
{
    m_Device.SetViewMatrix(m_View.GetPtr());
    m_Device.SetWorldMatrix(m_World.GetPtr());
    m_Device.SetProjectionMatrix(m_Projection);
}

Vector2f GetHalfTexelOffset()
{
    if (!IsGfxDevice() || !GetGfxDevice().UsesHalfTexelOffset())
        return Vector2f(0.0f, 0.0f);
    // The vertical sign is opposite for the screen and for a texture, so the offset has to be
    // fetched after the target is bound.
    return Vector2f(0.5f, HasActiveRenderTexture() ? 0.5f : -0.5f);
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewIdentity, bool flipped)
{
    Matrix4x4f projection;
    projection.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
    const Vector2f offset = GetHalfTexelOffset();
    // Scales the offset from pixels to clip units: at width 800 the x scale is 2 / 800, so half a
    // pixel shifts by 0.00125.
    projection[12] -= projection[0] * offset.x;
    projection[13] -= projection[5] * (flipped ? -offset.y : offset.y);
    device.SetProjectionMatrix(projection);
    if (setViewIdentity)
        device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

void LoadFullScreenOrthoMatrix(float nearPlane, float farPlane, bool noTexelOffset)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, nearPlane, farPlane);
    if (device.UsesHalfTexelOffset() && !noTexelOffset)
    {
        int viewport[4];
        device.GetViewport(viewport);
        // An empty viewport would divide by 0, so it goes without an offset. Here the projection
        // spans 0 to 1, so the half pixel is divided by the viewport size first.
        if (viewport[2] > 0 && viewport[3] > 0)
        {
            const float dx = 0.5f / viewport[2];
            float dy = 0.5f / viewport[3];
            if (!HasActiveRenderTexture())
                dy = -dy;
            projection[12] -= projection[0] * dx;
            projection[13] -= projection[5] * dy;
        }
    }
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

float SRGBToLinear(float value)
{
    // The standard sRGB curve: a straight line near black, which also takes negative input, and a
    // power above it. 0.5 gives about 0.214; values above 1 aren't clamped.
    if (value <= 0.04045f)
        return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    // Alpha is coverage, not a colour, so it passes through unconverted.
    return ColorRGBAf(SRGBToLinear(color.r), SRGBToLinear(color.g), SRGBToLinear(color.b), color.a);
}

bool IsDefaultHDRFormatSupported()
{
    if (!IsGfxDevice())
        return true;
    const int format = GetGfxDevice().GetDefaultHDRRenderTextureFormat();
    // The range test must come before the format is used as an array index.
    return format >= 0 && format < kRenderTextureFormatCount &&
           GetGraphicsCaps().supportsRenderTextureFormat[format];
}
