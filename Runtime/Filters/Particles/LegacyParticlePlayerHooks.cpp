/*
 * Connects the legacy particles to the engine by function pointers: installing queues the class
 * registration and sets the per-frame emitter update and one reseeding callback for each random
 * generator.
 */
#include "Runtime/Filters/Particles/LegacyParticlePlayerHooks.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"

void RegisterLegacyParticleClasses()
{
    RegisterClass_ParticleEmitter();
    RegisterClass_EllipsoidParticleEmitter();
    RegisterClass_ParticleAnimator();
    RegisterClass_ParticleRenderer();
    // The cast holds because UpdateParticleSystem passes only a component it looked up by
    // ParticleRenderer's class. Until this is set, emitters skip the call.
    GetLegacyParticleServices().scheduleRendererUpdate = [](Component& renderer)
    { static_cast<ParticleRenderer&>(renderer).SetPendingUpdate(true); };
}

void InstallLegacyParticlePlayerHooks()
{
    AddClassRegistration(&RegisterLegacyParticleClasses);
    GetPlayerHooks().renderers.updateParticleEmitters = &ParticleEmitter::UpdateAllParticleSystems;
    SetLevelRandomSeeder(1, [](unsigned seed) { ParticleEmitter::GetAnimatorRandom().SetSeed(seed); });
    SetLevelRandomSeeder(2, [](unsigned seed) { ParticleEmitter::GetEllipsoidRandom().SetSeed(seed); });
    SetLevelRandomSeeder(4, [](unsigned seed) { ParticleEmitter::GetEmissionRandom().SetSeed(seed); });
}
