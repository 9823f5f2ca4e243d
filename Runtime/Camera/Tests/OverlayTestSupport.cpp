/*
 * Extends the lighting world so that cameras can draw into render textures and the image filters,
 * flares and halos find their shaders. The constructor raises the graphics capabilities, creates
 * the temporary texture pool, and installs a texture size hook and a shader lookup. The destructor
 * undoes this before the base class takes the device away. Lent shaders are built on first request
 * and kept in a table shared by every world until they are returned.
 */
#include "Runtime/Camera/Tests/OverlayTestSupport.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"

#include <fstream>
#include <map>
#include <sstream>

std::string ReadContentShader(const char* file)
{
    std::ifstream in(std::string(VANTLE_CONTENT_DIR) + "/shaders/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace
{
// Keyed by the internal shader name. The materials are kept because each one is the way to its
// shader; an entry is null if its material could not be made.
std::map<std::string, Material*> s_Lent;
} // namespace

void ReturnContentInternalShaders()
{
    // The materials built on the lent shaders go first, so none is left pointing at a destroyed
    // shader.
    ReleaseInternalMaterials();
    for (auto& entry : s_Lent)
        if (entry.second)
        {
            Shader* shader = entry.second->GetShaderPtr();
            DestroySingleObject(entry.second);
            if (shader)
                DestroySingleObject(shader);
        }
    s_Lent.clear();
}

void LendContentInternalShaders()
{
    SetInternalShaderLookup(
        [](const char* name) -> Shader*
        {
            static const std::map<std::string, const char*> files = {
                {"Internal-BlitCopy.shader", "BlitCopy.shader"},
                {"Internal-Flare.shader", "Flare.shader"},
                {"Internal-Halo.shader", "Halo.shader"}};
            auto file = files.find(name);
            if (file == files.end())
                return nullptr;
            // The index operator adds a null entry for a new name, so the first request builds the
            // material and later ones reuse it. A null left by a failed build is tried again on
            // the next request.
            Material*& material = s_Lent[name];
            if (!material)
                material = Material::CreateWithShaderText(ReadContentShader(file->second), 13);
            return material ? material->GetShaderPtr() : nullptr;
        });
}

OverlayWorld::OverlayWorld()
{
    // Copied before any change below, so the destructor can put the old capabilities back for
    // later tests.
    m_SavedCaps = GetGraphicsCaps();
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasRenderToTexture = true;
    for (bool& f : caps.supportsRenderTextureFormat)
        f = true;
    caps.npot = 2;
    caps.maxRenderTextureSize = 4096;
    RenderBufferManager::CreateInstance();
    GetCameraTargetHooks().getTextureSize = [](int id, int& width, int& height)
    {
        RenderTexture* rt = dynamic_cast<RenderTexture*>(PPtrBase::Dereference(id));
        if (!rt)
            return false;
        width = rt->GetWidth();
        height = rt->GetHeight();
        return true;
    };
    LendContentInternalShaders();
}

OverlayWorld::~OverlayWorld()
{
    // The shaders' device states belong to this world's device.
    ReturnContentInternalShaders();
    // The active target is reset before the pool drops its textures, one of which could be active.
    if (IsGfxDevice())
        RenderTexture::SetActive(nullptr);
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
        pool->Cleanup();
    RenderBufferManager::DestroyInstance();
    GetCameraTargetHooks().getTextureSize = nullptr;
    GetGraphicsCaps() = m_SavedCaps;
}

Camera& OverlayWorld::MakeFilterCamera(const char* name, const Vector3f& position)
{
    Camera& camera = world.MakeCamera(name, position);
    camera.SetClearFlags(Camera::kSolidColor);
    return camera;
}

// The size is set before loading finishes. The texture is not recorded here, so destroying it is
// up to the caller.
RenderTexture* OverlayWorld::MakeRenderTexture(int width, int height)
{
    RenderTexture* rt = Object::Produce<RenderTexture>();
    rt->SetWidth(width);
    rt->SetHeight(height);
    rt->FinishLoading(kInstantiateOrCreateFromCode);
    return rt;
}
