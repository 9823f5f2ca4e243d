/*
 * Runs a camera's image filters as two chains, one after the opaque objects and one at the end,
 * passing the picture through pooled temporary textures. Prepare must come first, as it takes the
 * two textures the chains start from; DoRender then runs each chain and gives both back after the
 * final one. While a callback runs, file-level state tells Blit which chain it serves, so that it
 * can keep the scene's depth bound. The rest supplies the built-in shader lookup, the full-screen
 * quad and the memory pool of intermediate renderers.
 */
#include "Runtime/Camera/ImageFilters.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
const char* const kImageFiltersSource = "Runtime/Camera/ImageFilters";

// The running chain: valid only inside DoRender.
RenderTexture* s_ChainSource = nullptr;
// Blit compares its destination with this to recognise the chain's last draw.
RenderTexture* s_ChainTarget = nullptr;
bool s_InsideCallback = false;
Material* s_BlitCopyMaterial = nullptr;
bool s_ReportedUnsupported = false;

int MainTexID()
{
    static const int id = GetShaderPropertyID("_MainTex");
    return id;
}

bool FiltersSupported()
{
    return RenderTexture::IsEnabled() && GetGraphicsCaps().npot != 0;
}

bool LinearColorSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// Keeps the list in the order of components on the game object. With indices 1, 3, 3 a new 3 goes
// to the end, so equal ones stay in order of arrival; a component that can't be found has index -1
// and goes ahead of those that can.
void InsertByComponentIndex(ImageFilters::Filters& list, const ImageFilter& filter)
{
    const int index = ImageFilters::GetComponentIndex(filter.component);
    // After the last entry whose component index is not greater than the new one's.
    auto position = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (ImageFilters::GetComponentIndex(it->component) <= index)
            position = it + 1;
    list.insert(position, filter);
}

void RemoveFrom(ImageFilters::Filters& list, Component* component, ImageFilter::Callback* callback)
{
    // Both component and callback must match, and duplicates go together.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const ImageFilter& f)
                              { return f.component == component && f.callback == callback; }),
               list.end());
}

InternalShaderLookup* s_ShaderLookup = nullptr;

MemoryPool* s_IntermediatePool = nullptr;
// The fixed size of a pool element and so the upper limit for any class derived from
// IntermediateRenderer that uses this operator new.
constexpr int kIntermediateElementSize = 256;
} // namespace

void SetInternalShaderLookup(InternalShaderLookup* lookup)
{
    s_ShaderLookup = lookup;
}

Shader* FindInternalShader(const char* name)
{
    // An installed lookup replaces the built-in shaders entirely: if it finds nothing, they aren't
    // tried.
    if (s_ShaderLookup)
        return s_ShaderLookup(name);
    return dynamic_cast<Shader*>(GetBuiltinShader(name));
}

void ReleaseInternalMaterials()
{
    if (s_BlitCopyMaterial)
        DestroySingleObject(s_BlitCopyMaterial);
    // Cleared so that the next BlitCopy creates the material anew.
    s_BlitCopyMaterial = nullptr;
    FlareManager::Get().ReleaseMaterial();
    HaloManager::ReleaseMaterial();
}

ImageFilters::~ImageFilters()
{
    ReleaseBoth();
}

int ImageFilters::GetComponentIndex(const Component* component)
{
    if (!component)
        return -1;
    const GameObject* go = component->GetGameObjectPtr();
    if (!go)
        return -1;
    for (int i = 0; i < go->GetComponentCount(); ++i)
        if (go->GetComponentPtrAtIndex(i) == component)
            return i;
    return -1;
}

bool ImageFilters::IsInsideFilterCallback()
{
    return s_InsideCallback;
}

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    InsertByComponentIndex(filter.opaque ? m_OpaqueFilters : m_FinalFilters, filter);
}

void ImageFilters::RemoveImageFilter(Component* component, ImageFilter::Callback* callback)
{
    RemoveFrom(m_OpaqueFilters, component, callback);
    RemoveFrom(m_FinalFilters, component, callback);
}

RenderTexture* ImageFilters::GetTemporary(bool withDepth, bool hdr, bool srgb)
{
    if (!IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    const int format =
        hdr ? device.GetDefaultHDRRenderTextureFormat() : device.GetDefaultRenderTextureFormat();
    // HDR overrides the sRGB request: the value 2 is passed just for an LDR texture in linear
    // colour space.
    const int readWrite = srgb && !hdr ? 2 : 1;
    RenderTexture* rt =
        GetRenderBufferManager().GetTempBuffer(-1, -1, withDepth ? 2 : 0, format, false, false, readWrite);
    if (rt)
        RenderTexture::CorrectVerticalTexelSize(rt, true);
    return rt;
}

void ImageFilters::ReturnToPool(RenderTexture* texture)
{
    if (texture)
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->ReleaseTempBuffer(texture);
}

void ImageFilters::ReleaseTemporary(RenderTexture*& texture)
{
    if (!texture)
        return;
    // The parameter may be a reference to one of the two members, so the texture has to be
    // returned before the tests below clear them.
    ReturnToPool(texture);
    if (texture == m_FirstTemporary)
        m_FirstTemporary = nullptr;
    if (texture == m_SecondTemporary)
        m_SecondTemporary = nullptr;
    texture = nullptr;
}

// Swaps a texture for an LDR one without depth. The new one is taken while the old is still held,
// so the pool can't hand the same texture back.
RenderTexture* ImageFilters::ReplaceTemporary(RenderTexture* texture, bool srgb)
{
    RenderTexture* fresh = GetTemporary(false, false, srgb);
    if (texture)
    {
        // Noted before the release, which clears the members; the new texture then takes over
        // whichever role the old one had.
        const bool wasFirst = texture == m_FirstTemporary;
        const bool wasSecond = texture == m_SecondTemporary;
        ReleaseTemporary(texture);
        if (wasFirst)
            m_FirstTemporary = fresh;
        if (wasSecond)
            m_SecondTemporary = fresh;
    }
    return fresh;
}

void ImageFilters::ReleaseBoth()
{
    // A render that ended before its final stage leaves its temporaries taken; give them back.
    ReleaseTemporary(m_FirstTemporary);
    ReleaseTemporary(m_SecondTemporary);
}

void ImageFilters::Prepare(bool usesEffects, bool hdr)
{
    // Done before any early return, so a camera that has lost its filters doesn't hold on to
    // textures from an earlier frame.
    ReleaseBoth();
    if (!HasImageFilters() && !usesEffects)
        return;
    if (!FiltersSupported())
    {
        // Reported once per process, not once per camera or frame.
        if (!s_ReportedUnsupported)
        {
            s_ReportedUnsupported = true;
            LogMessage("can't use image filters (npot-RT are not supported or RT are disabled completely)", 0,
                       kImageFiltersSource, 180, kLogModeError, 0);
        }
        return;
    }
    const bool srgb = LinearColorSpace();
    // The first texture has depth because the scene is drawn into it; the second just receives the
    // result of the opaque chain.
    m_FirstTemporary = GetTemporary(true, hdr, srgb);
    bool opaqueToLDR = false;
    for (const ImageFilter& f : m_OpaqueFilters)
        opaqueToLDR |= f.transformsToLDR;
    // One converting filter anywhere in the opaque chain is enough to make its result LDR.
    m_SecondTemporary = GetTemporary(false, hdr && !opaqueToLDR, srgb);
}

RenderTexture* ImageFilters::GetTargetAfterOpaque(bool usesEffects, bool grabbed) const
{
    // With opaque filters present, this is the same condition by which DoRender chooses the opaque
    // chain's end target, and the two must change together. An opaque filter plus a final filter
    // gives the second texture; if the frame is grabbed and there are no effects, it gives the
    // first.
    if (m_OpaqueFilters.empty() || (m_FinalFilters.empty() && !usesEffects) || (grabbed && !usesEffects))
        return m_FirstTemporary;
    return m_SecondTemporary;
}

void ImageFilters::DoRender(RenderTexture* target, bool usesEffects, bool afterOpaque, bool grabbed, bool hdr)
{
    if (!FiltersSupported() || !IsGfxDevice())
        return;
    const bool srgb = LinearColorSpace();
    m_CurrentOutput = GetGfxDevice().GetActiveRenderTexture();

    RenderTexture* source;
    RenderTexture* endTarget;
    const Filters* list;
    if (!afterOpaque)
    {
        source = GetTargetAfterOpaque(usesEffects, grabbed);
        endTarget = target;
        list = &m_FinalFilters;
    }
    else
    {
        source = m_FirstTemporary;
        // If anything is still to follow, the result is parked in the second texture; otherwise it
        // goes straight to the target.
        endTarget = (!m_FinalFilters.empty() && !grabbed) || usesEffects ? m_SecondTemporary : target;
        list = &m_OpaqueFilters;
    }
    s_ChainSource = source;
    s_ChainTarget = endTarget;

    // A copy: callbacks may add or remove filters of this camera.
    const Filters filters = *list;
    // Source and spare trade places after each filter, so a long chain needs just one more
    // texture. With three filters and start S: S is drawn to a new T, T back to S, and S to the
    // end target.
    RenderTexture* spare = nullptr;
    bool pendingHDR = hdr;
    RenderTexture* leftOver[2] = {source, nullptr};
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        const bool last = i + 1 == filters.size();
        RenderTexture* destination;
        if (last)
            destination = endTarget;
        else
        {
            // From the first converting filter on, the chain is LDR. An HDR spare can't take its
            // output, so it is exchanged for an LDR one. The last filter doesn't get here, as its
            // target is given.
            if (filter.transformsToLDR && pendingHDR)
            {
                spare = ReplaceTemporary(spare, srgb);
                pendingHDR = false;
            }
            destination = spare;
            if (!destination)
                destination = GetTemporary(false, pendingHDR, srgb);
        }

        // Raised just for the callback, so that a Blit made elsewhere doesn't pick up this chain's
        // depth.
        s_InsideCallback = true;
        if (filter.callback)
            filter.callback(filter.component, source, destination);
        s_InsideCallback = false;

        bool released = false;
        // The converting filter has read its HDR source for the last time. Returning it instead of
        // keeping it as spare makes the next step take an LDR texture.
        if (filter.transformsToLDR && hdr && !pendingHDR && source)
        {
            ReleaseTemporary(source);
            released = true;
        }
        else if (source)
            RenderTexture::CorrectVerticalTexelSize(source, true);

        if (!last)
        {
            spare = released ? nullptr : source;
            source = destination;
        }
        else
        {
            // After the last filter both textures are free; they are handed back once the output
            // has been settled.
            leftOver[0] = spare;
            leftOver[1] = released ? nullptr : source;
        }
    }

    bool copied = false;
    // Effects draw into a temporary even when no final filter is there to carry the picture on, so
    // it is copied to the target here.
    if (!afterOpaque && usesEffects && m_FinalFilters.empty())
    {
        BlitCopy(source, target);
        copied = true;
    }
    if (!filters.empty() || copied)
        m_CurrentOutput = endTarget;

    // The end target is still needed, and the two members are released by ReleaseBoth, so
    // returning them here would give them back twice.
    for (RenderTexture* texture : leftOver)
        if (texture && texture != endTarget && texture != m_FirstTemporary && texture != m_SecondTemporary)
            ReturnToPool(texture);

    if (!afterOpaque)
    {
        // The comparison has to be made before ReleaseBoth clears the member; the output must not
        // point to a texture that is back in the pool.
        const bool secondWasOutput = m_SecondTemporary && m_SecondTemporary == m_CurrentOutput;
        ReleaseBoth();
        if (secondWasOutput)
            m_CurrentOutput = nullptr;
    }
    // Blit may have left sRGB writing on for its destination.
    GetGfxDevice().SetSRGBWrite(false);
    s_ChainSource = nullptr;
    s_ChainTarget = nullptr;
}

void ImageFilters::Blit(Texture* source, RenderTexture* destination, Material* material, int pass,
                        bool setTarget)
{
    if (!material)
    {
        LogMessage("Graphics.Blit: material is null", 0, kImageFiltersSource, __LINE__, kLogModeError, 0);
        return;
    }
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    if (setTarget)
    {
        // Applies to a callback's draw into the chain's end target when the sizes agree, since
        // colour and depth are bound as a pair. Any other destination, null included, is made
        // active in the usual way.
        if (s_InsideCallback && destination && destination == s_ChainTarget && s_ChainSource &&
            destination->GetWidth() == s_ChainSource->GetWidth() &&
            destination->GetHeight() == s_ChainSource->GetHeight())
        {
            // Effects keep testing against the scene's depth.
            if (!destination->IsCreated())
                destination->Create();
            RenderSurfaceHandle color = destination->GetColorSurface();
            RenderTexture::SetActiveSurfaces(1, &color, s_ChainSource->GetDepthSurface(), destination,
                                             destination->GetWidth(), destination->GetHeight(), -1, 0);
        }
        else
            RenderTexture::SetActive(destination);
        RenderTexture::ApplySRGBWrite(destination);
    }
    bool flip = false;
    if (source)
    {
        // A material without this property is still drawn, just without the source.
        if (material->HasProperty(MainTexID()))
            material->SetTexture(MainTexID(), source->GetInstanceID());
        // A negative vertical texel size marks a picture stored upside down.
        flip = source->GetTexelSizeY() < 0.0f;
    }

    DeviceMatrixState matrices(device);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false);
    const int passCount = material->GetPassCount();
    // Pass -1 draws every pass in order, each over the last. With three passes 0 to 2 are valid
    // too; anything else logs an error and draws nothing, though the target has already been
    // switched.
    if (pass == -1)
    {
        for (int i = 0; i < passCount; ++i)
        {
            material->SetPass(i, 0);
            DrawQuad(device, flip, 1.0f, 1.0f);
        }
    }
    else if (pass < 0 || pass >= passCount)
        LogMessage("Invalid pass number for Graphics.Blit", 0, kImageFiltersSource, 445, kLogModeError, 0);
    else
    {
        material->SetPass(pass, 0);
        DrawQuad(device, flip, 1.0f, 1.0f);
    }
    matrices.Restore();
}

void ImageFilters::BlitCopy(Texture* source, RenderTexture* destination)
{
    // Created at the first copy. If the shader isn't found, nothing is drawn and the next call
    // tries again.
    if (!s_BlitCopyMaterial)
        if (Shader* shader = FindInternalShader("Internal-BlitCopy.shader"))
            s_BlitCopyMaterial = Material::CreateFromShader(shader, 13);
    if (s_BlitCopyMaterial)
        Blit(source, destination, s_BlitCopyMaterial, -1, true);
}

void ImageFilters::DrawQuad(GfxDevice& device, bool flipVertically, float u, float v)
{
    // Flipping swaps the two v values and leaves the corners alone: with v = 1 the bottom edge
    // reads 1 and the top edge 0.
    const float bottom = flipVertically ? v : 0.0f;
    const float top = flipVertically ? 0.0f : v;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, bottom, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, top, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(u, top, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(u, bottom, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}

// ---------------------------------------------------------------------------------------------------
// Intermediate renderers

void CreateIntermediateRendererPool()
{
    if (!s_IntermediatePool)
        s_IntermediatePool =
            new MemoryPool(false, "IntermediateRenderer", kIntermediateElementSize, 64 * 1024, kMemRenderer);
}

void DestroyIntermediateRendererPool()
{
    delete s_IntermediatePool;
    // Cleared so that a later allocation builds a new pool and a late delete finds none.
    s_IntermediatePool = nullptr;
}

void* IntermediateRenderer::operator new(size_t size)
{
    // The first allocation creates the pool, so no set-up call is needed beforehand.
    CreateIntermediateRendererPool();
    AssertIf(size > size_t(kIntermediateElementSize));
    return s_IntermediatePool->Allocate(size);
}

void IntermediateRenderer::operator delete(void* p)
{
    // Once the pool is destroyed its memory is gone, so there is nothing to hand back to.
    if (p && s_IntermediatePool)
        s_IntermediatePool->Deallocate(p);
}

// Deletes the renderers from firstIndex on and keeps those before it: with five entries and index
// 3, entries 3 and 4 go.
void IntermediateRenderers::Clear(std::vector<IntermediateRenderer*>& list, size_t firstIndex)
{
    for (size_t i = firstIndex; i < list.size(); ++i)
        delete list[i];
    // Without this test an index past the end would make resize grow the list with null pointers.
    if (firstIndex < list.size())
        list.resize(firstIndex);
}

void MeshIntermediateRenderer::OnMeshDeleted()
{
    // The renderer may outlive its mesh, so the pointer is dropped rather than left dangling.
    m_Mesh = nullptr;
}

void MeshIntermediateRenderer::OnMeshBoundsChanged() {}
