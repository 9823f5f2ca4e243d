/*
 * Carries revolute joints on Bullet's six-degree spring constraint, with the hinge on its x axis.
 * The joint's descriptor is what the constraint is made from: Build creates it and puts it in the
 * world, and ApplyLimitsAndDrives copies over what can change in place. The scene owns the joints.
 * The world holds just a pointer to a constraint, so a constraint has to be removed there before
 * it is deleted.
 */
#include "Platform/PhysicsKit/PhysicsKitWorld.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>

namespace
{
// A frame whose x axis is the joint axis and y axis the normal, at the anchor.
btTransform KitJointFrame(const Vector3f& anchor, const Vector3f& axis, const Vector3f& normal)
{
    const Vector3f x = Normalize(axis);
    Vector3f y = normal - x * Dot(normal, x);
    // A normal parallel to the axis leaves nothing after the projection, so y is made from a
    // coordinate axis that is not close to x. With axis and normal both (0, 0, 1), x.x is 0, the
    // cross product with (1, 0, 0) gives y = (0, 1, 0), and z becomes (-1, 0, 0).
    y = SqrMagnitude(y) > 1e-10f
            ? Normalize(y)
            : Normalize(Cross(x, std::fabs(x.x) < 0.9f ? Vector3f(1, 0, 0) : Vector3f(0, 1, 0)));
    const Vector3f z = Cross(x, y);
    // The constructor takes rows, so this order puts x, y and z in the columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, ToBt(anchor));
}
} // namespace

PhysicsJoint::~PhysicsJoint()
{
    delete m_Constraint;
}

void PhysicsJoint::Build()
{
    PhysicsActor* a = m_Desc.actors[0];
    PhysicsActor* b = m_Desc.actors[1];
    // Frames in each Bullet body's own frame (the actor frame shifted to the centre of mass).
    const btTransform frameA =
        ToBt(a->BodyFrame().Inverse()) *
        KitJointFrame(m_Desc.localAnchor[0], m_Desc.localAxis[0], m_Desc.localNormal[0]);
    const btTransform frameB0 =
        KitJointFrame(m_Desc.localAnchor[1], m_Desc.localAxis[1], m_Desc.localNormal[1]);
    // Without a second actor the joint hangs on Bullet's fixed body at the origin, so the second
    // anchor, axis and normal are read as world values.
    btRigidBody& bodyB = b ? *b->m_Body : btTypedConstraint::getFixedBody();
    const btTransform frameB = b ? ToBt(b->BodyFrame().Inverse()) * frameB0 : frameB0;
    btGeneric6DofSpring2Constraint* c =
        new btGeneric6DofSpring2Constraint(*a->m_Body, bodyB, frameA, frameB, RO_XYZ);
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    c->setUserConstraintPtr(this);
    m_Constraint = c;
    ApplyLimitsAndDrives();
    m_Scene->m_World->world.addConstraint(c, true);
    a->WakeUp();
    if (b)
        b->WakeUp();
    m_State = kKitJointSimulating;
}

void PhysicsJoint::ApplyLimitsAndDrives()
{
    btGeneric6DofSpring2Constraint* c = static_cast<btGeneric6DofSpring2Constraint*>(m_Constraint);
    // The x angle is the one that can open: y and z have 0 for both limits and stay locked. Index
    // 3 below is that same x angle, as 0 to 2 are the linear axes.
    const bool limits = (m_Desc.flags & kKitRevoluteLimitEnabled) != 0;
    // Lower above upper leaves the axis free.
    c->setAngularLowerLimit(btVector3(limits ? m_Desc.limitLow.value : 1.0f, 0, 0));
    c->setAngularUpperLimit(btVector3(limits ? m_Desc.limitHigh.value : -1.0f, 0, 0));
    c->setBounce(3, limits ? std::max(m_Desc.limitLow.restitution, m_Desc.limitHigh.restitution) : 0.0f);
    const bool motor = (m_Desc.flags & kKitRevoluteMotorEnabled) != 0;
    c->enableMotor(3, motor);
    c->setTargetVelocity(3, motor ? m_Desc.motorVelocity : 0.0f);
    c->setMaxMotorForce(3, motor ? m_Desc.motorMaxForce : 0.0f);
    const bool spring = (m_Desc.flags & kKitRevoluteSpringEnabled) != 0;
    c->enableSpring(3, spring);
    if (spring)
    {
        c->setStiffness(3, m_Desc.spring);
        c->setDamping(3, m_Desc.damper);
        c->setEquilibriumPoint(3, m_Desc.springTarget);
    }
}

void PhysicsJoint::Unbind()
{
    if (m_Constraint)
    {
        m_Scene->m_World->world.removeConstraint(m_Constraint);
        delete m_Constraint;
        m_Constraint = nullptr;
    }
    // The joint itself stays in the scene's list; a later LoadFromDesc finds no constraint and
    // builds one anew.
    m_Desc.actors[0] = m_Desc.actors[1] = nullptr;
    m_State = kKitJointUnbound;
}

bool PhysicsJoint::LoadFromDesc(const KitRevoluteJointDesc& desc)
{
    if (!desc.IsValid())
    {
        m_Scene->ReportError("Joint::loadFromDesc: Invalid joint descriptor!");
        return false;
    }
    // Compared before m_Desc is overwritten. Bodies and frames go into the constraint when it is
    // built, so a change there brings a new one, while limits, motor and spring are set on the
    // existing one.
    const bool framesChanged =
        m_Desc.actors[0] != desc.actors[0] || m_Desc.actors[1] != desc.actors[1] ||
        !(m_Desc.localAnchor[0] == desc.localAnchor[0]) || !(m_Desc.localAnchor[1] == desc.localAnchor[1]) ||
        !(m_Desc.localAxis[0] == desc.localAxis[0]) || !(m_Desc.localAxis[1] == desc.localAxis[1]) ||
        !(m_Desc.localNormal[0] == desc.localNormal[0]) || !(m_Desc.localNormal[1] == desc.localNormal[1]);
    m_Desc = desc;
    if (m_Constraint == nullptr)
        Build();
    else if (framesChanged)
    {
        m_Scene->m_World->world.removeConstraint(m_Constraint);
        delete m_Constraint;
        m_Constraint = nullptr;
        Build();
    }
    else if (m_Constraint)
        ApplyLimitsAndDrives();
    return true;
}

float PhysicsJoint::GetAngle() const
{
    btGeneric6DofSpring2Constraint* c = static_cast<btGeneric6DofSpring2Constraint*>(m_Constraint);
    if (c == nullptr)
        return 0.0f;
    // getAngle returns a stored value; this refreshes it from the bodies' current poses.
    c->calculateTransforms();
    return c->getAngle(0);
}

PhysicsJoint* PhysicsScene::CreateJoint(const KitRevoluteJointDesc& desc)
{
    if (!desc.IsValid())
    {
        ReportError("Scene::createJoint: Invalid joint descriptor!");
        return nullptr;
    }
    PhysicsJoint* joint = new PhysicsJoint();
    joint->m_Scene = this;
    joint->m_Desc = desc;
    joint->userData = desc.userData;
    joint->Build();
    m_Joints.push_back(joint);
    m_JointCount++;
    return joint;
}

void PhysicsScene::ReleaseJoint(PhysicsJoint& joint)
{
    auto it = std::find(m_Joints.begin(), m_Joints.end(), &joint);
    if (it == m_Joints.end())
        return;
    if (joint.m_Constraint)
        m_World->world.removeConstraint(joint.m_Constraint);
    m_Joints.erase(it);
    m_JointCount--;
    delete &joint;
}

void PhysicsSceneWorld::BreakJoints(float elapsed)
{
    // Bullet disables a constraint once its breaking threshold is exceeded. The broken joints are
    // gathered first because ReleaseJoint erases from m_Joints, which would upset a loop over that
    // list.
    std::vector<PhysicsJoint*> broken;
    for (PhysicsJoint* joint : scene.m_Joints)
        if (joint->m_Constraint && !joint->m_Constraint->isEnabled())
            broken.push_back(joint);
    for (PhysicsJoint* joint : broken)
    {
        joint->m_State = kKitJointBroken;
        // The value passed on is the smaller of the two limits, so 500 and 200 report 200. The
        // notify object's answer then decides on release; without one the joint is released.
        const float force = elapsed > 0.0f ? std::min(joint->m_Desc.maxForce, joint->m_Desc.maxTorque) : 0.0f;
        const bool release =
            scene.GetUserNotify() == nullptr || scene.GetUserNotify()->OnJointBreak(force, *joint);
        if (release)
            scene.ReleaseJoint(*joint);
    }
}
