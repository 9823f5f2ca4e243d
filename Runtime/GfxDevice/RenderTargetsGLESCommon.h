#pragma once

// Render-texture formats as both GL ES devices translate them; included after the device's GL header.

#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

// The framebuffer-object values, the same in ES 2.0 and in ES 1.1's OES extension.
namespace GLESFbo
{
constexpr unsigned kFramebuffer = 0x8D40;
constexpr unsigned kFramebufferBinding = 0x8CA6;
constexpr unsigned kRenderbuffer = 0x8D41;
constexpr unsigned kRenderbufferBinding = 0x8CA7;
constexpr unsigned kRenderbufferInternalFormat = 0x8D44;
constexpr unsigned kColorAttachment0 = 0x8CE0;
constexpr unsigned kDepthAttachment = 0x8D00;
constexpr unsigned kStencilAttachment = 0x8D20;
constexpr unsigned kFramebufferComplete = 0x8CD5;
constexpr unsigned kDepthComponent16 = 0x81A5;
constexpr int kRGBA4 = 0x8056;
constexpr int kRGB5A1 = 0x8057;
constexpr int kRGB565 = 0x8D62;
} // namespace GLESFbo

struct GLESColorFormat
{
    GLenum format, type;
};

// The pixel format and type a colour render texture of the format is made with.
inline GLESColorFormat GetGLESColorFormat(int format)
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

// The current target's render-texture format: the bound surface's, else the bound renderbuffer's storage,
// else what the default framebuffer's channel sizes make.
template <class Surface, class Api, class Fb>
int GetCurrentTargetFormatGLESCommon(const Api& gl, const Fb& fb)
{
    if (GLESRenderTargets<Surface>::activeColor)
        return GLESRenderTargets<Surface>::activeColor->format;
    GLint renderbuffer = 0;
    gl.GetIntegerv(GLESFbo::kRenderbufferBinding, &renderbuffer);
    if (renderbuffer)
    {
        GLint internal = 0;
        fb.GetRenderbufferParameteriv(GLESFbo::kRenderbuffer, GLESFbo::kRenderbufferInternalFormat,
                                      &internal);
        if (internal == GLESFbo::kRGBA4)
            return kRTFormatARGB4444;
        if (internal == GLESFbo::kRGB5A1)
            return kRTFormatARGB1555;
        if (internal == GLESFbo::kRGB565)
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

// Whether a colour surface of the render-texture format can be made: render to texture at all, and the
// format a supported one or a depth format (a colour-less target).
inline bool CanCreateColorSurfaceGLES(int format)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderToTexture && format >= 0 && format < kRenderTextureFormatCount &&
           (caps.supportsRenderTextureFormat[format] || IsDepthRenderFormat(format));
}

// A device's new render surface of the texture, size and format (a depth format for a depth surface).
template <class Surface>
Surface* NewRenderSurfaceGLES(TextureID texture, int width, int height, int format, uint32_t flags,
                              bool colorSurface)
{
    Surface* s = new Surface;
    s->textureID = texture;
    s->width = width;
    s->height = height;
    s->format = format;
    s->flags = flags;
    s->colorSurface = colorSurface;
    return s;
}

// The sampling of a render texture bound as GL_TEXTURE_2D: the filter both ways, clamped at the edges.
template <class Api> void SetRenderTextureSamplingGLES(const Api& gl, GLint filter)
{
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Notes the framebuffer the context had before the devices' first binding.
template <class Surface, class Api> void NoteDefaultFramebufferGLES(const Api& gl)
{
    if (GLESRenderTargets<Surface>::defaultFramebuffer != -1)
        return;
    GLint binding = 0;
    gl.GetIntegerv(GLESFbo::kFramebufferBinding, &binding);
    GLESRenderTargets<Surface>::defaultFramebuffer = binding;
}

// A target made with a mip chain (flag 2) that is left regenerates its levels.
template <class Surface, class Fb>
void RegenerateLeftTargetMipsGLES(GfxDevice& device, const Surface* left, const Fb& fb)
{
    if (left && (left->flags & 2) && left->textureID)
    {
        device.SetTexture(0, left->textureID, kTexDim2D);
        fb.GenerateMipmap(GL_TEXTURE_2D);
    }
}
