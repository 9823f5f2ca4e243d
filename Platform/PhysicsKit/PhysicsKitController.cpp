/*
 * Moves capsule controllers through a scene by way of kinematic actors. The manager builds an
 * actor with one capsule shape for a controller and keeps both until release. The controller's
 * descriptor holds its position and size: setters write there first and then pass the value on to
 * the actor, and UpdateControllers sends the stored positions again.
 */
#include "Platform/PhysicsKit/PhysicsKitWorld.h"

#include <algorithm>
#include <new>

namespace
{
KitPose KitControllerPose(const double position[3])
{
    return KitPose(Quaternionf::identity(),
                   Vector3f(float(position[0]), float(position[1]), float(position[2])));
}
} // namespace

void PhysicsController::SetPosition(const double position[3])
{
    // The descriptor keeps the double-precision position and the actor gets a float copy, so
    // GetPosition returns exactly what was set, not where the actor is.
    std::copy(position, position + 3, m_Desc.position);
    if (m_Actor)
        m_Actor->MoveGlobalPose(KitControllerPose(m_Desc.position));
}

void PhysicsController::GetPosition(double position[3]) const
{
    std::copy(m_Desc.position, m_Desc.position + 3, position);
}

bool PhysicsController::SetRadius(float radius)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(radius > 0.0f))
        return false;
    m_Desc.radius = radius;
    if (m_Actor && m_Actor->GetNbShapes() > 0)
        m_Actor->GetShapes()[0]->SetRadius(radius);
    return true;
}

bool PhysicsController::SetHeight(float height)
{
    if (!(height > 0.0f))
        return false;
    m_Desc.height = height;
    if (m_Actor && m_Actor->GetNbShapes() > 0)
        m_Actor->GetShapes()[0]->SetHeight(height);
    return true;
}

void PhysicsController::SetCollision(bool enabled)
{
    m_Collision = enabled;
    if (m_Actor && m_Actor->GetNbShapes() > 0)
        m_Actor->GetShapes()[0]->SetFlag(kKitDisableRaycasting, false);
}

PhysicsControllerManager::~PhysicsControllerManager()
{
    // ReleaseController erases the entry it is given, so the list shrinks on each pass and the
    // loop ends.
    while (!m_Controllers.empty())
        ReleaseController(*m_Controllers.back());
}

PhysicsController* PhysicsControllerManager::CreateController(PhysicsScene& scene,
                                                              const KitCapsuleControllerDesc& desc)
{
    if (!desc.IsValid())
        return nullptr;
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1, 1, 1);
    body.flags = kKitKinematic;
    KitActorDesc actorDesc;
    actorDesc.body = &body;
    actorDesc.globalPose = KitControllerPose(desc.position);
    KitShapeDesc capsule;
    capsule.type = kKitShapeCapsule;
    capsule.radius = desc.radius;
    capsule.height = desc.height;
    actorDesc.shapes.push_back(capsule);
    // The actor comes first: if the scene refuses it, no controller has been allocated and there
    // is nothing to undo.
    PhysicsActor* actor = scene.CreateActor(actorDesc);
    if (actor == nullptr)
        return nullptr;
    // Placement new in memory from either source means ReleaseController has to run the destructor
    // itself and free through the same source, so m_Allocator must not change in between.
    void* memory = m_Allocator ? m_Allocator->Malloc(sizeof(PhysicsController))
                               : ::operator new(sizeof(PhysicsController));
    PhysicsController* controller = new (memory) PhysicsController();
    controller->m_Desc = desc;
    controller->m_Actor = actor;
    controller->userData = desc.userData;
    m_Controllers.push_back(controller);
    return controller;
}

void PhysicsControllerManager::ReleaseController(PhysicsController& controller)
{
    auto it = std::find(m_Controllers.begin(), m_Controllers.end(), &controller);
    if (it == m_Controllers.end())
        return;
    m_Controllers.erase(it);
    if (controller.m_Actor)
        controller.m_Actor->GetScene().ReleaseActor(*controller.m_Actor);
    controller.~PhysicsController();
    if (m_Allocator)
        m_Allocator->Free(&controller);
    else
        ::operator delete(&controller);
}

void PhysicsControllerManager::UpdateControllers()
{
    for (PhysicsController* controller : m_Controllers)
        if (controller->m_Actor)
            controller->m_Actor->MoveGlobalPose(KitControllerPose(controller->m_Desc.position));
}
