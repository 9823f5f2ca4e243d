#include "Runtime/Dynamics/MeshCollider.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <vector>

IMPLEMENT_CLASS_FULL(MeshCollider, &MeshCollider::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(MeshCollider)

namespace
{
void ReleaseCookedMesh(void* cooked, bool convex)
{
    if (cooked == nullptr)
        return;
    if (convex)
        GetDynamicsSDK()->ReleaseConvexMesh(*static_cast<PhysicsConvexMesh*>(cooked));
    else
        GetDynamicsSDK()->ReleaseTriangleMesh(*static_cast<PhysicsTriangleMesh*>(cooked));
}

uint32_t TotalIndexCount(const Mesh& mesh)
{
    uint32_t total = 0;
    for (uint32_t i = 0; i < mesh.GetSubMeshCount(); i++)
        total += mesh.GetSubMesh(i).indexCount;
    return total;
}
} // namespace

void MeshCollider::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(
        ClassID(MeshCollider), kOnDidModifyMeshDelete,
        [](Component* receiver, int, MessageData&) { static_cast<MeshCollider*>(receiver)->Cleanup(); }, 0);
}

MeshCollider::MeshCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_UserNode(this)
{
}

MeshCollider::~MeshCollider()
{
    MeshCollider::Cleanup();
    m_UserNode.RemoveFromList();
}

void MeshCollider::Reset()
{
    Super::Reset();
    if (GameObject* go = GetGameObjectPtr())
        if (MeshFilter* filter = go->QueryComponent<MeshFilter>(); filter && m_Mesh.IsNull())
        {
            m_Mesh = filter->GetSharedMesh();
            if (go->IsActive())
                Create(nullptr);
        }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

void MeshCollider::CreateShapeFromCookedMesh(void* cooked, const Rigidbody* ignoredBody)
{
    KitShapeDesc desc;
    if (m_Convex)
    {
        desc.type = kKitShapeConvex;
        desc.convexMesh = static_cast<PhysicsConvexMesh*>(cooked);
    }
    else
    {
        desc.type = kKitShapeTriangleMesh;
        desc.triangleMesh = static_cast<PhysicsTriangleMesh*>(cooked);
    }
    desc.meshFlags = m_SmoothSphereCollisions ? 1 : 0;
    FinalizeCreate(desc, true, ignoredBody);
}

void MeshCollider::Create(const Rigidbody* ignoredBody)
{
    if (m_Shape)
        Cleanup();
    Mesh* mesh = m_Mesh.Get();
    if (mesh == nullptr)
    {
        m_BuiltFrom = 0;
        return;
    }
    m_BuiltFrom = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || TotalIndexCount(*mesh) == 0)
        return;
    Matrix4x4f scale;
    const int kind = GetTransform().GetWorldScaleMatrix(scale);
    void* cooked = nullptr;
    if ((kind & (kUniformScaleTransform | kNonUniformScaleTransform)) || mesh->IsCollisionStale())
    {
        m_SharedData = false;
        cooked = CollisionMeshData::CreateMesh(*mesh, m_Convex, scale, kind);
    }
    else
    {
        m_SharedData = true;
        cooked = m_Convex ? static_cast<void*>(mesh->GetConvexCollisionMesh())
                          : static_cast<void*>(mesh->GetTriangleCollisionMesh());
    }
    if (cooked == nullptr)
        return;
    mesh->GetUsers().PushBack(m_UserNode);
    CreateShapeFromCookedMesh(cooked, ignoredBody);
    if (m_Shape == nullptr && !m_SharedData)
        ReleaseCookedMesh(cooked, m_Convex);
}

void MeshCollider::Cleanup()
{
    m_UserNode.RemoveFromList();
    if (m_Shape == nullptr)
        return;
    const bool convex = m_Shape->GetType() == kKitShapeConvex;
    void* cooked = convex ? static_cast<void*>(m_Shape->GetConvexMesh())
                          : static_cast<void*>(m_Shape->GetTriangleMesh());
    Collider::Cleanup();
    if (!m_SharedData)
        ReleaseCookedMesh(cooked, convex);
}

void MeshCollider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    const bool convex = m_Shape->GetType() == kKitShapeConvex;
    void* cooked = convex ? static_cast<void*>(m_Shape->GetConvexMesh())
                          : static_cast<void*>(m_Shape->GetTriangleMesh());
    Collider::Cleanup();
    const bool wasConvex = m_Convex;
    m_Convex = convex;
    CreateShapeFromCookedMesh(cooked, nullptr);
    m_Convex = wasConvex;
    if (m_Shape == nullptr && !m_SharedData)
        ReleaseCookedMesh(cooked, convex);
}

void MeshCollider::ScaleChanged()
{
    Create(nullptr);
}

void MeshCollider::TransformChanged(int mask)
{
    // The primitives' reaction, but the collider's own setters do not recompute the body's mass.
    PrimitiveTransformChanged(mask & ~int(1u << 31));
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    if (m_Shape)
        Create(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape)
        Create(nullptr);
}

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    if (mesh.GetInstanceID() == m_BuiltFrom && m_BuiltFrom != 0)
        return;
    m_Mesh = mesh;
    // Only an enabled collider on an active game object gets a shape.
    if (IsActive() && m_Enabled)
        Create(nullptr);
}

void MeshCollider::FinishLoading(int mode)
{
    if (m_Shape && m_Convex != (m_Shape->GetType() == kKitShapeConvex))
        SetConvex(m_Convex);
    if (m_Shape && ((m_Shape->GetMeshFlags() & 1) != 0) != m_SmoothSphereCollisions)
        SetSmoothSphereCollisions(m_SmoothSphereCollisions);
    if (m_Shape)
        SetSharedMesh(m_Mesh);
    Super::FinishLoading(mode);
}

void MeshCollider::CalculateTexCoord(const float barycentric[2], uint32_t faceIndex, int texcoordSet,
                                     float out[2]) const
{
    out[0] = out[1] = 0.0f;
    Mesh* mesh = m_Mesh.Get();
    uint32_t triangle[3];
    if (mesh == nullptr || !mesh->GetTriangle(faceIndex, triangle))
        return;
    const uint32_t channels = mesh->GetAvailableChannels();
    int set = (texcoordSet == 1 && (channels & (1u << kShaderChannelTexCoord1))) ? 1 : 0;
    if (!(channels & (1u << (set ? kShaderChannelTexCoord1 : kShaderChannelTexCoord0))))
        return;
    std::vector<Vector2f> uv(mesh->GetVertexCount());
    mesh->GetUv(set, uv.data());
    const float u = barycentric[0], v = barycentric[1];
    const Vector2f& t0 = uv[triangle[0]];
    const Vector2f& t1 = uv[triangle[1]];
    const Vector2f& t2 = uv[triangle[2]];
    out[0] = u * t1.x + v * t2.x + (1.0f - u - v) * t0.x;
    out[1] = u * t1.y + v * t2.y + (1.0f - u - v) * t0.y;
}

void CalculateRaycastTexCoord(const Collider* collider, const float barycentric[2], uint32_t faceIndex,
                              int texcoordSet, float out[2])
{
    out[0] = out[1] = 0.0f;
    if (collider && collider->IsDerivedFrom(ClassID(MeshCollider)))
        static_cast<const MeshCollider*>(collider)->CalculateTexCoord(barycentric, faceIndex, texcoordSet,
                                                                      out);
}
