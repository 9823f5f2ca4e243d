#pragma once

#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

// The live particles as one array per channel; every present channel has the particle count's length.
struct ParticleSystemParticles
{
    ParticleSystemParticles();

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    dynamic_array<Vector3f> animatedVelocity;
    dynamic_array<Vector3f> axisOfRotation;
    dynamic_array<float> rotation;
    dynamic_array<float> angularVelocity;
    dynamic_array<float> size;
    dynamic_array<ColorRGBA32> color;
    dynamic_array<float> randomValue;
    dynamic_array<float> lifetime;
    dynamic_array<float> startLifetime;
    dynamic_array<float> emitAccumulator;
    bool hasAxisOfRotation;
    bool hasEmitAccumulator;

    // The bytes of one particle with both optional channels.
    static constexpr size_t BytesPerParticle() { return 80; }

    size_t GetCount() const { return position.size(); }
    void Resize(size_t count);
    // Optional channels appear on demand and stay: (0, 1, 0) and 0 for the existing particles.
    void AddAxisOfRotation();
    void AddEmitAccumulator();
    void Swap(size_t a, size_t b);
    // Particle src over particle dst.
    void Copy(size_t dst, size_t src);
    // All particles of other from index on; the optional channels this buffer carries are filled from other
    // when it carries them, else with their start values.
    void CopyFrom(const ParticleSystemParticles& other, size_t index);
};

inline float ParticleNormalizedAge(const ParticleSystemParticles& ps, size_t i)
{
    const float start = ps.startLifetime[i];
    return (start - ps.lifetime[i]) / start;
}

struct ParticleSystemSettings
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    UInt32 randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;

    // Clamps what a transfer brought in.
    void CheckConsistency();
};

// Time between two particles of the last interval and the fraction carried to the next one.
struct EmissionState
{
    float interval = 0.0f;
    float accumulator = 0.0f;
    void Clear() { interval = accumulator = 0.0f; }
};

// What the emission module counts with; kept per sub-emitter by the playback state.
struct EmissionData
{
    enum
    {
        kEmissionTypeTime = 0,
        kEmissionTypeDistance = 1,
        kMaxNumBursts = 4,
    };
    int type = kEmissionTypeTime;
    MinMaxCurve rate;
    float burstTime[kMaxNumBursts] = {0, 0, 0, 0};
    UInt16 burstParticleCount[kMaxNumBursts] = {30, 30, 30, 30};
    UInt8 burstCount = 0;
};

// A request, made in a system's job, that one of its sub-emitters emit particles.
struct SubEmissionRecord
{
    EmissionState emissionState;
    Vector3f position;
    Vector3f velocity;
    int subEmitter;
    int count;
    int rateCount;
    float deltaTime;
    float time;
    float remaining;
};

enum SubEmitterIndex
{
    kSubEmitterBirth = 0,
    kSubEmitterDeath = 1,
    kSubEmitterCollision = 2,
    kSubEmitterCount = 3,
};

// The sub-emissions of one update: a window of a block shared by the pass.
struct SubEmissionBuffer
{
    SubEmissionRecord* records = nullptr;
    int count = 0;
    int capacity = 0;
    bool IsFull() const { return count >= capacity; }
};

struct ParticlePlaybackState
{
    ParticlePlaybackState() { ClearSubEmission(); }

    float accumulatedTime = 0.0f;
    float delayRemaining = 0.0f;
    bool playing = false;
    bool stopped = true;
    bool stopEmitting = false;
    bool isSubEmitter = false;
    bool emitOverDistance = false;
    int pendingEmitCount = 0;
    Matrix4x4f localToWorld;
    Vector3f emitterVelocity = Vector3f::zero;
    MinMaxAABB bounds{Vector3f::zero, Vector3f::zero};
    float time = 0.0f;
    Vector3f previousPosition = Vector3f::zero;
    int stepsRemaining = 0;
    float maxSize = 1.0f;
    int tilesX = 1;
    int tilesY = 1;
    int sortMode = 0;
    SubEmissionBuffer subEmissions;
    EmissionData subEmitterEmission[kSubEmitterCount];
    float birthDelay;
    float birthCycleLength;
    float birthStartLifetime;
    bool subEmitterUsed[kSubEmitterCount];
    EmissionState emissionState;

    void ClearSubEmission();
    // Advances time by one step (wrapping or stopping at the cycle's end) and ages the sub-emissions.
    void AdvanceTime(float step, const ParticleSystemSettings& settings);
};

// Takes what a start delay still needs out of t.
void ConsumeStartDelay(float& delayRemaining, float& t);
