#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(ParticleAnimator)
IMPLEMENT_OBJECT_SERIALIZE(ParticleAnimator)

ParticleAnimator::ParticleAnimator(MemLabelId label, ObjectCreationMode mode) : Component(label, mode)
{
    colorAnimation[0] = ColorRGBA32(255, 255, 255, 10);
    colorAnimation[1] = ColorRGBA32(255, 255, 255, 180);
    colorAnimation[2] = ColorRGBA32(255, 255, 255, 255);
    colorAnimation[3] = ColorRGBA32(255, 255, 255, 180);
    colorAnimation[4] = ColorRGBA32(255, 255, 255, 10);
}

void ParticleAnimator::SetColorAnimation(const ColorRGBAf colors[kColorKeys])
{
    for (int i = 0; i < kColorKeys; ++i)
        colorAnimation[i] = ColorRGBA32(colors[i]);
}

bool ParticleAnimator::IsAutodestructDue(const PrivateParticleInfo& info) const
{
    return m_Autodestruct != 0 && IsGameRunning() &&
           (m_Autodestruct == 2 || (info.hadEmitted && !info.isEmitting));
}

void ParticleAnimator::UpdateAnimator(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime)
{
    if (particles.empty())
    {
        if (IsAutodestructDue(info) && GetDelayedCallManagerPtr())
            CallDelayed([](Object* o, void*) { DestroyObjectHighLevel(o, false); }, GetGameObjectPtr(),
                        -100.0f, nullptr, 0.0f, nullptr, kDelayedCallFixedStep | kDelayedCallFramePhase);
        return;
    }
    if (m_Autodestruct == 1)
        m_Autodestruct = 2;
    if (stopSimulation)
        return;
    info.aabb.Init();
    UpdateParticles(particles, info, deltaTime);
    info.maxParticleSize = sizeGrow >= 0.0f
                               ? info.maxEmitterParticleSize * std::pow(1.0f + sizeGrow, info.maxEnergy)
                               : info.maxEmitterParticleSize;
}

void ParticleAnimator::UpdateParticles(ParticleArray& particles, PrivateParticleInfo& info,
                                       float deltaTime) const
{
    const Transform* transform = QueryComponent<Transform>();
    Vector3f axis;
    if (info.useWorldSpace)
        axis = worldRotationAxis +
               (transform ? transform->TransformDirection(localRotationAxis) : localRotationAxis);
    else
        axis = (transform ? transform->InverseTransformDirection(worldRotationAxis) : worldRotationAxis) +
               localRotationAxis;
    axis = axis * deltaTime;
    // A negative damping would give NaN for fractional deltas: it is taken as 0.
    const float d = std::pow(damping > 0.0f ? damping : 0.0f, deltaTime);
    const float g = std::pow(1.0f + sizeGrow, deltaTime);
    const Vector3f f = force * deltaTime;
    const Vector3f r = rndForce * deltaTime;
    const ColorRGBA32 table[kColorKeys] = {colorAnimation[4], colorAnimation[3], colorAnimation[2],
                                           colorAnimation[1], colorAnimation[0]};
    const float tMax = 4.0f - 0.00001f;
    RandomGenerator& random = ParticleEmitter::GetAnimatorRandom();
    // MinMaxAABB::Encapsulate's comparisons on a box held here, written back at the end.
    Vector3f lo = info.aabb.min, hi = info.aabb.max;

    size_t i = 0;
    while (i < particles.size())
    {
        Particle& p = particles[i];
        p.energy -= deltaTime;
        if (!(p.energy > 0.0f))
        {
            p = particles.back();
            particles.pop_back();
            continue;
        }
        if (doesAnimateColor)
        {
            float t = p.energy * 4.0f / p.startEnergy;
            t = t < tMax ? t : tMax;
            const int k = int(t);
            const int w = int((t - float(k)) * 255.0f + 0.5f);
            p.color = LerpColorRGBA(table[k], table[k + 1], w);
        }
        p.velocity = p.velocity * d + f;
        p.velocity.x += random.RangeFloat(-r.x, r.x);
        p.velocity.y += random.RangeFloat(-r.y, r.y);
        p.velocity.z += random.RangeFloat(-r.z, r.z);
        p.velocity = p.velocity + Cross(axis, p.velocity);
        p.position = p.position + p.velocity * deltaTime;
        p.size *= g;
        const Vector3f& q = p.position;
        lo = Vector3f(q.x < lo.x ? q.x : lo.x, q.y < lo.y ? q.y : lo.y, q.z < lo.z ? q.z : lo.z);
        hi = Vector3f(hi.x < q.x ? q.x : hi.x, hi.y < q.y ? q.y : hi.y, hi.z < q.z ? q.z : hi.z);
        p.rotation += p.angularVelocity * deltaTime;
        ++i;
    }
    info.aabb.min = lo;
    info.aabb.max = hi;
}
