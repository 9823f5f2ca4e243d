/*
 * Runs the animator's share of an emitter's frame: it works out the constants that hold for all
 * particles, hands them to AnimateLegacyParticles and refreshes the bounds and largest size in the
 * emitter's PrivateParticleInfo. The emitter calls UpdateAnimator after spawning, so new particles
 * are aged in the same frame. An empty array leads to the autodestruct check instead.
 */
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Particles/LegacyParticleKernels.h"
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

// Callers test for an empty particle array themselves. State 2 is enough alone, while state 1 also
// needs an emitter that has emitted and is now switched off.
bool ParticleAnimator::IsAutodestructDue(const PrivateParticleInfo& info) const
{
    return m_Autodestruct != 0 && IsGameRunning() &&
           (m_Autodestruct == 2 || (info.hadEmitted && !info.isEmitting));
}

void ParticleAnimator::UpdateAnimator(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime)
{
    if (particles.empty())
    {
        // Destruction is delayed because UpdateParticleSystem still uses the game object after
        // this call returns.
        if (IsAutodestructDue(info) && GetDelayedCallManagerPtr())
            CallDelayed([](Object* o, void*) { DestroyObjectHighLevel(o, false); }, GetGameObjectPtr(),
                        -100.0f, nullptr, 0.0f, nullptr, kDelayedCallFixedStep | kDelayedCallFramePhase);
        return;
    }
    // Done before the stopSimulation return, so a stopped system still records that it had
    // particles.
    if (m_Autodestruct == 1)
        m_Autodestruct = 2;
    if (stopSimulation)
        return;
    info.aabb.Init();
    UpdateParticles(particles, info, deltaTime);
    // Bound for a particle of the longest life: size 0.1, sizeGrow 0.5 and energy 2 give 0.1 *
    // 1.5^2 = 0.225. Shrinking particles are largest at birth.
    info.maxParticleSize = sizeGrow >= 0.0f
                               ? info.maxEmitterParticleSize * std::pow(1.0f + sizeGrow, info.maxEnergy)
                               : info.maxEmitterParticleSize;
}

void ParticleAnimator::UpdateParticles(ParticleArray& particles, PrivateParticleInfo& info,
                                       float deltaTime) const
{
    const Transform* transform = QueryComponent<Transform>();
    Vector3f axis;
    // Both axes must be in the space the particles are simulated in before they are added.
    if (info.useWorldSpace)
        axis = worldRotationAxis +
               (transform ? transform->TransformDirection(localRotationAxis) : localRotationAxis);
    else
        axis = (transform ? transform->InverseTransformDirection(worldRotationAxis) : worldRotationAxis) +
               localRotationAxis;
    LegacyAnimatorStep step;
    step.deltaTime = deltaTime;
    step.axis = axis * deltaTime;
    // A negative damping would give NaN for fractional deltas: it is taken as 0.
    step.damping = std::pow(damping > 0.0f ? damping : 0.0f, deltaTime);
    // The power keeps growth independent of the frame rate: sizeGrow 0.21 over 0.5 s gives 1.1,
    // and two such frames give 1.21.
    step.growth = std::pow(1.0f + sizeGrow, deltaTime);
    step.force = force * deltaTime;
    step.random = rndForce * deltaTime;
    // The kernel wants death first, so colorAnimation[4] becomes colors[0].
    for (int k = 0; k < kColorKeys; ++k)
        step.colors[k] = colorAnimation[kColorKeys - 1 - k];
    step.animateColor = doesAnimateColor;
    AnimateLegacyParticles(particles, step, ParticleEmitter::GetAnimatorRandom(), info.aabb.min,
                           info.aabb.max);
}
