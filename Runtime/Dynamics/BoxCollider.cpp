/*
 * Keeps a box collider's physics shape in step with its centre, its size and the object's
 * transform. Centre and size are stored in local space; the shape receives half extents multiplied
 * by the world scale, and a pose whose position is the transformed centre. The setters store the
 * value first and then update a shape if there is one, while Create builds a new shape from the
 * same fields. Loading, scale changes and transform changes each push only the part they affect.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsBounds.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <cmath>

IMPLEMENT_CLASS(BoxCollider)
IMPLEMENT_OBJECT_SERIALIZE(BoxCollider)

BoxCollider::BoxCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0, 0, 0), m_Size(1, 1, 1)
{
}

void BoxCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Size = Vector3f(1, 1, 1);
}

void BoxCollider::ResetFromContext()
{
    Super::ResetFromContext();
    Vector3f center, extents;
    // Fits the box to the object's local bounds. The extents are half sizes and so are doubled;
    // without bounds the unit box is used.
    if (CalculateLocalAABB(GetGameObject(), center, extents))
    {
        SetSize(extents * 2.0f);
        SetCenter(center);
    }
    else
    {
        SetSize(Vector3f(1, 1, 1));
        SetCenter(Vector3f(0, 0, 0));
    }
}

Vector3f BoxCollider::GetScaledHalfExtents() const
{
    const Vector3f s = GetTransform().GetWorldScaleLossy();
    // A mirrored object has a negative scale, and a shape cannot have negative extents: scale -2
    // with size 1 gives 1, not -1.
    return Vector3f(std::fabs(s.x * m_Size.x * 0.5f), std::fabs(s.y * m_Size.y * 0.5f),
                    std::fabs(s.z * m_Size.z * 0.5f));
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape)
    {
        m_Shape->SetDimensions(GetScaledHalfExtents());
        // The mass properties depend on the shape's dimensions, so they are updated after the
        // shape has been resized.
        UpdateRigidbodyMass();
    }
    // A box refused at activation for its empty size gets its shape once it has a size again.
    else if (size.x != 0.0f && size.y != 0.0f && size.z != 0.0f && CreateIfNeeded() != nullptr)
        UpdateRigidbodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The centre is part of the shape's pose, so moving it is handled like a change of the
    // object's position and rotation.
    if (m_Shape)
        TransformChanged(int(1u << 31) | kPositionChanged | kRotationChanged);
}

void BoxCollider::FinishLoading(int mode)
{
    // Loading writes the fields directly, so a shape that already exists still has the old values
    // until the setters push the new ones.
    if (m_Shape)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::FinishLoading(mode);
}

void BoxCollider::Create(const Rigidbody* ignoredBody)
{
    // Releases the previous shape first, so Create can also be used to rebuild.
    Cleanup();
    KitShapeDesc desc;
    desc.type = kKitShapeBox;
    desc.dimensions = GetScaledHalfExtents();
    FinalizeCreate(desc, true, ignoredBody);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape)
        m_Shape->SetDimensions(GetScaledHalfExtents());
}

bool BoxCollider::ComputeLocalPose(const Transform& own, const Transform& body, KitPose& out) const
{
    return ComputeLocalPoseOf(own.TransformPoint(m_Center), own.GetRotation(), body, out,
                              "Runtime/Dynamics/Collider", 150);
}

void BoxCollider::TransformChanged(int mask)
{
    PrimitiveTransformChanged(mask);
}

void BoxCollider::FetchPoseFromTransform()
{
    if (m_Shape)
    {
        const Transform& t = GetTransform();
        // TransformPoint applies scale, rotation and position to the centre, so an offset box
        // stays in the right place on a scaled object.
        m_Shape->SetGlobalPose(KitPose(t.GetRotation(), t.TransformPoint(m_Center)));
    }
}

PhysicsCCDSkeleton* BoxCollider::CreateCCDSkeleton(float scale) const
{
    // Starts from the local size and the given factor; the transform's world scale is not applied
    // here.
    const Vector3f a = m_Size * (scale * 0.5f);
    // Vertex i: +x for 0-3, −x for 4-7; bit 1 +y, bit 0 +z.
    Vector3f points[8];
    // Vertex 6 is binary 110, so it lies at -x, +y, -z. The triangle table below depends on this
    // numbering, and the two must be changed together.
    for (int i = 0; i < 8; i++)
        points[i] = m_Center + Vector3f((i & 4) ? -a.x : a.x, (i & 2) ? a.y : -a.y, (i & 1) ? a.z : -a.z);
    static const uint32_t triangles[36] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                           4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return GetDynamicsSDK()->CreateCCDSkeleton(points, 8, triangles, 12);
}
