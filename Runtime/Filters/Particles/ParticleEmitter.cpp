/*
 * Drives a legacy particle system through its frame: active emitters sit in one shared list, and
 * UpdateAllParticleSystems walks it. For each emitter the order is fixed: refresh the shared info,
 * spawn, let the animator age and move the particles, then ask for a renderer update. Spawning
 * runs from TimedEmit, which decides how many, through Emit, which makes room and finds the base
 * velocity, to InitParticles, which fills the new tail of the array. Emission, particle start
 * values and animation draw from separate random generators, so extra draws in one do not shift
 * the others.
 */
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/LegacyParticleKernels.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include <algorithm>
#include <cmath>

IMPLEMENT_ABSTRACT_CLASS(ParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(ParticleEmitter)
IMPLEMENT_CLASS(EllipsoidParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(EllipsoidParticleEmitter)

namespace
{
// InitParticles gets no delta from its caller and takes it here; without a time manager it is 0.
float FrameDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetDeltaTime() : 0.0f;
}

Vector3f NormalizeSafeXYZ(float x, float y, float z)
{
    return NormalizeSafe(Vector3f(x, y, z));
}
} // namespace

// A function-local static is built on first use, so the hook can be set whatever the order of
// static initialisation.
LegacyParticleServices& GetLegacyParticleServices()
{
    static LegacyParticleServices services;
    return services;
}

RandomGenerator& ParticleEmitter::GetEmissionRandom()
{
    static RandomGenerator random(5);
    return random;
}

RandomGenerator& ParticleEmitter::GetEllipsoidRandom()
{
    static RandomGenerator random(3);
    return random;
}

RandomGenerator& ParticleEmitter::GetAnimatorRandom()
{
    static RandomGenerator random(2);
    return random;
}

// These seeds match the ones the generators are constructed with, so a reset restarts the same
// sequences.
void ParticleEmitter::ResetRandomGenerators()
{
    GetAnimatorRandom().SetSeed(2);
    GetEllipsoidRandom().SetSeed(3);
    GetEmissionRandom().SetSeed(5);
}

ParticleEmitterList& ParticleEmitter::GetEmitterList()
{
    static ParticleEmitterList list;
    return list;
}

ParticleEmitter::ParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_EmittersNode(this)
{
}

// The list links to this node, so it must be taken out before the memory goes.
ParticleEmitter::~ParticleEmitter()
{
    m_EmittersNode.RemoveFromList();
}

// Clearing lets a one-shot emitter fire again, since its burst needs an empty array.
void ParticleEmitter::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (IsActive())
        ResetEmitterPosition();
    if (oneShot)
        ClearParticles();
    SetListMembership(IsActive());
}

// With hadEmitted cleared, an emitter that comes back with emit off does not count as finished for
// autodestruct. The particles themselves stay.
void ParticleEmitter::Deactivate(int mode)
{
    Super::Deactivate(mode);
    m_PrivateInfo.hadEmitted = false;
    SetListMembership(false);
}

void ParticleEmitter::SetListMembership(bool member)
{
    // Keeps a member from being inserted twice, and from losing its place in the update order.
    if (member == m_EmittersNode.IsInList())
        return;
    if (member)
        GetEmitterList().PushBack(m_EmittersNode);
    else
        m_EmittersNode.RemoveFromList();
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    SetListMembership(IsActive());
}

// Equal positions mean no movement: the next particles get no emitter velocity and no spread along
// a path. In local space the emitter is the origin.
void ParticleEmitter::ResetEmitterPosition()
{
    Transform* transform = QueryComponent<Transform>();
    if (useWorldSpace && transform)
        m_EmitterPosition = m_PreviousEmitterPosition = transform->GetPosition();
    else
        m_EmitterPosition = m_PreviousEmitterPosition = Vector3f::zero;
}

void ParticleEmitter::UpdateAllParticleSystems(float deltaTime)
{
    ParticleEmitterList& list = GetEmitterList();
    for (auto it = list.begin(); it != list.end();)
    {
        ParticleEmitter& emitter = *it->GetData();
        // Stepping on first lets the emitter leave the list during its own update.
        ++it;
        emitter.UpdateParticleSystem(deltaTime);
    }
}

void ParticleEmitter::UpdateParticleSystem(float deltaTime)
{
    if (!IsActive() || !enabled)
        return;
    PrivateParticleInfo& info = m_PrivateInfo;
    info.maxEmitterParticleSize = info.maxParticleSize = maxSize;
    // The comparison is false for NaN, which therefore becomes 0 like a negative energy.
    info.maxEnergy = std::clamp(maxEnergy >= 0.0f ? maxEnergy : 0.0f, 0.0f, 1e20f);
    info.useWorldSpace = useWorldSpace;
    info.isEmitting = emit;
    // Stays set when emit goes off, until Deactivate clears it; autodestruct needs this memory.
    if (emit)
        info.hadEmitted = true;

    GameObject& go = GetGameObject();
    ParticleAnimator* animator =
        static_cast<ParticleAnimator*>(go.QueryComponentDerivedFrom(ClassID(ParticleAnimator)));
    // A finished one-shot has an empty array, which would set off a new burst; holding back
    // emission lets the animator see the array empty and destroy the object.
    if (emit && !(animator && oneShot && m_Particles.empty() && animator->IsAutodestructDue(info)))
        TimedEmit(deltaTime);
    if (animator)
        animator->UpdateAnimator(m_Particles, info, deltaTime);
    if (Component* renderer = go.QueryComponentDerivedFrom(ClassID(ParticleRenderer)))
        if (GetLegacyParticleServices().scheduleRendererUpdate)
            GetLegacyParticleServices().scheduleRendererUpdate(*renderer);
}

void ParticleEmitter::TimedEmit(float deltaTime)
{
    // The capacity in single precision, the product kept within [0, 16250] (NaN as 0) before it becomes
    // unsigned.
    const float limit = float(kMaxLegacyParticleCount);
    // A one-shot's maxEmission is a particle count. Otherwise it is a rate, and rate times
    // lifetime is the number alive at once.
    float wanted = oneShot ? maxEmission : maxEmission * maxEnergy;
    wanted = wanted >= 0.0f ? std::min(wanted, limit) : 0.0f;
    // One-shot counts round to nearest, continuous ones round up: 2.5 per second living 3 s want
    // 7.5 and get 8 slots.
    const unsigned capacity = unsigned(wanted + (oneShot ? 0.5f : 0.99999994f));
    if (m_Particles.capacity() < capacity)
        m_Particles.reserve(capacity);

    // Drawn on each call, even if nothing is spawned, so the generator advances once per emitting
    // frame.
    float rate = GetEmissionRandom().RangeFloat(minEmission, maxEmission);
    if (rate > float(capacity))
        rate = float(capacity);

    unsigned count = 0;
    if (!oneShot)
    {
        // Carries the fraction over: 48 per second for 0.03125 s gives 1.5, so one particle now
        // and 0.5 kept, then two in the next such frame.
        m_EmissionAccumulator = rate * deltaTime + m_EmissionAccumulator;
        if (m_EmissionAccumulator >= 1.0f)
            count = unsigned(std::min(m_EmissionAccumulator, limit));
        m_EmissionAccumulator -= float(count);
    }
    else if (m_Particles.empty() && rate + 0.5f >= 1.0f)
        count = unsigned(rate + 0.5f);
    // The accumulator has already paid for the full count, so particles without room are dropped,
    // not made up later. Room follows the real capacity, which is not reduced here when the
    // settings go down.
    const size_t room = m_Particles.capacity() - m_Particles.size();
    count = unsigned(std::min<size_t>(count, room));

    // Done even when nothing spawns, so that a later emission spreads over one frame's movement
    // and not over all the idle time.
    if (useWorldSpace)
    {
        m_PreviousEmitterPosition = m_EmitterPosition;
        if (Transform* transform = QueryComponent<Transform>())
            m_EmitterPosition = transform->GetPosition();
    }
    else
        m_EmitterPosition = m_PreviousEmitterPosition = Vector3f::zero;

    // A delta near zero would blow up the emitter velocity, so the factor falls back to 1; at 0.02
    // s it is 50.
    if (count > 0)
        Emit(count, deltaTime > 0.00001f ? 1.0f / deltaTime : 1.0f);
}

// Can also be called directly, where the limit is kMaxLegacyParticleCount and not the reserved
// capacity. Extra particles are dropped, and a full array spawns none.
void ParticleEmitter::Emit(unsigned count, float inverseDeltaTime)
{
    if (count == 0)
        return;
    if (m_FirstFrame)
    {
        // The first particles are not spread along a line from the origin.
        ResetEmitterPosition();
        m_FirstFrame = false;
    }
    const size_t old = m_Particles.size();
    const size_t newCount = std::min<size_t>(old + count, kMaxLegacyParticleCount);
    if (newCount <= old)
        return;
    m_Particles.resize(newCount);
    Vector3f velocity;
    Matrix3x3f rotation;
    // Must follow the first-frame reset above, because it reads the previous position.
    CalcEmissionFrame(inverseDeltaTime, velocity, rotation);
    InitParticles(m_Particles, velocity, rotation, old);
}

void ParticleEmitter::CalcEmissionFrame(float inverseDeltaTime, Vector3f& velocity, Matrix3x3f& rotation)
{
    Transform* transform = QueryComponent<Transform>();
    if (useWorldSpace)
    {
        if (transform)
        {
            m_EmitterPosition = transform->GetPosition();
            QuaternionToMatrix(transform->GetRotation(), rotation);
        }
        else
            rotation.SetIdentity();
        // An emitter that moved 0.2 units in 0.02 s has speed 10; with a scale of 0.05 the
        // particles inherit 0.5 of it.
        velocity = rotation.MultiplyVector3(localVelocity) + worldVelocity +
                   (m_EmitterPosition - m_PreviousEmitterPosition) * inverseDeltaTime * emitterVelocityScale;
    }
    else
    {
        rotation.SetIdentity();
        // Local particles are stored relative to the emitter, so the world velocity is turned into
        // its space and the rotation stays identity.
        velocity =
            localVelocity + (transform ? transform->InverseTransformDirection(worldVelocity) : worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(RandomGenerator& random, Particle& p, float deltaTime) const
{
    p.startEnergy = std::clamp(random.RangeFloat(minEnergy, maxEnergy), 0.0f, 1e20f);
    // The extra delta makes up for the ageing in the frame of birth: 3 s at a delta of 0.02 starts
    // with 3.021.
    p.energy = p.startEnergy + deltaTime + 0.001f;
}

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : ParticleEmitter(label, mode)
{
}

void EllipsoidParticleEmitter::InitParticles(ParticleArray& particles, const Vector3f& velocity,
                                             const Matrix3x3f& rotation, size_t first)
{
    const float deltaTime = FrameDeltaTime();
    // The struct's plain floats have no defaults, so a field added to it must be filled here too.
    LegacyEmission e;
    e.velocity = velocity;
    e.rotation = rotation;
    e.previous = m_PreviousEmitterPosition;
    e.current = m_EmitterPosition;
    e.deltaTime = deltaTime;
    e.minEnergy = minEnergy;
    e.maxEnergy = maxEnergy;
    e.minSize = minSize;
    e.maxSize = maxSize;
    e.minEmitterRange = minEmitterRange;
    e.ellipsoid = ellipsoid;
    e.rndVelocity = rndVelocity;
    e.tangentVelocity = tangentVelocity;
    e.angularVelocity = angularVelocity;
    e.rndAngularVelocity = rndAngularVelocity;
    e.rndRotation = rndRotation;
    // On false the kernel has drawn nothing, so the loop below starts from the same random state.
    // Both paths must give the same particles: change them together.
    if (InitLegacyEllipsoidParticles(particles.data(), first, particles.size(), e, GetEllipsoidRandom(),
                                     m_PrivateInfo.aabb))
        return;
    for (size_t i = first; i < particles.size(); ++i)
    {
        InitParticle(particles[i], velocity, rotation, deltaTime);
        m_PrivateInfo.aabb.Encapsulate(particles[i].position);
    }
}

// The order of the draws is part of the result, so moving one changes the particles that follow.
void EllipsoidParticleEmitter::InitParticle(Particle& p, const Vector3f& velocity, const Matrix3x3f& rotation,
                                            float deltaTime)
{
    RandomGenerator& random = GetEllipsoidRandom();
    InitParticleEnergy(random, p, deltaTime);
    p.position = m_PreviousEmitterPosition;
    // Moves the particle by a random part of the frame's travel, so that one frame's particles do
    // not start in a clump.
    p.position = p.position + velocity * random.RangeFloat(0.0f, deltaTime);
    p.position = p.position + (m_EmitterPosition - m_PreviousEmitterPosition) * random.GetFloat();

    const Vector3f onSphere = RandomOnUnitSphere(random);
    const float s = random.RangeFloat(minEmitterRange, 1.0f);
    // The cube root spreads particles evenly through the volume instead of crowding the centre. A
    // minEmitterRange of 0.125 leaves the inner half of the radius empty, as its cube root is 0.5.
    const Vector3f o = Scale(ellipsoid, onSphere) * std::pow(s, 0.33333334f);
    p.position = p.position + rotation.MultiplyVector3(o);

    p.velocity = velocity + rotation.MultiplyVector3(Scale(rndVelocity, RandomInsideUnitSphere(random)));
    // Without rndRotation no number is drawn, so the switch also shifts the later draws.
    p.rotation = rndRotation ? random.RangeFloat(0.0f, 2.0f * float(M_PI)) : 0.0f;
    const float degrees = angularVelocity + random.RangeFloat(-rndAngularVelocity, rndAngularVelocity);
    // Settings are in degrees, particles in radians: 90 becomes about 1.571.
    p.angularVelocity = degrees / 360.0f * 2.0f * float(M_PI);

    // Level and at right angles to the offset: o = (1, 0, 0) gives (0, 0, -1). The directions use
    // the unrotated offset, so each is rotated when added below.
    const Vector3f q = NormalizeSafeXYZ(o.z, 0.0f, -o.x);
    const Vector3f pp = NormalizeSafeXYZ(o.x, 0.0f, -o.y);
    const Vector3f n = NormalizeSafe(o);
    p.velocity = p.velocity + rotation.MultiplyVector3(q * tangentVelocity.x);
    p.velocity = p.velocity + rotation.MultiplyVector3(pp * tangentVelocity.y);
    p.velocity = p.velocity + rotation.MultiplyVector3(n * tangentVelocity.z);

    p.color = ColorRGBA32(255, 255, 255, 255);
    p.size = random.RangeFloat(minSize, maxSize);
}
