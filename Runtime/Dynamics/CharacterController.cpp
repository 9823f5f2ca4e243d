#include "Runtime/Dynamics/CharacterController.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Dynamics/PhysicsBounds.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_CLASS(CharacterController)
IMPLEMENT_OBJECT_SERIALIZE(CharacterController)

namespace
{
// The controller manager's allocator: the system heap, no label.
class ControllerAllocator : public KitAllocator
{
public:
    void* Malloc(size_t size) override { return std::malloc(size); }
    void* Realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void Free(void* memory) override { std::free(memory); }
};

class ControllerHitReport : public KitControllerHitReport
{
public:
    int OnShapeHit(PhysicsController& controller, PhysicsShape& shape, const Vector3f& worldPos,
                   const Vector3f& worldNormal, const Vector3f& direction, float length) override
    {
        CharacterController* component = static_cast<CharacterController*>(controller.userData);
        GameObject* go = component ? component->GetGameObjectPtr() : nullptr;
        if (go && go->WillHandleMessage(kOnControllerColliderHit))
            hits.push_back(
                {static_cast<Collider*>(shape.userData), worldPos, worldNormal, direction, length});
        return 0;
    }
    int OnControllerHit(PhysicsController&, PhysicsController&) override { return 0; }
    std::vector<CharacterController::HitRecord> hits;
};

ControllerAllocator gControllerAllocator;
ControllerHitReport gControllerHitReport;
PhysicsControllerManager* gControllerManager = nullptr;
List<ListNode<CharacterController>> gControllers;

float ControllerRadiusScale(const Vector3f& s)
{
    return std::max(std::fabs(s.x), std::fabs(s.z));
}
} // namespace

void CharacterController::CreateControllerManager()
{
    if (gControllerManager == nullptr)
        gControllerManager = new PhysicsControllerManager(&gControllerAllocator);
}

void CharacterController::DestroyControllerManager()
{
    delete gControllerManager;
    gControllerManager = nullptr;
}

CharacterController::CharacterController(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_MinMoveDistance(0.0f), m_SkinWidth(0.08f), m_SlopeLimit(45.0f),
      m_StepOffset(0.3f), m_Height(2.0f), m_Radius(0.3f), m_Center(0, 0, 0), m_Node(this)
{
}

CharacterController::~CharacterController()
{
    CharacterController::Cleanup();
    m_Node.RemoveFromList();
}

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f(0, 0, 0);
}

void CharacterController::ResetFromContext()
{
    Super::ResetFromContext();
    Vector3f center, extents;
    if (CalculateLocalAABB(GetGameObject(), center, extents))
    {
        SetRadius(std::max(center.x + extents.x, center.z + extents.z));
        SetHeight(2.0f * (center.y + extents.y));
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(2.0f);
    }
}

float CharacterController::GetKitRadius() const
{
    return ClampPhysicsSize(m_Radius * ControllerRadiusScale(GetTransform().GetWorldScaleLossy()));
}

float CharacterController::GetKitHeight() const
{
    const Vector3f s = GetTransform().GetWorldScaleLossy();
    return ClampPhysicsSize(ClampPhysicsSize(std::fabs(m_Height * s.y)) -
                            2.0f * m_Radius * ControllerRadiusScale(s));
}

void CharacterController::PushSize()
{
    if (m_Controller == nullptr)
        return;
    m_Controller->SetRadius(GetKitRadius());
    m_Controller->SetHeight(GetKitHeight());
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    PushSize();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    PushSize();
}

void CharacterController::FinishLoading(int mode)
{
    // Rebuilt first, so the collider's own finishing gives the fresh shape its material and trigger (or
    // releases it when the component is disabled).
    if (IsActive())
        Create(nullptr);
    Collider::FinishLoading(mode);
}

void CharacterController::Create(const Rigidbody*)
{
    PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr || gControllerManager == nullptr)
        return;
    KitCapsuleControllerDesc desc;
    const float slope = std::cos(m_SlopeLimit * 2.0f * 3.14159265f / 360.0f);
    desc.slopeLimit = slope < 0.0f ? 0.0f : slope;
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.radius = GetKitRadius();
    desc.height = GetKitHeight();
    const Vector3f position = GetTransform().TransformPoint(m_Center);
    desc.position[0] = position.x;
    desc.position[1] = position.y;
    desc.position[2] = position.z;
    desc.callback = &gControllerHitReport;
    desc.interactionFlag = 2;
    desc.userData = this;
    if (m_Controller)
    {
        gControllerManager->ReleaseController(*m_Controller);
        m_Controller = nullptr;
        m_Shape = nullptr;
    }
    m_Controller = gControllerManager->CreateController(*scene, desc);
    if (m_Controller == nullptr)
        return;
    PhysicsActor* actor = m_Controller->GetActor();
    m_Shape = actor->GetShapes()[0];
    m_Shape->userData = this;
    m_Shape->SetGroup(UInt16(GetGameObject().GetLayer()));
    m_Controller->SetCollision(m_DetectCollisions);
    m_Node.RemoveFromList();
    gControllers.PushBack(m_Node);
}

void CharacterController::Cleanup()
{
    if (m_Controller && gControllerManager)
        gControllerManager->ReleaseController(*m_Controller);
    m_Controller = nullptr;
    m_Node.RemoveFromList();
    m_Shape = nullptr;
}

void CharacterController::ScaleChanged()
{
    PushSize();
}

void CharacterController::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    if (m_Controller == nullptr)
        return;
    if (mask & kScaleChanged)
        PushSize();
    if (mask & kPositionChanged)
    {
        const Vector3f p = GetTransform().TransformPoint(m_Center);
        const double position[3] = {p.x, p.y, p.z};
        m_Controller->SetPosition(position);
    }
}

void CharacterController::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetBounds(center, extents);
        return;
    }
    center = GetTransform().TransformPoint(m_Center);
    const Vector3f s = GetTransform().GetWorldScaleLossy();
    const float r = ClampPhysicsSize(
        std::fabs(m_Radius * std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)))));
    extents = Vector3f(r, r, r);
}

void CharacterController::UpdateControllers()
{
    if (gControllerManager == nullptr)
        return;
    // The hit records are the frame's: nothing delivers them, so they do not pile up.
    gControllerHitReport.hits.clear();
    MessageHandler& handler = GetMessageHandler();
    handler.SetMessageSupported(ClassID(CharacterController), kOnTransformChanged.messageID, false);
    gControllerManager->UpdateControllers();
    for (ListNode<CharacterController>& node : gControllers)
    {
        CharacterController& controller = *node.GetData();
        double filtered[3];
        controller.m_Controller->GetFilteredPosition(filtered);
        Transform& transform = controller.GetTransform();
        const Vector3f target = Vector3f(float(filtered[0]), float(filtered[1]), float(filtered[2]));
        transform.SetPosition(target + transform.TransformPoint(-controller.m_Center) -
                              transform.GetPosition());
    }
    handler.SetMessageSupported(ClassID(CharacterController), kOnTransformChanged.messageID, true);
}
