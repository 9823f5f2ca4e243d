#include "Classes/DrawnFrames.h"
#include "Classes/FrameCapture.h"
#include "Classes/GlesSurface.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellState.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/GLES/GlesContext.h"
#include "Platform/GLES/GlesScreenDraws.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
bool ScreenDrawn()
{
    // A capture writes the picture presented at the start of its frame: the one drawn the frame before.
    const int frame = GetDeviceFrameCount();
    if (DeviceScriptHasCommandAt(frame + 1, "capture") || HasPendingFrameCaptures())
        return true;
    const ShellEngine& engine = GetShellEngine();
    if (engine.isScreenshotPending && engine.isScreenshotPending())
        return true;
    const int limit = GetDeviceFacts().frameCount;
    return limit > 0 && frame - DeviceScriptHeldFrames() >= limit - 2;
}

bool ScreenThrownAway()
{
    return !ScreenDrawn();
}
} // namespace

bool DrawnFramePasses(unsigned framebuffer)
{
    const GlesSurface& surface = GetMainSurface();
    // A render texture a camera redraws every frame (the showroom floor's mirror image) is drawn when the screen
    // is: the camera's render asked once, at its start.
    if (framebuffer == 0 || (framebuffer != surface.framebuffer && framebuffer != surface.msaaFramebuffer))
        return !IsRepeatedTextureRenderInProgress();
    return ScreenDrawn();
}

void InstallDrawnFrames()
{
    const DeviceFacts& facts = GetDeviceFacts();
    // The filter sits in the OpenGL ES 2.0 table: an ES 1.1 device draws every frame.
    const GlesContext* context = GetShellState().context;
    if (!facts.drawCapturedOnly || !facts.display.empty() || !context || context->GetAPILevel() != 2 ||
        !GLES().GetIntegerv)
        return;
    InstallGlesScreenDrawFilter(&DrawnFramePasses);
    SetUndrawnFrameQuery(&ScreenThrownAway);
    GlesContext::SetPresentReadsOnlyDrawnFrames(true);
    PrintConsole("-> the screen is drawn only on the frames whose picture is taken\n");
}
