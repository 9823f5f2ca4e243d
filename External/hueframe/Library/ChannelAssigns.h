#pragma once

#include <cstdint>

// Shader inputs a vertex channel can feed: 1 position, 2 colour, 3 normal, 4 all texture coordinates
// (expanded per stage), 5..12 texture coordinates 0..7, 13..28 generic attributes 0..15.
enum VertexComponent
{
    kVertexCompNone = 0,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    kVertexCompTexCoord = 4,
    kVertexCompTexCoord0 = 5,
    kVertexCompTexCoord7 = 12,
    kVertexCompAttrib0 = 13,
    kVertexCompAttrib15 = 28,
    kVertexCompCount = 29
};

// Which vertex channel feeds which shader input.
class ChannelAssigns
{
public:
    ChannelAssigns();

    void Bind(int source, int target);
    void Unbind(int target);
    void MergeFrom(const ChannelAssigns& other);
    // Takes the masks and the source of each target as given, then recomputes directly wired.
    void SetAll(uint32_t targetMask, uint32_t sourceMask, const int* sourcePerTarget);

    uint32_t GetTargetMap() const { return m_TargetMap; }
    uint32_t GetSourceMap() const { return m_SourceMap; }
    int GetSourceForTarget(int target) const
    {
        return (target >= 0 && target < kVertexCompCount) ? m_Channels[target] : -1;
    }
    bool IsDirectlyWired() const { return m_DirectlyWired; }
    bool IsEmpty() const { return m_TargetMap == 0; }

    bool operator==(const ChannelAssigns& o) const;

private:
    void RecalculateDirectlyWired();

    uint32_t m_TargetMap;
    uint32_t m_SourceMap;
    int8_t m_Channels[kVertexCompCount];
    bool m_DirectlyWired;
};
