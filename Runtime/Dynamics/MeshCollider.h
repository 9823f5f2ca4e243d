#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Utilities/LinkedList.h"

class Mesh;

// A convex hull or the triangles of a mesh: unscaled colliders share the mesh's cooked data, scaled ones
// cook a private copy with the scale in the vertices.
class MeshCollider : public Collider
{
    REGISTER_DERIVED_CLASS(MeshCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(MeshCollider)

public:
    MeshCollider(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();

    void Reset() override;
    void FinishLoading(int mode) override;
    void Create(const Rigidbody* ignoredBody) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void ReCreate() override;
    void TransformChanged(int mask) override;

    void SetConvex(bool convex);
    bool GetConvex() const { return m_Convex; }
    void SetSmoothSphereCollisions(bool smooth);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    bool UsesSharedData() const { return m_SharedData; }
    // The texture coordinate at a hit of a triangle (u towards its second vertex, v its third); (0, 0)
    // without a mesh, a triangle or a UV channel.
    void CalculateTexCoord(const float barycentric[2], uint32_t faceIndex, int texcoordSet,
                           float out[2]) const;

protected:
    ~MeshCollider() override;

private:
    void CreateShapeFromCookedMesh(void* cooked, const Rigidbody* ignoredBody);

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_SharedData = false;
    PPtr<Mesh> m_Mesh;
    int m_BuiltFrom = 0;
    ListNode<Component> m_UserNode;
};

template <class TransferFunction> void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

// RaycastHit's texture coordinate: (0, 0) for any collider but a mesh collider.
void CalculateRaycastTexCoord(const Collider* collider, const float barycentric[2], uint32_t faceIndex,
                              int texcoordSet, float out[2]);

void RegisterClass_MeshCollider();
