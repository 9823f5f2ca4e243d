/*
 * Adds real OpenGL ES work to a device that otherwise only records its calls. Clear and
 * PresentFrame run the recording version first and then act on the surface, so the recorded state
 * stays current even when no context exists. Clearing, finishing and reading back all go through
 * the context that is current at the time of the call.
 */
#include "Classes/ClearingGfxDevice.h"
#include "Classes/GlesSurface.h"
#include "Platform/GLES/GlesContext.h"

void ClearingGfxDevice::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    RecordingGfxDevice::Clear(clearFlags, color, depth, stencil);
    GlesContext* context = GlesContext::GetCurrentContext();
    if (!context)
        return;
    const GlesFunctions& gl = context->GL();
    // The binding stays in place after the call, even when no flag is set and nothing is cleared.
    gl.BindFramebuffer(kGlesFramebuffer, GetDefaultFramebuffer());
    // The requested buffers are gathered into one mask, so color and depth together cost a single
    // clear.
    unsigned int bits = 0;
    if (clearFlags & kGfxClearColor)
    {
        gl.ClearColor(color[0], color[1], color[2], color[3]);
        bits |= kGlesColorBufferBit;
    }
    if (clearFlags & kGfxClearDepth)
        bits |= kGlesDepthBufferBit;
    if (clearFlags & kGfxClearStencil)
        bits |= kGlesStencilBufferBit;
    if (bits)
        gl.Clear(bits);
    (void)depth;
    CheckGLError(__FILE__, __LINE__);
}

void ClearingGfxDevice::PresentFrame()
{
    RecordingGfxDevice::PresentFrame();
    ClearCalls(); // the record of a frame is not kept
    PresentMainSurface();
}

void ClearingGfxDevice::FinishRendering()
{
    if (GlesContext* context = GlesContext::GetCurrentContext())
        context->GL().Finish();
}

bool ClearingGfxDevice::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    GlesContext* context = GlesContext::GetCurrentContext();
    if (!context || width <= 0 || height <= 0 || !rgba32)
        return false;
    context->GL().ReadPixels(left, bottom, width, height, 0x1908, 0x1401, rgba32);
    // GL keeps an error until it is read, so one left by an earlier call also makes this return
    // false.
    return context->GL().GetError() == 0;
}

GfxDevice* CreateClearingGfxDevice(int apiLevel)
{
    // Any level other than 2 gets the plain OpenGL ES renderer. The caller owns the returned
    // device.
    return new ClearingGfxDevice(apiLevel == 2 ? kGfxRendererOpenGLES20Mobile : kGfxRendererOpenGLES);
}
