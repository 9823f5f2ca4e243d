/*
 * Owns the kit's SDK and scenes as file-level globals, which static methods create and release,
 * while the manager instance holds the settings, the report objects and their queues. A fixed step
 * simulates the main scene, copies the resulting poses to the transforms, and then sends the
 * messages that the reports queued. Between fixed steps, interpolated bodies get smoothed
 * transforms, and RestoreSimulatedTransforms puts the simulated poses back. InitializeClass has to
 * run before a manager is constructed, because the constructor configures the SDK and installs its
 * reports on the main scene.
 */
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsReports.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const kPhysicsManagerSource = "Runtime/Dynamics/PhysicsManager";

// The engine's allocator, handed to the kit.
class NovodexAllocator : public KitAllocator
{
public:
    void* Malloc(size_t size) override
    {
        return AllocateLabelledAligned(size, 16, kMemPhysics, 0, kPhysicsManagerSource, 106);
    }
    void* Realloc(void* memory, size_t size) override
    {
        return ReallocateLabelled(memory, size, 16, kMemPhysics, 0, kPhysicsManagerSource, 112);
    }
    void Free(void* memory) override { FreeLabelled(memory, kMemPhysics); }
};

// The kit's errors, assertions and prints in the engine log; "Static actor moved" (206) is dropped.
class ErrorStream : public KitOutputStream
{
public:
    void ReportError(int code, const char* message, const char* file, int line) override
    {
        if (code == kKitErrorStaticActorMoved)
            return;
        LogMessage(message, 0, file, line, kLogModeError);
    }
    int ReportAssertViolation(const char* message, const char* file, int line) override
    {
        LogMessage(message, 0, file, line, kLogModeAssert);
        return 0;
    }
    void Print(const char* message) override
    {
        LogMessage(message, 0, kPhysicsManagerSource, 150, kLogModeLog);
    }
};

// The SDK receives the addresses of these two objects, so they have static lifetime and outlast
// it.
NovodexAllocator gNovodexAllocator;
ErrorStream gErrorStream;
// Null until InitializeClass succeeds and again after CleanupClass, so users test it before each
// call.
PhysicsSDK* gSDK = nullptr;
// RecreateSceneIfEmpty can replace this scene, so a pointer to it must not be kept across a level
// change.
PhysicsScene* gScene = nullptr;
// Created once and kept when the main scene is recreated.
PhysicsScene* gInactiveScene = nullptr;
// A null entry is a slot without a cloth scene; loops over the list have to test for it.
std::vector<PhysicsScene*> gClothScenes;

// The all-hits query's list, reused between queries.
std::vector<RaycastHit>& RaycastAllList()
{
    // Allocated on first use and not deleted, so no static destructor runs for it at exit.
    static std::vector<RaycastHit>* list = new std::vector<RaycastHit>();
    return *list;
}

} // namespace

void ConvertKitRaycastHit(const KitRaycastHit& kit, RaycastHit& hit)
{
    hit.point = kit.worldImpact;
    hit.normal = kit.worldNormal;
    hit.faceID = kit.faceID;
    hit.distance = kit.distance;
    hit.uv[0] = kit.u;
    hit.uv[1] = kit.v;
    // The cast from userData is unchecked: a shape's userData must hold a Collider pointer or
    // null. A hit without a shape gives a null collider.
    hit.collider = kit.shape ? static_cast<Collider*>(kit.shape->userData) : nullptr;
}

namespace
{
// Appends each reported hit to a list held by reference, so the list has to outlive the query.
class RaycastCollector : public KitRaycastReport
{
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
    bool OnHit(const KitRaycastHit& kit) override
    {
        m_Hits.emplace_back();
        ConvertKitRaycastHit(kit, m_Hits.back());
        return true;
    }

private:
    std::vector<RaycastHit>& m_Hits;
};

// Replaces positive infinity only; finite distances pass through unchanged.
float FiniteDistance(float distance)
{
    return distance == INFINITY ? kKitMaxFloat : distance;
}

// Without an SDK the value is dropped, since settings written this way have no copy in the
// manager.
void SetKitParameter(int parameter, float value)
{
    if (gSDK)
        gSDK->SetParameter(parameter, value);
}
} // namespace

// ---------------------------------------------------------------------------------------------------

IMPLEMENT_CLASS_FULL(PhysicsManager, &PhysicsManager::InitializeClass, &PhysicsManager::CleanupClass)
IMPLEMENT_OBJECT_SERIALIZE(PhysicsManager)

PhysicsSDK* GetPhysicsSDKPtr()
{
    return gSDK;
}

PhysicsScene* GetPhysicsScene()
{
    return gScene;
}

PhysicsScene* GetInactivePhysicsScene()
{
    return gInactiveScene;
}

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(GetManagerFromContext(ManagerContext::kPhysicsManager));
}

PhysicsManager& GetPhysicsManager()
{
    // Dereferences without a test, so a manager must be registered; use GetPhysicsManagerPtr where
    // it may be absent.
    return *GetPhysicsManagerPtr();
}

bool PhysicsRaycastsHitTriggers()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager == nullptr || manager->GetRaycastsHitTriggers();
}

void PhysicsManager::InitializeClass()
{
    // Data stored under the misspelled key still loads into the field that TransferSettings names
    // m_BounceThreshold.
    RegisterFieldRenaming("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    const uint32_t descriptor[7] = {65536, 256, 2048, 0, 0x80000000u, 128, 0xFFFFFFFFu};
    gSDK = CreatePhysicsSDK(kPhysicsSDKVersion, &gNovodexAllocator, &gErrorStream, descriptor);
    if (gSDK == nullptr)
        LogMessage("Couldn't load physics", 0, kPhysicsManagerSource, 354, kLogModeSerious);
    // Cooking is started even if the SDK failed, so each failure is logged separately.
    if (!InitCooking(&gErrorStream))
        LogMessage("Couldn't load physics ", 0, kPhysicsManagerSource, 356, kLogModeSerious);
    if (gSDK == nullptr)
        return;
    gSDK->SetParameter(98, 0.0f);
    // Scenes need the SDK, hence the return above when it is null.
    CreateScenes();
    CharacterController::CreateControllerManager();
}

// Runs at startup and again from RecreateSceneIfEmpty. It uses gSDK without a test, so the caller
// must have one, and it overwrites gScene, so the old scene must be released first.
void PhysicsManager::CreateScenes()
{
    KitSceneDesc desc;
    desc.flags &= ~0x4u;
    // On a later call the existing inactive scene is kept and only the main scene is new.
    if (gInactiveScene == nullptr)
        gInactiveScene = gSDK->CreateScene(desc);
    gScene = gSDK->CreateScene(desc);
    // A starting value only; FinishLoading replaces it with the manager's own gravity.
    gScene->SetGravity(Vector3f(0.0f, -9.81f, 0.0f));
    gScene->SetTiming(1.0f, 8, 1);
    const int processors = GetProcessorCount();
    // Four slots per processor, capped at 32, with one slot on a single processor: 4 processors
    // give 16, 16 give 32. Assigning null drops the old pointers, so any cloth scenes must be
    // released beforehand.
    gClothScenes.assign(processors <= 1 ? 1 : std::min(4 * processors, 32), nullptr);
    const uint32_t groupFlags[3] = {0, 6, 14};
    // Each ordered pair gets the union of both groups' flags, so the table is symmetric: groups 0
    // and 1 give 0 | 6 = 6, groups 1 and 2 give 6 | 14 = 14.
    for (int a = 0; a < 3; a++)
        for (int b = 0; b < 3; b++)
            gScene->SetActorGroupPairFlags(a, b, groupFlags[a] | groupFlags[b]);
    // ApplyLayerCollisionMatrix writes this pair as well, so the value holds only until the matrix
    // is applied.
    gScene->SetGroupCollisionFlag(3, 3, false);
    KitMaterialDesc material;
    gScene->CreateMaterial(material);
    material.flags |= 0x10;
    gScene->CreateMaterial(material);
}

// Tears down in dependency order: the controller manager and the reports go while the scene still
// exists, and the scenes go before the SDK that releases them.
void PhysicsManager::CleanupClass()
{
    CharacterController::DestroyControllerManager();
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemoveReports();
    if (gScene)
        gSDK->ReleaseScene(*gScene);
    if (gInactiveScene)
        gSDK->ReleaseScene(*gInactiveScene);
    for (PhysicsScene*& cloth : gClothScenes)
        if (cloth)
        {
            gSDK->ReleaseScene(*cloth);
            cloth = nullptr;
        }
    // With the scene pointer null, a manager destroyed later skips the detaching part of
    // RemoveReports.
    gScene = gInactiveScene = nullptr;
    CloseCooking();
    if (gSDK)
        ReleasePhysicsSDK(*gSDK);
    gSDK = nullptr;
}

PhysicsManager::PhysicsManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Gravity(0.0f, -9.81f, 0.0f), m_SolverIterationCount(6),
      m_RaycastsHitTriggers(true), m_LayerCollisionMatrix(32, 0xFFFFFFFFu)
{
    // Without an SDK the object still holds its default settings, but no reports are installed and
    // the collider class list stays empty.
    if (gSDK == nullptr)
        return;
    // The same parameter that SetMinPenetrationForPenalty writes; Reset restores the same 0.01.
    gSDK->SetParameter(1, 0.01f);
    gSDK->SetParameter(8, 1.0f);
    gSDK->SetParameter(73, 0.01f);
    ApplyDefaultMaterial();
    InstallReports();
    // Gathered once for SetColliderTransformMessagesEnabled; a collider class registered after
    // this point is not in the list.
    Object::FindAllDerivedClasses(ClassID(Collider), m_ColliderClasses, true);
}

PhysicsManager::~PhysicsManager()
{
    // The reports refer to this object's queues, so they are detached and deleted before the
    // queues are destroyed.
    RemoveReports();
    // The manager does not own the nodes, so it only clears their link to the body.
    for (InterpolationNode* node : m_Interpolated)
        node->body = nullptr;
    for (List<RigidbodyDepthNode>& bucket : m_DepthBuckets)
        bucket.Clear();
}

void PhysicsManager::Reset()
{
    Super::Reset();
    if (gSDK == nullptr)
        return;
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    // Extends a short matrix with rows that collide with everything; rows already present keep
    // their values.
    if (m_LayerCollisionMatrix.size() < 32)
        m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    gSDK->SetParameter(1, 0.01f);
}

// Pushes the stored settings that live in the scene, not in the SDK. The SDK parameters were
// already written by the setters at the end of TransferSettings when reading.
void PhysicsManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (gScene == nullptr)
        return;
    gScene->SetGravity(m_Gravity);
    ApplyLayerCollisionMatrix();
    if (GetManagerFromContext(ManagerContext::kPhysicsManager) != nullptr)
        ApplyDefaultMaterial();
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    // Stored even without a scene, so that FinishLoading can apply it to one created later.
    m_Gravity = gravity;
    if (gScene)
        gScene->SetGravity(gravity);
}

void PhysicsManager::SetMinPenetrationForPenalty(float value)
{
    SetKitParameter(1, value);
}

float PhysicsManager::GetMinPenetrationForPenalty() const
{
    // The fallback without an SDK is 1 here, whereas the other kit-backed getters return 0.
    return gSDK ? gSDK->GetParameter(1) : 1.0f;
}

// The kit parameter holds the negated threshold: 2 is stored as -2, and the getter negates it back
// to 2.
void PhysicsManager::SetBounceThreshold(float value)
{
    SetKitParameter(4, -value);
}

float PhysicsManager::GetBounceThreshold() const
{
    return gSDK ? -gSDK->GetParameter(4) : 0.0f;
}

// The kit parameter holds the square of the velocity: 0.5 is stored as 0.25 and the getter takes
// the root. The sign is lost, so -0.5 reads back as 0.5.
void PhysicsManager::SetSleepVelocity(float value)
{
    SetKitParameter(2, value * value);
}

float PhysicsManager::GetSleepVelocity() const
{
    return gSDK ? std::sqrt(gSDK->GetParameter(2)) : 0.0f;
}

// Squared on the way in and rooted on the way out, as for the linear sleep velocity.
void PhysicsManager::SetSleepAngularVelocity(float value)
{
    SetKitParameter(3, value * value);
}

float PhysicsManager::GetSleepAngularVelocity() const
{
    return gSDK ? std::sqrt(gSDK->GetParameter(3)) : 0.0f;
}

void PhysicsManager::SetMaxAngularVelocity(float value)
{
    SetKitParameter(7, value);
}

float PhysicsManager::GetMaxAngularVelocity() const
{
    return gSDK ? gSDK->GetParameter(7) : 0.0f;
}

// Clamped to 1 through 100, so 0 becomes 1 and 250 becomes 100. Without an SDK the call changes
// nothing, even though the value is a plain member.
void PhysicsManager::SetSolverIterationCount(int count)
{
    if (gSDK)
        m_SolverIterationCount = std::clamp(count, 1, 100);
}

UInt32 PhysicsManager::GetLayerCollisionRow(int layer) const
{
    // A layer outside 0 to 31 collides with nothing, while a valid layer missing from a short
    // matrix collides with everything.
    if (layer < 0 || layer > 31)
        return 0;
    return size_t(layer) < m_LayerCollisionMatrix.size() ? m_LayerCollisionMatrix[size_t(layer)]
                                                         : 0xFFFFFFFFu;
}

// Changes the stored row only; the scene sees it after ApplyLayerCollisionMatrix.
void PhysicsManager::SetLayerCollisionRow(int layer, UInt32 row)
{
    if (layer < 0 || layer > 31)
        return;
    // Filling up to 32 rows first keeps the index valid: writing layer 20 of an 8-row matrix adds
    // rows 8 to 31 with all bits set, then replaces row 20.
    if (m_LayerCollisionMatrix.size() < 32)
        m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    m_LayerCollisionMatrix[size_t(layer)] = row;
}

// Visits each unordered pair once, the diagonal included, and reads bit j of row i with j not
// below i. For layers 3 and 5, bit 5 of row 3 decides and bit 3 of row 5 is not read, so callers
// changing a pair must set the lower layer's row.
void PhysicsManager::ApplyLayerCollisionMatrix()
{
    if (gScene == nullptr)
        return;
    for (int i = 0; i < 32; i++)
        for (int j = i; j < 32; j++)
            gScene->SetGroupCollisionFlag(i, j, (GetLayerCollisionRow(i) >> j) & 1);
}

// Overwrites the scene's material 0 with friction 0.6. It has to be repeated for each new scene,
// which FinishLoading does.
void PhysicsManager::ApplyDefaultMaterial()
{
    if (gScene == nullptr)
        return;
    KitMaterialDesc material;
    material.dynamicFriction = 0.6f;
    material.staticFriction = 0.6f;
    gScene->LoadMaterialFromDesc(0, material);
}

// One sequence serves both reading and writing, so its order is the stream layout and must not
// change on one side alone. Five settings live in the SDK, so they pass through locals: loaded
// from the getters first, and handed to the setters at the end only when reading.
template <class TransferFunction> void PhysicsManager::TransferSettings(TransferFunction& transfer)
{
    float bounce = GetBounceThreshold(), sleep = GetSleepVelocity(), sleepAngular = GetSleepAngularVelocity();
    float maxAngular = GetMaxAngularVelocity(), penalty = GetMinPenetrationForPenalty();
    transfer.Transfer(m_Gravity, "m_Gravity", 2048);
    // The ID travels inside a reference wrapper, so it is transferred as an object reference
    // instead of a plain integer, and is copied back afterwards.
    PhysicMaterialReference material{m_DefaultMaterial};
    transfer.Transfer(material, "m_DefaultMaterial", 2048);
    m_DefaultMaterial = material.instanceID;
    transfer.Transfer(bounce, "m_BounceThreshold");
    transfer.Transfer(sleep, "m_SleepVelocity");
    transfer.Transfer(sleepAngular, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngular, "m_MaxAngularVelocity");
    transfer.Transfer(penalty, "m_MinPenetrationForPenalty");
    int iterations = m_SolverIterationCount;
    if (TransferFunction::IsReading() || gSDK != nullptr)
        transfer.Transfer(iterations, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    // Pads after the bool so that the matrix starts aligned.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", 1);
    // Decided at compile time, so writing never touches the SDK parameters. The setters apply
    // their own conversions, such as negating the bounce threshold, squaring the sleep velocities
    // and clamping the iteration count.
    if constexpr (TransferFunction::IsReading())
    {
        SetBounceThreshold(bounce);
        SetSleepVelocity(sleep);
        SetSleepAngularVelocity(sleepAngular);
        SetMaxAngularVelocity(maxAngular);
        SetMinPenetrationForPenalty(penalty);
        SetSolverIterationCount(iterations);
    }
}

template <class TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A pass that only remaps object references skips the settings altogether, m_DefaultMaterial
    // included.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        TransferSettings(transfer);
}

// Tests and readers call the stream transfers directly; an optimised build would otherwise inline them away.
template void PhysicsManager::Transfer(StreamWriteTransfer&);
template void PhysicsManager::Transfer(StreamReadTransfer&);

// ---------------------------------------------------------------------------------------------------
// Ray queries

bool PhysicsManager::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask)
{
    if (gScene == nullptr)
        return false;
    KitRaycastHit kit;
    if (gScene->RaycastClosestShape(ray.m_Origin, ray.m_Direction, kKitAllShapes, kit, uint32_t(layerMask),
                                    FiniteDistance(maxDistance)) == nullptr)
        return false;
    // Reached only on a hit, so a miss leaves the caller's hit as it was.
    ConvertKitRaycastHit(kit, hit);
    return true;
}

// Returns the shared list, in the order the kit reported the hits and without sorting. The next
// call clears it, so copy the result to keep it across another query.
const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float maxDistance, int layerMask)
{
    std::vector<RaycastHit>& hits = RaycastAllList();
    hits.clear();
    if (gScene == nullptr)
        return hits;
    RaycastCollector collector(hits);
    gScene->RaycastAllShapes(ray.m_Origin, ray.m_Direction, collector, kKitAllShapes, uint32_t(layerMask),
                             FiniteDistance(maxDistance));
    return hits;
}

bool PhysicsManager::RaycastAny(const Ray& ray, float maxDistance, int layerMask)
{
    return gScene != nullptr && gScene->RaycastAnyShape(ray.m_Origin, ray.m_Direction, kKitAllShapes,
                                                        uint32_t(layerMask), FiniteDistance(maxDistance));
}

// ---------------------------------------------------------------------------------------------------
// Reports and delivery

void PhysicsManager::InstallReports()
{
    // Deletes an earlier set first, which makes repeated calls harmless.
    RemoveReports();
    if (gScene == nullptr)
        return;
    // Each report appends to one of this manager's queues while the scene steps; DeliverMessages
    // empties them later.
    m_TriggerReport = CreateTriggerMessage(m_Triggers);
    m_ContactReport = CreateContactMessage(m_Collisions);
    m_Notify = CreateBrokenJointMessage(m_BrokenJoints);
    gScene->SetUserTriggerReport(m_TriggerReport);
    gScene->SetUserContactReport(m_ContactReport);
    gScene->SetUserNotify(m_Notify);
}

void PhysicsManager::RemoveReports()
{
    if (gScene)
    {
        // Detaches only its own reports, so removing one manager's set leaves another manager's
        // installed in the same scene.
        if (gScene->GetUserTriggerReport() == m_TriggerReport)
            gScene->SetUserTriggerReport(nullptr);
        if (gScene->GetUserContactReport() == m_ContactReport)
            gScene->SetUserContactReport(nullptr);
        if (gScene->GetUserNotify() == m_Notify)
            gScene->SetUserNotify(nullptr);
    }
    // Deleted after detaching, so the scene is not left pointing at freed objects. Nulling the
    // members lets this run again without a second delete.
    delete m_TriggerReport;
    delete m_ContactReport;
    delete m_Notify;
    m_TriggerReport = nullptr;
    m_ContactReport = nullptr;
    m_Notify = nullptr;
}

void PhysicsManager::DeliverMessages()
{
    DeliverPhysicsMessages(m_Triggers, m_Collisions, m_BrokenJoints);
}

// ---------------------------------------------------------------------------------------------------
// The step

void PhysicsManager::AddToDepthList(int depth, RigidbodyDepthNode& node)
{
    // Depth 63 and beyond share the last bucket, where parents no longer necessarily come before
    // their children. The node is still added after the error, and a negative depth goes to bucket
    // 0.
    if (depth > 62)
        LogMessage("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange",
                   0, kPhysicsManagerSource, 1422, kLogModeError);
    m_DepthBuckets[std::clamp(depth, 0, kDepthBuckets - 1)].PushBack(node);
}

void PhysicsManager::AddInterpolationNode(InterpolationNode& node)
{
    // Keeps each node in the list once, so that a body is not processed twice per pass.
    if (std::find(m_Interpolated.begin(), m_Interpolated.end(), &node) == m_Interpolated.end())
        m_Interpolated.push_back(&node);
}

void PhysicsManager::RemoveInterpolationNode(InterpolationNode& node)
{
    // Removing a node that is not in the list does nothing.
    m_Interpolated.erase(std::remove(m_Interpolated.begin(), m_Interpolated.end(), &node),
                         m_Interpolated.end());
}

// Switches OnTransformChanged for whole collider classes, not single objects. FixedUpdate and
// Interpolate turn it off while writing poses that came from the kit, and must turn it on again
// before returning.
void PhysicsManager::SetColliderTransformMessagesEnabled(bool enabled)
{
    MessageHandler& handler = GetMessageHandler();
    for (int classID : m_ColliderClasses)
        handler.SetMessageSupported(classID, kOnTransformChanged.messageID, enabled);
    m_ColliderTransformMessages = enabled;
}

// Steps by zero time without writing transforms or sending messages; whatever the reports queue
// here waits for the next DeliverMessages.
void PhysicsManager::SimulateZeroTime()
{
    if (gScene == nullptr)
        return;
    gScene->Simulate(0.0f);
    gScene->FlushStream();
    gScene->FetchResults(true);
}

// Undoes the smoothed transforms that Interpolate wrote, so that fixed-step code starts from the
// simulated poses. Sleeping bodies are passed over here as they are in Interpolate.
void PhysicsManager::RestoreSimulatedTransforms()
{
    for (InterpolationNode* node : m_Interpolated)
    {
        Rigidbody* body = node->body;
        if (body == nullptr || body->GetActor() == nullptr || body->GetActor()->IsSleeping())
            continue;
        const KitPose pose = body->GetActor()->GetGlobalPose();
        body->GetTransform().SetPositionAndRotationSilently(pose.position, pose.rotation);
    }
}

void PhysicsManager::FixedUpdate()
{
    if (gScene == nullptr)
        return;
    // Has to run before Simulate: it saves the pose from which Interpolate will blend to the new
    // one. Clearing skip admits a node only once a fixed step has passed, since a fresh node holds
    // no recorded pose.
    for (InterpolationNode* node : m_Interpolated)
    {
        node->skip = false;
        if (node->body && node->body->GetInterpolation() == 1 && node->body->GetActor())
        {
            const KitPose pose = node->body->GetActor()->GetGlobalPose();
            node->position = pose.position;
            node->rotation = pose.rotation;
        }
    }
    TimeManager* time = GetTimeManagerPtr();
    // Falls back to a step of 0.02 seconds without a time manager.
    gScene->Simulate(time ? time->GetFixedDeltaTime() : 0.02f);
    gScene->FlushStream();
    gScene->FetchResults(true);

    SetColliderTransformMessagesEnabled(false);
    // Goes from shallow to deep. Moving a parent carries its children along, so a child's world
    // pose has to be written after its parent's or it would be displaced again.
    for (List<RigidbodyDepthNode>& bucket : m_DepthBuckets)
        for (RigidbodyDepthNode& node : bucket)
        {
            Rigidbody* body = node.GetData();
            PhysicsActor* actor = body->GetActor();
            // A sleeping actor has not moved, and a kinematic body driven by its transform must
            // not have that transform overwritten by the actor's pose.
            if (actor == nullptr || actor->IsSleeping() || (body->IsKinematic() && body->IsTransformDriven()))
                continue;
            const KitPose pose = actor->GetGlobalPose();
            body->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
        }
    SetColliderTransformMessagesEnabled(true);

    // Handlers may ask to destroy objects while the queues are being walked, so immediate
    // destruction is disallowed during delivery. Delivery comes after the transforms are written,
    // so handlers see the positions after the step.
    SetDisallowImmediateDestruction(true);
    DeliverMessages();
    SetDisallowImmediateDestruction(false);
}

void PhysicsManager::Interpolate()
{
    if (gScene == nullptr || m_Interpolated.empty())
        return;
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    SetColliderTransformMessagesEnabled(false);
    // Time since the last fixed step, subtracted as doubles before narrowing to float to keep
    // precision when the clock is large.
    const double elapsed = time->GetDynamicTime().curFrameTime - time->GetFixedTime().curFrameTime;
    const float d = float(elapsed);
    const float fixedStep = time->GetFixedDeltaTime();
    // The fraction of a step elapsed: 0.01 s into a 0.02 s step gives 0.5. A zero step gives 1,
    // which is the current pose.
    const float t = std::clamp(fixedStep > 0.0f ? d / fixedStep : 1.0f, 0.0f, 1.0f);
    // Walks a copy of the pointer list, so adding or removing nodes during a transform change
    // cannot invalidate the loop.
    const std::vector<InterpolationNode*> nodes = m_Interpolated;
    for (InterpolationNode* node : nodes)
    {
        Rigidbody* body = node->body;
        if (node->skip || body == nullptr || body->GetActor() == nullptr || body->GetActor()->IsSleeping())
            continue;
        const PhysicsActor& actor = *body->GetActor();
        const KitPose current = actor.GetGlobalPose();
        Vector3f position;
        Quaternionf rotation;
        // Mode 1 blends from the saved pose to the current one, so it trails the simulation by up
        // to one step.
        if (body->GetInterpolation() == 1)
        {
            position = node->position + (current.position - node->position) * t;
            rotation = QuaternionSlerp(node->rotation, current.rotation, t);
        }
        else
        {
            // Other modes predict ahead from the current pose, using the unclamped elapsed time: 5
            // units per second over 0.01 s moves the body 0.05 units.
            position = current.position + actor.GetLinearVelocity() * d;
            const Vector3f w = actor.GetAngularVelocity();
            const float speed = Magnitude(w);
            // Dividing by the speed gives the unit axis, and the angle is speed times time: 3
            // rad/s over 0.01 s turns 0.03 rad. The threshold avoids dividing by zero for a body
            // that hardly spins.
            const Quaternionf q =
                speed > 1e-5f ? AxisAngleToQuaternion(w / speed, speed * d) : Quaternionf::identity();
            // The turn is multiplied on the left because the angular velocity is in world space;
            // normalising removes rounding drift.
            rotation = QuaternionNormalize(q * current.rotation);
        }
        body->GetTransform().SetPositionAndRotation(position, rotation);
    }
    SetColliderTransformMessagesEnabled(true);
}

void PhysicsManager::UpdateCharacterControllers()
{
    if (gScene)
        CharacterController::UpdateControllers();
}

void PhysicsManager::FrameClothPass()
{
    TimeManager* time = GetTimeManagerPtr();
    const float frame = time ? time->GetDeltaTime() : 0.0f;
    // A negative value means no sample yet, so the first frame is taken as it is. After that each
    // frame counts for one percent: 0.020 followed by a 0.030 frame gives 0.0201.
    m_SmoothedClothTime = m_SmoothedClothTime < 0.0f ? frame : 0.99f * m_SmoothedClothTime + 0.01f * frame;
    RunClothPass(gClothScenes, m_SmoothedClothTime);
}

// Replaces the main scene only when it holds no actors, static shapes or joints, because releasing
// it would leave their owners with dangling pointers.
void PhysicsManager::RecreateSceneIfEmpty()
{
    if (gScene == nullptr || gScene->GetNbActors() != 0 || gScene->GetNbStaticShapes() != 0 ||
        gScene->GetNbJoints() != 0)
        return;
    // Detaches and deletes the reports while the old scene still exists.
    RemoveReports();
    for (PhysicsScene*& cloth : gClothScenes)
        if (cloth)
        {
            gSDK->ReleaseScene(*cloth);
            cloth = nullptr;
        }
    gSDK->ReleaseScene(*gScene);
    gScene = nullptr;
    CreateScenes();
    InstallReports();
    // The new scene has default gravity and collision flags, so the stored settings are applied
    // again.
    FinishLoading(kDefaultFinishLoading);
}
