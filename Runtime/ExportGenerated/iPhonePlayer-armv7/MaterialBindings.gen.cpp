// Internal calls of VantleEngine.Material, Shader, Renderer and SkinnedMeshRenderer, and the immediate mesh
// draw that uses the pass a material set last.
#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/GameObjectBounds.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <vector>

namespace
{
// Source path given to the log by the error messages of SetPass and the immediate mesh draw.
const char* const kGraphicsPath = "Runtime/ExportGenerated/iPhonePlayer-armv7/Graphics";

// The pass a material set last for immediate drawing: its shader's instance ID and the pass's channels.
int s_LastPassShaderInstanceID = 0;
// A copy, not a pointer, so the draw does not rely on the channels returned by Material::SetPass
// staying in place. It belongs with the ID above: Material_SetPass writes both, and the mesh draw
// reads both.
ChannelAssigns s_LastPassChannels;

// Reads the ID held by the managed wrapper without looking up the engine object, so it never
// raises and does not tell whether the object still exists. A null reference gives 0.
int MaterialInstanceIDOf(MonoObject* managed)
{
    return managed ? GetWrapperInstanceID(managed) : 0;
}

// True when the device can run the pass of the material's shader (its first sub-shader).
bool ShaderPassIsSupported(int pass, Material& material)
{
    // Each step may be missing: a material without a shader, a shader without compiled data, or
    // compiled data with no sub-shader. All of these count as not supported.
    Shader* shader = material.GetShader();
    IntShader* compiled = shader ? shader->GetCompiledShader() : nullptr;
    if (compiled == nullptr || compiled->GetSubShaderCount() == 0)
        return false;
    SubShader& sub = compiled->GetSubShader(0);
    // Only the upper end is tested here; a negative pass must be ruled out by the caller, as
    // Material_SetPass does.
    if (pass >= sub.GetTotalPassCount())
        return false;
    // The material's own properties are passed along, so the answer is for this material and not
    // for the shader alone.
    return sub.GetPass(pass)->IsSupported(&material.GetProperties());
}

// ---------------------------------------------------------------------------------------------------
// Material

void Material_Internal_CreateWithString(MonoObject* self, MonoString* source)
{
    // Builds a material, and with it a shader, from shader text. If that yields no material the
    // function returns before the binding, and the managed object stays without a native one.
    Material* material = Material::CreateWithShaderText(ManagedStringToString(source), 0);
    if (material == nullptr)
        return;
    DontDestroyOnLoadIfRunning(material);
    // The shader made from the text gets the same treatment as the material that uses it;
    // otherwise a level change could take the shader and leave the material.
    if (Shader* shader = material->GetShaderPtr())
        DontDestroyOnLoadIfRunning(shader);
    BindManagedWrapper(self, material);
}

void Material_Internal_CreateWithShader(MonoObject* self, MonoObject* managedShader)
{
    // A null shader raises an exception, and no material is created for the wrapper.
    Shader* shader = ManagedObjectToEngineObjectOrRaise<Shader>(managedShader);
    if (shader == nullptr)
        return;
    Material* material = Material::CreateFromShader(shader, 0);
    // Only the new material is marked here. The shader was passed in by the script, so its
    // lifetime is left as it was.
    DontDestroyOnLoadIfRunning(material);
    BindManagedWrapper(self, material);
}

MonoObject* Material_get_shader(MonoObject* self)
{
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    return material ? GetOrCreateManagedWrapper(material->GetShader()) : nullptr;
}

// The receiver must resolve or an exception is raised, but the shader goes through the lookup that
// does not raise, so a null shader is handed to SetShader as null.
void Material_set_shader(MonoObject* self, MonoObject* shader)
{
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    if (material)
        material->SetShader(ManagedObjectToEngineObject<Shader>(shader));
}

void Material_set_renderQueue(MonoObject* self, int queue)
{
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    if (material)
        material->SetCustomRenderQueue(queue);
}

// Puts one pass of the material on the device and remembers it for the immediate mesh draw. The
// range is checked first, then device support, and only then is the remembered state replaced, so
// a call refused by either check leaves the pass remembered earlier in place. True means that the
// pass was set and has at least one channel.
MonoBoolean Material_SetPass(MonoObject* self, int pass)
{
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    if (material == nullptr)
        return false;
    const int count = material->GetPassCount();
    // With two passes, 0 and 1 are accepted; 2 or -1 is logged with the material's name and count
    // and returns false without an exception.
    if (pass < 0 || pass >= count)
    {
        LogMessage(FormatString(
                       "Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.",
                       pass, material->GetName(), count),
                   0, kGraphicsPath, 1710, kLogModeError, material->GetInstanceID());
        return false;
    }
    // An unsupported pass is refused without a log message, unlike one out of range.
    if (!ShaderPassIsSupported(pass, *material))
        return false;
    Shader* shader = material->GetShaderPtr();
    // An instance ID is kept instead of a pointer, so a later draw can find out that the shader
    // has been destroyed rather than follow a stale address.
    s_LastPassShaderInstanceID = shader ? shader->GetInstanceID() : 0;
    const ChannelAssigns* channels = material->SetPass(pass, 0);
    // When Material::SetPass returns no channels an empty set is stored, so the channels of an
    // earlier pass cannot be used with this shader, and the function returns false.
    s_LastPassChannels = channels ? *channels : ChannelAssigns();
    return !s_LastPassChannels.IsEmpty();
}

MonoBoolean Material_HasProperty(MonoObject* self, MonoString* name)
{
    // The name is turned into a property ID before the receiver is resolved. The other property
    // calls below keep the same order, so the name is handled even when the material turns out to
    // be null.
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    // False covers both a property the material lacks and a receiver that did not resolve; the
    // second also raises an exception.
    return material && material->HasProperty(id);
}

float Material_GetFloat(MonoObject* self, MonoString* name)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    return material ? material->GetFloat(id) : 0.0f;
}

void Material_SetFloat(MonoObject* self, MonoString* name, float value)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    if (material)
        material->SetFloat(id, value);
}

// A receiver that does not resolve gives a colour with all four parts 0, alpha included.
ColorRGBAf Material_GetColor(MonoObject* self, MonoString* name)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    return material ? material->GetColor(id) : ColorRGBAf(0, 0, 0, 0);
}

void Material_INTERNAL_CALL_SetColor(MonoObject* self, MonoString* name, const ColorRGBAf* color)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    if (material)
        material->SetColor(id, *color);
}

// The material hands out an instance ID for the texture, and the wrapper is looked up from that
// ID.
MonoObject* Material_GetTexture(MonoObject* self, MonoString* name)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    return material ? InstanceIDToManagedWrapper(material->GetTexture(id)) : nullptr;
}

void Material_SetTexture(MonoObject* self, MonoString* name, MonoObject* texture)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    if (material == nullptr)
        return;
    // Resolved by class, so only a Texture or a class derived from it is accepted. A null or
    // unresolved texture is stored as ID 0, which clears the slot and raises nothing.
    Object* resolved = ManagedObjectToEngineObjectOfClass(texture, ClassID(Texture));
    material->SetTexture(id, resolved ? resolved->GetInstanceID() : 0);
}

void Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* name, const Vector2f* offset)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    // The vector is read through its pointer only after the material has resolved; the scale and
    // matrix setters do the same.
    if (material)
        material->SetTextureOffset(id, *offset);
}

void Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* name, const Vector2f* scale)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    if (material)
        material->SetTextureScale(id, *scale);
}

void Material_INTERNAL_CALL_SetMatrix(MonoObject* self, MonoString* name, const Matrix4x4f* matrix)
{
    const int id = ShaderPropertyNameToID(name);
    Material* material = ManagedObjectToEngineObjectOrRaise<Material>(self);
    if (material)
        material->SetMatrix(id, *matrix);
}

// ---------------------------------------------------------------------------------------------------
// Shader

void Shader_WarmupAllShaders()
{
    Shader::WarmupAllShaders();
}

MonoBoolean Shader_WarmupShadersStep(int combinations, MonoBoolean restart)
{
    // MonoBoolean is a byte-sized value and not a C++ bool, so restart is compared with 0 on the
    // way in and the result is written as exactly 1 or 0 on the way out.
    return Shader::WarmupShadersStep(combinations, restart != 0) ? 1 : 0;
}

// A static property: it takes no receiver and so has nothing to resolve, while the per-shader
// limit below does.
void Shader_set_globalMaximumLOD(int lod)
{
    Shader::SetGlobalMaximumLOD(lod);
}

void Shader_set_maximumLOD(MonoObject* self, int lod)
{
    Shader* shader = ManagedObjectToEngineObjectOrRaise<Shader>(self);
    if (shader)
        shader->SetMaximumLOD(lod);
}

// ---------------------------------------------------------------------------------------------------
// Renderer

MonoBoolean Renderer_get_enabled(MonoObject* self)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    // A renderer that does not resolve reads as disabled.
    return renderer && renderer->GetEnabled();
}

void Renderer_set_enabled(MonoObject* self, MonoBoolean enabled)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    if (renderer)
        renderer->SetEnabled(enabled != 0);
}

// Goes through GetInstantiatedMaterial for slot 0, while Renderer_get_sharedMaterial wraps the
// stored ID as it is. Use the shared getter where the renderer's assigned material must stay as it
// is.
MonoObject* Renderer_get_material(MonoObject* self)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    return renderer ? GetOrCreateManagedWrapper(renderer->GetInstantiatedMaterial(0, false)) : nullptr;
}

// The stored instance ID of the managed material, as it is (a destroyed material's ID included).
void Renderer_set_material(MonoObject* self, MonoObject* material)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    if (renderer == nullptr)
        return;
    // Makes sure slot 0 exists without dropping others: a count of 0 becomes 1, and a count of 3
    // stays 3, so slots 1 and 2 keep their materials.
    renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), 1));
    renderer->SetMaterial(0, PPtr<Material>(MaterialInstanceIDOf(material)));
}

MonoObject* Renderer_get_sharedMaterial(MonoObject* self)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    // Slot 0 may be read only when there is at least one material; an empty list gives null, with
    // no exception.
    if (renderer == nullptr || renderer->GetMaterialCount() == 0)
        return nullptr;
    return InstanceIDToManagedWrapper(renderer->GetMaterial(0).GetInstanceID());
}

// Returns the material of each slot in slot order. Like the single getter it asks for instantiated
// materials, so a call does this work for the whole list and not only for the entry a script
// wants.
MonoArray* Renderer_get_materials(MonoObject* self)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    // The list is sized once from the material count; a renderer with no materials gives an array
    // built from an empty list.
    std::vector<Object*> materials(size_t(renderer->GetMaterialCount()));
    for (size_t i = 0; i < materials.size(); ++i)
        materials[i] = renderer->GetInstantiatedMaterial(int(i), false);
    return ManagedObjectArrayFromObjects(materials, ClassID(Material));
}

// The box is computed for the whole game object the renderer sits on, not from the renderer alone.
AABB Renderer_get_bounds(MonoObject* self)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    // A box of zero size at the origin is the fallback for a null receiver and for a renderer
    // without a game object.
    AABB bounds(Vector3f::zero, Vector3f::zero);
    if (renderer == nullptr)
        return bounds;
    if (GameObject* go = renderer->GetGameObjectPtr())
        GetWorldBoundsOfGameObject(*go, bounds);
    return bounds;
}

int Renderer_get_lightmapIndex(MonoObject* self)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    // 0 is also what a null receiver gives, next to the exception.
    return renderer ? renderer->GetLightmapIndex() : 0;
}

void Renderer_set_lightmapIndex(MonoObject* self, int index)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    if (renderer)
        renderer->SetLightmapIndex(index);
}

// Writes the result through the pointer; when the renderer does not resolve, the caller's vector
// is left untouched.
void Renderer_INTERNAL_get_lightmapTilingOffset(MonoObject* self, Vector4f* value)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    if (renderer)
        *value = renderer->GetLightmapST();
}

void Renderer_INTERNAL_set_lightmapTilingOffset(MonoObject* self, const Vector4f* value)
{
    Renderer* renderer = ManagedObjectToEngineObjectOrRaise<Renderer>(self);
    if (renderer)
        renderer->SetLightmapTilingOffset(*value);
}

// ---------------------------------------------------------------------------------------------------
// SkinnedMeshRenderer

MonoObject* SkinnedMeshRenderer_get_sharedMesh(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = ManagedObjectToEngineObjectOrRaise<SkinnedMeshRenderer>(self);
    return renderer ? GetOrCreateManagedWrapper(renderer->GetMesh()) : nullptr;
}

void SkinnedMeshRenderer_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    SkinnedMeshRenderer* renderer = ManagedObjectToEngineObjectOrRaise<SkinnedMeshRenderer>(self);
    // Only the receiver is required. A null mesh is passed on as null, since this lookup does not
    // raise.
    if (renderer)
        renderer->SetMesh(ManagedObjectToEngineObject<Mesh>(mesh));
}

// The bones' stored instance IDs as they are, read before the receiver is resolved.
void SkinnedMeshRenderer_set_bones(MonoObject* self, MonoArray* transforms)
{
    // A null array counts as length 0, so the renderer is given an empty bone list.
    const int count = GetManagedArrayLengthOrZero(transforms);
    std::vector<PPtr<Transform>> bones(static_cast<size_t>(count));
    // Each bone keeps its array position, and a null entry becomes ID 0 instead of being skipped.
    // An array of three with a null in the middle still gives three bones, so the third is found
    // at index 2.
    for (int i = 0; i < count; ++i)
        bones[size_t(i)] = PPtr<Transform>(MaterialInstanceIDOf(mono_array_get(transforms, MonoObject*, i)));
    SkinnedMeshRenderer* renderer = ManagedObjectToEngineObjectOrRaise<SkinnedMeshRenderer>(self);
    if (renderer)
        renderer->SetBones(bones);
}

// ---------------------------------------------------------------------------------------------------
// Graphics

// Draws with the pass the last SetPass put on the device. A sub-mesh index below -1 draws the first
// sub-mesh, as one past the last draws the last.
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* managedMesh, const Matrix4x4f* matrix,
                                                  int subMeshIndex)
{
    // The remembered ID is 0 until a SetPass has succeeded, and it no longer resolves once the
    // shader has been destroyed. Both cases are logged and end the call before the mesh is looked
    // at, so a null mesh raises only when a pass is in place.
    if (PPtrBase::Dereference(s_LastPassShaderInstanceID) == nullptr)
    {
        LogMessage("DrawMesh requires material.SetPass before!", 0, kGraphicsPath, 0, kLogModeError);
        return;
    }
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(managedMesh);
    if (mesh == nullptr)
        return;
    // Only values below -1 are changed here: -5 becomes 0, while -1 and 3 go through as they are.
    // The channels stored by Material_SetPass say which vertex data the pass needs, so they must
    // come from the pass now on the device.
    DrawMeshNow(s_LastPassChannels, *mesh, *matrix, subMeshIndex < -1 ? 0 : subMeshIndex);
}
} // namespace

// Registers the material, shader and renderer calls by their managed names. The mesh draw is left
// to RegisterImmediateMeshInternalCalls below, so both functions must run for scripts to have the
// full set.
void RegisterMaterialInternalCalls()
{
    RegisterInternalCall("VantleEngine.Material::Internal_CreateWithString",
                         &Material_Internal_CreateWithString);
    RegisterInternalCall("VantleEngine.Material::Internal_CreateWithShader",
                         &Material_Internal_CreateWithShader);
    RegisterInternalCall("VantleEngine.Material::get_shader", &Material_get_shader);
    RegisterInternalCall("VantleEngine.Material::set_shader", &Material_set_shader);
    RegisterInternalCall("VantleEngine.Material::set_renderQueue", &Material_set_renderQueue);
    RegisterInternalCall("VantleEngine.Material::SetPass", &Material_SetPass);
    RegisterInternalCall("VantleEngine.Material::HasProperty", &Material_HasProperty);
    RegisterInternalCall("VantleEngine.Material::GetFloat", &Material_GetFloat);
    RegisterInternalCall("VantleEngine.Material::SetFloat", &Material_SetFloat);
    RegisterInternalCall("VantleEngine.Material::GetColor", &Material_GetColor);
    RegisterInternalCall("VantleEngine.Material::INTERNAL_CALL_SetColor", &Material_INTERNAL_CALL_SetColor);
    RegisterInternalCall("VantleEngine.Material::GetTexture", &Material_GetTexture);
    RegisterInternalCall("VantleEngine.Material::SetTexture", &Material_SetTexture);
    RegisterInternalCall("VantleEngine.Material::INTERNAL_CALL_SetTextureOffset",
                         &Material_INTERNAL_CALL_SetTextureOffset);
    RegisterInternalCall("VantleEngine.Material::INTERNAL_CALL_SetTextureScale",
                         &Material_INTERNAL_CALL_SetTextureScale);
    RegisterInternalCall("VantleEngine.Material::INTERNAL_CALL_SetMatrix", &Material_INTERNAL_CALL_SetMatrix);

    RegisterInternalCall("VantleEngine.Shader::WarmupAllShaders", &Shader_WarmupAllShaders);
    RegisterInternalCall("VantleEngine.Shader::WarmupShadersStep", &Shader_WarmupShadersStep);
    RegisterInternalCall("VantleEngine.Shader::set_globalMaximumLOD", &Shader_set_globalMaximumLOD);
    RegisterInternalCall("VantleEngine.Shader::set_maximumLOD", &Shader_set_maximumLOD);

    RegisterInternalCall("VantleEngine.Renderer::get_enabled", &Renderer_get_enabled);
    RegisterInternalCall("VantleEngine.Renderer::set_enabled", &Renderer_set_enabled);
    RegisterInternalCall("VantleEngine.Renderer::get_material", &Renderer_get_material);
    RegisterInternalCall("VantleEngine.Renderer::set_material", &Renderer_set_material);
    RegisterInternalCall("VantleEngine.Renderer::get_sharedMaterial", &Renderer_get_sharedMaterial);
    // Bound to the same function as the material setter: both assign slot 0 directly, and only the
    // getters differ.
    RegisterInternalCall("VantleEngine.Renderer::set_sharedMaterial", &Renderer_set_material);
    RegisterInternalCall("VantleEngine.Renderer::get_materials", &Renderer_get_materials);
    RegisterInternalCall("VantleEngine.Renderer::get_bounds", &Renderer_get_bounds);
    RegisterInternalCall("VantleEngine.Renderer::get_lightmapIndex", &Renderer_get_lightmapIndex);
    RegisterInternalCall("VantleEngine.Renderer::set_lightmapIndex", &Renderer_set_lightmapIndex);
    RegisterInternalCall("VantleEngine.Renderer::INTERNAL_get_lightmapTilingOffset",
                         &Renderer_INTERNAL_get_lightmapTilingOffset);
    RegisterInternalCall("VantleEngine.Renderer::INTERNAL_set_lightmapTilingOffset",
                         &Renderer_INTERNAL_set_lightmapTilingOffset);

    RegisterInternalCall("VantleEngine.SkinnedMeshRenderer::get_sharedMesh",
                         &SkinnedMeshRenderer_get_sharedMesh);
    RegisterInternalCall("VantleEngine.SkinnedMeshRenderer::set_sharedMesh",
                         &SkinnedMeshRenderer_set_sharedMesh);
    RegisterInternalCall("VantleEngine.SkinnedMeshRenderer::set_bones", &SkinnedMeshRenderer_set_bones);
}

// The managed method belongs to Graphics, but its native function lives here because it reads the
// pass state that Material_SetPass keeps private to these bindings.
void RegisterImmediateMeshInternalCalls()
{
    RegisterInternalCall("VantleEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow2",
                         &Graphics_INTERNAL_CALL_Internal_DrawMeshNow2);
}
