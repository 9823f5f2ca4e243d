/*
 * Runs a Bullet world behind a scene interface and turns Bullet's contact manifolds into contact
 * and trigger reports. Simulate applies kinematic targets and joint limits, steps Bullet, copies
 * the resulting poses back to the actors, breaks joints and then reports. The overlap filter
 * decides earlier which pairs may produce manifolds at all. Two maps remember the touching pairs
 * between steps, and comparing their step numbers with the current one tells start, stay and end
 * apart. Shapes and actors must be forgotten here before they are destroyed, since those maps hold
 * plain pointers.
 */
#include "Platform/PhysicsKit/PhysicsKitWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace
{
// Compound children: their shapes carry the kit shape as user pointer.
bool KitChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b)
{
    // The Bullet callbacks are plain global functions with no context argument, so the world is
    // found through the shape's own actor. A child without a user pointer is let through.
    const PhysicsShape* sa = static_cast<const PhysicsShape*>(a->getUserPointer());
    const PhysicsShape* sb = static_cast<const PhysicsShape*>(b->getUserPointer());
    if (sa == nullptr || sb == nullptr)
        return true;
    const PhysicsSceneWorld& world = sa->GetActor().GetScene().GetWorld();
    return world.ShapesCollide(*sa, *sb);
}

// Contact points up to this far apart still count as touching. A gap of 0.005 is reported as a
// contact, while a trigger needs a distance of zero or less.
const float kTouchDistance = 0.01f;
} // namespace

bool KitOverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    const btCollisionObject* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const btCollisionObject* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    PhysicsActor* actorA = PhysicsSceneWorld::ActorOfObject(a);
    PhysicsActor* actorB = PhysicsSceneWorld::ActorOfObject(b);
    // Objects of the same actor never pair, which keeps an actor's trigger objects from reacting
    // to its own body.
    if (actorA == nullptr || actorB == nullptr || actorA == actorB)
        return false;
    const bool triggerA = a->getUserIndex() == kKitObjectTrigger;
    const bool triggerB = b->getUserIndex() == kKitObjectTrigger;
    if (triggerA && triggerB)
        return false;
    const bool movingA = actorA->IsDynamic(), movingB = actorB->IsDynamic();
    // Two actors that are not dynamic are dropped even if one object is a trigger, so a static
    // trigger sees dynamic actors but not static ones.
    if (!movingA && !movingB)
        return false;
    // Kinematic actors count as dynamic above, so a kinematic body can still set off a trigger.
    // Two kinematic bodies, or a kinematic and a static one, get no contacts.
    if (!triggerA && !triggerB)
    {
        // Contacts need a body that the solver moves.
        const bool simulatedA = movingA && !actorA->ReadBodyFlag(kKitKinematic);
        const bool simulatedB = movingB && !actorB->ReadBodyFlag(kKitKinematic);
        if (!simulatedA && !simulatedB)
            return false;
    }
    // Single-shape objects are tested by group here; compounds test their children.
    const PhysicsShape* shapeA = PhysicsSceneWorld::ShapeOfObject(a, 0);
    const PhysicsShape* shapeB = PhysicsSceneWorld::ShapeOfObject(b, 0);
    const bool singleA = a->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE;
    const bool singleB = b->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE;
    if (singleA && singleB && shapeA && shapeB)
        return scene->GetWorld().ShapesCollide(*shapeA, *shapeB);
    // A compound can hold shapes of several groups, so the pair is kept and KitChildShapesCollide
    // decides for each pair of children.
    return true;
}

PhysicsSceneWorld::PhysicsSceneWorld(PhysicsScene& owner)
    : scene(owner), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
{
    // The filter is given its scene before it is installed, because it reads the group table
    // through that pointer. The scene may still be under construction at this point, so its
    // address is stored and nothing is read from it.
    filter.scene = &owner;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // These callbacks are global to Bullet and shared by all worlds. Setting them again for each
    // new world is harmless because they are the same function every time.
    gCompoundChildShapePairCallback = &KitChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &KitChildShapesCollide;
}

PhysicsSceneWorld::~PhysicsSceneWorld() = default;

bool PhysicsSceneWorld::ShapesCollide(const PhysicsShape& a, const PhysicsShape& b) const
{
    if (a.GetFlag(kKitTriggerEnable) && b.GetFlag(kKitTriggerEnable))
        return false;
    // The mask keeps the group within the 32 rows of the table, so group 33 is looked up as group
    // 1.
    return scene.GetGroupCollisionFlag(a.GetGroup() & 31, b.GetGroup() & 31);
}

// Shortens a ray to what could possibly be hit: the distance from the origin to the farthest
// corner of the broadphase bounds, plus a margin of 1. With bounds from -1 to 1 on each axis and
// the origin at the centre, the reach is about 1.73 + 1 = 2.73, so a length of 1000 becomes 2.73.
float PhysicsSceneWorld::RayLength(const btVector3& origin, float maxDistance) const
{
    btVector3 min, max;
    broadphase.getBroadphaseAabb(min, max);
    float reach = 0.0f;
    for (int i = 0; i < 8; i++)
    {
        // The three low bits of the counter pick the maximum or minimum on each axis: 5 is binary
        // 101 and gives maximum x, minimum y and maximum z.
        const btVector3 corner((i & 1) ? max.x() : min.x(), (i & 2) ? max.y() : min.y(),
                               (i & 4) ? max.z() : min.z());
        reach = std::max(reach, float((corner - origin).length()));
    }
    reach += 1.0f;
    // If the bounds are so large that the reach is infinite, the caller's distance is returned
    // unchanged.
    return std::isfinite(reach) ? std::min(maxDistance, reach) : maxDistance;
}

// Must run before the shape is destroyed, because the leave pass in Report calls GetFlag on the
// remembered shapes. The dropped entry produces no leave event.
void PhysicsSceneWorld::ForgetShape(const PhysicsShape& shape)
{
    auto erase = [&](std::unordered_map<KitPairKey, TouchState, KitPairKeyHash>& pairs)
    {
        for (auto it = pairs.begin(); it != pairs.end();)
            if (it->second.shapes[0] == &shape || it->second.shapes[1] == &shape)
                it = pairs.erase(it);
            else
                ++it;
    };
    erase(contacts);
    erase(triggers);
}

// Drops the actor's pairs without an end-touch report. Left in place, they would make the next
// Report read the group of a destroyed actor.
void PhysicsSceneWorld::ForgetActor(const PhysicsActor& actor)
{
    for (auto it = contacts.begin(); it != contacts.end();)
        if (it->first.a == &actor || it->first.b == &actor)
            it = contacts.erase(it);
        else
            ++it;
}

// Works in three passes: gather the manifolds into actor pairs and trigger overlaps, compare the
// actor pairs with the remembered contacts, then do the same for triggers. User callbacks run
// after the map they depend on has been updated, so no map is being iterated while user code runs.
void PhysicsSceneWorld::Report(float elapsed)
{
    const uint32_t step = scene.m_StepCount;
    struct Touching
    {
        KitContactPair pair;
        bool any = false;
    };
    std::unordered_map<KitPairKey, size_t, KitPairKeyHash> pairIndex;
    std::vector<Touching> touching;
    std::vector<std::pair<PhysicsShape*, PhysicsShape*>> overlaps;

    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; m++)
    {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0)
            continue;
        const btCollisionObject* objects[2] = {manifold->getBody0(), manifold->getBody1()};
        const bool trigger0 = objects[0]->getUserIndex() == kKitObjectTrigger;
        const bool trigger1 = objects[1]->getUserIndex() == kKitObjectTrigger;
        if (trigger0 || trigger1)
        {
            bool overlapping = false;
            // Bullet keeps points whose surfaces are still slightly apart, so a manifold with
            // contacts does not prove an overlap. At least one point must have a distance of zero
            // or less.
            for (int p = 0; p < count && !overlapping; p++)
                overlapping = manifold->getContactPoint(p).getDistance() <= 0.0f;
            if (!overlapping)
                continue;
            const btManifoldPoint& cp = manifold->getContactPoint(0);
            PhysicsShape* s0 = ShapeOfObject(objects[0], cp.m_index0);
            PhysicsShape* s1 = ShapeOfObject(objects[1], cp.m_index1);
            // The trigger shape is stored first, whichever body it was. The later passes rely on
            // this when they read the report flags from the first shape.
            if (s0 && s1)
                overlaps.emplace_back(trigger0 ? s0 : s1, trigger0 ? s1 : s0);
            continue;
        }
        PhysicsActor* actors[2] = {ActorOfObject(objects[0]), ActorOfObject(objects[1])};
        if (!actors[0] || !actors[1])
            continue;
        // Ordering the two addresses gives both body orders the same key, so all manifolds between
        // two actors end up in one entry.
        const KitPairKey key{actors[0] < actors[1] ? actors[0] : actors[1],
                             actors[0] < actors[1] ? actors[1] : actors[0]};
        auto found = pairIndex.find(key);
        if (found == pairIndex.end())
        {
            found = pairIndex.emplace(key, touching.size()).first;
            touching.emplace_back();
            touching.back().pair.actors[0] = actors[0];
            touching.back().pair.actors[1] = actors[1];
        }
        Touching& entry = touching[found->second];
        // The first manifold fixes the actor order of the entry. A later manifold may list the
        // same actors the other way round, and its shapes, normal and position must then be
        // flipped to match.
        const bool swapped = entry.pair.actors[0] != actors[0];
        for (int p = 0; p < count; p++)
        {
            const btManifoldPoint& cp = manifold->getContactPoint(p);
            if (cp.getDistance() > kTouchDistance)
                continue;
            PhysicsShape* s0 = ShapeOfObject(objects[0], cp.m_index0);
            PhysicsShape* s1 = ShapeOfObject(objects[1], cp.m_index1);
            if (swapped)
                std::swap(s0, s1);
            KitContactStreamPair* streamPair = nullptr;
            // A linear search keeps one stream pair for each pair of shapes, and several manifolds
            // may add points to it.
            for (KitContactStreamPair& existing : entry.pair.stream)
                if (existing.shapes[0] == s0 && existing.shapes[1] == s1)
                    streamPair = &existing;
            if (streamPair == nullptr)
            {
                entry.pair.stream.emplace_back();
                streamPair = &entry.pair.stream.back();
                streamPair->shapes[0] = s0;
                streamPair->shapes[1] = s1;
                streamPair->patches.emplace_back();
                streamPair->patches.back().normal = Vector3f(0, 0, 0);
            }
            // Bullet's normal points from the manifold's second body to its first.
            const Vector3f normal = FromBt(cp.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            KitContactPatch& patch = streamPair->patches.back();
            // The patch keeps the normal of its first point, and later points do not change it.
            patch.normal = patch.points.empty() ? normal : patch.normal;
            // The chosen position lies on the entry's first actor in either manifold order.
            const Vector3f position = FromBt(swapped ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
            patch.points.push_back({position, cp.getDistance()});
            // Bullet stores impulses, and dividing by the step time gives a force: an impulse of
            // 0.2 over 0.02 is 10. A zero-length step would divide by zero, so its force sums are
            // left alone.
            if (elapsed > 0.0f)
            {
                entry.pair.sumNormalForce += normal * (cp.m_appliedImpulse / elapsed);
                entry.pair.sumFrictionForce +=
                    (FromBt(cp.m_lateralFrictionDir1) * cp.m_appliedImpulseLateral1 +
                     FromBt(cp.m_lateralFrictionDir2) * cp.m_appliedImpulseLateral2) *
                    ((swapped ? -1.0f : 1.0f) / elapsed);
            }
            // Set once a point passes the distance test. An entry whose points were all too far
            // apart stays false and is skipped below, so it counts as not touching.
            entry.any = true;
        }
    }

    // Contact reports: start for new pairs, touch while touching, end for pairs that stopped.
    pendingPairs.clear();
    std::vector<uint32_t> pendingEvents;
    for (Touching& entry : touching)
    {
        if (!entry.any)
            continue;
        PhysicsActor* a = entry.pair.actors[0];
        PhysicsActor* b = entry.pair.actors[1];
        const KitPairKey key{a < b ? a : b, a < b ? b : a};
        auto last = contacts.find(key);
        // A new pair gets both the touch and the start event in its first step, and later steps
        // get touch alone.
        uint32_t events = kKitNotifyOnTouch;
        if (last == contacts.end())
        {
            events |= kKitNotifyOnStartTouch;
            last = contacts.emplace(key, TouchState{{nullptr, nullptr}, step}).first;
        }
        // In the contacts map the shape slots carry actor pointers. They must be cast back to
        // PhysicsActor before use, as the end pass below does.
        last->second.shapes[0] = reinterpret_cast<PhysicsShape*>(a);
        last->second.shapes[1] = reinterpret_cast<PhysicsShape*>(b);
        last->second.step = step;
        // The mask is applied after the pair has been recorded. A pair whose groups ask for no
        // events is still tracked, and enabling flags later gives touch events without a start.
        events &= scene.GetActorGroupPairFlags(a->GetGroup(), b->GetGroup());
        if (events != 0)
        {
            pendingPairs.push_back(std::move(entry.pair));
            pendingEvents.push_back(events);
        }
    }
    for (auto it = contacts.begin(); it != contacts.end();)
    {
        // A pair seen in this step was stamped above. An older stamp means that it stopped
        // touching, so it is reported as ended and removed.
        if (it->second.step == step)
        {
            ++it;
            continue;
        }
        PhysicsActor* a = reinterpret_cast<PhysicsActor*>(it->second.shapes[0]);
        PhysicsActor* b = reinterpret_cast<PhysicsActor*>(it->second.shapes[1]);
        const uint32_t events =
            kKitNotifyOnEndTouch & scene.GetActorGroupPairFlags(a->GetGroup(), b->GetGroup());
        if (events != 0)
        {
            // An end report carries the two actors but no contact points.
            KitContactPair pair;
            pair.actors[0] = a;
            pair.actors[1] = b;
            pendingPairs.push_back(std::move(pair));
            pendingEvents.push_back(events);
        }
        it = contacts.erase(it);
    }
    // The report calls come after both loops, and they take events by index, so the two vectors
    // must grow together.
    if (KitContactReport* report = scene.GetUserContactReport())
        for (size_t i = 0; i < pendingPairs.size(); i++)
            report->OnContactNotify(pendingPairs[i], pendingEvents[i]);

    // Trigger reports: enter, stay, leave.
    std::vector<std::pair<std::pair<PhysicsShape*, PhysicsShape*>, uint32_t>> triggerEvents;
    for (const auto& overlap : overlaps)
    {
        const KitPairKey key{overlap.first, overlap.second};
        auto last = triggers.find(key);
        uint32_t status = kKitTriggerOnStay;
        if (last == triggers.end())
        {
            status = kKitTriggerOnEnter;
            last = triggers.emplace(key, TouchState{{overlap.first, overlap.second}, step}).first;
        }
        else if (last->second.step == step)
            continue;
        last->second.step = step;
        // The flag is looked up on the trigger shape. If it does not ask for this status, the
        // overlap is still remembered and can later produce a stay or leave event.
        if (overlap.first->GetFlag(status))
            triggerEvents.push_back({overlap, status});
    }
    for (auto it = triggers.begin(); it != triggers.end();)
    {
        if (it->second.step == step)
        {
            ++it;
            continue;
        }
        if (it->second.shapes[0]->GetFlag(kKitTriggerOnLeave))
            triggerEvents.push_back({{it->second.shapes[0], it->second.shapes[1]}, kKitTriggerOnLeave});
        it = triggers.erase(it);
    }
    if (KitTriggerReport* report = scene.GetUserTriggerReport())
        for (const auto& e : triggerEvents)
            report->OnTrigger(*e.first.first, *e.first.second, e.second);
}

// ---------------------------------------------------------------------------------------------------

PhysicsScene::PhysicsScene(const KitSceneDesc& desc) : m_World(new PhysicsSceneWorld(*this))
{
    // Every group collides with every other, and with itself, until a flag is cleared.
    for (uint32_t& row : m_GroupCollision)
        row = 0xFFFFFFFFu;
    // Material 0 always exists. GetMaterial falls back to it for an unknown index, and the first
    // material a caller creates gets index 1.
    m_Materials.push_back(KitMaterialDesc());
    SetGravity(desc.gravity);
    m_World->world.getSolverInfo().m_numIterations = 10;
}

PhysicsScene::~PhysicsScene()
{
    // Joints go before the actors they connect. Both loops end because each release call must take
    // its object out of the list.
    while (!m_Joints.empty())
        ReleaseJoint(*m_Joints.back());
    while (!m_Actors.empty())
        ReleaseActor(*m_Actors.back());
}

void PhysicsScene::ReportError(const char* message) const
{
    GetDynamicsSDK()->ReportError(kKitErrorInvalidParameter, message,
                                  "Platform/PhysicsKit/PhysicsKitScene.cpp", 0);
}

void PhysicsScene::SetGravity(const Vector3f& gravity)
{
    // Bullet's setter also writes the new gravity into bodies in the world, so the flags of each
    // dynamic actor are applied after it, not before.
    m_World->world.setGravity(ToBt(gravity));
    for (PhysicsActor* actor : m_Actors)
        if (actor->m_Dynamic)
            actor->ApplyBodyFlags();
}

Vector3f PhysicsScene::GetGravity() const
{
    return FromBt(m_World->world.getGravity());
}

void PhysicsScene::SetTiming(float, int, int)
{
    // Each Simulate is one step of the time it is given.
}

void PhysicsScene::SetSolverSeed(unsigned seed)
{
    m_World->solver.setRandSeed(seed);
}

unsigned PhysicsScene::GetSolverSeed() const
{
    return unsigned(m_World->solver.getRandSeed());
}

uint16_t PhysicsScene::CreateMaterial(const KitMaterialDesc& desc)
{
    m_Materials.push_back(desc);
    return uint16_t(m_Materials.size() - 1);
}

void PhysicsScene::LoadMaterialFromDesc(uint16_t index, const KitMaterialDesc& desc)
{
    if (index < m_Materials.size())
        m_Materials[index] = desc;
}

KitMaterialDesc PhysicsScene::GetMaterial(uint16_t index) const
{
    return index < m_Materials.size() ? m_Materials[index] : m_Materials[0];
}

void PhysicsScene::SetGroupCollisionFlag(int group1, int group2, bool enable)
{
    if (group1 < 0 || group1 > 31 || group2 < 0 || group2 > 31)
        return;
    if (enable)
    {
        // Both rows are written so that the order of the groups does not matter. Disabling 2 and 5
        // clears bit 5 in row 2 and bit 2 in row 5.
        m_GroupCollision[group1] |= 1u << group2;
        m_GroupCollision[group2] |= 1u << group1;
    }
    else
    {
        m_GroupCollision[group1] &= ~(1u << group2);
        m_GroupCollision[group2] &= ~(1u << group1);
    }
}

bool PhysicsScene::GetGroupCollisionFlag(int group1, int group2) const
{
    if (group1 < 0 || group1 > 31 || group2 < 0 || group2 > 31)
        return false;
    return (m_GroupCollision[group1] >> group2) & 1;
}

void PhysicsScene::SetActorGroupPairFlags(int group1, int group2, uint32_t flags)
{
    // Actor groups run from 0 to 2, unlike the 32 shape groups. Anything else is ignored here and
    // reads back as no flags.
    if (group1 < 0 || group1 > 2 || group2 < 0 || group2 > 2)
        return;
    m_ActorGroupPairs[group1][group2] = flags;
    m_ActorGroupPairs[group2][group1] = flags;
}

uint32_t PhysicsScene::GetActorGroupPairFlags(int group1, int group2) const
{
    if (group1 < 0 || group1 > 2 || group2 < 0 || group2 > 2)
        return 0;
    return m_ActorGroupPairs[group1][group2];
}

void PhysicsScene::Simulate(float elapsed)
{
    // The negated comparison also catches NaN, which a plain test for less than zero would let
    // through.
    if (!(elapsed >= 0.0f) || !std::isfinite(elapsed))
    {
        ReportError("Scene::simulate: elapsedTime must be nonnegative and finite!");
        return;
    }
    // Raised before the step so that Report stamps pairs with a number that no earlier entry
    // carries.
    m_StepCount++;
    m_LastStep = elapsed;
    PhysicsSDK& sdk = *GetDynamicsSDK();
    // Clamping at zero keeps a negative parameter from turning into NaN under the square root.
    const float sleepLinear = std::sqrt(std::max(0.0f, sdk.GetParameter(2)));
    const float sleepAngular = std::sqrt(std::max(0.0f, sdk.GetParameter(3)));
    const float maxAngular = sdk.GetParameter(7);
    for (PhysicsActor* actor : m_Actors)
    {
        if (!actor->m_Dynamic)
            continue;
        btRigidBody* body = actor->m_Body;
        body->setSleepingThresholds(sleepLinear, sleepAngular);
        if (actor->ReadBodyFlag(kKitKinematic) && actor->m_HasKinematicTarget)
        {
            // The target is a pose of the actor, while Bullet moves the body frame, so the frame
            // is multiplied in here and taken out again after the step.
            const btTransform target = ToBt(actor->m_KinematicTarget * actor->BodyFrame());
            if (elapsed > 0.0f)
            {
                btVector3 linear, angular;
                // The velocity comes from the difference between the current and target
                // transforms, so it must be computed before the transform is overwritten. Moving
                // 0.1 in a step of 0.02 gives 5.
                btTransformUtil::calculateVelocity(body->getWorldTransform(), target, elapsed, linear,
                                                   angular);
                body->setLinearVelocity(linear);
                body->setAngularVelocity(angular);
            }
            actor->m_Pose = actor->m_KinematicTarget;
            body->setWorldTransform(target);
            body->setInterpolationWorldTransform(target);
            m_World->world.updateSingleAabb(body);
            // A target lasts for one step. Without a new one, the next step takes the branch below
            // and sets the velocities to zero.
            actor->m_HasKinematicTarget = false;
            actor->SyncTriggerObjects();
        }
        else if (actor->ReadBodyFlag(kKitKinematic))
        {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    for (PhysicsJoint* joint : m_Joints)
        if (joint->m_Constraint && elapsed > 0.0f)
        {
            // Bullet has a single breaking threshold, given as an impulse, so the smaller limit is
            // multiplied by the step time: 100 over 0.02 becomes 2. It depends on the step length
            // and is therefore set again before each step.
            const float limit = std::min(joint->m_Desc.maxForce, joint->m_Desc.maxTorque);
            joint->m_Constraint->setBreakingImpulseThreshold(limit >= kKitMaxFloat ? SIMD_INFINITY
                                                                                   : limit * elapsed);
        }
    // Zero substeps makes Bullet take exactly one step of the given length. With no time to pass,
    // collision detection alone runs, so contacts and triggers are still refreshed.
    if (elapsed > 0.0f)
        m_World->world.stepSimulation(elapsed, 0, elapsed);
    else
        m_World->world.performDiscreteCollisionDetection();
    for (PhysicsActor* actor : m_Actors)
    {
        if (!actor->m_Dynamic)
            continue;
        btRigidBody* body = actor->m_Body;
        // The spin is scaled down to the limit with its axis unchanged. A limit of zero or less
        // turns the clamp off.
        if (maxAngular > 0.0f && body->getAngularVelocity().length() > maxAngular)
            body->setAngularVelocity(body->getAngularVelocity().normalized() * maxAngular);
        // Multiplying by the inverse body frame undoes the conversion used for kinematic targets
        // and gives back the actor's own pose.
        actor->m_Pose = FromBt(body->getWorldTransform()) * actor->BodyFrame().Inverse();
        actor->SyncTriggerObjects();
    }
    m_World->BreakJoints(elapsed);
    // Comes last so that reports see the poses of the finished step.
    m_World->Report(elapsed);
}

bool PhysicsScene::FetchResults(bool)
{
    // Simulate has finished all its work by the time it returns, so there is never anything to
    // wait for.
    return true;
}

void PhysicsScene::ForgetShape(PhysicsShape& shape)
{
    m_World->ForgetShape(shape);
}

void PhysicsScene::ForgetActor(PhysicsActor& actor)
{
    m_World->ForgetActor(actor);
}
