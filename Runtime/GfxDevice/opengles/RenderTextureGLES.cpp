/*
 * Creates the ES 1.1 render surfaces, attaches them to framebuffers and copies the screen into
 * them. The create methods allocate storage and hand back surfaces; SetTargets later attaches a
 * colour and depth pair to the framebuffer it is given, or returns to the default one. The active
 * pair and the default framebuffer are static state in Targets, which SetTargets updates as its
 * last step. Creating or grabbing into a texture goes through texture unit 0 and leaves that
 * texture set there.
 */
#include "Platform/GLES/GlesApi1.h"
#include "Runtime/GfxDevice/RenderTargetsGLESCommon.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
using Targets = GLESRenderTargets<RenderSurfaceGLES>;
} // namespace

void GLES1DeviceTraits::SetTargets(GfxDevice& device, RenderSurfaceGLES* c, RenderSurfaceGLES* d, int face,
                                   unsigned framebuffer)
{
    const Gles1Api& gl = GLES1();
    NoteDefaultFramebufferGLES<RenderSurfaceGLES>(gl);
    // Taken before SetActive replaces it, because the mipmap step needs the surface being left,
    // not the one being entered.
    RenderSurfaceGLES* previous = Targets::activeColor;
    // Off-screen drawing needs both surfaces, so a surface without storage still has to be passed
    // as an object. If either is null, the default framebuffer is bound.
    if (c && d)
    {
        gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer);
        // A depth-format colour surface cannot serve as a colour attachment, so it falls through,
        // and with no renderbuffer either the last branch attaches texture 0. That detaches
        // whatever colour an earlier target left on this framebuffer.
        if (c->textureID && !IsDepthRenderFormat(c->format))
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                       c->textureID, 0);
        else if (c->renderbuffer)
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                          c->renderbuffer);
        else
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
        // The renderbuffer may be 0 here, for a surface made with kDepthFormatNone, and attaching
        // 0 clears the depth attachment.
        if (d->textureID)
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D,
                                       d->textureID, 0);
        else
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                          d->renderbuffer);
    }
    else
    {
        // Drains errors left by earlier calls, so the check after GetIntegerv reports on that call
        // alone.
        while (gl.GetError() != GL_NO_ERROR)
        {
        }
        GLint bound = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        // If the query fails, the default framebuffer is assumed to be bound, which skips the
        // detaching below.
        if (gl.GetError() != GL_NO_ERROR)
            bound = Targets::defaultFramebuffer;
        // Detaches the surfaces before leaving an off-screen framebuffer, since GL does not detach
        // a deleted object from a framebuffer that is not bound. The default framebuffer is
        // excluded, because its attachments are the screen's own.
        if (bound != Targets::defaultFramebuffer)
        {
            GLint type = 0;
            gl.GetFramebufferAttachmentParameterivOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &type);
            // The detach call has to match the kind of object attached; when nothing is attached,
            // neither branch runs.
            if (type == GL_RENDERBUFFER_OES)
                gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                              GL_RENDERBUFFER_OES, 0);
            else if (type == GL_TEXTURE)
                gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                          0);
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D, 0, 0);
        }
        gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(Targets::defaultFramebuffer));
    }
    RegenerateLeftTargetMipsGLES(device, previous, Gles1Framebuffers{gl});
    Targets::SetActive(c, d, face);
}

void ResetRenderTargetStateGLES()
{
    Targets::Reset();
}

int GetCurrentTargetFormatGLES()
{
    return GetCurrentTargetFormatGLESCommon<RenderSurfaceGLES>(GLES1(), Gles1Framebuffers{GLES1()});
}

bool CanCurrentTargetTakeColorGLES()
{
    return Targets::CanTakeColor();
}

int GfxDeviceGLES::GetDefaultRenderTextureFormat() const
{
    // The range test must come before the capability lookup, as the format indexes that array.
    const int format = GetCurrentTargetFormatGLES();
    return format >= 0 && format < kRenderTextureFormatCount &&
                   GetGraphicsCaps().supportsRenderTextureFormat[format]
               ? format
               : kRTFormatARGB32;
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                            int format, uint32_t createFlags)
{
    if (!CanCreateColorSurfaceGLES(format))
        return nullptr;
    GetRenderFramebuffer();
    RenderSurfaceGLES* s =
        NewRenderSurfaceGLES<RenderSurfaceGLES>(texture, width, height, format, createFlags, true);
    // A depth format gets no GL storage here: the surface carries only its description, and its
    // renderbuffer stays 0.
    if (IsDepthRenderFormat(format))
        return s;
    const Gles1Api& gl = GLES1();
    const GLESColorFormat f = GetGLESColorFormat(format);
    // The sampling and image calls below act on the bound texture, so it has to be set first.
    SetTexture(0, texture, kTexDim2D);
    SetRenderTextureSamplingGLES(gl, GL_NEAREST);
    // ES 1.1 requires the internal format to equal the pixel format, hence the same value twice.
    // The null pointer allocates the level without filling it.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(f.format), width, height, 0, f.format, f.type, nullptr);
    // Bit 2 of the flags asks for mipmaps; generating them now creates the smaller levels, 4, 2
    // and 1 for an 8 x 8 surface.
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
    RenderSurfaceGLES* s =
        NewRenderSurfaceGLES<RenderSurfaceGLES>(texture, width, height, depthFormat, 0, false);
    if (texture)
    {
        SetTexture(0, texture, kTexDim2D);
        SetRenderTextureSamplingGLES(gl, GL_LINEAR);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16_OES, width, height, 0, GL_DEPTH_COMPONENT16_OES,
                      GL_UNSIGNED_INT, nullptr);
    }
    else if (depthFormat != kDepthFormatNone)
    {
        // 24 bits are used only when a format other than kDepthFormat16 is asked for and the
        // context supports it; otherwise storage falls back to 16.
        const GLenum storage = depthFormat == kDepthFormat16 || !GetGraphicsCaps().has24bitDepth
                                   ? GL_DEPTH_COMPONENT16_OES
                                   : GL_DEPTH_COMPONENT24_OES;
        gl.GenRenderbuffersOES(1, &s->renderbuffer);
        gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, s->renderbuffer);
        gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, storage, width, height);
    }
    // With no texture and kDepthFormatNone the surface has no storage, but it is still non-null
    // and can complete a pair in SetTargets.
    return s;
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
    // The resolve is tried first, and a true result means the surface has been filled, so the copy
    // is skipped. A depth-format colour surface passes 0 for its colour texture.
    if (ResolveMainSurfaceIntoGLES(
            unsigned(current), IsDepthRenderFormat(color->format) ? 0 : color->textureID, color->renderbuffer,
            depth ? depth->textureID : 0, depth ? depth->renderbuffer : 0))
        return;
    SetTexture(0, color->textureID, kTexDim2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Overwrites part of level 0 without reallocating it, so the size must fit the texture. With x
    // = y = 4 and a size of 8 x 8, screen pixels 4 to 11 land in texels 0 to 7.
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}
