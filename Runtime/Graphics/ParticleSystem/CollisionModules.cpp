/*
 * Bounces particles off planes, removes the ones that die of it, and queues emissions for
 * sub-emitters at birth, collision and death. UpdatePlanes has to run before Update whenever a
 * plane or the system has moved, since Update reads only the planes cached there. Emissions do not
 * create particles here: EmitSubParticles appends records to the limited buffer in
 * ParticlePlaybackState, and nothing is queued once it is full.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <cmath>

CollisionModule::CollisionModule()
    : ParticleSystemModule(false), m_Type(0), m_NumPlanes(0), m_Dampen(0.0f), m_Bounce(1.0f),
      m_EnergyLossOnCollision(0.0f), m_MinKillSpeed(0.0f)
{
    ClearPlanes();
}

void CollisionModule::CheckConsistency()
{
    m_Dampen = ClampBetween(m_Dampen, 0.0f, 2.0f);
    m_Bounce = ClampBetween(m_Bounce, 0.0f, 2.0f);
    m_EnergyLossOnCollision = ClampBetween(m_EnergyLossOnCollision, 0.0f, 1.0f);
}

void CollisionModule::ClearPlanes()
{
    for (Plane& plane : m_WorldPlanes)
        plane = Plane();
    m_NumPlanes = 0;
}

// Packs the planes whose transform resolves at the front of m_WorldPlanes, so m_NumPlanes may be
// smaller than the number of slots. Despite the name they are in simulation space, which is the
// system's local space when moveWithTransform is set.
void CollisionModule::UpdatePlanes(const ParticleSystemSettings& settings, const ParticlePlaybackState& state)
{
    Matrix4x4f inverse;
    Matrix4x4f::InvertGeneral3D(state.localToWorld, inverse);
    ClearPlanes();
    for (int k = 0; k < kMaxNumPlanes; ++k)
    {
        Transform* transform = m_Planes[k].Get();
        if (!transform)
            continue;
        Vector3f p = transform->GetPosition();
        Vector3f n = QuaternionRotateVector(transform->GetRotation(), Vector3f::yAxis);
        if (settings.moveWithTransform)
        {
            p = inverse.MultiplyPoint3(p);
            n = inverse.MultiplyVector3(n);
        }
        // A scaled matrix changes the length of n, so the distance takes the same factor as the
        // normal. With n = (0, 0.5, 0) and p = (0, 3, 0) the distance is -1.5, and the factor 2
        // makes it -3 for the unit normal.
        float invLength = 1.0f;
        const Vector3f unit = NormalizeStable(n, invLength);
        Plane plane(n, -Dot(n, p));
        plane.normal = unit;
        plane.distance *= invLength;
        m_WorldPlanes[m_NumPlanes++] = plane;
    }
}

void CollisionModule::Update(const ParticleSystemSettings& settings, ParticlePlaybackState& state,
                             ParticleSystemParticles& ps, size_t first, size_t& last, size_t& count,
                             float dt) const
{
    if (m_Type != 0)
        return;
    // Shares taken away or kept: a bounce of 1 removes nothing along the normal, a dampen of 1
    // keeps nothing at all.
    const float kb = 1.0f - m_Bounce;
    const float kd = 1.0f - m_Dampen;
    const float minKill2 = m_MinKillSpeed * m_MinKillSpeed;
    auto sign = [](float x) { return x < 0.0f ? -1.0f : 1.0f; };
    for (int k = 0; k < m_NumPlanes; ++k)
    {
        const Plane& plane = m_WorldPlanes[k];
        size_t i = first;
        while (i < last)
        {
            const Vector3f p = ps.position[i];
            const Vector3f u = ps.velocity[i] + ps.animatedVelocity[i];
            // Steps back to where the particle was, so the positions must already have been moved
            // by this same velocity and dt.
            const Vector3f q = p - u * dt;
            const float s1 = plane.GetDistanceToPoint(p);
            const float s0 = plane.GetDistanceToPoint(q);
            if (sign(s0) == sign(s1))
            {
                ++i;
                continue;
            }
            // Share of the way back from p to q at which the plane is met: s1 = -1 and s0 = 3 give
            // 0.25. As the signs differ, one distance is below zero and the sum cannot be 0.
            const float f = std::fabs(s1) / (std::fabs(s1) + std::fabs(s0));
            const Vector3f hit = q * f + p * (1.0f - f);
            const Vector3f n = s1 < 0.0f ? -plane.normal : plane.normal;
            const Vector3f r = p - hit;
            // Mirrors the part of the path beyond the plane. For the velocity below, u = (1, -4,
            // 0) on a floor with dampen and bounce 0.5 gives (0.5, 2, 0), then (0.5, 1, 0).
            const Vector3f rr = (r - n * (2.0f * Dot(n, r))) * kd;
            const Vector3f ur = (u - n * (2.0f * Dot(n, u))) * kd;
            ps.position[i] = hit + rr - n * (kb * Dot(n, rr));
            // The animated part comes off again because it is added back wherever the full
            // velocity is needed.
            ps.velocity[i] = ur - n * (kb * Dot(n, ur)) - ps.animatedVelocity[i];
            // Queued before the kill test, so a particle that dies of this collision still emits,
            // from its bounced position.
            if (state.subEmitterUsed[kSubEmitterCollision] && !state.subEmissions.IsFull())
            {
                EmissionState e;
                EmitSubParticles(e, settings, state, ps, kSubEmitterCollision, i, 0.0f, 0.0001f, 1.0f);
            }
            ps.lifetime[i] -= m_EnergyLossOnCollision * ps.startLifetime[i];
            // The comparison is strict, so a minimum speed of 0 kills nothing by speed.
            if (ps.lifetime[i] < 0.0f || minKill2 > SqrMagnitude(ps.velocity[i] + ps.animatedVelocity[i]))
            {
                // i stays put, because the slot now holds the particle moved in from the end.
                ParticleKill(state, settings, ps, i, count);
                --last;
            }
            else
                ++i;
        }
    }
}

bool SubModule::HasSubEmitter(int index) const
{
    const int id = m_SubEmitters[index].instanceID;
    if (id == 0)
        return false;
    // May load the object, and GetSubEmitters relies on that: it looks only among loaded objects
    // afterwards.
    Object* object = FindLoadedObjectByInstanceID(id);
    if (!object)
        object = LoadObjectFromPersistentManager(id);
    return object != nullptr && object->IsDerivedFrom(ClassID(ParticleSystem));
}

void SubModule::GetSubEmitters(ParticleSystem* out[kSubEmitterCount]) const
{
    for (int k = 0; k < kSubEmitterCount; ++k)
        out[k] = HasSubEmitter(k)
                     ? static_cast<ParticleSystem*>(FindLoadedObjectByInstanceID(m_SubEmitters[k].instanceID))
                     : nullptr;
}

void SubModule::RemoveDuplicates(ParticleSystem* list[kSubEmitterCount])
{
    // The last occurrence survives: {A, B, A} becomes {null, B, A}.
    for (int i = 0; i < kSubEmitterCount - 1; ++i)
        for (int j = i + 1; j < kSubEmitterCount; ++j)
            if (list[i] && list[i] == list[j])
                list[i] = nullptr;
}

void SubModule::SetSubEmitter(int index, int instanceID)
{
    m_SubEmitters[index].instanceID = instanceID;
}

void SubModule::Update(const ParticleSystemSettings& settings, ParticlePlaybackState& state,
                       ParticleSystemParticles& ps, size_t first, size_t count, float dt) const
{
    if (!state.subEmitterUsed[kSubEmitterBirth] || state.birthStartLifetime < state.accumulatedTime)
        return;
    for (size_t i = first; i < count; ++i)
    {
        // Age at the start of this step, so lifetime must already be reduced by dt: 2 - 1.5 - 0.1
        // = 0.4. It is held at 0 for newborns before the delay comes off.
        float age = ps.startLifetime[i] - ps.lifetime[i] - dt;
        age = (age > 0.0f ? age : 0.0f) - state.birthDelay;
        if (age >= 0.0f && age < state.birthCycleLength && !state.subEmissions.IsFull())
        {
            EmissionState e;
            // The accumulator lives with the particle, so a fraction left over in one step counts
            // in the next.
            e.accumulator = ps.emitAccumulator[i];
            EmitSubParticles(e, settings, state, ps, kSubEmitterBirth, i, age, dt, state.birthCycleLength);
            ps.emitAccumulator[i] = e.accumulator;
        }
    }
}

void EmitSubParticles(EmissionState& e, const ParticleSystemSettings& settings, ParticlePlaybackState& state,
                      const ParticleSystemParticles& ps, int subEmitter, size_t i, float t0, float dt,
                      float length)
{
    Vector3f position = ps.position[i];
    Vector3f velocity = ps.velocity[i] + ps.animatedVelocity[i];
    if (settings.moveWithTransform)
    {
        position = state.localToWorld.MultiplyPoint3(position);
        velocity = state.localToWorld.MultiplyVector3(velocity);
    }
    int count = 0, rateCount = 0;
    EmissionModule::Emit(e, count, rateCount, state.subEmitterEmission[subEmitter], velocity, t0, t0 + dt, dt,
                         length);
    // An empty emission takes up no record.
    if (count == 0)
        return;
    SubEmissionBuffer& buffer = state.subEmissions;
    if (buffer.IsFull())
        return;
    SubEmissionRecord& record = buffer.records[buffer.count++];
    record.emissionState = e;
    record.position = position;
    record.velocity = velocity;
    record.subEmitter = subEmitter;
    record.count = count;
    record.rateCount = rateCount;
    record.deltaTime = dt;
    record.time = t0;
    record.remaining = 0.0f;
}

void ParticleKill(ParticlePlaybackState& state, const ParticleSystemSettings& settings,
                  ParticleSystemParticles& ps, size_t i, size_t& count)
{
    if (state.subEmitterUsed[kSubEmitterDeath] && !state.subEmissions.IsFull())
    {
        // Must come before the copy below, which overwrites particle i.
        EmissionState e;
        EmitSubParticles(e, settings, state, ps, kSubEmitterDeath, i, 0.0f, 0.0001f, 1.0f);
    }
    // Swap-with-last removal: order is not kept, the arrays are not resized, and count must be at
    // least 1.
    ps.Copy(i, count - 1);
    --count;
}
