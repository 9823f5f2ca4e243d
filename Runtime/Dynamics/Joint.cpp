#include "Runtime/Dynamics/Joint.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/PhysicsBounds.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsReports.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_ABSTRACT_CLASS(Joint)
IMPLEMENT_OBJECT_SERIALIZE(Joint)

namespace
{
// The normal loses its part along the unit axis; a remainder too short for a direction gives some
// perpendicular unit vector.
void JointOrthoNormalize(Vector3f& axis, Vector3f& normal)
{
    axis = Magnitude(axis) > 1e-5f ? Normalize(axis) : Vector3f(1, 0, 0);
    normal = normal - axis * Dot(normal, axis);
    if (Magnitude(normal) > 1e-5f)
    {
        normal = Normalize(normal);
        return;
    }
    const Vector3f other = std::fabs(axis.x) < 0.9f ? Vector3f(1, 0, 0) : Vector3f(0, 1, 0);
    normal = Normalize(Cross(axis, other));
}
} // namespace

Joint::Joint(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Anchor(0, 0, 0), m_Axis(1, 0, 0), m_BreakForce(INFINITY),
      m_BreakTorque(INFINITY)
{
}

Joint::~Joint()
{
    ReleaseJoint();
}

void Joint::ReleaseJoint()
{
    if (m_Joint)
    {
        m_Joint->GetScene().ReleaseJoint(*m_Joint);
        m_Joint = nullptr;
    }
}

void Joint::Reset()
{
    Super::Reset();
    m_Axis = Vector3f(1, 0, 0);
    Vector3f center, extents;
    m_Anchor = GetGameObjectPtr() && CalculateLocalAABB(GetGameObject(), center, extents)
                   ? Vector3f(0, center.y + extents.y, 0)
                   : Vector3f(0, 0, 0);
}

void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    if (Rigidbody* connected = m_ConnectedBody.Get();
        connected && connected->GetGameObjectPtr() == GetGameObjectPtr())
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (IsActive())
        Create();
    else
        ReleaseJoint();
}

void Joint::Deactivate(int mode)
{
    ReleaseJoint();
    Super::Deactivate(mode);
}

Rigidbody* Joint::GetOwnBody() const
{
    return GetGameObjectPtr() ? GetGameObject().QueryComponent<Rigidbody>() : nullptr;
}

Rigidbody* Joint::GetActiveConnectedBody() const
{
    Rigidbody* body = m_ConnectedBody.Get();
    return body && body->GetGameObjectPtr() && body->GetGameObject().IsActive() ? body : nullptr;
}

void Joint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    const Transform& own = *GetGameObject().QueryComponent<Transform>();
    anchor = own.TransformPoint(m_Anchor);
    normal = Cross(-m_Anchor, axis);
    JointOrthoNormalize(axis, normal);
    axis = own.TransformDirection(axis);
    normal = own.TransformDirection(normal);
}

void Joint::CalculateJointFrames(KitRevoluteJointDesc& desc, int which) const
{
    Vector3f anchor, axis, normal;
    CalculateGlobalFrame(anchor, axis, normal);
    const Transform& own = *GetGameObject().QueryComponent<Transform>();
    Rigidbody* connected = GetActiveConnectedBody();
    const Transform* other = connected ? &connected->GetTransform() : nullptr;
    if (which & 2)
    {
        desc.localAnchor[0] = own.InverseTransformDirection(anchor - own.GetPosition());
        desc.localAnchor[1] =
            other ? other->InverseTransformDirection(anchor - other->GetPosition()) : anchor;
    }
    if (which & 1)
    {
        desc.localAxis[0] = own.InverseTransformDirection(axis);
        desc.localNormal[0] = own.InverseTransformDirection(normal);
        desc.localAxis[1] = other ? other->InverseTransformDirection(axis) : axis;
        desc.localNormal[1] = other ? other->InverseTransformDirection(normal) : normal;
    }
}

bool Joint::FinalizeJointDesc(KitRevoluteJointDesc& desc)
{
    desc.maxForce = m_BreakForce == INFINITY ? kKitMaxFloat : m_BreakForce;
    desc.maxTorque = m_BreakTorque == INFINITY ? kKitMaxFloat : m_BreakTorque;
    desc.userData = this;
    Rigidbody* own = GetOwnBody();
    if (own == nullptr)
    {
        LogMessage("A joint needs a Rigidbody on its game object; no joint is made.", 0,
                   "Runtime/Dynamics/Joint", 0, kLogModeError, GetInstanceID());
        ReleaseJoint();
        return false;
    }
    if (own->GetActor() == nullptr)
        own->CreateActor(true);
    own->SetActorPoseFromTransform();
    PhysicsActor* actors[2] = {own->GetActor(), nullptr};
    if (Rigidbody* connected = GetActiveConnectedBody())
    {
        if (connected->GetActor() == nullptr)
            connected->CreateActor(true);
        connected->SetActorPoseFromTransform();
        actors[1] = connected->GetActor();
    }
    if (actors[0] == nullptr)
        return false;
    if (desc.actors[0] != actors[0] || desc.actors[1] != actors[1])
        ReleaseJoint();
    desc.actors[0] = actors[0];
    desc.actors[1] = actors[1];
    if (!m_FramesInitialized || m_Joint == nullptr)
    {
        CalculateJointFrames(desc, 3);
        m_FramesInitialized = true;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(HingeJoint)
IMPLEMENT_OBJECT_SERIALIZE(HingeJoint)

HingeJoint::HingeJoint(MemLabelId label, ObjectCreationMode mode) : Joint(label, mode)
{
    SetJointBrokenFunction(
        [](void* component)
        {
            Joint* joint = static_cast<Joint*>(component);
            joint->ForgetBrokenJoint();
            return joint->GetInstanceID();
        });
}

void HingeJoint::FillDescription(KitRevoluteJointDesc& desc) const
{
    const float toRadians = 2.0f * 3.14159265358979f / 360.0f;
    desc.motorVelocity = m_Motor.targetVelocity * toRadians;
    desc.motorMaxForce = m_Motor.force;
    desc.motorFreeSpin = m_Motor.freeSpin != 0;
    desc.limitLow = {m_Limits.min * toRadians, m_Limits.minBounce, m_Limits.minHardness};
    desc.limitHigh = {m_Limits.max * toRadians, m_Limits.maxBounce, m_Limits.maxHardness};
    if (desc.limitLow.value > desc.limitHigh.value)
        std::swap(desc.limitLow, desc.limitHigh);
    desc.spring = m_Spring.spring;
    desc.damper = m_Spring.damper;
    desc.springTarget = m_Spring.targetPosition * toRadians;
    desc.flags = (m_UseLimits ? uint32_t(kKitRevoluteLimitEnabled) : 0u) |
                 (m_UseMotor ? uint32_t(kKitRevoluteMotorEnabled) : 0u) |
                 (m_UseSpring ? uint32_t(kKitRevoluteSpringEnabled) : 0u);
}

void HingeJoint::Create()
{
    KitRevoluteJointDesc desc;
    if (m_Joint && m_Joint->GetState() == kKitJointSimulating)
        m_Joint->SaveToDesc(desc);
    FillDescription(desc);
    if (!FinalizeJointDesc(desc))
        return;
    if (m_Joint)
        m_Joint->LoadFromDesc(desc);
    else if (PhysicsScene* scene = GetPhysicsScene())
        m_Joint = scene->CreateJoint(desc);
}

void HingeJoint::UpdateFrames(int which)
{
    if (!IsActive() || m_Joint == nullptr)
        return;
    KitRevoluteJointDesc desc;
    m_Joint->SaveToDesc(desc);
    CalculateJointFrames(desc, which);
    m_Joint->LoadFromDesc(desc);
}

void HingeJoint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    UpdateFrames(1);
}

void HingeJoint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    UpdateFrames(2);
}
