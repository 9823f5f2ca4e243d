/*
 * Checks the GLES surface against a real context: its size, its buffers, multisampling, rotation,
 * discarding and the warm-up of the resolve. The fixture starts the engine without running the
 * shell's main loop, so a test draws by calling playerLoop, Repaint or ApplyOrientationChange and
 * then reads the layer's presented pixels and present count. Changes of sample count take effect
 * in PresentMainSurface. Tests that replace GL entry points copy the context's function table
 * first and write the copy back at the end.
 */
#include "Classes/GlesSurface.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Platform/GLES/GlesContext.h"
#include "Platform/GLES/GlesScreenDraws.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// The knobs and the counter of the fake player loop, global because its lambdas capture nothing;
// SetUp gives each test the same starting values.
int gSurfaceLoops = 0;
int gSurfaceQualityAA = 0;
float gSurfaceGreen = 1.0f;
bool gScreenKept = true;

struct ShellSurface : ::testing::Test
{
    ShellFixtureState state;
    // The hooks and the GLES device factory are in place before StartPlayerEngine, which needs
    // them to make the device. The surface exists once this is done and the loop counter is still
    // 0, which the rotation test relies on.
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
        // Starts at 0, so the surface is first built without multisampling.
        e.getQualityAntiAliasing = [] { return gSurfaceQualityAA; };
        e.createDeviceForAPILevel = &CreateGfxDeviceForAPILevelGLES;
        InstallShellIntoGlesDevices();
        GetShellState().osAtLeast31 = true;
        StartPlayerEngine(GetBundlePath().c_str());
        PrepareFirstFrame();
        ProbeGLExtensions();
        ConsoleCapture console;
    }
    // The surface is released while the shell state is still up, and only then is that state taken
    // down.
    void TearDown() override
    {
        ReleaseSurface(GetMainSurface());
        state.TearDown();
    }
    // The layer outlives ReleaseSurface, so present counts can be compared across a rebuild.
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
    // Without multisampling the engine's default framebuffer is the surface's own.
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
    // The present is what notices the new quality level and rebuilds the buffers; setting the
    // level alone changes nothing on the surface.
    PresentMainSurface();
    EXPECT_EQ(4, s.samples);
    EXPECT_NE(0u, s.msaaFramebuffer);
    EXPECT_NE(0u, s.msaaDepthRenderbuffer);
    // The depth buffer moves to the multisampled framebuffer, so the single-sampled one is gone
    // and drawing goes to the multisampled one by default.
    EXPECT_EQ(0u, s.depthRenderbuffer);
    EXPECT_EQ(s.msaaFramebuffer, GetDefaultFramebuffer());
    // 12345 stands for some framebuffer other than the surface's own; only the surface's own needs
    // no resolve, as it is where the resolved picture ends up.
    EXPECT_TRUE(IsMSAAResolveNeeded(12345));
    EXPECT_FALSE(IsMSAAResolveNeeded(s.framebuffer));
    // Drawn multisampled, resolved into the presented storage.
    GetShellEngine().playerLoop(false, true);
    const std::vector<uint8_t>& pixels = Layer().GetPresentedPixels();
    EXPECT_EQ(255, pixels[1]);
    EXPECT_EQ(0, pixels[0]);
    // One sample is recorded as 1 but builds no multisampled buffers, so the depth buffer returns
    // to the plain framebuffer and no resolve is needed.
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

// On a device that keeps only some frames, a multisampled frame whose draws were thrown away shows the last
// kept picture, and the next kept frame shows its own.
TEST_F(ShellSurface, AMultisampledFrameThrownAwayKeepsTheLastPictureAndTheNextKeptOneShowsItsOwn)
{
    if (!GetShellState().msaaSupported)
        GTEST_SKIP() << "the context offers no multisampling";
    gSurfaceQualityAA = 4;
    PresentMainSurface();
    ASSERT_EQ(4, GetMainSurface().samples);
    // The filter decides through gScreenKept whether draws to the screen happen, which lets the
    // test throw away single frames.
    InstallGlesScreenDrawFilter([](unsigned) { return gScreenKept; });
    GlesContext::SetPresentReadsOnlyDrawnFrames(true);
    // Draws one frame cleared to the given green and returns the green byte of the first presented
    // pixel.
    const auto green = [&](float value)
    {
        gSurfaceGreen = value;
        GetShellEngine().playerLoop(false, true);
        return (int)Layer().GetPresentedPixels()[1];
    };
    EXPECT_EQ(255, green(1.0f));
    gScreenKept = false;
    // The clears to 0 and 0.5 are thrown away, so the 255 of the last kept frame must stay.
    // Showing 0 or 128 would mean a dropped draw had reached the picture.
    EXPECT_EQ(255, green(0.0f));
    EXPECT_EQ(255, green(0.5f));
    gScreenKept = true;
    // 0 differs from the 255 kept so far, so this frame can only be its own; 0.5 then gives 127.5,
    // rounded to 128.
    EXPECT_EQ(0, green(0.0f));
    EXPECT_EQ(128, green(0.5f));
    // This setting is made on the class and not on one context, so it is switched off again for
    // the tests that follow.
    GlesContext::SetPresentReadsOnlyDrawnFrames(false);
    SetGlesApi(nullptr);
}

// The same call with and without the flag: suppressed it leaves the count alone, and afterwards it
// raises it by exactly one.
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
    // Upside down has the same width and height, so turning the view by half a circle is enough
    // and no frame is drawn.
    screen.SetRequestedOrientation(2);
    ApplyOrientationChange();
    EXPECT_EQ(0, gSurfaceLoops); // upside down keeps the surface
    EXPECT_EQ(before, Layer().GetPresentCount());
    EXPECT_FLOAT_EQ(3.14159265f, GetShellState().glView->GetTransformAngle());
    EXPECT_EQ(2, GetShellState().currentOrientation);
    screen.SetRequestedOrientation(3);
    ApplyOrientationChange();
    // Landscape swaps the sides and needs new buffers. Two frames are drawn and only one is
    // presented, so the layer's count rises by one while the loop's rises by two.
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
    // Releasing sets the renderbuffer's name to 0, and Repaint must build a new one before it
    // draws.
    ReleaseSurface(GetMainSurface());
    EXPECT_EQ(0u, GetMainSurface().colorRenderbuffer);
    const int before = Layer().GetPresentCount();
    AppController controller;
    ConsoleCapture console;
    controller.Repaint();
    EXPECT_NE(0u, GetMainSurface().colorRenderbuffer);
    EXPECT_EQ(2, gSurfaceLoops); // one drawn without presenting, then the frame itself
    EXPECT_EQ(before + 1, Layer().GetPresentCount());
    // No launch ran here to register the accelerometer, so the watchdog speaks, and its line is
    // the first one.
    EXPECT_EQ("-> force accelerometer registration", console.Lines().at(0));
}

namespace
{
int gSurfaceTarget = 0;
struct DiscardCall
{
    GLenumValue target;
    std::vector<GLenumValue> attachments;
};
std::vector<DiscardCall> gDiscards;
// Takes the place of both discard functions, which share one signature. The attachments are
// copied, because the pointer is only known to be good during the call.
void RecordDiscard(GLenumValue target, int count, const GLenumValue* attachments)
{
    gDiscards.push_back({target, std::vector<GLenumValue>(attachments, attachments + count)});
}
} // namespace

// Only target resolutions 0 and 2 follow the screen's scale; 1 and 3 keep the layer's point size.
TEST_F(ShellSurface, OnlyTheScaledTargetResolutionsMultiplyTheSurfaceByTheScreenScale)
{
    const struct
    {
        int target;
        float width, height, viewScale;
    } cases[] = {{1, 320, 480, 1}, {3, 320, 480, 1}, {2, 640, 960, 2}, {0, 640, 960, 2}};
    for (const auto& c : cases)
    {
        // Passed through a global, since the settings hook below captures nothing.
        gSurfaceTarget = c.target;
        GetShellEngine().getPlayerSettings = [](ShellPlayerSettings& s)
        { s.targetResolution = gSurfaceTarget; };
        ReleaseSurface(GetMainSurface());
        EAGLView* view = GetShellState().glView;
        // Set to 1 first, so that a view scale of 2 afterwards must come from CreateSurface.
        view->SetContentScaleFactor(1.0f);
        const float scaleBefore = GetContentScaleFactor();
        ASSERT_TRUE(CreateSurface(view, GetMainSurface()));
        EXPECT_EQ(c.width, GetMainSurface().width) << c.target;
        EXPECT_EQ(c.height, GetMainSurface().height) << c.target;
        EXPECT_EQ(c.viewScale, view->GetContentScaleFactor()) << c.target;
        // For targets 1 and 3 the shell's scale must stay what it was just before the creation;
        // for 2 and 0 it must be the screen's 2.
        EXPECT_EQ(c.viewScale == 1 ? scaleBefore : 2.0f, GetContentScaleFactor()) << c.target;
    }
}

// Before each present: the colour attachment only when multisampled, the depth one only with a depth buffer,
// the stencil one always; nothing without the extension or while presenting is suppressed.
TEST_F(ShellSurface, DiscardingTakesTheAttachmentsTheSurfaceHas)
{
    // The context hands out its function table as const; the test writes into it and keeps a copy,
    // which must go back so that later presents call the driver again.
    GlesFunctions& gl = const_cast<GlesFunctions&>(GetShellState().context->GL());
    const GlesFunctions saved = gl;
    gl.DiscardFramebufferEXT = &RecordDiscard;
    gl.InvalidateFramebuffer = &RecordDiscard;
    GlesSurface& s = GetMainSurface();
    const GLenumValue depthFormat = s.depthFormat;
    ASSERT_NE(0u, depthFormat);
    // Presents once with the given conditions and returns the discards it made. The list is
    // cleared first, and suppression is lifted again so that it cannot leak into the next call.
    const auto present = [&](bool supported, bool suppressed, GLenumValue depth)
    {
        gDiscards.clear();
        GetShellState().discardSupported = supported;
        GetShellState().suppressPresent = suppressed;
        s.depthFormat = depth;
        PresentMainSurface();
        GetShellState().suppressPresent = false;
        return gDiscards;
    };
    EXPECT_TRUE(present(false, false, depthFormat).empty());
    EXPECT_TRUE(present(true, true, depthFormat).empty());
    std::vector<DiscardCall> calls = present(true, false, depthFormat);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ((GLenumValue)kGlesFramebuffer, calls[0].target);
    EXPECT_EQ((std::vector<GLenumValue>{kGlesDepthAttachment, kGlesStencilAttachment}), calls[0].attachments);
    // A depth format of 0 stands for a surface without depth, and only the stencil attachment is
    // left in the list.
    calls = present(true, false, 0);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ((std::vector<GLenumValue>{kGlesStencilAttachment}), calls[0].attachments);
    if (GetShellState().msaaSupported)
    {
        // The last call left the format at 0, so the real one is restored before the present that
        // switches to four samples.
        s.depthFormat = depthFormat;
        gSurfaceQualityAA = 4;
        PresentMainSurface();
        ASSERT_EQ(4, s.samples);
        calls = present(true, false, depthFormat);
        ASSERT_EQ(1u, calls.size());
        // Multisampled, the discard goes to the read framebuffer, which the resolve read from, and
        // the colour attachment joins the list in front.
        EXPECT_EQ((GLenumValue)kGlesReadFramebuffer, calls[0].target);
        EXPECT_EQ(
            (std::vector<GLenumValue>{kGlesColorAttachment0, kGlesDepthAttachment, kGlesStencilAttachment}),
            calls[0].attachments);
    }
    s.depthFormat = depthFormat;
    gl = saved;
}

namespace
{
// Counts resolves whichever of the two entry points the context uses. Both wrappers pass the call
// on, so the pictures stay correct while being counted.
int gResolves = 0;
void (*gRealBlit)(int, int, int, int, int, int, int, int, unsigned, GLenumValue) = nullptr;
void CountingBlit(int a, int b, int c, int d, int e, int f, int g, int h, unsigned mask, GLenumValue filter)
{
    ++gResolves;
    gRealBlit(a, b, c, d, e, f, g, h, mask, filter);
}
void (*gRealResolve)() = nullptr;
void CountingResolve()
{
    ++gResolves;
    gRealResolve();
}
} // namespace

// At launch the driver's resolve is made once for each sample count of 2 or more on a scratch buffer; the
// surface, the bindings and the frames after it are as they would have been.
TEST_F(ShellSurface, TheResolveWarmUpResolvesAScratchBufferAndLeavesTheSurfaceAsItWas)
{
    if (!GetShellState().msaaSupported)
        GTEST_SKIP() << "the context offers no multisampling";
    GlesFunctions& gl = const_cast<GlesFunctions&>(GetShellState().context->GL());
    const GlesFunctions saved = gl;
    // The real functions are saved before the wrappers go in, as a wrapper saved here would call
    // itself without end. Either may be null on a given context, and then it is left null so that
    // the context still looks the same.
    gRealBlit = gl.BlitFramebuffer;
    gRealResolve = gl.ResolveMultisampleFramebufferAPPLE;
    if (gl.BlitFramebuffer)
        gl.BlitFramebuffer = &CountingBlit;
    if (gl.ResolveMultisampleFramebufferAPPLE)
        gl.ResolveMultisampleFramebufferAPPLE = &CountingResolve;
    gResolves = 0;
    // A copy by value, so later changes to the surface cannot change what it is compared with.
    const GlesSurface before = GetMainSurface();
    // Reads the read framebuffer, the framebuffer and the renderbuffer now bound, the three
    // bindings the warm-up has to leave as they were.
    const auto bindings = [&]
    {
        std::vector<int> b(3);
        gl.GetIntegerv(kGlesReadFramebufferBinding, &b[0]);
        gl.GetIntegerv(kGlesFramebufferBinding, &b[1]);
        gl.GetIntegerv(kGlesRenderbufferBinding, &b[2]);
        return b;
    };
    const std::vector<int> bound = bindings();
    {
        ConsoleCapture console;
        for (int samples : {0, 1, 2, 4})
            WarmMultisampleResolve(GetMainSurface(), samples);
        // The message is only built when the check fails, so at(0) is not reached with an empty
        // list.
        EXPECT_TRUE(console.Lines().empty()) << console.Lines().at(0);
    }
    // Counts 0 and 1 resolve nothing, while 2 and 4 resolve once each.
    EXPECT_EQ(2, gResolves);
    EXPECT_EQ(bound, bindings());
    const GlesSurface& s = GetMainSurface();
    EXPECT_EQ(before.framebuffer, s.framebuffer);
    EXPECT_EQ(before.colorRenderbuffer, s.colorRenderbuffer);
    EXPECT_EQ(before.depthRenderbuffer, s.depthRenderbuffer);
    // Warming up for four samples must not switch the surface itself to multisampling.
    EXPECT_EQ(0, s.samples);
    EXPECT_EQ(0u, s.msaaFramebuffer);
    EXPECT_EQ(s.framebuffer, GetDefaultFramebuffer());
    // The first multisampled frames resolve their own pictures.
    gSurfaceQualityAA = 4;
    PresentMainSurface();
    ASSERT_EQ(4, s.samples);
    // Reset after the switch to four samples, so that only the two frames below are counted.
    gResolves = 0;
    gSurfaceGreen = 0.5f;
    GetShellEngine().playerLoop(false, true);
    // 0.5 gives 128 and then 1.0 gives 255: each frame shows its own colour and nothing from the
    // scratch buffer.
    EXPECT_EQ(128, (int)Layer().GetPresentedPixels()[1]);
    gSurfaceGreen = 1.0f;
    GetShellEngine().playerLoop(false, true);
    EXPECT_EQ(255, (int)Layer().GetPresentedPixels()[1]);
    EXPECT_EQ(2, gResolves);
    // Puts the driver's own functions back, so that frames after this test are no longer counted.
    gl = saved;
}
