/*
 * Turns the kit's callbacks into queued records and later sends them to scripts as messages. While
 * the kit steps, three report classes append to queues that the creator passes in by reference;
 * DeliverPhysicsMessages then handles triggers, collisions and broken joints in that order and
 * empties each queue. ForgetQueuedPhysicsRecords nulls the pointers to a given object in the
 * manager's queues, and delivery tests for null before sending. RunClothPass stands apart: it
 * steps the cloth scenes and then updates the skinned meshes.
 */
#include "Runtime/Dynamics/PhysicsReports.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
// While this is null, a broken joint is recorded with instance ID 0.
JointBrokenFunction* gJointBroken = nullptr;

// Stores colliders instead of shapes, which relies on each shape's userData holding a Collider
// pointer or null.
class TriggerMessage : public KitTriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerRecord>& queue) : m_Queue(queue) {}
    void OnTrigger(PhysicsShape& trigger, PhysicsShape& other, uint32_t status) override
    {
        m_Queue.push_back(
            {int(status), static_cast<Collider*>(trigger.userData), static_cast<Collider*>(other.userData)});
    }

private:
    std::vector<TriggerRecord>& m_Queue;
};

// Stands for the whole actor in a pair-level record: an actor with several shapes is represented
// by its first, one without shapes by null.
Collider* FirstShapeCollider(const PhysicsActor& actor)
{
    return actor.GetNbShapes() > 0 ? static_cast<Collider*>(actor.GetShapes()[0]->userData) : nullptr;
}

// Builds one record per notified actor pair: forces and velocities for the pair as a whole, plus a
// flat list of contact points with the colliders that touched.
class ContactMessage : public KitContactReport
{
public:
    explicit ContactMessage(std::vector<CollisionRecord>& queue) : m_Queue(queue) {}
    void OnContactNotify(KitContactPair& pair, uint32_t events) override
    {
        CollisionRecord record;
        record.events = events;
        record.flipped = false;
        Vector3f velocity[2];
        for (int i = 0; i < 2; i++)
        {
            PhysicsActor& actor = *pair.actors[i];
            // A non-dynamic actor has no body and counts as standing still; ReceiverOf then falls
            // back to its collider.
            record.bodies[i] = actor.IsDynamic() ? static_cast<Rigidbody*>(actor.userData) : nullptr;
            record.colliders[i] = FirstShapeCollider(actor);
            velocity[i] = actor.IsDynamic() ? actor.GetLinearVelocity() : Vector3f(0, 0, 0);
        }
        record.normalForce = pair.sumNormalForce;
        record.frictionForce = pair.sumFrictionForce;
        // The first actor's velocity as seen from the second: (3, 0, 0) against a static actor
        // stays (3, 0, 0).
        record.relativeVelocity = velocity[0] - velocity[1];
        for (const KitContactStreamPair& streamPair : pair.stream)
        {
            // The deleted flag is tested before the shape pointer is followed, since a deleted
            // shape must not be read.
            Collider* a = (streamPair.flags & kKitContactShape0Deleted) || !streamPair.shapes[0]
                              ? nullptr
                              : static_cast<Collider*>(streamPair.shapes[0]->userData);
            Collider* b = (streamPair.flags & kKitContactShape1Deleted) || !streamPair.shapes[1]
                              ? nullptr
                              : static_cast<Collider*>(streamPair.shapes[1]->userData);
            // The normal belongs to the patch and is repeated for each of its points: patches of 3
            // and 1 points give 4 contacts.
            for (const KitContactPatch& patch : streamPair.patches)
                for (const KitContactPoint& point : patch.points)
                    record.contacts.push_back({{a, b}, point.position, patch.normal});
        }
        m_Queue.push_back(std::move(record));
    }

private:
    std::vector<CollisionRecord>& m_Queue;
};

class BrokenJointMessage : public KitUserNotify
{
public:
    explicit BrokenJointMessage(std::vector<BrokenJointRecord>& queue) : m_Queue(queue) {}
    bool OnJointBreak(float breakingForce, PhysicsJoint& joint) override
    {
        // Keeps an ID, not a pointer, so delivery can look the joint up again and notice if it has
        // gone.
        const int instanceID = gJointBroken && joint.userData ? gJointBroken(joint.userData) : 0;
        m_Queue.push_back({breakingForce, instanceID});
        return true;
    }

private:
    std::vector<BrokenJointRecord>& m_Queue;
};

// The body's object takes precedence, so a collider on a child object reports to the object
// carrying the rigid body.
GameObject* ReceiverOf(Rigidbody* body, Collider* collider)
{
    if (body)
        return body->GetGameObjectPtr();
    return collider ? collider->GetGameObjectPtr() : nullptr;
}

const MessageIdentifier& TriggerMessageFor(int status)
{
    // Anything other than 1 or 2 counts as stay.
    return status == 1 ? kOnTriggerEnter : status == 2 ? kOnTriggerExit : kOnTriggerStay;
}
} // namespace

KitTriggerReport* CreateTriggerMessage(std::vector<TriggerRecord>& queue)
{
    return new TriggerMessage(queue);
}

KitContactReport* CreateContactMessage(std::vector<CollisionRecord>& queue)
{
    return new ContactMessage(queue);
}

KitUserNotify* CreateBrokenJointMessage(std::vector<BrokenJointRecord>& queue)
{
    return new BrokenJointMessage(queue);
}

void SetJointBrokenFunction(JointBrokenFunction* function)
{
    gJointBroken = function;
}

void DeliverPhysicsMessages(std::vector<TriggerRecord>& triggers, std::vector<CollisionRecord>& collisions,
                            std::vector<BrokenJointRecord>& brokenJoints)
{
    // Handlers may queue nothing new (the kit only reports while it steps), so walk by index.
    for (size_t i = 0; i < triggers.size(); i++)
    {
        const TriggerRecord record = triggers[i];
        // Chosen once, so both sides receive the same message.
        const MessageIdentifier& message = TriggerMessageFor(record.status);
        if (record.trigger && record.other)
            if (GameObject* go = record.trigger->GetGameObjectPtr())
                go->SendMessage(message, MessageData::ObjectOfClass(record.other, ClassID(Collider)));
        // Reads the queue entry again instead of the copy: the first handler may have led to
        // ForgetQueuedPhysicsRecords nulling a pointer there, which the copy would not show.
        if (triggers[i].trigger && triggers[i].other)
            if (GameObject* go = ReceiverOf(triggers[i].other->GetRigidbody(), triggers[i].other))
                go->SendMessage(message, MessageData::ObjectOfClass(triggers[i].trigger, ClassID(Collider)));
    }
    triggers.clear();

    static const MessageIdentifier* const kCollisionMessages[3] = {&kOnCollisionEnter, &kOnCollisionExit,
                                                                   &kOnCollisionStay};
    // Bits matching the message table above. A record may carry several: events 10 is 2 | 8, which
    // sends enter and then stay.
    static const uint32_t kCollisionBits[3] = {2, 4, 8};
    for (size_t i = 0; i < collisions.size(); i++)
        for (int m = 0; m < 3; m++)
        {
            if (!(collisions[i].events & kCollisionBits[m]))
                continue;
            for (int side = 0; side < 2; side++)
            {
                // Handlers get a pointer to the queued record itself, so it must stay in place
                // during the call. The flipped flag tells them which side they are on, and
                // pointers nulled by the first side's handler are seen by the second.
                CollisionRecord& record = collisions[i];
                record.flipped = side == 1;
                if (GameObject* go = ReceiverOf(record.bodies[side], record.colliders[side]))
                    go->SendMessage(*kCollisionMessages[m],
                                    MessageData::Record(&record, kCollisionMessageParameter));
            }
        }
    collisions.clear();

    for (size_t i = 0; i < brokenJoints.size(); i++)
    {
        const BrokenJointRecord record = brokenJoints[i];
        Component* joint = dynamic_cast<Component*>(Object::IDToPointerNoLock(record.joint));
        // An inactive object gets no message, but its joint is still destroyed below.
        if (joint && joint->GetGameObjectPtr() && joint->GetGameObjectPtr()->IsActive())
            joint->GetGameObjectPtr()->SendMessage(kOnJointBreak, MessageData::Float(record.breakForce));
        // Looked up a second time because the handler may already have destroyed the joint.
        joint = dynamic_cast<Component*>(Object::IDToPointerNoLock(record.joint));
        if (joint && joint->GetGameObjectPtr())
        {
            // The joint is destroyed at once, so the ban that FixedUpdate sets around delivery is
            // lifted for this call and then restored.
            SetDisallowImmediateDestruction(false);
            DestroyObjectHighLevel(joint, true);
            SetDisallowImmediateDestruction(true);
        }
    }
    brokenJoints.clear();
}

// Nulls matching pointers but leaves the records in place, so the indices that
// DeliverPhysicsMessages is walking stay valid if this runs from a handler.
void ForgetQueuedPhysicsRecords(const Object& object)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        return;
    for (TriggerRecord& record : manager->GetTriggerQueue())
    {
        if (record.trigger == &object)
            record.trigger = nullptr;
        if (record.other == &object)
            record.other = nullptr;
    }
    for (CollisionRecord& record : manager->GetCollisionQueue())
    {
        for (int side = 0; side < 2; side++)
        {
            if (record.bodies[side] == &object)
                record.bodies[side] = nullptr;
            if (record.colliders[side] == &object)
                record.colliders[side] = nullptr;
        }
        // Contact points keep their own collider pointers, which can differ from the pair's
        // first-shape colliders, so they are searched as well.
        for (ContactPointRecord& contact : record.contacts)
            for (Collider*& collider : contact.colliders)
                if (collider == &object)
                    collider = nullptr;
    }
}

void RunClothPass(std::vector<PhysicsScene*>& clothScenes, float smoothedTime)
{
    bool anyCloth = false;
    for (PhysicsScene* scene : clothScenes)
        if (scene)
        {
            anyCloth = true;
            scene->Simulate(smoothedTime);
        }
    // The skinned mesh update runs after all cloth scenes have stepped, and only if there was one;
    // the copy to vertex buffers runs either way.
    if (anyCloth)
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(false);
    SkinnedMeshRenderer::CopyCPUSkinsToVertexBuffers();
}
