/*
 * Owns the compiled variants of a shader program and picks the one that best fits the active
 * keywords. AddVariant keeps a variant only if the device's program for it is supported, and
 * ChooseVariant then scores the kept ones and remembers the winner for the last keyword set. Each
 * variant also owns its parameter sets, which the fog modes either share or have one each.
 */
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <bit>
#include <climits>

ProgramVariant::ProgramVariant(const std::string& source, ShaderErrors& errors)
{
    // The shared set and the fog pointers must be in place before the device gets this object in
    // CreateGpuProgram.
    m_ParamSets.push_back(new GpuProgramParameters());
    for (GpuProgramParameters*& p : m_FogParams)
        p = m_ParamSets[0];
    if (IsGfxDevice())
        m_GpuProgram = GetGfxDevice().CreateGpuProgram(source, *this, errors);
}

ProgramVariant::~ProgramVariant()
{
    delete m_GpuProgram;
    for (GpuProgramParameters* p : m_ParamSets)
        delete p;
}

void ProgramVariant::SetFogModeParameterSets(bool perFogMode)
{
    const size_t wanted = perFogMode ? kFogModeCount : 1;
    while (m_ParamSets.size() > wanted)
    {
        delete m_ParamSets.back();
        m_ParamSets.pop_back();
    }
    while (m_ParamSets.size() < wanted)
        m_ParamSets.push_back(new GpuProgramParameters());
    // All the pointers are set again, since some may still point to sets deleted above. Set 0
    // survives both ways, with its contents.
    for (int i = 0; i < kFogModeCount; ++i)
        m_FogParams[i] = m_ParamSets[perFogMode ? i : 0];
}

Program::Program(int capacity) : m_Capacity(capacity > 0 ? capacity : 0)
{
    m_Variants.reserve(size_t(m_Capacity));
    m_Keywords.reserve(size_t(m_Capacity));
}

Program::~Program()
{
    for (ProgramVariant* variant : m_Variants)
    {
        if (IsGfxDevice())
            GetGfxDevice().DestroySubProgram(variant);
        else
            delete variant;
    }
}

void Program::AddVariant(ProgramVariant* variant, ShaderKeywordSet keywords)
{
    m_VariantsOffered = true;
    if (!variant)
        return;
    // A variant built without a device has no program and counts as failed too.
    GpuProgram* gpu = variant->GetGpuProgram();
    if (gpu && gpu->IsSupported())
    {
        m_Variants.push_back(variant);
        m_Keywords.push_back(keywords);
        ++m_VariantCount;
        return;
    }
    m_VariantFailed = true;
    delete variant;
}

ProgramVariant* Program::ChooseVariant()
{
    return ChooseVariant(GetActiveShaderKeywords());
}

ProgramVariant* Program::ChooseVariant(ShaderKeywordSet active)
{
    if (m_CachedIndex != -1 && m_CachedKeywords == active)
        return m_Variants[m_CachedIndex];
    int best = -1;
    // Starting at INT_MIN lets a variant with a negative score win, so null comes back only when
    // there are no variants.
    int bestScore = INT_MIN;
    for (int i = 0; i < m_VariantCount; ++i)
    {
        const ShaderKeywordSet mask = m_Keywords[i];
        // An unwanted keyword outweighs up to 15 matches. With active 0b001, a mask of 0b001
        // scores 1, an empty mask 0, and 0b011 scores 1 - 16 = -15. On a tie the variant added
        // first stays.
        const int score = std::popcount(mask & active) - 16 * std::popcount(mask & ~active);
        if (score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    if (best == -1)
        return nullptr;
    m_CachedKeywords = active;
    m_CachedIndex = best;
    return m_Variants[best];
}

void Program::UpdateShadowFlag()
{
    const int shadowKeywords[] = {GetShaderKeywordIndex("SHADOWS_DEPTH"),
                                  GetShaderKeywordIndex("SHADOWS_SCREEN"),
                                  GetShaderKeywordIndex("SHADOWS_CUBE")};
    for (int i = 0; i < m_VariantCount; ++i)
        for (int keyword : shadowKeywords)
            if (IsKeywordEnabled(m_Keywords[i], keyword))
                m_UsesShadowKeywords = true;
}

void Program::MergeChannels(ChannelAssigns& assigns)
{
    UpdateShadowFlag();
    // Where variants bind the same target, the later variant's source replaces the earlier one.
    for (int i = 0; i < m_VariantCount; ++i)
        assigns.MergeFrom(m_Variants[i]->GetChannels());
}
