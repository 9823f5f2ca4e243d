#include "External/hueframe/Library/ShaderState.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
int s_SceneFogMode = 0;

FloatOrProperty CopyValue(const FloatOrProperty& v)
{
    return v.prop == -1 ? FloatOrProperty(v.val, -1) : FloatOrProperty(0.0f, v.prop);
}

VectorOrProperty CopyValue(const VectorOrProperty& v)
{
    VectorOrProperty out;
    if (v.prop == -1)
    {
        for (int i = 0; i < 4; ++i)
            out.comps[i] = CopyValue(v.comps[i]);
        out.prop = -1;
    }
    else
    {
        for (FloatOrProperty& c : out.comps)
            c = FloatOrProperty(0.0f, -1);
        out.prop = v.prop;
    }
    return out;
}
} // namespace

void SetSceneFogMode(int mode)
{
    s_SceneFogMode = mode;
}

int GetSceneFogMode()
{
    return s_SceneFogMode;
}

void PassTextureStage::Build(const ParsedTextureStage& parsed)
{
    textureProperty = parsed.textureProperty;
    matrixProperty = parsed.matrixProperty;
    colorCombiner = parsed.colorCombiner;
    alphaCombiner = parsed.alphaCombiner;
    if (parsed.hasConstantColor)
    {
        constantColor = CopyValue(parsed.constantColor);
        hasConstantColor = true;
    }
}

ShaderState::~ShaderState()
{
    ReleasePrograms();
}

void ShaderState::Build(const ParserState& p)
{
    alphaRef = CopyValue(p.alphaRef);
    shininess = CopyValue(p.shininess);
    color = CopyValue(p.color);
    diffuse = CopyValue(p.diffuse);
    ambient = CopyValue(p.ambient);
    specular = CopyValue(p.specular);
    emission = CopyValue(p.emission);
    fogStart = CopyValue(p.fogStart);
    fogEnd = CopyValue(p.fogEnd);
    fogDensity = CopyValue(p.fogDensity);
    fogColor = CopyValue(p.fogColor);
    lighting = p.lighting;
    alphaToMask = p.alphaToMask;
    separateSpecular = p.separateSpecular;
    fogMode = p.fogMode;
    colorMaterial = p.colorMaterial;

    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    BlendStateDesc blend;
    blend.srcBlend = p.blendSrc;
    blend.dstBlend = p.blendDst;
    blend.srcBlendAlpha = p.blendSrcAlpha;
    blend.dstBlendAlpha = p.blendDstAlpha;
    blend.blendOp = p.blendOp;
    blend.blendOpAlpha = p.blendOpAlpha;
    blend.renderTargetWriteMask = uint32_t(p.colorMask);
    blend.alphaTest = p.alphaTest;
    blend.alphaToMask = p.alphaToMask ? 1 : 0;
    blendState = device.CreateBlendState(blend);

    DepthStateDesc depth;
    depth.depthWrite = p.zWrite ? 1 : 0;
    depth.depthFunc = p.zTest;
    depthState = device.CreateDepthState(depth);

    RasterStateDesc raster;
    raster.cullMode = p.cullMode;
    raster.depthBias = p.offsetUnits;
    raster.slopeScaledDepthBias = p.offsetFactor;
    rasterState = device.CreateRasterState(raster);
}

void ShaderState::SetProgram(int slot, Program* program, ChannelAssigns& passChannels)
{
    if (!program || slot < 0 || slot >= kProgramSlotCount)
        return;
    // A program whose every variant was dropped for this device cannot draw the pass.
    if (!program->IsSupported() || program->GetVariantCount() == 0)
    {
        m_HasUnsupportedProgram = true;
        return;
    }
    program->AddRef();
    if (m_Programs[slot])
        m_Programs[slot]->Release();
    m_Programs[slot] = program;
    program->MergeChannels(passChannels);
}

bool ShaderState::CanRun() const
{
    if (m_HasUnsupportedProgram)
        return false;
    if (!blendState)
        return true;
    const BlendStateDesc& d = blendState->sourceState;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool colorFactors = d.srcBlend == kBlendSrcColor || d.srcBlend == kBlendOneMinusSrcColor ||
                              d.dstBlend == kBlendDstColor || d.dstBlend == kBlendOneMinusDstColor;
    if (colorFactors && !caps.hasBlendSrcDstColorFactors)
        return false;
    if (!caps.hasSeparateAlphaBlend &&
        (d.srcBlend != d.srcBlendAlpha || d.dstBlend != d.dstBlendAlpha || d.blendOp != d.blendOpAlpha))
        return false;
    if (caps.hasBlendMinMax)
        return true;
    return d.blendOp == kBlendOpAdd && d.blendOpAlpha == kBlendOpAdd;
}

void ShaderState::Apply(const PropertySheet* sheet) const
{
    GfxDevice& device = GetGfxDevice();
    const int mode = fogMode == -1 ? s_SceneFogMode : fogMode;
    if (mode != kFogDisabled)
        device.EnableFogWithProperties(mode, fogStart, fogEnd, fogDensity, fogColor, sheet);
    else
        device.DisableFog();

    Program* const vertex = m_Programs[1];
    Program* const fragment = m_Programs[2];
    device.SetShaders(vertex ? vertex->ChooseVariant() : nullptr,
                      fragment ? fragment->ChooseVariant() : nullptr, sheet);
    device.SetFFLighting(lighting, separateSpecular, colorMaterial);
    if (lighting || vertex)
        device.SetMaterialWithProperties(ambient, diffuse, specular, emission, shininess, sheet);
    device.SetColorWithProperties(color, sheet);
    device.SetBlendStateWithProperties(blendState, alphaRef, sheet);
    device.SetDepthState(depthState);
    device.SetRasterState(rasterState);
}

void ShaderState::ReleasePrograms()
{
    for (Program*& program : m_Programs)
    {
        if (program)
            program->Release();
        program = nullptr;
    }
}
