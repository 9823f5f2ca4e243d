/*
 * Runs the whole player on a test bundle for 40 frames and checks that the animated object matched
 * its clip in the frames recorded. The hooks and the wrapped player loop are installed before
 * ShellMain, which runs the frames; the probe fills gLevelFrames meanwhile, and the comparison
 * starts after it returns.
 */
#include "Classes/ProcessStart.h"
#include "Classes/ShellEngineBindings.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/Animation/Tests/AnimationPlayerLevelProbe.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerHooks.h"

#include <cmath>
#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

TEST(AnimationInThePlayer, TheLevelsAnimatedObjectFollowsItsClipEveryFrame)
{
    SetBundlePath(VANTLE_TEST_BUNDLE_DIR);
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 40;
    facts.screenScale = 1.0f;
    state.SetUp(facts);
    RegisterLevelLoading();
    InstallAnimationPlayerHooks();
    InstallEngineIntoShell();
    // The probe runs after the real loop, so it sees the pose that loop has just written.
    GetShellEngine().playerLoop = [](bool headless, bool render)
    {
        PlayerLoop(headless, render);
        CheckLevelAnimation();
    };
    char name[] = "vantle-player";
    char* argv[] = {name, nullptr};
    ASSERT_EQ(0, ShellMain(1, argv));

    EXPECT_TRUE(gLevelManagerPresent);
    // Fewer than 40 is accepted because the probe skips loops before the object is there.
    ASSERT_GE(gLevelFrames.size(), 30u);
    // Game time when the state stood at 0; later frames must keep this same offset.
    const double start = gLevelFrames[0].gameTime - gLevelFrames[0].stateTime;
    double last = -1.0;
    for (const LevelFrame& f : gLevelFrames)
    {
        EXPECT_NEAR(f.stateTime, f.gameTime - start, 1e-5) << f.gameTime;
        EXPECT_NEAR(f.position.y, f.expectedPosition.y, 1e-5f) << f.gameTime;
        EXPECT_EQ(f.position.x, 4.0f);
        EXPECT_TRUE(CompareApproximately(f.rotation, f.expectedRotation, 1e-5f)) << f.gameTime;
        EXPECT_GE(f.stateTime, last);
        last = f.stateTime;
    }
    EXPECT_GT(gLevelFrames.back().stateTime, gLevelFrames.front().stateTime); // it moved
    ResetPlayerHooks();
    state.TearDown();
}
