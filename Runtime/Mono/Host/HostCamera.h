#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include <string>

class Object;

// A camera component (class Camera) the engine host registers for the camera API's tests, with a render
// texture (class RenderTexture) it can target. Its fields are the camera's; its pixel rectangle is the
// normalised one on a 480 x 320 screen.
struct HostCameraState
{
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 1.5f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    int cullingMask = -1;
    int clearFlags = 1;
    ColorRGBAf backgroundColor = ColorRGBAf(0.19f, 0.3f, 0.47f, 0.0f);
    Rectf rect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    int renderingPath = -1;
    int depthTextureMode = 0;
    bool useOcclusionCulling = true;
    int targetTexture = 0;
    int targetTextureSets = 0;
    Matrix4x4f projection;
    Matrix4x4f worldToCamera;
};

// The last standalone render: camera, mode, replacement shader and tag, and how many there were.
struct HostRenderRecord
{
    int cameraID = 0;
    int mode = 0;
    int shaderID = 0;
    std::string tag;
    int count = 0;
};

void RegisterHostCameraClasses();
// Fills the bindings' camera services with the host camera's fields; the main camera is found by the
// engine's rule (the tagged list in order, enabled, active).
void InstallHostCameraServices();
// The state of a host camera, or null for anything else.
HostCameraState* GetHostCameraState(Object* camera);
void SetHostCurrentCamera(Object* camera);
const HostRenderRecord& GetHostLastRender();
