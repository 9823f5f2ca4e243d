#pragma once

// The physics kit's mesh cooking and its mesh objects, over Bullet. Cooked data is the kit's own format,
// held in a MemoryStream; the SDK object turns it into collision shapes.

#include <cstddef>
#include <cstdint>
#include <vector>

class btCollisionShape;

// A growable in-memory stream: cooking writes it, the SDK's create calls read it from the start.
class MemoryStream
{
public:
    MemoryStream() = default;
    virtual ~MemoryStream() = default;

    void Write(const void* data, size_t size);
    // False (nothing read, the stream marked failed) past the end.
    bool Read(void* data, size_t size);
    void Rewind() { m_ReadPosition = 0; }
    const std::vector<uint8_t>& GetData() const { return m_Data; }
    size_t GetSize() const { return m_Data.size(); }

private:
    std::vector<uint8_t> m_Data;
    size_t m_ReadPosition = 0;
};

enum
{
    kPhysicsMeshFlipNormals = 1,
    kPhysicsMesh16BitIndices = 2,
    kPhysicsConvexComputeHull = 4,
};

// What the cooking calls are given: the points, and for triangle meshes three indices per triangle.
struct PhysicsConvexMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 0;
    uint32_t triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

struct PhysicsTriangleMeshDesc : PhysicsConvexMeshDesc
{
    uint32_t materialIndexStride = 0;
    const void* materialIndices = nullptr;
    uint32_t heightFieldVerticalAxis = 255;
    float heightFieldVerticalExtent = 0.0f;
    float convexEdgeThreshold = 0.001f;
};

// True when the mesh was cooked into the stream.
bool CookConvexMesh(const PhysicsConvexMeshDesc& desc, MemoryStream& stream);
bool CookTriangleMesh(const PhysicsTriangleMeshDesc& desc, MemoryStream& stream);

// The kit's mesh objects: the cooked points (and triangles) and the Bullet shape made of them.
class PhysicsConvexMesh
{
public:
    const std::vector<float>& GetPoints() const { return m_Points; }
    btCollisionShape* GetShape() const { return m_Shape; }

private:
    friend class PhysicsSDK;
    PhysicsConvexMesh() = default;
    ~PhysicsConvexMesh();
    std::vector<float> m_Points;
    btCollisionShape* m_Shape = nullptr;
};

class PhysicsTriangleMesh
{
public:
    const std::vector<float>& GetPoints() const { return m_Points; }
    const std::vector<int32_t>& GetTriangles() const { return m_Triangles; }
    btCollisionShape* GetShape() const { return m_Shape; }

private:
    friend class PhysicsSDK;
    PhysicsTriangleMesh() = default;
    ~PhysicsTriangleMesh();
    std::vector<float> m_Points;
    std::vector<int32_t> m_Triangles;
    class btTriangleIndexVertexArray* m_Array = nullptr;
    btCollisionShape* m_Shape = nullptr;
};

// The process-wide SDK object.
class PhysicsSDK
{
public:
    // The kit's mesh made of a cooked stream (read from its start), or null when the stream holds none.
    PhysicsTriangleMesh* CreateTriangleMesh(MemoryStream& stream);
    void ReleaseTriangleMesh(PhysicsTriangleMesh& mesh);
    PhysicsConvexMesh* CreateConvexMesh(MemoryStream& stream);
    void ReleaseConvexMesh(PhysicsConvexMesh& mesh);

    int GetTriangleMeshCount() const { return m_TriangleMeshes; }
    int GetConvexMeshCount() const { return m_ConvexMeshes; }

private:
    int m_TriangleMeshes = 0;
    int m_ConvexMeshes = 0;
};

PhysicsSDK* GetDynamicsSDK();
