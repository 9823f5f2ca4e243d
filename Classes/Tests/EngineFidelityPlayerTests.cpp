#include "Classes/AppController.h"
#include "Classes/ServiceNatives.h"
#include "Classes/ShellState.h"
#include "Classes/ShellViews.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// The shipped bundle in the real engine start: the hooks the player loop and the unused-asset collection
// call are installed, the device's frame statistics start afresh every frame, and the built-in resource
// file holds every registry entry: the primitive meshes, the default particle material, the spot light's
// cookie, the depth and deferred-lighting shaders, the authorization dialog's and the terrain's scripts.
namespace
{
struct Seen
{
    // The device's draw calls when each frame was presented.
    std::vector<int> drawCallsAtPresent;
    bool cursorInsideWhileRunning = false;
    bool hooksInstalled[5] = {};
    std::vector<std::string> primitiveMeshes;
    std::vector<unsigned> primitiveVertices;
    std::string particleShader;
    bool particleTexture = false;
    bool spotCookie = false;
    std::string dialogScript;
    bool requestDoneAfterReply = false;
    bool dialogGoneAfterReply = false;
    int authorizedAfterReply = 0;
    int registryEntries = 0;
    std::vector<std::string> unloadable;
    std::vector<std::string> hiddenShaderNames;
    std::string terrainScript;
    bool terrainInstance = false;
};

// The depth, deferred-lighting and screen-space shadow shaders, which the camera finds by their declared
// names.
const char* const kHiddenShaders[] = {"Camera-DepthTexture",          "Camera-DepthNormalTexture",
                                      "Internal-PrePassLighting",     "Internal-PrePassCollectShadows",
                                      "Internal-CombineDepthNormals", "Shadow-ScreenBlur",
                                      "Shadow-ScreenBlurRotated"};
Seen gSeen;
void (*gPresent)() = nullptr;

void RecordPresent()
{
    if (IsGfxDevice())
        gSeen.drawCallsAtPresent.push_back(GetGfxDevice().GetFrameStats().drawCalls);
    gPresent();
}

void WrapPresent()
{
    gPresent = GetPlayerHooks().graphics.presentFrame;
    GetPlayerHooks().graphics.presentFrame = &RecordPresent;
}

void LookAtTheRunningPlayer()
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        gSeen.cursorInsideWhileRunning = screen->GetCursorInsideWindow();
    const PlayerHooks& player = GetPlayerHooks();
    const LevelLoadingHooks& loading = GetLevelLoadingHooks();
    gSeen.hooksInstalled[0] = player.graphics.resetFrameStats != nullptr;
    gSeen.hooksInstalled[1] = player.screen.setCursorInsideWindow != nullptr && player.screen.releaseCursor;
    gSeen.hooksInstalled[2] = loading.invalidateDeviceState != nullptr;
    gSeen.hooksInstalled[3] = loading.releaseBehaviour != nullptr;
    gSeen.hooksInstalled[4] = loading.createBehaviourInstance != nullptr;

    for (int type = kPrimitiveSphere; type <= kPrimitivePlane; ++type)
    {
        GameObject* go = CreatePrimitive(type);
        MeshFilter* filter = go ? go->QueryComponent<MeshFilter>() : nullptr;
        Mesh* mesh = filter ? filter->GetSharedMesh().Get() : nullptr;
        gSeen.primitiveMeshes.push_back(mesh ? mesh->GetName() : "");
        gSeen.primitiveVertices.push_back(mesh ? mesh->GetVertexCount() : 0);
        if (go)
            DestroyObjectHighLevel(go);
    }

    if (Material* particle = dynamic_cast<Material*>(GetBuiltinMaterial("Default-Particle.mat")))
    {
        if (Shader* shader = particle->GetShader())
            gSeen.particleShader = shader->GetDeclaredName();
        gSeen.particleTexture = particle->GetTexture(GetShaderPropertyID("_MainTex")) != 0;
    }
    gSeen.spotCookie = GetBuiltinTexture("Soft.psd") != nullptr;

    BuiltinResourceManager& resources = GetResourceManager();
    for (const BuiltinResourceManager::Resource& entry : resources.GetResources())
    {
        ++gSeen.registryEntries;
        const std::string name = entry.name;
        if (resources.GetResource(entry.classID, name) == nullptr)
            gSeen.unloadable.push_back(name + " of class " + std::to_string(entry.classID));
    }

    for (const char* name : kHiddenShaders)
    {
        Shader* shader = dynamic_cast<Shader*>(GetBuiltinShader(std::string(name) + ".shader"));
        gSeen.hiddenShaderNames.push_back(shader ? shader->GetDeclaredName() : "");
    }
    // A component named "Terrain" is the built-in terrain script's behaviour.
    if (GameObject* go = CreateGameObjectWithComponents("", "Transform", "Terrain", nullptr))
    {
        if (MonoBehaviour* terrain = go->QueryComponent<MonoBehaviour>())
        {
            gSeen.terrainScript = terrain->GetScriptClassName();
            gSeen.terrainInstance = terrain->GetInstance() != nullptr &&
                                    terrain->GetScript() == GetBuiltinScript("Terrain");
        }
        DestroyObjectHighLevel(go);
    }

    // A request for a capability this platform does not grant waits for the dialog's answer.
    UserAuthorizationManager& authorization = GetUserAuthorizationManager();
    AsyncOperation* request = authorization.RequestUserAuthorization(4);
    request->Retain();
    if (MonoBehaviour* dialog = dynamic_cast<MonoBehaviour*>(authorization.GetDialogBehaviour()))
        gSeen.dialogScript = dialog->GetScriptClassName();
    authorization.ReplyToUserAuthorizationRequest(true, false);
    gSeen.requestDoneAfterReply = request->IsDone();
    gSeen.dialogGoneAfterReply = authorization.GetDialogGameObject() == nullptr;
    gSeen.authorizedAfterReply = authorization.GetAuthorizedModes();
    request->Release();
}
} // namespace

TEST(EngineFidelityPlayer, TheShippedPlayerInstallsItsHooksResetsFrameStatisticsAndHasItsBuiltinResources)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 8;
    facts.screenScale = 1.0f;
    InProcessPlayer::afterInstall = &WrapPresent;
    std::vector<std::string> lines;
    const int status =
        InProcessPlayer::Run(VANTLE_SHIPPED_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer, &lines);
    InProcessPlayer::afterInstall = nullptr;
    const bool cursorInsideAfterQuit = GetScreenManagerIPhone().GetCursorInsideWindow();
    ResetPlayerHooks();
    state.TearDown();
    ASSERT_EQ(0, status);

    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(gSeen.hooksInstalled[i]) << "hook " << i;
    // Each frame counts only its own draw calls: on the still start-up level the last frames present the
    // same count, where counters kept from frame to frame would grow by it every frame.
    const std::vector<int>& calls = gSeen.drawCallsAtPresent;
    ASSERT_GE(calls.size(), 6u);
    const size_t n = calls.size();
    EXPECT_GT(calls[n - 1], 0) << ::testing::PrintToString(calls);
    EXPECT_EQ(calls[n - 3], calls[n - 1]) << ::testing::PrintToString(calls);
    EXPECT_EQ(calls[n - 2], calls[n - 1]) << ::testing::PrintToString(calls);
    // The touch position (0, 0) lies inside the screen; the quit tells the screen manager it left.
    EXPECT_TRUE(gSeen.cursorInsideWhileRunning);
    EXPECT_FALSE(cursorInsideAfterQuit);

    const std::vector<std::string> meshes{"New-Sphere", "New-Capsule", "New-Cylinder", "Cube", "New-Plane"};
    EXPECT_EQ(meshes, gSeen.primitiveMeshes);
    for (unsigned vertices : gSeen.primitiveVertices)
        EXPECT_GE(vertices, 24u);
    EXPECT_EQ(121u, gSeen.primitiveVertices[kPrimitivePlane]);
    EXPECT_EQ("Particles/Alpha Blended", gSeen.particleShader);
    EXPECT_TRUE(gSeen.particleTexture);
    EXPECT_TRUE(gSeen.spotCookie);
    EXPECT_EQ(113, gSeen.registryEntries);
    EXPECT_EQ(std::vector<std::string>(), gSeen.unloadable);
    for (size_t i = 0; i < gSeen.hiddenShaderNames.size(); ++i)
        EXPECT_EQ(std::string("Hidden/") + kHiddenShaders[i], gSeen.hiddenShaderNames[i]);
    EXPECT_EQ(std::size(kHiddenShaders), gSeen.hiddenShaderNames.size());
    EXPECT_EQ("Terrain", gSeen.terrainScript);
    EXPECT_TRUE(gSeen.terrainInstance);
    for (const std::string& line : lines)
        EXPECT_EQ(std::string::npos, line.find("could not be loaded from the resource file!")) << line;

    EXPECT_EQ("UserAuthorizationDialog", gSeen.dialogScript);
    EXPECT_TRUE(gSeen.requestDoneAfterReply);
    EXPECT_TRUE(gSeen.dialogGoneAfterReply);
    EXPECT_EQ(7, gSeen.authorizedAfterReply);
}

// The advertising natives under the binding table's names are exported by name, where the managed runtime
// finds a plug-in function on its first call, and answer as the bridges they stand over.
TEST(EngineFidelityPlayer, TheAdvertisingNativesOfTheBindingTableAreFoundByName)
{
    const char* const names[] = {"_nativeAdlaneInterstitialHasFinished",
                                 "_nativeAdlaneInterstitialHasFailed",
                                 "_nativeAdlaneInstantiate",
                                 "_nativeAdlaneTriggerInterstitial",
                                 "_nativeAdlaneCheckState",
                                 "_nativeAdlanePreCacheAd",
                                 "_nativeAdlaneHavePrecache",
                                 "_nativeAdlaneResetState",
                                 "InitialisePromobox",
                                 "RequestInterstitial",
                                 "ShowPromoboxInterstitial",
                                 "HavePromoboxContentToDisplay",
                                 "ResetPromoboxState",
                                 "InitialiseOfferhub",
                                 "CacheOfferhubInterstitial",
                                 "ShowOfferhubInterstitial",
                                 "HaveOfferhubContentToDisplay",
                                 "ResetOfferhubState"};
    for (const char* name : names)
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
    _nativeAdlaneResetState();
    EXPECT_EQ(_nativeMediationCheckState(), _nativeAdlaneCheckState());
    EXPECT_EQ(_nativeMediationHavePrecache(), _nativeAdlaneHavePrecache());
    EXPECT_EQ(HaveNetworkContentToDisplay(), HavePromoboxContentToDisplay());
    EXPECT_EQ(HaveContentUnitToDisplay(), HaveOfferhubContentToDisplay());
}

// On a pad the launch image follows the build's supported orientations and the device's orientation.
TEST(EngineFidelityPlayer, ThePadsLaunchImageFollowsTheSupportedOrientations)
{
    struct Case
    {
        const char* supported; // null: no setting
        int orientation;
        const char* image;
    } cases[] = {
        {nullptr, 1, "Default-Portrait.png"},
        {nullptr, 3, "Default-Landscape.png"},
        {"UIInterfaceOrientationPortrait", 4, "Default-Portrait.png"},
        {"UIInterfaceOrientationPortraitUpsideDown, UIInterfaceOrientationLandscapeLeft", 3,
         "Default-Landscape.png"},
        {"UIInterfaceOrientationPortraitUpsideDown UIInterfaceOrientationLandscapeLeft", 2,
         "Default-Portrait.png"},
        {"UIInterfaceOrientationLandscapeLeft UIInterfaceOrientationLandscapeRight", 1,
         "Default-Landscape.png"},
    };
    // The application's bundle path is taken once per process: one folder for every case.
    char folder[] = "/tmp/vantle-launch-image-XXXXXX";
    const std::string bundle = mkdtemp(folder);
    SetBundlePath(bundle);
    for (const Case& c : cases)
    {
        ShellFixtureState state;
        DeviceFacts facts;
        facts.interfaceIdiom = 1;
        facts.orientation = c.orientation;
        state.SetUp(facts);
        std::ofstream config(bundle + "/BuildConfiguration.txt");
        if (c.supported)
            config << "UISupportedInterfaceOrientations = " << c.supported << "\n";
        config.close();
        DeviceSetOrientation(c.orientation);
        ShowSplashScreen(false);
        ASSERT_NE(GetShellState().splashView, nullptr);
        EXPECT_EQ(c.image, GetShellState().splashView->imageName)
            << (c.supported ? c.supported : "no setting") << ", orientation " << c.orientation;
        state.TearDown();
    }
    std::filesystem::remove_all(bundle);
}
