/*
 * Declares the emitter base, its ellipsoid shape and the link to the renderer. The base owns the
 * particle array and the info shared with the animator, and handles timing, capacity and list
 * membership; a derived class supplies only how new particles start, through InitParticles.
 * Members of the shared list are updated once per frame, and activation, loading and clearing keep
 * membership in step with the active state. Both Transfer templates fix the order and names of the
 * stored settings.
 */
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/RandomGenerator.h"
#include "Runtime/Utilities/LinkedList.h"

class ParticleEmitter;
typedef List<ListNode<ParticleEmitter>> ParticleEmitterList;

// The legacy emitter: owns the particles, spawns them at a randomised rate and drives the system's frame.
class ParticleEmitter : public Component
{
    REGISTER_DERIVED_CLASS(ParticleEmitter, Component)
    DECLARE_OBJECT_SERIALIZE(ParticleEmitter)

public:
    ParticleEmitter(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Deactivate(int mode) override;

    // Every emitter of the list, front to back, with the time manager's frame delta.
    static void UpdateAllParticleSystems(float deltaTime);
    static ParticleEmitterList& GetEmitterList();
    void UpdateParticleSystem(float deltaTime);
    void SetListMembership(bool member);
    bool IsInEmitterList() const { return m_EmittersNode.IsInList(); }
    void ClearParticles();
    void ResetEmitterPosition();
    void TimedEmit(float deltaTime);
    // The inverse delta turns the emitter's movement into a velocity; it has no effect in local
    // space.
    void Emit(unsigned count, float inverseDeltaTime);

    ParticleArray& GetParticles() { return m_Particles; }
    const ParticleArray& GetParticles() const { return m_Particles; }
    PrivateParticleInfo& GetPrivateInfo() { return m_PrivateInfo; }
    const PrivateParticleInfo& GetPrivateInfo() const { return m_PrivateInfo; }

    // Off stops the whole update, so living particles freeze; emit off only stops new ones.
    bool enabled = true;
    bool emit = true;
    float minSize = 0.1f, maxSize = 0.1f;
    float minEnergy = 3.0f, maxEnergy = 3.0f;
    // Particles per second, or the size of the burst when oneShot is set.
    float minEmission = 50.0f, maxEmission = 50.0f;
    Vector3f worldVelocity = Vector3f::zero;
    Vector3f localVelocity = Vector3f::zero;
    Vector3f rndVelocity = Vector3f::zero;
    // Share of the emitter's own velocity that particles inherit, in world space only.
    float emitterVelocityScale = 0.05f;
    Vector3f tangentVelocity = Vector3f::zero;
    float angularVelocity = 0.0f;
    float rndAngularVelocity = 0.0f;
    bool rndRotation = false;
    // Decides the space of the stored positions and velocities. Living particles are not converted
    // here when it changes.
    bool useWorldSpace = true;
    // Emits a single burst, and a new one only once the array is empty again.
    bool oneShot = false;

    // The three generators, reseeded with 2, 3 and 5 whenever a level loads.
    static RandomGenerator& GetEmissionRandom();
    static RandomGenerator& GetEllipsoidRandom();
    static RandomGenerator& GetAnimatorRandom();
    static void ResetRandomGenerators();

protected:
    ~ParticleEmitter() override;
    // Fills the particles from first on, given the base velocity and the emitter's rotation.
    virtual void InitParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                               size_t first) = 0;
    // Besides its two results it refreshes the current emitter position in world space, but leaves
    // the previous one, as InitParticles needs both ends of the path.
    void CalcEmissionFrame(float inverseDeltaTime, Vector3f& velocity, Matrix3x3f& rotation);
    // start energy in [min, max] clamped to 0..1e20; the particle lives deltaTime + 0.001 s past it.
    void InitParticleEnergy(RandomGenerator& random, Particle& p, float deltaTime) const;

    ParticleArray m_Particles;
    PrivateParticleInfo m_PrivateInfo;
    // Fraction of a particle still owed from earlier frames; one-shot bursts do not use it.
    float m_EmissionAccumulator = 0.0f;
    Vector3f m_EmitterPosition = Vector3f::zero;
    Vector3f m_PreviousEmitterPosition = Vector3f::zero;
    // Cleared by the first emission that reaches its reset, even if the array turns out to be
    // full.
    bool m_FirstFrame = true;
    // A single embedded node, so an emitter is in the list at most once and joining needs no
    // allocation.
    ListNode<ParticleEmitter> m_EmittersNode;
};

// Spawns particles inside an ellipsoid turned with the emitter, trying the eight-wide kernel first
// and making them one by one otherwise.
class EllipsoidParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(EllipsoidParticleEmitter, ParticleEmitter)
    DECLARE_OBJECT_SERIALIZE(EllipsoidParticleEmitter)

public:
    EllipsoidParticleEmitter(MemLabelId label, ObjectCreationMode mode);

    // Half-axes of the ellipsoid: a random unit direction is scaled by them.
    Vector3f ellipsoid = Vector3f::one;
    // Lower bound of the draw before its cube root, so 0.125 means half the radius; 1 puts all
    // particles on the surface.
    float minEmitterRange = 0.0f;

protected:
    ~EllipsoidParticleEmitter() override {}
    void InitParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                       size_t first) override;
    void InitParticle(Particle& p, const Vector3f& velocity, const Matrix3x3f& rotation, float deltaTime);
};

// What the legacy emitters need of the renderers: the particle renderer joins this frame's pending updates.
struct LegacyParticleServices
{
    // Null until the class registration fills it, so callers must test it.
    void (*scheduleRendererUpdate)(Component& renderer) = nullptr;
};
// Returns the one shared instance, so a change reaches every emitter.
LegacyParticleServices& GetLegacyParticleServices();

// Reading and writing share this sequence, so reordering fields changes the stored layout. The
// strings are the stored names and may differ from the members, as with useWorldSpace.
template <class TransferFunction> void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(enabled, "m_Enabled", 1);
    transfer.Transfer(emit, "m_Emit", 0x800);
    // Follows two bools, so that the floats start aligned.
    transfer.Align();
    transfer.Transfer(minSize, "minSize", 0x800);
    transfer.Transfer(maxSize, "maxSize", 0x800);
    transfer.Transfer(minEnergy, "minEnergy", 0x800);
    transfer.Transfer(maxEnergy, "maxEnergy", 0x800);
    transfer.Transfer(minEmission, "minEmission", 0x800);
    transfer.Transfer(maxEmission, "maxEmission", 0x800);
    transfer.Transfer(worldVelocity, "worldVelocity", 0x800);
    transfer.Transfer(localVelocity, "localVelocity", 0x800);
    transfer.Transfer(rndVelocity, "rndVelocity", 0x800);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", 0x800);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", 0x800);
    transfer.Transfer(rndRotation, "rndRotation", 0x800);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(oneShot, "m_OneShot");
}

template <class TransferFunction> void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // The base class ends with bools, so alignment is restored before the vector.
    transfer.Align();
    transfer.Transfer(ellipsoid, "m_Ellipsoid", 0x800);
    transfer.Transfer(minEmitterRange, "m_MinEmitterRange");
}

void RegisterClass_ParticleEmitter();
void RegisterClass_EllipsoidParticleEmitter();
