/*
 * Turns a camera and the current quality settings into the volumes used to cull for shadows: six
 * planes, an optional sphere and the distances behind them. CalculateShadowCullData drives the
 * other camera functions here and fills one ShadowCullData. It settles the projection first,
 * because the planes are extracted from the matrix chosen there. The spot light function at the
 * end is independent of that path.
 */
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Misc/QualitySettings.h"
#include <algorithm>
#include <cmath>

namespace
{
// Null when no quality settings exist; callers then use a shadow distance of 0 and no sphere.
const QualitySetting* CurrentShadowQuality()
{
    const QualitySettings* quality = GetQualitySettingsIfExists();
    return quality ? &quality->GetCurrent() : nullptr;
}
} // namespace

float GetShadowDistance(const Camera& camera)
{
    const auto* quality = CurrentShadowQuality();
    const float distance = quality ? quality->shadowDistance : 0.0f;
    // Never beyond the far plane: a setting of 150 with a far distance of 100 gives 100.
    return std::min(distance, camera.GetFar());
}

bool CalculateShadowSphere(const Camera& camera, Vector3f& outCenter, float& outRadius)
{
    const auto* quality = CurrentShadowQuality();
    // The outputs are left untouched on this path, so the caller's preset values survive.
    if (!quality || quality->shadowProjection == 0)
        return false;
    const float d = GetShadowDistance(camera);
    // A narrower view moves the centre further ahead. With a 60 degree view and d = 100, f is
    // about 0.267: the centre lies 26.7 ahead and the radius is 73.3, so the sphere's front still
    // ends at exactly 100.
    const float f = std::clamp(1.0f - camera.GetFieldOfView() / 180.0f, 0.0f, 1.0f) * 0.4f;
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    outCenter = camera.GetPosition() + cameraToWorld.MultiplyVector3(Vector3f(0.0f, 0.0f, -f * d));
    outRadius = d * (1.0f - f);
    return true;
}

void GetFrustumCornersWorld(const Matrix4x4f& clipToWorld, Vector3f outCorners[8])
{
    // The near face comes first, then the far face in the same order, so corners i and i + 4 share
    // an edge. The fan-out test below relies on this.
    static const float kCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
    {
        Vector3f out;
        if (!clipToWorld.PerspectiveMultiplyPoint3(Vector3f(kCorners[i][0], kCorners[i][1], kCorners[i][2]),
                                                   out))
            out = Vector3f::zero;
        outCorners[i] = out;
    }
}

void CalculateShadowCullData(const Camera& camera, const Vector3f& viewPosition, ShadowCullData& out)
{
    const Rectf pixelRect = camera.GetPixelRect();
    out.camera = &camera;
    out.shadowDistance = GetShadowDistance(camera);
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    out.viewPosition = viewPosition;
    out.viewDirection = -cameraToWorld.GetAxisZ();
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    out.viewWidth = pixelRect.width;
    out.viewHeight = pixelRect.height;
    // Guards the division when the projection has no far distance.
    out.farPlaneScale = out.projectionFar != 0.0f ? out.shadowDistance / out.projectionFar : 0.0f;

    out.worldToClip = camera.GetWorldToClipMatrix();
    Matrix4x4f::InvertFull(out.worldToClip, out.clipToWorld);

    // A frustum that does not fan out from the camera position (orthographic, oblique or another user
    // projection) is replaced by the camera's own regular projection. A near distance of 0 (an
    // orthographic camera may have one) has no finite fan-out ratio: such a frustum is taken as not
    // fanning out, so no infinity reaches the planes.
    Vector3f corners[8];
    GetFrustumCornersWorld(out.clipToWorld, corners);
    const float nearDistance = out.projectionNear;
    bool replace = !(nearDistance > 0.0f);
    for (int i = 0; i < 4 && !replace; ++i)
    {
        const Vector3f& n = corners[i];
        const Vector3f& g = corners[i + 4];
        // Stretches the near corner away from the view position by far / near. With 0.3 and 300
        // the factor is 1000, and in a regular perspective the result lands on the matching far
        // corner.
        const Vector3f v = viewPosition + (n - viewPosition) * (out.projectionFar / nearDistance);
        // Both sides are squared, so 0.01 allows a miss of a tenth of the edge length: 30 for an
        // edge of 300. The finite check is needed because a comparison with NaN would be false and
        // keep the frustum.
        replace = !std::isfinite(v.x + v.y + v.z) || SqrMagnitude(g - n) * 0.01f < SqrMagnitude(v - g);
    }
    if (replace)
    {
        Matrix4x4f projection;
        if (camera.GetOrthographic())
        {
            const float size = camera.GetOrthographicSize();
            const float aspect = camera.GetAspect();
            projection.SetOrtho(-size * aspect, size * aspect, -size, size, camera.GetNear(),
                                camera.GetFar());
        }
        else
            projection.SetPerspective(camera.GetFieldOfView(), camera.GetAspect(), camera.GetNear(),
                                      camera.GetFar());
        // Only the two matrices change; projectionNear, projectionFar and farPlaneScale keep the
        // values of the camera's actual projection.
        out.worldToClip = projection * camera.GetWorldToCameraMatrix();
        Matrix4x4f::InvertFull(out.worldToClip, out.clipToWorld);
    }

    ExtractProjectionPlanes(out.worldToClip, out.shadowCullPlanes);
    const Vector3f p = cameraToWorld.GetPosition();
    const Vector3f f = -cameraToWorld.GetAxisZ();
    out.shadowCullPlanes[4].normal = f;
    // Positive values are inside. With near 0.3, a point 1 ahead of the camera gives 0.7.
    out.shadowCullPlanes[4].distance = -Dot(f, p) - camera.GetNear();
    out.shadowCullPlanes[5].normal = -f;
    out.baseFarDistance = Dot(f, p);
    // With a shadow distance of 50, a point 40 ahead gives 10 and one 60 ahead gives -10.
    out.shadowCullPlanes[5].distance = out.baseFarDistance + out.shadowDistance;
    for (int i = 0; i < 6; ++i)
        out.cameraCullPlanes[i] = out.shadowCullPlanes[i];
    // The two sets differ only in this plane, which reaches the camera's far distance instead of
    // the shadow distance.
    out.cameraCullPlanes[5].distance = out.baseFarDistance + camera.GetFar();

    out.shadowCullCenter = Vector3f::zero;
    // Large enough to exclude nothing in practice when there is no sphere, while its square, 1e30,
    // still fits a float.
    out.shadowCullRadius = 1e15f;
    out.useSphereCulling = CalculateShadowSphere(camera, out.shadowCullCenter, out.shadowCullRadius);
    out.shadowCullSquareRadius = out.shadowCullRadius * out.shadowCullRadius;
    camera.GetLayerCullDistances(out.layerCullDistances);
    out.layerCullSpherical = camera.GetLayerCullSpherical();
}

void GetSpotLightFrustumPoints(const Light& light, const Matrix4x4f& m, Vector3f outPoints[5])
{
    const float r = light.GetRange();
    // Half the width of the square base at full range: range 10 and cotangent 2 give t = 5, so the
    // base corners are (±5, ±5, 10) before the transform, with the apex at the matrix position.
    const float t = r / light.GetSpotCotangent();
    outPoints[0] = m.GetPosition();
    outPoints[1] = m.MultiplyPoint3(Vector3f(-t, -t, r));
    outPoints[2] = m.MultiplyPoint3(Vector3f(t, -t, r));
    outPoints[3] = m.MultiplyPoint3(Vector3f(t, t, r));
    outPoints[4] = m.MultiplyPoint3(Vector3f(-t, t, r));
}
