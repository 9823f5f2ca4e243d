#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Dynamics/CollisionRecords.h"
#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

class PhysicsSDK;
class PhysicsScene;
class Rigidbody;
class Ray;
class KitTriggerReport;
class KitContactReport;
class KitUserNotify;

// A rigid body's interpolation state between fixed steps.
struct InterpolationNode
{
    Vector3f position = Vector3f(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity();
    Rigidbody* body = nullptr;
    bool skip = true;
};

typedef ListNode<Rigidbody> RigidbodyDepthNode;

// The physics settings and the kit's SDK and scenes; steps the main scene in the fixed step and delivers the
// kit's reports to scripts.
class PhysicsManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PhysicsManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(PhysicsManager)

public:
    enum
    {
        kDepthBuckets = 64
    };

    PhysicsManager(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();
    static void CreateScenes();

    void FinishLoading(int mode) override;
    void Reset() override;

    // Player-loop hooks.
    void FrozenTimeStep() override { SimulateZeroTime(); }
    void BeforeFixedSteps() override { RestoreSimulatedTransforms(); }
    void FixedStep() override { FixedUpdate(); }
    void AfterFixedSteps() override { Interpolate(); }
    void FrameUpdate() override { UpdateCharacterControllers(); }
    void BeforeRender() override { FrameClothPass(); }
    void AfterLevelObjectsDestroyed() override { RecreateSceneIfEmpty(); }
    bool RaycastQuery(const Ray& ray, float maxDistance, int layerMask) override
    {
        return RaycastAny(ray, maxDistance, layerMask);
    }

    void SimulateZeroTime();
    void RestoreSimulatedTransforms();
    void FixedUpdate();
    void Interpolate();
    void UpdateCharacterControllers();
    void FrameClothPass();
    void RecreateSceneIfEmpty();

    // Ray queries (unit direction); an infinite distance is the largest finite float.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask);
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float maxDistance, int layerMask);
    bool RaycastAny(const Ray& ray, float maxDistance, int layerMask);

    // Settings.
    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    void SetMinPenetrationForPenalty(float value);
    float GetMinPenetrationForPenalty() const;
    void SetBounceThreshold(float value);
    float GetBounceThreshold() const;
    void SetSleepVelocity(float value);
    float GetSleepVelocity() const;
    void SetSleepAngularVelocity(float value);
    float GetSleepAngularVelocity() const;
    void SetMaxAngularVelocity(float value);
    float GetMaxAngularVelocity() const;
    void SetSolverIterationCount(int count);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    // Row i of the layer matrix; rows a short stored matrix lacks read 0xFFFFFFFF.
    UInt32 GetLayerCollisionRow(int layer) const;
    void SetLayerCollisionRow(int layer, UInt32 row);
    void ApplyLayerCollisionMatrix();
    void ApplyDefaultMaterial();

    void InstallReports();
    void RemoveReports();

    // Rigid bodies by hierarchy depth; interpolated bodies.
    void AddToDepthList(int depth, RigidbodyDepthNode& node);
    void AddInterpolationNode(InterpolationNode& node);
    void RemoveInterpolationNode(InterpolationNode& node);
    void SetColliderTransformMessagesEnabled(bool enabled);
    bool GetColliderTransformMessagesEnabled() const { return m_ColliderTransformMessages; }

    // Queues (tests and the reports).
    std::vector<TriggerRecord>& GetTriggerQueue() { return m_Triggers; }
    std::vector<CollisionRecord>& GetCollisionQueue() { return m_Collisions; }
    std::vector<BrokenJointRecord>& GetBrokenJointQueue() { return m_BrokenJoints; }
    void DeliverMessages();

protected:
    ~PhysicsManager() override;

private:
    Vector3f m_Gravity;
    int m_DefaultMaterial = 0; // instance ID; no physic material class exists to resolve it
    int m_SolverIterationCount;
    bool m_RaycastsHitTriggers;
    std::vector<UInt32> m_LayerCollisionMatrix;
    bool m_ColliderTransformMessages = true;
    std::vector<int> m_ColliderClasses;

    std::vector<TriggerRecord> m_Triggers;
    std::vector<CollisionRecord> m_Collisions;
    std::vector<BrokenJointRecord> m_BrokenJoints;
    std::vector<InterpolationNode*> m_Interpolated;
    List<RigidbodyDepthNode> m_DepthBuckets[kDepthBuckets];
    float m_SmoothedClothTime = -1.0f;

    KitTriggerReport* m_TriggerReport = nullptr;
    KitContactReport* m_ContactReport = nullptr;
    KitUserNotify* m_Notify = nullptr;

    template <class TransferFunction> void TransferSettings(TransferFunction& transfer);
};

PhysicsManager& GetPhysicsManager();
PhysicsManager* GetPhysicsManagerPtr();
// The kit objects; null without the kit.
PhysicsSDK* GetPhysicsSDKPtr();
PhysicsScene* GetPhysicsScene();
PhysicsScene* GetInactivePhysicsScene();
struct KitRaycastHit;
// A kit hit as the engine's hit: the shape's collider as the collider.
void ConvertKitRaycastHit(const KitRaycastHit& kit, RaycastHit& hit);
// The raycasts-hit-triggers setting, true without a manager.
bool PhysicsRaycastsHitTriggers();

void RegisterClass_PhysicsManager();
