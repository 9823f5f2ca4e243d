#include "Platform/GLES/GlesApi1.h"
#include "Runtime/GfxDevice/GLExtensionString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
std::string GetGLString(GLenum name)
{
    const GLubyte* text = GLES1().GetString(name);
    return text ? std::string((const char*)text) : std::string("<unknown>");
}

const char* ExtensionString()
{
    return (const char*)GLES1().GetString(GL_EXTENSIONS);
}

int GetInt(GLenum name, int fallback)
{
    GLint value = 0;
    GLES1().GetIntegerv(name, &value);
    return value > 0 ? value : fallback;
}

// Whether an 8x8 colour texture of each 16-bit format with a 16-bit depth renderbuffer is complete.
void ProbeRenderTextureFormats(GraphicsCaps& caps)
{
    const Gles1Api& gl = GLES1();
    GLint oldFramebuffer = 0, oldRenderbuffer = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFramebuffer);
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING_OES, &oldRenderbuffer);
    GLuint framebuffer = 0, depth = 0, texture = 0;
    gl.GenFramebuffersOES(1, &framebuffer);
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer);
    gl.GenRenderbuffersOES(1, &depth);
    gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, depth);
    gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, 8, 8);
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
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(p.format), 8, 8, 0, p.format, p.type, nullptr);
        gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
        gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                      depth);
        caps.supportsRenderTextureFormat[p.rtFormat] =
            gl.CheckFramebufferStatusOES(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
    }
    gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
    gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, 0);
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(oldFramebuffer));
    gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, GLuint(oldRenderbuffer));
    gl.DeleteTextures(1, &texture);
    gl.DeleteRenderbuffersOES(1, &depth);
    gl.DeleteFramebuffersOES(1, &framebuffer);
    gl.BindTexture(GL_TEXTURE_2D, 0);
}
} // namespace

void InitGLESCaps()
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps = GraphicsCaps();
    caps.rendererString = GetGLString(GL_RENDERER);
    caps.vendorString = GetGLString(GL_VENDOR);
    caps.fixedVersionString = GetGLString(GL_VERSION);
    caps.driverVersionString = caps.fixedVersionString;
    PrintConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintConsole("Version:  %s\n", caps.fixedVersionString.c_str());
    const char* extensions = ExtensionString();
    PrintConsole("%s\n", extensions ? extensions : "glGetString(GL_EXTENSIONS) - failure");
    if (!GetGlesCapsOverride().renderer.empty())
        caps.rendererString = GetGlesCapsOverride().renderer;
    SetGLExtensionStringFunc(&ExtensionString);

    const int memory = GetSystemMemoryMBGLES();
    int power = 1;
    while (power < memory)
        power *= 2;
    caps.videoMemoryMB = (float)std::max(memory / 16, std::min(power / 4, power - memory));

    caps.shaderCaps = 6;
    caps.maxLights = 8;
    caps.hasAnisoFilter = IsGLExtensionSupported("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetInt(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    caps.maxTexImageUnits = 0;
    caps.maxTexCoords = 2;
    caps.maxTexUnits = std::clamp(GetInt(GL_MAX_TEXTURE_UNITS, 1), 1, 8);
    caps.maxTextureSize = GetInt(GL_MAX_TEXTURE_SIZE, 1024);
    caps.maxCubeMapSize = 0;
    caps.maxRenderTextureSize = GetInt(GL_MAX_RENDERBUFFER_SIZE_OES, 1024);
    caps.hasMipLevelBias = IsGLExtensionSupported("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = IsGLExtensionSupported("GL_APPLE_texture_max_level");
    caps.npot = 0;
    if (IsGLExtensionSupported("GL_APPLE_texture_2D_limited_npot") ||
        IsGLExtensionSupported("GL_IMG_texture_npot"))
        caps.npot = 1;
    if (IsGLExtensionSupported("GL_OES_texture_npot") ||
        IsGLExtensionSupported("GL_ARB_texture_non_power_of_two"))
        caps.npot = 2;

    bool* f = caps.supportsTextureFormat;
    f[5] = f[8] = f[9] = false;
    const bool s3tc = IsGLExtensionSupported("GL_EXT_texture_compression_s3tc");
    f[kTexFormatDXT1] = s3tc || IsGLExtensionSupported("GL_EXT_texture_compression_dxt1");
    f[kTexFormatDXT3] = f[kTexFormatDXT5] = s3tc;
    const bool pvrtc = IsGLExtensionSupported("GL_IMG_texture_compression_pvrtc");
    for (int i = kTexFormatPVRTC_RGB2; i <= kTexFormatPVRTC_RGBA4; ++i)
        f[i] = pvrtc;
    f[kTexFormatETC_RGB4] = IsGLExtensionSupported("GL_OES_compressed_ETC1_RGB8_texture");
    f[kTexFormatATC_RGB4] = f[kTexFormatATC_RGBA8] =
        IsGLExtensionSupported("GL_AMD_compressed_ATC_texture") ||
        IsGLExtensionSupported("GL_ATI_texture_compression_atitc");
    f[kTexFormatBGRA32] = true;

    caps.hasVertexArrayObject =
        IsGLExtensionSupported("GL_OES_vertex_array_object") && GLES1().GenVertexArraysOES;
    caps.has24bitDepth = IsGLExtensionSupported("GL_OES_depth24");
    caps.hasSeparateAlphaBlend = false;
    caps.hasBlendSrcDstColorFactors = false;
    caps.has3DTexture = false;
    caps.hasCubeMaps = false;
    caps.hasVertexPrograms = caps.hasFragmentPrograms = false;
    caps.hasMultiSampleRenderTargets = false;
    caps.hasPackedDepthStencil = false;
    caps.hasNativeDepthTexture = false;
    caps.hasStencilInDepthTexture = false;
    caps.hasTwoSidedStencil = false;
    caps.hasRenderToTexture = true;
    caps.hasFixedFunction = true;

    caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
    ProbeRenderTextureFormats(caps);

    caps.isPowerVR = caps.rendererString.find("PowerVR") != std::string::npos;
    caps.alphaTestThresholdWorkaround = caps.isPowerVR;
}

GfxDevice* CreateGLESGfxDevice()
{
    if (!LoadGles1ApiForCurrentContext())
        return nullptr;
    PrintConsole("Creating OpenGLES1.x graphics device\n");
    InitGLESCaps();
    return new GfxDeviceGLES;
}
