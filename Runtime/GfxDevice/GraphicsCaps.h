#pragma once

#include <string>

enum
{
    kTextureFormatCount = 41,      // texture formats 0..40
    kRenderTextureFormatCount = 11 // render-texture formats 0..10
};

// Texture formats the capability record names.
enum
{
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatBGRA32 = 37,
};

// Render-texture formats.
enum RenderTextureFormat
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    kRTFormatDefault = 7,
    kRTFormatA2R10G10B10 = 8,
    kRTFormatDefaultHDR = 9,
    kRTFormatARGB64 = 10,
};

// What the device can do: filled by the device's creator before the device is constructed, read everywhere.
struct GraphicsCaps
{
    GraphicsCaps();

    std::string rendererString;
    std::string vendorString;
    std::string driverVersionString;
    std::string fixedVersionString;
    float videoMemoryMB = 16.0f;

    int shaderCaps = 6; // 30 with programmable shaders
    int maxLights = 8;
    int maxAnisoLevel = 1;
    int maxTexImageUnits = 8;
    int maxTexCoords = 8;
    int maxTexUnits = 8;
    int maxTextureSize = 1024;
    int maxCubeMapSize = 0;
    int maxRenderTextureSize = 1024;

    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasVertexPrograms = false;
    bool hasFragmentPrograms = false;
    bool hasMultiSampleRenderTargets = false;
    bool hasBlendMinMax = false;
    bool hasSeparateAlphaBlend = true;      // alpha factors and operation apart from the colour ones
    bool hasBlendSrcDstColorFactors = true; // SrcColor as source and DstColor as destination factor

    bool supportsTextureFormat[kTextureFormatCount];
    bool supportsRenderTextureFormat[kRenderTextureFormatCount];

    int npot = 0; // non-power-of-two textures: 0 none, 1 restricted, 2 full
    bool hasRenderToTexture = false;
    bool hasPackedDepthStencil = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    bool hasTwoSidedStencil = false;
    int maxVertexAttributes = 16;
    bool has24bitDepth = false;
    bool hasVertexArrayObject = false;
    bool hasMapBuffer = false;
    bool isPowerVR = false;
    bool isAdreno = false;
    bool isMali = false;
    bool alphaTestThresholdWorkaround = false;
    bool colorMaskWorkaround = false;
    bool useClientMemoryForDynamicGeometry = false;

    // Fixed per device type.
    bool has3DTexture = false;
    bool hasCubeMaps = false;
    bool hasSRGBReadWrite = false;
    bool hasFixedFunction = true;
    bool hasRenderToCubemap = false;
};

GraphicsCaps& GetGraphicsCaps();
