// Internal calls of VantleEngine.ParticleSystem, through the particle services of the rendering subsystem.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"

// Starts and stops particle systems for scripts and sets the colour keys of a particle animator.
// The particle system is handled as a plain Object recognised by its class ID, and the work is
// done by callbacks from GetBindingServices. The animator is a known native type and is called
// directly.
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
    // A missing system has already raised in the cast; a missing callback makes the call do
    // nothing, silently. Stop follows the same rule.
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

// Both checks of the colours come before the animator is resolved.
static void ParticleAnimator_set_colorAnimation(MonoObject* self, MonoArray* colors)
{
    if (colors == nullptr)
    {
        RaiseNullReferenceExceptionMessage("(null)");
        return;
    }
    // SetColorAnimation gets a bare pointer without a length, so the exact count has to be settled
    // here. Shorter and longer arrays are both refused.
    if (GetManagedArrayLength(colors) != ParticleAnimator::kColorKeys)
    {
        RaiseVantleException(" Array needs to contain exactly 5 Colors for colorAnimation.");
        return;
    }
    // Raises for a missing animator and yields null, hence the test that follows.
    ParticleAnimator* animator = ManagedObjectToEngineObjectOrRaise<ParticleAnimator>(self);
    // Hands over the address of element 0. The managed colours are read in place as ColorRGBAf, so
    // the two layouts must agree.
    if (animator)
        animator->SetColorAnimation(
            reinterpret_cast<const ColorRGBAf*>(mono_array_addr_with_size(colors, sizeof(ColorRGBAf), 0)));
}

void RegisterParticleSystemInternalCalls()
{
    RegisterInternalCall("VantleEngine.ParticleSystem::Internal_Play", &ParticleSystem_Internal_Play);
    RegisterInternalCall("VantleEngine.ParticleSystem::Internal_Stop", &ParticleSystem_Internal_Stop);
    RegisterInternalCall("VantleEngine.ParticleAnimator::set_colorAnimation",
                         &ParticleAnimator_set_colorAnimation);
}
