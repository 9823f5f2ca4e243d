#include "External/hueframe/Library/ShaderConstruction.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void CopyChannels(const ParsedChannelBindings& from, ChannelAssigns& to)
{
    to.SetAll(from.targetMask, from.sourceMask, from.source);
}

void AddValueParams(GpuProgramParameters& params, const std::vector<ParsedSubProgram::VectorParam>& vectors,
                    const std::vector<ParsedSubProgram::MatrixParam>& matrices)
{
    for (const ParsedSubProgram::VectorParam& v : vectors)
        params.AddVectorParam(v.index, v.dimension, v.name.c_str());
    for (const ParsedSubProgram::MatrixParam& m : matrices)
        params.AddMatrixParam(m.index, m.name.c_str(), m.rowCount, 4);
    params.Finalize();
}
} // namespace

IntShader* ParseShaderFromText(const char* text, size_t length, std::unique_ptr<ParsedShader>& outParsed,
                               ShaderErrors& errors, int rendererKind)
{
    errors.RemoveNonPersistent();
    outParsed = HueframeParse(text, length, rendererKind, errors);
    if (!outParsed || errors.HasErrors())
        return nullptr;
    IntShader* shader = BuildIntShader(*outParsed, errors);
    if (shader->GetSubShaderCount() == 0)
    {
        if (!outParsed->fallbackOff)
            errors.Add("No subshaders can run on this graphics card", -1, true);
        delete shader;
        return nullptr;
    }
    return shader;
}

IntShader* BuildIntShader(const ParsedShader& p, ShaderErrors& errors)
{
    IntShader* shader = new IntShader();
    if (p.fallbackName.empty() || p.fallbackName != p.name)
        shader->SetFallbackName(p.fallbackName);
    else
        errors.Add(FormatString("can't fallback to the same shader name '%s'", p.name.c_str()), 0, true);
    for (const ParsedDependency& d : p.dependencies)
        shader->GetDependencies().emplace_back(d.name, d.shaderName);

    PropertySheet* sheet = new PropertySheet();
    for (const ParsedProperty& property : p.properties)
    {
        const FastPropertyName id(GetShaderPropertyID(property.name.c_str()));
        const Vector4f values(property.values[0], property.values[1], property.values[2], property.values[3]);
        switch (property.type)
        {
        case kParsedPropColor:
            sheet->AddColorProperty(id);
            sheet->SetVector(id, values);
            break;
        case kParsedPropVector:
            sheet->SetVector(id, values);
            break;
        case kParsedPropFloat:
        case kParsedPropRange:
            sheet->SetFloat(id, property.values[0]);
            break;
        case kParsedPropTexture:
            sheet->AddTextureWithoutCompanions(id)->InitFromDefault(property.texture);
            break;
        default:
            break;
        }
    }
    shader->SetDefaultProperties(sheet);

    for (const std::unique_ptr<ParsedSubShader>& parsed : p.subShaders)
        if (SubShader* sub = BuildSubShader(*parsed, shader->GetUsedShaders(), errors))
            shader->GetSubShaders().push_back(sub);

    shader->AppendFallback();
    shader->ResolveDependenciesAndPrune(errors);
    return shader;
}

SubShader* BuildSubShader(const ParsedSubShader& s, std::vector<int>& usedShaders, ShaderErrors& errors)
{
    SubShader* sub = new SubShader();
    for (const std::unique_ptr<ParserBasePass>& node : s.passes)
    {
        switch (node->kind)
        {
        case kParsedPassNormal:
            sub->AppendPass(BuildPass(static_cast<const ParserPass&>(*node), errors));
            sub->SetPassCount(sub->GetPassCount() + 1);
            break;
        case kParsedPassGrab:
            sub->AppendPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*node)));
            sub->SetPassCount(sub->GetPassCount() + 1);
            break;
        case kParsedPassUse:
        {
            const std::string& text = static_cast<const ParserUsePass&>(*node).name;
            const size_t slash = text.rfind('/');
            int added = 0;
            if (slash == std::string::npos || slash == 0)
                errors.Add("UsePass: unable to separate shader/passname part in '" + text + "'", -1, false);
            else
            {
                int instanceID = 0;
                if (IntShader* found = FindShaderCompiled(text.substr(0, slash), &instanceID))
                {
                    if (instanceID != 0)
                        usedShaders.push_back(instanceID);
                    if (found->GetSubShaderCount() > 0)
                        added = found->GetSubShader(0).AddPassesNamed(text.substr(slash + 1), *sub);
                }
            }
            if (added == 0)
            {
                delete sub;
                return nullptr;
            }
            sub->SetPassCount(sub->GetPassCount() + added);
            break;
        }
        default:
            break;
        }
    }
    sub->GetTags() = s.tags;
    sub->SetLOD(s.lod);
    return sub;
}

Pass* BuildPass(const ParserPass& n, ShaderErrors& errors)
{
    Pass* pass = new Pass(kPassNormal);
    pass->GetState().Build(n.state);
    CopyChannels(n.state.channels, pass->GetChannels());
    pass->GetTags() = n.state.tags;
    pass->SetName(n.state.name);
    for (int slot = 0; slot < kParsedProgramSlotCount; ++slot)
    {
        if (!n.programs[slot])
            continue;
        Program* program = BuildProgram(*n.programs[slot], errors);
        pass->GetState().SetProgram(slot, program, pass->GetChannels());
        program->Release();
    }
    std::vector<PassTextureStage> stages(n.stages.size());
    for (size_t i = 0; i < n.stages.size(); ++i)
        stages[i].Build(n.stages[i]);
    pass->SetTextureStages(std::move(stages));
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& g)
{
    Pass* pass = new Pass(kPassGrab);
    pass->SetName(g.name);
    pass->GetTags() = g.tags;
    if (!g.textureName.empty())
        pass->SetGrabTextureName(GetShaderPropertyID(g.textureName.c_str()));
    return pass;
}

Program* BuildProgram(const ParsedSubProgramList& list, ShaderErrors& errors)
{
    Program* program = new Program(int(list.size()));
    for (const std::unique_ptr<ParsedSubProgram>& sub : list)
        program->AddVariant(BuildProgramVariant(*sub, errors), sub->GetKeywordMask());
    return program;
}

ProgramVariant* BuildProgramVariant(const ParsedSubProgram& sp, ShaderErrors& errors)
{
    if (!IsGpuProgramTextUsable(sp.source.c_str()))
        return nullptr;
    ProgramVariant* variant = new ProgramVariant(sp.source, errors);
    if (variant->GetChannels().GetTargetMap() == 0)
        CopyChannels(sp.channels, variant->GetChannels());
    GpuProgramParameters& params = variant->GetParams();
    AddValueParams(params, sp.vectorParams, sp.matrixParams);
    if (!sp.constantBuffers.empty())
        AddValueParams(params, sp.constantBuffers[0].vectorParams, sp.constantBuffers[0].matrixParams);
    for (const ParsedSubProgram::TextureParam& t : sp.textureParams)
        params.AddTextureParam(t.unit, t.name.c_str(), t.dimension);
    if (int(params.GetTextureParams().size()) > GetGraphicsCaps().maxTexImageUnits &&
        variant->GetGpuProgram())
        variant->GetGpuProgram()->SetNotSupported(true);
    return variant;
}
