#pragma once

#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <string>
#include <vector>

class ShaderErrors;

// One compiled variant of a program source: its parameter sets (one, or one per fog mode), its vertex
// inputs and the device's program.
class ProgramVariant
{
public:
    // The device creates the program from the source.
    ProgramVariant(const std::string& source, ShaderErrors& errors);
    ProgramVariant(const ProgramVariant&) = delete;
    ProgramVariant& operator=(const ProgramVariant&) = delete;
    ~ProgramVariant();

    // Four parameter sets (one per fog mode) or one for all.
    void SetFogModeParameterSets(bool perFogMode);

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    GpuProgramParameters& GetParams(int fogMode = 0) { return *m_FogParams[fogMode]; }
    size_t GetParamSetCount() const { return m_ParamSets.size(); }
    ChannelAssigns& GetChannels() { return m_Channels; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }

private:
    std::vector<GpuProgramParameters*> m_ParamSets;
    GpuProgramParameters* m_FogParams[kFogModeCount];
    ChannelAssigns m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
};

// Every compiled variant of one program source, each tagged with the keywords it was compiled for; picks
// the variant that best fits the active keywords.
class Program : public ThreadSharedObject
{
public:
    explicit Program(int capacity);
    ~Program() override;

    // Takes ownership; a null variant is ignored, a failed one marks the program unsupported.
    void AddVariant(ProgramVariant* variant, ShaderKeywordSet keywords);
    bool IsSupported() const { return m_VariantsOffered && !m_VariantFailed; }
    // The variant for the active keyword set (cached while the set is unchanged), or null.
    ProgramVariant* ChooseVariant();
    ProgramVariant* ChooseVariant(ShaderKeywordSet active);
    void UpdateShadowFlag();
    void MergeChannels(ChannelAssigns& assigns);

    int GetVariantCount() const { return m_VariantCount; }
    ProgramVariant* GetVariant(int i) const { return m_Variants[i]; }
    ShaderKeywordSet GetKeywords(int i) const { return m_Keywords[i]; }
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }

private:
    std::vector<ProgramVariant*> m_Variants;
    std::vector<ShaderKeywordSet> m_Keywords;
    int m_VariantCount = 0;
    int m_Capacity;
    ShaderKeywordSet m_CachedKeywords = 0;
    int m_CachedIndex = -1;
    bool m_VariantsOffered = false;
    bool m_VariantFailed = false;
    bool m_UsesShadowKeywords = false;
};
