/*
 * Creates surfaceless EGL contexts for OpenGL ES 1.1 and 2 and copies what they present into CPU
 * memory. RenderbufferStorageFromDrawable links a drawable to a context and a renderbuffer name;
 * PresentRenderbuffer finds the drawable again by that pair, reads its pixels back and hands them
 * to a window when a window display is set. The links are searched through a process-wide list of
 * live drawables under one mutex, so a context that goes away first can cut them. GL entry points
 * belong to a context and need it current on the calling thread, which a thread-local pointer
 * tracks.
 */
#include "Platform/GLES/GlesContext.h"
#include "Platform/GLES/GlesScreenDraws.h"
#include "Platform/GLES/GlesWindow.h"
#include "Runtime/Utilities/LogAssert.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
struct EglDisplay
{
    std::once_flag once;
    EGLDisplay display = EGL_NO_DISPLAY;
};

EglDisplay& Display()
{
    static EglDisplay d;
    return d;
}

// The surfaceless platform of Mesa: no window system needed.
EGLDisplay GetEglDisplay()
{
    EglDisplay& d = Display();
    // The lambda returns normally on failure too, so call_once counts it as done: a failed
    // initialisation is not tried again, and later calls keep getting EGL_NO_DISPLAY.
    std::call_once(
        d.once,
        [&d]
        {
            auto getPlatformDisplay =
                (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
            EGLDisplay display = EGL_NO_DISPLAY;
            if (getPlatformDisplay)
                display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0, minor = 0;
            if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
            {
                ErrorString(FormatString("EGL: no surfaceless display (error 0x%04X)", eglGetError()));
                return;
            }
            d.display = display;
        });
    return d.display;
}

// EGL's current context is per thread, so this mirror is too. SetCurrentContext is the only
// writer.
thread_local GlesContext* tCurrent = nullptr;

// Built on first use, so a drawable of static storage can register whatever the initialisation
// order. Hold gDrawablesMutex while using the list.
std::vector<GlesDrawable*>& LiveDrawables()
{
    static std::vector<GlesDrawable*> drawables;
    return drawables;
}
std::mutex gDrawablesMutex;
bool gPresentReadsOnlyDrawn = false;

// A failed lookup leaves null in the slot, which is how the optional functions are later tested.
template <class F> bool Load(F& slot, const char* name)
{
    slot = reinterpret_cast<F>(eglGetProcAddress(name));
    return slot != nullptr;
}
} // namespace

GlesDrawable::GlesDrawable()
{
    std::lock_guard<std::mutex> lock(gDrawablesMutex);
    LiveDrawables().push_back(this);
}

// Once off the list, no context can find the drawable by its renderbuffer. The renderbuffer itself
// is a GL object of the caller and is left alone; the window is owned here.
GlesDrawable::~GlesDrawable()
{
    std::lock_guard<std::mutex> lock(gDrawablesMutex);
    auto& list = LiveDrawables();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    delete m_Window;
}

// Negative sizes become 0, which RenderbufferStorageFromDrawable refuses.
void GlesDrawable::SetPixelSize(int width, int height)
{
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
}

void GlesDrawable::SetDrawableProperties(bool retainedBacking, GLenumValue colorFormat)
{
    m_Retained = retainedBacking;
    // Any format but RGB565 falls back to RGBA8, so the storage call gets one of these two.
    m_ColorFormat = colorFormat == kGlesRGB565 ? kGlesRGB565 : kGlesRGBA8;
}

// The new context is current only while its functions load. The thread's previous context is put
// back before returning, so the caller has to make the result current itself.
GlesContext* GlesContext::Create(int apiLevel)
{
    if (apiLevel != 1 && apiLevel != 2)
        return nullptr;
    EGLDisplay display = GetEglDisplay();
    if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API))
        return nullptr;
    // The pbuffer bit is asked for explicitly because eglChooseConfig otherwise looks for
    // window-capable configurations, which a display without a window system need not have.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       apiLevel == 2 ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_ES_BIT,
                                       EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
    {
        ErrorString(FormatString("EGL: no configuration for OpenGL ES API level %d", apiLevel));
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, apiLevel, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
    {
        ErrorString(
            FormatString("EGL: no OpenGL ES API level %d context (error 0x%04X)", apiLevel, eglGetError()));
        return nullptr;
    }
    // From here the EGL context belongs to the object, and deleting it destroys both.
    GlesContext* result = new GlesContext;
    result->m_Context = context;
    result->m_APILevel = apiLevel;
    GlesContext* previous = tCurrent;
    if (!SetCurrentContext(result) || !result->LoadFunctions())
    {
        ErrorString(FormatString("EGL: the OpenGL ES API level %d context is unusable", apiLevel));
        SetCurrentContext(previous);
        delete result;
        return nullptr;
    }
    const char* version = (const char*)result->m_GL.GetString(0x1F02);
    const char* number = version ? std::strpbrk(version, "0123456789") : nullptr;
    // Takes the first digit of the version text: "OpenGL ES 3.2 Mesa" gives 3, even for a context
    // asked for at level 2. Without a digit the requested level stands in.
    result->m_MajorVersion = number ? *number - '0' : apiLevel;
    SetCurrentContext(previous);
    return result;
}

GlesContext::~GlesContext()
{
    EGLDisplay display = GetEglDisplay();
    // The read framebuffer is an object of this context, so the context must be current for the
    // deletion to reach it.
    if (m_ReadFramebuffer && SetCurrentContext(this))
        m_GL.DeleteFramebuffers(1, &m_ReadFramebuffer);
    {
        // Drawables may outlive the context. A stale pointer could match a later context allocated
        // at the same address, so the links are cut here.
        std::lock_guard<std::mutex> lock(gDrawablesMutex);
        for (GlesDrawable* d : LiveDrawables())
            if (d->m_Context == this)
            {
                d->m_Context = nullptr;
                d->m_Renderbuffer = 0;
            }
    }
    // EGL puts off destroying a context that is still current, so it is released first.
    if (tCurrent == this)
        SetCurrentContext(nullptr);
    if (m_Context)
        eglDestroyContext(display, (EGLContext)m_Context);
}

// The context must already be current, since the version and extension texts are queried on the
// way. A missing required function makes the result false; a missing optional one only leaves its
// slot null.
bool GlesContext::LoadFunctions()
{
    const bool es1 = m_APILevel == 1;
    GlesFunctions& f = m_GL;
    bool ok =
        Load(f.GenFramebuffers, es1 ? "glGenFramebuffersOES" : "glGenFramebuffers") &&
        Load(f.BindFramebuffer, es1 ? "glBindFramebufferOES" : "glBindFramebuffer") &&
        Load(f.DeleteFramebuffers, es1 ? "glDeleteFramebuffersOES" : "glDeleteFramebuffers") &&
        Load(f.FramebufferRenderbuffer, es1 ? "glFramebufferRenderbufferOES" : "glFramebufferRenderbuffer") &&
        Load(f.FramebufferTexture2D, es1 ? "glFramebufferTexture2DOES" : "glFramebufferTexture2D") &&
        Load(f.CheckFramebufferStatus, es1 ? "glCheckFramebufferStatusOES" : "glCheckFramebufferStatus") &&
        Load(f.GenRenderbuffers, es1 ? "glGenRenderbuffersOES" : "glGenRenderbuffers") &&
        Load(f.BindRenderbuffer, es1 ? "glBindRenderbufferOES" : "glBindRenderbuffer") &&
        Load(f.DeleteRenderbuffers, es1 ? "glDeleteRenderbuffersOES" : "glDeleteRenderbuffers") &&
        Load(f.RenderbufferStorage, es1 ? "glRenderbufferStorageOES" : "glRenderbufferStorage") &&
        Load(f.GetIntegerv, "glGetIntegerv") && Load(f.GetError, "glGetError") &&
        Load(f.GetString, "glGetString") && Load(f.Viewport, "glViewport") &&
        Load(f.ClearColor, "glClearColor") && Load(f.Clear, "glClear") && Load(f.Finish, "glFinish") &&
        Load(f.Flush, "glFlush") && Load(f.ReadPixels, "glReadPixels");
    if (!ok)
        return false;
    // eglGetProcAddress may return a pointer for a function the context does not support, so
    // optional functions are looked up only after the extension or version text names them.
    if (IsExtensionSupported("GL_APPLE_framebuffer_multisample"))
    {
        Load(f.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE");
        Load(f.ResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");
    }
    const unsigned char* version = f.GetString(0x1F02);
    const bool es3 = !es1 && version && std::strstr((const char*)version, "OpenGL ES 3.");
    if (es3)
    {
        // An Apple entry point loaded above is kept, so it stays paired with the Apple resolve.
        if (!f.RenderbufferStorageMultisample)
            Load(f.RenderbufferStorageMultisample, "glRenderbufferStorageMultisample");
        Load(f.BlitFramebuffer, "glBlitFramebuffer");
        Load(f.InvalidateFramebuffer, "glInvalidateFramebuffer");
    }
    if (IsExtensionSupported("GL_EXT_discard_framebuffer"))
        Load(f.DiscardFramebufferEXT, "glDiscardFramebufferEXT");
    return true;
}

bool GlesContext::SetCurrentContext(GlesContext* context)
{
    EGLDisplay display = GetEglDisplay();
    // Without a display nothing can be current, so asking for no context succeeds and asking for
    // one fails.
    if (display == EGL_NO_DISPLAY)
        return context == nullptr;
    EGLContext egl = context ? (EGLContext)context->m_Context : EGL_NO_CONTEXT;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl))
        return false;
    // Changed only after EGL agreed, so on failure the pointer still names the context that was
    // current before.
    tCurrent = context;
    return true;
}

GlesContext* GlesContext::GetCurrentContext()
{
    return tCurrent;
}

bool GlesContext::RenderbufferStorageFromDrawable(GLenumValue target, GlesDrawable* drawable)
{
    int bound = 0;
    m_GL.GetIntegerv(kGlesRenderbufferBinding, &bound);
    std::lock_guard<std::mutex> lock(gDrawablesMutex);
    // A renderbuffer feeds at most one drawable, so the old link goes first. This happens before
    // the checks below: a call that then fails leaves the renderbuffer with no drawable.
    for (GlesDrawable* d : LiveDrawables())
        if (d->m_Context == this && d->m_Renderbuffer == (GLuintValue)bound)
        {
            d->m_Renderbuffer = 0;
            d->m_Context = nullptr;
        }
    if (!drawable)
        return true;
    if (bound == 0 || drawable->m_Width <= 0 || drawable->m_Height <= 0)
        return false;
    // GL keeps errors until they are read. An older one left in place would look like a failure of
    // the allocation below.
    while (m_GL.GetError() != 0)
    {
    }
    m_GL.RenderbufferStorage(target, drawable->m_ColorFormat, drawable->m_Width, drawable->m_Height);
    if (m_GL.GetError() != 0)
        return false;
    drawable->m_Renderbuffer = (GLuintValue)bound;
    drawable->m_Context = this;
    return true;
}

bool GlesContext::PresentRenderbuffer(GLenumValue)
{
    int bound = 0;
    m_GL.GetIntegerv(kGlesRenderbufferBinding, &bound);
    GlesDrawable* drawable = nullptr;
    {
        std::lock_guard<std::mutex> lock(gDrawablesMutex);
        // Unlinked drawables hold renderbuffer 0, so a bound name of 0 must not match.
        for (GlesDrawable* d : LiveDrawables())
            if (d->m_Context == this && bound != 0 && d->m_Renderbuffer == (GLuintValue)bound)
                drawable = d;
    }
    if (!drawable)
        return false;
    // The first present has no earlier pixels to keep, so a count of 0 always leads to the
    // readback.
    if (gPresentReadsOnlyDrawn && !TakeGlesScreenDrawn() && drawable->m_PresentCount > 0)
    {
        ++drawable->m_PresentCount;
        if (drawable->m_Overlay.size() == drawable->m_Presented.size())
            drawable->m_Presented = drawable->m_Overlay;
        drawable->ShowPresented();
        return true;
    }
    // Read the storage back through a framebuffer of our own, leaving the caller's bindings as they were.
    int previousFramebuffer = 0;
    m_GL.GetIntegerv(kGlesFramebufferBinding, &previousFramebuffer);
    // Made at the first present and kept until the context is destroyed.
    if (!m_ReadFramebuffer)
        m_GL.GenFramebuffers(1, &m_ReadFramebuffer);
    m_GL.BindFramebuffer(kGlesFramebuffer, m_ReadFramebuffer);
    m_GL.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer,
                                 (GLuintValue)bound);
    const int w = drawable->m_Width, h = drawable->m_Height;
    bool ok = m_GL.CheckFramebufferStatus(kGlesFramebuffer) == kGlesFramebufferComplete;
    if (ok)
    {
        // Four bytes per pixel even for RGB565 storage, because ReadPixels converts to RGBA: 480
        // by 320 takes 614400 bytes. Rows are multiples of 4 bytes, so the default pack alignment
        // adds no padding.
        drawable->m_Presented.resize(size_t(w) * size_t(h) * 4);
        m_GL.ReadPixels(0, 0, w, h, 0x1908 /* RGBA */, 0x1401 /* UNSIGNED_BYTE */,
                        drawable->m_Presented.data());
        drawable->m_PresentedWidth = w;
        drawable->m_PresentedHeight = h;
        ++drawable->m_PresentCount;
    }
    // An overlay replaces the frame only while its byte count fits: one made for 4 by 2 (32 bytes)
    // is ignored once the frame is 8 by 2 (64 bytes). A hidden overlay is empty and never matches.
    if (ok && drawable->m_Overlay.size() == drawable->m_Presented.size())
        drawable->m_Presented = drawable->m_Overlay;
    if (ok)
        drawable->ShowPresented();
    // Detached so that this framebuffer does not keep the storage alive after the caller deletes
    // the renderbuffer.
    m_GL.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer, 0);
    m_GL.BindFramebuffer(kGlesFramebuffer, (GLuintValue)previousFramebuffer);
    return ok;
}

void GlesContext::SetPresentReadsOnlyDrawnFrames(bool on)
{
    gPresentReadsOnlyDrawn = on;
}

void GlesDrawable::ShowPresented()
{
    const int w = m_PresentedWidth, h = m_PresentedHeight;
    // The window opens at the first present, with that present's size. A failed attempt is
    // remembered, so it is not repeated at every frame.
    if (!GetGlesWindowDisplay().empty() && !m_Window && !m_WindowFailed)
    {
        m_Window = GlesWindow::Open(GetGlesWindowDisplay(), w, h);
        m_WindowFailed = m_Window == nullptr;
    }
    if (m_Window)
        m_Window->Show(m_Presented.data(), w, h);
}

void GlesDrawable::ShowOverlay(const std::vector<uint8_t>& pixels)
{
    // For a 2 by 2 drawable exactly 16 bytes are accepted. The empty test matters for a drawable
    // of size 0, whose expected count is also 0.
    if (pixels.size() != size_t(m_Width) * size_t(m_Height) * 4 || pixels.empty())
        return;
    m_Overlay = pixels;
    m_Presented = pixels;
    m_PresentedWidth = m_Width;
    m_PresentedHeight = m_Height;
    ++m_PresentCount;
    ShowPresented();
}

void GlesDrawable::HideOverlay()
{
    // The overlay's pixels stay in m_Presented until a readback or another overlay replaces them.
    m_Overlay.clear();
}

bool GlesContext::IsExtensionSupported(const char* name) const
{
    if (!m_GL.GetString || !name || !*name)
        return false;
    const char* all = (const char*)m_GL.GetString(0x1F03);
    if (!all)
        return false;
    const size_t length = std::strlen(name);
    // A hit inside a longer name does not count: "GL_EXT_texture" also occurs in
    // "GL_EXT_texture_storage", where the next character is an underscore, so the search goes on
    // one character later. An empty name is refused above because it would match anywhere.
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name))
    {
        const bool startsWord = p == all || p[-1] == ' ';
        const bool endsWord = p[length] == ' ' || p[length] == 0;
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

bool GlesContext::SupportsMultisample() const
{
    // Multisampled storage is of use only with a way to resolve it, so both halves are required.
    return m_GL.RenderbufferStorageMultisample &&
           (m_GL.ResolveMultisampleFramebufferAPPLE || m_GL.BlitFramebuffer);
}

bool GlesContext::SupportsDiscard() const
{
    return m_GL.DiscardFramebufferEXT || m_GL.InvalidateFramebuffer;
}

void GlesContext::ResolveMultisample(int width, int height) const
{
    // The Apple resolve takes no size, so width and height matter only to the blit, which copies
    // one to one. With neither function this does nothing.
    if (m_GL.ResolveMultisampleFramebufferAPPLE)
        m_GL.ResolveMultisampleFramebufferAPPLE();
    else if (m_GL.BlitFramebuffer)
        m_GL.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, kGlesColorBufferBit,
                             0x2600 /* NEAREST */);
}

void GlesContext::DiscardFramebuffer(GLenumValue target, int count, const GLenumValue* attachments) const
{
    if (m_GL.DiscardFramebufferEXT)
        m_GL.DiscardFramebufferEXT(target, count, attachments);
    else if (m_GL.InvalidateFramebuffer)
        m_GL.InvalidateFramebuffer(target, count, attachments);
}

std::string GlesContext::GetVersionString() const
{
    const unsigned char* v = m_GL.GetString ? m_GL.GetString(0x1F02) : nullptr;
    // Copied into a string because the GL owns the text; empty when the GL gives none.
    return v ? std::string((const char*)v) : std::string();
}
