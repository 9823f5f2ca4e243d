#pragma once

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include <string>
#include <vector>

// Registers the particle and mesh classes once, as engine start does.
void RegisterParticleTestClasses();

// Game objects with a transform and a particle system, destroyed with the world; the playing list starts
// and ends empty.
class ParticleWorld
{
public:
    ParticleWorld();
    ~ParticleWorld();
    ParticleSystem& MakeSystem(const char* name = "System", const Vector3f& position = Vector3f::zero);
    GameObject& MakeObject(const char* name, const Vector3f& position = Vector3f::zero);

    std::vector<GameObject*> objects;
};

// A buffer of n particles of the given lifetime, at rest at the origin.
void FillParticles(ParticleSystemParticles& ps, size_t n, float lifetime = 1.0f);

// Log lines written while the capture lives.
class ParticleLogCapture
{
public:
    ParticleLogCapture();
    ~ParticleLogCapture();
    std::vector<std::string> lines;
};
