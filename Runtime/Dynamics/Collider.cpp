#include "Runtime/Dynamics/Collider.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsReports.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

namespace
{
const char* const kColliderSource = "Runtime/Dynamics/Collider";

int ActorGroupForMask(int mask)
{
    if (mask & kHasCollisionStay)
        return 2;
    if (mask & kHasCollisionEnterExit)
        return 1;
    return 0;
}
} // namespace

IMPLEMENT_ABSTRACT_CLASS_FULL(Collider, &Collider::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(Collider)

float ClampPhysicsSize(float value)
{
    return value < 1e-5f ? 1e-5f : value;
}

void Collider::InitializeClass()
{
    REGISTER_MESSAGE_VOID(Collider, kOnLayersChanged, UpdateLayer);
    GetMessageHandler().RegisterMessageCallback(
        ClassID(Collider), kForceRecreateCollider,
        [](Component* receiver, int, MessageData&) { static_cast<Collider*>(receiver)->Create(nullptr); }, 0);
    REGISTER_MESSAGE(Collider, kOnTransformChanged, TransformChanged, int, kIntMessageParameter);
}

Collider::Collider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

Collider::~Collider()
{
    // Concrete classes clean up their own shapes before this runs; the base form is the last resort.
    Collider::Cleanup();
    ForgetQueuedPhysicsRecords(*this);
}

Transform& Collider::GetTransform() const
{
    return *GetGameObject().QueryComponent<Transform>();
}

int Collider::GetSupportedMessages()
{
    return kHasOnTransformChanged;
}

void Collider::UpdateLayer()
{
    if (m_Shape)
        m_Shape->SetGroup(UInt16(GetGameObject().GetLayer()));
}

Rigidbody* Collider::GetRigidbody() const
{
    if (m_Shape == nullptr)
        return nullptr;
    PhysicsActor& actor = m_Shape->GetActor();
    return actor.IsDynamic() ? static_cast<Rigidbody*>(actor.userData) : nullptr;
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape)
    {
        m_Shape->SetFlag(kKitTriggerEnable, trigger);
        m_Shape->SetFlag(kKitDisableRaycasting, trigger && !PhysicsRaycastsHitTriggers());
    }
    UpdateRigidbodyMass();
}

void Collider::SetMaterial(const PhysicMaterialReference& material)
{
    if (material.instanceID != m_Material.instanceID)
        m_Material = material;
    if (m_Shape)
        m_Shape->SetMaterial(GetMaterialIndex());
}

UInt16 Collider::GetMaterialIndex() const
{
    return 0;
}

void Collider::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    Cleanup();
    CreateIfNeeded();
}

void Collider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        center = GetTransform().GetPosition();
        extents = Vector3f(0, 0, 0);
        return;
    }
    Vector3f min, max;
    m_Shape->GetWorldBounds(min, max);
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    if (m_Shape == nullptr)
        return false;
    KitRaycastHit kit;
    if (!m_Shape->Raycast(ray.m_Origin, ray.m_Direction, maxDistance == INFINITY ? kKitMaxFloat : maxDistance,
                          kit))
        return false;
    ConvertKitRaycastHit(kit, hit);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::UpdateRigidbodyMass()
{
    if (Rigidbody* body = GetRigidbody())
        body->UpdateMassFromShapes();
}

PhysicsShape* Collider::CreateIfNeeded()
{
    if (m_Shape == nullptr && IsActive() && m_Enabled)
        Create(nullptr);
    return m_Shape;
}

void Collider::CreateIfActive(const Rigidbody* ignoredBody)
{
    if (IsActive() && m_Enabled)
        Create(ignoredBody);
}

Rigidbody* Collider::FindNewAttachedRigidbody(const Rigidbody* ignoredBody) const
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return nullptr;
    auto usable = [ignoredBody](Rigidbody* body)
    {
        return body != nullptr && body != ignoredBody && body->GetGameObjectPtr() &&
               body->GetGameObject().IsActive();
    };
    Rigidbody* own = go->QueryComponent<Rigidbody>();
    if (usable(own))
        return own;
    Transform* transform = go->QueryComponent<Transform>();
    for (Transform* parent = transform ? transform->GetParent() : nullptr; parent;
         parent = parent->GetParent())
    {
        Rigidbody* body = parent->GetGameObject().QueryComponent<Rigidbody>();
        if (usable(body))
            return body;
    }
    return nullptr;
}

bool Collider::ComputeLocalPoseOf(const Vector3f& position, const Quaternionf& rotation,
                                  const Transform& body, KitPose& out, const char* source, int line) const
{
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    body.GetPositionAndRotation(bodyPosition, bodyRotation);
    out = KitPose(bodyRotation, bodyPosition).Inverse() * KitPose(rotation, position);
    if (!out.IsFinite())
    {
        LogMessage("Invalid parameter because it was infinity or nan.", 0, source, line, kLogModeError);
        return false;
    }
    return true;
}

bool Collider::ComputeLocalPose(const Transform& own, const Transform& body, KitPose& out) const
{
    if (&own == &body)
    {
        out = KitPose();
        return true;
    }
    Vector3f position;
    Quaternionf rotation;
    own.GetPositionAndRotation(position, rotation);
    return ComputeLocalPoseOf(position, rotation, body, out, kColliderSource, 134);
}

void Collider::FinalizeCreate(KitShapeDesc& desc, bool setMaterial, const Rigidbody* ignoredBody)
{
    if (m_IsTrigger)
    {
        desc.flags |= kKitTriggerEnable;
        if (!PhysicsRaycastsHitTriggers())
            desc.flags |= kKitDisableRaycasting;
    }
    Rigidbody* body = FindNewAttachedRigidbody(ignoredBody);
    desc.userData = this;
    if (setMaterial)
        desc.materialIndex = GetMaterialIndex();
    desc.group = UInt16(GetGameObject().GetLayer());
    if (!desc.IsValid())
    {
        LogMessage("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to "
                   "fix it.",
                   0, kColliderSource, 220, kLogModeError, GetInstanceID());
        return;
    }
    PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    if (body == nullptr)
    {
        KitActorDesc actorDesc;
        actorDesc.shapes.push_back(desc);
        PhysicsActor* actor = scene->CreateActor(actorDesc);
        if (actor == nullptr)
        {
            LogMessage("Could not create actor. Maybe you are using too many colliders or rigidbodies in "
                       "your scene?",
                       0, kColliderSource, 271, kLogModeError, GetInstanceID());
            return;
        }
        m_Shape = actor->GetShapes()[0];
        FetchPoseFromTransform();
        GameObject& go = GetGameObject();
        SupportedMessagesDidChange(go.GetSupportedMessages() == -1 ? go.UpdateSupportedMessages()
                                                                   : go.GetSupportedMessages());
        return;
    }
    if (body->GetCollisionDetectionMode() != 0)
    {
        desc.ccdSkeleton = CreateCCDSkeleton(0.5f);
        if (body->GetCollisionDetectionMode() == 2)
            desc.flags |= kKitDynamicDynamicCCD;
    }
    if (body->GetActor() == nullptr)
        body->CreateActor(true);
    PhysicsActor* actor = body->GetActor();
    if (actor == nullptr || !body->IsInMainScene())
    {
        if (desc.ccdSkeleton)
            GetDynamicsSDK()->ReleaseCCDSkeleton(*desc.ccdSkeleton);
        LogMessage(
            "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?", 0,
            kColliderSource, 247, kLogModeError, GetInstanceID());
        return;
    }
    KitPose local;
    if (ComputeLocalPose(GetTransform(), body->GetTransform(), local))
    {
        desc.localPose = local;
        m_Shape = actor->CreateShape(desc);
    }
    else if (desc.ccdSkeleton)
        GetDynamicsSDK()->ReleaseCCDSkeleton(*desc.ccdSkeleton);
    if (!m_IsTrigger)
        actor->UpdateMassFromShapes(0.0f, actor->GetMass());
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    PhysicsCCDSkeleton* skeleton = m_Shape->GetCCDSkeleton();
    PhysicsActor& actor = m_Shape->GetActor();
    if (actor.IsDynamic())
        actor.ReleaseShape(*m_Shape);
    else
        actor.GetScene().ReleaseActor(actor);
    if (skeleton)
        GetDynamicsSDK()->ReleaseCCDSkeleton(*skeleton);
    m_Shape = nullptr;
}

void Collider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::Deactivate(int mode)
{
    Cleanup();
    Super::Deactivate(mode);
}

void Collider::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (!IsActive() || !m_Enabled)
    {
        Cleanup();
        return;
    }
    if (m_Shape)
    {
        SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    CreateIfNeeded();
}

void Collider::TransformChanged(int mask)
{
    if (m_Shape && (mask & kParentingChanged) && GetRigidbody() != FindNewAttachedRigidbody(nullptr))
        ReCreate();
}

void Collider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetTransform().GetPositionAndRotation(position, rotation);
    m_Shape->SetGlobalPose(KitPose(rotation, position));
}

void Collider::SupportedMessagesDidChange(int mask)
{
    if (m_Shape && !m_Shape->GetActor().IsDynamic())
        m_Shape->GetActor().SetGroup(UInt16(ActorGroupForMask(mask)));
}

void Collider::PrimitiveTransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        KitPose local;
        if (ComputeLocalPose(GetTransform(), body->GetTransform(), local))
            m_Shape->SetLocalPose(local);
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & (1 << 31)) || (mask & kScaleChanged))
            UpdateRigidbodyMass();
    }
    else
        FetchPoseFromTransform();
    if (mask & kScaleChanged)
        ScaleChanged();
}
