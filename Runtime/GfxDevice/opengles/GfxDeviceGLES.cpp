/*
 * Drives the fixed-function OpenGL ES 1.1 pipeline: blending, matrices, lights, fog, texture
 * stages and immediate-mode drawing. Many setters compare their input with a cached copy and call
 * GL when it differs, so GL state changed behind the device's back has to be followed by
 * InvalidateState, which fills the caches with out-of-range values. Texture state is recorded per
 * unit by several setters, and PrepareDrawCall turns it into texture matrices just before a draw,
 * because some depend on the current world and view. Matrix code here expects GL to rest in
 * modelview mode and returns it there.
 */
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "External/hueframe/Library/FloatOrProperty.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderState.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Platform/GLES/GlesApi1.h"
#include "Runtime/GfxDevice/GfxDeviceGLESCommonImpl.h"
#include "Runtime/GfxDevice/opengles/GLESVBO.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

const Gles1Api& GLES1DeviceTraits::GL()
{
    return GLES1();
}

bool GLES1DeviceTraits::CanTargetTakeColor()
{
    return CanCurrentTargetTakeColorGLES();
}

namespace
{
const char kDeviceSource[] = "Runtime/GfxDevice/opengles/GfxDeviceGLES";

void DeviceError(const char* message, int line)
{
    LogMessage(message, 0, kDeviceSource, line, kLogModeError);
}

// Marks a blend factor that ES 1.1 does not take on that side of the equation. SetBlendState tests
// the colour factors for it and turns blending off rather than hand it to GL.
const GLenum kUnsupported = 0xFFFFFFFFu;
// Indexed by blend mode, so the order must follow that enumeration. Entry 3 is GL_SRC_COLOR in the
// destination table but a hole here, because ES 1.1 accepts the source colour as a destination
// factor only; entry 2 is the mirror case.
const GLenum kSrcFactors[kBlendModeCount] = {GL_ZERO,
                                             GL_ONE,
                                             GL_DST_COLOR,
                                             kUnsupported,
                                             GL_ONE_MINUS_DST_COLOR,
                                             GL_SRC_ALPHA,
                                             kUnsupported,
                                             GL_DST_ALPHA,
                                             GL_ONE_MINUS_DST_ALPHA,
                                             GL_SRC_ALPHA_SATURATE,
                                             GL_ONE_MINUS_SRC_ALPHA};
const GLenum kDstFactors[kBlendModeCount] = {GL_ZERO,
                                             GL_ONE,
                                             kUnsupported,
                                             GL_SRC_COLOR,
                                             kUnsupported,
                                             GL_SRC_ALPHA,
                                             GL_ONE_MINUS_SRC_COLOR,
                                             GL_DST_ALPHA,
                                             GL_ONE_MINUS_DST_ALPHA,
                                             kUnsupported,
                                             GL_ONE_MINUS_SRC_ALPHA};
// Entry 0 is also what Lookup falls back to, so an out-of-range compare function passes
// everything.
const GLenum kCompareFuncs[kFuncCount] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// ES 1.1 has no wrapping stencil operations: they saturate.
const GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE, GL_INCR,
                                             GL_DECR, GL_INVERT, GL_INCR,    GL_DECR};
const GLenum kCombinerOps[8] = {GL_REPLACE,  GL_MODULATE,    GL_ADD,      GL_ADD_SIGNED,
                                GL_SUBTRACT, GL_INTERPOLATE, GL_DOT3_RGB, GL_DOT3_RGBA};
const GLenum kCombinerSources[4] = {GL_PREVIOUS, GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR};
// The order matters: odd entries read alpha, and each even entry is followed by its alpha
// counterpart. ProgramCombiner uses this by setting bit 0 of an index, which turns 0 into 1 and 2
// into 3.
const GLenum kCombinerOperands[4] = {GL_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
                                     GL_ONE_MINUS_SRC_ALPHA};
const GLenum kFogModes[kFogModeCount] = {GL_LINEAR, GL_LINEAR, GL_EXP, GL_EXP2};
// Indexed by texture filter: 0 stays on the nearest texel and level, 1 filters within one level, 2
// also blends between two levels.
const GLenum kMipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};

template <class T> GLenum Lookup(const GLenum* table, int count, T value)
{
    // Negative or too large values take the first entry instead of reading outside the table.
    return (value >= 0 && value < count) ? table[value] : table[0];
}

bool Equal4(const float* a, const float* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

void Copy4(float* out, const float* in)
{
    std::copy(in, in + 4, out);
}

void Unknown4(float* v)
{
    // Colours are expected to be non-negative, so -1 makes the next Equal4 test fail and forces
    // the value to be sent.
    std::fill(v, v + 4, -1.0f);
}

// A combiner word's parts: bits 0-1 source B, 2-7 operand B, 8-15 operation (with bit 15: 8-9 source C,
// 10-12 operand C, 13-14 the three-argument function), 16-17 source A, 18-23 operand A, 24-31 scale.
struct CombinerWord
{
    // Example: 0x01010103 gives source B 3 (primary colour), operand B 0, operation 1 (modulate),
    // source A 1 (texture), operand A 0 and scale 1, which is texture times vertex colour. The
    // operation and the source C, operand C and function fields share bits 8 to 15, so
    // threeArguments decides which reading counts.
    explicit CombinerWord(uint32_t w)
        : sourceB(int(w & 3)), operandB(int((w >> 2) & 63)), operation(int((w >> 8) & 255)),
          threeArguments((w & 0x8000) != 0), sourceC(int((w >> 8) & 3)), operandC(int((w >> 10) & 7)),
          function(int((w >> 13) & 3)), sourceA(int((w >> 16) & 3)), operandA(int((w >> 18) & 63)),
          scale(int((w >> 24) & 255))
    {
    }
    int sourceB, operandB, operation;
    bool threeArguments;
    int sourceC, operandC, function;
    int sourceA, operandA, scale;
};

// Operations above 7 and operands above 3 have no entry in the translation tables.
bool IsCombinerWordExpressible(uint32_t word, bool alpha)
{
    const CombinerWord w(word);
    // ProgramCombiner masks operands with 3, so an operand of 4 would silently act as 0 if it were
    // let through here.
    if (w.operandA > 3 || w.operandB > 3)
        return false;
    // The operation field holds bit 15 in this case and is at least 128, so it must not reach the
    // range test below. A colour word passes with function 0 only.
    if (w.threeArguments)
        return alpha || w.function == 0;
    return w.operation <= 7;
}
} // namespace

Gles1Framebuffers GLES1DeviceTraits::Framebuffers()
{
    return Gles1Framebuffers{GLES1()};
}

GLESStateTables GLES1DeviceTraits::StateTables()
{
    // The tables have static storage, so the common code can keep these pointers as long as the
    // program runs.
    return {kCompareFuncs, kFuncCount, kStencilOps, kStencilOpCount};
}

// Explicit instantiation: the members of the common template are generated here for these traits,
// using the implementation header included above.
template class GfxDeviceGLESCommon<GLES1DeviceTraits>;

DeviceBlendStateGLES::DeviceBlendStateGLES(const BlendStateDesc& desc)
    : DeviceBlendState(desc), alphaFunc(Lookup(kCompareFuncs, kFuncCount, desc.alphaTest))
{
}

GfxDeviceGLES::GfxDeviceGLES()
{
    // Quad q with first vertex v = 4q gives (v+1, v+2, v) and (v+2, v+3, v).
    m_Immediate.quadIndices.resize(256 * 6);
    FillQuadIndicesGLES(m_Immediate.quadIndices.data(), 256);
    std::memset(&m_Immediate.current, 0, sizeof(m_Immediate.current));
    // Opaque white, so vertices sent before any ImmediateColor call are not drawn with the zeroed
    // colour.
    m_Immediate.current.color = 0xFFFFFFFFu;
    StartDevice(kGfxRendererOpenGLES);
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    ResetRenderTargetStateGLES();
}

// Changes the record only and makes no GL call. The values are chosen to match no real request, so
// the next texture, combiner or bias set on the unit goes through to GL.
void GfxDeviceGLES::ResetUnit(TextureUnit& unit)
{
    unit.texture = TextureID(-1);
    unit.colorCombiner = 0xFFFFFFFFu;
    unit.alphaCombiner = 0xFFFFFFFFu;
    unit.texGen = -1;
    unit.matrix.SetIdentity();
    unit.bias = 1000000.0f;
    unit.identity = true;
    unit.identityLoaded = false;
    unit.enabled = false;
    unit.needsPositions = false;
    unit.needsNormals = false;
}

// Brings cache and GL back in step. A few GL switches are turned off outright; for the rest the
// cache gets a value meaning unknown, so the next setter call sends its state whatever GL holds.
void GfxDeviceGLES::InvalidateState()
{
    const Gles1Api& gl = GLES1();
    const int units = std::clamp(GetGraphicsCaps().maxTexUnits, 1, int(kMaxSupportedTextureUnits));
    for (int i = 0; i < kMaxSupportedTextureUnits; ++i)
    {
        ResetUnit(m_Units[i]);
        // Records exist for every supported unit, but GL is touched only for those the hardware
        // has: selecting a higher unit is a GL error and would leave the previous one active.
        if (i < units)
        {
            gl.ActiveTexture(GL_TEXTURE0 + i);
            gl.Disable(GL_TEXTURE_2D);
        }
    }
    gl.ActiveTexture(GL_TEXTURE0);
    // Written directly because the raw ActiveTexture calls above bypass the cached unit number.
    m_ActiveUnit = 0;

    m_DepthFunc = m_DepthWrite = -1;
    m_BlendEnabled = m_SrcBlend = m_DstBlend = m_SrcBlendAlpha = m_DstBlendAlpha = -1;
    m_AlphaFunc = -1;
    m_AlphaRef = -1.0f;
    m_CullMode = -1;
    m_DepthBiasFactor = m_DepthBiasUnits = -1000.0f;
    m_ColorMask = -1;
    m_ScissorEnabled = -1;
    m_NormalizationMode = -1;
    m_LightingOn = -1;
    gl.Disable(GL_LIGHTING);
    m_ColorMaterial = -1;
    Unknown4(m_MatAmbient);
    Unknown4(m_MatDiffuse);
    Unknown4(m_MatSpecular);
    Unknown4(m_MatEmission);
    m_Shininess = -1.0f;
    Unknown4(m_SceneAmbient);
    Unknown4(m_Color);
    for (int i = 0; i < 8; ++i)
    {
        m_LightEnabled[i] = -1;
        m_LightQuadAtten[i] = -1.0f;
        // Must differ from -1, which SetLight stores for a light without a cone; otherwise the
        // first such light would never get its cutoff sent.
        m_LightSpotAngle[i] = -1000.0f;
        if (i < GetGraphicsCaps().maxLights)
            gl.Disable(GL_LIGHT0 + i);
    }
    m_TransformMirrors = false;
    m_UserBackface = false;
    // Comes after both winding flags are cleared, so the front face is set from the reset values.
    SetFrontFace();

    m_FogParams.mode = kFogDisabled;
    Unknown4(m_FogParams.color);
    m_FogParams.start = m_FogParams.end = -1.0f;
    m_FogParams.density = 0.0f;
    gl.Fogf(GL_FOG_DENSITY, 0.0f);
    gl.Disable(GL_FOG);
    gl.Hint(GL_FOG_HINT, GL_NICEST);
    gl.LightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);

    m_TexGenPositionMask = m_TexGenNormalMask = 0;
    // Only the device's copies become identity here; GL's own matrices change with the next matrix
    // setter.
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    std::fill(m_Viewport, m_Viewport + 4, 0);
    std::fill(m_Scissor, m_Scissor + 4, 0);
    m_LastCombiners = nullptr;
    m_LastCombinerSheet = nullptr;

    delete m_DynamicVBO;
    m_DynamicVBO = nullptr;
    ResetVertexArraysGLES();
}

void GfxDeviceGLES::InvalidateCombinerCache()
{
    // Forgetting the last handle and sheet makes SetTextureCombiners go through all units again
    // instead of returning early.
    m_LastCombiners = nullptr;
    m_LastCombinerSheet = nullptr;
}

// State objects
// ---------------------------------------------------------------------------------------------------------

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (!TakeBlendState(state, alphaRef))
        return;
    const Gles1Api& gl = GLES1();
    const BlendStateDesc& d = state->sourceState;
    // Bits 0 to 3 of the write mask are the colour channels. A target that cannot take colour gets
    // mask 0 whatever the state asks for.
    ApplyColorMask(CanCurrentTargetTakeColorGLES() ? int(d.renderTargetWriteMask & 15) : 0);

    const GLenum src = Lookup(kSrcFactors, kBlendModeCount, d.srcBlend);
    const GLenum dst = Lookup(kDstFactors, kBlendModeCount, d.dstBlend);
    const GLenum srcA = Lookup(kSrcFactors, kBlendModeCount, d.srcBlendAlpha);
    const GLenum dstA = Lookup(kDstFactors, kBlendModeCount, d.dstBlendAlpha);
    if (dst == kUnsupported || src == kUnsupported)
    {
        if (dst == kUnsupported)
            DeviceError("Blend mode not supported by OpenGLES! Check destination factor", 706);
        else
            DeviceError("Blend mode not supported by OpenGLES! Check source factor", 710);
        // The factors are not sent and their cache is left alone, so it still describes what GL
        // holds when blending comes back.
        ApplyBlendEnabled(false);
    }
    else if (src == GL_ONE && dst == GL_ZERO && srcA == GL_ONE && dstA == GL_ZERO)
        ApplyBlendEnabled(false);
    else
    {
        // Sent only on a change. Turning blending off elsewhere does not clear these cached
        // factors, since GL keeps its factors while blending is disabled.
        if (int(src) != m_SrcBlend || int(dst) != m_DstBlend || int(srcA) != m_SrcBlendAlpha ||
            int(dstA) != m_DstBlendAlpha)
        {
            // This call has a single pair of factors for colour and alpha together. The alpha pair
            // serves to detect a change and to decide whether blending can be off.
            gl.BlendFunc(src, dst);
            m_SrcBlend = int(src);
            m_DstBlend = int(dst);
            m_SrcBlendAlpha = int(srcA);
            m_DstBlendAlpha = int(dstA);
        }
        ApplyBlendEnabled(true);
    }

    // The function in effect comes from both the state and the reference value, so the same state
    // may need a new GL call when alphaRef alone changes.
    const int func = GetAppliedAlphaFunc(d.alphaTest, alphaRef);
    if (func != m_AlphaFunc || alphaRef != m_AlphaRef)
    {
        // A disabled test is switched off rather than set to GL_ALWAYS, and the reference is still
        // cached below so that a repeat costs nothing.
        if (func == kFuncDisabled)
            gl.Disable(GL_ALPHA_TEST);
        else
        {
            gl.AlphaFunc(Lookup(kCompareFuncs, kFuncCount, func), alphaRef);
            gl.Enable(GL_ALPHA_TEST);
        }
        m_AlphaFunc = func;
        m_AlphaRef = alphaRef;
    }
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    if (!TakeDepthState(state))
        return;
    const int compare = state->sourceState.depthFunc;
    // The compare function was translated when the state was created. The cast needs every depth
    // state given to this device to be a GLESDepthState.
    ApplyDepth(compare, compare == kFuncDisabled, static_cast<const GLESDepthState*>(state)->depthFunc,
               state->sourceState.depthWrite);
}

// Matrices
// ---------------------------------------------------------------------------------------------------------

void GfxDeviceGLES::LoadModelView()
{
    // GL has one modelview matrix, so world and view are multiplied here, view on the left: a
    // vertex goes through world first. The matrix mode is not set, so modelview must already be
    // selected.
    Matrix4x4f worldView;
    MultiplyMatrices4x4(&m_View, &m_World, &worldView);
    GLES1().LoadMatrixf(worldView.GetPtr());
}

void GfxDeviceGLES::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World.GetPtr(), matrix, sizeof(float) * 16);
    LoadModelView();
}

void GfxDeviceGLES::SetViewMatrix(const float matrix[16])
{
    const Gles1Api& gl = GLES1();
    // Selected explicitly, so this call works from any matrix mode and leaves modelview current
    // for later SetWorldMatrix calls.
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadMatrixf(matrix);
    // The view alone was loaded, which equals view times an identity world. Keeping the old world
    // here would make m_World disagree with GL, so the world matrix has to be set after the view.
    m_World.SetIdentity();
    std::memcpy(m_View.GetPtr(), matrix, sizeof(float) * 16);
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    const Gles1Api& gl = GLES1();
    m_Projection = matrix;
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadMatrixf(matrix.GetPtr());
    // LoadModelView relies on this: without it the next world matrix would overwrite the
    // projection.
    gl.MatrixMode(GL_MODELVIEW);
}

void GfxDeviceGLES::GetWorldViewMatrix(Matrix4x4f& outMatrix) const
{
    // Read back from GL instead of multiplied from m_View and m_World, so the result is whatever
    // was last loaded.
    GLES1().GetFloatv(GL_MODELVIEW_MATRIX, outMatrix.GetPtr());
}

void GfxDeviceGLES::SetNormalizationBackface(int mode, bool backface)
{
    if (mode != m_NormalizationMode)
    {
        const Gles1Api& gl = GLES1();
        if (mode == kNormalizationDisabled)
        {
            gl.Disable(GL_NORMALIZE);
            gl.Disable(GL_RESCALE_NORMAL);
        }
        else if (mode == kNormalizationScale)
        {
            // Rescaling corrects normals by one factor taken from the matrix, which is enough for
            // uniform scale and cheaper than GL_NORMALIZE, which brings each normal to unit
            // length. At most one of the two is left on.
            gl.Enable(GL_RESCALE_NORMAL);
            gl.Disable(GL_NORMALIZE);
        }
        else
        {
            gl.Enable(GL_NORMALIZE);
            gl.Disable(GL_RESCALE_NORMAL);
        }
        m_NormalizationMode = mode;
    }
    // A mirroring transform reverses the winding of triangles, so the front face has to flip with
    // it or culling would drop the wrong side.
    if (backface != m_TransformMirrors)
    {
        m_TransformMirrors = backface;
        SetFrontFace();
    }
}

// Lighting, material, colour
// ---------------------------------------------------------------------------------------------------------

void GfxDeviceGLES::SetFFLighting(bool on, bool, int colorMaterial)
{
    const Gles1Api& gl = GLES1();
    const int lighting = on ? 1 : 0;
    if (lighting != m_LightingOn)
    {
        if (on)
            gl.Enable(GL_LIGHTING);
        else
            gl.Disable(GL_LIGHTING);
        m_LightingOn = lighting;
    }
    if (colorMaterial != m_ColorMaterial)
    {
        // An unsupported mode is reported but still enables colour material below, where ES 1.1
        // makes ambient and diffuse follow the vertex colour.
        if (colorMaterial != kColorMatDisabled && colorMaterial != kColorMatAmbientAndDiffuse)
            DeviceError("Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!",
                        1084);
        if (colorMaterial != kColorMatDisabled)
            gl.Enable(GL_COLOR_MATERIAL);
        else
        {
            gl.Disable(GL_COLOR_MATERIAL);
            // While colour material was on, GL replaced these two with vertex colours, so the
            // cached values no longer describe GL and must be sent again.
            Unknown4(m_MatAmbient);
            Unknown4(m_MatDiffuse);
        }
        m_ColorMaterial = colorMaterial;
    }
}

void GfxDeviceGLES::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emission[4], float shininess)
{
    const Gles1Api& gl = GLES1();
    // Sends one material colour if it differs from its cache. Comparing and caching happen after
    // alpha is forced, so a change in an ignored alpha causes no GL call.
    auto send = [&gl](float* cache, const float* value, GLenum name, bool opaque)
    {
        // The alpha of a lit vertex comes from the diffuse material, so diffuse alone keeps the
        // caller's alpha and the others get 1.
        float v[4] = {value[0], value[1], value[2], opaque ? 1.0f : value[3]};
        if (Equal4(cache, v))
            return;
        gl.Materialfv(GL_FRONT_AND_BACK, name, v);
        Copy4(cache, v);
    };
    send(m_MatAmbient, ambient, GL_AMBIENT, true);
    send(m_MatDiffuse, diffuse, GL_DIFFUSE, false);
    send(m_MatSpecular, specular, GL_SPECULAR, true);
    send(m_MatEmission, emission, GL_EMISSION, true);
    if (shininess != m_Shininess)
    {
        // Maps 0 to 1 onto GL's exponent range of 0 to 128, so 0.5 becomes 64. The clamp matters
        // because GL rejects values outside that range; the cache keeps the unclamped input.
        gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(shininess, 0.0f, 1.0f) * 128.0f);
        m_Shininess = shininess;
    }
    // Colours that follow the vertex colour are not known to GL's material any more.
    if (m_ColorMaterial == kColorMatEmission)
        Unknown4(m_MatEmission);
    else if (m_ColorMaterial == kColorMatDisabled || m_ColorMaterial == kColorMatAmbientAndDiffuse)
    {
        Unknown4(m_MatAmbient);
        Unknown4(m_MatDiffuse);
    }
}

void GfxDeviceGLES::SetColor(const float color[4])
{
    if (Equal4(m_Color, color))
        return;
    GLES1().Color4f(color[0], color[1], color[2], color[3]);
    Copy4(m_Color, color);
    // Immediate vertices carry their own colour array, which takes the place of GL's current
    // colour, so the new colour must reach that path too.
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES::DisableLights(int startLight)
{
    const Gles1Api& gl = GLES1();
    static const float kBlack[4] = {0, 0, 0, 0};
    // The light caches have eight entries, whatever number the hardware reports.
    const int count = std::min(GetGraphicsCaps().maxLights, 8);
    for (int i = std::max(startLight, 0); i < count; ++i)
    {
        // Skips lights known to be off. After InvalidateState the entry is -1, so the light is
        // still switched off once here.
        if (m_LightEnabled[i] == 0)
            continue;
        gl.Lightfv(GL_LIGHT0 + i, GL_DIFFUSE, kBlack);
        gl.Disable(GL_LIGHT0 + i);
        m_LightEnabled[i] = 0;
    }
}

void GfxDeviceGLES::SetLight(int light, const GfxVertexLight& data)
{
    // A light beyond the hardware or cache limit is ignored without an error.
    if (light < 0 || light >= std::min(GetGraphicsCaps().maxLights, 8))
        return;
    const Gles1Api& gl = GLES1();
    const GLenum name = GL_LIGHT0 + light;
    if (m_LightEnabled[light] != 1)
    {
        gl.Enable(name);
        m_LightEnabled[light] = 1;
    }
    const bool directional = data.type == kGfxLightDirectional;
    // A directional light shines along its direction: GL wants the direction towards the light.
    const float position[4] = {directional ? -data.position[0] : data.position[0],
                               directional ? -data.position[1] : data.position[1],
                               directional ? -data.position[2] : data.position[2], directional ? 0.0f : 1.0f};
    // Sent on every call and not cached: GL transforms the position by the modelview matrix
    // current at this moment, so equal numbers can mean another place after a matrix change. With
    // w = 0 translation has no effect, which suits a direction.
    gl.Lightfv(name, GL_POSITION, position);
    const bool spot = data.spotAngle > 0.0f;
    if (spot)
    {
        const float direction[4] = {data.spotDirection[0], data.spotDirection[1], data.spotDirection[2],
                                    0.0f};
        // Also transformed by the modelview at the time of the call, so it is sent each time for a
        // spot light.
        gl.Lightfv(name, GL_SPOT_DIRECTION, direction);
    }
    static const float kBlack[4] = {0, 0, 0, 0};
    gl.Lightfv(name, GL_DIFFUSE, data.color);
    gl.Lightfv(name, GL_SPECULAR, data.color);
    // Lights add no ambient of their own; the ambient term comes from SetAmbient.
    gl.Lightfv(name, GL_AMBIENT, kBlack);
    // With constant 1 and GL's default linear factor of 0 the light fades as 1 / (1 + q * d * d).
    // For q = 0.25 at distance 2 that leaves one half.
    if (data.quadAtten != m_LightQuadAtten[light])
    {
        gl.Lightf(name, GL_CONSTANT_ATTENUATION, 1.0f);
        gl.Lightf(name, GL_QUADRATIC_ATTENUATION, data.quadAtten);
        m_LightQuadAtten[light] = data.quadAtten;
    }
    // -1 stands for no cone, so going from spot to point light and back counts as a change.
    const float angle = spot ? data.spotAngle : -1.0f;
    if (angle != m_LightSpotAngle[light])
    {
        if (!spot)
            gl.Lightf(name, GL_SPOT_CUTOFF, 180.0f);
        else
        {
            // GL wants the half angle. A spot angle of 60 gives cutoff 30 and exponent 18 - 6 =
            // 12, and a narrower cone gets a sharper falloff. The angle must not exceed 180, where
            // the cutoff reaches GL's limit of 90 and the exponent reaches 0.
            gl.Lightf(name, GL_SPOT_CUTOFF, angle / 2.0f);
            gl.Lightf(name, GL_SPOT_EXPONENT, 18.0f - angle * 0.1f);
        }
        m_LightSpotAngle[light] = angle;
    }
}

void GfxDeviceGLES::SetAmbient(const float ambient[4])
{
    if (Equal4(m_SceneAmbient, ambient))
        return;
    GLES1().LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    Copy4(m_SceneAmbient, ambient);
}

void GfxDeviceGLES::EnableFog(const GfxFogParams& fog)
{
    const Gles1Api& gl = GLES1();
    // GL_FOG is enabled only on a mode change. That is enough because DisableFog and
    // InvalidateState both set the cached mode to kFogDisabled, so the first real mode afterwards
    // arrives here.
    if (fog.mode != m_FogParams.mode)
    {
        gl.Fogf(GL_FOG_MODE, float(Lookup(kFogModes, kFogModeCount, fog.mode)));
        gl.Enable(GL_FOG);
        m_FogParams.mode = fog.mode;
    }
    if (fog.start != m_FogParams.start)
    {
        gl.Fogf(GL_FOG_START, fog.start);
        m_FogParams.start = fog.start;
    }
    if (fog.end != m_FogParams.end)
    {
        gl.Fogf(GL_FOG_END, fog.end);
        m_FogParams.end = fog.end;
    }
    if (fog.density != m_FogParams.density)
    {
        gl.Fogf(GL_FOG_DENSITY, fog.density);
        m_FogParams.density = fog.density;
    }
    if (!Equal4(fog.color, m_FogParams.color))
    {
        gl.Fogfv(GL_FOG_COLOR, fog.color);
        Copy4(m_FogParams.color, fog.color);
    }
}

void GfxDeviceGLES::DisableFog()
{
    if (m_FogParams.mode == kFogDisabled)
        return;
    const Gles1Api& gl = GLES1();
    gl.Fogf(GL_FOG_DENSITY, 0.0f);
    gl.Disable(GL_FOG);
    m_FogParams.mode = kFogDisabled;
    // Follows the zero density sent above; otherwise EnableFog with the former density would find
    // no change and leave GL at 0. Start, end and colour stay cached because GL keeps them while
    // fog is off.
    m_FogParams.density = 0.0f;
}

// Scissor
// ---------------------------------------------------------------------------------------------------------

void GfxDeviceGLES::DisableScissor()
{
    if (m_ScissorEnabled == 1)
    {
        GLES1().Disable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 0;
    }
}

// Texture stages
// ---------------------------------------------------------------------------------------------------------

TextureCombinersHandle GfxDeviceGLES::CreateTextureCombiners(int count, const PassTextureStage* stages,
                                                             const PropertySheet* properties, bool)
{
    // Zero stages are valid even with a null array; a null array with a positive count is not.
    if (count < 0 || count > GetGraphicsCaps().maxTexUnits || (count > 0 && !stages))
        return nullptr;
    // Every stage is checked before anything is allocated, so a null result means the pass cannot
    // be drawn with these units and there is nothing to free.
    for (int i = 0; i < count; ++i)
    {
        const PassTextureStage& stage = stages[i];
        if (!IsCombinerWordExpressible(stage.colorCombiner, false) ||
            !IsCombinerWordExpressible(stage.alphaCombiner, true))
            return nullptr;
        int dimension = -1, texGen = -1;
        LookupTextureInfo(properties, FastPropertyName(stage.textureProperty), dimension, texGen);
        // A dimension still at -1 is let through; one that is known but unsupported rejects the
        // whole set.
        if (dimension != -1 && !IsTextureDimensionSupported(dimension))
            return nullptr;
    }
    TextureCombinersGLES* combiners = new TextureCombinersGLES;
    combiners->count = count;
    // The handle keeps the stages pointer itself, not a copy of the array, so the stages must
    // outlive it. The caller owns the handle and gives it back through DeleteTextureCombiners.
    combiners->stages = stages;
    return combiners;
}

void GfxDeviceGLES::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    // A later allocation may get the same address. If the cache still held it, SetTextureCombiners
    // would take the new handle for the old one and skip programming it.
    if (combiners == m_LastCombiners)
        InvalidateCombinerCache();
    delete combiners;
    combiners = nullptr;
}

// Programs the combiner of one unit from its two packed words, leaving out a word that is already
// loaded. The unit must be the active one, since texture environment calls carry no unit number.
void GfxDeviceGLES::ProgramCombiner(int unit, uint32_t colorWord, uint32_t alphaWord)
{
    const Gles1Api& gl = GLES1();
    TextureUnit& u = m_Units[unit];
    auto program = [&gl](uint32_t word, bool alpha)
    {
        const CombinerWord w(word);
        const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
        const GLenum sources[3] = {GLenum(alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB),
                                   GLenum(alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB),
                                   GLenum(alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
        const GLenum operands[3] = {GLenum(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                                    GLenum(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                                    GLenum(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
        // Alpha combiners accept only operands that read alpha. Setting bit 0 of the index turns
        // GL_SRC_COLOR into GL_SRC_ALPHA and its inverse into the inverse alpha.
        const int force = alpha ? 1 : 0;
        gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        if (w.threeArguments)
            gl.TexEnvi(GL_TEXTURE_ENV, combine, GL_INTERPOLATE);
        else
            gl.TexEnvi(GL_TEXTURE_ENV, combine, GLint(kCombinerOps[w.operation & 7]));
        // Source A becomes argument 0 and source B argument 1. The order counts for subtraction (A
        // - B) and interpolation (A * C + B * (1 - C)).
        gl.TexEnvi(GL_TEXTURE_ENV, sources[0], GLint(kCombinerSources[w.sourceA]));
        gl.TexEnvi(GL_TEXTURE_ENV, operands[0], GLint(kCombinerOperands[(w.operandA & 3) | force]));
        gl.TexEnvi(GL_TEXTURE_ENV, sources[1], GLint(kCombinerSources[w.sourceB]));
        gl.TexEnvi(GL_TEXTURE_ENV, operands[1], GLint(kCombinerOperands[(w.operandB & 3) | force]));
        if (w.threeArguments)
        {
            gl.TexEnvi(GL_TEXTURE_ENV, sources[2], GLint(kCombinerSources[w.sourceC]));
            // The blend weight is read from alpha for colour words too: operand C 0 selects
            // GL_SRC_ALPHA and 2 its inverse.
            gl.TexEnvi(GL_TEXTURE_ENV, operands[2], GLint(kCombinerOperands[(w.operandC & 3) | 1]));
        }
        // GL accepts scales of 1, 2 and 4 only, so the top byte of the word must be one of these.
        gl.TexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, float(w.scale));
    };
    if (colorWord != u.colorCombiner)
    {
        program(colorWord, false);
        u.colorCombiner = colorWord;
        const CombinerWord w(colorWord);
        if (!w.threeArguments && (w.operation == 6 || w.operation == 7))
        {
            // The dot products write all four channels: the alpha word is not programmed.
            u.alphaCombiner = alphaWord;
            return;
        }
    }
    if (alphaWord != u.alphaCombiner)
    {
        program(alphaWord, true);
        u.alphaCombiner = alphaWord;
    }
}

void GfxDeviceGLES::SetTextureCombiners(TextureCombinersHandle handle, const PropertySheet* properties)
{
    // Valid only while the same sheet's contents and the units are unchanged;
    // InvalidateCombinerCache is the way to force a full pass.
    if (IsCombinerCachingActive() && handle == m_LastCombiners && properties == m_LastCombinerSheet)
        return;
    m_LastCombiners = handle;
    m_LastCombinerSheet = properties;
    const Gles1Api& gl = GLES1();
    const TextureCombinersGLES* combiners = static_cast<const TextureCombinersGLES*>(handle);
    const int count = combiners ? combiners->count : 0;
    const int units = std::clamp(GetGraphicsCaps().maxTexUnits, 1, int(kMaxSupportedTextureUnits));
    for (int i = 0; i < units; ++i)
    {
        if (i >= count)
        {
            // Units past the last stage are switched off, so textures of an earlier pass do not
            // leak into this one. A null handle has count 0 and switches off all units.
            for (int j = i; j < units; ++j)
            {
                TextureUnit& u = m_Units[j];
                if (!u.enabled)
                    continue;
                SetActiveTextureUnit(j);
                gl.Disable(GL_TEXTURE_2D);
                u.enabled = false;
                UpdateTexGenMasks(j);
            }
            break;
        }
        const PassTextureStage& stage = combiners->stages[i];
        if (TexEnv* env = GetStageTexEnv(stage, properties))
            ApplyTextureUnit(i, env->MakeUnitDescription(i, properties));
        // Selected again after the texture was applied, so the environment calls below reach unit
        // i whatever unit that step left active.
        SetActiveTextureUnit(i);
        if (stage.hasConstantColor)
        {
            // Resolved against the sheet at this point, which is why the early return above
            // compares the sheet as well as the handle.
            const Vector4f c = stage.constantColor.Resolve(properties);
            const float color[4] = {c.x, c.y, c.z, c.w};
            gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color);
        }
        ProgramCombiner(i, stage.colorCombiner, stage.alphaCombiner);
    }
    SetActiveTextureUnit(0);
}

void GfxDeviceGLES::UpdateTexGenMasks(int unit)
{
    // Keeps one bit per unit in each mask, so unit 2 owns bit value 4. A unit counts only while it
    // is enabled, so this must run after a change to the enabled flag or to the needs flags.
    const TextureUnit& u = m_Units[unit];
    const uint32_t bit = 1u << unit;
    const bool positions = u.enabled && u.needsPositions;
    const bool normals = u.enabled && u.needsNormals;
    m_TexGenPositionMask = positions ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = normals ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

void GfxDeviceGLES::SetTexture(int unit, TextureID texture, int)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    // Selected before the early return on purpose: SetTextureParams relies on the unit being
    // active even when the texture was already bound.
    SetActiveTextureUnit(unit);
    TextureUnit& u = m_Units[unit];
    // A disabled unit goes on even with the same texture name, because GL_TEXTURE_2D has to be
    // enabled again.
    if (u.enabled && u.texture == texture)
        return;
    const Gles1Api& gl = GLES1();
    gl.Enable(GL_TEXTURE_2D);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    u.enabled = true;
    u.texture = texture;
    UpdateTexGenMasks(unit);
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                     bool hasMipMap)
{
    // Texture parameters apply to the texture bound on the active unit, so it is bound to unit 0
    // first. This replaces whatever unit 0 had.
    SetTexture(0, texture, dimension);
    const Gles1Api& gl = GLES1();
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasAnisoFilter)
        gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                         float(std::min(anisoLevel, caps.maxAnisoLevel)));
    const GLint wrapMode = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                     filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR);
    GLint min;
    // Without mipmaps the minification filter must not name a mipmap mode: GL would treat the
    // texture as incomplete and draw as if texturing were off.
    if (hasMipMap)
        min = GLint(kMipFilters[std::clamp(filter, 0, 2)]);
    else
        min = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

void GfxDeviceGLES::SetTextureBias(int unit, float bias)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    TextureUnit& u = m_Units[unit];
    if (bias != u.bias && GetGraphicsCaps().hasMipLevelBias)
    {
        SetActiveTextureUnit(unit);
        GLES1().TexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, bias);
    }
    // Recorded even when the hardware has no bias support and nothing was sent.
    u.bias = bias;
}

void GfxDeviceGLES::SetTextureTransform(int unit, int, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    TextureUnit& u = m_Units[unit];
    // Nothing is sent to GL here. The matrix is only recorded, since generated coordinates also
    // need the world and view in effect at the draw.
    u.texGen = texGen;
    u.identity = identity || !matrix;
    if (u.identity)
        u.matrix.SetIdentity();
    else
        std::memcpy(u.matrix.GetPtr(), matrix, sizeof(float) * 16);
    // Object and eye-linear modes use the vertex position as texture coordinate, and sphere
    // mapping uses the normal. The masks built from these flags tell which units need such an
    // input.
    u.needsPositions = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    u.needsNormals = texGen == kTexGenSphereMap;
    UpdateTexGenMasks(unit);
}

bool GfxDeviceGLES::IsPositionRequiredForTexGen(int unit) const
{
    return unit >= 0 && unit < kMaxSupportedTextureUnits && m_Units[unit].enabled &&
           m_Units[unit].needsPositions;
}

bool GfxDeviceGLES::IsNormalRequiredForTexGen(int unit) const
{
    return unit >= 0 && unit < kMaxSupportedTextureUnits && m_Units[unit].enabled &&
           m_Units[unit].needsNormals;
}

// Loads the texture matrix of each enabled unit. Must run after the last change to matrices,
// textures or texture transforms and before the draw. Coordinate generation is done with these
// matrices: positions or normals go in as coordinates and the matrix turns them into the wanted
// ones.
void GfxDeviceGLES::PrepareDrawCall()
{
    const Gles1Api& gl = GLES1();
    bool selected = false;
    // Switches to texture matrix mode at the first load only, so a draw with nothing to load never
    // touches the mode.
    auto select = [&]()
    {
        if (!selected)
            gl.MatrixMode(GL_TEXTURE);
        selected = true;
    };
    for (int i = 0; i < kMaxSupportedTextureUnits; ++i)
    {
        TextureUnit& u = m_Units[i];
        if (!u.enabled)
            continue;
        // Each unit has its own texture matrix, and a load goes to the active unit.
        SetActiveTextureUnit(i);
        switch (u.texGen)
        {
        case kTexGenSphereMap:
        {
            Matrix4x4f m;
            MultiplyMatrices4x4(&m_View, &m_World, &m);
            // Normals are directions, so the translation of the world-view matrix is dropped.
            m[12] = m[13] = m[14] = 0.0f;
            // Length of the first column, which is the scale of the x axis; it stands for all
            // axes, so uniform scale is assumed. A scale of 2 gives s = 0.25, and a normal facing
            // right becomes 2 * 0.25 + 0.5 = 1. A zero column falls back to 0.5 instead of
            // dividing by zero.
            const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
            const float s = length > 0.0f ? 0.5f / length : 0.5f;
            Matrix4x4f scaleBias;
            scaleBias.SetScale(Vector3f(s, s, 0.0f));
            // Together with s this maps eye-space normal components from -1..1 to the 0..1 range
            // of the texture.
            scaleBias[12] = 0.5f;
            scaleBias[13] = 0.5f;
            Matrix4x4f sm, result;
            MultiplyMatrices4x4(&scaleBias, &m, &sm);
            // The unit's own matrix is applied last, to coordinates that are already in texture
            // space.
            MultiplyMatrices4x4(&u.matrix, &sm, &result);
            select();
            gl.LoadMatrixf(result.GetPtr());
            u.identityLoaded = false;
            break;
        }
        case kTexGenEyeLinear:
        {
            Matrix4x4f worldView, result;
            // Takes the object-space position to eye space first; the unit's matrix then maps eye
            // space to texture space.
            MultiplyMatrices4x4(&m_View, &m_World, &worldView);
            MultiplyMatrices4x4(&u.matrix, &worldView, &result);
            select();
            gl.LoadMatrixf(result.GetPtr());
            u.identityLoaded = false;
            break;
        }
        case kTexGenCubeReflect:
        case kTexGenCubeNormal:
            select();
            gl.LoadIdentity();
            DeviceError("TexGen cube modes are not supported by OpenGLES!", 2092);
            u.identityLoaded = false;
            break;
        default:
            // Covers plain coordinates and object-space generation, where the recorded matrix is
            // enough. An identity that is already loaded is skipped; another matrix is loaded at
            // every draw, as no copy of the loaded one is kept for comparison.
            if (u.identity && u.identityLoaded)
                break;
            select();
            if (u.identity)
                gl.LoadIdentity();
            else
                gl.LoadMatrixf(u.matrix.GetPtr());
            // Remembers the load only for identity, so going from a real matrix back to identity
            // reloads once and is then skipped.
            u.identityLoaded = u.identity;
            break;
        }
    }
    if (selected)
        gl.MatrixMode(GL_MODELVIEW);
}

// Programs, buffers, frames
// ---------------------------------------------------------------------------------------------------------

void GfxDeviceGLES::SetShaders(ProgramVariant* vertexProgram, ProgramVariant* fragmentProgram,
                               const PropertySheet*)
{
    // Null for both programs is the normal fixed-function case and passes silently.
    if (vertexProgram || fragmentProgram)
        DeviceError("Shaders are not supported by OpenGLES!", 1382);
}

void GfxDeviceGLES::DestroySubProgram(ProgramVariant* program)
{
    delete program;
}

void GfxDeviceGLES::UploadTextureCube(TextureID, const uint8_t*, int, int, int, int, int)
{
    DeviceError("Cube textures are not supported by OpenGLES!", 1687);
}

void GfxDeviceGLES::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int)
{
    DeviceError("3D textures are not supported by OpenGLES!", 1692);
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    GLuint name = texture;
    GLES1().DeleteTextures(1, &name);
    // GL may hand the deleted name out again. A unit still recording it would make SetTexture
    // believe the new texture is bound and skip the bind.
    for (TextureUnit& unit : m_Units)
        if (unit.texture == texture)
            ResetUnit(unit);
}

void GfxDeviceGLES::ReleaseAllGpuResources()
{
    ReleaseAllGpuResourcesBase();
    // Comes after the release, so the caches do not go on naming objects that are gone.
    InvalidateState();
}

// Immediate mode
// ---------------------------------------------------------------------------------------------------------

void GfxDeviceGLES::ImmediateBegin(int primitive)
{
    m_Immediate.primitive = primitive;
    // Only the vertices are dropped. The current colour, normal and texture coordinates carry over
    // to the next primitive.
    m_Immediate.vertices.clear();
}

void GfxDeviceGLES::ImmediateVertex(float x, float y, float z)
{
    const size_t n = m_Immediate.vertices.size();
    // Flushes a long run in batches. The first count over 251 that divides by 3 or by 4 is 252 in
    // both cases, so triangles, quads (63 of them) and line pairs are cut between whole
    // primitives, inside the 256 quads the index table covers.
    if (n > 251 && n % (m_Immediate.primitive == kPrimitiveTriangles ? 3 : 4) == 0)
    {
        // Saved and passed on so that the new batch continues with the same primitive type.
        const int primitive = m_Immediate.primitive;
        ImmediateEnd();
        ImmediateBegin(primitive);
    }
    m_Immediate.current.vertex[0] = x;
    m_Immediate.current.vertex[1] = y;
    m_Immediate.current.vertex[2] = z;
    // Stores a copy of all current attributes, so normal, colour and texture coordinates must be
    // set before the vertex they belong to.
    m_Immediate.vertices.push_back(m_Immediate.current);
}

void GfxDeviceGLES::ImmediateNormal(float x, float y, float z)
{
    m_Immediate.current.normal[0] = x;
    m_Immediate.current.normal[1] = y;
    m_Immediate.current.normal[2] = z;
}

void GfxDeviceGLES::ImmediateColor(float r, float g, float b, float a)
{
    // Clamps, then truncates: 0.5 becomes 127. Red goes into the lowest byte, so (1, 0.5, 0, 1)
    // packs to 0xFF007FFF, which little-endian memory holds in the red, green, blue, alpha order
    // the colour array reads.
    auto byte = [](float c) { return uint32_t(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    m_Immediate.current.color = byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

void GfxDeviceGLES::ImmediateTexCoordAll(float x, float y, float)
{
    // Sets all units alike. The third coordinate is dropped because the vertex holds two per unit.
    for (auto& t : m_Immediate.current.texCoords)
    {
        t[0] = x;
        t[1] = y;
    }
}

void GfxDeviceGLES::ImmediateTexCoord(int unit, float x, float y, float)
{
    if (unit < 0 || unit >= 8)
    {
        DeviceError("Invalid unit for texcoord", 1840);
        return;
    }
    m_Immediate.current.texCoords[unit][0] = x;
    m_Immediate.current.texCoords[unit][1] = y;
}

void GfxDeviceGLES::ImmediateEnd()
{
    const size_t n = m_Immediate.vertices.size();
    // An empty batch returns before any GL state is touched.
    if (n == 0)
        return;
    const int primitive = m_Immediate.primitive;
    if (primitive < kPrimitiveTriangles || primitive > kPrimitiveLines)
    {
        // An unknown primitive type discards its vertices, so they cannot end up in a later batch.
        m_Immediate.vertices.clear();
        return;
    }
    const Gles1Api& gl = GLES1();
    // The pointers below are client memory. With a buffer still bound, GL would read them as
    // offsets into that buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Switches off arrays left by earlier drawing, which could otherwise be read with stale
    // pointers.
    ResetVertexArraysGLES();
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_Immediate.vertices.data());
    const GLsizei stride = sizeof(ImmediateVertexGLES);
    gl.VertexPointer(3, GL_FLOAT, stride, base);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    // The byte offsets must match ImmediateVertexGLES: position at 0, normal at 12, packed colour
    // at 24, then 8 bytes of texture coordinates per unit from 28, so unit 2 starts at 44.
    gl.NormalPointer(GL_FLOAT, stride, base + 12);
    gl.EnableClientState(GL_NORMAL_ARRAY);
    gl.ColorPointer(4, GL_UNSIGNED_BYTE, stride, base + 24);
    gl.EnableClientState(GL_COLOR_ARRAY);
    // Limited to the eight coordinate pairs a vertex holds as well as to the units of the
    // hardware.
    const int units = std::clamp(GetGraphicsCaps().maxTexUnits, 1, 8);
    for (int u = 0; u < units; ++u)
    {
        gl.ClientActiveTexture(GL_TEXTURE0 + u);
        gl.TexCoordPointer(2, GL_FLOAT, stride, base + 28 + 8 * u);
        gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Other code that sets a texture coordinate pointer would otherwise change the last unit of
    // the loop.
    gl.ClientActiveTexture(GL_TEXTURE0);
    PrepareDrawCall();
    // The count is of vertices; the index table built in the constructor is passed along for
    // splitting quads into triangles.
    DrawImmediatePrimitives(primitive, n, m_Immediate.quadIndices.data());
    // The arrays still point into the vertex list, which is cleared next and may move when it
    // grows, so they must not stay enabled.
    ResetVertexArraysGLES();
    m_Immediate.vertices.clear();
}
