#pragma once

#include "Runtime/Camera/Scene.h"
#include <vector>

class Component;
class GfxDevice;
class Material;
class Object;
class RenderTexture;
class Shader;
class Texture;

// How the image filters, flares and halos find their built-in shaders ("Internal-BlitCopy.shader" ...): the
// built-in resources, unless another lookup is lent (tests lend shaders made from the same texts).
typedef Shader* InternalShaderLookup(const char* name);
void SetInternalShaderLookup(InternalShaderLookup* lookup);
Shader* FindInternalShader(const char* name);
// Destroys the process's blit-copy and flare materials (made again on next use): engine shutdown, and
// whenever the shaders they were made from go away.
void ReleaseInternalMaterials();

// One full-screen effect of a camera: a callback on a component (a script behaviour's "OnRenderImage").
struct ImageFilter
{
    typedef void Callback(Object* component, Object* source, Object* destination);

    Component* component = nullptr;
    Callback* callback = nullptr;
    bool transformsToLDR = false;
    bool opaque = false;
};

// A camera's stack of image effects: the temporaries the camera renders into and the opaque and final
// chains that ping-pong between them.
class ImageFilters
{
public:
    ImageFilters() = default;
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    typedef std::vector<ImageFilter> Filters;

    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(Component* component, ImageFilter::Callback* callback);
    bool HasImageFilters() const { return !m_OpaqueFilters.empty() || !m_FinalFilters.empty(); }
    bool HasOpaqueFilters() const { return !m_OpaqueFilters.empty(); }
    const Filters& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const Filters& GetFinalFilters() const { return m_FinalFilters; }

    void Prepare(bool usesEffects, bool hdr);
    RenderTexture* GetSceneTarget() const { return m_FirstTemporary; }
    RenderTexture* GetSecondTemporary() const { return m_SecondTemporary; }
    RenderTexture* GetCurrentOutput() const { return m_CurrentOutput; }
    RenderTexture* GetTargetAfterOpaque(bool usesEffects, bool grabbed) const;
    void DoRender(RenderTexture* target, bool usesEffects, bool afterOpaque, bool grabbed, bool hdr);

    RenderTexture* GetTemporary(bool withDepth, bool hdr, bool srgb);
    void ReleaseTemporary(RenderTexture*& texture);
    RenderTexture* ReplaceTemporary(RenderTexture* texture, bool srgb);

    // Draws source (any texture, or null) into destination (null: the screen) with the material's pass
    // (-1: every pass).
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass,
                     bool setTarget);
    static void BlitCopy(Texture* source, RenderTexture* destination);
    static void DrawQuad(GfxDevice& device, bool flipVertically, float uExtent, float vExtent);
    // The index of the component within its game object's components; -1 when absent.
    static int GetComponentIndex(const Component* component);
    // True while a filter callback runs.
    static bool IsInsideFilterCallback();

private:
    void ReleaseBoth();
    void ReturnToPool(RenderTexture* texture);

    Filters m_OpaqueFilters;
    Filters m_FinalFilters;
    RenderTexture* m_FirstTemporary = nullptr;
    RenderTexture* m_SecondTemporary = nullptr;
    RenderTexture* m_CurrentOutput = nullptr;
};

// Lists of one-frame renderers (a camera's own, the scene's); a list owns its renderers.
namespace IntermediateRenderers
{
// Destroys the renderers from the index on and shortens the list to it.
void Clear(std::vector<IntermediateRenderer*>& list, size_t firstIndex);
} // namespace IntermediateRenderers

class Mesh;

// A one-frame renderer of a mesh; the mesh tells it when it goes away.
class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    explicit MeshIntermediateRenderer(Mesh* mesh) : m_Mesh(mesh) {}
    Mesh* GetMesh() const { return m_Mesh; }
    void OnMeshDeleted();
    void OnMeshBoundsChanged();

private:
    Mesh* m_Mesh;
};

// Memory of the one-frame renderers (pool "IntermediateRenderer", 64 KB blocks): made at start-up, gone at
// exit.
void CreateIntermediateRendererPool();
void DestroyIntermediateRendererPool();
