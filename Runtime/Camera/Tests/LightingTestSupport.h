#pragma once

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include <memory>
#include <string>

class QualitySettings;

// A camera world with a recording device, render settings and quality settings in their slots.
class LightingWorld
{
public:
    LightingWorld();
    ~LightingWorld();

    Light& MakeLight(const char* name, int type, const Vector3f& position,
                     const Vector3f& eulerDegrees = Vector3f::zero, float intensity = 1.0f,
                     float range = 10.0f);
    // A material on a shader made from text (hide flags 13).
    Material* MakeMaterial(const std::string& shaderText);
    TestRenderer& MakeLitRenderer(const char* name, const Vector3f& position, Material* material);
    // A visible record of the renderer as the culler writes it.
    VisibleNode NodeOf(TestRenderer& renderer) const;
    Vector4f Vector(int builtin) const { return device->GetBuiltinParamValues().GetVectorParam(builtin); }

    CameraWorld world;
    std::unique_ptr<RecordingGfxDevice> device;
    RenderSettings* settings = nullptr;
    QualitySettings* quality = nullptr;
    std::vector<Material*> materials;
};
