/*
 * Creates the ES 1.1 device and fills the shared graphics caps from the context's extensions,
 * integer limits and a render texture probe. CreateGLESGfxDevice needs a current context: it loads
 * the GL table first, because the queries in InitGLESCaps go through it, and constructs the device
 * only after the caps are filled.
 */
#include "Platform/GLES/GlesApi1.h"
#include "Runtime/GfxDevice/CapsGLESCommon.h"
#include "Runtime/GfxDevice/GLExtensionString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
const char* ExtensionString()
{
    return (const char*)GLES1().GetString(GL_EXTENSIONS);
}

// GL leaves the output unwritten when it rejects a name, so the initial 0 makes that case return
// the fallback too, as does a zero or negative answer.
int GetInt(GLenum name, int fallback)
{
    GLint value = 0;
    GLES1().GetIntegerv(name, &value);
    return value > 0 ? value : fallback;
}
} // namespace

void InitGLESCaps()
{
    GraphicsCaps& caps = GetGraphicsCaps();
    StartGLESCaps(caps, GLES1(), &ExtensionString);

    caps.shaderCaps = 6;
    caps.maxLights = 8;
    caps.hasAnisoFilter = IsGLExtensionSupported("GL_EXT_texture_filter_anisotropic");
    // Asked only when the extension is present, since the enum is an error without it; otherwise
    // the level is 1, meaning no anisotropy.
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetInt(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    caps.maxTexImageUnits = 0;
    caps.maxTexCoords = 2;
    caps.maxTexUnits = std::clamp(GetInt(GL_MAX_TEXTURE_UNITS, 1), 1, 8);
    caps.maxTextureSize = GetInt(GL_MAX_TEXTURE_SIZE, 1024);
    caps.maxCubeMapSize = 0;
    caps.maxRenderTextureSize = GetInt(GL_MAX_RENDERBUFFER_SIZE_OES, 1024);
    caps.hasMipLevelBias = IsGLExtensionSupported("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = IsGLExtensionSupported("GL_APPLE_texture_max_level");
    // The order matters: full support is tested last, so a driver listing both a limited and a
    // full extension ends at 2, not 1.
    caps.npot = 0;
    if (IsGLExtensionSupported("GL_APPLE_texture_2D_limited_npot") ||
        IsGLExtensionSupported("GL_IMG_texture_npot"))
        caps.npot = 1;
    if (IsGLExtensionSupported("GL_OES_texture_npot") ||
        IsGLExtensionSupported("GL_ARB_texture_non_power_of_two"))
        caps.npot = 2;

    SetCompressedTextureFormatsGLES(caps);
    bool* f = caps.supportsTextureFormat;
    f[kTexFormatDXT3] = f[kTexFormatDXT5] = IsGLExtensionSupported("GL_EXT_texture_compression_s3tc");
    f[kTexFormatBGRA32] = true;

    // The extension's name is not enough; its entry point must have loaded as well.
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
    ProbeRenderTextureFormatsGLES(GLES1(), Gles1Framebuffers{GLES1()}, caps);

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
