/*
 * Gathers the IDs of the material properties that one subshader reads, without duplicates and in
 * the order first met. It walks each pass's fixed-function state, then its texture stages, then
 * the parameters of its program variants, and funnels every ID through one filter that drops
 * unset, built-in and repeated names.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Shaders/Shader.h"
#include <algorithm>

namespace
{
// Built-in values (fog, lights, matrices) are never a material's: left out.
void AddName(dynamic_array<int>& names, int id)
{
    // An ID of -1 means no property is attached, so callers can pass every field without checking
    // it first.
    if (id == -1 || FastPropertyName(id).IsBuiltin())
        return;
    if (std::find(names.begin(), names.end(), id) == names.end())
        names.push_back(id);
}

void AddNames(dynamic_array<int>& names, const FloatOrProperty& value)
{
    AddName(names, value.prop);
}

// A vector can be bound as a whole or component by component, so both the vector's own property
// and those of its components are offered.
void AddNames(dynamic_array<int>& names, const VectorOrProperty& value)
{
    AddName(names, value.prop);
    for (const FloatOrProperty& c : value.comps)
        AddName(names, c.prop);
}
} // namespace

void CollectSubShaderPropertyNames(Shader& shader, int subShaderIndex, dynamic_array<int>& names)
{
    // Cleared before the checks, so a shader that is not compiled or an index out of range leaves
    // an empty list, not the caller's old one.
    names.clear();
    IntShader* compiled = shader.GetCompiledShader();
    if (!compiled || subShaderIndex < 0 || subShaderIndex >= compiled->GetSubShaderCount())
        return;
    const SubShader& sub = compiled->GetSubShader(subShaderIndex);
    for (int p = 0; p < sub.GetPassCount(); ++p)
    {
        const Pass* pass = sub.GetPass(p);
        if (!pass)
            continue;
        const ShaderState& state = pass->GetState();
        for (const FloatOrProperty* f :
             {&state.alphaRef, &state.shininess, &state.fogStart, &state.fogEnd, &state.fogDensity})
            AddNames(names, *f);
        for (const VectorOrProperty* v : {&state.color, &state.diffuse, &state.ambient, &state.specular,
                                          &state.emission, &state.fogColor})
            AddNames(names, *v);
        // A stage can name three sources: its texture, its texture matrix and its constant colour.
        for (const PassTextureStage& stage : pass->GetTextureStages())
        {
            AddName(names, stage.textureProperty);
            AddName(names, stage.matrixProperty);
            AddNames(names, stage.constantColor);
        }
        // The uniforms and samplers of the pass's programs, as the device found them.
        for (int slot = 0; slot < ShaderState::kProgramSlotCount; ++slot)
        {
            const Program* program = state.GetProgram(slot);
            if (!program)
                continue;
            for (int v = 0; v < program->GetVariantCount(); ++v)
            {
                ProgramVariant* variant = program->GetVariant(v);
                // Parameter set 0 is read below, so a variant with no sets has to be skipped here.
                if (!variant || variant->GetParamSetCount() == 0)
                    continue;
                const GpuProgramParameters& params = variant->GetParams(0);
                for (const GpuProgramParameters::ValueParameter& value : params.GetValueParams())
                    AddName(names, value.m_Name);
                for (const GpuProgramParameters::TextureParameter& texture : params.GetTextureParams())
                    AddName(names, texture.m_Name);
            }
        }
    }
}
