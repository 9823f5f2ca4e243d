/*
 * Fills a GraphicsCaps record by asking the driver through the function tables a device passes in
 * as Api and Fb. StartGLESCaps has to come first: it resets the whole record and registers the
 * extension string that SetCompressedTextureFormatsGLES then searches.
 * ProbeRenderTextureFormatsGLES relies on no extension names; it builds small framebuffers and
 * records which ones the driver calls complete, so it needs a current context.
 */
#pragma once

// What both GL ES devices' capability records are filled with alike; included after the device's GL header.

#include "Runtime/GfxDevice/GLExtensionString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderTargetsGLESCommon.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <string>

// glGetString gives null on failure, and a std::string must not be built from null, hence the
// placeholder.
template <class Api> std::string GetGLStringGLES(const Api& gl, GLenum name)
{
    const GLubyte* text = gl.GetString(name);
    return text ? std::string((const char*)text) : std::string("<unknown>");
}

// A fresh record with the renderer, vendor and version (each printed, then the extension string, which the
// extension queries then read through extensionString) and the video memory the system's memory gives.
template <class Api> void StartGLESCaps(GraphicsCaps& caps, const Api& gl, const char* (*extensionString)())
{
    // Wipes whatever was in the record, so a device's own values must be set after this call.
    caps = GraphicsCaps();
    caps.rendererString = GetGLStringGLES(gl, GL_RENDERER);
    caps.vendorString = GetGLStringGLES(gl, GL_VENDOR);
    caps.fixedVersionString = GetGLStringGLES(gl, GL_VERSION);
    caps.driverVersionString = caps.fixedVersionString;
    PrintConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintConsole("Version:  %s\n", caps.fixedVersionString.c_str());
    const char* extensions = extensionString();
    PrintConsole("%s\n", extensions ? extensions : "glGetString(GL_EXTENSIONS) - failure");
    // Replaced only after the printing, so the log shows the driver's renderer while the record
    // carries the override.
    if (!GetGlesCapsOverride().renderer.empty())
        caps.rendererString = GetGlesCapsOverride().renderer;
    SetGLExtensionStringFunc(extensionString);

    const int memory = GetSystemMemoryMBGLES();
    // power becomes the smallest power of two not below memory, so power - memory is the part
    // missing from the round size.
    int power = 1;
    while (power < memory)
        power *= 2;
    // The missing part is taken as video memory, at most a quarter of the round size and at least
    // a sixteenth of what is reported. With 900, power is 1024 and the result max(56, min(256,
    // 124)) = 124; with 700 it is capped at 256; with exactly 1024 nothing is missing and it is
    // 64.
    caps.videoMemoryMB = (float)std::max(memory / 16, std::min(power / 4, power - memory));
}

// The compressed formats both devices take from the same extensions (DXT3 and DXT5 and BGRA32 are the
// device's own).
inline void SetCompressedTextureFormatsGLES(GraphicsCaps& caps)
{
    bool* f = caps.supportsTextureFormat;
    f[5] = f[8] = f[9] = false;
    // Either extension will do: the second one offers DXT1 without the other S3TC formats.
    f[kTexFormatDXT1] = IsGLExtensionSupported("GL_EXT_texture_compression_s3tc") ||
                        IsGLExtensionSupported("GL_EXT_texture_compression_dxt1");
    const bool pvrtc = IsGLExtensionSupported("GL_IMG_texture_compression_pvrtc");
    // Runs over enum values, so the PVRTC formats must stay consecutive, with RGB2 first and RGBA4
    // last.
    for (int i = kTexFormatPVRTC_RGB2; i <= kTexFormatPVRTC_RGBA4; ++i)
        f[i] = pvrtc;
    f[kTexFormatETC_RGB4] = IsGLExtensionSupported("GL_OES_compressed_ETC1_RGB8_texture");
    f[kTexFormatATC_RGB4] = f[kTexFormatATC_RGBA8] =
        IsGLExtensionSupported("GL_AMD_compressed_ATC_texture") ||
        IsGLExtensionSupported("GL_ATI_texture_compression_atitc");
}

// Whether an 8x8 colour texture of each 16-bit format with a 16-bit depth renderbuffer makes a complete
// framebuffer; the bindings are put back.
template <class Api, class Fb>
void ProbeRenderTextureFormatsGLES(const Api& gl, const Fb& fb, GraphicsCaps& caps)
{
    // The framebuffer bound on entry need not be 0, so both bindings are read before anything is
    // bound.
    GLint oldFramebuffer = 0, oldRenderbuffer = 0;
    gl.GetIntegerv(GLESFbo::kFramebufferBinding, &oldFramebuffer);
    gl.GetIntegerv(GLESFbo::kRenderbufferBinding, &oldRenderbuffer);
    GLuint framebuffer = 0, depth = 0, texture = 0;
    fb.GenFramebuffers(1, &framebuffer);
    fb.BindFramebuffer(GLESFbo::kFramebuffer, framebuffer);
    fb.GenRenderbuffers(1, &depth);
    fb.BindRenderbuffer(GLESFbo::kRenderbuffer, depth);
    // One depth buffer serves all three probes, so its 8x8 size has to match the colour texture's.
    fb.RenderbufferStorage(GLESFbo::kRenderbuffer, GLESFbo::kDepthComponent16, 8, 8);
    gl.GenTextures(1, &texture);
    struct Probe
    {
        GLenum format, type;
        int rtFormat;
    };
    const Probe probes[] = {{GL_RGB, GL_UNSIGNED_SHORT_5_6_5, kRTFormatRGB565},
                            {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, kRTFormatARGB4444},
                            {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, kRTFormatARGB1555}};
    for (const Probe& p : probes)
    {
        gl.BindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter expects mipmaps, and only level 0 is supplied here.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The same texture is redefined for each probe; the format is passed twice because GL ES
        // wants the internal format to equal it.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(p.format), 8, 8, 0, p.format, p.type, nullptr);
        fb.FramebufferTexture2D(GLESFbo::kFramebuffer, GLESFbo::kColorAttachment0, GL_TEXTURE_2D, texture, 0);
        fb.FramebufferRenderbuffer(GLESFbo::kFramebuffer, GLESFbo::kDepthAttachment, GLESFbo::kRenderbuffer,
                                   depth);
        // Only the three probed entries are written; the others keep their values.
        caps.supportsRenderTextureFormat[p.rtFormat] =
            fb.CheckFramebufferStatus(GLESFbo::kFramebuffer) == GLESFbo::kFramebufferComplete;
    }
    fb.FramebufferTexture2D(GLESFbo::kFramebuffer, GLESFbo::kColorAttachment0, GL_TEXTURE_2D, 0, 0);
    fb.FramebufferRenderbuffer(GLESFbo::kFramebuffer, GLESFbo::kDepthAttachment, GLESFbo::kRenderbuffer, 0);
    // Rebinding comes before the deletes, since deleting a bound framebuffer or renderbuffer
    // resets its binding to 0.
    fb.BindFramebuffer(GLESFbo::kFramebuffer, GLuint(oldFramebuffer));
    fb.BindRenderbuffer(GLESFbo::kRenderbuffer, GLuint(oldRenderbuffer));
    gl.DeleteTextures(1, &texture);
    fb.DeleteFramebuffers(1, &framebuffer);
    fb.DeleteRenderbuffers(1, &depth);
    gl.BindTexture(GL_TEXTURE_2D, 0);
}
