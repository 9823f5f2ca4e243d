#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"

namespace
{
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
}

void InstallRendererPlayerHooks()
{
    AddClassRegistration(&RegisterRendererClasses);

    RendererHooks& renderers = GetPlayerHooks().renderers;
    renderers.updateAllRenderers = &Renderer::UpdateAllRenderers;
    renderers.createSharedRendererRoot = &Renderer::CreateIdentityTransform;
    renderers.releaseSharedRendererRoot = &Renderer::DestroyIdentityTransform;

    LevelLoadingHooks& loading = GetLevelLoadingHooks();
    loading.getLightmapIndex = [](Component& component)
    {
        Renderer* renderer = AsRenderer(component);
        return renderer ? (renderer->GetLightmapIndex() & 0xFF) : 255;
    };
    loading.setLightmapIndex = [](Component& component, int index)
    {
        if (Renderer* renderer = AsRenderer(component))
            renderer->SetLightmapIndex(index);
    };
    loading.setSharedMesh = [](Component& component, Object* mesh)
    {
        if (MeshFilter* filter = dynamic_cast<MeshFilter*>(&component))
            filter->SetSharedMesh(dynamic_cast<Mesh*>(mesh));
    };
    loading.setMaterial = [](Component& component, int index, Object* material)
    {
        Renderer* renderer = AsRenderer(component);
        if (!renderer || index < 0)
            return;
        if (renderer->GetMaterialCount() <= index)
            renderer->SetMaterialCount(index + 1);
        renderer->SetMaterial(index, PPtr<Material>(dynamic_cast<Material*>(material)));
    };

    AnimationRenderServices& animation = GetAnimationRenderServices();
    animation.getMaterialCount = [](Component& component)
    {
        Renderer* renderer = AsRenderer(component);
        return renderer ? renderer->GetMaterialCount() : 0;
    };
    animation.getInstantiatedMaterial = [](Component& component, int index) -> void*
    {
        Renderer* renderer = AsRenderer(component);
        return renderer ? renderer->GetInstantiatedMaterial(index, true) : nullptr;
    };
    animation.isRendererVisible = [](Component& component)
    {
        Renderer* renderer = AsRenderer(component);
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
