#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"

#include <cmath>

class PhysicsJoint;
class Rigidbody;
struct KitRevoluteJointDesc;

// Connects the game object's Rigidbody to a second one, or to the world, through a kit joint.
class Joint : public Component
{
    REGISTER_DERIVED_CLASS(Joint, Component)
    DECLARE_OBJECT_SERIALIZE(Joint)

public:
    Joint(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int mode) override;

    virtual void SetAxis(const Vector3f& axis) = 0;
    virtual void SetAnchor(const Vector3f& anchor) = 0;
    virtual void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    virtual void Create() = 0;

    void ReleaseJoint();
    PhysicsJoint* GetKitJoint() const { return m_Joint; }
    // The kit broke the joint and released it.
    void ForgetBrokenJoint() { m_Joint = nullptr; }
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetAxis() const { return m_Axis; }
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakForce(float force) { m_BreakForce = force; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }
    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    void SetConnectedBody(PPtr<Rigidbody> body) { m_ConnectedBody = body; }

protected:
    ~Joint() override;
    // which: 1 axes, 2 anchors, 3 both.
    void CalculateJointFrames(KitRevoluteJointDesc& desc, int which) const;
    // Break values, user data and the two actors; false without an own body (an error is logged).
    bool FinalizeJointDesc(KitRevoluteJointDesc& desc);
    Rigidbody* GetOwnBody() const;
    Rigidbody* GetActiveConnectedBody() const;

    PhysicsJoint* m_Joint = nullptr;
    Vector3f m_Anchor;
    Vector3f m_Axis;
    bool m_FramesInitialized = false;
    float m_BreakForce;
    float m_BreakTorque;
    PPtr<Rigidbody> m_ConnectedBody;
};

struct JointLimits
{
    float min = 0, minBounce = 0, minHardness = 0, max = 0, maxBounce = 0, maxHardness = 0;
    static const char* GetTypeString() { return "JointLimits"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(min, "min", 2048);
        transfer.Transfer(max, "max", 2048);
        transfer.Transfer(minBounce, "minBounce", 2048);
        transfer.Transfer(maxBounce, "maxBounce", 2048);
    }
};

struct JointSpring
{
    float spring = 0, damper = 0, targetPosition = 0;
    static const char* GetTypeString() { return "JointSpring"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(spring, "spring", 2048);
        transfer.Transfer(damper, "damper", 2048);
        transfer.Transfer(targetPosition, "targetPosition", 2048);
    }
};

struct JointMotor
{
    float targetVelocity = 0, force = 0;
    SInt32 freeSpin = 0;
    static const char* GetTypeString() { return "JointMotor"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(targetVelocity, "targetVelocity", 2048);
        transfer.Transfer(force, "force");
        transfer.TransferWithTypeString(freeSpin, "freeSpin", "int", 256);
    }
};

// A kit revolute joint with an optional spring, motor and limits.
class HingeJoint : public Joint
{
    REGISTER_DERIVED_CLASS(HingeJoint, Joint)
    DECLARE_OBJECT_SERIALIZE(HingeJoint)

public:
    HingeJoint(MemLabelId label, ObjectCreationMode mode);
    void SetAxis(const Vector3f& axis) override;
    void SetAnchor(const Vector3f& anchor) override;
    void Create() override;
    // The kit description the current settings make (before the actors are filled in).
    void FillDescription(KitRevoluteJointDesc& desc) const;

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false, m_UseMotor = false, m_UseSpring = false;

protected:
    ~HingeJoint() override {}

private:
    void UpdateFrames(int which);
};

template <class TransferFunction> void Joint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", 2048);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Anchor, "m_Anchor", 2048);
    transfer.Transfer(m_Axis, "m_Axis", 2048);
}

template <class TransferFunction> void HingeJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
}

void RegisterClass_Joint();
void RegisterClass_HingeJoint();
