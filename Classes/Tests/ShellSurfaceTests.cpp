#include "Classes/GlesSurface.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Platform/GLES/GlesContext.h"
#include "Platform/GLES/GlesScreenDraws.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
int gSurfaceLoops = 0;
int gSurfaceQualityAA = 0;
float gSurfaceGreen = 1.0f;
bool gScreenKept = true;

struct ShellSurface : ::testing::Test
{
    ShellFixtureState state;
    void SetUp() override
    {
        state.SetUp();
        gSurfaceLoops = 0;
        gSurfaceQualityAA = 0;
        gSurfaceGreen = 1.0f;
        gScreenKept = true;
        ShellEngine& e = GetShellEngine();
        e.playerLoop = [](bool, bool)
        {
            ++gSurfaceLoops;
            const float color[4] = {0, gSurfaceGreen, 0, 1};
            GetGfxDevice().Clear(kGfxClearAll, color, 1.0f, 0);
            GetGfxDevice().PresentFrame();
        };
        e.getQualityAntiAliasing = [] { return gSurfaceQualityAA; };
        e.createDeviceForAPILevel = &CreateGfxDeviceForAPILevelGLES;
        InstallShellIntoGlesDevices();
        GetShellState().osAtLeast31 = true;
        StartPlayerEngine(GetBundlePath().c_str());
        PrepareFirstFrame();
        ProbeGLExtensions();
        ConsoleCapture console;
    }
    void TearDown() override
    {
        ReleaseSurface(GetMainSurface());
        state.TearDown();
    }
    GlesDrawable& Layer() { return *GetMainSurface().layer; }
};
} // namespace

TEST_F(ShellSurface, TheWindowAndSurfaceFollowTheScreen)
{
    GlesSurface& s = GetMainSurface();
    EXPECT_TRUE(GetShellState().surfaceReady);
    EXPECT_EQ(640.0f, s.width); // 320 points at scale 2
    EXPECT_EQ(960.0f, s.height);
    EXPECT_EQ(2.0f, GetContentScaleFactor());
    EXPECT_EQ((GLenumValue)kGlesRGBA8, s.colorFormat);
    EXPECT_NE(0u, s.framebuffer);
    EXPECT_NE(0u, s.depthRenderbuffer);
    EXPECT_EQ(s.framebuffer, GetDefaultFramebuffer());
    EXPECT_EQ(640, GetScreenManagerIPhone().GetWidth());
    EXPECT_EQ(GetShellState().glView, FindGLView());
    EXPECT_EQ("Default@2x.png", GetShellState().splashView->imageName);
}

TEST_F(ShellSurface, MultisampledBuffersFollowTheQualitySettingAfterAPresent)
{
    GlesSurface& s = GetMainSurface();
    if (!GetShellState().msaaSupported)
        GTEST_SKIP() << "the context offers no multisampling";
    gSurfaceQualityAA = 4;
    PresentMainSurface();
    EXPECT_EQ(4, s.samples);
    EXPECT_NE(0u, s.msaaFramebuffer);
    EXPECT_NE(0u, s.msaaDepthRenderbuffer);
    EXPECT_EQ(0u, s.depthRenderbuffer);
    EXPECT_EQ(s.msaaFramebuffer, GetDefaultFramebuffer());
    EXPECT_TRUE(IsMSAAResolveNeeded(12345));
    EXPECT_FALSE(IsMSAAResolveNeeded(s.framebuffer));
    // Drawn multisampled, resolved into the presented storage.
    GetShellEngine().playerLoop(false, true);
    const std::vector<uint8_t>& pixels = Layer().GetPresentedPixels();
    EXPECT_EQ(255, pixels[1]);
    EXPECT_EQ(0, pixels[0]);
    gSurfaceQualityAA = 1;
    PresentMainSurface();
    EXPECT_EQ(1, s.samples);
    EXPECT_EQ(0u, s.msaaFramebuffer);
    EXPECT_NE(0u, s.depthRenderbuffer);
    EXPECT_FALSE(IsMSAAResolveNeeded(12345));
    gSurfaceQualityAA = 0;
    PresentMainSurface();
    EXPECT_EQ(0, s.samples);
    EXPECT_NE(0u, s.depthRenderbuffer);
}

// On a device that keeps only some frames, a multisampled frame whose draws were thrown away shows the last kept
// picture, and the next kept frame shows its own.
TEST_F(ShellSurface, AMultisampledFrameThrownAwayKeepsTheLastPictureAndTheNextKeptOneShowsItsOwn)
{
    if (!GetShellState().msaaSupported)
        GTEST_SKIP() << "the context offers no multisampling";
    gSurfaceQualityAA = 4;
    PresentMainSurface();
    ASSERT_EQ(4, GetMainSurface().samples);
    InstallGlesScreenDrawFilter([](unsigned) { return gScreenKept; });
    GlesContext::SetPresentReadsOnlyDrawnFrames(true);
    const auto green = [&](float value)
    {
        gSurfaceGreen = value;
        GetShellEngine().playerLoop(false, true);
        return (int)Layer().GetPresentedPixels()[1];
    };
    EXPECT_EQ(255, green(1.0f));
    gScreenKept = false;
    EXPECT_EQ(255, green(0.0f));
    EXPECT_EQ(255, green(0.5f));
    gScreenKept = true;
    EXPECT_EQ(0, green(0.0f));
    EXPECT_EQ(128, green(0.5f));
    GlesContext::SetPresentReadsOnlyDrawnFrames(false);
    SetGlesApi(nullptr);
}

TEST_F(ShellSurface, NothingIsPresentedWhileSuppressed)
{
    const int before = Layer().GetPresentCount();
    GetShellState().suppressPresent = true;
    PresentMainSurface();
    EXPECT_EQ(before, Layer().GetPresentCount());
    GetShellState().suppressPresent = false;
    PresentMainSurface();
    EXPECT_EQ(before + 1, Layer().GetPresentCount());
}

TEST_F(ShellSurface, TurningToLandscapeRebuildsTheSurfaceAndPresentsOnce)
{
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    const int before = Layer().GetPresentCount();
    screen.SetRequestedOrientation(2);
    ApplyOrientationChange();
    EXPECT_EQ(0, gSurfaceLoops); // upside down keeps the surface
    EXPECT_EQ(before, Layer().GetPresentCount());
    EXPECT_FLOAT_EQ(3.14159265f, GetShellState().glView->GetTransformAngle());
    EXPECT_EQ(2, GetShellState().currentOrientation);
    screen.SetRequestedOrientation(3);
    ApplyOrientationChange();
    EXPECT_EQ(2, gSurfaceLoops);
    EXPECT_EQ(before + 1, Layer().GetPresentCount());
    EXPECT_EQ(960.0f, GetMainSurface().width);
    EXPECT_EQ(640.0f, GetMainSurface().height);
    EXPECT_EQ(960, screen.GetWidth());
    EXPECT_EQ(3, GetDeviceStatusBarOrientation());
    EXPECT_EQ(3, GetShellState().currentOrientation);
    // Automatic rotation with nothing accepted yet applies nothing.
    screen.SetRequestedOrientation(5);
    ApplyOrientationChange();
    EXPECT_EQ(2, gSurfaceLoops);
}

TEST_F(ShellSurface, AReleasedSurfaceIsRebuiltAtTheStartOfTheFrame)
{
    ReleaseSurface(GetMainSurface());
    EXPECT_EQ(0u, GetMainSurface().colorRenderbuffer);
    const int before = Layer().GetPresentCount();
    AppController controller;
    ConsoleCapture console;
    controller.Repaint();
    EXPECT_NE(0u, GetMainSurface().colorRenderbuffer);
    EXPECT_EQ(2, gSurfaceLoops); // one drawn without presenting, then the frame itself
    EXPECT_EQ(before + 1, Layer().GetPresentCount());
    EXPECT_EQ("-> force accelerometer registration", console.Lines().at(0));
}
