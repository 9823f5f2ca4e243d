// Legacy particle renderers drawn by a camera's render loop on the recording device.
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Particles/LegacyParticlePlayerHooks.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Set up once for the whole program, before the first test. The lambda names the classes these
// tests create, so a test that needs another component must have it registered there.
class DrawEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        InstallLegacyParticlePlayerHooks();
        InitializeClassesWithoutEngine(
            []
            {
                RegisterCameraClasses();
                RegisterShaderClasses();
                RegisterTextureClasses();
                RegisterRendererClasses();
                RegisterLegacyParticleClasses();
            });
    }
};
// Runs during static initialisation, since environments have to be added before the tests start;
// the framework owns the object and deletes it.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new DrawEnvironment), true);

// A recording device, the managers a camera render reads, a camera looking down +z from (0, 0, -10).
class LegacyDrawTest : public ::testing::Test
{
protected:
    // The device goes in first and the camera last, after the managers are in the context. Each
    // manager is produced, reset and then published, so whatever finds it there finds it already
    // reset.
    void SetUp() override
    {
        SetGfxDevice(device.get());
        InitializeHueframe();
        settings = Object::Produce<RenderSettings>();
        settings->Reset();
        SetManagerInContext(ManagerContext::kRenderSettings, settings);
        quality = Object::Produce<QualitySettings>();
        quality->Reset();
        SetManagerInContext(ManagerContext::kQualitySettings, quality);
        manager = Object::Produce<RenderManager>();
        manager->Reset();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
        scene = Object::Produce<Scene>();
        scene->Reset();
        SetManagerInContext(ManagerContext::kScene, scene);
        manager->SetWindowRect(Rectf(0, 0, 480, 320));
        GameObject& go = MakeObject("Camera", Vector3f(0, 0, -10));
        camera = Object::Produce<Camera>();
        camera->Reset();
        go.AddComponentInternal(camera);
        camera->FinishLoading(0);
    }
    // Takes things down in the opposite direction: scene objects, newest first, then materials,
    // managers and the device. The device object itself lives until the fixture is destroyed.
    void TearDown() override
    {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectHighLevel(*it);
        for (Material* m : materials)
        {
            // The shader has to be fetched first, as the material it is reached through is gone
            // after the next line.
            Shader* shader = m->GetShaderPtr();
            DestroySingleObject(m);
            if (shader)
                DestroySingleObject(shader);
        }
        for (Object* o : std::initializer_list<Object*>{scene, manager, quality, settings})
            DestroySingleObject(o);
        SetManagerInContext(ManagerContext::kScene, nullptr);
        SetManagerInContext(ManagerContext::kRenderManager, nullptr);
        SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        SetGfxDevice(nullptr);
    }
    GameObject& MakeObject(const char* name, const Vector3f& position)
    {
        GameObject* go = CreateGameObjectWithComponents(name, "Transform", nullptr);
        go->QueryComponent<Transform>()->SetPosition(position);
        objects.push_back(go);
        return *go;
    }
    Material* MakeMaterial(const std::string& text)
    {
        Material* material = Material::CreateWithShaderText(text, 13);
        materials.push_back(material);
        return material;
    }
    // An emitter holding count particles at its position, drawn by a legacy renderer with the material.
    ParticleRenderer& MakeEmitter(const char* name, const Vector3f& position, int count, Material* material)
    {
        GameObject& go = *CreateGameObjectWithComponents(name, "Transform", "EllipsoidParticleEmitter",
                                                         "ParticleRenderer", nullptr);
        go.QueryComponent<Transform>()->SetPosition(position);
        objects.push_back(&go);
        ParticleEmitter& emitter = *go.QueryComponent<ParticleEmitter>();
        // Set by hand because this helper runs no emission: particles are pushed straight into the
        // array, with positions in world space.
        emitter.GetPrivateInfo().useWorldSpace = true;
        for (int i = 0; i < count; ++i)
        {
            // The braces zero the velocity and the rotation, so each particle is a plain upright
            // quad.
            Particle p{};
            p.position = position;
            p.size = 1.0f;
            p.energy = p.startEnergy = 1.0f;
            p.color = ColorRGBA32(255, 255, 255, 255);
            emitter.GetParticles().push_back(p);
        }
        ParticleRenderer& renderer = *go.QueryComponent<ParticleRenderer>();
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(0, PPtr<Material>(material));
        return renderer;
    }
    // Makes by hand the entry that the render loop takes. The transform info is a cached value, so
    // it is brought up to date before it is copied into the node.
    static VisibleNode NodeOf(BaseRenderer& renderer)
    {
        renderer.UpdateTransformInfo();
        VisibleNode node;
        node.transformInfo = renderer.GetTransformInfo();
        node.renderer = &renderer;
        node.lodFade = 0.999f;
        return node;
    }
    // The colour the device was given last before each dynamic-buffer draw, by the draw's particle count.
    std::vector<std::pair<int, std::string>> ColoursOfDraws() const
    {
        std::vector<std::pair<int, std::string>> out;
        // Stays empty for a draw that comes before the first SetColor.
        std::string colour;
        for (const std::string& call : device->GetCalls())
        {
            // The 9 below is the length of the "SetColor " prefix. A DrawChunk entry ends with the
            // triangle count: the renderer asks for two per particle, so 3 particles are logged as
            // 6 and halved back to 3.
            if (call.rfind("SetColor ", 0) == 0)
                colour = call.substr(9);
            else if (call.rfind("DynamicVBO.DrawChunk ", 0) == 0)
                out.emplace_back(std::stoi(call.substr(call.rfind(' ') + 1)) / 2, colour);
        }
        return out;
    }

    std::unique_ptr<RecordingGfxDevice> device = std::make_unique<RecordingGfxDevice>();
    RenderSettings* settings = nullptr;
    QualitySettings* quality = nullptr;
    RenderManager* manager = nullptr;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    // Plain pointers: whatever is added here is destroyed by TearDown, so a test must not destroy
    // it itself.
    std::vector<GameObject*> objects;
    std::vector<Material*> materials;
};
} // namespace

// The block's colour is the pass colour of its own renderer's draw, and it stays in the material for the other
// renderer drawn after it on the same material.
TEST_F(LegacyDrawTest, APropertyBlockReachesItsOwnRenderersDraw)
{
    // A global function pointer, cleared again on the last line so that other tests do not run
    // with it.
    SetSubShaderPropertyNamesFunction(&CollectSubShaderPropertyNames);
    // The pass takes its colour from _Tint, so the value in use at a draw shows up as a SetColor
    // call.
    Material* material = MakeMaterial("Shader \"Tinted\" { Properties { _Tint (\"T\", Color) = (1, 0, 0, 1) }"
                                      " SubShader { Pass { Color [_Tint] } } }");
    const int tint = GetShaderPropertyID("_Tint");
    // The counts 3 and 5 differ so that ColoursOfDraws can tell the two draws apart.
    ParticleRenderer& near = MakeEmitter("Near", Vector3f(0, 0, 1), 3, material);
    ParticleRenderer& far = MakeEmitter("Far", Vector3f(0, 0, 4), 5, material);
    RendererPropertyBlock block;
    const float green[4] = {0, 1, 0, 1};
    block.AddVector(tint, green);
    near.SetPropertyBlock(&block);
    // Only the calls of the render loop below are to be counted.
    device->ClearCalls();
    camera->GetRenderLoop().Run(1, VisibleNodes{NodeOf(near), NodeOf(far)});
    auto draws = ColoursOfDraws();
    // Sorted by particle count for the comparison. The order of drawing still matters: the far one
    // is green only if it comes after the near one, since the material starts out red.
    std::sort(draws.begin(), draws.end());
    // The block's values are written into the material and stay there for the emitter drawn after it.
    EXPECT_EQ(draws, (std::vector<std::pair<int, std::string>>{{3, "0,1,0,1"}, {5, "0,1,0,1"}}));
    EXPECT_EQ(material->GetColor(tint), ColorRGBAf(0, 1, 0, 1));

    // Without a block both draw with the material's own colour (set back to red).
    near.SetPropertyBlock(nullptr);
    // Taking the block away does not restore the material, which still holds green from the first
    // run.
    material->SetColor(tint, ColorRGBAf(1, 0, 0, 1));
    device->ClearCalls();
    camera->GetRenderLoop().Run(1, VisibleNodes{NodeOf(near), NodeOf(far)});
    draws = ColoursOfDraws();
    std::sort(draws.begin(), draws.end());
    EXPECT_EQ(draws, (std::vector<std::pair<int, std::string>>{{3, "1,0,0,1"}, {5, "1,0,0,1"}}));
    SetSubShaderPropertyNamesFunction(nullptr);
}

// The names a subshader's passes read: fixed-function values and texture stages, each once.
TEST_F(LegacyDrawTest, TheSubShaderNamesAreThePropertiesItsPassesRead)
{
    // Both passes read _Tint, which must be listed once, and no pass reads _Unused, which must not
    // be listed. _Glow is reached only through the texture stage's constant colour.
    Material* material = MakeMaterial(
        "Shader \"Named\" { Properties { _Tint (\"T\", Color) = (1, 1, 1, 1) _MainTex (\"M\", 2D) = "
        "\"white\" {}"
        " _Glow (\"G\", Color) = (0, 0, 0, 0) _Cut (\"C\", Float) = 0.5 _Unused (\"U\", Float) = 1 }"
        " SubShader { Pass { Color [_Tint] AlphaTest Greater [_Cut]"
        " SetTexture [_MainTex] { constantColor [_Glow] Combine texture * constant } }"
        " Pass { Color [_Tint] } } }");
    dynamic_array<int> names;
    CollectSubShaderPropertyNames(*material->GetShaderPtr(), 0, names);
    // Both lists are sorted because the order of the collected names is not part of what is
    // tested.
    std::vector<int> got(names.begin(), names.end());
    std::sort(got.begin(), got.end());
    std::vector<int> want = {GetShaderPropertyID("_Tint"), GetShaderPropertyID("_MainTex"),
                             GetShaderPropertyID("_Glow"), GetShaderPropertyID("_Cut")};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // names still holds the four from the first call, so an empty result shows that the list is
    // cleared even when there is nothing to collect.
    CollectSubShaderPropertyNames(*material->GetShaderPtr(), 1, names);
    EXPECT_TRUE(names.empty()); // no such subshader
}
