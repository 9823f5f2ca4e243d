#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include <algorithm>
#include <cstring>

namespace
{
// Each rule: <0 a first, >0 b first, 0 undecided.
inline int Compare(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
inline int CompareF(float a, float b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
inline int FirstFlag(UInt32 a, UInt32 b, UInt32 bit)
{
    const bool fa = (a & bit) != 0, fb = (b & bit) != 0;
    return fa == fb ? 0 : (fa ? -1 : 1);
}
inline int BothUnbatchedSlot(const RenderQueueEntry& a, const RenderQueueEntry& b)
{
    return a.staticBatchIndex == 0 && b.staticBatchIndex == 0 ? Compare(a.materialSlot, b.materialSlot) : 0;
}
inline int ShaderID(const RenderQueueEntry& a, const RenderQueueEntry& b)
{
    if (a.shader == b.shader)
        return 0;
    return Compare(a.shader ? a.shader->GetInstanceID() : 0, b.shader ? b.shader->GetInstanceID() : 0);
}
inline int MaterialID(const RenderQueueEntry& a, const RenderQueueEntry& b)
{
    if (a.material == b.material)
        return 0;
    return Compare(a.material ? a.material->GetInstanceID() : 0,
                   b.material ? b.material->GetInstanceID() : 0);
}
inline int PassIndex(UInt32 a, UInt32 b)
{
    return Compare(int(a & 0xFF), int(b & 0xFF));
}

// Packs fields from the most significant bit down. A field value outside its range takes the field's
// lowest or highest code and closes the key (the fields after it stay 0): keys then only tie where the
// rules must decide, and never contradict them.
class KeyPacker
{
public:
    void Field(int64_t value, int64_t lowest, int bits)
    {
        if (m_Closed)
            return;
        const uint64_t top = (uint64_t(1) << bits) - 1;
        uint64_t code;
        if (value < lowest)
        {
            code = 0;
            m_Closed = true;
        }
        else if (uint64_t(value - lowest) + 1 >= top)
        {
            code = top;
            m_Closed = true;
        }
        else
            code = uint64_t(value - lowest) + 1;
        Put(code, bits);
    }
    // An exact field (or the leading bits of one, which keeps the order).
    void Bits(uint64_t code, int bits)
    {
        if (!m_Closed)
            Put(code, bits);
    }
    int Left() const { return m_Shift; }
    uint64_t Key() const { return m_Key; }

private:
    void Put(uint64_t code, int bits)
    {
        m_Shift -= bits;
        m_Key |= code << m_Shift;
    }
    uint64_t m_Key = 0;
    int m_Shift = 64;
    bool m_Closed = false;
};

// The float's bits as an unsigned number of the same order (both zeros alike).
inline uint32_t OrderedFloatBits(float f)
{
    if (f == 0.0f)
        f = 0.0f;
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

inline int64_t InstanceIDOf(const Object* o)
{
    return o ? o->GetInstanceID() : 0;
}

#define RULE(expr)                                                                                           \
    if (const int r = (expr))                                                                                \
        return r < 0;
} // namespace

void ForwardOpaqueOrder::SetSortKeys(QueuedPass* passes, size_t count, const RenderQueueEntry* entries)
{
    // Shader and material IDs relative to the smallest of the list, so the IDs of one level's assets fit.
    int64_t minShader = 0, minMaterial = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const RenderQueueEntry& e = entries[passes[i].entryIndex];
        minShader = i == 0 ? InstanceIDOf(e.shader) : std::min(minShader, InstanceIDOf(e.shader));
        minMaterial = i == 0 ? InstanceIDOf(e.material) : std::min(minMaterial, InstanceIDOf(e.material));
    }
    for (size_t i = 0; i < count; ++i)
    {
        QueuedPass& p = passes[i];
        const RenderQueueEntry& e = entries[p.entryIndex];
        KeyPacker key;
        key.Field(e.queue, -1, 13);
        key.Bits((p.passWord & kForwardPassFirst) ? 0 : 1, 1);
        key.Field(-int64_t(e.staticBatchIndex), -125, 7); // higher batch indices first
        key.Field(e.staticBatchIndex == 0 ? e.materialSlot : 0, -1, 4);
        key.Field(InstanceIDOf(e.shader) - minShader, 0, 12);
        key.Field(InstanceIDOf(e.material) - minMaterial, 0, 12);
        key.Bits(p.passWord & 0xFF, 8);
        const int left = key.Left(); // the leading bits of the distance, the larger first
        if (left > 0 && left <= 32)
            key.Bits(~OrderedFloatBits(e.sortDistance) >> (32 - left), left);
        p.sortKey = key.Key();
    }
}

bool ForwardOpaqueOrder::ByRules(const QueuedPass& pa, const QueuedPass& pb) const
{
    const RenderQueueEntry& a = entries[pa.entryIndex];
    const RenderQueueEntry& b = entries[pb.entryIndex];
    RULE(Compare(a.queue, b.queue));
    RULE(FirstFlag(pa.passWord, pb.passWord, kForwardPassFirst));
    RULE(Compare(b.staticBatchIndex, a.staticBatchIndex));
    RULE(BothUnbatchedSlot(a, b));
    RULE(ShaderID(a, b));
    RULE(MaterialID(a, b));
    RULE(PassIndex(pa.passWord, pb.passWord));
    RULE(CompareF(b.sortDistance, a.sortDistance));
    return pa.entryIndex < pb.entryIndex;
}

bool ForwardTransparentOrder::operator()(const QueuedPass& pa, const QueuedPass& pb) const
{
    const RenderQueueEntry& a = entries[pa.entryIndex];
    const RenderQueueEntry& b = entries[pb.entryIndex];
    RULE(Compare(a.queue, b.queue));
    RULE(CompareF(a.sortDistance, b.sortDistance));
    RULE(FirstFlag(pa.passWord, pb.passWord, kForwardPassFirst));
    RULE(Compare(b.staticBatchIndex, a.staticBatchIndex));
    RULE(BothUnbatchedSlot(a, b));
    RULE(ShaderID(a, b));
    RULE(MaterialID(a, b));
    RULE(PassIndex(pa.passWord, pb.passWord));
    return pa.entryIndex < pb.entryIndex;
}

bool VertexLitOpaqueOrder::operator()(const QueuedPass& pa, const QueuedPass& pb) const
{
    const RenderQueueEntry& a = entries[pa.entryIndex];
    const RenderQueueEntry& b = entries[pb.entryIndex];
    RULE(Compare(a.queue, b.queue));
    RULE(FirstFlag(pa.passWord, pb.passWord, kVertexLitPassFirst));
    RULE(Compare(a.staticBatchIndex, b.staticBatchIndex));
    RULE(BothUnbatchedSlot(a, b));
    RULE(MaterialID(a, b));
    RULE(PassIndex(pa.passWord, pb.passWord));
    RULE(CompareF(b.sortDistance, a.sortDistance));
    return pa.entryIndex < pb.entryIndex;
}

bool VertexLitTransparentOrder::operator()(const QueuedPass& pa, const QueuedPass& pb) const
{
    const RenderQueueEntry& a = entries[pa.entryIndex];
    const RenderQueueEntry& b = entries[pb.entryIndex];
    RULE(Compare(a.queue, b.queue));
    RULE(CompareF(a.sortDistance, b.sortDistance));
    RULE(FirstFlag(pa.passWord, pb.passWord, kVertexLitPassFirst));
    RULE(Compare(a.staticBatchIndex, b.staticBatchIndex));
    RULE(BothUnbatchedSlot(a, b));
    RULE(MaterialID(a, b));
    RULE(PassIndex(pa.passWord, pb.passWord));
    return pa.entryIndex < pb.entryIndex;
}
