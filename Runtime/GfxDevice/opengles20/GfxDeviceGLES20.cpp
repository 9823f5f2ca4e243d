#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "External/hueframe/Library/FloatOrProperty.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderState.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/GfxDeviceGLESCommonImpl.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

const GlesApi& GLES20DeviceTraits::GL()
{
    return GLES();
}

bool GLES20DeviceTraits::CanTargetTakeColor()
{
    return CanCurrentTargetTakeColorGLES20();
}

namespace
{
const char kDeviceSource[] = "Runtime/GfxDevice/opengles20/GfxDeviceGLES20";

void DeviceError(const std::string& message, int line)
{
    LogMessage(message, 0, kDeviceSource, line, kLogModeError);
}

const GLenum kBlendFactors[kBlendModeCount] = {GL_ZERO,
                                               GL_ONE,
                                               GL_DST_COLOR,
                                               GL_SRC_COLOR,
                                               GL_ONE_MINUS_DST_COLOR,
                                               GL_SRC_ALPHA,
                                               GL_ONE_MINUS_SRC_COLOR,
                                               GL_DST_ALPHA,
                                               GL_ONE_MINUS_DST_ALPHA,
                                               GL_SRC_ALPHA_SATURATE,
                                               GL_ONE_MINUS_SRC_ALPHA};
const GLenum kBlendOps[kBlendOpCount] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT,
                                         GL_MAX_EXT};
const GLenum kCompareFuncs[kFuncCount] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                             GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
const GLenum kMipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};

template <class T> GLenum Lookup(const GLenum* table, int count, T value)
{
    return (value >= 0 && value < count) ? table[value] : table[0];
}

void SetVec(BuiltinShaderParamValues& values, int index, float x, float y, float z, float w)
{
    values.SetVectorParam(index, Vector4f(x, y, z, w));
}

void Copy4(float* out, const float* in)
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = in[3];
}

float ColumnLength(const Matrix4x4f& m)
{
    return std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
}
} // namespace

const GlesApi& GLES20DeviceTraits::Framebuffers()
{
    return GLES();
}

GLESStateTables GLES20DeviceTraits::StateTables()
{
    return {kCompareFuncs, kFuncCount, kStencilOps, kStencilOpCount};
}

template class GfxDeviceGLESCommon<GLES20DeviceTraits>;

void GfxFogParamsToUniform(const GfxFogParams& fog, float out[4])
{
    out[0] = fog.density * 1.2011224f;
    out[1] = fog.density * 1.442695f;
    out[2] = out[3] = 0.0f;
    const float range = fog.end - fog.start;
    if (fog.mode == kFogLinear && std::fabs(range) > 0.0001f)
    {
        out[2] = -1.0f / range;
        out[3] = fog.end / range;
    }
}

GfxDeviceGLES20::GfxDeviceGLES20()
{
    for (TextureUnit& unit : m_Units)
        ResetUnit(unit);
    // Immediate vertices start white, with zero normal and texture coordinates.
    std::memset(&m_Immediate.current, 0, sizeof(m_Immediate.current));
    m_Immediate.current.color = 0xFFFFFFFFu;
    m_Immediate.vertices.resize(kImmediateCapacity);
    m_Immediate.states.reserve(16);
    // Quad q gives (4q+1, 4q+2, 4q) and (4q+2, 4q+3, 4q).
    m_Immediate.quadIndices.resize(2048 * 6);
    FillQuadIndicesGLES(m_Immediate.quadIndices.data(), 2048);
    const GlesApi& gl = GLES();
    gl.GenBuffers(1, &m_Immediate.quadIndexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Immediate.quadIndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, 1024 * 6 * sizeof(uint16_t), m_Immediate.quadIndices.data(),
                  GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    StartDevice(kGfxRendererOpenGLES20Mobile);
    SetGlslProgramFactory(&CreateGlslGpuProgramGLES20);
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    if (m_Immediate.quadIndexBuffer)
        GLES().DeleteBuffers(1, &m_Immediate.quadIndexBuffer);
    ClearFixedFunctionCachesGLES20();
    ResetRenderTargetStateGLES20();
}

void GfxDeviceGLES20::ResetUnit(TextureUnit& unit)
{
    unit.texture = TextureID(-1);
    unit.dimension = 0;
    unit.colorCombiner = 0xFFFFFFFFu;
    unit.alphaCombiner = 0xFFFFFFFFu;
    for (float& c : unit.constantColor)
        c = -1.0f;
    unit.texGen = -1;
    unit.matrix.SetIdentity();
    unit.bias = 1000000.0f;
    unit.identity = true;
    unit.texGenPositions = false;
    unit.texGenNormals = false;
}

void GfxDeviceGLES20::InvalidateState()
{
    m_FogParams.mode = kFogUnknown;
    for (float& c : m_FogParams.color)
        c = -1.0f;
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    m_DepthFunc = m_DepthWrite = m_BlendEnabled = -1;
    m_SrcBlend = m_DstBlend = m_SrcBlendAlpha = m_DstBlendAlpha = -1;
    m_BlendOp = m_BlendOpAlpha = -1;
    m_AlphaFunc = -1;
    m_AlphaRef = -1.0f;
    m_CullMode = m_NormalizationMode = m_ScissorEnabled = -1;
    for (int i = 0; i < 4; ++i)
        m_MatDiffuse[i] = m_MatAmbient[i] = m_MatSpecular[i] = m_MatEmission[i] = m_AmbientLight[i] = -1.0f;
    m_Shininess = -1.0f;
    m_ColorMaterial = -1;
    m_DepthBiasFactor = m_DepthBiasUnits = -1000.0f;
    m_ColorMask = -1;
    for (float& c : m_FFColor)
        c = -1.0f;
    m_ActiveUnit = -1;
    for (TextureUnit& unit : m_Units)
        ResetUnit(unit);
    m_TextureUnitCount = 0;
    m_TexGenPositionMask = m_TexGenNormalMask = 0;
    m_LightCount = 0;
    for (int& t : m_LightTypes)
        t = kGfxLightDirectional;

    m_LightingOn = false;
    m_SeparateSpecular = false;
    m_TransformMirrors = false;
    m_UserBackface = false;
    GLES().FrontFace(GL_CW);
    m_VertexDataHasColors = true;
    std::fill(m_Viewport, m_Viewport + 4, 0);
    std::fill(m_Scissor, m_Scissor + 4, 0);
    m_UserProgram = nullptr;
    m_Properties = nullptr;
    SetCurrentProgramGLES20(-1);
    ResetVertexArraysGLES20();

    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_DeviceProjection.SetIdentity();
    m_WorldView.SetIdentity();
    m_MatrixDirty = 7;

    BuiltinShaderParamValues& v = m_BuiltinParamValues;
    for (int i = kShaderVecFFMatEmission; i <= kShaderVecFFMatShininess; ++i)
        SetVec(v, i, 1, 1, 1, 1);
    SetVec(v, kShaderVecFFColor, 1, 1, 1, 1);
    SetVec(v, kShaderVecFFAlphaTestRef, 0, 0, 0, 0);
    SetVec(v, kShaderVecFFFogColor, 0, 0, 0, 0);
    SetVec(v, kShaderVecFFFogParams, 0, 0, 0, 0);
    for (int i = 0; i < 8; ++i)
        SetVec(v, kShaderVecFFTextureEnvColor0 + i, 0, 0, 0, 0);
}

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (!TakeBlendState(state, alphaRef))
        return;
    const GlesApi& gl = GLES();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const BlendStateDesc& d = state->sourceState;
    const int src = (int)Lookup(kBlendFactors, kBlendModeCount, d.srcBlend);
    const int dst = (int)Lookup(kBlendFactors, kBlendModeCount, d.dstBlend);
    const int srcA = (int)Lookup(kBlendFactors, kBlendModeCount, d.srcBlendAlpha);
    const int dstA = (int)Lookup(kBlendFactors, kBlendModeCount, d.dstBlendAlpha);
    const int op = (int)Lookup(kBlendOps, kBlendOpCount, d.blendOp);
    const int opA = (int)Lookup(kBlendOps, kBlendOpCount, d.blendOpAlpha);
    const bool disabled = src == GL_ONE && dst == GL_ZERO && srcA == GL_ONE && dstA == GL_ZERO;

    int mask = int(d.renderTargetWriteMask & 15);
    if (!CanCurrentTargetTakeColorGLES20())
        mask = 0;
    else if (caps.colorMaskWorkaround && !disabled && mask != 0 && mask != 15 &&
             NeedsMainSurfaceResolveGLES(m_RenderFramebuffer))
        mask = 15;
    ApplyColorMask(mask);

    if (disabled)
        ApplyBlendEnabled(false);
    else
    {
        if (src != m_SrcBlend || dst != m_DstBlend || srcA != m_SrcBlendAlpha || dstA != m_DstBlendAlpha)
        {
            gl.BlendFuncSeparate(src, dst, srcA, dstA);
            m_SrcBlend = src;
            m_DstBlend = dst;
            m_SrcBlendAlpha = srcA;
            m_DstBlendAlpha = dstA;
        }
        if (caps.hasBlendMinMax && (op != m_BlendOp || opA != m_BlendOpAlpha))
        {
            gl.BlendEquationSeparate(op, opA);
            m_BlendOp = op;
            m_BlendOpAlpha = opA;
        }
        ApplyBlendEnabled(true);
    }
    m_AlphaFunc = GetAppliedAlphaFunc(d.alphaTest, alphaRef);
    m_AlphaRef = alphaRef;
}

void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state)
{
    if (!TakeDepthState(state))
        return;
    const unsigned func = static_cast<const GLESDepthState*>(state)->depthFunc;
    ApplyDepth(int(func), func == GL_NEVER, func, state->sourceState.depthWrite);
}

void GfxDeviceGLES20::SetNormalizationBackface(int mode, bool backface)
{
    m_NormalizationMode = mode;
    if (backface != m_TransformMirrors)
    {
        m_TransformMirrors = backface;
        SetFrontFace();
    }
}

void GfxDeviceGLES20::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World.GetPtr(), matrix, sizeof(float) * 16);
    m_MatrixDirty |= 1;
}

void GfxDeviceGLES20::SetViewMatrix(const float matrix[16])
{
    std::memcpy(m_View.GetPtr(), matrix, sizeof(float) * 16);
    m_MatrixDirty |= 2;
    SetWorldMatrix(Matrix4x4f::identity.GetPtr());
}

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_DeviceProjection = matrix;
    m_MatrixDirty |= 4;
}

void GfxDeviceGLES20::UpdateWorldView() const
{
    if (m_MatrixDirty & 3)
    {
        MultiplyMatrices4x4(&m_View, &m_World, &m_WorldView);
        m_MatrixDirty &= ~3u;
    }
}

void GfxDeviceGLES20::GetWorldViewMatrix(Matrix4x4f& outMatrix) const
{
    UpdateWorldView();
    outMatrix = m_WorldView;
}

void GfxDeviceGLES20::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_LightingOn = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceGLES20::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emission[4], float shininess)
{
    Copy4(m_MatAmbient, ambient);
    Copy4(m_MatSpecular, specular);
    Copy4(m_MatEmission, emission);
    m_MatAmbient[3] = m_MatSpecular[3] = m_MatEmission[3] = 1.0f;
    Copy4(m_MatDiffuse, diffuse);
    m_Shininess = std::clamp(shininess, 0.0f, 1.0f) * 128.0f;
}

void GfxDeviceGLES20::SetColor(const float color[4])
{
    Copy4(m_FFColor, color);
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::DisableScissor()
{
    if (m_ScissorEnabled != 0)
    {
        GLES().Disable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 0;
    }
}

TextureCombinersHandle GfxDeviceGLES20::CreateTextureCombiners(int count, const PassTextureStage* stages,
                                                               const PropertySheet*, bool)
{
    if (count + 3 >= GetGraphicsCaps().maxVertexAttributes)
        return nullptr;
    TextureCombinersGLES20* combiners = new TextureCombinersGLES20;
    combiners->count = count;
    combiners->stages = stages;
    return combiners;
}

void GfxDeviceGLES20::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    delete combiners;
    combiners = nullptr;
}

void GfxDeviceGLES20::SetTextureCombiners(TextureCombinersHandle handle, const PropertySheet* properties)
{
    const TextureCombinersGLES20* combiners = static_cast<const TextureCombinersGLES20*>(handle);
    const int count = combiners ? std::min(combiners->count, GetGraphicsCaps().maxTexUnits) : 0;
    m_TextureUnitCount = count;
    for (int i = 0; i < count; ++i)
    {
        const PassTextureStage& stage = combiners->stages[i];
        if (TexEnv* env = GetStageTexEnv(stage, properties))
        {
            const TextureUnitDescription unit = env->MakeUnitDescription(i, properties);
            ApplyTextureUnit(i, unit);
        }
        const Vector4f c = stage.constantColor.Resolve(properties);
        m_Units[i].constantColor[0] = c.x;
        m_Units[i].constantColor[1] = c.y;
        m_Units[i].constantColor[2] = c.z;
        m_Units[i].constantColor[3] = c.w;
        m_Units[i].colorCombiner = stage.colorCombiner;
        m_Units[i].alphaCombiner = stage.alphaCombiner;
    }
    // Setting the units may have raised the count; the pass uses exactly its stages.
    m_TextureUnitCount = count;
    const uint32_t keep = (1u << count) - 1;
    m_TexGenPositionMask &= keep;
    m_TexGenNormalMask &= keep;
    m_UserProgram = nullptr;
    SetActiveTextureUnit(0);
}

void GfxDeviceGLES20::SetTexture(int unit, TextureID texture, int dimension)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    SetActiveTextureUnit(unit);
    TextureUnit& u = m_Units[unit];
    if (unit < m_TextureUnitCount && u.texture == texture)
        return;
    if (dimension == kTexDim2D)
        GLES().BindTexture(GL_TEXTURE_2D, texture);
    else if (dimension == kTexDimCUBE)
        GLES().BindTexture(GL_TEXTURE_CUBE_MAP, texture);
    if (m_TextureUnitCount < unit + 1)
        m_TextureUnitCount = unit + 1;
    u.texture = texture;
    u.dimension = dimension;
    if (u.texGen == -1)
        u.texGen = kTexGenDisabled;
    const uint32_t bit = 1u << unit;
    m_TexGenPositionMask = u.texGenPositions ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = u.texGenNormals ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMap)
{
    SetTexture(0, texture, dimension);
    const GLenum target = dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    const GlesApi& gl = GLES();
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasAnisoFilter)
        gl.TexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                         (float)std::min(anisoLevel, caps.maxAnisoLevel));
    const GLint wrapMode = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.TexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    gl.TexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    GLint mag, min;
    if (hasMipMap)
    {
        mag = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
        min = (GLint)kMipFilters[std::clamp(filter, 0, 2)];
    }
    else if (filter == kTexFilterTrilinear)
        mag = min = GL_LINEAR;
    else
        mag = min = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
}

void GfxDeviceGLES20::SetTextureBias(int unit, float bias)
{
    if (unit >= 0 && unit < kMaxSupportedTextureUnits)
        m_Units[unit].bias = bias;
}

void GfxDeviceGLES20::SetTextureTransform(int unit, int, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    TextureUnit& u = m_Units[unit];
    u.texGen = texGen;
    u.texGenPositions = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    u.texGenNormals =
        texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal;
    if (identity || !matrix)
        u.matrix.SetIdentity();
    else
        std::memcpy(u.matrix.GetPtr(), matrix, sizeof(float) * 16);
    u.identity = identity;
    const uint32_t bit = 1u << unit;
    m_TexGenPositionMask = u.texGenPositions ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = u.texGenNormals ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

void GfxDeviceGLES20::SetRendererProperties(const GfxRendererProperties& properties)
{
    m_RendererProperties = properties;
}

void GfxDeviceGLES20::SetShaders(ProgramVariant* vertexProgram, ProgramVariant*,
                                 const PropertySheet* properties)
{
    m_UserProgram = nullptr;
    if (vertexProgram && vertexProgram->GetGpuProgram() &&
        vertexProgram->GetGpuProgram()->GetProgramKind() == kGpuProgramKindGLSL)
        m_UserProgram = vertexProgram;
    m_Properties = properties;
}

bool GfxDeviceGLES20::IsShaderActive(int) const
{
    return m_UserProgram != nullptr;
}

void GfxDeviceGLES20::DestroySubProgram(ProgramVariant* program)
{
    if (program == m_UserProgram)
        m_UserProgram = nullptr;
    delete program;
}

void GfxDeviceGLES20::DisableLights(int startLight)
{
    m_LightCount = std::min(startLight, GetGraphicsCaps().maxLights);
    for (int i = std::max(m_LightCount, 0); i < 4; ++i)
    {
        SetVec(m_BuiltinParamValues, kShaderVecLight0Diffuse + i, 0, 0, 0, 0);
        SetVec(m_BuiltinParamValues, kShaderVecLight0Position + i, 0, 0, 1, 0);
    }
}

void GfxDeviceGLES20::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light > 3)
        return;
    BuiltinShaderParamValues& v = m_BuiltinParamValues;
    m_LightTypes[light] = data.type;
    SetVec(v, kShaderVecLight0Diffuse + light, data.color[0], data.color[1], data.color[2], data.color[3]);
    const Matrix4x4f& view = m_View;
    auto rotate = [&view](const float* d, float out[3])
    {
        for (int r = 0; r < 3; ++r)
            out[r] = view.Get(r, 0) * d[0] + view.Get(r, 1) * d[1] + view.Get(r, 2) * d[2];
    };
    float p[3];
    if (data.type == kGfxLightDirectional)
    {
        rotate(data.position, p);
        SetVec(v, kShaderVecLight0Position + light, -p[0], -p[1], -p[2], 0.0f);
    }
    else
    {
        rotate(data.position, p);
        SetVec(v, kShaderVecLight0Position + light, p[0] + view[12], p[1] + view[13], p[2] + view[14], 1.0f);
    }
    if (data.spotAngle > 0.0f)
    {
        float s[3];
        rotate(data.spotDirection, s);
        SetVec(v, kShaderVecLight0SpotDirection + light, -s[0], -s[1], -s[2], 0.0f);
        const float theta = data.spotAngle * (3.1415927f / 180.0f);
        const float cosHalf = std::cos(theta / 2.0f);
        const float diff = std::cos(theta / 4.0f) - cosHalf;
        SetVec(v, kShaderVecLight0Atten + light, cosHalf, diff != 0.0f ? 1.0f / diff : 1.0f, data.quadAtten,
               0.0f);
    }
    else
    {
        SetVec(v, kShaderVecLight0SpotDirection + light, 0, 0, 1, 0);
        SetVec(v, kShaderVecLight0Atten + light, -1.0f, 1.0f, data.quadAtten, 0.0f);
    }
}

void GfxDeviceGLES20::SetAmbient(const float ambient[4])
{
    Copy4(m_AmbientLight, ambient);
    SetVec(m_BuiltinParamValues, kShaderVecLightModelAmbient, ambient[0], ambient[1], ambient[2], ambient[3]);
}

void GfxDeviceGLES20::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceGLES20::DisableFog()
{
    if (m_FogParams.mode != kFogDisabled)
    {
        m_FogParams.mode = kFogDisabled;
        m_FogParams.density = 0.0f;
    }
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int)
{
    DeviceError("3D textures are not supported by OpenGLES!", 1638);
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    GLuint name = texture;
    GLES().DeleteTextures(1, &name);
    for (TextureUnit& unit : m_Units)
        if (unit.texture == texture)
            ResetUnit(unit);
}

bool GfxDeviceGLES20::IsPositionRequiredForTexGen(int unit) const
{
    if (unit >= m_TextureUnitCount || m_UserProgram)
        return false;
    return m_Units[unit].texGen == kTexGenObject || m_Units[unit].texGen == kTexGenEyeLinear;
}

bool GfxDeviceGLES20::IsNormalRequiredForTexGen(int unit) const
{
    if (unit >= m_TextureUnitCount || m_UserProgram)
        return false;
    const int t = m_Units[unit].texGen;
    return t == kTexGenSphereMap || t == kTexGenCubeReflect || t == kTexGenCubeNormal;
}

bool GfxDeviceGLES20::IsPositionRequiredForAnyTexGen() const
{
    return m_TexGenPositionMask != 0 && !m_UserProgram;
}

bool GfxDeviceGLES20::IsNormalRequiredForAnyTexGen() const
{
    return m_TexGenNormalMask != 0 && !m_UserProgram;
}

void GfxDeviceGLES20::BuildFixedFunctionKey(FixedFunctionStateGLES20& key) const
{
    key = FixedFunctionStateGLES20();
    key.textureStageCount = m_TextureUnitCount;
    for (int i = 0; i < m_TextureUnitCount; ++i)
    {
        key.colorCombiner[i] = m_Units[i].colorCombiner;
        key.alphaCombiner[i] = m_Units[i].alphaCombiner;
        key.isCubeTexture[i] = m_Units[i].dimension == kTexDimCUBE;
        key.texGenMode[i] = m_Units[i].texGen;
    }
    key.lightingOn = m_LightingOn;
    if (m_LightingOn)
    {
        key.specularOn = m_SeparateSpecular;
        bool allDirectional = true;
        for (int i = 0; i < m_LightCount && i < 8; ++i)
            allDirectional = allDirectional && m_LightTypes[i] == kGfxLightDirectional;
        key.onlyDirectionalLights = allDirectional;
        key.lightCount = int8_t(allDirectional ? m_LightCount : (m_LightCount + 3) / 4 * 4);
        if (m_ColorMaterial == kColorMatAmbientAndDiffuse)
            key.ambientAndDiffuseFromVertexColor = true;
        else if (m_ColorMaterial == kColorMatEmission)
            key.emissionFromVertexColor = true;
        else if (m_ColorMaterial != kColorMatDisabled)
            DeviceError("Unsupported color material mode", 396);
    }
    else
        key.lightCount = 0;
    key.fogMode = int8_t(m_FogParams.mode > 0 ? m_FogParams.mode : 0);
    key.alphaTestFunction = int8_t(
        (m_AlphaFunc == -1 || m_AlphaFunc == kFuncDisabled || m_AlphaFunc == kFuncAlways) ? 0 : m_AlphaFunc);
    key.useUniformColor = !m_VertexDataHasColors;
}

void GfxDeviceGLES20::UploadStateMatrices(const BuiltinMatrixParamIndex* table)
{
    const GlesApi& gl = GLES();
    const int mode = m_NormalizationMode;
    const float scale = m_BuiltinParamValues.GetVectorParam(kShaderVecScale).w;
    auto upload4 = [&gl](int location, const Matrix4x4f& m)
    { gl.UniformMatrix4fv(location, 1, GL_FALSE, m.GetPtr()); };
    if (table[0].location >= 0)
    {
        Matrix4x4f mvp;
        MultiplyMatrices4x4(&m_Projection, &m_WorldView, &mvp);
        upload4(table[0].location, mvp);
    }
    if (table[1].location >= 0)
        upload4(table[1].location, m_WorldView);
    if (table[2].location >= 0)
        upload4(table[2].location, m_World);
    if (table[3].location >= 0)
        upload4(table[3].location, m_Projection);
    if (table[4].location >= 0)
    {
        Matrix4x4f world = m_World;
        if (mode == kNormalizationScale)
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    world.Get(r, c) *= scale;
        Matrix4x4f inverse;
        if (!Matrix4x4f::InvertGeneral3D(world, inverse) && !Matrix4x4f::InvertFull(world, inverse))
            inverse.SetIdentity();
        upload4(table[4].location, inverse);
    }
    if (table[5].location >= 0)
    {
        Matrix4x4f t = m_WorldView;
        t.Transpose();
        upload4(table[5].location, t);
    }
    if (table[6].location >= 0)
    {
        Matrix4x4f inverse;
        if (!Matrix4x4f::InvertGeneral3D(m_WorldView, inverse) &&
            !Matrix4x4f::InvertFull(m_WorldView, inverse))
            inverse.SetIdentity();
        inverse.Transpose();
        upload4(table[6].location, inverse);
    }
    if (table[15].location >= 0)
    {
        float n[9];
        const float s = mode == kNormalizationScale ? scale : 1.0f;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                n[c * 3 + r] = m_WorldView.Get(r, c) * s;
        gl.UniformMatrix3fv(table[15].location, 1, GL_FALSE, n);
    }
}

void GfxDeviceGLES20::ApplyTextureMatrices(const BuiltinMatrixParamIndex* table)
{
    for (int i = 0; i < 8; ++i)
    {
        const int location = table[7 + i].location;
        if (location < 0)
            continue;
        Matrix4x4f m;
        if (i >= m_TextureUnitCount)
            m.SetIdentity();
        else
        {
            const TextureUnit& u = m_Units[i];
            switch (u.texGen)
            {
            case kTexGenDisabled:
            case kTexGenObject:
            case -1:
                if (u.identity)
                    m.SetIdentity();
                else
                    m = u.matrix;
                break;
            case kTexGenSphereMap:
            {
                const float len = ColumnLength(m_WorldView);
                const float s = len > 0.0f ? 0.5f / len : 0.5f;
                Matrix4x4f scaleBias;
                scaleBias.SetScale(Vector3f(s, s, 0.0f));
                scaleBias[12] = 0.5f;
                scaleBias[13] = 0.5f;
                Matrix4x4f w = m_WorldView;
                w[12] = w[13] = w[14] = 0.0f;
                Matrix4x4f mw;
                MultiplyMatrices4x4(&scaleBias, &w, &mw);
                MultiplyMatrices4x4(&u.matrix, &mw, &m);
                break;
            }
            case kTexGenEyeLinear:
                MultiplyMatrices4x4(&u.matrix, &m_WorldView, &m);
                break;
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
            {
                const float len = ColumnLength(m_World);
                const float inv = len > 0.0f ? 1.0f / len : 1.0f;
                m = m_WorldView;
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r)
                        m.Get(r, c) *= inv;
                m[12] = m[13] = m[14] = 0.0f;
                break;
            }
            default:
                DeviceError(FormatString("Unknown TexGen mode %d", u.texGen), 2084);
                m.SetIdentity();
                break;
            }
        }
        GLES().UniformMatrix4fv(location, 1, GL_FALSE, m.GetPtr());
    }
}

void GfxDeviceGLES20::UploadRendererProperties(GpuProgramParameters& params)
{
    const GlesApi& gl = GLES();
    const GfxRendererProperties& list = m_RendererProperties;
    for (const GfxRendererProperties::Entry& e : list.entries)
    {
        const size_t floats = e.kind == GfxRendererProperties::kMatrix ? 16 : 4;
        if (e.offset < 0 || size_t(e.offset) + floats > list.values.size())
            continue;
        const float* v = &list.values[size_t(e.offset)];
        if (e.kind == GfxRendererProperties::kVector)
        {
            const GpuProgramParameters::ValueParameter* p = params.FindVectorParam(e.nameID);
            if (!p || p->m_Index < 0)
                continue;
            switch (p->m_ColCount)
            {
            case 1:
                gl.Uniform1fv(p->m_Index, 1, v);
                break;
            case 2:
                gl.Uniform2fv(p->m_Index, 1, v);
                break;
            case 3:
                gl.Uniform3fv(p->m_Index, 1, v);
                break;
            default:
                gl.Uniform4fv(p->m_Index, 1, v);
                break;
            }
        }
        else if (e.kind == GfxRendererProperties::kMatrix)
        {
            const GpuProgramParameters::ValueParameter* p = params.FindMatrixParam(e.nameID);
            if (p && p->m_Index >= 0)
                gl.UniformMatrix4fv(p->m_Index, 1, GL_FALSE, v);
        }
    }
}

void GfxDeviceGLES20::PrepareDrawCall()
{
    UpdateWorldView();
    BuiltinShaderParamValues& v = m_BuiltinParamValues;
    if (m_LightingOn)
    {
        SetVec(v, kShaderVecFFMatEmission, m_MatEmission[0], m_MatEmission[1], m_MatEmission[2],
               m_MatEmission[3]);
        SetVec(v, kShaderVecFFMatAmbient, m_MatAmbient[0], m_MatAmbient[1], m_MatAmbient[2], m_MatAmbient[3]);
        SetVec(v, kShaderVecFFMatDiffuse, m_MatDiffuse[0], m_MatDiffuse[1], m_MatDiffuse[2], m_MatDiffuse[3]);
        SetVec(v, kShaderVecFFMatSpecular, m_MatSpecular[0], m_MatSpecular[1], m_MatSpecular[2],
               m_MatSpecular[3]);
        SetVec(v, kShaderVecFFMatShininess, m_Shininess, m_Shininess, m_Shininess, m_Shininess);
    }
    if (m_FogParams.mode >= kFogLinear)
    {
        const float* c = m_FogParams.color;
        SetVec(v, kShaderVecFFFogColor, c[0], c[1], c[2], c[3]);
        float p[4];
        GfxFogParamsToUniform(m_FogParams, p);
        SetVec(v, kShaderVecFFFogParams, p[0], p[1], p[2], p[3]);
    }
    SetVec(v, kShaderVecFFAlphaTestRef, m_AlphaRef, m_AlphaRef, m_AlphaRef, m_AlphaRef);

    const PropertySheet* sheet = m_Properties ? m_Properties : GetGlobalProperties();
    const BuiltinMatrixParamIndex* table = m_DefaultBuiltinMatrixParams;
    if (!m_UserProgram)
    {
        SetVec(v, kShaderVecFFColor, m_FFColor[0], m_FFColor[1], m_FFColor[2], m_FFColor[3]);
        for (int i = 0; i < m_TextureUnitCount; ++i)
        {
            const float* c = m_Units[i].constantColor;
            SetVec(v, kShaderVecFFTextureEnvColor0 + i, c[0], c[1], c[2], c[3]);
        }
        FixedFunctionStateGLES20 key;
        BuildFixedFunctionKey(key);
        FixedFunctionProgramGLES20* program = GetFixedFunctionProgramGLES20(key);
        if (program && program->program)
        {
            UploadProgramValuesGLES20(program->program, program->params, sheet);
            table = program->params.GetBuiltinMatrixParams();
        }
    }
    else
    {
        GlslGpuProgramGLES20* glsl = static_cast<GlslGpuProgramGLES20*>(m_UserProgram->GetGpuProgram());
        const int fog = std::max(glsl->ApplyForFog(sheet), 0);
        GpuProgramParameters& params = m_UserProgram->GetParams(fog);
        table = params.GetBuiltinMatrixParams();
        UploadRendererProperties(params);
    }
    m_RendererProperties.Clear(); // consumed by this draw, program or not
    SetCurrentBuiltinMatrixParams(0, table);
    UploadStateMatrices(table);
    ApplyTextureMatrices(table);
}

void GfxDeviceGLES20::ReleaseAllGpuResources()
{
    ReleaseAllGpuResourcesBase();
    if (m_DynamicVBO)
        m_DynamicVBO->Recreate();
    ClearFixedFunctionCachesGLES20();
    InvalidateState();
}

// Immediate mode
// ---------------------------------------------------------------------------------------------

void GfxDeviceGLES20::ImmediateBegin(int primitive)
{
    m_Immediate.primitive = primitive;
    ClearImmediateBatch();
}

void GfxDeviceGLES20::ClearImmediateBatch()
{
    m_Immediate.vertexCount = 0;
    m_Immediate.states.clear();
    m_Immediate.stateChanged = true;
}

void GfxDeviceGLES20::FlushFullImmediateBatch()
{
    const size_t n = m_Immediate.vertexCount;
    const bool whole = m_Immediate.primitive == kPrimitiveTriangles ? n % 3 == 0 : n % 4 == 0;
    if (whole || n == kImmediateCapacity)
    {
        const int primitive = m_Immediate.primitive;
        ImmediateEnd();
        ImmediateBegin(primitive);
    }
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    if (m_Immediate.vertexCount > 2043) [[unlikely]]
        FlushFullImmediateBatch();
    if (m_Immediate.stateChanged) [[unlikely]]
        PushImmediateState();
    m_Immediate.vertices[m_Immediate.vertexCount++] = ImmediatePosition{x, y, z, m_Immediate.stateIndex};
}

void GfxDeviceGLES20::PushImmediateState()
{
    m_Immediate.states.push_back(m_Immediate.current);
    m_Immediate.stateIndex = uint32_t(m_Immediate.states.size() - 1);
    m_Immediate.stateChanged = false;
}

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z)
{
    m_Immediate.current.normal[0] = x;
    m_Immediate.current.normal[1] = y;
    m_Immediate.current.normal[2] = z;
    m_Immediate.stateChanged = true;
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a)
{
    auto byte = [](float c) { return uint32_t(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    m_Immediate.current.color = byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
    m_Immediate.stateChanged = true;
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z)
{
    const int count = std::min(GetGraphicsCaps().maxTexCoords, 8);
    for (int i = 0; i < count; ++i)
    {
        m_Immediate.current.texCoords[i][0] = x;
        m_Immediate.current.texCoords[i][1] = y;
        m_Immediate.current.texCoords[i][2] = z;
    }
    m_Immediate.stateChanged = true;
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= 8)
    {
        DeviceError("Invalid unit for texcoord", 1814);
        return;
    }
    m_Immediate.current.texCoords[unit][0] = x;
    m_Immediate.current.texCoords[unit][1] = y;
    m_Immediate.current.texCoords[unit][2] = z;
    m_Immediate.stateChanged = true;
}

void GfxDeviceGLES20::ImmediateEnd()
{
    const size_t n = m_Immediate.vertexCount;
    if (n == 0)
        return;
    const GlesApi& gl = GLES();
    ResetVertexArraysGLES20();
    DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(GetDynamicVBO());
    const uint32_t bytes = uint32_t(n * sizeof(ImmediateVertexData));
    void* memory = dynamic.GetScratchBuffer(GL_ARRAY_BUFFER, bytes);
    if (!memory)
    {
        ClearImmediateBatch();
        return;
    }
    // Each vertex is its state with its own position.
    uint8_t* out = static_cast<uint8_t*>(memory);
    for (size_t i = 0; i < n; ++i)
    {
        const ImmediatePosition& p = m_Immediate.vertices[i];
        std::memcpy(out, &m_Immediate.states[p.state], sizeof(ImmediateVertexData));
        std::memcpy(out, &p, 3 * sizeof(float));
        out += sizeof(ImmediateVertexData);
    }
    const GLuint buffer = dynamic.CommitScratchBuffer(bytes);
    const uint8_t* base = buffer ? nullptr : static_cast<const uint8_t*>(memory);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    const bool quads = m_Immediate.primitive == kPrimitiveQuads;
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads ? m_Immediate.quadIndexBuffer : 0);
    const GLsizei stride = sizeof(ImmediateVertexData);
    uint32_t enabled = 0;
    auto attrib = [&](int location, int components, GLenum type, bool normalized, size_t offset)
    {
        gl.EnableVertexAttribArray(location);
        // With a buffer bound the pointer is an offset into it: no arithmetic on a null pointer.
        gl.VertexAttribPointer(location, components, type, normalized, stride,
                               reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset));
        enabled |= 1u << location;
    };
    attrib(0, 3, GL_FLOAT, false, 0);
    attrib(2, 3, GL_FLOAT, false, 12);
    attrib(1, 4, GL_UNSIGNED_BYTE, true, 24);
    const int maxAttribs = GetGraphicsCaps().maxVertexAttributes;
    for (int i = 0; i < 8 && 3 + i < maxAttribs; ++i)
        attrib(3 + i, 3, GL_FLOAT, false, 28 + 12 * i);
    SetEnabledVertexArraysGLES20(enabled);
    m_VertexDataHasColors = true;
    PrepareDrawCall();
    DrawImmediatePrimitives(m_Immediate.primitive, n, nullptr);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ResetVertexArraysGLES20();
    ClearImmediateBatch();
}
