/*
 * Holds the inputs of one culling run and the entry type of the resulting list; with the default
 * cullingMask of 0, Culler::Cull skips the scene and the list stays empty.
 */
#pragma once

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"

enum
{
    kMaxCullingPlanes = 10,
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

struct CullingParameters
{
    Vector3f lodPosition;
    float lodFieldOfView = 60.0f;
    float orthoSize = 100.0f;
    float cameraPixelHeight = 0.0f;
    Plane cullingPlanes[kMaxCullingPlanes];
    // Number of filled entries in cullingPlanes, so it must not exceed kMaxCullingPlanes.
    int cullingPlaneCount = 0;
    UInt32 cullingMask = 0;
    float layerCullDistances[32] = {};
    int layerCull = kLayerCullNone;
    bool isOrthographic = false;
    bool useOcclusionCulling = false;
    const UInt8* lodMasks = nullptr;
    void* occlusionVisibility = nullptr;
    Matrix4x4f worldToClipMatrix;
    Vector3f position;
};

// One entry of a camera's visible list.
struct VisibleNode
{
    // Not set while the scene is culled; Culler::Cull fills it in its last pass, after the
    // will-render messages.
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
};
