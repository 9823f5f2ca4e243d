/*
 * Connects the camera, scene and LOD code to callers that reach it through hook tables and service
 * interfaces. InstallCameraPlayerHooks is the entry point: it queues the class registration,
 * stores small functions in the hook tables, and hands out two static service objects, one for
 * screenshots and one for grab passes. The services hold no state of their own. They look up the
 * render manager, or a camera by its instance ID, on each call, so a missing manager or a
 * destroyed camera gives a default value or no action rather than a stale pointer.
 */
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"

namespace
{
// Resolves an ID afresh on each call, so callers may keep IDs across frames without owning a
// camera. The cast gives null both when no object is found and when the ID belongs to an object
// that is not a camera.
Camera* FindCamera(int instanceID)
{
    return dynamic_cast<Camera*>(PPtr<Object>(instanceID).Get());
}

// The camera members of screenshot capture, and its read-back through the device.
class CameraScreenshotServices : public ScreenshotServices
{
public:
    Rectf GetWindowRect() override
    {
        RenderManager* manager = GetRenderManagerPtr();
        // Without a manager the caller gets a default-constructed Rectf, not an error, so it can't
        // tell the two apart from the return value alone.
        return manager ? manager->GetWindowRect() : Rectf();
    }
    bool ReadPixels(int x, int y, int width, int height, uint8_t* rgba) override
    {
        // The device test has to come first: the short circuit keeps GetGfxDevice from being
        // called when no device exists, and the capture then reports failure.
        return IsGfxDevice() && GetGfxDevice().CaptureScreenshot(x, y, width, height, rgba);
    }
    void RenderCameras() override
    {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RenderCameras();
    }
    void GetCameras(std::vector<int>& ids) override
    {
        // Clearing before the manager lookup means the caller sees an empty list, not the IDs of
        // an earlier call, when there is no manager.
        ids.clear();
        if (RenderManager* manager = GetRenderManagerPtr())
            ids.assign(manager->GetOnscreenCameras().begin(), manager->GetOnscreenCameras().end());
    }
    bool GetCameraViewport(int id, Rectf& normalized) override
    {
        Camera* camera = FindCamera(id);
        // The output is written only for a camera that was found; on false the caller's rectangle
        // keeps its old value. GetCameraPixelRect follows the same rule.
        if (camera)
            normalized = camera->GetNormalizedViewportRect();
        return camera != nullptr;
    }
    void SetCameraViewport(int id, const Rectf& normalized) override
    {
        if (Camera* camera = FindCamera(id))
            camera->SetNormalizedViewportRect(normalized);
    }
    bool GetCameraPixelRect(int id, Rectf& rect) override
    {
        Camera* camera = FindCamera(id);
        if (camera)
            rect = camera->GetPixelRect();
        return camera != nullptr;
    }
    bool IsCameraOrthographic(int id) override
    {
        Camera* camera = FindCamera(id);
        return camera && camera->GetOrthographic();
    }
    Matrix4x4f GetCameraProjection(int id) override
    {
        Camera* camera = FindCamera(id);
        // An ID that no longer names a camera yields a default-constructed matrix, so a caller
        // that saves and restores projections should expect the matching setter to do nothing for
        // that ID.
        return camera ? camera->GetProjectionMatrix() : Matrix4x4f();
    }
    void SetCameraProjection(int id, const Matrix4x4f& projection) override
    {
        if (Camera* camera = FindCamera(id))
            camera->SetProjectionMatrix(projection);
    }
    void MarkCameraDirty(int id) override
    {
        if (Camera* camera = FindCamera(id))
        {
            // Both cached matrices and aspect are dropped together, since a capture at another
            // size changes the aspect from which a projection is built.
            camera->MarkMatricesDirty();
            camera->ResetAspect();
        }
    }
};

// Grab passes: the current camera and temporary render textures from the pool.
class CameraGrabPassServices : public GrabPassServices
{
public:
    bool HasCurrentCamera() override { return CurrentCamera() != nullptr; }
    bool GetActiveRenderTextureSize(int& width, int& height) override
    {
        const RenderTexture* rt = RenderTexture::GetActive();
        // No active texture means rendering goes to the screen; width and height are then left
        // untouched, and the caller has to take its size from elsewhere.
        if (!rt)
            return false;
        width = rt->GetWidth();
        height = rt->GetHeight();
        return true;
    }
    Rectf GetCameraPixelRect() override
    {
        Camera* camera = CurrentCamera();
        return camera ? camera->GetPixelRect() : Rectf();
    }
    Rectf GetCameraRenderRect() override
    {
        Camera* camera = CurrentCamera();
        return camera ? camera->GetRenderRectangle() : Rectf();
    }
    bool IsCameraHDR() override
    {
        Camera* camera = CurrentCamera();
        return camera && camera->GetHDR();
    }
    Matrix4x4f GetCameraProjectionMatrix() override
    {
        Camera* camera = CurrentCamera();
        return camera ? camera->GetProjectionMatrix() : Matrix4x4f();
    }
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat) override
    {
        return GetRenderBufferManager().GetTempBuffer(width, height, depthFormat, colorFormat, false, true,
                                                      0);
    }
    void ReleaseTempBuffer(RenderTexture* texture) override
    {
        // Unlike GetTempBuffer, which takes the manager by reference, a release accepts that the
        // manager is already gone, so a late release does nothing.
        if (RenderBufferManager* manager = GetRenderBufferManagerPtr())
            manager->ReleaseTempBuffer(texture);
    }
    void GrabPixels(RenderTexture* texture, int x, int y, int width, int height) override
    {
        if (texture)
            texture->GrabPixels(x, y, width, height);
    }
    void CorrectVerticalTexelSize(RenderTexture* texture, bool flipped) override
    {
        RenderTexture::CorrectVerticalTexelSize(texture, flipped);
    }
    void SetBilinearFilter(RenderTexture* texture) override
    {
        if (texture)
            texture->SetFilterMode(kTexFilterBilinear);
    }
    TexEnv* SetGlobalShaderProperty(RenderTexture* texture, int propertyID) override
    {
        PropertySheet* sheet = GetGlobalProperties();
        if (!sheet)
            return nullptr;
        // The texture is set on the global sheet, so it is not tied to one material. A null result
        // means there is no sheet or no entry was made, and callers must check for it.
        TexEnv* env = sheet->SetTexture(FastPropertyName(propertyID), texture);
        // The entry's matrix is set to identity so that texture coordinates pass through
        // unchanged, whatever matrix the entry held before.
        if (env)
            env->SetMatrix(Matrix4x4f().SetIdentity().GetPtr());
        return env;
    }

private:
    static Camera* CurrentCamera()
    {
        // The one place that reads the current camera for grab passes. Null covers both no manager
        // and no camera being rendered, which is why each caller above supplies its own default.
        RenderManager* manager = GetRenderManagerPtr();
        return manager ? manager->GetCurrentCamera() : nullptr;
    }
};

// Static storage matters here: the raw addresses of both objects are handed out during
// installation and have to stay valid after that function returns.
CameraScreenshotServices s_ScreenshotServices;
CameraGrabPassServices s_GrabPassServices;
} // namespace

void RegisterCameraClasses()
{
    RegisterClass_Camera();
    RegisterClass_RenderManager();
    RegisterClass_Scene();
    RegisterClass_LODGroup();
    RegisterClass_RenderSettings();
    RegisterClass_Light();
    RegisterClass_HaloManager();
    RegisterClass_Halo();
    RegisterClass_HaloLayer();
    RegisterClass_Flare();
    RegisterClass_FlareLayer();
    RegisterClass_Skybox();
}

void InstallCameraPlayerHooks()
{
    // Only the address is passed on; the registrations themselves happen when the receiver calls
    // the function.
    AddClassRegistration(&RegisterCameraClasses);
    // Renderers' property blocks write the properties their subshader's passes read.
    SetSubShaderPropertyNamesFunction(&CollectSubShaderPropertyNames);
    // A reference, so the assignments below change the player's own table. The functions capture
    // nothing and fetch the scene or manager when called, so installing them doesn't require
    // either to exist yet.
    RenderHooks& render = GetPlayerHooks().render;
    render.updateVisibilityChanges = []
    {
        if (Scene* scene = GetScenePtr())
            scene->NotifyInvisible();
    };
    render.setWindowRect = [](int x, int y, int width, int height)
    {
        // Integer window coordinates are converted to the float rectangle the manager keeps.
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->SetWindowRect(Rectf(float(x), float(y), float(width), float(height)));
    };
    render.renderOffscreenCameras = []
    {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RenderOffscreenCameras();
    };
    render.renderCameras = []
    {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RenderCameras();
    };
    render.clearIntermediateRenderers = []
    {
        if (Scene* scene = GetScenePtr())
            scene->ClearIntermediateRenderers();
    };
    // The LOD manager is reached by reference, so these two have no null test, unlike the scene
    // and render manager hooks.
    render.setLODBias = [](float bias) { GetLODManager().SetLODBias(bias); };
    render.setMaximumLODLevel = [](int level) { GetLODManager().SetMaximumLODLevel(level); };
    GetLevelLoadingHooks().flushCuller = &Culler::FlushAll;

    AnimationRenderServices& animation = GetAnimationRenderServices();
    animation.addBoundsCulledAnimation = [](Animation& a)
    {
        if (Scene* scene = GetScenePtr())
            scene->AddAnimation(a);
    };
    animation.removeBoundsCulledAnimation = [](Animation& a)
    {
        if (Scene* scene = GetScenePtr())
            scene->RemoveAnimation(a);
    };

    SetScreenshotServices(&s_ScreenshotServices);
    // The screenshot services replace whatever was set, but grab-pass services already in place
    // are kept. Installing twice is therefore harmless to a custom grab-pass object.
    if (!GetGrabPassServices())
        SetGrabPassServices(&s_GrabPassServices);
}

// Returns the camera-backed object itself, even if another implementation was already installed
// and kept, so a custom one can forward to it.
GrabPassServices& GetCameraGrabPassServices()
{
    return s_GrabPassServices;
}
