// Particle systems observed and stepped from managed tests.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include <string>

namespace
{
// Gives null for a wrapper with no system behind it, which the callers turn into -1.
ParticleSystem* System(MonoObject* managed)
{
    return ManagedObjectToEngineObject<ParticleSystem>(managed);
}

// Bit 0 playing, bit 1 stopped, bit 2 in the playing list; −1 without a system.
int ParticleState(MonoObject* managed)
{
    ParticleSystem* s = System(managed);
    if (!s)
        return -1;
    // The three answers are asked for separately and combined: playing and listed gives 1 + 4 = 5,
    // stopped and unlisted gives 2.
    return (s->IsPlaying() ? 1 : 0) | (s->IsStopped() ? 2 : 0) | (s->IsInPlayingList() ? 4 : 0);
}

// An existing system without particles gives 0, so -1 is left to mean a missing one.
int ParticleCount(MonoObject* managed)
{
    ParticleSystem* s = System(managed);
    return s ? int(s->GetParticleCount()) : -1;
}

// The update is static and takes no system, so a test cannot pick a single one to step.
void StepParticles(float dt)
{
    ParticleSystem::BeginUpdateAll(dt);
}

// The render probes register under this same prefix, so names must differ between the two sets.
void AddParticleProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.Probe::") + name).c_str(), body);
}
} // namespace

void RegisterParticleProbes()
{
    AddParticleProbe("ParticleState", reinterpret_cast<const void*>(&ParticleState));
    AddParticleProbe("ParticleCount", reinterpret_cast<const void*>(&ParticleCount));
    AddParticleProbe("StepParticles", reinterpret_cast<const void*>(&StepParticles));
}
