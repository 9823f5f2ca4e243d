#pragma once

#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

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

// The particles of one emitter (memory label "Particles"); removal moves the last particle into the slot.
class ParticleArray : public dynamic_array<Particle>
{
public:
    ParticleArray() : dynamic_array<Particle>(kMemParticles) {}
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
