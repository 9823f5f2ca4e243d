/*
 * Turns a mesh into convex and triangle physics meshes: gather and weld the triangles, cook them
 * to a stream, then let the physics kit build from it. Each of the two slots is an untyped pointer
 * whose flag tells a cooked stream from a finished kit mesh, so pointer and flag must change
 * together. CookOnLoadThread fills empty slots with streams and FinishLoading converts them. The
 * getters cook an empty slot on first use and return null while it still holds a stream.
 */
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Platform/PhysicsKit/PhysicsKitCooking.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Utilities/TriangleStrip.h"
#include "Runtime/Utilities/VertexWelding.h"

#include <vector>

bool CollisionMeshData::ExtractTriangles(const Mesh& mesh, dynamic_array<Vector3f>& positions,
                                         dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    // Without vertices or a position channel there is nothing to cook. A mesh with positions but
    // no indices still succeeds, with an empty list.
    if (mesh.GetVertexCount() == 0 || !mesh.GetVertexData().HasChannel(kShaderChannelVertex))
        return false;
    positions.resize(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    indices.clear();
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); s++)
    {
        const SubMesh& sub = mesh.GetSubMesh(s);
        const uint16_t* source = mesh.GetSubMeshIndices(s);
        if (sub.indexCount == 0)
            continue;
        if (sub.isTriStrip)
        {
            // Strips become plain lists, three indices per triangle. The conversion is skipped
            // when the strip yields no triangle.
            std::vector<uint16_t> list(size_t(CountTrianglesInStrip(source, int(sub.indexCount))) * 3);
            if (!list.empty())
                StripToTriangles16(source, int(sub.indexCount), list.data());
            indices.insert(indices.end(), list.begin(), list.end());
        }
        else
            indices.insert(indices.end(), source, source + sub.indexCount);
    }
    // Welding runs once over the joined list, so positions shared between sub-meshes are merged
    // too.
    WeldVertices(positions, indices, remap);
    return true;
}

bool CollisionMeshData::Cook(const Mesh& mesh, bool convex, const Matrix4x4f& m, int flags, MemoryStream& stream)
{
    dynamic_array<Vector3f> positions;
    dynamic_array<uint16_t> indices, remap;
    if (!ExtractTriangles(mesh, positions, indices, remap))
        return false;
    // With flags 1, as the cached slots pass, the matrix is not applied at all.
    if (flags & (2 | 4))
        for (Vector3f& p : positions)
            p = m.MultiplyVector3(p);
    // A single triangle is cooked twice: the kit refuses meshes that small.
    if (indices.size() == 3)
        for (int k = 0; k < 3; k++)
            indices.push_back(indices[size_t(k)]);
    // The convex path hands over points alone and has the kit compute the hull, so the triangles
    // and the facing flag play no part in it.
    if (convex)
    {
        PhysicsConvexMeshDesc desc;
        desc.numVertices = uint32_t(positions.size());
        desc.pointStrideBytes = sizeof(Vector3f);
        desc.points = positions.data();
        desc.flags = kPhysicsConvexComputeHull;
        return CookConvexMesh(desc, stream);
    }
    PhysicsTriangleMeshDesc desc;
    desc.numVertices = uint32_t(positions.size());
    desc.numTriangles = uint32_t(indices.size() / 3);
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = positions.data();
    desc.triangles = indices.data();
    desc.flags = kPhysicsMesh16BitIndices | ((flags & 8) ? kPhysicsMeshFlipNormals : 0);
    return CookTriangleMesh(desc, stream);
}

// Caches nothing: the new mesh belongs to the caller, and the stream is gone on return.
void* CollisionMeshData::CreateMesh(const Mesh& mesh, bool convex, const Matrix4x4f& m, int flags)
{
    MemoryStream stream;
    if (!Cook(mesh, convex, m, flags, stream))
        return nullptr;
    if (convex)
        return GetDynamicsSDK()->CreateConvexMesh(stream);
    return GetDynamicsSDK()->CreateTriangleMesh(stream);
}

// A failed cook leaves the slot null, so the next call tries again.
PhysicsConvexMesh* CollisionMeshData::GetConvexMesh(const Mesh& mesh)
{
    if (m_Convex == nullptr)
    {
        m_Convex = CreateMesh(mesh, true, Matrix4x4f::identity, 1);
        m_ConvexIsStream = false;
    }
    return m_ConvexIsStream ? nullptr : static_cast<PhysicsConvexMesh*>(m_Convex);
}

PhysicsTriangleMesh* CollisionMeshData::GetTriangleMesh(const Mesh& mesh)
{
    if (m_Triangle == nullptr)
    {
        m_Triangle = CreateMesh(mesh, false, Matrix4x4f::identity, 1);
        m_TriangleIsStream = false;
    }
    return m_TriangleIsStream ? nullptr : static_cast<PhysicsTriangleMesh*>(m_Triangle);
}

void CollisionMeshData::CookOnLoadThread(const Mesh& mesh, int usageFlags)
{
    // The slot takes ownership of the stream only when cooking succeeds. After a failure it stays
    // empty, and the getter can cook later. Occupied slots are left alone, and usage flags 6 fill
    // both.
    auto cook = [&](bool convex, void*& slot, bool& isStream)
    {
        if (slot != nullptr)
            return;
        MemoryStream* stream = new MemoryStream();
        if (Cook(mesh, convex, Matrix4x4f::identity, 1, *stream))
        {
            slot = stream;
            isStream = true;
        }
        else
            delete stream;
    };
    if (usageFlags & 4)
        cook(false, m_Triangle, m_TriangleIsStream);
    if (usageFlags & 2)
        cook(true, m_Convex, m_ConvexIsStream);
}

void CollisionMeshData::FinishLoading(int mode)
{
    if ((m_Convex || m_Triangle) && !(mode & 1))
        m_Stale = true;
    // Without bit 2 the streams stay in place, and the getters return null for them until a later
    // call converts them.
    if (!(mode & 2))
        return;
    // The stream is deleted only after the kit has built from it. A null result simply leaves the
    // slot empty.
    if (m_Triangle && m_TriangleIsStream)
    {
        MemoryStream* stream = static_cast<MemoryStream*>(m_Triangle);
        m_Triangle = GetDynamicsSDK()->CreateTriangleMesh(*stream);
        m_TriangleIsStream = false;
        delete stream;
    }
    if (m_Convex && m_ConvexIsStream)
    {
        MemoryStream* stream = static_cast<MemoryStream*>(m_Convex);
        m_Convex = GetDynamicsSDK()->CreateConvexMesh(*stream);
        m_ConvexIsStream = false;
        delete stream;
    }
}

// Empty slots need no mark, since they will be cooked from the mesh as it is then.
void CollisionMeshData::SetStale()
{
    if (m_Convex || m_Triangle)
        m_Stale = true;
}

// The flag decides how a slot is freed: a stream with delete, a kit mesh through the SDK that made
// it.
void CollisionMeshData::Release()
{
    if (m_Triangle)
    {
        if (m_TriangleIsStream)
            delete static_cast<MemoryStream*>(m_Triangle);
        else
            GetDynamicsSDK()->ReleaseTriangleMesh(*static_cast<PhysicsTriangleMesh*>(m_Triangle));
    }
    if (m_Convex)
    {
        if (m_ConvexIsStream)
            delete static_cast<MemoryStream*>(m_Convex);
        else
            GetDynamicsSDK()->ReleaseConvexMesh(*static_cast<PhysicsConvexMesh*>(m_Convex));
    }
    // Cleared pointers make a repeated call harmless, such as the destructor's after an explicit
    // Release.
    m_Triangle = m_Convex = nullptr;
    m_TriangleIsStream = m_ConvexIsStream = false;
}
