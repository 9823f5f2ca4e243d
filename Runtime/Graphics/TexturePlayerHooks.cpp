/*
 * Connects the texture code to the player through function tables and service layers.
 * InstallTexturePlayerHooks fills in the renderer and level-loading hooks and lays two service
 * objects over the ones installed before. Screenshot calls about cameras and the GUI are passed on
 * to the inner services, while those about textures are answered here. Textures are named by
 * instance ID across these interfaces and looked up again at each call, so no texture pointer is
 * kept between calls.
 */
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"

#include <cstring>

namespace
{
Texture* FindTexture(int instanceID)
{
    // The cast also gives null when the ID belongs to an object that is not a texture, so callers
    // can pass any object's ID and need only one test.
    return dynamic_cast<Texture*>(PPtrBase::Dereference(instanceID));
}

// The texture and device members of screenshot capture over the services installed before (the cameras').
class TextureScreenshotServices : public ScreenshotServices
{
public:
    // Not owned. The forwarding members use it without a test, so it has to be set before this
    // object is installed.
    ScreenshotServices* inner = nullptr;

    Rectf GetWindowRect() override { return inner->GetWindowRect(); }
    bool ReadPixels(int x, int y, int width, int height, uint8_t* rgba) override
    {
        // The device is asked only if there is one; otherwise the result is false and the buffer
        // is not written.
        return IsGfxDevice() && GetGfxDevice().CaptureScreenshot(x, y, width, height, rgba);
    }
    void RenderCameras() override { inner->RenderCameras(); }
    void RepaintGUI() override { inner->RepaintGUI(); }
    void GetCameras(std::vector<int>& ids) override { inner->GetCameras(ids); }
    bool GetCameraViewport(int camera, Rectf& normalized) override
    {
        return inner->GetCameraViewport(camera, normalized);
    }
    void SetCameraViewport(int camera, const Rectf& normalized) override
    {
        inner->SetCameraViewport(camera, normalized);
    }
    bool GetCameraPixelRect(int camera, Rectf& rect) override
    {
        return inner->GetCameraPixelRect(camera, rect);
    }
    bool IsCameraOrthographic(int camera) override { return inner->IsCameraOrthographic(camera); }
    Matrix4x4f GetCameraProjection(int camera) override { return inner->GetCameraProjection(camera); }
    void SetCameraProjection(int camera, const Matrix4x4f& projection) override
    {
        inner->SetCameraProjection(camera, projection);
    }
    void MarkCameraDirty(int camera) override { inner->MarkCameraDirty(camera); }

    void GetTextures(std::vector<int>& ids) override
    {
        // Emptied first so that IDs from an earlier call cannot remain in the caller's list.
        ids.clear();
        Object::FindObjectsOfClass(ClassID(Texture), &ids, true);
    }
    bool GetTextureMipBias(int id, float& bias) override
    {
        Texture* texture = FindTexture(id);
        if (texture)
            bias = texture->GetMipBias();
        // On false the caller's bias keeps its old value, because it is written only when the
        // texture is found.
        return texture != nullptr;
    }
    void SetTextureMipBias(int id, float bias) override
    {
        if (Texture* texture = FindTexture(id))
            texture->SetMipBias(bias);
    }
    bool TextureHasMipMaps(int id) override
    {
        Texture* texture = FindTexture(id);
        return texture && texture->HasMipMaps();
    }
    void ApplyTextureSettings(int id) override
    {
        if (Texture* texture = FindTexture(id))
            texture->ApplySettings();
    }
    void GetAnisotropicLimits(int& minLevel, int& maxLevel) override
    {
        GLTextureSettings::GetAnisotropyLimits(minLevel, maxLevel);
    }
    void SetAnisotropicLimits(int minLevel, int maxLevel) override
    {
        GLTextureSettings::SetAnisotropyLimits(minLevel, maxLevel);
    }
};

// The texture members of the GUI services over those installed before (the shaders').
class TextureGUIServices : public GUIServicesLayer
{
public:
    bool GetTextureSize(int id, float& width, float& height) override
    {
        Texture* texture = FindTexture(id);
        // An ID that names no texture leaves both sizes untouched.
        if (!texture)
            return false;
        width = float(texture->GetDataWidth());
        height = float(texture->GetDataHeight());
        return true;
    }
    int CreateGUIClipTexture(const uint8_t* alpha, int size) override;
    void SetGlobalGUIClipTexture(int texture) override;
    int GetWhiteTexture() override;
};

// Both objects are static because the player goes on using them after InstallTexturePlayerHooks
// has returned.
TextureScreenshotServices s_ScreenshotServices;
TextureGUIServices s_GUIServices;
} // namespace

// Makes a hidden square texture from the alpha bytes and answers its instance ID, or 0 if the
// image cannot be created. The texture keeps its own copy of the bytes, so the caller may free
// them afterwards.
int TextureGUIServices::CreateGUIClipTexture(const uint8_t* alpha, int size)
{
    Texture2D* texture = CreateHiddenTexture<Texture2D>();
    if (!texture->CreateImage(size, size, kFmtA8, 0, 1))
    {
        // Nobody else knows the hidden texture yet, so it has to be destroyed here or it would
        // stay behind.
        DestroySingleObject(texture);
        return 0;
    }
    // One byte per pixel: a size of 16 reads 256 bytes from alpha. Widening before the
    // multiplication keeps the product out of int range limits.
    std::memcpy(texture->GetImageData(), alpha, size_t(size) * size_t(size));
    // Nearest filtering keeps the clip edge sharp, and clamping stops coordinates past the border
    // from wrapping round to the opposite side.
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->UploadToDevice(false);
    return texture->GetInstanceID();
}

void TextureGUIServices::SetGlobalGUIClipTexture(int texture)
{
    // Eye-linear coordinates through the device's clip-texture matrix, which the clip stack sets.
    if (PropertySheet* sheet = GetGlobalProperties())
        if (TexEnv* env = sheet->SetTexture(FastPropertyName("_GUIClipTexture"), FindTexture(texture)))
        {
            // These settings belong to the entry that SetTexture answers, so the texture has to be
            // assigned first.
            env->SetMatrixProperty(FastPropertyName("_GUIClipTextureMatrix").index);
            env->SetTexGen(kTexGenEyeLinear);
        }
}

int TextureGUIServices::GetWhiteTexture()
{
    // An ID of 0 means there is no built-in white texture, and the layer below is asked instead.
    const int white = BuiltinTextures::GetWhiteTextureInstanceID();
    return white ? white : inner->GetWhiteTexture();
}

void RegisterTextureClasses()
{
    RegisterClass_Texture();
    RegisterClass_Texture2D();
    RegisterClass_Cubemap();
    RegisterClass_RenderTexture();
}

void UnloadTextureGpuResources(int flags)
{
    if (flags & kUnloadRenderTextures)
        RenderTexture::ReleaseAll();
    if (flags & kUnloadTextures)
        Texture::ReloadAllToDevice();
    // Called even when the shader bit is clear. Flags of 5 release the render textures, reload the
    // other textures and pass 0 on to the shaders.
    UnloadGpuResources(flags & kUnloadShaders);
}

void InstallTexturePlayerHooks()
{
    AddClassRegistration(&RegisterTextureClasses);
    RendererHooks& renderers = GetPlayerHooks().renderers;
    renderers.setAnisotropicMode = &Texture::ChangeAnisotropyMode;
    // The hook takes only the limit, so the lambda supplies the second argument.
    renderers.setMasterTextureLimit = [](int limit) { Texture::ChangeMasterTextureLimit(limit, true); };
    renderers.updateVideoTextures = &BaseVideoTexture::UpdateAll;
    renderers.stopVideoTextures = &BaseVideoTexture::StopAll;
    renderers.createRenderBufferManager = &RenderBufferManager::CreateInstance;
    renderers.garbageCollectRenderBuffers = []
    {
        // The manager exists only between the create and delete hooks, so a call outside that time
        // does nothing.
        if (RenderBufferManager* manager = GetRenderBufferManagerPtr())
            manager->GarbageCollect();
    };
    renderers.releaseTemporaryRenderTextures = []
    {
        if (RenderBufferManager* manager = GetRenderBufferManagerPtr())
            manager->Cleanup();
    };
    renderers.deleteRenderBufferManager = []
    {
        // Cleanup needs the instance and so runs before DestroyInstance. The built-in textures are
        // cleaned up even if there was no manager.
        if (RenderBufferManager* manager = GetRenderBufferManagerPtr())
            manager->Cleanup();
        RenderBufferManager::DestroyInstance();
        BuiltinTextures::Cleanup();
    };
    LevelLoadingHooks& loading = GetLevelLoadingHooks();
    loading.uploadThreadedTextures = &Texture2D::UploadQueuedTextures;
    loading.releaseRenderTextureContents = &RenderTexture::ReleaseAll;
    loading.pauseVideoTextures = &BaseVideoTexture::PauseAll;
    SetUnloadGpuResourcesFunc(&UnloadTextureGpuResources);

    ScreenshotServices& screenshots = GetScreenshotServices();
    // On a second call the current services are already this object. Without the test it would
    // become its own inner, and each forwarded call would recurse without end.
    if (&screenshots != &s_ScreenshotServices)
    {
        // Set before the object becomes current, so that no call can arrive while inner is still
        // null.
        s_ScreenshotServices.inner = &screenshots;
        SetScreenshotServices(&s_ScreenshotServices);
    }
    InstallGUIServicesLayer(s_GUIServices);
}
