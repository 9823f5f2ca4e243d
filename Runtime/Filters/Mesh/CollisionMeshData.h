#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Mesh;
class MemoryStream;
class PhysicsConvexMesh;
class PhysicsTriangleMesh;

// A mesh's physics meshes: a cooked stream after the loading thread, the kit's mesh afterwards.
class CollisionMeshData
{
public:
    CollisionMeshData() = default;
    CollisionMeshData(const CollisionMeshData&) = delete;
    CollisionMeshData& operator=(const CollisionMeshData&) = delete;
    ~CollisionMeshData() { Release(); }

    // The mesh's positions and its sub-meshes as one welded triangle list.
    static bool ExtractTriangles(const Mesh& mesh, dynamic_array<Vector3f>& positions,
                                 dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);
    // flags: transform-type bits; 2 or 4 transform the positions by m's 3x3 part, 8 flips the facing.
    static bool Cook(const Mesh& mesh, bool convex, const Matrix4x4f& m, int flags, MemoryStream& stream);
    // The kit's convex (PhysicsConvexMesh) or triangle (PhysicsTriangleMesh) mesh, or null.
    static void* CreateMesh(const Mesh& mesh, bool convex, const Matrix4x4f& m, int flags);

    PhysicsConvexMesh* GetConvexMesh(const Mesh& mesh);
    PhysicsTriangleMesh* GetTriangleMesh(const Mesh& mesh);
    void CookOnLoadThread(const Mesh& mesh, int usageFlags);
    void FinishLoading(int mode);
    void SetStale();
    void Release();

    bool IsStale() const { return m_Stale; }
    bool HasConvexStream() const { return m_ConvexIsStream && m_Convex; }
    bool HasTriangleStream() const { return m_TriangleIsStream && m_Triangle; }
    bool HasConvex() const { return m_Convex != nullptr; }
    bool HasTriangle() const { return m_Triangle != nullptr; }

private:
    void* m_Convex = nullptr;
    void* m_Triangle = nullptr;
    bool m_ConvexIsStream = false;
    bool m_TriangleIsStream = false;
    bool m_Stale = false;
};
