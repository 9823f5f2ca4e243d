// Probes for managed tests of the light bindings and the render manager's OnRenderObject list.
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include <string>

namespace
{
// The light's colour in the active colour space times its intensity, as the render loops use it.
void LightFinalColor(MonoObject* wrapper, ColorRGBAf* out)
{
    Object* object = ManagedObjectToEngineObjectOfClass(wrapper, ClassID(Light));
    *out = object ? static_cast<Light*>(object)->GetFinalColor() : ColorRGBAf(0, 0, 0, 0);
}

void SetUpRenderManager()
{
    if (GetManagerPtrFromContext(ManagerContext::kRenderManager) == nullptr)
    {
        RenderManager* manager = Object::Produce<RenderManager>();
        manager->Reset();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
    }
}

// What each camera does after drawing its objects.
void InvokeRenderObjects()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->InvokeOnRenderObject();
}

void AddRenderProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.Probe::") + name).c_str(), body);
}
} // namespace

void RegisterRenderProbes()
{
    AddRenderProbe("LightFinalColor", reinterpret_cast<const void*>(&LightFinalColor));
    AddRenderProbe("SetUpRenderManager", reinterpret_cast<const void*>(&SetUpRenderManager));
    AddRenderProbe("InvokeRenderObjects", reinterpret_cast<const void*>(&InvokeRenderObjects));
}
