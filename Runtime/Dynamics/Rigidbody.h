/*
 * Declares the body component, which holds serialized settings next to runtime state that is
 * rebuilt around a kit actor. Settings can be changed at any time, whereas velocity, pose and
 * force calls need an actor to have an effect. Some getters read the stored setting and others ask
 * the actor, so the two kinds can differ while there is no actor.
 */
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Math/Quaternion.h"

#include <memory>

class PhysicsActor;
class Transform;

// A dynamic body of the physics kit; its colliders and those of descendants without a body of their own put
// their shapes on its actor.
class Rigidbody : public Component
{
    REGISTER_DERIVED_CLASS(Rigidbody, Component)
    DECLARE_OBJECT_SERIALIZE(Rigidbody)

public:
    Rigidbody(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();

    void FinishLoading(int mode) override;
    void Reset() override;
    void CheckConsistency() override;
    void Deactivate(int mode) override;
    int GetSupportedMessages() override;
    void SupportedMessagesDidChange(int mask) override;
    void OnTransformChanged(int changeBits);

    // Null before the first CreateActor, after ReleaseActor and when the kit could not create one.
    // Don't keep the pointer: a change of activity replaces the actor.
    PhysicsActor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_InScene; }
    void CreateActor(bool active);
    void ReleaseActor(bool reattach);
    void UpdateMassFromShapes();
    void SetActorPoseFromTransform();
    void UpdateInterpolationNode();
    void UpdateDepthNode();

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetPosition() const;
    void SetPosition(const Vector3f& position);
    Quaternionf GetRotation() const;
    void SetRotation(const Quaternionf& rotation);
    void AddForce(const Vector3f& force, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    void SetMass(float mass);
    float GetMass() const;
    float GetStoredMass() const { return m_Mass; }
    void SetDrag(float drag);
    float GetDrag() const { return m_Drag; }
    void SetAngularDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetUseGravity(bool use);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetIsKinematic(bool kinematic);
    bool IsKinematic() const;
    bool IsSleeping() const;
    void SetConstraints(int constraints);
    int GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int mode);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetInterpolation(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    bool IsTransformDriven() const { return m_TransformDriven; }
    // Null unless interpolation is on and the actor is in the active scene; the body keeps
    // ownership.
    InterpolationNode* GetInterpolationNode() const { return m_Interpolation.get(); }
    RigidbodyDepthNode& GetDepthNode() { return m_DepthNode; }
    Transform& GetTransform() const;

protected:
    ~Rigidbody() override;

private:
    void SetPoseParts(int bits, bool move);
    void ReleaseInterpolationNode();

    // From here to m_CollisionDetection the members are settings: they are serialized and stay
    // valid without an actor.
    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_UseGravity;
    bool m_IsKinematic;
    UInt8 m_Interpolate;
    int m_Constraints;
    int m_CollisionDetection;

    // Owned by the kit scene and given back through ReleaseActor. This and the members below are
    // runtime state and are not serialized.
    PhysicsActor* m_Actor = nullptr;
    // Tells which scene holds the actor: true for the active one. CreateActor compares it to
    // decide whether the actor has to move.
    bool m_InScene = false;
    // The mode the current shapes were made with. It can differ from m_CollisionDetection right
    // after loading, until FinishLoading has compared the two.
    int m_AppliedCollisionDetection = 0;
    // True after a transform change was passed to a kinematic actor, false again once SetPosition,
    // SetRotation or SetIsKinematic is called.
    bool m_TransformDriven = false;
    RigidbodyDepthNode m_DepthNode;
    // The manager links to this node without owning it, so it has to be removed there before it is
    // reset.
    std::unique_ptr<InterpolationNode> m_Interpolation;
};

// The order and names of these calls define the stored layout, so moving or renaming one changes
// how existing data is read.
template <class TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", 2048);
    transfer.Transfer(m_Drag, "m_Drag", 2048);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", 2048);
    transfer.Transfer(m_UseGravity, "m_UseGravity", 2048);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    // Two bools and a UInt8 come just before, which would leave the following int off its boundary
    // without this padding.
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

void RegisterClass_Rigidbody();
