/*
 * Routes the GL ES devices' questions to the application shell through one process-wide table of
 * function pointers. A second shared record, the override, is consulted first for the device
 * generation and the system version test. The wrappers check their pointer on each call, so the
 * shell may install or replace entries at any time, and a null entry gives the default.
 */
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"

namespace
{
GlesShellServices gServices;
GlesCapsOverride gOverride;
} // namespace

GlesShellServices& GetGlesShellServices()
{
    return gServices;
}

GlesCapsOverride& GetGlesCapsOverride()
{
    return gOverride;
}

void PresentRenderBufferGLES()
{
    if (gServices.presentRenderBuffer)
        gServices.presentRenderBuffer();
}

unsigned GetDefaultFramebufferGLES()
{
    return gServices.getDefaultFramebuffer ? gServices.getDefaultFramebuffer() : 0;
}

int GetDeviceGenerationGLES()
{
    // Zero is a usable generation, so a negative value marks the override as unset.
    if (gOverride.deviceGeneration >= 0)
        return gOverride.deviceGeneration;
    return gServices.getDeviceGeneration ? gServices.getDeviceGeneration() : 0;
}

bool IsSystemVersionInRangeGLES(const char* lowest, const char* limit)
{
    // An override answer applies whatever bounds are passed in.
    if (gOverride.systemVersionInRange >= 0)
        return gOverride.systemVersionInRange != 0;
    return gServices.isSystemVersionInRange && gServices.isSystemVersionInRange(lowest, limit);
}

int GetSystemMemoryMBGLES()
{
    return gServices.getSystemMemoryMB ? gServices.getSystemMemoryMB() : 0;
}

bool NeedsMainSurfaceResolveGLES(unsigned framebuffer)
{
    return gServices.needsMainSurfaceResolve && gServices.needsMainSurfaceResolve(framebuffer);
}

bool ResolveMainSurfaceIntoGLES(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer,
                                unsigned depthTexture, unsigned depthRenderbuffer)
{
    return gServices.resolveMainSurfaceInto &&
           gServices.resolveMainSurfaceInto(framebuffer, colorTexture, colorRenderbuffer, depthTexture,
                                            depthRenderbuffer);
}
