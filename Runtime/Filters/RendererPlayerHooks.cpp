/*
 * Connects the renderer classes to the player, level loading and animation by filling their hook
 * tables, so those callers can work with plain Component and Object references. The adapters cast
 * to the type they need and, when the cast or a manager lookup fails, do nothing or return a
 * fallback value. InstallRendererPlayerHooks has to run before the tables are expected to reach
 * renderers.
 */
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Geometry/TriStripper.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"

namespace
{
// Null for a component that is not a renderer, which the hooks below test before use.
Renderer* AsRenderer(Component& component)
{
    return dynamic_cast<Renderer*>(&component);
}
} // namespace

void RegisterRendererClasses()
{
    RegisterClass_Renderer();
    RegisterClass_MeshRenderer();
    RegisterClass_MeshFilter();
    RegisterClass_LightmapSettings();
}

void InstallRendererPlayerHooks()
{
    AddClassRegistration(&RegisterRendererClasses);

    RendererHooks& renderers = GetPlayerHooks().renderers;
    renderers.updateAllRenderers = &Renderer::UpdateAllRenderers;
    // The shared root is the hidden identity transform; creating it again while it exists does
    // nothing.
    renderers.createSharedRendererRoot = &Renderer::CreateIdentityTransform;
    renderers.releaseSharedRendererRoot = &Renderer::DestroyIdentityTransform;

    LevelLoadingHooks& loading = GetLevelLoadingHooks();
    loading.getLightmapIndex = [](Component& component)
    {
        Renderer* renderer = AsRenderer(component);
        // The low eight bits are returned: -1 becomes 255, the same answer a non-renderer gives,
        // and 3 stays 3.
        return renderer ? (renderer->GetLightmapIndex() & 0xFF) : 255;
    };
    loading.setLightmapIndex = [](Component& component, int index)
    {
        if (Renderer* renderer = AsRenderer(component))
            renderer->SetLightmapIndex(index);
    };
    loading.setSharedMesh = [](Component& component, Object* mesh)
    {
        // An object that is not a mesh turns into null here and is passed on as such.
        if (MeshFilter* filter = dynamic_cast<MeshFilter*>(&component))
            filter->SetSharedMesh(dynamic_cast<Mesh*>(mesh));
    };
    loading.setMaterial = [](Component& component, int index, Object* material)
    {
        Renderer* renderer = AsRenderer(component);
        if (!renderer || index < 0)
            return;
        // SetMaterial drops an index past the end, so the array grows first: index 2 on a renderer
        // with one material makes it three long, with slot 1 left as an empty reference.
        if (renderer->GetMaterialCount() <= index)
            renderer->SetMaterialCount(index + 1);
        renderer->SetMaterial(index, PPtr<Material>(dynamic_cast<Material*>(material)));
    };

    loading.getOpenLevelLightmapCount = []
    {
        LightmapSettings* settings = GetLightmapSettingsPtr();
        return settings ? settings->GetLightmapCount() : 0;
    };
    loading.getLightmapCount = [](Object& object)
    {
        LightmapSettings* settings = dynamic_cast<LightmapSettings*>(&object);
        return settings ? settings->GetLightmapCount() : 0;
    };
    loading.appendLightmaps = [](Object& object)
    {
        LightmapSettings* loaded = dynamic_cast<LightmapSettings*>(&object);
        LightmapSettings* open = GetLightmapSettingsPtr();
        // The identity test keeps the open level's settings from appending their own lightmaps to
        // themselves and doubling the list.
        if (loaded && open && loaded != open)
            open->AppendLightmaps(loaded->GetLightmaps());
    };

    // The screen hooks answer from the platform's screen manager once it exists.
    ScreenHooks& screen = GetPlayerHooks().screen;
    screen.getWidth = []
    {
        ScreenManager* manager = GetScreenManagerPtr();
        // Without a manager the width and height read 0, the refresh rate 60 and the mode full
        // screen.
        return manager ? manager->GetWidth() : 0;
    };
    screen.getHeight = []
    {
        ScreenManager* manager = GetScreenManagerPtr();
        return manager ? manager->GetHeight() : 0;
    };
    screen.getRefreshRate = []
    {
        ScreenManager* manager = GetScreenManagerPtr();
        return manager ? manager->GetCurrentResolution().refreshRate : 60;
    };
    screen.isFullScreen = []
    {
        ScreenManager* manager = GetScreenManagerPtr();
        return manager ? manager->IsFullScreen() : true;
    };
    screen.requestResolution = [](int width, int height, bool fullScreen, int refreshRate)
    {
        // A request made before the manager exists is dropped, not kept for later.
        if (ScreenManager* manager = GetScreenManagerPtr())
            manager->RequestResolution(width, height, fullScreen, refreshRate);
    };
    screen.setCursorInsideWindow = [](bool inside)
    {
        if (ScreenManager* manager = GetScreenManagerPtr())
            manager->SetCursorInsideWindow(inside);
    };
    screen.releaseCursor = []
    {
        if (ScreenManager* manager = GetScreenManagerPtr())
            manager->ReleaseCursor();
    };
    screen.applyPendingChanges = []
    {
        if (ScreenManager* manager = GetScreenManagerPtr())
            manager->ApplyPendingChanges();
    };

    // Meshes strip their lists through the engine's stripper.
    RegisterTriangleStripper();

    AnimationRenderServices& animation = GetAnimationRenderServices();
    animation.getMaterialCount = [](Component& component)
    {
        Renderer* renderer = AsRenderer(component);
        return renderer ? renderer->GetMaterialCount() : 0;
    };
    // The explicit return type hands the material over as an untyped pointer; the caller has to
    // know it is a Material.
    animation.getInstantiatedMaterial = [](Component& component, int index) -> void*
    {
        Renderer* renderer = AsRenderer(component);
        // An index past the end can grow the renderer's material array, as GetInstantiatedMaterial
        // stores the new material there.
        return renderer ? renderer->GetInstantiatedMaterial(index, true) : nullptr;
    };
    animation.isRendererVisible = [](Component& component)
    {
        Renderer* renderer = AsRenderer(component);
        // Visibility counts only for a renderer that is in the scene, so membership is tested
        // first.
        return renderer && renderer->IsInScene() && renderer->IsVisibleInScene();
    };
    animation.getRendererAnimation = [](Component& component)
    {
        Renderer* renderer = AsRenderer(component);
        return renderer ? renderer->GetCullingAnimation() : nullptr;
    };
    animation.setRendererAnimation = [](Component& component, Animation* owner)
    {
        if (Renderer* renderer = AsRenderer(component))
            renderer->SetCullingAnimation(owner);
    };
}
