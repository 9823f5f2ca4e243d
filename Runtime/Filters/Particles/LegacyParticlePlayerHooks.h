#pragma once

// Registers the legacy particle classes with the engine start, fills the player loop's emitter pass and
// the level load's reseeding of the legacy generators (1, 2 and 4).
void RegisterLegacyParticleClasses();
void InstallLegacyParticlePlayerHooks();
