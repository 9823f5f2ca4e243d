/*
 * Runs the whole player in process on a test bundle and checks that cameras, render manager and
 * scene are wired into it. A callback handed to the player copies what it finds into gSeen while
 * the player is running, and the test asserts on those copies once Run has returned.
 */
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"
#include <algorithm>
#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// Holds plain values and no object pointers, so the assertions need no live player object. The
// defaults are failing values, which makes a callback that never ran or returned early show up.
struct Seen
{
    bool classesRegistered = false;
    bool hooksSet = false;
    bool managerFromMainData = false;
    std::vector<std::string> onscreen;
    int culls = 0;
    bool sceneExists = false;
    Rectf window;
    Rectf pixelRect;
    bool readBack = false;
    bool readBackMatchesDevice = false;
};
Seen gSeen;

void LookAtTheRunningPlayer()
{
    gSeen.classesRegistered =
        Object::IsClassRegistered(ClassID(Camera)) && Object::IsClassRegistered(ClassID(RenderManager)) &&
        Object::IsClassRegistered(ClassID(Scene)) && Object::IsClassRegistered(ClassID(LODGroup));
    const RenderHooks& render = GetPlayerHooks().render;
    gSeen.hooksSet = render.renderCameras && render.renderOffscreenCameras && render.setWindowRect &&
                     render.updateVisibilityChanges && render.setLODBias && render.setMaximumLODLevel &&
                     GetLevelLoadingHooks().flushCuller;
    // Without a manager the remaining fields keep their defaults, and the checks on them fail in
    // the test body.
    RenderManager* manager = GetRenderManagerPtr();
    if (!manager)
        return;
    gSeen.managerFromMainData = manager->IsPersistent();
    for (int id : manager->GetOnscreenCameras())
        if (Camera* camera = dynamic_cast<Camera*>(PPtr<Object>(id).Get()))
        {
            gSeen.onscreen.push_back(camera->GetName());
            // With several onscreen cameras the last one's rectangle stays; the test expects
            // exactly one camera.
            gSeen.pixelRect = camera->GetPixelRect();
        }
    gSeen.culls = manager->GetCullCount();
    gSeen.sceneExists = GetScenePtr() != nullptr;
    gSeen.window = manager->GetWindowRect();
    // Screenshot capture reads the framebuffer through the device.
    uint8_t viaServices[16] = {}, viaDevice[16] = {1};
    gSeen.readBack = GetScreenshotServices().ReadPixels(0, 0, 2, 2, viaServices);
    GetGfxDevice().CaptureScreenshot(0, 0, 2, 2, viaDevice);
    gSeen.readBackMatchesDevice = std::equal(viaServices, viaServices + 16, viaDevice);
}
} // namespace

TEST(CameraPlayer, TheRenderManagerComesFromMainDataAndCullsTheFirstLevelsCameraEachFrame)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 5;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer));
    EXPECT_TRUE(gSeen.classesRegistered);
    EXPECT_TRUE(gSeen.hooksSet);
    EXPECT_TRUE(gSeen.managerFromMainData);
    EXPECT_EQ(gSeen.onscreen, (std::vector<std::string>{"Main Camera"}));
    EXPECT_TRUE(gSeen.sceneExists);
    // Five frames are asked for and at least four culls expected, which leaves room for one frame
    // not yet counted when the callback looks.
    EXPECT_GE(gSeen.culls, 4);
    EXPECT_GT(gSeen.window.width, 0.0f);
    EXPECT_EQ(gSeen.pixelRect, Rectf(0, 0, gSeen.window.width, gSeen.window.height));
    EXPECT_TRUE(gSeen.readBack);
    EXPECT_TRUE(gSeen.readBackMatchesDevice);
}
