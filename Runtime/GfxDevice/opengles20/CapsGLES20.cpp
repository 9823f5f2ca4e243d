#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/GLExtensionString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
std::string GetGLString(GLenum name)
{
    const GLubyte* text = GLES().GetString(name);
    return text ? std::string((const char*)text) : std::string("<unknown>");
}

const char* ExtensionString()
{
    return (const char*)GLES().GetString(GL_EXTENSIONS);
}

int GetInt(GLenum name, int fallback)
{
    GLint value = fallback;
    GLES().GetIntegerv(name, &value);
    return value;
}

// Whether an 8x8 colour texture of the format with a 16-bit depth renderbuffer makes a complete framebuffer.
void ProbeRenderTextureFormats(GraphicsCaps& caps)
{
    const GlesApi& gl = GLES();
    GLint oldFramebuffer = 0, oldRenderbuffer = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderbuffer);
    GLuint depth = 0, framebuffer = 0, texture = 0;
    gl.GenRenderbuffers(1, &depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    struct Probe
    {
        GLenum internal, format, type;
        int rtFormat;
    };
    const Probe probes[] = {{GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, kRTFormatRGB565},
                            {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, kRTFormatARGB4444},
                            {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, kRTFormatARGB1555}};
    for (const Probe& p : probes)
    {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexImage2D(GL_TEXTURE_2D, 0, p.internal, 8, 8, 0, p.format, p.type, nullptr);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        caps.supportsRenderTextureFormat[p.rtFormat] =
            gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, (GLuint)oldFramebuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, (GLuint)oldRenderbuffer);
    gl.DeleteTextures(1, &texture);
    gl.DeleteFramebuffers(1, &framebuffer);
    gl.DeleteRenderbuffers(1, &depth);
    gl.BindTexture(GL_TEXTURE_2D, 0);
}
} // namespace

void InitGLES20Caps()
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

    caps.shaderCaps = 30;
    caps.maxLights = 4;
    caps.hasAnisoFilter = IsGLExtensionSupported("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetInt(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    const int units = std::clamp(GetInt(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8), 1, 8);
    caps.maxTexImageUnits = caps.maxTexCoords = caps.maxTexUnits = units;
    caps.maxTextureSize = GetInt(GL_MAX_TEXTURE_SIZE, 1024);
    caps.hasCubeMaps = true;
    caps.maxCubeMapSize = GetInt(GL_MAX_CUBE_MAP_TEXTURE_SIZE, 0);
    caps.maxRenderTextureSize = GetInt(GL_MAX_RENDERBUFFER_SIZE, 1024);
    caps.hasMipLevelBias = IsGLExtensionSupported("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = IsGLExtensionSupported("GL_APPLE_texture_max_level");
    caps.hasVertexPrograms = caps.hasFragmentPrograms = true;
    caps.hasMultiSampleRenderTargets = IsGLExtensionSupported("GL_APPLE_framebuffer_multisample");
    caps.hasBlendMinMax = IsGLExtensionSupported("GL_EXT_blend_minmax");

    bool* f = caps.supportsTextureFormat;
    f[5] = f[8] = f[9] = false;
    const bool s3tc = IsGLExtensionSupported("GL_EXT_texture_compression_s3tc");
    f[kTexFormatDXT1] = s3tc || IsGLExtensionSupported("GL_EXT_texture_compression_dxt1");
    f[kTexFormatDXT3] = s3tc || IsGLExtensionSupported("GL_CHROMIUM_texture_compression_dxt3");
    f[kTexFormatDXT5] = s3tc || IsGLExtensionSupported("GL_CHROMIUM_texture_compression_dxt5");
    const bool pvrtc = IsGLExtensionSupported("GL_IMG_texture_compression_pvrtc");
    for (int i = kTexFormatPVRTC_RGB2; i <= kTexFormatPVRTC_RGBA4; ++i)
        f[i] = pvrtc;
    f[kTexFormatETC_RGB4] = IsGLExtensionSupported("GL_OES_compressed_ETC1_RGB8_texture");
    f[kTexFormatATC_RGB4] = f[kTexFormatATC_RGBA8] =
        IsGLExtensionSupported("GL_AMD_compressed_ATC_texture") ||
        IsGLExtensionSupported("GL_ATI_texture_compression_atitc");
    f[kTexFormatBGRA32] = IsGLExtensionSupported("GL_APPLE_texture_format_BGRA8888");

    caps.npot = (IsGLExtensionSupported("GL_OES_texture_npot") ||
                 IsGLExtensionSupported("GL_ARB_texture_non_power_of_two"))
                    ? 2
                    : 1;
    caps.hasRenderToTexture = true;
    caps.hasPackedDepthStencil = IsGLExtensionSupported("GL_OES_packed_depth_stencil");
    caps.hasNativeDepthTexture =
        IsGLExtensionSupported("GL_OES_depth_texture") || IsGLExtensionSupported("GL_GOOGLE_depth_texture");
    caps.hasStencilInDepthTexture = caps.hasPackedDepthStencil && caps.hasNativeDepthTexture;
    caps.hasTwoSidedStencil = caps.hasPackedDepthStencil;
    caps.has24bitDepth = IsGLExtensionSupported("GL_OES_depth24");
    caps.hasVertexArrayObject =
        IsGLExtensionSupported("GL_OES_vertex_array_object") && GLES().GenVertexArraysOES;
    caps.hasMapBuffer = IsGLExtensionSupported("GL_OES_mapbuffer") && GLES().MapBufferOES;

    caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.hasNativeDepthTexture;
    ProbeRenderTextureFormats(caps);

    const std::string& renderer = caps.rendererString;
    caps.isPowerVR = renderer.find("PowerVR") != std::string::npos;
    caps.isAdreno = renderer.find("Adreno") != std::string::npos;
    caps.isMali = renderer.find("Mali") != std::string::npos;
    caps.alphaTestThresholdWorkaround = caps.isPowerVR || caps.isAdreno;
    caps.useClientMemoryForDynamicGeometry = caps.isAdreno;
    caps.colorMaskWorkaround = GetDeviceGenerationGLES() == 10 && IsSystemVersionInRangeGLES("4.3", "5.0");
    caps.maxVertexAttributes = GetInt(GL_MAX_VERTEX_ATTRIBS, 16);
}

GfxDevice* CreateGLES20GfxDevice()
{
    if (!LoadGlesApiForCurrentContext())
        return nullptr;
    PrintConsole("Creating OpenGLES2.0 graphics device\n");
    InitGLES20Caps();
    return new GfxDeviceGLES20;
}

GfxDevice* CreateGfxDeviceForAPILevelGLES(int apiLevel)
{
    if (apiLevel == 2)
        return CreateGLES20GfxDevice();
    return apiLevel == 1 ? CreateGLESGfxDevice() : nullptr;
}
