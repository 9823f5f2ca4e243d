#pragma once

#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ColorRGBAf;
struct ColorRGBA32;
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

    // The screen manager's size in pixels and orientation.
    struct Screen
    {
        int (*getWidth)() = nullptr;
        int (*getHeight)() = nullptr;
        int (*getOrientation)() = nullptr;
    } screen;

    // The level's lightmap settings: each lightmap as the instance IDs of its two textures (0: none).
    struct Lightmaps
    {
        struct Entry
        {
            int lightmap;
            int indirectLightmap;
        };
        void (*get)(std::vector<Entry>& out) = nullptr;
        void (*set)(const std::vector<Entry>& lightmaps) = nullptr;
        void (*setMode)(int mode) = nullptr;
    } lightmaps;

    // Textures (class Texture and below). Objects passed in are of the class the binding resolved.
    struct Texture
    {
        int (*getDataWidth)(Object& texture) = nullptr;
        int (*getDataHeight)(Object& texture) = nullptr;
        void (*setFilterMode)(Object& texture, int mode) = nullptr;
        void (*setWrapMode)(Object& texture, int mode) = nullptr;

        // Texture2D. setUp gives a reset texture its image (one, of the size and format) and stored colour
        // space; false for parameters it cannot take.
        bool (*setUp)(Object& texture, int width, int height, int format, bool mipMaps,
                      bool linear) = nullptr;
        int (*getFormat)(Object& texture) = nullptr;
        bool (*isReadable)(Object& texture) = nullptr;
        // Clears the readable flag and marks the texture as made unreadable.
        void (*makeUnreadable)(Object& texture) = nullptr;
        // Uploads the changed image, rebuilding the mip maps or leaving them.
        void (*apply)(Object& texture, bool rebuildMipMaps) = nullptr;
        void (*readPixels)(Object& texture, int x, int y, int width, int height, int destX, int destY,
                           bool recalculateMipMaps) = nullptr;
        bool (*encodeToPNG)(Object& texture, std::vector<uint8_t>& bytes) = nullptr;
        bool (*loadImage)(Object& texture, const uint8_t* bytes, size_t length, bool compress) = nullptr;
    } texture;

    // Render textures (class RenderTexture) and their pool of temporary ones.
    struct RenderTexture
    {
        bool (*create)(Object& texture) = nullptr;
        void (*release)(Object& texture) = nullptr;
        void (*discardContents)(Object& texture) = nullptr;
        int (*getWidth)(Object& texture) = nullptr;
        int (*getHeight)(Object& texture) = nullptr;
        void (*setWidth)(Object& texture, int width) = nullptr;
        void (*setHeight)(Object& texture, int height) = nullptr;
        void (*setDepthFormat)(Object& texture, int format) = nullptr;
        void (*setColorFormat)(Object& texture, int format) = nullptr;
        void (*setSRGBReadWrite)(Object& texture, bool srgb) = nullptr;
        // The active render target (null: the screen); setting it applies its sRGB write mode.
        Object* (*getActive)() = nullptr;
        void (*setActive)(Object* texture) = nullptr;
        Object* (*getTemporary)(int width, int height, int depthFormat, int format, int readWrite) = nullptr;
        void (*releaseTemporary)(Object* texture) = nullptr;
        // Marks a render texture as made by a script; run on the new object before its reset.
        void (*markCreatedByScript)(Object& texture) = nullptr;
    } renderTexture;

    // Drawing now: blits between textures (null source or destination allowed) and GUI texture quads.
    struct Drawing
    {
        void (*blitCopy)(Object* source, Object* destination) = nullptr;
        void (*blit)(Object* source, Object* destination, Object& material, int pass,
                     bool setRenderTarget) = nullptr;
        void (*drawTexture)(const Rectf& screenRect, Object* texture, const Rectf& sourceRect, int left,
                            int right, int top, int bottom, const ColorRGBA32& color,
                            Object* material) = nullptr;
    } drawing;
};

BindingServices& GetBindingServices();
