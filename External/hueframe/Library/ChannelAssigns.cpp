/*
 * Keeps, for each shader input, the vertex channel that feeds it, as a per-target array with one
 * bit mask of targets and one of sources. Binding, merging and bulk setting all write these three
 * together, and MergeFrom goes through Bind so its range checks apply. Alongside runs a flag
 * telling whether each bound target gets its source from the device's fixed layout; Bind updates
 * it step by step, while Unbind and SetAll rescan.
 */
#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/ShaderChannels.h"

namespace
{
// The input the device's fixed layout puts each source channel in.
int DirectTargetOf(int source)
{
    static const int kTargets[kShaderChannelCount] = {kVertexCompVertex,        kVertexCompNormal,
                                                      kVertexCompColor,         kVertexCompTexCoord0,
                                                      kVertexCompTexCoord0 + 1, kVertexCompTexCoord0 + 2};
    // Source 3, for example, gives kVertexCompTexCoord0, which is 5. The -1 for a source out of
    // range equals no target, so such a source never counts as direct.
    return (source >= 0 && source < kShaderChannelCount) ? kTargets[source] : -1;
}
} // namespace

ChannelAssigns::ChannelAssigns() : m_TargetMap(0), m_SourceMap(0), m_DirectlyWired(true)
{
    for (int8_t& c : m_Channels)
        c = -1;
}

void ChannelAssigns::Bind(int source, int target)
{
    if (target < 0 || target >= kVertexCompCount || source < 0 || source >= kShaderChannelCount)
        return;
    m_Channels[target] = int8_t(source);
    m_TargetMap |= 1u << target;
    m_SourceMap |= 1u << source;
    // A bind can only clear the flag; raising it again takes the full scan in
    // RecalculateDirectlyWired.
    if (m_DirectlyWired)
        m_DirectlyWired = DirectTargetOf(source) == target;
}

void ChannelAssigns::Unbind(int target)
{
    if (target < 0 || target >= kVertexCompCount)
        return;
    m_TargetMap &= ~(1u << target);
    m_Channels[target] = -1;
    // Dropping a target may remove the last binding that was off the fixed layout, so the flag is
    // worked out anew.
    RecalculateDirectlyWired();
}

void ChannelAssigns::MergeFrom(const ChannelAssigns& other)
{
    for (int target = 0; target < kVertexCompCount; ++target)
        if (other.m_TargetMap & (1u << target))
            Bind(other.m_Channels[target], target);
}

void ChannelAssigns::SetAll(uint32_t targetMask, uint32_t sourceMask, const int* sourcePerTarget)
{
    m_TargetMap = targetMask;
    m_SourceMap = sourceMask;
    for (int target = 0; target < kVertexCompCount; ++target)
        m_Channels[target] = int8_t(sourcePerTarget[target]);
    RecalculateDirectlyWired();
}

void ChannelAssigns::RecalculateDirectlyWired()
{
    // With no target bound the loop finds no mismatch, so an empty map counts as directly wired.
    m_DirectlyWired = true;
    for (int target = 0; target < kVertexCompCount; ++target)
        if ((m_TargetMap & (1u << target)) && DirectTargetOf(m_Channels[target]) != target)
            m_DirectlyWired = false;
}

bool ChannelAssigns::operator==(const ChannelAssigns& o) const
{
    if (m_TargetMap != o.m_TargetMap || m_SourceMap != o.m_SourceMap)
        return false;
    for (int target = 0; target < kVertexCompCount; ++target)
        if (m_Channels[target] != o.m_Channels[target])
            return false;
    return true;
}
