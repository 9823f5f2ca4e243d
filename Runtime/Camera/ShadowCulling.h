#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Light;

// What the lights need of one camera render to decide which parts of their volumes matter.
struct ShadowCullData
{
    const Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    Matrix4x4f worldToClip;
    Vector3f viewPosition;
    Vector3f viewDirection;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float baseFarDistance = 0.0f;
    Plane cameraCullPlanes[6];
    Plane shadowCullPlanes[6];
    Vector3f shadowCullCenter;
    float shadowCullRadius = 1e15f;
    float shadowCullSquareRadius = 1e30f;
    bool useSphereCulling = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float farPlaneScale = 0.0f; // shadow distance over projection far
};

float GetShadowDistance(const Camera& camera);
bool CalculateShadowSphere(const Camera& camera, Vector3f& outCenter, float& outRadius);
void CalculateShadowCullData(const Camera& camera, const Vector3f& viewPosition, ShadowCullData& out);
// The light position and the four far corners of a spot light's pyramid.
void GetSpotLightFrustumPoints(const Light& light, const Matrix4x4f& lightToWorld, Vector3f outPoints[5]);
// The eight world corners of the clip cube (z = -1 first).
void GetFrustumCornersWorld(const Matrix4x4f& clipToWorld, Vector3f outCorners[8]);
