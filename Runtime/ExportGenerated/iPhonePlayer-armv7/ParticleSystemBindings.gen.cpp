// Internal calls of VantleEngine.ParticleSystem, through the particle services of the rendering subsystem.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"

static Object* CastToParticleSystem(MonoObject* self)
{
    Object* system = ManagedObjectToEngineObjectOfClass(self, ClassID(ParticleSystem));
    if (system == nullptr)
        RaiseNullReferenceException();
    return system;
}

static void ParticleSystem_Internal_Play(MonoObject* self)
{
    Object* system = CastToParticleSystem(self);
    const BindingServices::ParticleSystem& services = GetBindingServices().particleSystem;
    if (system && services.play)
        services.play(*system);
}

static void ParticleSystem_Internal_Stop(MonoObject* self)
{
    Object* system = CastToParticleSystem(self);
    const BindingServices::ParticleSystem& services = GetBindingServices().particleSystem;
    if (system && services.stop)
        services.stop(*system);
}

void RegisterParticleSystemInternalCalls()
{
    RegisterInternalCall("VantleEngine.ParticleSystem::Internal_Play", &ParticleSystem_Internal_Play);
    RegisterInternalCall("VantleEngine.ParticleSystem::Internal_Stop", &ParticleSystem_Internal_Stop);
}
