// What the material, renderer and mesh tests read of the engine objects behind the script API, and the
// immediate drawing set-up with its read-back.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MeshBindings.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Shaders/Material.h"

#include <string>
#include <vector>

namespace
{
MonoArray* IntArray(const std::vector<int32_t>& values)
{
    return ManagedArrayFromPOD(values.data(), int(values.size()), GetMonoManager().GetCommonClasses().int32,
                               sizeof(int32_t));
}

// The stored render-queue word (bit 31: chosen by script); 0 without a material.
int MaterialQueueField(MonoObject* managed)
{
    Material* material = ManagedObjectToEngineObject<Material>(managed);
    return material ? material->GetCustomRenderQueue() : 0;
}

// The instance IDs in the renderer's material slots, as stored.
MonoArray* RendererMaterialIDs(MonoObject* managed)
{
    std::vector<int32_t> ids;
    if (Renderer* renderer = ManagedObjectToEngineObject<Renderer>(managed))
        for (int i = 0; i < renderer->GetMaterialCount(); ++i)
            ids.push_back(renderer->GetMaterial(i).GetInstanceID());
    return IntArray(ids);
}

void SetRendererMaterialSlots(MonoObject* managed, MonoArray* materials)
{
    Renderer* renderer = ManagedObjectToEngineObject<Renderer>(managed);
    if (renderer == nullptr)
        return;
    const int count = GetManagedArrayLengthOrZero(materials);
    renderer->SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
    {
        MonoObject* material = mono_array_get(materials, MonoObject*, i);
        renderer->SetMaterial(i, PPtr<Material>(material ? GetWrapperInstanceID(material) : 0));
    }
}

// The bone references of a skinned renderer, as stored.
MonoArray* BoneIDs(MonoObject* managed)
{
    std::vector<int32_t> ids;
    if (SkinnedMeshRenderer* renderer = ManagedObjectToEngineObject<SkinnedMeshRenderer>(managed))
        for (const PPtr<Transform>& bone : renderer->GetBones())
            ids.push_back(bone.GetInstanceID());
    return IntArray(ids);
}

int SharedMeshID(MonoObject* managed)
{
    MeshFilter* filter = ManagedObjectToEngineObject<MeshFilter>(managed);
    return filter ? filter->GetSharedMesh().GetInstanceID() : 0;
}

// The animator's five stored colours, each as r | g << 8 | b << 16 | a << 24.
MonoArray* AnimatorColors(MonoObject* managed)
{
    std::vector<int32_t> colors;
    if (ParticleAnimator* animator = ManagedObjectToEngineObject<ParticleAnimator>(managed))
        for (const ColorRGBA32& c : animator->colorAnimation)
            colors.push_back(
                int32_t(uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24));
    return IntArray(colors);
}

MonoBoolean CombineRecordMatches()
{
    return VerifyMeshRecordLayouts(GetMonoManager().GetAssemblyImage(MonoManager::kEngineAssembly));
}

// The whole screen as viewport, identity projection and view, the colour buffer cleared.
void PrepareImmediateDraw(float r, float g, float b)
{
    GfxDevice& device = GetGfxDevice();
    const ScreenManager& screen = GetScreenManager();
    device.SetViewport(0, 0, screen.GetWidth(), screen.GetHeight());
    device.DisableScissor();
    device.SetProjectionMatrix(Matrix4x4f::identity);
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
    const float color[4] = {r, g, b, 1.0f};
    device.Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
}

// The pixel at (x, y) from the bottom left of the current target, as r | g << 8 | b << 16 | a << 24;
// -1 when it cannot be read.
int ReadPixel(int x, int y)
{
    uint8_t rgba[4] = {};
    if (!GetGfxDevice().CaptureScreenshot(x, y, 1, 1, rgba))
        return -1;
    return int(uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 |
               uint32_t(rgba[3]) << 24);
}

int ScreenWidth()
{
    return GetScreenManager().GetWidth();
}

int ScreenHeight()
{
    return GetScreenManager().GetHeight();
}

void Add(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.MeshApiProbe::") + name).c_str(), body);
}
} // namespace

void RegisterMeshApiProbes()
{
    Add("MaterialQueueField", reinterpret_cast<const void*>(&MaterialQueueField));
    Add("RendererMaterialIDs", reinterpret_cast<const void*>(&RendererMaterialIDs));
    Add("SetRendererMaterialSlots", reinterpret_cast<const void*>(&SetRendererMaterialSlots));
    Add("BoneIDs", reinterpret_cast<const void*>(&BoneIDs));
    Add("SharedMeshID", reinterpret_cast<const void*>(&SharedMeshID));
    Add("AnimatorColors", reinterpret_cast<const void*>(&AnimatorColors));
    Add("CombineRecordMatches", reinterpret_cast<const void*>(&CombineRecordMatches));
    Add("PrepareImmediateDraw", reinterpret_cast<const void*>(&PrepareImmediateDraw));
    Add("ReadPixel", reinterpret_cast<const void*>(&ReadPixel));
    Add("ScreenWidth", reinterpret_cast<const void*>(&ScreenWidth));
    Add("ScreenHeight", reinterpret_cast<const void*>(&ScreenHeight));
}
