#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsBounds.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(CapsuleCollider)
IMPLEMENT_OBJECT_SERIALIZE(CapsuleCollider)

namespace
{
// The kit's capsule lies along its y axis.
Quaternionf CapsuleDirectionRotation(int direction)
{
    const float half = 0.70710678f;
    if (direction == 0)
        return Quaternionf(0, 0, half, half);
    if (direction == 2)
        return Quaternionf(half, 0, 0, half);
    return Quaternionf(1, 0, 0, 0);
}

float CapsuleUnclampedRadius(float radius, const Vector3f& s)
{
    return radius * std::max(std::fabs(s.x), std::fabs(s.z));
}
} // namespace

CapsuleCollider::CapsuleCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Radius(0.5f), m_Height(1.0f), m_Direction(1), m_Center(0, 0, 0)
{
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

void CapsuleCollider::ResetFromContext()
{
    Super::ResetFromContext();
    Vector3f center, extents;
    if (CalculateLocalAABB(GetGameObject(), center, extents))
    {
        SetRadius(std::max(extents.x, extents.z));
        SetHeight(extents.y * 2.0f);
        SetCenter(center);
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(1.0f);
        SetCenter(Vector3f(0, 0, 0));
    }
}

float CapsuleCollider::GetScaledRadius() const
{
    return ClampPhysicsSize(CapsuleUnclampedRadius(m_Radius, GetTransform().GetWorldScaleLossy()));
}

float CapsuleCollider::GetScaledHeight() const
{
    const Vector3f s = GetTransform().GetWorldScaleLossy();
    const float h = ClampPhysicsSize(std::fabs(m_Height * s.y));
    return ClampPhysicsSize(h - 2.0f * CapsuleUnclampedRadius(m_Radius, s));
}

Quaternionf CapsuleCollider::GetWorldRotation() const
{
    return GetTransform().GetRotation() * CapsuleDirectionRotation(m_Direction);
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape)
    {
        m_Shape->SetRadius(GetScaledRadius());
        UpdateRigidbodyMass();
    }
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape)
    {
        m_Shape->SetHeight(GetScaledHeight());
        UpdateRigidbodyMass();
    }
}

void CapsuleCollider::SetDirection(int direction)
{
    m_Direction = direction;
    TransformChanged(int(1u << 31));
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape)
        TransformChanged(int(1u << 31) | kPositionChanged | kRotationChanged);
}

void CapsuleCollider::FinishLoading(int mode)
{
    if (m_Shape)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        SetDirection(m_Direction);
    }
    Super::FinishLoading(mode);
}

void CapsuleCollider::Create(const Rigidbody* ignoredBody)
{
    Cleanup();
    KitShapeDesc desc;
    desc.type = kKitShapeCapsule;
    desc.radius = GetScaledRadius();
    desc.height = GetScaledHeight();
    FinalizeCreate(desc, true, ignoredBody);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape)
    {
        m_Shape->SetRadius(GetScaledRadius());
        m_Shape->SetHeight(GetScaledHeight());
    }
}

bool CapsuleCollider::ComputeLocalPose(const Transform& own, const Transform& body, KitPose& out) const
{
    return ComputeLocalPoseOf(own.TransformPoint(m_Center),
                              own.GetRotation() * CapsuleDirectionRotation(m_Direction), body, out,
                              "Runtime/Dynamics/CapsuleCollider", 247);
}

void CapsuleCollider::TransformChanged(int mask)
{
    PrimitiveTransformChanged(mask);
}

void CapsuleCollider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    PhysicsActor& actor = m_Shape->GetActor();
    actor.SetGlobalPosition(GetTransform().TransformPoint(m_Center));
    actor.SetGlobalOrientationQuat(GetWorldRotation());
}

void CapsuleCollider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetBounds(center, extents);
        return;
    }
    const KitPose pose(GetWorldRotation(), GetTransform().TransformPoint(m_Center));
    const float half = m_Shape->GetHeight() * 0.5f, r = m_Shape->GetRadius();
    const Vector3f a = pose.Apply(Vector3f(0, half, 0)), b = pose.Apply(Vector3f(0, -half, 0));
    const Vector3f min(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::min(a.z, b.z) - r);
    const Vector3f max(std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, std::max(a.z, b.z) + r);
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

PhysicsCCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float scale) const
{
    const float b = scale * m_Radius, d = scale * m_Height * 0.5f;
    const Vector3f points[10] = {Vector3f(0, -(b + d), 0), Vector3f(-b, -d, 0), Vector3f(0, -d, -b),
                                 Vector3f(b, -d, 0),       Vector3f(0, -d, b),  Vector3f(-b, d, 0),
                                 Vector3f(0, d, -b),       Vector3f(b, d, 0),   Vector3f(0, d, b),
                                 Vector3f(0, b + d, 0)};
    static const uint32_t triangles[48] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1,
                                           6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 8, 3, 8, 4, 4, 8,
                                           5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return GetDynamicsSDK()->CreateCCDSkeleton(points, 10, triangles, 16);
}
