#include "Platform/GLES/GlesContext.h"
#include "Platform/GLES/GlesWindow.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// A virtual X server of the test's own.
struct VirtualDisplay
{
    pid_t pid = 0;
    std::string name;
    VirtualDisplay()
    {
        name = ":" + std::to_string(100 + getpid() % 400);
        std::string argv0 = "Xvfb";
        std::string screen = "0";
        std::string geometry = "640x480x24";
        char* argv[] = {&argv0[0],    &name[0],           (char*)"-screen", &screen[0],
                        &geometry[0], (char*)"-nolisten", (char*)"tcp",     nullptr};
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv, environ) != 0)
        {
            pid = 0;
            return;
        }
        ScopedLogCapture quiet;
        for (int i = 0; i < 100; ++i)
        {
            if (std::unique_ptr<GlesWindow> probe{GlesWindow::Open(name, 1, 1)})
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~VirtualDisplay()
    {
        if (pid)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};
} // namespace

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
        GlesDrawable drawable;
        drawable.SetPixelSize(64, 32);
        GLuintValue color = 0, framebuffer = 0;
        gl.GenRenderbuffers(1, &color);
        gl.BindRenderbuffer(kGlesRenderbuffer, color);
        ASSERT_TRUE(context->RenderbufferStorageFromDrawable(kGlesRenderbuffer, &drawable));
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(kGlesFramebuffer, framebuffer);
        gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer, color);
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
