#pragma once

// The kit's inside: one Bullet world per scene, and the bookkeeping of the reports. Included by the kit's
// own sources only.

#include "Platform/PhysicsKit/PhysicsKit.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <unordered_map>

// Collision objects carry what they stand for: user index 1 an actor's body (user pointer the actor),
// 2 a trigger shape's own object (user pointer the shape).
enum
{
    kKitObjectBody = 1,
    kKitObjectTrigger = 2,
};

// An actor's Bullet body with what the queries read at once: whether the actor is dynamic, and its shape when
// the body holds exactly one (no compound).
struct KitBody : btRigidBody
{
    explicit KitBody(const btRigidBody::btRigidBodyConstructionInfo& info) : btRigidBody(info) {}
    PhysicsShape* singleShape = nullptr;
    bool dynamic = false;
};

inline btVector3 ToBt(const Vector3f& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline Vector3f FromBt(const btVector3& v)
{
    return Vector3f(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternionf& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternionf FromBt(const btQuaternion& q)
{
    return Quaternionf(q.x(), q.y(), q.z(), q.w());
}
inline btTransform ToBt(const KitPose& pose)
{
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline KitPose FromBt(const btTransform& t)
{
    return KitPose(FromBt(t.getRotation()), FromBt(t.getOrigin()));
}

struct KitPairKey
{
    const void* a;
    const void* b;
    bool operator==(const KitPairKey& o) const { return a == o.a && b == o.b; }
};
struct KitPairKeyHash
{
    size_t operator()(const KitPairKey& k) const
    {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};

// The broadphase's pair test: never an actor with itself, never two bodies without a dynamic one, never
// two triggers; shape groups through the scene's table.
struct KitOverlapFilter : btOverlapFilterCallback
{
    PhysicsScene* scene = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsSceneWorld
{
    explicit PhysicsSceneWorld(PhysicsScene& owner);
    ~PhysicsSceneWorld();

    // The shape a contact point names on one side of a manifold, or null.
    static PhysicsShape* ShapeOfObject(const btCollisionObject* object, int childIndex);
    static PhysicsActor* ActorOfObject(const btCollisionObject* object);
    // Whether two shapes' groups collide (and neither is a trigger paired with a trigger).
    bool ShapesCollide(const PhysicsShape& a, const PhysicsShape& b) const;
    // Compares this step's touching pairs with the last step's and calls the reports.
    void Report(float elapsed);
    void ForgetShape(const PhysicsShape& shape);
    void ForgetActor(const PhysicsActor& actor);
    void BreakJoints(float elapsed);
    // The length a ray needs to pass every object from the origin, at most maxDistance.
    float RayLength(const btVector3& origin, float maxDistance) const;

    // Pools of kKitPoolSize manifolds and collision algorithms; past them the dispatcher takes the heap. The
    // library's own 4096 each were megabytes of fresh pages for every scene, and the physics manager makes a new
    // scene at every level change.
    static constexpr int kKitPoolSize = 64;
    static btDefaultCollisionConstructionInfo PoolSizes()
    {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kKitPoolSize;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kKitPoolSize;
        return info;
    }

    PhysicsScene& scene;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    KitOverlapFilter filter;

    struct TouchState
    {
        PhysicsShape* shapes[2];
        uint32_t step;
    };
    // Touching shape pairs of the last step (first shape the pair's first), by pair; and trigger pairs.
    std::unordered_map<KitPairKey, TouchState, KitPairKeyHash> contacts;
    std::unordered_map<KitPairKey, TouchState, KitPairKeyHash> triggers;
    std::vector<KitContactPair> pendingPairs;
};

inline PhysicsActor* PhysicsSceneWorld::ActorOfObject(const btCollisionObject* object)
{
    if (object->getUserIndex() == kKitObjectBody)
        return static_cast<PhysicsActor*>(object->getUserPointer());
    if (object->getUserIndex() == kKitObjectTrigger)
        return &static_cast<PhysicsShape*>(object->getUserPointer())->GetActor();
    return nullptr;
}

inline PhysicsShape* PhysicsSceneWorld::ShapeOfObject(const btCollisionObject* object, int childIndex)
{
    if (object->getUserIndex() == kKitObjectTrigger)
        return static_cast<PhysicsShape*>(object->getUserPointer());
    if (object->getUserIndex() != kKitObjectBody)
        return nullptr;
    const std::vector<PhysicsShape*>& shapes =
        static_cast<const PhysicsActor*>(object->getUserPointer())->m_BodyShapes;
    if (shapes.empty())
        return nullptr;
    return shapes[childIndex >= 0 && size_t(childIndex) < shapes.size() ? size_t(childIndex) : 0];
}

// The kit's Bullet allocation hooks route to the SDK's allocator (or the engine's under the physics label).
void InstallKitAllocationHooks();
