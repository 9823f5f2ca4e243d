// What the material, renderer, mesh and animator tests read of the engine objects behind the script API.
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MeshBindings.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <string>
#include <vector>

namespace
{
// The class and the element size describe the same data twice and must agree: int32 elements of
// four bytes each. The probes below pass a local vector that stays empty when the engine object is
// missing.
MonoArray* IntArray(const std::vector<int32_t>& values)
{
    return ManagedArrayFromPOD(values.data(), int(values.size()), GetMonoManager().GetCommonClasses().int32,
                               sizeof(int32_t));
}

// The stored render-queue word (bit 31: chosen by script); 0 without a material.
int MaterialQueueField(MonoObject* managed)
{
    Material* material = ManagedObjectToEngineObject<Material>(managed);
    // The word goes out with its top bit intact, so a queue chosen by script reads as a negative
    // number: 3000 with bit 31 set comes back as -2147480648.
    return material ? material->GetCustomRenderQueue() : 0;
}

// The instance IDs in the renderer's material slots, as stored.
MonoArray* RendererMaterialIDs(MonoObject* managed)
{
    // A wrapper with no renderer behind it leaves this empty, so the test sees the same result as
    // for a renderer with no slots.
    std::vector<int32_t> ids;
    if (Renderer* renderer = ManagedObjectToEngineObject<Renderer>(managed))
        for (int i = 0; i < renderer->GetMaterialCount(); ++i)
            ids.push_back(renderer->GetMaterial(i).GetInstanceID());
    return IntArray(ids);
}

// Replaces the whole slot list, which RendererMaterialIDs can then read back: an array of a
// material and a null gives two slots, the material's ID and 0. Without a renderer nothing
// happens.
void SetRendererMaterialSlots(MonoObject* managed, MonoArray* materials)
{
    Renderer* renderer = ManagedObjectToEngineObject<Renderer>(managed);
    if (renderer == nullptr)
        return;
    // A null array counts as length zero, so it empties the slot list and the loop never reads the
    // array.
    const int count = GetManagedArrayLengthOrZero(materials);
    // The list is resized before any slot is written, so that each index used below exists.
    renderer->SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
    {
        MonoObject* material = mono_array_get(materials, MonoObject*, i);
        // The slot takes a reference built from the wrapper's instance ID; the material itself is
        // not looked up.
        renderer->SetMaterial(i, PPtr<Material>(material ? GetWrapperInstanceID(material) : 0));
    }
}

// The bone references of a skinned renderer, as stored.
MonoArray* BoneIDs(MonoObject* managed)
{
    // One ID per bone in the renderer's own order, read from the reference without resolving it to
    // a transform.
    std::vector<int32_t> ids;
    if (SkinnedMeshRenderer* renderer = ManagedObjectToEngineObject<SkinnedMeshRenderer>(managed))
        for (const PPtr<Transform>& bone : renderer->GetBones())
            ids.push_back(bone.GetInstanceID());
    return IntArray(ids);
}

// Reads the ID out of the filter's mesh reference without resolving the mesh; a missing filter
// gives 0.
int SharedMeshID(MonoObject* managed)
{
    MeshFilter* filter = ManagedObjectToEngineObject<MeshFilter>(managed);
    return filter ? filter->GetSharedMesh().GetInstanceID() : 0;
}

// The animator's five stored colours, each as r | g << 8 | b << 16 | a << 24.
MonoArray* AnimatorColors(MonoObject* managed)
{
    // Each channel is widened to unsigned before its shift, so an alpha of 128 or more fills the
    // top bit without overflowing a signed int. For example r 255, g 128, b 0, a 255 packs to
    // 0xFF0080FF, which the test reads as -16744193.
    std::vector<int32_t> colors;
    if (ParticleAnimator* animator = ManagedObjectToEngineObject<ParticleAnimator>(managed))
        for (const ColorRGBA32& c : animator->colorAnimation)
            colors.push_back(
                int32_t(uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24));
    return IntArray(colors);
}

// The sub-shader the forward render loop would draw with (its level of detail chooses it); -1 for none.
int ForwardSubShader(MonoObject* managed)
{
    Shader* shader = ManagedObjectToEngineObject<Shader>(managed);
    // A missing shader and a shader with no compiled form both end in -1.
    IntShader* compiled = shader ? shader->GetCompiledShader() : nullptr;
    return compiled ? compiled->GetChosenSubShader(kRenderClassForward) : -1;
}

MonoBoolean CombineRecordMatches()
{
    return VerifyMeshRecordLayouts(GetMonoManager().GetAssemblyImage(MonoManager::kEngineAssembly));
}

// Completes the name in the form Mono looks up, so "BoneIDs" becomes
// "VantleHost.MeshApiProbe::BoneIDs". The body arrives as a bare pointer, so its parameters and
// return type must match the managed declaration by hand.
void AddMeshApiProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.MeshApiProbe::") + name).c_str(), body);
}
} // namespace

// Has to run before managed code first calls one of these methods, because Mono finds the body by
// its registered name.
void RegisterMeshApiProbes()
{
    AddMeshApiProbe("MaterialQueueField", reinterpret_cast<const void*>(&MaterialQueueField));
    AddMeshApiProbe("RendererMaterialIDs", reinterpret_cast<const void*>(&RendererMaterialIDs));
    AddMeshApiProbe("SetRendererMaterialSlots", reinterpret_cast<const void*>(&SetRendererMaterialSlots));
    AddMeshApiProbe("BoneIDs", reinterpret_cast<const void*>(&BoneIDs));
    AddMeshApiProbe("SharedMeshID", reinterpret_cast<const void*>(&SharedMeshID));
    AddMeshApiProbe("AnimatorColors", reinterpret_cast<const void*>(&AnimatorColors));
    AddMeshApiProbe("ForwardSubShader", reinterpret_cast<const void*>(&ForwardSubShader));
    AddMeshApiProbe("CombineRecordMatches", reinterpret_cast<const void*>(&CombineRecordMatches));
}
