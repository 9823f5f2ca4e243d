#include "Platform/GLES/GlesApi1.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char kRenderTextureSource[] = "Runtime/GfxDevice/opengles/RenderTextureGLES";

RenderSurfaceGLES* gActiveColor = nullptr;
RenderSurfaceGLES* gActiveDepth = nullptr;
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

void SetTargets(GfxDeviceGLES& device, RenderSurfaceGLES* c, RenderSurfaceGLES* d, int face,
                unsigned framebuffer)
{
    const Gles1Api& gl = GLES1();
    if (gDefaultFramebuffer == -1)
    {
        GLint binding = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &binding);
        gDefaultFramebuffer = binding;
    }
    RenderSurfaceGLES* previous = gActiveColor;
    if (c && d)
    {
        gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer);
        if (c->textureID && !IsDepthFormat(c->format))
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                       c->textureID, 0);
        else if (c->renderbuffer)
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                          c->renderbuffer);
        else
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
        if (d->textureID)
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D,
                                       d->textureID, 0);
        else
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                          d->renderbuffer);
    }
    else
    {
        while (gl.GetError() != GL_NO_ERROR)
        {
        }
        GLint bound = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        if (gl.GetError() != GL_NO_ERROR)
            bound = gDefaultFramebuffer;
        if (bound != gDefaultFramebuffer)
        {
            GLint type = 0;
            gl.GetFramebufferAttachmentParameterivOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &type);
            if (type == GL_RENDERBUFFER_OES)
                gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                              GL_RENDERBUFFER_OES, 0);
            else if (type == GL_TEXTURE)
                gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                          0);
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D, 0, 0);
        }
        gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(gDefaultFramebuffer));
    }
    if (previous && (previous->flags & 2) && previous->textureID)
    {
        device.SetTexture(0, previous->textureID, kTexDim2D);
        gl.GenerateMipmapOES(GL_TEXTURE_2D);
    }
    gActiveColor = c && d ? c : nullptr;
    gActiveDepth = c && d ? d : nullptr;
    gActiveFace = c && d ? face : -1;
}
} // namespace

void ResetRenderTargetStateGLES()
{
    gActiveColor = gActiveDepth = nullptr;
    gActiveFace = -1;
    gDefaultFramebuffer = -1;
}

int GetCurrentTargetFormatGLES()
{
    if (gActiveColor)
        return gActiveColor->format;
    const Gles1Api& gl = GLES1();
    GLint renderbuffer = 0;
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING_OES, &renderbuffer);
    if (renderbuffer)
    {
        GLint internal = 0;
        gl.GetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_INTERNAL_FORMAT_OES, &internal);
        if (internal == GL_RGBA4_OES)
            return kRTFormatARGB4444;
        if (internal == GL_RGB5_A1_OES)
            return kRTFormatARGB1555;
        if (internal == GL_RGB565_OES)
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

bool CanCurrentTargetTakeColorGLES()
{
    return !(gActiveColor && IsDepthFormat(gActiveColor->format));
}

int GfxDeviceGLES::GetDefaultRenderTextureFormat() const
{
    const int format = GetCurrentTargetFormatGLES();
    return format >= 0 && format < kRenderTextureFormatCount &&
                   GetGraphicsCaps().supportsRenderTextureFormat[format]
               ? format
               : kRTFormatARGB32;
}

unsigned GfxDeviceGLES::GetRenderFramebuffer()
{
    if (!m_Framebuffer && GetGraphicsCaps().hasRenderToTexture)
        GLES1().GenFramebuffersOES(1, &m_Framebuffer);
    return m_Framebuffer;
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                            int format, uint32_t createFlags)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture || format < 0 || format >= kRenderTextureFormatCount ||
        !(caps.supportsRenderTextureFormat[format] || IsDepthFormat(format)))
        return nullptr;
    GetRenderFramebuffer();
    RenderSurfaceGLES* s = new RenderSurfaceGLES;
    s->textureID = texture;
    s->width = width;
    s->height = height;
    s->format = format;
    s->flags = createFlags;
    s->colorSurface = true;
    if (IsDepthFormat(format))
        return s;
    const Gles1Api& gl = GLES1();
    const ColorFormat f = GetColorFormat(format);
    SetTexture(0, texture, kTexDim2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(f.format), width, height, 0, f.format, f.type, nullptr);
    if (createFlags & 2)
        gl.GenerateMipmapOES(GL_TEXTURE_2D);
    return s;
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                            int depthFormat, uint32_t)
{
    if (!GetGraphicsCaps().hasRenderToTexture)
        return nullptr;
    GetRenderFramebuffer();
    const Gles1Api& gl = GLES1();
    RenderSurfaceGLES* s = new RenderSurfaceGLES;
    s->textureID = texture;
    s->width = width;
    s->height = height;
    s->format = depthFormat;
    s->colorSurface = false;
    if (texture)
    {
        SetTexture(0, texture, kTexDim2D);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16_OES, width, height, 0, GL_DEPTH_COMPONENT16_OES,
                      GL_UNSIGNED_INT, nullptr);
    }
    else if (depthFormat != kDepthFormatNone)
    {
        const GLenum storage = depthFormat == kDepthFormat16 || !GetGraphicsCaps().has24bitDepth
                                   ? GL_DEPTH_COMPONENT16_OES
                                   : GL_DEPTH_COMPONENT24_OES;
        gl.GenRenderbuffersOES(1, &s->renderbuffer);
        gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, s->renderbuffer);
        gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, storage, width, height);
    }
    return s;
}

void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    if (!handle)
        return;
    RenderSurfaceGLES* s = static_cast<RenderSurfaceGLES*>(handle);
    if (s->textureID)
        DeleteTexture(s->textureID);
    if (s == gActiveColor || s == gActiveDepth)
    {
        LogMessage("RenderTexture warning: Destroying active render texture. Switching to main context.", 0,
                   kRenderTextureSource, __LINE__, kLogModeError);
        SetTargets(*this, nullptr, nullptr, -1, gDefaultFramebuffer < 0 ? 0 : unsigned(gDefaultFramebuffer));
    }
    if (s->renderbuffer)
        GLES1().DeleteRenderbuffersOES(1, &s->renderbuffer);
    delete s;
    handle = nullptr;
    InvalidateState();
}

bool GfxDeviceGLES::SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces,
                                     RenderSurfaceHandle depthSurface, int cubeFace)
{
    RenderSurfaceGLES* c =
        count > 0 && colorSurfaces ? static_cast<RenderSurfaceGLES*>(colorSurfaces[0]) : nullptr;
    RenderSurfaceGLES* d = static_cast<RenderSurfaceGLES*>(depthSurface);
    if (c == gActiveColor && d == gActiveDepth && cubeFace == gActiveFace)
        return false;
    GetFrameStats().AddRenderTargetChange();
    SetTargets(*this, c, d, cubeFace, (c && d) ? GetRenderFramebuffer() : 0);
    m_CurrentBlend = nullptr;
    return true;
}

RenderSurfaceHandle GfxDeviceGLES::GetActiveRenderColorSurface(int index) const
{
    return index == 0 ? gActiveColor : nullptr;
}

RenderSurfaceHandle GfxDeviceGLES::GetActiveRenderDepthSurface() const
{
    return gActiveDepth;
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle,
                                          int x, int y, int width, int height)
{
    RenderSurfaceGLES* color = static_cast<RenderSurfaceGLES*>(colorHandle);
    RenderSurfaceGLES* depth = static_cast<RenderSurfaceGLES*>(depthHandle);
    if (!color)
        return;
    const Gles1Api& gl = GLES1();
    GLint current = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &current);
    if (ResolveMainSurfaceIntoGLES(unsigned(current), IsDepthFormat(color->format) ? 0 : color->textureID,
                                   color->renderbuffer, depth ? depth->textureID : 0,
                                   depth ? depth->renderbuffer : 0))
        return;
    SetTexture(0, color->textureID, kTexDim2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}
