#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>
#include <memory>
#include <vector>

class Component;
struct MessageIdentifier;
class VBO;
struct VertexBufferData;
struct IndexBufferData;

// A run of the shared 16-bit index buffer drawn as one list or strip.
struct SubMesh
{
    DECLARE_SERIALIZE_NO_PPTR(SubMesh)
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t isTriStrip = 0;
    uint32_t triangleCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB = AABB::zero;
};

template <class TransferFunction> void SubMesh::Transfer(TransferFunction& transfer)
{
    TRANSFER(firstByte);
    TRANSFER(indexCount);
    TRANSFER(isTriStrip);
    TRANSFER(triangleCount);
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(localAABB);
}

// Up to four bones per vertex; a weight of 0 or less marks an unused slot.
struct BoneInfluence
{
    DECLARE_SERIALIZE_NO_PPTR(BoneInfluence)
    float weight[4] = {0, 0, 0, 0};
    int32_t boneIndex[4] = {0, 0, 0, 0};
};

template <class TransferFunction> void BoneInfluence::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(weight[0], "weight[0]");
    transfer.Transfer(weight[1], "weight[1]");
    transfer.Transfer(weight[2], "weight[2]");
    transfer.Transfer(weight[3], "weight[3]");
    transfer.Transfer(boneIndex[0], "boneIndex[0]");
    transfer.Transfer(boneIndex[1], "boneIndex[1]");
    transfer.Transfer(boneIndex[2], "boneIndex[2]");
    transfer.Transfer(boneIndex[3], "boneIndex[3]");
}

struct BoneInfluence2
{
    float weight[2];
    int32_t boneIndex[2];
};

enum
{
    kMeshIndicesAre16Bit = 1,
    kMeshIndicesAreStrip = 2,
    kMeshDirtyCollision = 4
};

// The geometry asset: vertex channels, a shared 16-bit index buffer cut into sub-meshes, optional skin.
class Mesh : public NamedObject
{
    REGISTER_DERIVED_CLASS(Mesh, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Mesh)

public:
    typedef std::vector<uint8_t> IndexContainer;
    typedef std::vector<int32_t> TriangleList;

    Mesh(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void FinishLoadingOnLoadThread(int mode) override;
    bool SkipsReferenceMarking() const override { return true; }

    // Vertex channels.
    void SetVertices(const Vector3f* data, size_t count);
    void SetNormals(const Vector3f* data, size_t count);
    void SetTangents(const Vector4f* data, size_t count);
    void SetUv(int uvIndex, const Vector2f* data, size_t count);
    void SetColors(const ColorRGBAf* data, size_t count);
    void GetVertices(Vector3f* out) const;
    void GetUv(int uvIndex, Vector2f* out) const;
    void GetColors(ColorRGBAf* out) const;
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    VertexData& GetVertexData() { return m_VertexData; }
    const VertexData& GetVertexData() const { return m_VertexData; }

    // Indices and sub-meshes.
    bool SetTriangles(const void* source, size_t count, uint32_t subMesh, int flags);
    bool SetTrianglesInt(const int32_t* source, size_t count, uint32_t subMesh, bool strip)
    {
        return SetTriangles(source, count, subMesh, strip ? 6 : 4);
    }
    bool SetTrianglesShort(const uint16_t* source, size_t count, uint32_t subMesh, bool strip)
    {
        return SetTriangles(source, count, subMesh, strip ? 7 : 5);
    }
    void SetSubMeshCount(uint32_t count);
    uint32_t GetSubMeshCount() const { return (uint32_t)m_SubMeshes.size(); }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SubMeshes[index]; }
    void GetTriangles(TriangleList& out) const;
    void GetSubMeshTriangles(TriangleList& out, uint32_t subMesh) const;
    void AppendTriangles(TriangleList& out, uint32_t subMesh) const;
    void GetTriangleStrip(TriangleList& out, uint32_t subMesh) const;
    bool GetTriangle(uint32_t triangle, uint32_t out[3]) const;
    uint32_t GetPrimitiveCount() const;
    const uint16_t* GetSubMeshIndices(uint32_t subMesh) const;
    bool CheckIndices(uint32_t vertexCount, const uint16_t* indices = nullptr, size_t count = 0) const;
    const IndexContainer& GetIndexBuffer() const { return m_IndexBuffer; }
    void Optimize();

    // Bounds and normals.
    void SetBounds(const AABB& bounds);
    const AABB& GetBounds() const { return m_LocalAABB; }
    void CalculateBounds();
    void RecalculateBounds();
    void CalculateSubMeshBounds(uint32_t subMesh);
    void RecalculateSubMeshBounds(uint32_t subMesh);
    void UpdateSubMeshVertexRange(uint32_t subMesh);
    void RecalculateNormals();

    // Skinning.
    bool SetBoneWeights(const BoneInfluence* data, size_t count);
    void SetBindPoses(const Matrix4x4f* data, size_t count);
    const std::vector<BoneInfluence>& GetSkin() const { return m_Skin; }
    const std::vector<Matrix4x4f>& GetBindPoses() const { return m_BindPoses; }
    // 4: the skin itself; 2: BoneInfluence2 entries; 1: int32 bone indices; null otherwise or when empty.
    const void* GetSkinInfluence(int bonesPerVertex);
    int GetMaxBoneIndex();
    // The lowest bone index of the skin (0 when none is negative).
    int GetMinBoneIndex();
    const std::vector<MinMaxAABB>& GetBoneBounds();
    void ClearSkinCache();

    // Whole-mesh operations.
    void Clear();
    void CopyTransformed(const Mesh& source, const Matrix4x4f& m);
    uint32_t ResizeVertices(uint32_t count, uint32_t channels, const VertexData* layoutSource = nullptr);
    uint32_t FormatVertices(uint32_t channels);
    void InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channels);
    static Mesh* GetInstantiatedMesh(Mesh* current, Component* filter);

    // Device buffers: the mesh's own buffer with the wanted channels uploaded when needed, or a caller's
    // buffer filled. missing gets the wanted channels the mesh does not have.
    void PrepareChannels(uint32_t wanted);
    void GetVertexBufferData(VertexBufferData& out, uint32_t channels, uint32_t& missing);
    void GetIndexBufferData(IndexBufferData& out) const;
    VBO* GetSharedVBO(uint32_t wanted, uint32_t& missing);
    bool CopyToVBO(uint32_t channels, uint32_t& missing, VBO& target);

    // Bookkeeping.
    void SetChannelsDirty(uint32_t changed, bool indicesChanged);
    void SendMessageToUsers(const MessageIdentifier& message);
    void ReleaseDeviceGeometry();
    void SetDeviceGeometry(uint32_t handle)
    {
        ReleaseDeviceGeometry();
        m_GeometryHandle = handle;
        m_GeometryHeld = true;
    }
    List<ListNode<Component>>& GetUsers() { return m_Users; }
    int GetInstantiatedFor() const { return m_InstantiatedFor; }
    bool AreVerticesDirty() const { return m_VerticesDirty; }
    bool AreIndicesDirty() const { return m_IndicesDirty; }
    bool IsCollisionStale() const { return m_CollisionMesh.IsStale(); }
    // The physics meshes, cooked on first use.
    PhysicsConvexMesh* GetConvexCollisionMesh() { return m_CollisionMesh.GetConvexMesh(*this); }
    PhysicsTriangleMesh* GetTriangleCollisionMesh() { return m_CollisionMesh.GetTriangleMesh(*this); }
    CollisionMeshData& GetCollisionMeshData() { return m_CollisionMesh; }
    void ClearDirtyFlags() { m_VerticesDirty = m_IndicesDirty = false; }
    VBO* GetVBO() const { return m_VBO; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    int GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int flags) { m_MeshUsageFlags = flags; }

protected:
    ~Mesh() override;

private:
    friend struct CompressedMesh;
    friend void CombineMeshes(const struct CombineInstance* instances, size_t count, Mesh& output,
                              bool mergeSubMeshes, bool useMatrices);
    bool SetChannel(int channel, const char* name, const void* data, size_t count);
    bool ValidateLoadedData();
    bool IndicesFitVertices() const;
    void ClearLoadedData();

    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    int32_t m_MeshUsageFlags = 0;
    IndexContainer m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPoses;
    std::vector<MinMaxAABB> m_CachedBonesBounds;
    std::vector<BoneInfluence> m_Skin;
    std::vector<BoneInfluence2> m_CachedSkin2;
    std::vector<int32_t> m_CachedSkin1;
    int m_MaxBoneIndex = -1;
    int m_MinBoneIndex = 0;
    AABB m_LocalAABB = AABB::zero;
    CollisionMeshData m_CollisionMesh;
    // The compressed record the mesh was read from, written back while the mesh is unedited.
    std::unique_ptr<CompressedMesh> m_StoredCompressed;
    // Counts every edit (and read); the sub-mesh whose box the last triangles set made stays current until
    // the next one, so the bounds computed right after it do not walk its indices again.
    uint64_t m_Edits = 0;
    int m_BoxCurrentSubMesh = -1;
    uint64_t m_BoxCurrentAt = 0;
    List<ListNode<Component>> m_Users;
    uint32_t m_GeometryHandle = 0;
    bool m_GeometryHeld = false;
    int m_InstantiatedFor = 0;
    VBO* m_VBO = nullptr;
    uint32_t m_BufferChannels = 0;
    uint32_t m_MissingChannels = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    // The vertex count and index storage last found to fit, so an unedited mesh is not checked every draw.
    mutable uint32_t m_FitVertexCount = 0;
    mutable const uint8_t* m_FitIndices = nullptr;
    mutable size_t m_FitIndexBytes = 0;
    mutable bool m_IndicesFit = false;
};

void RegisterClass_Mesh();
