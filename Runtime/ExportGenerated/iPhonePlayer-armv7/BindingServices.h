#pragma once

#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include <string>

struct ColorRGBAf;
struct Rectf;
class Matrix4x4f;
class Object;

// What the bindings ask of subsystems above the script host. Each subsystem fills its group when it
// starts; a call whose entry is null does nothing and answers zero.
struct BindingServices
{
    // The light component (class Light): its fields and its setters, which refresh its derived data.
    struct Light
    {
        int (*getType)(Object& light) = nullptr;
        float (*getIntensity)(Object& light) = nullptr;
        // Stores the value clamped to [0, 8].
        void (*setIntensity)(Object& light, float intensity) = nullptr;
        void (*getColor)(Object& light, ColorRGBAf& color) = nullptr;
        void (*setColor)(Object& light, const ColorRGBAf& color) = nullptr;
    } light;

    // The particle system component (class ParticleSystem): play (prewarming allowed) and stop.
    struct ParticleSystem
    {
        void (*play)(Object& system) = nullptr;
        void (*stop)(Object& system) = nullptr;
    } particleSystem;
    // The camera component (class Camera): its fields, its setters (which mark the derived matrices
    // dirty where they depend on them), its conversions, explicit rendering, and the main and current
    // camera. Objects passed in are cameras; the render texture and shader may be null.
    struct Camera
    {
        float (*getFieldOfView)(Object& camera) = nullptr;
        void (*setFieldOfView)(Object& camera, float degrees) = nullptr;
        void (*setNear)(Object& camera, float distance) = nullptr;
        void (*setFar)(Object& camera, float distance) = nullptr;
        void (*setAspect)(Object& camera, float aspect) = nullptr;
        void (*setOrthographic)(Object& camera, bool orthographic) = nullptr;
        void (*setOrthographicSize)(Object& camera, float size) = nullptr;
        float (*getDepth)(Object& camera) = nullptr;
        void (*setDepth)(Object& camera, float depth) = nullptr;
        int (*getCullingMask)(Object& camera) = nullptr;
        void (*setCullingMask)(Object& camera, int mask) = nullptr;
        void (*setClearFlags)(Object& camera, int flags) = nullptr;
        void (*setBackgroundColor)(Object& camera, const ColorRGBAf& color) = nullptr;
        // Plain stores of the field.
        void (*setRenderingPath)(Object& camera, int path) = nullptr;
        void (*setDepthTextureMode)(Object& camera, int mode) = nullptr;
        void (*setUseOcclusionCulling)(Object& camera, bool on) = nullptr;
        void (*getNormalizedViewportRect)(Object& camera, Rectf& rect) = nullptr;
        void (*setNormalizedViewportRect)(Object& camera, const Rectf& rect) = nullptr;
        void (*getPixelRect)(Object& camera, Rectf& rect) = nullptr;
        void (*setPixelRect)(Object& camera, const Rectf& rect) = nullptr;
        void (*getProjectionMatrix)(Object& camera, Matrix4x4f& matrix) = nullptr;
        void (*setProjectionMatrix)(Object& camera, const Matrix4x4f& matrix) = nullptr;
        void (*getWorldToCameraMatrix)(Object& camera, Matrix4x4f& matrix) = nullptr;
        void (*setWorldToCameraMatrix)(Object& camera, const Matrix4x4f& matrix) = nullptr;
        // The target texture reference (an instance ID, 0 for the screen).
        int (*getTargetTexture)(Object& camera) = nullptr;
        void (*setTargetTexture)(Object& camera, Object* renderTexture) = nullptr;
        Vector3f (*worldToScreenPoint)(Object& camera, const Vector3f& position) = nullptr;
        Vector3f (*screenToWorldPoint)(Object& camera, const Vector3f& position) = nullptr;
        Ray (*screenPointToRay)(Object& camera, const Vector2f& position) = nullptr;
        void (*standaloneRender)(Object& camera, int mode, Object* replacementShader,
                                 const std::string& replacementTag) = nullptr;
        Object* (*findMainCamera)() = nullptr;
        Object* (*getCurrentCamera)() = nullptr;
    } camera;
};

BindingServices& GetBindingServices();
