#pragma once

// The physics kit's value types, descriptions and callback interfaces.

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <cmath>
#include <cstdint>
#include <vector>

class PhysicsActor;
class PhysicsShape;
class PhysicsJoint;
class PhysicsConvexMesh;
class PhysicsTriangleMesh;
class PhysicsCCDSkeleton;

// A rigid pose: rotation, then translation.
struct KitPose
{
    Quaternionf rotation = Quaternionf::identity();
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);

    KitPose() = default;
    KitPose(const Quaternionf& q, const Vector3f& p) : rotation(q), position(p) {}
    Vector3f Apply(const Vector3f& v) const { return position + rotation * v; }
    KitPose operator*(const KitPose& o) const { return KitPose(rotation * o.rotation, Apply(o.position)); }
    bool IsFinite() const
    {
        const float values[7] = {rotation.x, rotation.y, rotation.z, rotation.w,
                                 position.x, position.y, position.z};
        for (float v : values)
            if (!std::isfinite(v))
                return false;
        return true;
    }
    KitPose Inverse() const
    {
        const Quaternionf inv = Conjugate(rotation);
        return KitPose(inv, inv * -position);
    }
};

enum KitShapeType
{
    kKitShapeSphere = 1,
    kKitShapeBox = 2,
    kKitShapeCapsule = 3,
    kKitShapeConvex = 5,
    kKitShapeTriangleMesh = 6,
};

enum KitShapeFlags
{
    kKitTriggerOnEnter = 1,
    kKitTriggerOnLeave = 2,
    kKitTriggerOnStay = 4,
    kKitTriggerEnable = 7,
    kKitDisableRaycasting = 0x40,
    kKitDynamicDynamicCCD = 0x2000,
};

enum KitBodyFlags
{
    kKitDisableGravity = 0x01,
    kKitFrozenFlags = 0x7E,
    kKitKinematic = 0x80,
};

enum KitContactEvents
{
    kKitNotifyOnStartTouch = 2,
    kKitNotifyOnEndTouch = 4,
    kKitNotifyOnTouch = 8,
};

enum KitForceMode
{
    kKitForce = 0,
    kKitImpulse = 1,
    kKitVelocityChange = 2,
    kKitSmoothImpulse = 3,
    kKitSmoothVelocityChange = 4,
    kKitAcceleration = 5,
};

// Which shapes a query sees: 1 static, 2 dynamic, 3 both.
enum KitShapesType
{
    kKitStaticShapes = 1,
    kKitDynamicShapes = 2,
    kKitAllShapes = 3,
};

// Error codes of the output stream.
enum KitErrorCode
{
    kKitErrorInvalidParameter = 1,
    kKitErrorInvalidOperation = 2,
    kKitErrorStaticActorMoved = 206,
};

// The largest finite float: what an infinite break force or ray distance becomes.
constexpr float kKitMaxFloat = 3.4028235e38f;

struct KitMaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    uint32_t flags = 0;
};

struct KitShapeDesc
{
    int type = kKitShapeBox;
    KitPose localPose;
    uint32_t flags = 0;
    uint16_t group = 0;
    uint16_t materialIndex = 0;
    void* userData = nullptr;
    Vector3f dimensions = Vector3f(1.0f, 1.0f, 1.0f); // box half extents
    float radius = 1.0f;                              // sphere, capsule
    float height = 1.0f;                              // capsule cylinder
    PhysicsConvexMesh* convexMesh = nullptr;
    PhysicsTriangleMesh* triangleMesh = nullptr;
    uint32_t meshFlags = 0;
    PhysicsCCDSkeleton* ccdSkeleton = nullptr;

    // Finite pose; positive radius and height; non-negative box extents; a mesh for the mesh kinds.
    bool IsValid() const;
};

struct KitBodyDesc
{
    Vector3f massSpaceInertia = Vector3f(0.0f, 0.0f, 0.0f);
    float mass = 0.0f;
    KitPose massLocalPose;
    Vector3f linearVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f angularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    uint32_t flags = 0;
    int solverIterationCount = 4;
    bool sleeping = false;
};

struct KitActorDesc
{
    const KitBodyDesc* body = nullptr; // null: a static actor
    std::vector<KitShapeDesc> shapes;
    KitPose globalPose;
    void* userData = nullptr;
    uint16_t group = 0;
};

struct KitJointLimit
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

enum KitRevoluteFlags
{
    kKitRevoluteLimitEnabled = 1,
    kKitRevoluteMotorEnabled = 2,
    kKitRevoluteSpringEnabled = 4,
};

enum KitJointState
{
    kKitJointUnbound = 0,
    kKitJointSimulating = 1,
    kKitJointBroken = 2,
};

struct KitRevoluteJointDesc
{
    PhysicsActor* actors[2] = {nullptr, nullptr}; // a null second actor is the world
    Vector3f localAnchor[2] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    Vector3f localAxis[2] = {Vector3f(1, 0, 0), Vector3f(1, 0, 0)};
    Vector3f localNormal[2] = {Vector3f(0, 1, 0), Vector3f(0, 1, 0)};
    float maxForce = kKitMaxFloat;
    float maxTorque = kKitMaxFloat;
    void* userData = nullptr;
    uint32_t flags = 0;
    KitJointLimit limitLow, limitHigh;
    float motorVelocity = 0.0f, motorMaxForce = 0.0f;
    bool motorFreeSpin = false;
    float spring = 0.0f, damper = 0.0f, springTarget = 0.0f;

    // An actor 0 that is dynamic, unit axes and normals, non-negative break values.
    bool IsValid() const;
};

struct KitRaycastHit
{
    PhysicsShape* shape = nullptr;
    Vector3f worldImpact = Vector3f(0, 0, 0);
    Vector3f worldNormal = Vector3f(0, 0, 0);
    uint32_t faceID = 0;
    float distance = 0.0f;
    float u = 0.0f, v = 0.0f;
};

// Receives every hit of an all-hits query; false stops the query.
class KitRaycastReport
{
public:
    virtual ~KitRaycastReport() = default;
    virtual bool OnHit(const KitRaycastHit& hit) = 0;
};

// One shape pair of a contact report with its points; flags 0x08 and 0x10 mark the first or second
// shape as deleted.
struct KitContactPoint
{
    Vector3f position;
    float separation;
};
struct KitContactPatch
{
    Vector3f normal; // from the pair's second shape towards its first
    std::vector<KitContactPoint> points;
};
struct KitContactStreamPair
{
    PhysicsShape* shapes[2] = {nullptr, nullptr};
    uint32_t flags = 0;
    std::vector<KitContactPatch> patches;
};
enum
{
    kKitContactShape0Deleted = 0x08,
    kKitContactShape1Deleted = 0x10,
};

struct KitContactPair
{
    PhysicsActor* actors[2] = {nullptr, nullptr};
    Vector3f sumNormalForce = Vector3f(0, 0, 0);
    Vector3f sumFrictionForce = Vector3f(0, 0, 0);
    std::vector<KitContactStreamPair> stream;
};

class KitTriggerReport
{
public:
    virtual ~KitTriggerReport() = default;
    virtual void OnTrigger(PhysicsShape& triggerShape, PhysicsShape& otherShape, uint32_t status) = 0;
};

class KitContactReport
{
public:
    virtual ~KitContactReport() = default;
    virtual void OnContactNotify(KitContactPair& pair, uint32_t events) = 0;
};

class KitUserNotify
{
public:
    virtual ~KitUserNotify() = default;
    // True lets the kit release the broken joint.
    virtual bool OnJointBreak(float breakingForce, PhysicsJoint& joint) = 0;
};

// The engine's allocator: 16-byte aligned blocks.
class KitAllocator
{
public:
    virtual ~KitAllocator() = default;
    virtual void* Malloc(size_t size) = 0;
    virtual void* Realloc(void* memory, size_t size) = 0;
    virtual void Free(void* memory) = 0;
};

// Where the kit reports errors, failed assertions and prints.
class KitOutputStream
{
public:
    virtual ~KitOutputStream() = default;
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
    virtual int ReportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void Print(const char* message) = 0;
};
