#include "Runtime/Graphics/ParticleSystem/ParticleSystemPlayerHooks.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Misc/PlayerHooks.h"

void RegisterParticleSystemClasses()
{
    RegisterClass_ParticleSystem();
}

void InstallParticleSystemPlayerHooks()
{
    AddClassRegistration(&RegisterParticleSystemClasses);
    GetPlayerHooks().renderers.updateParticleSystems = &ParticleSystem::BeginUpdateAll;
}
