/*
 * Gives a sphere with a local centre and radius its shape in the physics kit. The radius is scaled
 * by the transform and set on the shape, while the centre becomes part of the shape's pose.
 * Setters always store the value but touch the kit just when a shape exists, so Create picks up
 * what was set before.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsBounds.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(SphereCollider)
IMPLEMENT_OBJECT_SERIALIZE(SphereCollider)

SphereCollider::SphereCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Radius(0.5f), m_Center(0, 0, 0)
{
}

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::ResetFromContext()
{
    Super::ResetFromContext();
    Vector3f center, extents;
    if (CalculateLocalAABB(GetGameObject(), center, extents))
    {
        // The largest half extent becomes the radius: extents of (1, 3, 2) give 3. The sphere
        // reaches the box's farthest faces, though not its corners.
        SetRadius(std::max(extents.x, std::max(extents.y, extents.z)));
        SetCenter(center);
    }
    else
    {
        SetRadius(0.5f);
        SetCenter(Vector3f(0, 0, 0));
    }
}

// A sphere can't be stretched, so the largest absolute axis scale applies to all directions. A
// radius of 0.5 under scale (-4, 1, 2) gives 2 before clamping.
float SphereCollider::GetScaledRadius() const
{
    const Vector3f s = GetTransform().GetWorldScaleLossy();
    const float largest = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
    return ClampPhysicsSize(std::fabs(m_Radius * largest));
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape)
    {
        m_Shape->SetRadius(GetScaledRadius());
        UpdateRigidbodyMass();
    }
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The centre is part of the pose, so the change is reported as a move and a rotation although
    // the transform itself stayed put.
    if (m_Shape)
        TransformChanged(int(1u << 31) | kPositionChanged | kRotationChanged);
}

void SphereCollider::FinishLoading(int mode)
{
    // Loading may have changed the members behind an existing shape; running them through the
    // setters updates it.
    if (m_Shape)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::FinishLoading(mode);
}

void SphereCollider::Create(const Rigidbody* ignoredBody)
{
    Cleanup();
    KitShapeDesc desc;
    desc.type = kKitShapeSphere;
    desc.radius = GetScaledRadius();
    FinalizeCreate(desc, true, ignoredBody);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape)
        m_Shape->SetRadius(GetScaledRadius());
}

bool SphereCollider::ComputeLocalPose(const Transform& own, const Transform& body, KitPose& out) const
{
    // TransformPoint applies the object's scale and rotation to the centre offset before the pose
    // is made relative to the body.
    return ComputeLocalPoseOf(own.TransformPoint(m_Center), own.GetRotation(), body, out,
                              "Runtime/Dynamics/Collider", 150);
}

void SphereCollider::TransformChanged(int mask)
{
    PrimitiveTransformChanged(mask);
}

void SphereCollider::FetchPoseFromTransform()
{
    if (m_Shape)
    {
        const Transform& t = GetTransform();
        m_Shape->SetGlobalPose(KitPose(t.GetRotation(), t.TransformPoint(m_Center)));
    }
}

void SphereCollider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetBounds(center, extents);
        return;
    }
    center = GetTransform().TransformPoint(m_Center);
    const float r = GetScaledRadius();
    extents = Vector3f(r, r, r);
}

PhysicsCCDSkeleton* SphereCollider::CreateCCDSkeleton(float scale) const
{
    // Uses the unscaled radius, as the points are in local space. With radius 0.5 and scale 0.8, r
    // is 0.4.
    const float r = scale * m_Radius;
    const Vector3f points[6] = {m_Center + Vector3f(0, -r, 0), m_Center + Vector3f(-r, 0, 0),
                                m_Center + Vector3f(0, 0, -r), m_Center + Vector3f(r, 0, 0),
                                m_Center + Vector3f(0, 0, r),  m_Center + Vector3f(0, r, 0)};
    // The points form an octahedron: 0 is the bottom, 1 to 4 the ring, 5 the top. The first four
    // triangles meet at the bottom and the last four at the top, all wound so that their normals
    // point outwards.
    static const uint32_t triangles[24] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1,
                                           5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return GetDynamicsSDK()->CreateCCDSkeleton(points, 6, triangles, 8);
}
