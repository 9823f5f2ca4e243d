#pragma once

#include "Runtime/Graphics/Transform/TransformType.h"
#include <cstdint>
#include <vector>

// A texture for the device: a process-wide number handed out by GfxDevice::CreateTextureID; 0 is none.
typedef uint32_t TextureID;

// A device-owned colour or depth surface; devices derive their own. A null handle is the screen's surface.
struct RenderSurfaceBase
{
    TextureID textureID = 0;
    int width = 0;
    int height = 0;
    int format = 0; // render-texture format of a colour surface, depth format of a depth surface
    uint32_t flags = 0;
    bool colorSurface = true;
    virtual ~RenderSurfaceBase() = default;
};
typedef RenderSurfaceBase* RenderSurfaceHandle;

// Device object of a pass's texture stages (GfxDevice::CreateTextureCombiners); devices derive their own.
struct TextureCombinersBase
{
    int count = 0;
    virtual ~TextureCombinersBase() = default;
};
typedef TextureCombinersBase* TextureCombinersHandle;

enum BlendMode
{
    kBlendZero = 0,
    kBlendOne,
    kBlendDstColor,
    kBlendSrcColor,
    kBlendOneMinusDstColor,
    kBlendSrcAlpha,
    kBlendOneMinusSrcColor,
    kBlendDstAlpha,
    kBlendOneMinusDstAlpha,
    kBlendSrcAlphaSaturate,
    kBlendOneMinusSrcAlpha,
    kBlendModeCount
};

enum BlendOp
{
    kBlendOpAdd = 0,
    kBlendOpSub,
    kBlendOpRevSub,
    kBlendOpMin,
    kBlendOpMax,
    kBlendOpCount
};

enum CompareFunction
{
    kFuncDisabled = 0,
    kFuncNever,
    kFuncLess,
    kFuncEqual,
    kFuncLEqual,
    kFuncGreater,
    kFuncNotEqual,
    kFuncGEqual,
    kFuncAlways,
    kFuncCount
};

enum StencilOp
{
    kStencilOpKeep = 0,
    kStencilOpZero,
    kStencilOpReplace,
    kStencilOpIncrSat,
    kStencilOpDecrSat,
    kStencilOpInvert,
    kStencilOpIncrWrap,
    kStencilOpDecrWrap,
    kStencilOpCount
};

enum CullMode
{
    kCullOff = 0,
    kCullFront,
    kCullBack,
    kCullCount
};

enum TextureDimension
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
    kTexDimAny = 5,
    kTexDimCount
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TexGenMode
{
    kTexGenDisabled = 0,
    kTexGenSphereMap,
    kTexGenObject,
    kTexGenEyeLinear,
    kTexGenCubeReflect,
    kTexGenCubeNormal,
    kTexGenCount
};

enum FogMode
{
    kFogUnknown = -1,
    kFogDisabled = 0,
    kFogLinear,
    kFogExp,
    kFogExp2,
    kFogModeCount
};

enum ColorMaterialMode
{
    kColorMatDisabled = 0,
    kColorMatEmission = 1,
    kColorMatAmbientAndDiffuse = 2,
};

enum GfxClearFlags
{
    kGfxClearColor = 1 << 0,
    kGfxClearDepth = 1 << 1,
    kGfxClearStencil = 1 << 2,
    kGfxClearDepthStencil = kGfxClearDepth | kGfxClearStencil,
    kGfxClearAll = kGfxClearColor | kGfxClearDepth | kGfxClearStencil,
};

// Normalization modes of SetNormalizationBackface (6 counts as 4).
enum NormalizationMode
{
    kNormalizationDisabled = 0,
    kNormalizationScale = 2,
    kNormalizationFull = 4,
};

enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
};

enum DepthBufferFormat
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};

// Depth format for a requested bit count: 0 or less none, up to 16 16-bit, more 24-bit.
inline DepthBufferFormat GetDepthFormatFromBits(int bits)
{
    if (bits <= 0)
        return kDepthFormatNone;
    return bits <= 16 ? kDepthFormat16 : kDepthFormat24;
}

// Program stages of IsShaderActive.
enum ShaderType
{
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
};

// Renderer type codes of the devices.
enum GfxDeviceRenderer
{
    kGfxRendererOpenGLES = 7,
    kGfxRendererOpenGLES20Mobile = 8,
    kGfxRendererOpenGLES20Desktop = 10,
};

// State descriptions: the bytes of a description, with zero padding, key the device's state cache.
struct BlendStateDesc
{
    int32_t srcBlend = kBlendOne;
    int32_t dstBlend = kBlendZero;
    int32_t srcBlendAlpha = kBlendOne;
    int32_t dstBlendAlpha = kBlendZero;
    int32_t blendOp = kBlendOpAdd;
    int32_t blendOpAlpha = kBlendOpAdd;
    uint32_t renderTargetWriteMask = 15; // 8 red, 4 green, 2 blue, 1 alpha
    int32_t alphaTest = kFuncDisabled;
    uint8_t alphaToMask = 0;
    uint8_t padding[3] = {0, 0, 0};
};

struct DepthStateDesc
{
    uint8_t depthWrite = 1;
    uint8_t padding[3] = {0, 0, 0};
    int32_t depthFunc = kFuncLEqual;
};

struct StencilFaceDesc
{
    int32_t func = kFuncAlways;
    int32_t failOp = kStencilOpKeep;
    int32_t zFailOp = kStencilOpKeep;
    int32_t passOp = kStencilOpKeep;
};

struct StencilStateDesc
{
    uint8_t stencilEnable = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    uint8_t padding = 0;
    StencilFaceDesc front;
    StencilFaceDesc back;
};

struct RasterStateDesc
{
    int32_t cullMode = kCullBack;
    float depthBias = 0.0f;
    float slopeScaledDepthBias = 0.0f;
};

// State objects hold a copy of their description; devices derive to add translated values.
struct DeviceBlendState
{
    BlendStateDesc sourceState;
    explicit DeviceBlendState(const BlendStateDesc& desc) : sourceState(desc) {}
    virtual ~DeviceBlendState() = default;
};

struct DeviceDepthState
{
    DepthStateDesc sourceState;
    explicit DeviceDepthState(const DepthStateDesc& desc) : sourceState(desc) {}
    virtual ~DeviceDepthState() = default;
};

struct DeviceStencilState
{
    StencilStateDesc sourceState;
    explicit DeviceStencilState(const StencilStateDesc& desc) : sourceState(desc) {}
    virtual ~DeviceStencilState() = default;
};

struct DeviceRasterState
{
    RasterStateDesc sourceState;
    explicit DeviceRasterState(const RasterStateDesc& desc) : sourceState(desc) {}
    virtual ~DeviceRasterState() = default;
};

struct GfxFogParams
{
    int32_t mode = kFogUnknown;
    float color[4] = {0, 0, 0, 0};
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

// One fixed-function vertex light.
struct GfxVertexLight
{
    float position[3] = {0, 0, 0}; // a direction for a directional light
    float spotDirection[3] = {0, 0, 1};
    float color[4] = {0, 0, 0, 0};
    float quadAtten = 0.0f;
    float spotAngle = 0.0f; // degrees; zero or negative: not a spot light
    int32_t type = 1;       // 1 directional
};

enum
{
    kGfxLightDirectional = 1,
};

// Location and size of one built-in state matrix in the current program; location -1 means none.
struct BuiltinMatrixParamIndex
{
    int32_t location = -1;
    uint16_t rows = 0;
    uint16_t cols = 0;
};

struct GfxDeviceStats
{
    int32_t drawCalls = 0;
    int32_t triangles = 0;
    int32_t primitives = 0;
    int32_t vertices = 0;
    int32_t batches = 0;
    int32_t batchedDrawCalls = 0;
    int32_t batchedTriangles = 0;
    int32_t batchedVertices = 0;
    int64_t drawTicks = 0;
    int64_t batchTicks = 0;
    int64_t clearTicks = 0; // time spent in camera clears
    int32_t screenWidth = 64;
    int32_t screenHeight = 64;
    int32_t screenAntiAliasing = 0;
    int32_t screenBytes = 0;
    double frameStartTime = 0.0;
    float frameTime = 0.0f;
    bool timingActive = false;

    GfxDeviceStats() { SetScreenParams(64, 64, 0); }
    // Records the screen and estimates its memory: width x height x (4 + 8 x max(samples, 1)).
    void SetScreenParams(int width, int height, int antiAliasing)
    {
        screenWidth = width;
        screenHeight = height;
        screenAntiAliasing = antiAliasing;
        const int samples = antiAliasing > 1 ? antiAliasing : 1;
        screenBytes = width * height * (4 + (4 + 4) * samples);
    }
    void AddDrawCall(int primitiveCount, int vertexCount, int64_t ticks)
    {
        ++drawCalls;
        triangles += primitiveCount;
        primitives += primitiveCount;
        vertices += vertexCount;
        drawTicks += ticks;
    }
    void AddBatch(int primitiveCount, int vertexCount, int drawCallCount, int64_t ticks)
    {
        ++batches;
        batchedDrawCalls += drawCallCount;
        batchedTriangles += primitiveCount;
        batchedVertices += vertexCount;
        batchTicks += ticks;
    }
    // Zeroes the counters; the screen parameters stay.
    void ResetFrame()
    {
        const int w = screenWidth;
        const int h = screenHeight;
        const int aa = screenAntiAliasing;
        *this = GfxDeviceStats();
        SetScreenParams(w, h, aa);
    }
};

// Per-renderer property values the next draw's program takes: each entry names a property, its kind (1 a
// vector, 4 a matrix) and where its floats start in values.
struct GfxRendererProperties
{
    enum
    {
        kVector = 1,
        kMatrix = 4,
    };
    struct Entry
    {
        int32_t nameID;
        uint8_t kind;
        int32_t offset;
    };
    std::vector<Entry> entries;
    std::vector<float> values;

    void AddVector(int nameID, const float value[4])
    {
        entries.push_back({nameID, uint8_t(kVector), int32_t(values.size())});
        values.insert(values.end(), value, value + 4);
    }
    void AddMatrix(int nameID, const float value[16])
    {
        entries.push_back({nameID, uint8_t(kMatrix), int32_t(values.size())});
        values.insert(values.end(), value, value + 16);
    }
    void Clear()
    {
        entries.clear();
        values.clear();
    }
};
