/*
 * Checks that a frame drawn through GLES ends up in an X window, and that opening a window on a
 * missing display returns null and logs the display's name. The first test draws into a
 * renderbuffer whose storage comes from a drawable, presents it and reads a pixel back from the
 * drawable's window.
 */
#include "Platform/GLES/GlesContext.h"
#include "Platform/GLES/GlesWindow.h"
#include "Platform/GLES/Tests/VirtualDisplay.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

TEST(GlesWindow, APresentedFrameIsShownInTheWindow)
{
    VirtualDisplay server;
    if (!server.pid)
        GTEST_SKIP() << "no Xvfb";
    SetGlesWindowDisplay(server.name);
    std::unique_ptr<GlesContext> context(GlesContext::Create(2));
    ASSERT_TRUE(context);
    ASSERT_TRUE(GlesContext::SetCurrentContext(context.get()));
    const GlesFunctions& gl = context->GL();
    {
        // The inner scope ends the drawable's life while the context is still current and the
        // server still runs.
        GlesDrawable drawable;
        drawable.SetPixelSize(64, 32);
        GLuintValue color = 0, framebuffer = 0;
        gl.GenRenderbuffers(1, &color);
        gl.BindRenderbuffer(kGlesRenderbuffer, color);
        ASSERT_TRUE(context->RenderbufferStorageFromDrawable(kGlesRenderbuffer, &drawable));
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(kGlesFramebuffer, framebuffer);
        gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer, color);
        // Full blue must read back as exactly 0, 0, 255, so swapped red and blue channels would
        // fail the test too.
        gl.ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        gl.Clear(kGlesColorBufferBit);
        ASSERT_TRUE(context->PresentRenderbuffer(kGlesRenderbuffer));
        ASSERT_NE(nullptr, drawable.GetWindow());
        uint8_t rgb[3] = {};
        ASSERT_TRUE(drawable.GetWindow()->ReadPixel(10, 10, rgb));
        EXPECT_EQ(0, rgb[0]);
        EXPECT_EQ(0, rgb[1]);
        EXPECT_EQ(255, rgb[2]);
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteRenderbuffers(1, &color);
    }
    SetGlesWindowDisplay("");
    GlesContext::SetCurrentContext(nullptr);
}

TEST(GlesWindow, AMissingDisplayLeavesTheDrawableHeadless)
{
    ScopedLogCapture log;
    EXPECT_EQ(nullptr, GlesWindow::Open(":987", 16, 16));
    EXPECT_TRUE(log.Contains("Could not open the display ':987'"));
}
