#pragma once

// Registers the particle system classes with the engine start and fills the player loop's particle pass.
void RegisterParticleSystemClasses();
void InstallParticleSystemPlayerHooks();
// The particle system's side of its renderer (sort and render modes, bounds, the default material).
void InstallParticleSystemRendererServices();
