#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char kRenderTextureSource[] = "Runtime/GfxDevice/opengles20/RenderTextureGLES20";

RenderSurfaceGLES20* gActiveColor = nullptr;
RenderSurfaceGLES20* gActiveDepth = nullptr;
int gActiveFace = -1;
int gDefaultFramebuffer = -1;

struct ColorFormat
{
    GLenum format, type;
};
ColorFormat GetColorFormat(int format)
{
    switch (format)
    {
    case kRTFormatRGB565:
        return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case kRTFormatARGB4444:
        return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case kRTFormatARGB1555:
        return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    default:
        return {GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

bool IsDepthFormat(int format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

void SetTargets(GfxDeviceGLES20& device, RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth, int face,
                unsigned framebuffer);
} // namespace

void ResetRenderTargetStateGLES20()
{
    gActiveColor = gActiveDepth = nullptr;
    gActiveFace = -1;
    gDefaultFramebuffer = -1;
}

int GetCurrentTargetFormatGLES20()
{
    if (gActiveColor)
        return gActiveColor->format;
    const GlesApi& gl = GLES();
    GLint renderbuffer = 0;
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
    if (renderbuffer)
    {
        GLint internal = 0;
        gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &internal);
        if (internal == GL_RGBA4)
            return kRTFormatARGB4444;
        if (internal == GL_RGB5_A1)
            return kRTFormatARGB1555;
        if (internal == GL_RGB565)
            return kRTFormatRGB565;
        return kRTFormatARGB32;
    }
    GLint r = 0, g = 0, b = 0, a = 0;
    gl.GetIntegerv(GL_RED_BITS, &r);
    gl.GetIntegerv(GL_GREEN_BITS, &g);
    gl.GetIntegerv(GL_BLUE_BITS, &b);
    gl.GetIntegerv(GL_ALPHA_BITS, &a);
    if (r == 4 && g == 4 && b == 4 && a == 4)
        return kRTFormatARGB4444;
    if (r == 5 && g == 5 && b == 5 && a == 1)
        return kRTFormatARGB1555;
    if (r == 5 && g == 6 && b == 5 && a == 0)
        return kRTFormatRGB565;
    return kRTFormatARGB32;
}

bool CanCurrentTargetTakeColorGLES20()
{
    return !(gActiveColor && IsDepthFormat(gActiveColor->format));
}

int GfxDeviceGLES20::GetDefaultRenderTextureFormat() const
{
    return GfxDevice::GetDefaultRenderTextureFormat();
}

unsigned GfxDeviceGLES20::GetRenderFramebuffer()
{
    if (!m_RenderFramebuffer && GetGraphicsCaps().hasRenderToTexture)
        GLES().GenFramebuffers(1, &m_RenderFramebuffer);
    return m_RenderFramebuffer;
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                              int format, uint32_t createFlags)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture || format < 0 || format >= kRenderTextureFormatCount ||
        !(caps.supportsRenderTextureFormat[format] || IsDepthFormat(format)))
        return nullptr;
    const GlesApi& gl = GLES();
    RenderSurfaceGLES20* s = new RenderSurfaceGLES20;
    s->textureID = texture;
    s->width = width;
    s->height = height;
    s->format = format;
    s->flags = createFlags;
    s->colorSurface = true;
    if (IsDepthFormat(format))
    {
        gl.GenRenderbuffers(1, &s->renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, s->renderbuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, width, height);
        return s;
    }
    const ColorFormat f = GetColorFormat(format);
    if (createFlags & 1)
    {
        SetTexture(0, texture, kTexDimCUBE);
        for (int face = 0; face < 6; ++face)
            gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, f.format, width, height, 0, f.format,
                          f.type, nullptr);
        gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return s;
    }
    SetTexture(0, texture, kTexDim2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, f.format, width, height, 0, f.format, f.type, nullptr);
    if (createFlags & 2)
    {
        PrintConsole("WARNING: Render target created with mip-map chain - potential performance penalty!\n");
        gl.GenerateMipmap(GL_TEXTURE_2D);
    }
    return s;
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                              int depthFormat, uint32_t)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture)
        return nullptr;
    const GlesApi& gl = GLES();
    RenderSurfaceGLES20* s = new RenderSurfaceGLES20;
    s->textureID = texture;
    s->width = width;
    s->height = height;
    s->format = depthFormat;
    s->colorSurface = false;
    const bool packed = depthFormat == kDepthFormat24 && caps.hasPackedDepthStencil;
    GLenum storage = GL_DEPTH_COMPONENT16;
    if (packed)
        storage = GL_DEPTH24_STENCIL8_OES;
    else if (depthFormat == kDepthFormat24 && caps.has24bitDepth)
        storage = GL_DEPTH_COMPONENT24_OES;
    if (texture)
    {
        SetTexture(0, texture, kTexDim2D);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (packed)
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_STENCIL_OES, width, height, 0, GL_DEPTH_STENCIL_OES,
                          GL_UNSIGNED_INT_24_8_OES, nullptr);
        else
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, width, height, 0, GL_DEPTH_COMPONENT,
                          GL_UNSIGNED_INT, nullptr);
    }
    else if (depthFormat != kDepthFormatNone)
    {
        gl.GenRenderbuffers(1, &s->renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, s->renderbuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, storage, width, height);
    }
    return s;
}

namespace
{
void SetTargets(GfxDeviceGLES20& device, RenderSurfaceGLES20* c, RenderSurfaceGLES20* d, int face,
                unsigned framebuffer)
{
    const GlesApi& gl = GLES();
    if (gDefaultFramebuffer == -1)
    {
        GLint binding = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
        gDefaultFramebuffer = binding;
    }
    RenderSurfaceGLES20* previous = gActiveColor;
    if (c && d)
    {
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (IsDepthFormat(c->format) || !c->textureID)
        {
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       c->renderbuffer);
        }
        else
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                    (c->flags & 1)
                                        ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::max(face, 0))
                                        : GLenum(GL_TEXTURE_2D),
                                    c->textureID, 0);
        const bool packed = d->format == kDepthFormat24 && GetGraphicsCaps().hasPackedDepthStencil;
        if (d->textureID)
        {
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d->textureID, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                                    packed ? d->textureID : 0, 0);
        }
        else
        {
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d->renderbuffer);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                       packed ? d->renderbuffer : 0);
        }
    }
    else
    {
        GLint bound = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        if (bound != gDefaultFramebuffer)
        {
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(gDefaultFramebuffer));
    }
    if (previous && (previous->flags & 2) && previous->textureID)
    {
        device.SetTexture(0, previous->textureID, kTexDim2D);
        gl.GenerateMipmap(GL_TEXTURE_2D);
    }
    gActiveColor = c && d ? c : nullptr;
    gActiveDepth = c && d ? d : nullptr;
    gActiveFace = c && d ? face : -1;
}
} // namespace

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    if (!handle)
        return;
    RenderSurfaceGLES20* s = static_cast<RenderSurfaceGLES20*>(handle);
    if (s->textureID)
        DeleteTexture(s->textureID);
    if (s == gActiveColor || s == gActiveDepth)
    {
        LogMessage("RenderTexture warning: Destroying active render texture. Switching to main context.", 0,
                   kRenderTextureSource, __LINE__, kLogModeError);
        SetTargets(*this, nullptr, nullptr, -1, gDefaultFramebuffer < 0 ? 0 : unsigned(gDefaultFramebuffer));
    }
    if (s->renderbuffer)
        GLES().DeleteRenderbuffers(1, &s->renderbuffer);
    delete s;
    handle = nullptr;
    InvalidateState();
}

bool GfxDeviceGLES20::SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces,
                                       RenderSurfaceHandle depthSurface, int cubeFace)
{
    RenderSurfaceGLES20* c =
        count > 0 && colorSurfaces ? static_cast<RenderSurfaceGLES20*>(colorSurfaces[0]) : nullptr;
    RenderSurfaceGLES20* d = static_cast<RenderSurfaceGLES20*>(depthSurface);
    if (c == gActiveColor && d == gActiveDepth && cubeFace == gActiveFace)
        return false;
    GetFrameStats().AddRenderTargetChange();
    SetTargets(*this, c, d, cubeFace, (c && d) ? GetRenderFramebuffer() : 0);
    m_CurrentBlend = nullptr;
    return true;
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int index) const
{
    return index == 0 ? gActiveColor : nullptr;
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface() const
{
    return gActiveDepth;
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle,
                                            int x, int y, int width, int height)
{
    RenderSurfaceGLES20* color = static_cast<RenderSurfaceGLES20*>(colorHandle);
    RenderSurfaceGLES20* depth = static_cast<RenderSurfaceGLES20*>(depthHandle);
    if (!color)
        return;
    const GlesApi& gl = GLES();
    GLint current = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
    const unsigned framebuffer = unsigned(current);
    if (NeedsMainSurfaceResolveGLES(framebuffer))
    {
        int screenWidth = 0, screenHeight = 0;
        if (GetGlesShellServices().getScreenSize)
            GetGlesShellServices().getScreenSize(screenWidth, screenHeight);
        if (x == 0 && y == 0 && width == screenWidth && height == screenHeight)
        {
            ResolveMainSurfaceIntoGLES(framebuffer, IsDepthFormat(color->format) ? 0 : color->textureID,
                                       color->renderbuffer, depth ? depth->textureID : 0,
                                       depth ? depth->renderbuffer : 0);
            return;
        }
        const TextureID colorTex = CreateTextureID(), depthTex = CreateTextureID();
        RenderSurfaceHandle tempColor =
            CreateRenderColorSurface(colorTex, screenWidth, screenHeight, color->format, 0);
        RenderSurfaceHandle tempDepth = CreateRenderDepthSurface(depthTex, screenWidth, screenHeight,
                                                                 depth ? depth->format : kDepthFormat16, 0);
        RenderSurfaceGLES20* tc = static_cast<RenderSurfaceGLES20*>(tempColor);
        RenderSurfaceGLES20* td = static_cast<RenderSurfaceGLES20*>(tempDepth);
        if (tc && td)
        {
            ResolveMainSurfaceIntoGLES(framebuffer, tc->textureID, tc->renderbuffer, td->textureID,
                                       td->renderbuffer);
            RenderSurfaceGLES20* oldColor = gActiveColor;
            RenderSurfaceGLES20* oldDepth = gActiveDepth;
            const int oldFace = gActiveFace;
            gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            SetTargets(*this, tc, td, -1, GetRenderFramebuffer());
            SetTexture(0, color->textureID, kTexDim2D);
            gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
            gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            SetTargets(*this, oldColor, oldDepth, oldFace, framebuffer);
        }
        DestroyRenderSurface(tempColor);
        DestroyRenderSurface(tempDepth);
        return;
    }
    SetTexture(0, color->textureID, kTexDim2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}
