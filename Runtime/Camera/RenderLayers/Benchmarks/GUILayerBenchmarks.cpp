// A GUI layer drawing 500 GUI textures against 500 direct DrawGUITexture calls for the same rectangles, both
// on the recording device.
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderLayers/RenderLayersPlayerHooks.h"
#include "Runtime/Camera/RenderLayers/Tests/GUITestTransforms.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Laid out as 20 columns by 25 rows. Changing the count changes the grid, since the columns and
// spacing in the constructor are fixed numbers.
constexpr int kElements = 500;

// A camera with a GUI layer over 480 x 320 and 500 GUI textures with borders on one texture.
struct GUIScene
{
    RecordingGfxDevice device;
    Camera* camera = nullptr;
    Texture2D* texture = nullptr;
    std::vector<GUITexture*> elements;

    GUIScene()
    {
        // The class registration is for the whole process, so a second scene must not repeat it.
        static bool initialized = false;
        if (!initialized)
        {
            initialized = true;
            InitializeClassesWithoutEngine(
                []
                {
                    RegisterCameraClasses();
                    RegisterShaderClasses();
                    RegisterTextureClasses();
                    RegisterRenderLayersClasses();
                });
        }
        // Installed before the texture upload and the element set-up below, which work against the
        // current device.
        SetGfxDevice(&device);
        RenderManager* manager = Object::Produce<RenderManager>();
        manager->Reset();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
        Scene* scene = Object::Produce<Scene>();
        scene->Reset();
        SetManagerInContext(ManagerContext::kScene, scene);
        manager->SetWindowRect(Rectf(0, 0, 480, 320));
        texture = CreateHiddenTexture<Texture2D>();
        texture->CreateImage(64, 64, 4, 0);
        texture->UploadToDevice(true);
        GameObject* cameraObject = CreateGameObjectWithComponents("Camera", "Transform", nullptr);
        camera = Add<Camera>(*cameraObject);
        Add<GUILayer>(*cameraObject);
        for (int i = 0; i < kElements; i++)
        {
            GameObject* go = CreateGameObjectWithComponents("Element", "Transform", nullptr);
            // Element 21 lands at x 0.05, y 0.04, z 21. The z values all differ, so the layer's
            // sort has one possible result.
            PlaceGUIObject(*go, Vector3f(float(i % 20) / 20.0f, float(i / 20) / 25.0f, float(i)),
                           Vector3f(0.05f, 0.04f, 1));
            GUITexture* element = Add<GUITexture>(*go);
            element->SetTexture(texture);
            // Without borders the direct call would emit a plain quad of 2 triangles while the
            // element still emits 18, and the two benchmarks would draw different geometry.
            element->m_LeftBorder = element->m_RightBorder = element->m_TopBorder = element->m_BottomBorder =
                4;
            elements.push_back(element);
        }
    }
    // FinishLoading comes after the component is attached. For a GUITexture it builds a property
    // sheet with no texture yet, and the later SetTexture builds it again.
    template <class T> static T* Add(GameObject& go)
    {
        T* component = Object::Produce<T>();
        component->Reset();
        go.AddComponentInternal(component);
        component->FinishLoading(0);
        return component;
    }
};

GUIScene& Scene500()
{
    // Built on first use and shared by both benchmarks. Each fetches it before its timed loop, so
    // the set-up is not measured.
    static GUIScene scene;
    return scene;
}

void BM_RenderGUILayer500Textures(benchmark::State& state)
{
    GUIScene& scene = Scene500();
    GUILayer* layer = scene.camera->QueryComponent<GUILayer>();
    for (auto _ : state)
    {
        layer->RenderGUILayer();
        // Emptied each round so that the record does not grow with the iteration count. Both
        // benchmarks carry this cost.
        scene.device.ClearCalls();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_RenderGUILayer500Textures);

void BM_DrawGUITexture500Direct(benchmark::State& state)
{
    GUIScene& scene = Scene500();
    const Rectf pixels = scene.camera->GetPixelRect();
    std::vector<Rectf> rects;
    // Rectangles are worked out before timing, so this loop leaves out the placement that the
    // layer repeats for each element on each render.
    for (GUITexture* element : scene.elements)
        rects.push_back(element->GetScreenRect(pixels));
    const ColorRGBA32 color(128, 128, 128, 128);
    for (auto _ : state)
    {
        // The null material selects the shared GUI material.
        for (const Rectf& r : rects)
            DrawGUITexture(r, scene.texture, 4, 4, 4, 4, color, nullptr);
        scene.device.ClearCalls();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_DrawGUITexture500Direct);
} // namespace
BENCHMARK_MAIN();
