/*
 * Turns raw points and triangles into the kit's tagged binary layout, and turns that layout back
 * into Bullet shapes. Cooking checks its whole input before the first write, so a refused mesh
 * leaves the stream as it was. Loading rewinds the stream, checks the tag and counts, then reads
 * the arrays in the order cooking wrote them, so the two sides must change together. The SDK
 * object creates and deletes the meshes and counts the live ones.
 */
#include "Platform/PhysicsKit/PhysicsKitCooking.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <cstring>

namespace
{
const uint32_t kConvexTag = 0x58564E43;   // "CNVX"
const uint32_t kTriangleTag = 0x4853454D; // "MESH"
// At this cap, 16777216 vertices of three floats take 201326592 bytes, which fits both the
// stream's 32-bit sizes and the int counts Bullet takes.
const uint32_t kMaxCookedItems = 1u << 24;

float PointComponent(const void* points, uint32_t stride, uint32_t vertex, int axis)
{
    // memcpy reads the float wherever the stride puts it, with no need for alignment. With a
    // stride of 16, component 2 of vertex 3 sits at byte 3 * 16 + 8 = 56.
    float value;
    std::memcpy(&value, static_cast<const uint8_t*>(points) + size_t(vertex) * stride + 4 * axis, 4);
    return value;
}

bool FinitePoints(const void* points, uint32_t stride, uint32_t count)
{
    for (uint32_t v = 0; v < count; v++)
        for (int a = 0; a < 3; a++)
            if (!std::isfinite(PointComponent(points, stride, v, a)))
                return false;
    return true;
}

template <class T> void Put(MemoryStream& stream, const T& value)
{
    stream.Write(&value, sizeof(T));
}
} // namespace

bool CookConvexMesh(const PhysicsConvexMeshDesc& desc, MemoryStream& stream)
{
    if (desc.numVertices < 3 || desc.points == nullptr || desc.pointStrideBytes < 12 ||
        !(desc.flags & kPhysicsConvexComputeHull) ||
        !FinitePoints(desc.points, desc.pointStrideBytes, desc.numVertices))
        return false;
    std::vector<float> points(size_t(desc.numVertices) * 3);
    for (uint32_t v = 0; v < desc.numVertices; v++)
        for (int a = 0; a < 3; a++)
            points[size_t(v) * 3 + a] = PointComponent(desc.points, desc.pointStrideBytes, v, a);
    btConvexHullComputer hull;
    if (hull.compute(points.data(), 12, int(desc.numVertices), 0.0f, 0.0f) < 0.0f || hull.vertices.size() < 3)
        return false;
    Put(stream, kConvexTag);
    // The count is the hull's own, not the descriptor's: points inside the hull are dropped, so a
    // cube's 8 corners plus its centre give 8.
    Put(stream, uint32_t(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); i++)
        for (int a = 0; a < 3; a++)
            Put(stream, float(hull.vertices[i][a]));
    return true;
}

bool CookTriangleMesh(const PhysicsTriangleMeshDesc& desc, MemoryStream& stream)
{
    const bool shortIndices = (desc.flags & kPhysicsMesh16BitIndices) != 0;
    const uint32_t indexSize = shortIndices ? 2 : 4;
    if (desc.numVertices == 0 || desc.numTriangles == 0 || desc.points == nullptr ||
        desc.triangles == nullptr || desc.pointStrideBytes < 12 || desc.triangleStrideBytes < 3 * indexSize ||
        desc.numVertices > kMaxCookedItems || desc.numTriangles > kMaxCookedItems ||
        !FinitePoints(desc.points, desc.pointStrideBytes, desc.numVertices))
        return false;
    std::vector<int32_t> triangles(size_t(desc.numTriangles) * 3);
    for (uint32_t t = 0; t < desc.numTriangles; t++)
        for (int k = 0; k < 3; k++)
        {
            const uint8_t* p = static_cast<const uint8_t*>(desc.triangles) +
                               size_t(t) * desc.triangleStrideBytes + size_t(k) * indexSize;
            uint32_t index = 0;
            if (shortIndices)
            {
                uint16_t shortIndex;
                std::memcpy(&shortIndex, p, 2);
                index = shortIndex;
            }
            else
                std::memcpy(&index, p, 4);
            // Short indices are widened before this check, and a negative 32-bit index reads as a
            // huge unsigned value, so it is refused here too.
            if (index >= desc.numVertices)
                return false;
            triangles[size_t(t) * 3 + k] = int32_t(index);
        }
    // Swapping the last two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1, and the face
    // normal points the other way.
    if (desc.flags & kPhysicsMeshFlipNormals)
        for (uint32_t t = 0; t < desc.numTriangles; t++)
            std::swap(triangles[size_t(t) * 3 + 1], triangles[size_t(t) * 3 + 2]);
    Put(stream, kTriangleTag);
    Put(stream, desc.numVertices);
    Put(stream, desc.numTriangles);
    for (uint32_t v = 0; v < desc.numVertices; v++)
        for (int a = 0; a < 3; a++)
            Put(stream, PointComponent(desc.points, desc.pointStrideBytes, v, a));
    stream.Write(triangles.data(), triangles.size() * 4);
    return true;
}

PhysicsConvexMesh::~PhysicsConvexMesh()
{
    delete m_Shape;
}

PhysicsTriangleMesh::~PhysicsTriangleMesh()
{
    // The shape refers to the array, so it goes first; the vectors the array points into are
    // destroyed after this body.
    delete m_Shape;
    delete m_Array;
}

PhysicsTriangleMesh* PhysicsSDK::CreateTriangleMesh(MemoryStream& stream)
{
    stream.Rewind();
    uint32_t tag = 0, vertices = 0, triangles = 0;
    if (!stream.Read(&tag, 4) || tag != kTriangleTag || !stream.Read(&vertices, 4) ||
        !stream.Read(&triangles, 4) || vertices == 0 || triangles == 0 || vertices > kMaxCookedItems ||
        triangles > kMaxCookedItems)
        return nullptr;
    PhysicsTriangleMesh* mesh = new PhysicsTriangleMesh();
    mesh->m_Points.resize(size_t(vertices) * 3);
    mesh->m_Triangles.resize(size_t(triangles) * 3);
    bool valid = stream.Read(mesh->m_Points.data(), mesh->m_Points.size() * 4) &&
                 stream.Read(mesh->m_Triangles.data(), mesh->m_Triangles.size() * 4);
    // Bullet follows these indices into m_Points without checking them, so one outside 0 to
    // vertices - 1 rejects the mesh.
    for (size_t i = 0; valid && i < mesh->m_Triangles.size(); i++)
        valid = mesh->m_Triangles[i] >= 0 && uint32_t(mesh->m_Triangles[i]) < vertices;
    if (!valid)
    {
        delete mesh;
        return nullptr;
    }
    // Bullet keeps pointers into both vectors rather than copies, so they must not be resized
    // while the mesh lives. The stride of 12 is three 4-byte values, for triangles and points
    // alike.
    mesh->m_Array = new btTriangleIndexVertexArray(int(triangles), mesh->m_Triangles.data(), 12,
                                                   int(vertices), mesh->m_Points.data(), 12);
    mesh->m_Shape = new btBvhTriangleMeshShape(mesh->m_Array, true);
    m_TriangleMeshes++;
    return mesh;
}

void PhysicsSDK::ReleaseTriangleMesh(PhysicsTriangleMesh& mesh)
{
    m_TriangleMeshes--;
    delete &mesh;
}

PhysicsConvexMesh* PhysicsSDK::CreateConvexMesh(MemoryStream& stream)
{
    stream.Rewind();
    uint32_t tag = 0, vertices = 0;
    if (!stream.Read(&tag, 4) || tag != kConvexTag || !stream.Read(&vertices, 4) || vertices == 0 ||
        vertices > kMaxCookedItems)
        return nullptr;
    PhysicsConvexMesh* mesh = new PhysicsConvexMesh();
    mesh->m_Points.resize(size_t(vertices) * 3);
    if (!stream.Read(mesh->m_Points.data(), mesh->m_Points.size() * 4))
    {
        delete mesh;
        return nullptr;
    }
    // Unlike the triangle array, btConvexHullShape copies the points; m_Points stays for
    // GetPoints.
    mesh->m_Shape = new btConvexHullShape(mesh->m_Points.data(), int(vertices), 12);
    m_ConvexMeshes++;
    return mesh;
}

void PhysicsSDK::ReleaseConvexMesh(PhysicsConvexMesh& mesh)
{
    m_ConvexMeshes--;
    delete &mesh;
}
