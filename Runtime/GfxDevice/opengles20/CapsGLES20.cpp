#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/CapsGLESCommon.h"
#include "Runtime/GfxDevice/GLExtensionString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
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

} // namespace

void InitGLES20Caps()
{
    GraphicsCaps& caps = GetGraphicsCaps();
    StartGLESCaps(caps, GLES(), &ExtensionString);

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

    SetCompressedTextureFormatsGLES(caps);
    bool* f = caps.supportsTextureFormat;
    const bool s3tc = IsGLExtensionSupported("GL_EXT_texture_compression_s3tc");
    f[kTexFormatDXT3] = s3tc || IsGLExtensionSupported("GL_CHROMIUM_texture_compression_dxt3");
    f[kTexFormatDXT5] = s3tc || IsGLExtensionSupported("GL_CHROMIUM_texture_compression_dxt5");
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
    ProbeRenderTextureFormatsGLES(GLES(), GLES(), caps);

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
