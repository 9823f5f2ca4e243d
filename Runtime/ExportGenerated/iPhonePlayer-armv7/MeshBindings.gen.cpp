// Internal calls of VantleEngine.Mesh and MeshFilter.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MeshBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
const char* const kMeshGraphicsPath = "Runtime/ExportGenerated/iPhonePlayer-armv7/Graphics";
// Counts past 16-bit indexing are refused before the receiver is looked at.
constexpr int kVertexLimit = 65536;
// Inclusive, unlike kVertexLimit: 65536 sub-meshes are accepted, while 65536 vertices are refused.
constexpr int kSubMeshLimit = 65536;

// The managed CombineInstance as this engine lays it out: a reference, the sub-mesh index, the matrix.
struct ManagedCombineInstance
{
    // Never instantiated: the struct serves for its sizeof and offsetof values, so field order and
    // types are the contract. With 4-byte pointers and a 64-byte matrix of 4-byte alignment, the
    // offsets are 0, 4 and 8 and the size is 72.
    MonoObject* mesh;
    int32_t subMeshIndex;
    Matrix4x4f transform;
};

// Where the runtime put the fields; valid only after a check that agrees with the mirror above.
struct CombineInstanceLayout
{
    // A default-constructed record is therefore unusable, and Mesh_CombineMeshes refuses non-empty
    // input until a check has succeeded.
    bool valid = false;
    size_t elementSize = 0;
    size_t mesh = 0;
    size_t subMeshIndex = 0;
    size_t transform = 0;
};
// Written by VerifyMeshRecordLayouts and read by Mesh_CombineMeshes, with no lock between them.
// The check has to run before scripts combine meshes; registering the calls does not set it.
CombineInstanceLayout s_CombineLayout;

const CommonScriptingClasses& Classes()
{
    return GetMonoManager().GetCommonClasses();
}

template <class T> const T* ArrayData(MonoArray* array)
{
    // Points straight at the managed elements without copying, so T must have the managed
    // element's exact size and the pointer is good only while the array is alive and in place. An
    // empty array has no element 0 to address, hence null. Setters pair this with
    // GetManagedArrayLengthOrZero, so null and empty arrays both arrive as (nullptr, 0).
    return array && mono_array_length(array) > 0
               ? reinterpret_cast<const T*>(mono_array_addr_with_size(array, int(sizeof(T)), 0))
               : nullptr;
}

// A new array of one element per vertex, read from the channel at its stride; empty without the channel.
MonoArray* ChannelToArray(MonoObject* self, int channel, MonoClass* klass, size_t elementSize)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    // A receiver without an engine mesh gives a null array, which is distinct from the empty array
    // returned for a mesh that lacks the channel.
    if (mesh == nullptr)
        return nullptr;
    uint32_t stride = 0;
    // Vertex data may be interleaved, so the source step is the channel's stride and not
    // elementSize. With a stride of 32, three positions are read at bytes 0, 32 and 64 and land
    // packed in the new array. Without data the count is forced to 0, so nothing is read through
    // the null pointer. The klass and elementSize passed in must describe the same element.
    const uint8_t* data = mesh->GetVertexData().GetChannelData(channel, &stride);
    return ManagedArrayFromStridedPOD(data, data ? int(mesh->GetVertexCount()) : 0, klass, elementSize,
                                      stride);
}

MonoArray* IntArray(const Mesh::TriangleList& values)
{
    // The copy does no conversion, so the list's elements must be 32 bits wide. Scripts get their
    // own array, and edits to it reach the mesh only through a setter.
    return ManagedArrayFromPOD(values.data(), int(values.size()), Classes().int32, sizeof(int32_t));
}

// ---------------------------------------------------------------------------------------------------
// Mesh

void Mesh_Internal_Create(MonoObject* self)
{
    // Does not look up an engine object as the other Mesh entries do: this call makes the one they
    // later find through self.
    CreateEngineObjectForManagedObject(self, ClassID(Mesh));
}

void Mesh_INTERNAL_CALL_Clear(MonoObject* self)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->Clear();
}

MonoArray* Mesh_get_vertices(MonoObject* self)
{
    return ChannelToArray(self, kShaderChannelVertex, Classes().vector3, sizeof(Vector3f));
}

void Mesh_set_vertices(MonoObject* self, MonoArray* positions)
{
    // A null array counts as length 0 and goes on as an empty vertex set; it is not an error here.
    const int count = GetManagedArrayLengthOrZero(positions);
    // 65535 vertices pass and 65536 are refused. The refusal comes before the receiver is
    // resolved, so an oversized array is only logged and the mesh keeps its old vertices.
    if (count >= kVertexLimit)
    {
        LogMessage("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", 0,
                   kMeshGraphicsPath, 1158, kLogModeError);
        return;
    }
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetVertices(ArrayData<Vector3f>(positions), size_t(count));
}

MonoArray* Mesh_get_normals(MonoObject* self)
{
    return ChannelToArray(self, kShaderChannelNormal, Classes().vector3, sizeof(Vector3f));
}

void Mesh_set_normals(MonoObject* self, MonoArray* normals)
{
    // No length limit or comparison with the vertex count is made here; the array's own length is
    // passed on, and SetNormals has to deal with a mismatch. The tangent, UV, colour and bone
    // weight setters work the same way.
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetNormals(ArrayData<Vector3f>(normals), size_t(GetManagedArrayLengthOrZero(normals)));
}

MonoArray* Mesh_get_tangents(MonoObject* self)
{
    // Tangents have four components where normals have three, so the class and the element size
    // change together.
    return ChannelToArray(self, kShaderChannelTangent, Classes().vector4, sizeof(Vector4f));
}

void Mesh_set_tangents(MonoObject* self, MonoArray* tangents)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetTangents(ArrayData<Vector4f>(tangents), size_t(GetManagedArrayLengthOrZero(tangents)));
}

MonoArray* Mesh_get_uv(MonoObject* self)
{
    return ChannelToArray(self, kShaderChannelTexCoord0, Classes().vector2, sizeof(Vector2f));
}

void Mesh_set_uv(MonoObject* self, MonoArray* uv)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetUv(0, ArrayData<Vector2f>(uv), size_t(GetManagedArrayLengthOrZero(uv)));
}

MonoArray* Mesh_get_uv2(MonoObject* self)
{
    return ChannelToArray(self, kShaderChannelTexCoord1, Classes().vector2, sizeof(Vector2f));
}

void Mesh_set_uv2(MonoObject* self, MonoArray* uv)
{
    // Set index 1 goes with kShaderChannelTexCoord1 in the getter, although the managed name
    // counts from one. Index 0 is the plain uv property.
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetUv(1, ArrayData<Vector2f>(uv), size_t(GetManagedArrayLengthOrZero(uv)));
}

void Mesh_INTERNAL_get_bounds(MonoObject* self, AABB* bounds)
{
    // The result goes through the caller's pointer and is written only when the mesh resolves;
    // otherwise the caller's value stays as it was.
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        *bounds = mesh->GetBounds();
}

void Mesh_INTERNAL_set_bounds(MonoObject* self, const AABB* bounds)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetBounds(*bounds);
}

MonoArray* Mesh_get_colors(MonoObject* self)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    // Colours do not go through ChannelToArray, which would copy the channel's raw bytes.
    // GetColors writes ColorRGBAf values instead, so this code assumes nothing about how the
    // channel is stored.
    const bool present = mesh->GetVertexData().HasChannel(kShaderChannelColor);
    const uintptr_t count = present ? mesh->GetVertexCount() : 0;
    MonoArray* array = mono_array_new(mono_domain_get(), Classes().color, count);
    // Skipped when the allocation gave nothing or the count is 0, as there is then no first
    // element to write to. A mesh without colours thus returns an empty array, not null. GetColors
    // writes one entry per vertex, which is why the array is sized by the vertex count.
    if (array && count)
        mesh->GetColors(
            reinterpret_cast<ColorRGBAf*>(mono_array_addr_with_size(array, sizeof(ColorRGBAf), 0)));
    return array;
}

void Mesh_set_colors(MonoObject* self, MonoArray* colors)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetColors(ArrayData<ColorRGBAf>(colors), size_t(GetManagedArrayLengthOrZero(colors)));
}

void Mesh_INTERNAL_CALL_RecalculateBounds(MonoObject* self)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->RecalculateBounds();
}

void Mesh_INTERNAL_CALL_RecalculateNormals(MonoObject* self)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->RecalculateNormals();
}

void Mesh_Optimize(MonoObject* self)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->Optimize();
}

MonoArray* Mesh_get_triangles(MonoObject* self)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    Mesh::TriangleList triangles;
    mesh->GetTriangles(triangles);
    return IntArray(triangles);
}

void Mesh_set_triangles(MonoObject* self, MonoArray* indices)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (mesh == nullptr)
        return;
    // Must come before the indices are set: it makes sub-mesh 0 the only one, so assigning the
    // whole triangle list to a mesh with three sub-meshes leaves it with one. A null or empty
    // array still reduces the count to 1 and then sets an empty list.
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(ArrayData<int32_t>(indices), size_t(GetManagedArrayLengthOrZero(indices)), 0,
                       kMeshDirtyCollision);
}

MonoArray* Mesh_GetTriangles(MonoObject* self, int subMesh)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    Mesh::TriangleList triangles;
    // The index is not range-checked here. The cast turns -1 into 4294967295, so negative values
    // reach the mesh as very large ones.
    mesh->GetSubMeshTriangles(triangles, uint32_t(subMesh));
    return IntArray(triangles);
}

void SetIndices(MonoObject* self, MonoArray* indices, int subMesh, int flags)
{
    // Shared by the three per-sub-mesh setters, which differ only in the flag bits they pass.
    // Unlike Mesh_set_triangles, it leaves the sub-mesh count alone.
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetTriangles(ArrayData<int32_t>(indices), size_t(GetManagedArrayLengthOrZero(indices)),
                           uint32_t(subMesh), flags);
}

void Mesh_SetTriangles(MonoObject* self, MonoArray* indices, int subMesh)
{
    SetIndices(self, indices, subMesh, kMeshDirtyCollision);
}

void Mesh_SetTrianglesDontRebuildCollisionTriangles(MonoObject* self, MonoArray* indices, MonoBoolean strip,
                                                    int subMesh)
{
    // Leaving out kMeshDirtyCollision is what sets this entry apart from Mesh_SetTriangles. Mind
    // the argument order: the managed call puts strip before subMesh, while SetIndices takes
    // subMesh before the flags.
    SetIndices(self, indices, subMesh, strip ? kMeshIndicesAreStrip : 0);
}

MonoArray* Mesh_GetTriangleStrip(MonoObject* self, int subMesh)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    Mesh::TriangleList strip;
    mesh->GetTriangleStrip(strip, uint32_t(subMesh));
    return IntArray(strip);
}

void Mesh_SetTriangleStrip(MonoObject* self, MonoArray* indices, int subMesh)
{
    // Both bits are needed: one marks the collision data as out of date, the other says that the
    // indices form a strip and not separate triangles.
    SetIndices(self, indices, subMesh, kMeshDirtyCollision | kMeshIndicesAreStrip);
}

int Mesh_get_vertexCount(MonoObject* self)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    // Without a mesh the answer is 0, so a zero alone does not tell a missing mesh from an empty
    // one.
    return mesh ? int(mesh->GetVertexCount()) : 0;
}

int Mesh_get_subMeshCount(MonoObject* self)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    return mesh ? int(mesh->GetSubMeshCount()) : 0;
}

// A count the engine cannot hold (negative, or beyond 16-bit indexing) is refused: as an unsigned size it
// would ask for gigabytes.
void Mesh_set_subMeshCount(MonoObject* self, int count)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (mesh == nullptr)
        return;
    // Tested while still signed, because after the cast below -1 would read as 4294967295. Both 0
    // and 65536 pass; a refused count leaves the existing sub-meshes in place.
    if (count < 0 || count > kSubMeshLimit)
    {
        LogMessage(FormatString("Mesh.subMeshCount %d is out of range (0 to %d).", count, kSubMeshLimit), 0,
                   kMeshGraphicsPath, 0, kLogModeError, mesh->GetInstanceID());
        return;
    }
    mesh->SetSubMeshCount(uint32_t(count));
}

void Mesh_CombineMeshes(MonoObject* self, MonoArray* instances, MonoBoolean mergeSubMeshes,
                        MonoBoolean useMatrices)
{
    const int count = GetManagedArrayLengthOrZero(instances);
    // The layout matters only when there are elements to read. A null or empty array skips this
    // test and reaches CombineMeshes with zero records, even if the managed type was never
    // verified.
    if (count > 0 && !s_CombineLayout.valid)
    {
        LogMessage("Mesh.CombineMeshes: the CombineInstance record does not match the engine's.", 0,
                   kMeshGraphicsPath, 0, kLogModeError);
        return;
    }
    std::vector<CombineInstance> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // Elements are stepped by the runtime's element size, and fields are found at the verified
        // offsets. With a size of 72 and the matrix at offset 8, element 2 starts 144 bytes into
        // the array data and its matrix is at 152.
        const char* element = mono_array_addr_with_size(instances, int(s_CombineLayout.elementSize), i);
        MonoObject* mesh = *reinterpret_cast<MonoObject* const*>(element + s_CombineLayout.mesh);
        // Uses the lookup without OrRaise, so an entry that yields no engine mesh does not end the
        // call here; its record goes on to CombineMeshes with the others.
        records[size_t(i)].mesh = ManagedObjectToEngineObject<Mesh>(mesh);
        // Copied as bytes, so the managed memory is not accessed through an engine type and needs
        // no particular alignment. The engine's own fields may sit at other offsets than the
        // managed ones, which is why the record is not copied whole.
        std::memcpy(&records[size_t(i)].subMeshIndex, element + s_CombineLayout.subMeshIndex,
                    sizeof(int32_t));
        std::memcpy(&records[size_t(i)].transform, element + s_CombineLayout.transform, sizeof(Matrix4x4f));
    }
    // Resolved only after all records are built, so nothing has touched the target mesh if this
    // fails.
    Mesh* target = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (target)
        CombineMeshes(records.data(), records.size(), *target, mergeSubMeshes != 0, useMatrices != 0);
}

MonoArray* Mesh_get_boneWeights(MonoObject* self)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    // A reference to the mesh's own vector, used at once for the copy. BoneInfluence must match
    // the managed bone weight byte for byte, since nothing is converted; VerifyMeshRecordLayouts
    // checks CombineInstance only and would not notice a difference here.
    const std::vector<BoneInfluence>& skin = mesh->GetSkin();
    return ManagedArrayFromPOD(skin.data(), int(skin.size()), Classes().boneWeight, sizeof(BoneInfluence));
}

void Mesh_set_boneWeights(MonoObject* self, MonoArray* weights)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetBoneWeights(ArrayData<BoneInfluence>(weights), size_t(GetManagedArrayLengthOrZero(weights)));
}

MonoArray* Mesh_get_bindposes(MonoObject* self)
{
    Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    const std::vector<Matrix4x4f>& poses = mesh->GetBindPoses();
    // Sized by the stored poses and not by the vertex count; a mesh with none is passed on with a
    // count of 0.
    return ManagedArrayFromPOD(poses.data(), int(poses.size()), Classes().matrix4x4, sizeof(Matrix4x4f));
}

void Mesh_set_bindposes(MonoObject* self, MonoArray* poses)
{
    if (Mesh* mesh = ManagedObjectToEngineObjectOrRaise<Mesh>(self))
        mesh->SetBindPoses(ArrayData<Matrix4x4f>(poses), size_t(GetManagedArrayLengthOrZero(poses)));
}

// ---------------------------------------------------------------------------------------------------
// MeshFilter

MonoObject* MeshFilter_get_mesh(MonoObject* self)
{
    MeshFilter* filter = ManagedObjectToEngineObjectOrRaise<MeshFilter>(self);
    // Goes through GetInstantiatedMesh, whereas the sharedMesh getter reads the stored reference.
    // The two properties are therefore not interchangeable, even though both setters end in
    // SetSharedMesh.
    return filter ? GetOrCreateManagedWrapper(filter->GetInstantiatedMesh()) : nullptr;
}

void MeshFilter_set_mesh(MonoObject* self, MonoObject* mesh)
{
    // Resolves the managed mesh to an engine pointer first, unlike the sharedMesh setter, which
    // passes on just the ID.
    if (MeshFilter* filter = ManagedObjectToEngineObjectOrRaise<MeshFilter>(self))
        filter->SetSharedMesh(ManagedObjectToEngineObject<Mesh>(mesh));
}

MonoObject* MeshFilter_get_sharedMesh(MonoObject* self)
{
    MeshFilter* filter = ManagedObjectToEngineObjectOrRaise<MeshFilter>(self);
    // Works from the instance ID and does not dereference the mesh reference in this function.
    return filter ? InstanceIDToManagedWrapper(filter->GetSharedMesh().GetInstanceID()) : nullptr;
}

// The managed mesh's stored instance ID, not resolved.
void MeshFilter_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    // A null managed mesh is stored as instance ID 0.
    if (MeshFilter* filter = ManagedObjectToEngineObjectOrRaise<MeshFilter>(self))
        filter->SetSharedMesh(PPtr<Mesh>(mesh ? GetWrapperInstanceID(mesh) : 0));
}
} // namespace

// Returns false only when the managed type exists and disagrees with ManagedCombineInstance. True
// does not mean that combining is available: a null image or an absent class also returns true,
// but leaves the layout invalid.
bool VerifyMeshRecordLayouts(MonoImage* image)
{
    // Cleared before anything can return, so a repeated call that fails or finds no class cannot
    // leave an earlier image's layout marked valid.
    s_CombineLayout = CombineInstanceLayout();
    MonoClass* klass = image ? mono_class_from_name(image, "VantleEngine", "CombineInstance") : nullptr;
    if (klass == nullptr)
        return true;
    // The offsets are listed in the mirror's field order, so a field added there must be added
    // here and to CombineInstanceLayout as well.
    if (!VerifyManagedRecordLayout(image, "CombineInstance", sizeof(ManagedCombineInstance),
                                   {offsetof(ManagedCombineInstance, mesh),
                                    offsetof(ManagedCombineInstance, subMeshIndex),
                                    offsetof(ManagedCombineInstance, transform)}))
        return false;
    // The runtime's offsets are the mirror's now.
    s_CombineLayout.valid = true;
    // The array step comes from the runtime, while the offsets below can be taken from the mirror
    // because the check above has just passed.
    s_CombineLayout.elementSize = size_t(mono_class_array_element_size(klass));
    s_CombineLayout.mesh = offsetof(ManagedCombineInstance, mesh);
    s_CombineLayout.subMeshIndex = offsetof(ManagedCombineInstance, subMeshIndex);
    s_CombineLayout.transform = offsetof(ManagedCombineInstance, transform);
    return true;
}

void RegisterMeshInternalCalls()
{
    // The names follow the managed declarations, including prefixes such as INTERNAL_CALL_ and
    // get_, so renaming a function here does not affect scripts but changing its string does.
    RegisterInternalCall("VantleEngine.Mesh::Internal_Create", &Mesh_Internal_Create);
    RegisterInternalCall("VantleEngine.Mesh::INTERNAL_CALL_Clear", &Mesh_INTERNAL_CALL_Clear);
    RegisterInternalCall("VantleEngine.Mesh::get_vertices", &Mesh_get_vertices);
    RegisterInternalCall("VantleEngine.Mesh::set_vertices", &Mesh_set_vertices);
    RegisterInternalCall("VantleEngine.Mesh::get_normals", &Mesh_get_normals);
    RegisterInternalCall("VantleEngine.Mesh::set_normals", &Mesh_set_normals);
    RegisterInternalCall("VantleEngine.Mesh::get_tangents", &Mesh_get_tangents);
    RegisterInternalCall("VantleEngine.Mesh::set_tangents", &Mesh_set_tangents);
    RegisterInternalCall("VantleEngine.Mesh::get_uv", &Mesh_get_uv);
    RegisterInternalCall("VantleEngine.Mesh::set_uv", &Mesh_set_uv);
    RegisterInternalCall("VantleEngine.Mesh::get_uv2", &Mesh_get_uv2);
    RegisterInternalCall("VantleEngine.Mesh::set_uv2", &Mesh_set_uv2);
    RegisterInternalCall("VantleEngine.Mesh::INTERNAL_get_bounds", &Mesh_INTERNAL_get_bounds);
    RegisterInternalCall("VantleEngine.Mesh::INTERNAL_set_bounds", &Mesh_INTERNAL_set_bounds);
    RegisterInternalCall("VantleEngine.Mesh::get_colors", &Mesh_get_colors);
    RegisterInternalCall("VantleEngine.Mesh::set_colors", &Mesh_set_colors);
    RegisterInternalCall("VantleEngine.Mesh::INTERNAL_CALL_RecalculateBounds",
                         &Mesh_INTERNAL_CALL_RecalculateBounds);
    RegisterInternalCall("VantleEngine.Mesh::INTERNAL_CALL_RecalculateNormals",
                         &Mesh_INTERNAL_CALL_RecalculateNormals);
    RegisterInternalCall("VantleEngine.Mesh::Optimize", &Mesh_Optimize);
    RegisterInternalCall("VantleEngine.Mesh::get_triangles", &Mesh_get_triangles);
    RegisterInternalCall("VantleEngine.Mesh::set_triangles", &Mesh_set_triangles);
    // Differs from the get_triangles entry above by more than case: this one takes a sub-mesh
    // index, while the property covers the mesh as a whole.
    RegisterInternalCall("VantleEngine.Mesh::GetTriangles", &Mesh_GetTriangles);
    RegisterInternalCall("VantleEngine.Mesh::SetTriangles", &Mesh_SetTriangles);
    RegisterInternalCall("VantleEngine.Mesh::SetTrianglesDontRebuildCollisionTriangles",
                         &Mesh_SetTrianglesDontRebuildCollisionTriangles);
    RegisterInternalCall("VantleEngine.Mesh::GetTriangleStrip", &Mesh_GetTriangleStrip);
    RegisterInternalCall("VantleEngine.Mesh::SetTriangleStrip", &Mesh_SetTriangleStrip);
    RegisterInternalCall("VantleEngine.Mesh::get_vertexCount", &Mesh_get_vertexCount);
    RegisterInternalCall("VantleEngine.Mesh::get_subMeshCount", &Mesh_get_subMeshCount);
    RegisterInternalCall("VantleEngine.Mesh::set_subMeshCount", &Mesh_set_subMeshCount);
    RegisterInternalCall("VantleEngine.Mesh::CombineMeshes", &Mesh_CombineMeshes);
    RegisterInternalCall("VantleEngine.Mesh::get_boneWeights", &Mesh_get_boneWeights);
    RegisterInternalCall("VantleEngine.Mesh::set_boneWeights", &Mesh_set_boneWeights);
    RegisterInternalCall("VantleEngine.Mesh::get_bindposes", &Mesh_get_bindposes);
    RegisterInternalCall("VantleEngine.Mesh::set_bindposes", &Mesh_set_bindposes);

    // MeshFilter entries are registered here too, so this one call covers both managed classes.
    RegisterInternalCall("VantleEngine.MeshFilter::get_mesh", &MeshFilter_get_mesh);
    RegisterInternalCall("VantleEngine.MeshFilter::set_mesh", &MeshFilter_set_mesh);
    RegisterInternalCall("VantleEngine.MeshFilter::get_sharedMesh", &MeshFilter_get_sharedMesh);
    RegisterInternalCall("VantleEngine.MeshFilter::set_sharedMesh", &MeshFilter_set_sharedMesh);
}
