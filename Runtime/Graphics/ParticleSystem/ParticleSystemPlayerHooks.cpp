/*
 * Connects the particle system to the engine through callbacks. Installing the player hooks hands
 * over the class registration function and sets the update pass; when the registration runs, it
 * also fills the table through which a renderer is reached as a plain Component.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemPlayerHooks.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PlayerHooks.h"

void RegisterParticleSystemClasses()
{
    RegisterClass_ParticleSystem();
    RegisterClass_ParticleSystemRenderer();
    InstallParticleSystemRendererServices();
}

void InstallParticleSystemRendererServices()
{
    ParticleSystemRendererServices& services = GetParticleSystemRendererServices();
    services.getSortMode = [](Component& r) { return static_cast<ParticleSystemRenderer&>(r).GetSortMode(); };
    services.getRenderMode = [](Component& r)
    { return static_cast<ParticleSystemRenderer&>(r).GetRenderMode(); };
    services.setBounds = [](Component& r, const AABB& box)
    { static_cast<ParticleSystemRenderer&>(r).SetBounds(box); };
    services.setDefaultMaterial = [](Component& r)
    {
        Object* material = GetBuiltinMaterial("Default-Particle.mat");
        ParticleSystemRenderer& renderer = static_cast<ParticleSystemRenderer&>(r);
        // Slot 0 must exist before it is set, and extra slots are kept. The cast gives null when
        // the built-in object is null or not a Material, and the slot then gets a null reference.
        if (renderer.GetMaterialCount() < 1)
            renderer.SetMaterialCount(1);
        renderer.SetMaterial(0, PPtr<Material>(dynamic_cast<Material*>(material)));
    };
}

void InstallParticleSystemPlayerHooks()
{
    AddClassRegistration(&RegisterParticleSystemClasses);
    GetPlayerHooks().renderers.updateParticleSystems = &ParticleSystem::BeginUpdateAll;
}
