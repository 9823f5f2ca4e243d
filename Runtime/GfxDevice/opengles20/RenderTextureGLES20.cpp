/*
 * Creates the color and depth surfaces that the OpenGL ES 2.0 device renders into, attaches them
 * to a framebuffer and copies rendered pixels into textures. A surface is backed by a texture or a
 * renderbuffer, and SetTargets chooses the attachment calls to match. The active surfaces, the
 * active face and the default framebuffer are shared state in Targets. SetTargets changes GL first
 * and records the new surfaces last, and GrabIntoRenderTexture relies on that record to restore
 * the targets after a detour.
 */
#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/RenderTargetsGLESCommon.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
using Targets = GLESRenderTargets<RenderSurfaceGLES20>;
} // namespace

void ResetRenderTargetStateGLES20()
{
    Targets::Reset();
}

int GetCurrentTargetFormatGLES20()
{
    return GetCurrentTargetFormatGLESCommon<RenderSurfaceGLES20>(GLES(), GLES());
}

bool CanCurrentTargetTakeColorGLES20()
{
    return Targets::CanTakeColor();
}

int GfxDeviceGLES20::GetDefaultRenderTextureFormat() const
{
    return GfxDevice::GetDefaultRenderTextureFormat();
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                              int format, uint32_t createFlags)
{
    if (!CanCreateColorSurfaceGLES(format))
        return nullptr;
    const GlesApi& gl = GLES();
    RenderSurfaceGLES20* s =
        NewRenderSurfaceGLES<RenderSurfaceGLES20>(texture, width, height, format, createFlags, true);
    // A depth format asked for as a color surface gets a small RGBA4 renderbuffer in place of the
    // texture, which gives the framebuffer a color attachment beside the depth one.
    if (IsDepthRenderFormat(format))
    {
        gl.GenRenderbuffers(1, &s->renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, s->renderbuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, width, height);
        return s;
    }
    const GLESColorFormat f = GetGLESColorFormat(format);
    // Flag 1 asks for a cube map. GL requires square faces, so width and height have to be equal.
    // The six face constants are consecutive: face 3 is GL_TEXTURE_CUBE_MAP_NEGATIVE_Y.
    if (createFlags & 1)
    {
        SetTexture(0, texture, kTexDimCUBE);
        for (int face = 0; face < 6; ++face)
            gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, f.format, width, height, 0, f.format,
                          f.type, nullptr);
        // The default minifying filter needs a full mip chain; without one the texture would be
        // incomplete and could not be sampled.
        gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return s;
    }
    SetTexture(0, texture, kTexDim2D);
    SetRenderTextureSamplingGLES(gl, GL_NEAREST);
    // OpenGL ES 2.0 requires the internal format to equal the pixel format, hence f.format twice.
    // Null data reserves storage with undefined contents.
    gl.TexImage2D(GL_TEXTURE_2D, 0, f.format, width, height, 0, f.format, f.type, nullptr);
    // Flag 2 asks for mip levels. They are generated from level 0, so its storage must exist
    // first. Cube maps have already returned above, so the flag has no effect on them.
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
    RenderSurfaceGLES20* s =
        NewRenderSurfaceGLES<RenderSurfaceGLES20>(texture, width, height, depthFormat, 0, false);
    // SetTargets repeats this test to decide whether the surface also has stencil, so the two must
    // stay in step.
    const bool packed = depthFormat == kDepthFormat24 && caps.hasPackedDepthStencil;
    // Used for renderbuffers. A 24-bit request takes the packed format if available, else plain
    // 24-bit depth, else 16-bit.
    GLenum storage = GL_DEPTH_COMPONENT16;
    if (packed)
        storage = GL_DEPTH24_STENCIL8_OES;
    else if (depthFormat == kDepthFormat24 && caps.has24bitDepth)
        storage = GL_DEPTH_COMPONENT24_OES;
    // A texture ID asks for depth that shaders can sample later; without one, a renderbuffer is
    // enough.
    if (texture)
    {
        SetTexture(0, texture, kTexDim2D);
        SetRenderTextureSamplingGLES(gl, GL_LINEAR);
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

void GLES20DeviceTraits::SetTargets(GfxDevice& device, RenderSurfaceGLES20* c, RenderSurfaceGLES20* d,
                                    int face, unsigned framebuffer)
{
    const GlesApi& gl = GLES();
    NoteDefaultFramebufferGLES<RenderSurfaceGLES20>(gl);
    // Remembered now because SetActive overwrites it at the end, after the mip step has used it.
    RenderSurfaceGLES20* previous = Targets::activeColor;
    if (c && d)
    {
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Follows the choice made in CreateRenderColorSurface: depth formats live in a
        // renderbuffer. For a cube map texture the face is added to the +X constant, and a face of
        // -1 counts as 0.
        if (IsDepthRenderFormat(c->format) || !c->textureID)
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
        // OpenGL ES 2.0 has no combined attachment point, so a packed surface is attached twice,
        // as depth and as stencil. Otherwise stencil is set to 0, which removes what an earlier
        // target left on the same framebuffer.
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
        // If either surface is missing, rendering goes back to the default framebuffer. The one
        // being left is emptied first so that it doesn't hold on to its surfaces; the default
        // framebuffer itself must not have its attachments changed.
        if (bound != Targets::defaultFramebuffer)
        {
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(Targets::defaultFramebuffer));
    }
    // Runs after the switch, when the old color surface is no longer the one being drawn to.
    RegenerateLeftTargetMipsGLES(device, previous, gl);
    Targets::SetActive(c, d, face);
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
        // A grab of the whole screen can be resolved straight into the destination, with no
        // temporary surfaces.
        if (x == 0 && y == 0 && width == screenWidth && height == screenHeight)
        {
            ResolveMainSurfaceIntoGLES(framebuffer, IsDepthRenderFormat(color->format) ? 0 : color->textureID,
                                       color->renderbuffer, depth ? depth->textureID : 0,
                                       depth ? depth->renderbuffer : 0);
            return;
        }
        // A partial grab first resolves the whole screen into temporary surfaces, then copies the
        // wanted rectangle out of them.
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
            // Saved before SetTargets records the temporary surfaces as active.
            RenderSurfaceGLES20* oldColor = Targets::activeColor;
            RenderSurfaceGLES20* oldDepth = Targets::activeDepth;
            const int oldFace = Targets::activeFace;
            gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            GLES20DeviceTraits::SetTargets(*this, tc, td, -1, GetRenderFramebuffer());
            SetTexture(0, color->textureID, kTexDim2D);
            gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Reads from the framebuffer just bound and writes at the texture's origin. With x 16,
            // y 8 and size 64 by 32, source columns 16 to 79 and rows 8 to 39 land at columns 0 to
            // 63 and rows 0 to 31.
            gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
            // Bound before the restore because SetTargets examines the current binding when either
            // old surface is null.
            gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            GLES20DeviceTraits::SetTargets(*this, oldColor, oldDepth, oldFace, framebuffer);
        }
        // Destroyed after the old targets are back, so the surfaces are no longer recorded as
        // active.
        DestroyRenderSurface(tempColor);
        DestroyRenderSurface(tempDepth);
        return;
    }
    // Without a resolve, the pixels come directly from the framebuffer that is bound now, and the
    // depth surface isn't used. The rectangle has to fit the destination texture, or GL rejects
    // the copy.
    SetTexture(0, color->textureID, kTexDim2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}
