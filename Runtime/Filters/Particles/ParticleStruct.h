#pragma once

#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <vector>

// One legacy particle: in world space, or in the emitter's space when it simulates locally.
struct Particle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    ColorRGBA32 color;
};

// Storage on 64-byte boundaries under label "Particles": the wide paths load and store whole cache lines.
template <class T> class ParticleAllocator : public STLAllocator<T>
{
public:
    ParticleAllocator() noexcept : STLAllocator<T>(kMemParticles) {}
    template <class U> ParticleAllocator(const ParticleAllocator<U>& other) noexcept : STLAllocator<T>(other) {}

    T* allocate(size_t n) { return this->AllocateAligned(n, 64); }
};

// The particles of one emitter; removal moves the last particle into the slot.
class ParticleArray : public std::vector<Particle, ParticleAllocator<Particle>>
{
public:
    MemLabelId GetLabel() const { return get_allocator().GetLabel(); }
};

// What the emitter and the animator write and the renderer reads, per emitter.
struct PrivateParticleInfo
{
    MinMaxAABB aabb;
    float maxEmitterParticleSize = 0.0f;
    float maxParticleSize = 0.0f;
    float maxEnergy = 0.0f;
    bool useWorldSpace = false;
    bool hadEmitted = false;
    bool isEmitting = false;
};

// No array ever holds more particles than this.
constexpr unsigned kMaxLegacyParticleCount = 16250;
