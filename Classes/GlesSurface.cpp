/*
 * Builds, presents and tears down the framebuffers behind the GL view's layer. CreateSurface takes
 * the size from the view and CreateFramebuffers gets colour storage from the layer;
 * CreateSampleAndDepthBuffers then adds either a depth buffer or a separate multisampled
 * framebuffer. The default framebuffer follows whichever of the two the engine should draw into. A
 * frame ends in PresentSurface: resolve, discard, present, then adopt changed settings for the
 * next frame. Most of these functions need the shell's context current, and the entry points that
 * may run under another context switch to it for their duration.
 */
#include "Classes/GlesSurface.h"
#include "Classes/AppController.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellState.h"
#include "Classes/ShellViews.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/GLES/GlesDeferredClears.h"
#include "Platform/GLES/GlesScreenDraws.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

// A macro, so that the printed file and line are those of the GL call just made and not of the
// checking function.
#define GL_CHECK() CheckGLError(__FILE__, __LINE__)

namespace
{
GlesSurface gMainSurface;
// Stays at 1 when CreateSurface leaves the view unscaled, so pixels and points are then the same.
float gContentScaleFactor = 1.0f;
// The multisampled framebuffer while there is one, otherwise the one over the layer's colour
// storage. It must be updated with each rebuild, as the old name is deleted.
GLuintValue gDefaultFramebuffer = 0;

GlesContext* ShellContext()
{
    return GetShellState().context;
}

// Dereferences the context without a test, so callers must know that there is one; ReleaseSurface,
// PresentSurface and WarmMultisampleResolve return early for that reason.
const GlesFunctions& GL()
{
    return ShellContext()->GL();
}

// Makes the shell's context current, remembering the one that was.
struct ScopedShellContext
{
    GlesContext* previous;
    // A context that is already current is not set again, and the destructor makes the same
    // comparison, so the nested or usual case costs no switch. If no context was current, none is
    // current again afterwards.
    ScopedShellContext() : previous(GlesContext::GetCurrentContext())
    {
        if (previous != ShellContext())
            GlesContext::SetCurrentContext(ShellContext());
    }
    ~ScopedShellContext()
    {
        if (previous != ShellContext())
            GlesContext::SetCurrentContext(previous);
    }
};

// Zeroes the caller's name after deleting, so a second call does nothing and a nonzero name means
// a live object.
void DeleteRenderbuffer(GLuintValue& name)
{
    if (name)
    {
        GL().DeleteRenderbuffers(1, &name);
        GL_CHECK();
    }
    name = 0;
}

void DeleteFramebuffer(GLuintValue& name)
{
    if (name)
    {
        GL().DeleteFramebuffers(1, &name);
        GL_CHECK();
    }
    name = 0;
}

// Counts of 0 and 1 both mean plain rendering. The support flag is tested too, because a count can
// be set on a device that cannot resolve.
bool Multisampled(const GlesSurface& s)
{
    return s.samples >= 2 && GetShellState().msaaSupported;
}
} // namespace

GlesSurface& GetMainSurface()
{
    return gMainSurface;
}

float GetContentScaleFactor()
{
    return gContentScaleFactor;
}

void SetDefaultFramebuffer(GLuintValue framebuffer)
{
    gDefaultFramebuffer = framebuffer;
}

GLuintValue GetDefaultFramebuffer()
{
    return gDefaultFramebuffer;
}

void CheckGLError(const char* file, int line)
{
    // Asks the current context, not the shell's, since the call being checked went to the current
    // one. GetError also clears the error it returns, so a later check does not blame its own line
    // for it.
    GlesContext* context = GlesContext::GetCurrentContext();
    if (!context)
        return;
    GLenumValue error = context->GL().GetError();
    if (error != 0)
        PrintConsole("OpenGLES error 0x%04X in %s:%i\n", error, file, line);
}

bool CreateSurface(EAGLView* view, GlesSurface& surface)
{
    // The surface is expected to carry the view's layer already; a mismatch is reported, and the
    // view's layer is then taken anyway.
    if (surface.layer != &view->GetLayer())
        AssertString("eaglLayer == [view layer]");
    surface.layer = &view->GetLayer();
    float width = std::round(view->GetBounds().width);
    float height = std::round(view->GetBounds().height);
    const int target = GetShellPlayerSettings().targetResolution;
    // These two settings render at the screen's own density: a view of 320 by 480 points at scale
    // 2 gives a surface of 640 by 960 pixels. With other values the surface keeps the size in
    // points and the stored scale is left alone.
    if (target == 0 || target == 2)
    {
        const float scale = GetMainScreenScale();
        view->SetContentScaleFactor(scale);
        width = std::round(width * scale);
        height = std::round(height * scale);
        gContentScaleFactor = scale;
    }
    surface.width = width;
    surface.height = height;
    // The layer needs its pixel size before CreateFramebuffers, because the colour storage is
    // allocated from the layer and takes its dimensions.
    surface.layer->SetPixelSize((int)width, (int)height);
    CreateFramebuffers(surface);
    // Building the depth or multisampled buffers leaves one of those renderbuffers bound, so the
    // colour one is bound again.
    GL().BindRenderbuffer(kGlesRenderbuffer, surface.colorRenderbuffer);
    GL_CHECK();
    return true;
}

void CreateFramebuffers(GlesSurface& surface)
{
    // Read before anything is destroyed; it is put back if the layer gives no storage.
    int previous = 0;
    GL().GetIntegerv(kGlesRenderbufferBinding, &previous);
    GL_CHECK();
    DestroyFramebuffers(surface);
    surface.layer->SetOpaque(true);
    // The format must be on the layer before storage is requested from it. The same value goes
    // into colorFormat, so that the multisampled colour buffer matches and can be resolved into
    // this one.
    surface.layer->SetDrawableProperties(false, surface.use32Bit ? kGlesRGBA8 : kGlesRGB565);
    surface.colorFormat = surface.use32Bit ? kGlesRGBA8 : kGlesRGB565;
    GL().GenRenderbuffers(1, &surface.colorRenderbuffer);
    GL_CHECK();
    GL().BindRenderbuffer(kGlesRenderbuffer, surface.colorRenderbuffer);
    GL_CHECK();
    // The framebuffer is generated after the storage has been obtained. On failure the colour
    // renderbuffer is deleted again, so both names stay 0 and no sample or depth buffers are made.
    if (ShellContext()->RenderbufferStorageFromDrawable(kGlesRenderbuffer, surface.layer))
    {
        GL().GenFramebuffers(1, &surface.framebuffer);
        GL_CHECK();
        GL().BindFramebuffer(kGlesFramebuffer, surface.framebuffer);
        GL_CHECK();
        SetDefaultFramebuffer(surface.framebuffer);
        GL().FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer,
                                     surface.colorRenderbuffer);
        GL_CHECK();
        CreateSampleAndDepthBuffers(surface);
    }
    else
    {
        DeleteRenderbuffer(surface.colorRenderbuffer);
        GL().BindRenderbuffer(kGlesRenderbuffer, (GLuintValue)previous);
        GL_CHECK();
        PrintConsole("FAILED allocating render buffer storage from gles context\n");
    }
}

void CreateSampleAndDepthBuffers(GlesSurface& surface)
{
    // A clear still held back belongs to the framebuffer bound now, so it is issued before the
    // bindings change.
    FlushGlesDeferredClear();
    const GlesFunctions& gl = GL();
    auto bindMain = [&]
    {
        gl.BindRenderbuffer(kGlesRenderbuffer, surface.colorRenderbuffer);
        GL_CHECK();
        gl.BindFramebuffer(kGlesFramebuffer, surface.framebuffer);
        GL_CHECK();
        SetDefaultFramebuffer(surface.framebuffer);
    };
    // Binding the main framebuffer first keeps the deletion from hitting a bound multisampled
    // framebuffer, which would drop the binding to 0. The second call restores the main bindings
    // whatever was deleted.
    bindMain();
    DestroySampleAndDepthBuffers(surface);
    bindMain();
    const int w = (int)surface.width, h = (int)surface.height;
    // Without multisampling the depth buffer hangs on the main framebuffer, which stays the
    // default. A depth format of 0 means no depth buffer.
    if (surface.samples < 2)
    {
        if (surface.depthFormat != 0)
        {
            gl.GenRenderbuffers(1, &surface.depthRenderbuffer);
            GL_CHECK();
            gl.BindRenderbuffer(kGlesRenderbuffer, surface.depthRenderbuffer);
            GL_CHECK();
            gl.RenderbufferStorage(kGlesRenderbuffer, surface.depthFormat, w, h);
            GL_CHECK();
            gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesDepthAttachment, kGlesRenderbuffer,
                                       surface.depthRenderbuffer);
            GL_CHECK();
        }
        return;
    }
    // The entry point is absent where the driver lacks multisampled storage; the main framebuffer
    // then stays bound and the default.
    if (!gl.RenderbufferStorageMultisample)
        return;
    gl.GenFramebuffers(1, &surface.msaaFramebuffer);
    GL_CHECK();
    gl.BindFramebuffer(kGlesFramebuffer, surface.msaaFramebuffer);
    GL_CHECK();
    // From here the engine draws into the multisampled framebuffer; the main one has colour alone
    // and receives the resolved picture.
    SetDefaultFramebuffer(surface.msaaFramebuffer);
    gl.GenRenderbuffers(1, &surface.msaaColorRenderbuffer);
    GL_CHECK();
    gl.BindRenderbuffer(kGlesRenderbuffer, surface.msaaColorRenderbuffer);
    GL_CHECK();
    // Sample count, format and size must fit the main colour buffer, or the resolve at the end of
    // the frame would be refused.
    gl.RenderbufferStorageMultisample(kGlesRenderbuffer, surface.samples, surface.colorFormat, w, h);
    GL_CHECK();
    gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer,
                               surface.msaaColorRenderbuffer);
    GL_CHECK();
    if (surface.depthFormat != 0)
    {
        gl.GenRenderbuffers(1, &surface.msaaDepthRenderbuffer);
        GL_CHECK();
        gl.BindRenderbuffer(kGlesRenderbuffer, surface.msaaDepthRenderbuffer);
        GL_CHECK();
        gl.RenderbufferStorageMultisample(kGlesRenderbuffer, surface.samples, kGlesDepthComponent16, w, h);
        GL_CHECK();
        gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesDepthAttachment, kGlesRenderbuffer,
                                   surface.msaaDepthRenderbuffer);
        GL_CHECK();
    }
}

void WarmMultisampleResolve(const GlesSurface& surface, int samples)
{
    if (samples < 2 || !GetShellState().msaaSupported || !ShellContext())
        return;
    const GlesFunctions& gl = GL();
    if (!gl.RenderbufferStorageMultisample)
        return;
    ScopedShellContext scope;
    FlushGlesDeferredClear();
    // Read and draw bindings are saved separately because the resolve needs two different
    // framebuffers, and binding the plain target sets both.
    int readBinding = 0, drawBinding = 0, renderbufferBinding = 0;
    gl.GetIntegerv(kGlesReadFramebufferBinding, &readBinding);
    gl.GetIntegerv(kGlesFramebufferBinding, &drawBinding);
    gl.GetIntegerv(kGlesRenderbufferBinding, &renderbufferBinding);
    GL_CHECK();
    // Not a power of two in either side, as the surface: the driver keys its program on that too.
    const int w = 3, h = 5;
    GLuintValue renderbuffers[2] = {0, 0}, framebuffers[2] = {0, 0};
    gl.GenRenderbuffers(2, renderbuffers);
    gl.GenFramebuffers(2, framebuffers);
    GL_CHECK();
    // Index 0 is the multisampled source and index 1 the single-sampled destination of the trial
    // resolve.
    gl.BindRenderbuffer(kGlesRenderbuffer, renderbuffers[0]);
    gl.RenderbufferStorageMultisample(kGlesRenderbuffer, samples, surface.colorFormat, w, h);
    gl.BindFramebuffer(kGlesFramebuffer, framebuffers[0]);
    gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer, renderbuffers[0]);
    gl.BindRenderbuffer(kGlesRenderbuffer, renderbuffers[1]);
    gl.RenderbufferStorage(kGlesRenderbuffer, surface.colorFormat, w, h);
    gl.BindFramebuffer(kGlesFramebuffer, framebuffers[1]);
    gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer, renderbuffers[1]);
    GL_CHECK();
    gl.BindFramebuffer(kGlesReadFramebuffer, framebuffers[0]);
    gl.BindFramebuffer(kGlesDrawFramebuffer, framebuffers[1]);
    ShellContext()->ResolveMultisample(w, h);
    GL_CHECK();
    // The old bindings return before the scratch objects are deleted, so no deletion touches a
    // bound object.
    gl.BindFramebuffer(kGlesReadFramebuffer, (GLuintValue)readBinding);
    gl.BindFramebuffer(kGlesDrawFramebuffer, (GLuintValue)drawBinding);
    gl.BindRenderbuffer(kGlesRenderbuffer, (GLuintValue)renderbufferBinding);
    gl.DeleteFramebuffers(2, framebuffers);
    gl.DeleteRenderbuffers(2, renderbuffers);
    GL_CHECK();
}

void DestroySampleAndDepthBuffers(GlesSurface& surface)
{
    DeleteRenderbuffer(surface.depthRenderbuffer);
    DeleteRenderbuffer(surface.msaaDepthRenderbuffer);
    DeleteRenderbuffer(surface.msaaColorRenderbuffer);
    DeleteFramebuffer(surface.msaaFramebuffer);
}

void DestroyFramebuffers(GlesSurface& surface)
{
    FlushGlesDeferredClear();
    if (surface.colorRenderbuffer)
    {
        GL().BindRenderbuffer(kGlesRenderbuffer, surface.colorRenderbuffer);
        GL_CHECK();
        // Passing no drawable gives the storage back to the layer. It acts on the bound
        // renderbuffer, so the colour one is bound just before and unbound before its name is
        // deleted.
        ShellContext()->RenderbufferStorageFromDrawable(kGlesRenderbuffer, nullptr);
        GL().BindRenderbuffer(kGlesRenderbuffer, 0);
        GL_CHECK();
        DeleteRenderbuffer(surface.colorRenderbuffer);
    }
    DeleteFramebuffer(surface.framebuffer);
    DestroySampleAndDepthBuffers(surface);
}

void ReleaseSurface(GlesSurface& surface)
{
    if (!ShellContext())
        return;
    ScopedShellContext scope;
    // Rendering that is still under way may use these buffers, so it is finished before they go.
    FinishRendering();
    DestroyFramebuffers(surface);
}

void PresentSurface(GlesSurface& surface)
{
    // When presenting is suppressed the whole frame end is skipped, including the resolve and the
    // adoption of new settings.
    if (GetShellState().suppressPresent || !ShellContext())
        return;
    ScopedShellContext scope;
    FlushGlesDeferredClear();
    ResolveAndDiscard(surface);
    // Presenting shows the bound renderbuffer, which has to be the layer's colour storage and not
    // a depth or multisampled one.
    GL().BindRenderbuffer(kGlesRenderbuffer, surface.colorRenderbuffer);
    GL_CHECK();
    if (!ShellContext()->PresentRenderbuffer(kGlesRenderbuffer))
        PrintConsole("failed to present renderbuffer (%s:%i)\n", __FILE__, __LINE__);
    // Comes after presenting, because a changed setting destroys the buffers that held this frame.
    // It also puts the multisampled framebuffer back for the next frame's drawing.
    UpdateSurfaceSettings(surface);
}

void PresentMainSurface()
{
    PresentSurface(gMainSurface);
}

void ResolveAndDiscard(GlesSurface& surface)
{
    const GlesFunctions& gl = GL();
    const bool msaa = Multisampled(surface);
    // A frame whose draws were all thrown away leaves the last resolved picture as it is.
    if (msaa && GlesScreenDrawnSinceTaken())
    {
        gl.BindFramebuffer(kGlesReadFramebuffer, surface.msaaFramebuffer);
        GL_CHECK();
        gl.BindFramebuffer(kGlesDrawFramebuffer, surface.framebuffer);
        GL_CHECK();
        ShellContext()->ResolveMultisample((int)surface.width, (int)surface.height);
        GL_CHECK();
    }
    ShellEngine& engine = GetShellEngine();
    // Taken after the resolve and from the main framebuffer, since multisampled pixels cannot be
    // read directly. Both engine callbacks are optional.
    if (engine.isScreenshotPending && engine.isScreenshotPending() && engine.captureScreenshot)
    {
        int previous = 0;
        gl.GetIntegerv(kGlesFramebufferBinding, &previous);
        gl.BindFramebuffer(kGlesFramebuffer, surface.framebuffer);
        GL_CHECK();
        engine.captureScreenshot();
        gl.BindFramebuffer(kGlesFramebuffer, (GLuintValue)previous);
        GL_CHECK();
    }
    // Tells the driver which contents need not be kept, sparing it from writing them to memory.
    if (GetShellState().discardSupported)
    {
        GLenumValue attachments[3];
        int count = 0;
        // Without multisampling the colour attachment is the picture about to be presented, so it
        // must stay off the list. With a depth format set, the count is 3 with multisampling and 2
        // without.
        if (msaa)
            attachments[count++] = kGlesColorAttachment0;
        if (surface.depthFormat != 0)
            attachments[count++] = kGlesDepthAttachment;
        attachments[count++] = kGlesStencilAttachment;
        ShellContext()->DiscardFramebuffer(msaa ? kGlesReadFramebuffer : kGlesFramebuffer, count,
                                           attachments);
        GL_CHECK();
    }
}

void UpdateSurfaceSettings(GlesSurface& surface)
{
    const bool use32Bit = GetShellPlayerSettings().use32BitDisplayBuffer;
    // A change of colour depth replaces the layer's storage, so everything is rebuilt, including
    // the sample and depth buffers at the old sample count.
    if (surface.use32Bit != use32Bit)
    {
        surface.use32Bit = use32Bit;
        CreateFramebuffers(surface);
        GL().BindRenderbuffer(kGlesRenderbuffer, surface.colorRenderbuffer);
        GL_CHECK();
    }
    if (!GetShellState().msaaSupported)
        return;
    const int samples = GetAntiAliasingSamples(0);
    // The colour storage does not depend on the sample count, so going from 0 to 4 samples swaps
    // just the depth buffer for a multisampled framebuffer.
    if (samples != surface.samples)
    {
        surface.samples = samples;
        CreateSampleAndDepthBuffers(surface);
        GL().BindRenderbuffer(kGlesRenderbuffer, surface.colorRenderbuffer);
        GL_CHECK();
    }
    // Needed even when nothing changed, because resolving leaves different framebuffers bound for
    // reading and drawing.
    if (surface.samples >= 2)
    {
        GL().BindFramebuffer(kGlesFramebuffer, surface.msaaFramebuffer);
        GL_CHECK();
        SetDefaultFramebuffer(surface.msaaFramebuffer);
    }
}

// The main surface's own two framebuffers never need it. If they are named 1 and 2, a target named
// 5 gives true while multisampling is on, and 1 or 2 gives false.
bool IsMSAAResolveNeeded(GLuintValue framebuffer)
{
    const GlesSurface& s = gMainSurface;
    return Multisampled(s) && framebuffer != s.msaaFramebuffer && framebuffer != s.framebuffer;
}

// Copies the multisampled main picture into another framebuffer. False means nothing was touched
// and no resolve was needed.
bool ResolveMSAAIntoTarget(GLuintValue framebuffer, GLuintValue colorTexture, GLuintValue colorRenderbuffer,
                           GLuintValue depthTexture, GLuintValue depthRenderbuffer)
{
    if (!IsMSAAResolveNeeded(framebuffer))
        return false;
    const GlesFunctions& gl = GL();
    int previous = 0;
    gl.GetIntegerv(kGlesFramebufferBinding, &previous);
    gl.BindFramebuffer(kGlesDrawFramebuffer, framebuffer);
    GL_CHECK();
    // A texture wins over a renderbuffer. When both names are 0, the attachment already on the
    // framebuffer stays; depth below follows the same rule.
    if (colorTexture)
        gl.FramebufferTexture2D(kGlesDrawFramebuffer, kGlesColorAttachment0, kGlesTexture2D, colorTexture, 0);
    else if (colorRenderbuffer)
        gl.FramebufferRenderbuffer(kGlesDrawFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer,
                                   colorRenderbuffer);
    GL_CHECK();
    if (depthTexture)
        gl.FramebufferTexture2D(kGlesDrawFramebuffer, kGlesDepthAttachment, kGlesTexture2D, depthTexture, 0);
    else if (depthRenderbuffer)
        gl.FramebufferRenderbuffer(kGlesDrawFramebuffer, kGlesDepthAttachment, kGlesRenderbuffer,
                                   depthRenderbuffer);
    GL_CHECK();
    gl.BindFramebuffer(kGlesReadFramebuffer, gMainSurface.msaaFramebuffer);
    GL_CHECK();
    ShellContext()->ResolveMultisample((int)gMainSurface.width, (int)gMainSurface.height);
    GL_CHECK();
    // The plain target sets the read and draw bindings together, undoing the split made for the
    // resolve.
    gl.BindFramebuffer(kGlesFramebuffer, (GLuintValue)previous);
    GL_CHECK();
    return true;
}

void FinishRendering()
{
    // The device comes first; without one the current context is finished directly, and without
    // either there is nothing to wait for.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
    else if (GlesContext* context = GlesContext::GetCurrentContext())
        context->GL().Finish();
}

void InstallShellIntoGlesDevices()
{
    GlesShellServices& s = GetGlesShellServices();
    s.presentRenderBuffer = &PresentMainSurface;
    s.getDefaultFramebuffer = [] { return (unsigned)GetDefaultFramebuffer(); };
    s.getDeviceGeneration = &GetDeviceGeneration;
    s.isSystemVersionInRange = &IsSystemVersionInRange;
    s.getSystemMemoryMB = &GetSystemMemorySizeMB;
    s.needsMainSurfaceResolve = [](unsigned framebuffer) { return IsMSAAResolveNeeded(framebuffer); };
    s.resolveMainSurfaceInto = [](unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer,
                                  unsigned depthTexture, unsigned depthRenderbuffer)
    {
        return ResolveMSAAIntoTarget(framebuffer, colorTexture, colorRenderbuffer, depthTexture,
                                     depthRenderbuffer);
    };
    // Reads the surface at the time of the call, so a later resize is seen. CreateSurface has
    // rounded the sizes, so the casts lose nothing.
    s.getScreenSize = [](int& width, int& height)
    {
        width = (int)gMainSurface.width;
        height = (int)gMainSurface.height;
    };
}
