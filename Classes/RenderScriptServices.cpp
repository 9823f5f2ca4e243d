/*
 * Connects script-facing interfaces to the engine's render code by filling tables of function
 * pointers. Calls run both ways: scripts reach lights, the render manager and camera image filters
 * through the tables, while the engine reaches OnRenderObject and the scripts' terrain culling
 * through two installed functions. The functions capture nothing and look up managers when called,
 * so a manager need not exist at installation.
 */
#include "Classes/RenderScriptServices.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Mono/ScriptInvocation.h"

namespace
{
Light& AsLight(Object& object)
{
    // Unchecked cast: the bindings must pass an object that really is a Light.
    return static_cast<Light&>(object);
}
} // namespace

void InstallRenderScriptServices()
{
    BindingServices::Light& light = GetBindingServices().light;
    light.getType = [](Object& object) { return AsLight(object).GetType(); };
    light.getIntensity = [](Object& object) { return AsLight(object).GetIntensity(); };
    light.setIntensity = [](Object& object, float value) { AsLight(object).SetIntensity(value); };
    light.getColor = [](Object& object, ColorRGBAf& color) { color = AsLight(object).GetColor(); };
    light.setColor = [](Object& object, const ColorRGBAf& color) { AsLight(object).SetColor(color); };

    ScriptHostServices& services = GetScriptHostServices();
    // The render entries are filled only while empty, so a function installed earlier stays. The
    // light entries above are overwritten on every call.
    if (!services.render.addRenderObjectNode)
        services.render.addRenderObjectNode = [](ListNode<Behaviour>& node)
        {
            if (RenderManager* manager = GetRenderManagerPtr())
                manager->AddOnRenderObject(node);
        };
    // Behaviours whose scripts have "OnRenderImage" are image filters of the camera on their game object.
    if (!services.render.addImageFilter)
        services.render.addImageFilter = [](Component& camera, Object& behaviour,
                                            ScriptBehaviourRenderServices::ImageFilterCallback* callback,
                                            bool transformsToLDR, bool opaque)
        {
            // A component that is not a camera is ignored without a message.
            if (Camera* target = dynamic_cast<Camera*>(&camera))
            {
                ImageFilter filter;
                // The behaviour must be a MonoBehaviour, as the cast is unchecked. Adding and
                // removing use the same casts, so both give the same component address for one
                // behaviour.
                filter.component = static_cast<Component*>(&static_cast<MonoBehaviour&>(behaviour));
                filter.callback = callback;
                filter.transformsToLDR = transformsToLDR;
                filter.opaque = opaque;
                target->AddImageFilter(filter);
            }
        };
    if (!services.render.removeImageFilter)
        services.render.removeImageFilter = [](Component& camera, Object& behaviour)
        {
            if (Camera* target = dynamic_cast<Camera*>(&camera))
            {
                ImageFilter filter;
                filter.component = static_cast<Component*>(&static_cast<MonoBehaviour&>(behaviour));
                // The filter to remove is described by its component and this callback; the two
                // flags are not set here.
                filter.callback = &MonoBehaviour::RenderImageFilterCallback;
                target->RemoveImageFilter(filter);
            }
        };
    SetOnRenderObjectInvoker([](Behaviour& behaviour)
                             { static_cast<MonoBehaviour&>(behaviour).CallRenderObject(); });
    // Cameras let the scripts' terrains cull themselves when that class exists.
    SetCullAllTerrainsFunction(
        [](UInt32 cullingMask)
        {
            MonoManager* manager = GetMonoManagerPtr();
            MonoMethod* method =
                manager ? manager->FindEngineMethodNoError("Terrain", "CullAllTerrains") : nullptr;
            // Without a script manager or a Terrain class there is nothing to cull.
            if (!method)
                return;
            // The script method takes a signed int; the bits stay the same, so a mask of all
            // layers, 0xFFFFFFFF, arrives as -1. The argument array holds the address of mask,
            // which must live until the call returns.
            int mask = int(cullingMask);
            void* arguments[] = {&mask};
            InvokeStaticScriptMethod(method, arguments);
        });
}
