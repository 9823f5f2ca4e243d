/*
 * Keeps a component's stored body settings in step with an actor of the physics kit. CreateActor
 * builds that actor in the active or the inactive scene; when activity changes it saves the body,
 * releases the old actor and makes a new one. Setters of stored settings keep their value even
 * without an actor, so it can go into the body description later. Transform changes arrive through
 * OnTransformChanged and SetPoseParts, while SetPosition and SetRotation write to the actor
 * directly. Collider shapes, the interpolation node and the depth list entry are tied to the actor
 * and are given up in ReleaseActor.
 */
#include "Runtime/Dynamics/Rigidbody.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsReports.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <algorithm>

IMPLEMENT_CLASS_FULL(Rigidbody, &Rigidbody::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)

namespace
{
// The stay bit is tested first because a mask can hold both: stay together with enter/exit gives
// 2, enter/exit alone gives 1, neither gives 0.
int RigidbodyActorGroup(int mask)
{
    if (mask & kHasCollisionStay)
        return 2;
    if (mask & kHasCollisionEnterExit)
        return 1;
    return 0;
}

// The colliders whose shapes are on the actor.
std::vector<Collider*> CollidersOnActor(const PhysicsActor& actor)
{
    // The answer is a copy, so callers can clean up or recreate colliders, which changes the
    // actor's shapes, without disturbing their own loop. Shapes without user data are left out.
    std::vector<Collider*> colliders;
    colliders.reserve(size_t(actor.GetNbShapes()));
    for (int i = 0; i < actor.GetNbShapes(); i++)
        if (Collider* collider = static_cast<Collider*>(actor.GetShapes()[i]->userData))
            colliders.push_back(collider);
    return colliders;
}
} // namespace

void Rigidbody::InitializeClass()
{
    REGISTER_MESSAGE(Rigidbody, kOnTransformChanged, OnTransformChanged, int, kIntMessageParameter);
}

Rigidbody::Rigidbody(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Mass(1.0f), m_Drag(0.0f), m_AngularDrag(0.05f), m_UseGravity(true),
      m_IsKinematic(false), m_Interpolate(0), m_Constraints(0), m_CollisionDetection(0), m_DepthNode(this)
{
}

Rigidbody::~Rigidbody()
{
    // No reattaching here: the colliders lose their shapes, but must not look for a body while
    // this one is being destroyed.
    ReleaseActor(false);
    m_DepthNode.RemoveFromList();
    // Queued records may still point to this body, and delivery happens later, so they have to be
    // cleared before the memory goes.
    ForgetQueuedPhysicsRecords(*this);
}

Transform& Rigidbody::GetTransform() const
{
    return *GetGameObject().QueryComponent<Transform>();
}

int Rigidbody::GetSupportedMessages()
{
    return kHasOnTransformChanged;
}

// Makes sure the actor exists in the scene that fits the activity. Calling it again with the same
// value changes nothing; with the other value the actor is replaced. If there is no such scene, an
// existing actor stays as it is.
void Rigidbody::CreateActor(bool active)
{
    PhysicsScene* scene = active ? GetPhysicsScene() : GetInactivePhysicsScene();
    if (scene == nullptr)
        return;
    if (m_Actor && m_InScene == active)
        return;
    KitBodyDesc body;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    body.solverIterationCount = manager ? manager->GetSolverIterationCount() : 6;
    if (m_Actor)
    {
        // The old actor's state has to be saved before the release destroys it. On this path the
        // new body is described by the old actor and not by the stored members.
        m_Actor->SaveBodyToDesc(body);
        ReleaseActor(true);
    }
    else
    {
        // A first actor starts from the stored settings with a unit inertia tensor. Bits 1 to 6 of
        // m_Constraints go into the kit's body flags unshifted, so the stored bits must keep the
        // kit's layout.
        body.massSpaceInertia = Vector3f(1, 1, 1);
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        body.flags = (m_UseGravity ? 0u : uint32_t(kKitDisableGravity)) |
                     (m_IsKinematic ? uint32_t(kKitKinematic) : 0u) | uint32_t(m_Constraints & 0x7E);
    }
    KitActorDesc desc;
    desc.body = &body;
    desc.userData = this;
    Vector3f position;
    Quaternionf rotation;
    // A body without a game object or transform keeps the description's default pose.
    if (GetGameObjectPtr() && GetGameObject().QueryComponent<Transform>())
    {
        GetTransform().GetPositionAndRotation(position, rotation);
        desc.globalPose = KitPose(rotation, position);
    }
    m_Actor = scene->CreateActor(desc);
    if (m_Actor == nullptr)
        return;
    m_InScene = active;
    if (active)
    {
        GameObject& go = GetGameObject();
        // The collision group depends on which messages the object's scripts take. A cached mask
        // of -1 is computed first, since taken as bits it would have every flag set and always
        // give group 2.
        SupportedMessagesDidChange(go.GetSupportedMessages() == -1 ? go.UpdateSupportedMessages()
                                                                   : go.GetSupportedMessages());
    }
    // Releasing the old actor also dropped its interpolation node, so it is made anew here if the
    // mode and scene call for one.
    UpdateInterpolationNode();
}

// Takes the collider shapes off before the actor is destroyed, then drops what depends on it. With
// reattach set, the same colliders are asked to create their shapes again.
void Rigidbody::ReleaseActor(bool reattach)
{
    if (m_Actor)
    {
        // The list must be taken before the first Cleanup, because afterwards the actor no longer
        // leads to its colliders.
        const std::vector<Collider*> colliders = CollidersOnActor(*m_Actor);
        for (Collider* collider : colliders)
            collider->Cleanup();
        m_Actor->GetScene().ReleaseActor(*m_Actor);
        // Cleared before the colliders are created again, so that code they reach sees a body
        // without an actor instead of a dangling pointer.
        m_Actor = nullptr;
        m_InScene = false;
        if (reattach)
            for (Collider* collider : colliders)
                collider->CreateIfActive(this);
        ReleaseInterpolationNode();
        // No shape made for an older mode is left on this body, so the stored mode counts as the
        // applied one.
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    // Stands outside the condition, so the entry leaves the depth list even if there was no actor.
    m_DepthNode.RemoveFromList();
}

void Rigidbody::SupportedMessagesDidChange(int mask)
{
    if (m_Actor)
        m_Actor->SetGroup(UInt16(RigidbodyActorGroup(mask)));
}

// Lets the kit derive centre of mass and inertia from the shapes, scaled to the stored mass: the
// density argument is 0 and m_Mass is the total. If there is no solid shape, or the kit's
// computation fails, the mass is set directly with the centre at the body's origin and a unit
// inertia tensor.
void Rigidbody::UpdateMassFromShapes()
{
    if (m_Actor == nullptr)
        return;
    bool anySolid = false;
    // Triggers don't count as solid, so a body that has nothing but triggers takes the fallback
    // below.
    for (int i = 0; i < m_Actor->GetNbShapes(); i++)
        anySolid |= !m_Actor->GetShapes()[i]->GetFlag(kKitTriggerEnable);
    if (anySolid && m_Actor->UpdateMassFromShapes(0.0f, m_Mass))
        return;
    m_Actor->SetMass(m_Mass);
    m_Actor->SetCMassOffsetLocalPosition(Vector3f(0, 0, 0));
    m_Actor->SetMassSpaceInertiaTensor(Vector3f(1, 1, 1));
}

void Rigidbody::SetActorPoseFromTransform()
{
    if (m_Actor == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetTransform().GetPositionAndRotation(position, rotation);
    const KitPose pose(rotation, position);
    m_Actor->SetGlobalPose(pose);
    if (IsKinematic())
    {
        // A kinematic body also gets the pose as its move target, so that pose and target agree,
        // and is marked as driven by the transform.
        m_Actor->MoveGlobalPose(pose);
        m_TransformDriven = true;
    }
}

void Rigidbody::ReleaseInterpolationNode()
{
    if (m_Interpolation)
    {
        // The manager holds a reference to the node, so it is unlinked before the node is freed.
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->RemoveInterpolationNode(*m_Interpolation);
        m_Interpolation.reset();
    }
}

// A node exists just while interpolation is on and the actor is in the active scene. Safe to call
// repeatedly: an existing node is kept.
void Rigidbody::UpdateInterpolationNode()
{
    if (m_Interpolate != 0 && m_Actor && m_InScene)
    {
        if (!m_Interpolation)
        {
            m_Interpolation = std::make_unique<InterpolationNode>();
            m_Interpolation->body = this;
            // A new node has no earlier poses to blend from, so it starts out skipped.
            m_Interpolation->skip = true;
            if (PhysicsManager* manager = GetPhysicsManagerPtr())
                manager->AddInterpolationNode(*m_Interpolation);
        }
    }
    else
        ReleaseInterpolationNode();
}

void Rigidbody::UpdateDepthNode()
{
    // Removing first turns a repeated call into a move to the current depth instead of a second
    // entry.
    m_DepthNode.RemoveFromList();
    if (m_Actor && m_InScene)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->AddToDepthList(GetTransform().GetDepth(), m_DepthNode);
}

void Rigidbody::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    const bool active = IsActive();
    // The setters below need the actor, so it is created or moved to the right scene first.
    CreateActor(active);
    if (!(mode & 1) && m_Actor)
    {
        // An actor that already existed may hold older values than the ones just loaded; passing
        // each member through its setter brings it up to date.
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        const int requested = m_CollisionDetection;
        // Setting the member back to the applied mode lets the setter compare the loaded mode with
        // what the shapes were made with. If both are equal the shapes are kept, otherwise the
        // colliders are recreated.
        m_CollisionDetection = m_AppliedCollisionDetection;
        SetCollisionDetectionMode(requested);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationNode();
    // Must follow SetIsKinematic, which clears m_TransformDriven; for a kinematic body this call
    // sets it again.
    if (active)
        SetActorPoseFromTransform();
    if (!IsKinematic())
        m_TransformDriven = false;
    if ((mode & 8) && GetGameObjectPtr())
        GetTransform().SendMessageToHierarchy(kForceRecreateCollider);
    UpdateDepthNode();
}

void Rigidbody::Reset()
{
    Super::Reset();
    // With an actor the setters are used so that it changes too; without one the members are
    // enough.
    if (m_Actor)
    {
        SetMass(1.0f);
        SetAngularDrag(0.05f);
        SetDrag(0.0f);
        SetConstraints(0);
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
    }
    else
    {
        m_Mass = 1.0f;
        m_AngularDrag = 0.05f;
        m_Drag = 0.0f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
    }
    m_Interpolate = 0;
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated comparison so that NaN is caught as well: 0, -3 and NaN all become
    // 1e-7.
    if (!(m_Mass > 1e-7f))
        m_Mass = 1e-7f;
}

void Rigidbody::Deactivate(int mode)
{
    // An object that is merely switched off keeps its body in the inactive scene. When the object
    // is about to be destroyed that move would be wasted, and the destructor releases the actor.
    if (mode != kWillDestroyGameObjectDeactivate)
        CreateActor(false);
    // Needed for the destroy case, where CreateActor did not run and the entry would otherwise
    // stay in the list.
    m_DepthNode.RemoveFromList();
    Super::Deactivate(mode);
}

// Writes just the changed parts, so a rotation alone leaves the actor's own position untouched. A
// scale change, or position and rotation together, writes the full pose. The caller must have
// checked that there is an actor.
void Rigidbody::SetPoseParts(int bits, bool move)
{
    Vector3f position;
    Quaternionf rotation;
    GetTransform().GetPositionAndRotation(position, rotation);
    const bool full = (bits & kScaleChanged) || ((bits & kPositionChanged) && (bits & kRotationChanged));
    if (!full && !(bits & (kPositionChanged | kRotationChanged)))
        return;
    if (IsKinematic())
    {
        // Without move the kinematic body is placed at once and also gets the target; with move it
        // gets just the target and is left to travel there.
        if (!move)
        {
            if (full)
                m_Actor->SetGlobalPose(KitPose(rotation, position));
            else if (bits & kRotationChanged)
                m_Actor->SetGlobalOrientationQuat(rotation);
            else
                m_Actor->SetGlobalPosition(position);
        }
        if (full)
            m_Actor->MoveGlobalPose(KitPose(rotation, position));
        else if (bits & kRotationChanged)
            m_Actor->MoveGlobalOrientationQuat(rotation);
        else
            m_Actor->MoveGlobalPosition(position);
        m_TransformDriven = true;
        return;
    }
    if (full)
        m_Actor->SetGlobalPose(KitPose(rotation, position));
    else if (bits & kRotationChanged)
        m_Actor->SetGlobalOrientationQuat(rotation);
    else
        m_Actor->SetGlobalPosition(position);
    // The body jumped, so blending from its earlier pose would show it sliding to the new place.
    if (m_Interpolation)
        m_Interpolation->skip = true;
}

void Rigidbody::OnTransformChanged(int changeBits)
{
    if (m_Actor == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // While the manager has these messages turned off, an awake dynamic body ignores transform
    // changes. Kinematic and sleeping bodies still follow them.
    if (manager && !manager->GetColliderTransformMessagesEnabled() && !IsKinematic() &&
        !m_Actor->IsSleeping())
        return;
    SetPoseParts(changeBits, (changeBits & 0x10) != 0);
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor ? m_Actor->GetLinearVelocity() : Vector3f(0, 0, 0);
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor)
        m_Actor->SetLinearVelocity(velocity);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor ? m_Actor->GetAngularVelocity() : Vector3f(0, 0, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor)
        m_Actor->SetAngularVelocity(velocity);
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor ? m_Actor->GetGlobalPosition() : Vector3f(0, 0, 0);
}

Quaternionf Rigidbody::GetRotation() const
{
    // Without an actor the result is all zeros, which is not the identity rotation, so callers
    // that may meet this case have to check for it.
    return m_Actor ? m_Actor->GetGlobalOrientationQuat() : Quaternionf(0, 0, 0, 0);
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematic())
    {
        m_Actor->SetGlobalPosition(position);
        // The target is moved along with the pose, so no earlier target stays in force. The
        // position now comes from the caller, hence the transform no longer counts as the driver.
        m_Actor->MoveGlobalPosition(position);
        m_TransformDriven = false;
        return;
    }
    if (m_Interpolation)
        m_Interpolation->skip = true;
    m_Actor->SetGlobalPosition(position);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematic())
    {
        m_Actor->SetGlobalOrientationQuat(rotation);
        m_Actor->MoveGlobalOrientationQuat(rotation);
        m_TransformDriven = false;
        return;
    }
    if (m_Interpolation)
        m_Interpolation->skip = true;
    m_Actor->SetGlobalOrientationQuat(rotation);
}

// Like the other force and torque methods, does nothing without an actor or on a kinematic body.
void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (m_Actor && !IsKinematic())
        m_Actor->AddForce(force, mode, true);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    if (m_Actor && !IsKinematic())
        m_Actor->AddForceAtPos(force, position, mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor && !IsKinematic())
        m_Actor->AddLocalForce(force, mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor && !IsKinematic())
        m_Actor->AddTorque(torque, mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor && !IsKinematic())
        m_Actor->AddLocalTorque(torque, mode, true);
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = mass;
    UpdateMassFromShapes();
}

// Reads the kit's value and answers 0 without an actor; GetStoredMass gives the setting in both
// cases.
float Rigidbody::GetMass() const
{
    return m_Actor ? m_Actor->GetMass() : 0.0f;
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool use)
{
    if (m_Actor)
    {
        if (use)
        {
            m_Actor->ClearBodyFlag(kKitDisableGravity);
            // A sleeping body would not start to fall when gravity returns, so it is woken.
            // Turning gravity off needs no wake-up.
            m_Actor->WakeUp(0.4f);
        }
        else
            m_Actor->RaiseBodyFlag(kKitDisableGravity);
    }
    m_UseGravity = use;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_Actor)
    {
        if (kinematic)
            m_Actor->RaiseBodyFlag(kKitKinematic);
        else
            m_Actor->ClearBodyFlag(kKitKinematic);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationNode();
    m_TransformDriven = false;
}

// Answers from the actor's flag, so without an actor the result is false even if m_IsKinematic is
// true.
bool Rigidbody::IsKinematic() const
{
    return m_Actor ? m_Actor->ReadBodyFlag(kKitKinematic) : false;
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor ? m_Actor->IsSleeping() : false;
}

void Rigidbody::SetConstraints(int constraints)
{
    if (m_Actor)
    {
        // Clearing the whole group first removes constraints that the new value no longer
        // contains; raising alone would add to the old ones.
        m_Actor->ClearBodyFlag(kKitFrozenFlags);
        m_Actor->RaiseBodyFlag(uint32_t(constraints) & kKitFrozenFlags);
    }
    m_Constraints = constraints & kKitFrozenFlags;
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    if (mode == m_AppliedCollisionDetection && mode == m_CollisionDetection)
        return;
    // Both members are updated before the colliders are recreated, so the new shapes can already
    // read the new mode.
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    for (Collider* collider : CollidersOnActor(*m_Actor))
        collider->ReCreate();
}

void Rigidbody::SetInterpolation(int mode)
{
    m_Interpolate = UInt8(mode);
    UpdateInterpolationNode();
}
