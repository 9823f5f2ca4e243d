// Internal calls of VantleEngine.Light, through the light services of the lighting subsystem.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Math/Color.h"

// Finds the native light behind a managed one, or raises a null reference exception and returns
// null. Callers still test the result, so that a missing light is never dereferenced should the
// raise return.
static Object* ResolveLightOrRaise(MonoObject* self)
{
    Object* light = ManagedObjectToEngineObjectOfClass(self, ClassID(Light));
    if (light == nullptr)
        RaiseNullReferenceException();
    return light;
}

// Gives 0 both for a light that did not resolve and for a missing service function; only the first
// case raises an exception.
static int Light_get_type(MonoObject* self)
{
    Object* light = ResolveLightOrRaise(self);
    const BindingServices::Light& services = GetBindingServices().light;
    return light && services.getType ? services.getType(*light) : 0;
}

// Like the type getter, but the fallback is an intensity of 0.
static float Light_get_intensity(MonoObject* self)
{
    Object* light = ResolveLightOrRaise(self);
    const BindingServices::Light& services = GetBindingServices().light;
    return light && services.getIntensity ? services.getIntensity(*light) : 0.0f;
}

static void Light_set_intensity(MonoObject* self, float value)
{
    // The light is resolved before the service is tested, so a null receiver raises even when no
    // setter is present.
    Object* light = ResolveLightOrRaise(self);
    const BindingServices::Light& services = GetBindingServices().light;
    if (light && services.setIntensity)
        services.setIntensity(*light, value);
}

// The result is written through the pointer. When the light or the service function is missing
// nothing is written, and the caller's colour keeps the value it had.
static void Light_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    Object* light = ResolveLightOrRaise(self);
    const BindingServices::Light& services = GetBindingServices().light;
    if (light && services.getColor)
        services.getColor(*light, *value);
}

static void Light_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    Object* light = ResolveLightOrRaise(self);
    const BindingServices::Light& services = GetBindingServices().light;
    // The colour is dereferenced only once both the light and the service function are known to
    // exist.
    if (light && services.setColor)
        services.setColor(*light, *value);
}

void RegisterLightInternalCalls()
{
    RegisterInternalCall("VantleEngine.Light::get_type", &Light_get_type);
    RegisterInternalCall("VantleEngine.Light::get_intensity", &Light_get_intensity);
    RegisterInternalCall("VantleEngine.Light::set_intensity", &Light_set_intensity);
    RegisterInternalCall("VantleEngine.Light::INTERNAL_get_color", &Light_INTERNAL_get_color);
    RegisterInternalCall("VantleEngine.Light::INTERNAL_set_color", &Light_INTERNAL_set_color);
}
