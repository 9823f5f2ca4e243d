/*
 * Keeps a system's per-particle arrays in step and advances the state around them: settings,
 * playback time and start delay. A particle is an index shared by the arrays, so resizing,
 * swapping and copying repeat the same operation on each channel, with the two optional ones
 * guarded by their flags. Bulk copying writes into slots that must already exist, so a buffer is
 * resized before it is filled. Playback time runs against a cycle length from the settings, and
 * the sub-emission records age with it.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticle.h"
#include <algorithm>

ParticleSystemParticles::ParticleSystemParticles()
    : position(kMemParticles), velocity(kMemParticles), animatedVelocity(kMemParticles),
      axisOfRotation(kMemParticles), rotation(kMemParticles), angularVelocity(kMemParticles),
      size(kMemParticles), color(kMemParticles), randomValue(kMemParticles), lifetime(kMemParticles),
      startLifetime(kMemParticles), emitAccumulator(kMemParticles), hasAxisOfRotation(false),
      hasEmitAccumulator(false)
{
}

// An optional array whose flag is off keeps its old length, so test the flag before indexing it;
// its Add method brings it to the current count later.
void ParticleSystemParticles::Resize(size_t count)
{
    position.resize(count);
    velocity.resize(count);
    animatedVelocity.resize(count);
    rotation.resize(count);
    angularVelocity.resize(count);
    size.resize(count);
    color.resize(count);
    randomValue.resize(count);
    lifetime.resize(count);
    startLifetime.resize(count);
    if (hasAxisOfRotation)
        axisOfRotation.resize(count);
    if (hasEmitAccumulator)
        emitAccumulator.resize(count);
}

void ParticleSystemParticles::AddAxisOfRotation()
{
    if (hasAxisOfRotation)
        return;
    hasAxisOfRotation = true;
    // The length comes from position, so on an empty buffer this just sets the flag, and a later
    // Resize gives the channel its length.
    axisOfRotation.assign(GetCount(), Vector3f::yAxis);
}

void ParticleSystemParticles::AddEmitAccumulator()
{
    if (hasEmitAccumulator)
        return;
    hasEmitAccumulator = true;
    emitAccumulator.assign(GetCount(), 0.0f);
}

void ParticleSystemParticles::Swap(size_t a, size_t b)
{
    std::swap(position[a], position[b]);
    std::swap(velocity[a], velocity[b]);
    std::swap(animatedVelocity[a], animatedVelocity[b]);
    std::swap(rotation[a], rotation[b]);
    std::swap(angularVelocity[a], angularVelocity[b]);
    std::swap(size[a], size[b]);
    std::swap(color[a], color[b]);
    std::swap(randomValue[a], randomValue[b]);
    std::swap(lifetime[a], lifetime[b]);
    std::swap(startLifetime[a], startLifetime[b]);
    if (hasAxisOfRotation)
        std::swap(axisOfRotation[a], axisOfRotation[b]);
    if (hasEmitAccumulator)
        std::swap(emitAccumulator[a], emitAccumulator[b]);
}

void ParticleSystemParticles::Copy(size_t dst, size_t src)
{
    position[dst] = position[src];
    velocity[dst] = velocity[src];
    animatedVelocity[dst] = animatedVelocity[src];
    rotation[dst] = rotation[src];
    angularVelocity[dst] = angularVelocity[src];
    size[dst] = size[src];
    color[dst] = color[src];
    randomValue[dst] = randomValue[src];
    lifetime[dst] = lifetime[src];
    startLifetime[dst] = startLifetime[src];
    if (hasAxisOfRotation)
        axisOfRotation[dst] = axisOfRotation[src];
    if (hasEmitAccumulator)
        emitAccumulator[dst] = emitAccumulator[src];
}

void ParticleSystemParticles::CopyFrom(const ParticleSystemParticles& other, size_t index)
{
    // The range from index to index + n must lie inside this buffer, since copy_n does not grow
    // it: 3 particles at index 5 need a count of at least 8. A channel that other carries and this
    // buffer lacks is dropped.
    const size_t n = other.GetCount();
    std::copy_n(other.position.begin(), n, position.begin() + long(index));
    std::copy_n(other.velocity.begin(), n, velocity.begin() + long(index));
    std::copy_n(other.animatedVelocity.begin(), n, animatedVelocity.begin() + long(index));
    std::copy_n(other.rotation.begin(), n, rotation.begin() + long(index));
    std::copy_n(other.angularVelocity.begin(), n, angularVelocity.begin() + long(index));
    std::copy_n(other.size.begin(), n, size.begin() + long(index));
    std::copy_n(other.color.begin(), n, color.begin() + long(index));
    std::copy_n(other.randomValue.begin(), n, randomValue.begin() + long(index));
    std::copy_n(other.lifetime.begin(), n, lifetime.begin() + long(index));
    std::copy_n(other.startLifetime.begin(), n, startLifetime.begin() + long(index));
    if (hasAxisOfRotation)
    {
        if (other.hasAxisOfRotation)
            std::copy_n(other.axisOfRotation.begin(), n, axisOfRotation.begin() + long(index));
        else
            std::fill_n(axisOfRotation.begin() + long(index), n, Vector3f::yAxis);
    }
    if (hasEmitAccumulator)
    {
        if (other.hasEmitAccumulator)
            std::copy_n(other.emitAccumulator.begin(), n, emitAccumulator.begin() + long(index));
        else
            std::fill_n(emitAccumulator.begin() + long(index), n, 0.0f);
    }
}

void ParticleSystemSettings::CheckConsistency()
{
    // A value is kept only when its >= test passes, so a NaN also falls to the lower limit;
    // std::max with the value as first argument would let it through.
    lengthInSec = lengthInSec >= 0.1f ? lengthInSec : 0.1f;
    startDelay = startDelay >= 0.0f ? startDelay : 0.0f;
    speed = speed >= 0.0f ? speed : 0.0f;
}

void ParticlePlaybackState::ClearSubEmission()
{
    birthDelay = 0.0f;
    birthCycleLength = 0.0f;
    birthStartLifetime = 0.0f;
    for (bool& used : subEmitterUsed)
        used = false;
    subEmissions = SubEmissionBuffer();
}

void ParticlePlaybackState::AdvanceTime(float step, const ParticleSystemSettings& settings)
{
    time += step;
    for (int i = 0; i < subEmissions.count; ++i)
        subEmissions.records[i].remaining += step;
    if (settings.looping)
    {
        // Takes off one cycle and keeps the overshoot: with a length of 5, 4.9 plus 0.3 becomes
        // 0.2 rather than 0.
        if (time > settings.lengthInSec)
            time -= settings.lengthInSec;
    }
    else
        time = std::min(time, settings.lengthInSec);
}

void ConsumeStartDelay(float& delayRemaining, float& t)
{
    if (delayRemaining > 0.0f)
    {
        // A negative left is the part of the step beyond the delay. Delay 0.2 with t 0.5 gives
        // left -0.3, so t becomes 0.3 and the delay 0; delay 0.5 with t 0.2 gives t 0 and leaves
        // 0.3 to wait.
        const float left = delayRemaining - t;
        t = std::max(-left, 0.0f);
        delayRemaining = std::max(left, 0.0f);
    }
}
