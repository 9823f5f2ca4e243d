#pragma once

// The physics kit over Bullet: scenes of actors with shapes, revolute joints, ray queries, trigger and
// contact reports, and capsule character controllers. Everything runs synchronously on the caller's
// thread; reports are made inside Simulate and only call the installed interfaces.

#include "Platform/PhysicsKit/PhysicsKitCooking.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

#include <memory>

class btRigidBody;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btTypedConstraint;
struct PhysicsSceneWorld;

class PhysicsScene;

class PhysicsShape
{
public:
    int GetType() const { return m_Type; }
    PhysicsActor& GetActor() const { return *m_Actor; }
    void* userData = nullptr;

    void SetGroup(uint16_t group);
    uint16_t GetGroup() const { return m_Group; }
    void SetFlag(uint32_t flag, bool value);
    bool GetFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    uint32_t GetFlags() const { return m_Flags; }
    void SetMaterial(uint16_t index);
    uint16_t GetMaterial() const { return m_Material; }

    void SetLocalPose(const KitPose& pose);
    const KitPose& GetLocalPose() const { return m_LocalPose; }
    KitPose GetGlobalPose() const;
    // Static actors only: moves the actor so that the shape lands at the pose.
    void SetGlobalPose(const KitPose& pose);
    // World bounds (min, max).
    void GetWorldBounds(Vector3f& min, Vector3f& max) const;
    // A ray against this shape alone; true and the hit filled on a hit within maxDistance.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                 KitRaycastHit& hit) const;

    // Kind-specific dimensions.
    void SetDimensions(const Vector3f& halfExtents);
    const Vector3f& GetDimensions() const { return m_Dimensions; }
    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetHeight(float height);
    float GetHeight() const { return m_Height; }
    PhysicsConvexMesh* GetConvexMesh() const { return m_ConvexMesh; }
    PhysicsTriangleMesh* GetTriangleMesh() const { return m_TriangleMesh; }
    uint32_t GetMeshFlags() const { return m_MeshFlags; }
    PhysicsCCDSkeleton* GetCCDSkeleton() const { return m_CCDSkeleton; }
    btCollisionShape* GetCollisionShape() const { return m_Shape; }
    // The description this shape was made of, with its current values.
    KitShapeDesc SaveToDesc() const;

private:
    friend class PhysicsActor;
    friend class PhysicsScene;
    friend struct PhysicsSceneWorld;
    PhysicsShape() = default;
    ~PhysicsShape();
    void BuildCollisionShape();
    void Rebuild();

    PhysicsActor* m_Actor = nullptr;
    int m_Type = kKitShapeBox;
    KitPose m_LocalPose;
    uint32_t m_Flags = 0;
    uint16_t m_Group = 0;
    uint16_t m_Material = 0;
    Vector3f m_Dimensions = Vector3f(1, 1, 1);
    float m_Radius = 1.0f;
    float m_Height = 1.0f;
    PhysicsConvexMesh* m_ConvexMesh = nullptr;
    PhysicsTriangleMesh* m_TriangleMesh = nullptr;
    uint32_t m_MeshFlags = 0;
    PhysicsCCDSkeleton* m_CCDSkeleton = nullptr;
    btCollisionShape* m_Shape = nullptr;
    btCollisionObject* m_TriggerObject = nullptr; // trigger shapes live apart from the actor's body
};

class PhysicsActor
{
public:
    PhysicsScene& GetScene() const { return *m_Scene; }
    void* userData = nullptr;

    // Pose.
    KitPose GetGlobalPose() const;
    Vector3f GetGlobalPosition() const { return GetGlobalPose().position; }
    Quaternionf GetGlobalOrientationQuat() const { return GetGlobalPose().rotation; }
    void SetGlobalPose(const KitPose& pose);
    void SetGlobalPosition(const Vector3f& position);
    void SetGlobalOrientationQuat(const Quaternionf& rotation);
    // Kinematic bodies: reach the pose by the end of the next step.
    void MoveGlobalPose(const KitPose& pose);
    void MoveGlobalPosition(const Vector3f& position);
    void MoveGlobalOrientationQuat(const Quaternionf& rotation);

    // Shapes.
    int GetNbShapes() const { return int(m_Shapes.size()); }
    PhysicsShape* const* GetShapes() const { return m_Shapes.data(); }
    PhysicsShape* CreateShape(const KitShapeDesc& desc);
    void ReleaseShape(PhysicsShape& shape);

    void SetGroup(uint16_t group) { m_Group = group; }
    uint16_t GetGroup() const { return m_Group; }
    bool IsDynamic() const { return m_Dynamic; }

    // Bodies.
    bool IsSleeping() const;
    void WakeUp(float wakeCounter = 0.4f);
    void PutToSleep();
    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    // Centre of mass and inertia from the non-trigger shapes (density 0: for a total of mass).
    bool UpdateMassFromShapes(float density, float totalMass);
    void SetCMassOffsetLocalPosition(const Vector3f& position);
    Vector3f GetCMassLocalPosition() const { return m_MassLocalPosition; }
    void SetMassSpaceInertiaTensor(const Vector3f& inertia);
    Vector3f GetMassSpaceInertiaTensor() const { return m_Inertia; }
    void SetLinearDamping(float damping);
    float GetLinearDamping() const { return m_LinearDamping; }
    void SetAngularDamping(float damping);
    float GetAngularDamping() const { return m_AngularDamping; }
    void SetLinearVelocity(const Vector3f& velocity);
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetLinearVelocity() const;
    Vector3f GetAngularVelocity() const;
    void AddForce(const Vector3f& force, int mode = kKitForce, bool wakeUp = true);
    void AddForceAtPos(const Vector3f& force, const Vector3f& position, int mode = kKitForce,
                       bool wakeUp = true);
    void AddLocalForce(const Vector3f& force, int mode = kKitForce, bool wakeUp = true);
    void AddTorque(const Vector3f& torque, int mode = kKitForce, bool wakeUp = true);
    void AddLocalTorque(const Vector3f& torque, int mode = kKitForce, bool wakeUp = true);
    void RaiseBodyFlag(uint32_t flag);
    void ClearBodyFlag(uint32_t flag);
    bool ReadBodyFlag(uint32_t flag) const { return (m_BodyFlags & flag) != 0; }
    uint32_t GetBodyFlags() const { return m_BodyFlags; }
    int GetSolverIterationCount() const { return m_SolverIterations; }
    // The body's state, to make an actor of it in another scene.
    bool SaveBodyToDesc(KitBodyDesc& desc) const;

private:
    friend class PhysicsScene;
    friend class PhysicsShape;
    friend class PhysicsJoint;
    friend class PhysicsControllerManager;
    friend struct PhysicsSceneWorld;
    PhysicsActor() = default;
    ~PhysicsActor();
    void RebuildCollision();
    void ApplyBodyFlags();
    void ApplyMassProperties();
    void SyncTriggerObjects();
    KitPose BodyFrame() const; // the Bullet body's frame relative to the actor's pose
    void ApplyForce(const Vector3f& force, const Vector3f* worldPoint, int mode);
    void ApplyTorque(const Vector3f& torque, int mode);

    PhysicsScene* m_Scene = nullptr;
    bool m_Dynamic = false;
    uint16_t m_Group = 0;
    std::vector<PhysicsShape*> m_Shapes;
    KitPose m_Pose; // the actor's own frame
    btRigidBody* m_Body = nullptr;
    btCompoundShape* m_Compound = nullptr;
    btCollisionShape* m_EmptyShape = nullptr;
    std::vector<PhysicsShape*> m_BodyShapes; // the shapes in the body, by child index
    float m_Mass = 1.0f;
    Vector3f m_Inertia = Vector3f(1, 1, 1);
    Vector3f m_MassLocalPosition = Vector3f(0, 0, 0);
    float m_LinearDamping = 0.0f;
    float m_AngularDamping = 0.05f;
    uint32_t m_BodyFlags = 0;
    int m_SolverIterations = 4;
    bool m_HasKinematicTarget = false;
    KitPose m_KinematicTarget;
    bool m_Released = false;
};

class PhysicsJoint
{
public:
    void* userData = nullptr;
    int GetState() const { return m_State; }
    PhysicsScene& GetScene() const { return *m_Scene; }
    void SaveToDesc(KitRevoluteJointDesc& desc) const { desc = m_Desc; }
    // Applies the description's values; the actors of a live joint stay.
    bool LoadFromDesc(const KitRevoluteJointDesc& desc);
    // The constraint's current angle about its axis, radians.
    float GetAngle() const;

private:
    friend class PhysicsScene;
    friend struct PhysicsSceneWorld;
    PhysicsJoint() = default;
    ~PhysicsJoint();
    void Build();
    void ApplyLimitsAndDrives();
    // Drops the constraint and the actors (an actor of the joint is being released).
    void Unbind();

    PhysicsScene* m_Scene = nullptr;
    KitRevoluteJointDesc m_Desc;
    btTypedConstraint* m_Constraint = nullptr;
    int m_State = kKitJointUnbound;
};

struct KitSceneDesc
{
    Vector3f gravity = Vector3f(0, 0, 0);
    uint32_t flags = 0x44;
};

class PhysicsScene
{
public:
    void SetGravity(const Vector3f& gravity);
    Vector3f GetGravity() const;
    void SetTiming(float maxTimestep, int maxIterations, int method);
    // The solver's random seed (constraint order shuffling).
    void SetSolverSeed(unsigned seed);
    unsigned GetSolverSeed() const;

    PhysicsActor* CreateActor(const KitActorDesc& desc);
    void ReleaseActor(PhysicsActor& actor);
    PhysicsJoint* CreateJoint(const KitRevoluteJointDesc& desc);
    void ReleaseJoint(PhysicsJoint& joint);

    // Materials: index 0 is the default one.
    uint16_t CreateMaterial(const KitMaterialDesc& desc);
    void LoadMaterialFromDesc(uint16_t index, const KitMaterialDesc& desc);
    KitMaterialDesc GetMaterial(uint16_t index) const;
    int GetNbMaterials() const { return int(m_Materials.size()); }

    // Shape groups 0–31 and actor groups.
    void SetGroupCollisionFlag(int group1, int group2, bool enable);
    bool GetGroupCollisionFlag(int group1, int group2) const;
    void SetActorGroupPairFlags(int group1, int group2, uint32_t flags);
    uint32_t GetActorGroupPairFlags(int group1, int group2) const;

    void SetUserTriggerReport(KitTriggerReport* report) { m_TriggerReport = report; }
    KitTriggerReport* GetUserTriggerReport() const { return m_TriggerReport; }
    void SetUserContactReport(KitContactReport* report) { m_ContactReport = report; }
    KitContactReport* GetUserContactReport() const { return m_ContactReport; }
    void SetUserNotify(KitUserNotify* notify) { m_Notify = notify; }
    KitUserNotify* GetUserNotify() const { return m_Notify; }

    // Rays from an origin along a unit direction, up to maxDistance (> 0); groups selects shape groups.
    PhysicsShape* RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, int shapesType,
                                      KitRaycastHit& hit, uint32_t groups, float maxDistance);
    int RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, KitRaycastReport& report,
                         int shapesType, uint32_t groups, float maxDistance);
    bool RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, int shapesType, uint32_t groups,
                         float maxDistance);

    // One step of elapsed (0 finds contacts and reports without moving anything).
    void Simulate(float elapsed);
    void FlushStream() {}
    bool FetchResults(bool block = true);

    int GetNbActors() const { return m_ActorCount; }
    int GetNbStaticShapes() const { return m_StaticShapeCount; }
    int GetNbDynamicShapes() const { return m_DynamicShapeCount; }
    int GetNbJoints() const { return m_JointCount; }
    uint32_t GetStepCount() const { return m_StepCount; }

    PhysicsSceneWorld& GetWorld() const { return *m_World; }

private:
    friend class PhysicsSDK;
    friend class PhysicsActor;
    friend class PhysicsShape;
    friend class PhysicsJoint;
    friend struct PhysicsSceneWorld;
    explicit PhysicsScene(const KitSceneDesc& desc);
    ~PhysicsScene();
    void ReportError(const char* message) const;
    void ForgetShape(PhysicsShape& shape);
    void ForgetActor(PhysicsActor& actor);

    std::unique_ptr<PhysicsSceneWorld> m_World;
    std::vector<KitMaterialDesc> m_Materials;
    uint32_t m_GroupCollision[32];
    uint32_t m_ActorGroupPairs[3][3] = {};
    KitTriggerReport* m_TriggerReport = nullptr;
    KitContactReport* m_ContactReport = nullptr;
    KitUserNotify* m_Notify = nullptr;
    std::vector<PhysicsActor*> m_Actors;
    std::vector<PhysicsJoint*> m_Joints;
    int m_ActorCount = 0, m_StaticShapeCount = 0, m_DynamicShapeCount = 0, m_JointCount = 0;
    uint32_t m_StepCount = 0;
    float m_LastStep = 0.0f;
};

// A continuous-collision skeleton: a closed triangle mesh inside the shape.
class PhysicsCCDSkeleton
{
public:
    const std::vector<Vector3f>& GetPoints() const { return m_Points; }
    const std::vector<uint32_t>& GetTriangles() const { return m_Triangles; }
    // The largest distance of a point from the origin.
    float GetRadius() const;

private:
    friend class PhysicsSDK;
    std::vector<Vector3f> m_Points;
    std::vector<uint32_t> m_Triangles;
};

// Capsule character controllers: a kinematic actor with one capsule shape each.
class PhysicsController;
class KitControllerHitReport
{
public:
    virtual ~KitControllerHitReport() = default;
    // The shape hit while a controller moves; the answer is the action asked of the kit (0 none).
    virtual int OnShapeHit(PhysicsController& controller, PhysicsShape& shape, const Vector3f& worldPos,
                           const Vector3f& worldNormal, const Vector3f& direction, float length) = 0;
    virtual int OnControllerHit(PhysicsController& controller, PhysicsController& other) = 0;
};

struct KitCapsuleControllerDesc
{
    double position[3] = {0, 0, 0};
    float radius = 0.5f;
    float height = 1.0f;
    float slopeLimit = 0.707f;
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    int upDirection = 1;
    int interactionFlag = 1;
    KitControllerHitReport* callback = nullptr;
    void* userData = nullptr;
    bool IsValid() const;
};

class PhysicsController
{
public:
    void* userData = nullptr;
    PhysicsActor* GetActor() const { return m_Actor; }
    void SetPosition(const double position[3]);
    void GetPosition(double position[3]) const;
    void GetFilteredPosition(double position[3]) const { GetPosition(position); }
    bool SetRadius(float radius);
    float GetRadius() const { return m_Desc.radius; }
    bool SetHeight(float height);
    float GetHeight() const { return m_Desc.height; }
    void SetCollision(bool enabled);
    bool GetCollision() const { return m_Collision; }
    const KitCapsuleControllerDesc& GetDesc() const { return m_Desc; }

private:
    friend class PhysicsControllerManager;
    PhysicsController() = default;
    KitCapsuleControllerDesc m_Desc;
    PhysicsActor* m_Actor = nullptr;
    bool m_Collision = true;
};

class PhysicsControllerManager
{
public:
    explicit PhysicsControllerManager(KitAllocator* allocator) : m_Allocator(allocator) {}
    ~PhysicsControllerManager();
    PhysicsController* CreateController(PhysicsScene& scene, const KitCapsuleControllerDesc& desc);
    void ReleaseController(PhysicsController& controller);
    int GetNbControllers() const { return int(m_Controllers.size()); }
    // Brings every controller's kinematic actor to the controller's position.
    void UpdateControllers();

private:
    KitAllocator* m_Allocator;
    std::vector<PhysicsController*> m_Controllers;
};
