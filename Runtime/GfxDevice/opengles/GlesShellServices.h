#pragma once

#include <string>

// What the OpenGL ES devices ask of the application shell: presenting the view's render buffer, device
// facts and the multisampled main surface. The shell installs the entries; a null entry answers with the
// default noted beside it.
struct GlesShellServices
{
    // Presents the view's GL render buffer.
    void (*presentRenderBuffer)() = nullptr;
    // The framebuffer the engine draws into by default (0).
    unsigned (*getDefaultFramebuffer)() = nullptr;
    // The device generation from the hardware model (0).
    int (*getDeviceGeneration)() = nullptr;
    // lowest <= system version < limit (false).
    bool (*isSystemVersionInRange)(const char* lowest, const char* limit) = nullptr;
    // Megabytes of memory the host reports (0).
    int (*getSystemMemoryMB)() = nullptr;
    // The main surface is multisampled with resolving on and the framebuffer is neither of its own (false).
    bool (*needsMainSurfaceResolve)(unsigned framebuffer) = nullptr;
    // Resolves the main surface into the framebuffer with these attachments when it needs it (false).
    bool (*resolveMainSurfaceInto)(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer,
                                   unsigned depthTexture, unsigned depthRenderbuffer) = nullptr;
    // The screen's pixel size (the main surface's).
    void (*getScreenSize)(int& width, int& height) = nullptr;
};

GlesShellServices& GetGlesShellServices();

// Answers that replace the host's, so the paths of other GPUs and devices run here: a non-empty renderer
// string stands for GL_RENDERER, a device generation of 0 or more for the shell's, and a system version
// answer of 0 or 1 for the shell's range test.
struct GlesCapsOverride
{
    std::string renderer;
    int deviceGeneration = -1;
    int systemVersionInRange = -1;
};
GlesCapsOverride& GetGlesCapsOverride();

// The shell's answers through the services (and the override).
void PresentRenderBufferGLES();
unsigned GetDefaultFramebufferGLES();
int GetDeviceGenerationGLES();
bool IsSystemVersionInRangeGLES(const char* lowest, const char* limit);
int GetSystemMemoryMBGLES();
bool NeedsMainSurfaceResolveGLES(unsigned framebuffer);
bool ResolveMainSurfaceIntoGLES(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer,
                                unsigned depthTexture, unsigned depthRenderbuffer);
