#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Shaders/Material.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
const char kInvertShader[] = "Shader \"Test/Invert\" {\n"
                             "  Properties { _MainTex (\"Base\", 2D) = \"white\" { } }\n"
                             "  SubShader { Pass {\n"
                             "    ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
                             "    SetTexture [_MainTex] { Combine one - texture }\n"
                             "  } }\n"
                             "}\n";
const Vector3f kLampPosition(-1.0f, 3.0f, 0.0f);

struct Seen
{
    std::vector<uint8_t> pixels; // bottom row first
    int width = 0, height = 0;
    Vector3f frontPixel, haloPixel, besideHaloPixel;
    float expectedFront[3] = {};
    float background[3] = {};
    float haloColor[3] = {};
    float haloAlpha = 0.0f;
    int filterRuns = 0;
    bool setUp = false;
    bool scriptFilterAdded = false;
    bool scriptFilterFlags = false;
    bool scriptFilterRemoved = false;
};
Seen gSeen;
Material* gInvert = nullptr;
void (*gRenderCameras)() = nullptr;

void InvertFilter(Object*, Object* source, Object* destination)
{
    ++gSeen.filterRuns;
    ImageFilters::Blit(static_cast<RenderTexture*>(source), static_cast<RenderTexture*>(destination), gInvert,
                       -1, true);
}

// Before the first frame's cameras: a halo manager for the level, a lamp with a halo beside the cube, and
// an inverting filter on the main camera.
void AddOverlays()
{
    Camera* camera = static_cast<Camera*>(FindNamed(ClassID(Camera), "Main Camera"));
    ASSERT_NE(nullptr, camera);
    if (!GetHaloManagerPtr())
    {
        HaloManager* halos = Object::Produce<HaloManager>();
        halos->Reset();
        SetManagerInContext(ManagerContext::kHaloManager, halos);
        halos->FinishLoading(0);
    }

    GameObject* go = CreateGameObjectWithComponents("Halo Lamp", "Transform", nullptr);
    go->QueryComponent<Transform>()->SetPosition(kLampPosition);
    Light* lamp = Object::Produce<Light>();
    lamp->Reset();
    lamp->SetType(Light::kPoint);
    lamp->SetColor(ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f));
    lamp->SetRange(2.0f); // the cube is out of its range: it lights nothing
    go->AddComponentInternal(lamp);
    lamp->FinishLoading(0);
    lamp->SetDrawHalo(true);

    // The player's script host makes a script behaviour a filter of the camera (and takes it away again).
    MonoBehaviour* script = static_cast<MonoBehaviour*>(FindNamed(ClassID(MonoBehaviour), "Garage"));
    const ScriptBehaviourRenderServices& services = GetScriptHostServices().render;
    if (script && services.addImageFilter && services.removeImageFilter)
    {
        ImageFilters& filters = camera->GetRenderLoop().GetImageFilters();
        services.addImageFilter(*camera, *script, &MonoBehaviour::RenderImageFilterCallback, true, true);
        gSeen.scriptFilterAdded =
            filters.GetOpaqueFilters().size() == 1 && filters.GetOpaqueFilters()[0].component == script;
        gSeen.scriptFilterFlags = gSeen.scriptFilterAdded && filters.GetOpaqueFilters()[0].transformsToLDR;
        services.removeImageFilter(*camera, *script);
        gSeen.scriptFilterRemoved = !filters.HasImageFilters();
    }

    gInvert = Material::CreateWithShaderText(kInvertShader, 13);
    ASSERT_EQ(1, gInvert->GetPassCount());
    ImageFilter filter;
    filter.component = camera;
    filter.callback = &InvertFilter;
    camera->AddImageFilter(filter);
}

void LookAtTheRunningPlayer()
{
    const GlesDrawable* layer = GetMainSurface().layer;
    gSeen.pixels = layer->GetPresentedPixels();
    gSeen.width = layer->GetPresentedWidth();
    gSeen.height = layer->GetPresentedHeight();
    Camera* camera = static_cast<Camera*>(FindNamed(ClassID(Camera), "Main Camera"));
    Light* sun = static_cast<Light*>(FindNamed(ClassID(Light), "Sun"));
    Material* material = dynamic_cast<Material*>(
        static_cast<MeshRenderer*>(FindNamed(ClassID(MeshRenderer), "Lit Cube"))->GetMaterial(0).Get());
    HaloManager* halos = GetHaloManagerPtr();
    ASSERT_TRUE(camera && sun && material && GetRenderSettingsPtr() && halos);
    ASSERT_EQ(1u, halos->GetHalos().size());
    const HaloManager::Halo& halo = halos->GetHalos()[0];

    gSeen.frontPixel = camera->WorldToScreenPoint(Vector3f(0.0f, 0.5f, -0.5f));
    // The fan's centre sits a third of the size towards the camera (which looks down +z).
    gSeen.haloPixel = camera->WorldToScreenPoint(halo.position - Vector3f(0.0f, 0.0f, halo.size * 0.333f));
    gSeen.besideHaloPixel =
        camera->WorldToScreenPoint(halo.position + Vector3f(halo.size * 1.2f, 0.0f, 0.0f));
    const ColorRGBAf c = material->GetColor(GetShaderPropertyID("_Color"));
    const ColorRGBAf ambient = GetRenderSettingsPtr()->GetAmbientLight();
    const Vector3f toLight = -sun->GetForward();
    const float ndotl = std::max(0.0f, Dot(Vector3f(0, 0, -1), toLight));
    const ColorRGBAf l = sun->GetFinalColor();
    const float cc[3] = {c.r, c.g, c.b}, ll[3] = {l.r, l.g, l.b}, aa[3] = {ambient.r, ambient.g, ambient.b};
    for (int i = 0; i < 3; ++i)
        gSeen.expectedFront[i] = std::min(1.0f, cc[i] * aa[i] * 0.5f + std::min(1.0f, ndotl * cc[i] * ll[i]));
    const ColorRGBAf bg = camera->GetBackgroundColor();
    gSeen.background[0] = bg.r;
    gSeen.background[1] = bg.g;
    gSeen.background[2] = bg.b;
    for (int i = 0; i < 3; ++i)
        gSeen.haloColor[i] = halo.color[i] / 255.0f;
    gSeen.haloAlpha = halo.color.a / 255.0f;
}

const uint8_t* At(int x, int y)
{
    return &gSeen.pixels[(size_t(y) * size_t(gSeen.width) + size_t(x)) * 4];
}

// The main surface is 16-bit (5, 6, 5 bits): the expected value is the nearest the channel holds.
void ExpectInverted(const Vector3f& where, const float* expected, const char* what)
{
    const uint8_t* p = At(int(where.x), int(where.y));
    const float levels[3] = {31.0f, 63.0f, 31.0f};
    for (int i = 0; i < 3; ++i)
    {
        const float stored = std::round((1.0f - expected[i]) * levels[i]) / levels[i];
        EXPECT_NEAR(p[i], stored * 255.0f, 3.0f) << what << " channel " << i;
    }
}
} // namespace

TEST(OverlayPlayer, TheLitCubeWithAHaloInvertedByAFilterThroughBlit)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 3;
    facts.screenScale = 1.0f;
    SetBundlePath(VANTLE_TEST_BUNDLE_DIR);
    state.SetUp(facts);
    RegisterLevelLoading();
    InstallEngineIntoShell();
    gRenderCameras = GetPlayerHooks().render.renderCameras;
    ASSERT_NE(nullptr, gRenderCameras);
    GetPlayerHooks().render.renderCameras = []
    {
        if (!gSeen.setUp)
        {
            gSeen.setUp = true;
            AddOverlays();
        }
        gRenderCameras();
    };
    InProcessPlayer::beforeCleanup = &LookAtTheRunningPlayer;
    InProcessPlayer::realCleanup = GetShellEngine().playerCleanup;
    GetShellEngine().playerCleanup = [](bool everything, bool force)
    {
        InProcessPlayer::beforeCleanup();
        return InProcessPlayer::realCleanup(everything, force);
    };
    char name[] = "vantle-player";
    char* argv[] = {name, nullptr};
    ASSERT_EQ(0, ShellMain(1, argv));
    ResetPlayerHooks();
    state.TearDown();

    ASSERT_EQ(320, gSeen.width);
    ASSERT_EQ(480, gSeen.height);
    EXPECT_TRUE(gSeen.scriptFilterAdded);
    EXPECT_TRUE(gSeen.scriptFilterFlags);
    EXPECT_TRUE(gSeen.scriptFilterRemoved);
    EXPECT_GE(gSeen.filterRuns, 3) << "once per frame";
    // Every pixel went through the filter: the background and the lit face are inverted.
    ExpectInverted(Vector3f(0, 0, 0), gSeen.background, "corner");
    ExpectInverted(gSeen.frontPixel, gSeen.expectedFront, "front face");
    // The halo adds its colour times its alpha (the falloff is full at its centre) over the background,
    // then inverted; beside it the background is untouched.
    float halo[3];
    for (int i = 0; i < 3; ++i)
        halo[i] = std::min(1.0f, gSeen.background[i] + gSeen.haloColor[i] * gSeen.haloAlpha);
    ExpectInverted(gSeen.haloPixel, halo, "halo centre");
    ExpectInverted(gSeen.besideHaloPixel, gSeen.background, "beside the halo");
    // The halo record the lamp keeps: its colour times strength and intensity, size strength times range.
    EXPECT_NEAR(0.5f, gSeen.haloColor[0], 1.0f / 255.0f);
    EXPECT_NEAR(0.5f, gSeen.haloAlpha, 1.0f / 255.0f);
}
