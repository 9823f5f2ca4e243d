/*
 * Keeps one statically allocated SDK object and routes Bullet's aligned allocations through it.
 * Creation marks that object as in use and fills its parameter table, and release clears the mark
 * so that a later creation can succeed. Scenes and CCD skeletons live on the heap, are counted by
 * the SDK and go back through the matching release method. The descriptor checks return false for
 * values they reject and report nothing themselves.
 */
#include "Platform/PhysicsKit/PhysicsKitWorld.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cmath>
#include <cstring>

namespace
{
PhysicsSDK gPhysicsSDK;
KitOutputStream* gCookingOutput = nullptr;

void* KitAlignedAlloc(size_t size, int alignment)
{
    if (KitAllocator* allocator = gPhysicsSDK.GetAllocator(); allocator != nullptr && alignment <= 16)
        return allocator->Malloc(size);
    // Alignments below 16 are raised to 16, so a request for 4 gets 16 while a request for 32
    // keeps 32.
    return AllocateLabelledAligned(size, alignment < 16 ? 16 : alignment, kMemPhysics, 0, "PhysicsKit", 0);
}

void KitAlignedFree(void* memory)
{
    if (memory == nullptr)
        return;
    if (KitAllocator* allocator = gPhysicsSDK.GetAllocator())
        allocator->Free(memory);
    else
        FreeLabelled(memory, kMemPhysics);
}

// A finite pose with a unit rotation.
bool ValidPose(const KitPose& pose)
{
    // The tolerance applies to the squared length: a rotation of length 1.001 squares to about
    // 1.002, misses by more than 0.001 and is rejected.
    return pose.IsFinite() && std::fabs(SqrMagnitude(pose.rotation) - 1.0f) < 1e-3f;
}

bool IsUnit(const Vector3f& v)
{
    return std::fabs(SqrMagnitude(v) - 1.0f) < 1e-3f;
}
} // namespace

void InstallKitAllocationHooks()
{
    // The static initialiser runs once however often this is called, and the comma expression
    // gives the void Bullet call a value to store. The hooks must be in place before Bullet
    // allocates, so the SDK entry points below call this first.
    static const bool installed = (btAlignedAllocSetCustomAligned(&KitAlignedAlloc, &KitAlignedFree), true);
    (void)installed;
}

bool KitShapeDesc::IsValid() const
{
    if (!ValidPose(localPose))
        return false;
    switch (type)
    {
    case kKitShapeBox:
        return std::isfinite(dimensions.x) && std::isfinite(dimensions.y) && std::isfinite(dimensions.z) &&
               dimensions.x > 0.0f && dimensions.y > 0.0f && dimensions.z > 0.0f;
    case kKitShapeSphere:
        return std::isfinite(radius) && radius > 0.0f;
    case kKitShapeCapsule:
        // A zero height passes, which leaves a capsule with no straight section, but the radius
        // must be above zero.
        return std::isfinite(radius) && std::isfinite(height) && radius > 0.0f && height >= 0.0f;
    case kKitShapeConvex:
        return convexMesh != nullptr;
    case kKitShapeTriangleMesh:
        return triangleMesh != nullptr;
    default:
        return false;
    }
}

bool KitRevoluteJointDesc::IsValid() const
{
    // The second actor may be null. The first must exist and be dynamic, and a joint from an actor
    // to itself is refused.
    return actors[0] != nullptr && actors[0]->IsDynamic() && actors[0] != actors[1] && IsUnit(localAxis[0]) &&
           IsUnit(localAxis[1]) && IsUnit(localNormal[0]) && IsUnit(localNormal[1]) && maxForce >= 0.0f &&
           maxTorque >= 0.0f;
}

bool KitCapsuleControllerDesc::IsValid() const
{
    return radius > 0.0f && height > 0.0f && slopeLimit >= 0.0f && skinWidth >= 0.0f && stepOffset >= 0.0f &&
           std::isfinite(position[0]) && std::isfinite(position[1]) && std::isfinite(position[2]);
}

PhysicsSDK* GetDynamicsSDK()
{
    InstallKitAllocationHooks();
    return &gPhysicsSDK;
}

PhysicsSDK* CreatePhysicsSDK(uint32_t version, KitAllocator* allocator, KitOutputStream* output,
                             const uint32_t* descriptor)
{
    (void)descriptor;
    InstallKitAllocationHooks();
    if (version != kPhysicsSDKVersion || gPhysicsSDK.m_Created)
    {
        // The error goes to the output passed in, because the shared object may still hold the
        // output of the earlier, successful creation.
        if (output)
            output->ReportError(kKitErrorInvalidOperation, "PhysicsSDK: wrong version or created twice",
                                __FILE__, __LINE__);
        return nullptr;
    }
    gPhysicsSDK.m_Created = true;
    gPhysicsSDK.m_Allocator = allocator;
    gPhysicsSDK.m_Output = output;
    std::memset(gPhysicsSDK.m_Parameters, 0, sizeof(gPhysicsSDK.m_Parameters));
    // Defaults: skin width, sleep velocities (squared), bounce threshold, maximum angular velocity.
    gPhysicsSDK.m_Parameters[1] = 0.025f;
    // Sleep velocities are stored squared, here 0.0225 and 0.0196. PhysicsScene::Simulate takes
    // the square root and gives Bullet 0.15 and 0.14, so a caller of SetParameter must pass
    // squares too.
    gPhysicsSDK.m_Parameters[2] = 0.15f * 0.15f;
    gPhysicsSDK.m_Parameters[3] = 0.14f * 0.14f;
    gPhysicsSDK.m_Parameters[4] = -2.0f;
    gPhysicsSDK.m_Parameters[7] = 7.0f;
    return &gPhysicsSDK;
}

void ReleasePhysicsSDK(PhysicsSDK& sdk)
{
    sdk.m_Created = false;
    sdk.m_Output = nullptr;
    // Blocks Bullet still holds (shared meshes) go back through the engine's allocator under the same label.
    sdk.m_Allocator = nullptr;
}

bool InitCooking(KitOutputStream* output)
{
    gCookingOutput = output;
    return output != nullptr;
}

void CloseCooking()
{
    gCookingOutput = nullptr;
}

bool PhysicsSDK::SetParameter(int parameter, float value)
{
    if (parameter < 0 || parameter >= 128)
    {
        ReportError(kKitErrorInvalidParameter, "PhysicsSDK::setParameter: unknown parameter", __FILE__,
                    __LINE__);
        return false;
    }
    m_Parameters[parameter] = value;
    return true;
}

float PhysicsSDK::GetParameter(int parameter) const
{
    // An unknown index reads as zero and, unlike in SetParameter, raises no error.
    return parameter >= 0 && parameter < 128 ? m_Parameters[parameter] : 0.0f;
}

void PhysicsSDK::ReportError(int code, const char* message, const char* file, int line) const
{
    if (m_Output)
        m_Output->ReportError(code, message, file, line);
}

PhysicsScene* PhysicsSDK::CreateScene(const KitSceneDesc& desc)
{
    InstallKitAllocationHooks();
    PhysicsScene* scene = new PhysicsScene(desc);
    m_Scenes++;
    return scene;
}

void PhysicsSDK::ReleaseScene(PhysicsScene& scene)
{
    m_Scenes--;
    delete &scene;
}

PhysicsCCDSkeleton* PhysicsSDK::CreateCCDSkeleton(const void* points, uint32_t pointCount,
                                                  const uint32_t* triangles, uint32_t triangleCount)
{
    if (points == nullptr || triangles == nullptr || pointCount == 0 || triangleCount == 0)
        return nullptr;
    // Every index is checked before anything is allocated, so a bad one returns null with nothing
    // to undo. With 8 points the highest valid index is 7.
    for (uint32_t i = 0; i < triangleCount * 3; i++)
        if (triangles[i] >= pointCount)
            return nullptr;
    PhysicsCCDSkeleton* skeleton = new PhysicsCCDSkeleton();
    skeleton->m_Points.resize(pointCount);
    // Points are read as tightly packed triples of floats, 12 bytes each, with no stride.
    std::memcpy(skeleton->m_Points.data(), points, size_t(pointCount) * 12);
    skeleton->m_Triangles.assign(triangles, triangles + size_t(triangleCount) * 3);
    m_Skeletons++;
    return skeleton;
}

void PhysicsSDK::ReleaseCCDSkeleton(PhysicsCCDSkeleton& skeleton)
{
    m_Skeletons--;
    delete &skeleton;
}

float PhysicsCCDSkeleton::GetRadius() const
{
    float r = 0.0f;
    // The radius is measured from the local origin, not from the centre of the points: a farthest
    // point at (3, 4, 0) gives 5. With no points it is 0.
    for (const Vector3f& p : m_Points)
        r = std::max(r, Magnitude(p));
    return r;
}
