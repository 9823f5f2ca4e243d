#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Each rule: <0 a first, >0 b first, 0 undecided.
inline int Compare(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
// NaN orders below every number, so it sorts as the farthest distance; NaNs tie.
inline int CompareF(float a, float b)
{
    const bool nanA = std::isnan(a), nanB = std::isnan(b);
    if (nanA || nanB)
        return nanA == nanB ? 0 : (nanA ? -1 : 1);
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

// The float's bits as an unsigned number of CompareF's order (both zeros alike, NaN the lowest).
inline uint32_t OrderedFloatBits(float f)
{
    if (std::isnan(f))
        return 0;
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

namespace
{
// The bits needed for the values 0..span.
inline int BitWidth(uint64_t span)
{
    int bits = 0;
    while (span >> bits)
        ++bits;
    return bits;
}

// The fields of the forward opaque rules for one pass, in rule order, each as a number whose order is the
// rule's (the distance's bits are inverted: the larger distance first).
struct OpaqueFields
{
    static constexpr int kCount = 9;
    int64_t value[kCount];
};

inline OpaqueFields OpaqueFieldsOf(const QueuedPass& p, const RenderQueueEntry& e)
{
    return {{e.queue, (p.passWord & kForwardPassFirst) ? 0 : 1, -int64_t(e.staticBatchIndex),
             e.staticBatchIndex == 0 ? e.materialSlot : 0, InstanceIDOf(e.shader), InstanceIDOf(e.material),
             int64_t(p.passWord & 0xFF), int64_t(~OrderedFloatBits(e.sortDistance)), p.entryIndex}};
}
} // namespace

bool ForwardOpaqueOrder::SetSortKeys(QueuedPass* passes, size_t count, const RenderQueueEntry* entries)
{
    // Each field takes the bits its span over this list needs, from the most significant down. A field
    // that does not fit gives its leading bits and closes the key, so keys only tie where the rules must
    // decide and never contradict them.
    constexpr int kFields = OpaqueFields::kCount;
    if (count == 0)
        return true;
    OpaqueFields lowest = OpaqueFieldsOf(passes[0], entries[passes[0].entryIndex]), highest = lowest;
    for (size_t i = 1; i < count; ++i)
    {
        const OpaqueFields f = OpaqueFieldsOf(passes[i], entries[passes[i].entryIndex]);
        for (int k = 0; k < kFields; ++k)
        {
            lowest.value[k] = std::min(lowest.value[k], f.value[k]);
            highest.value[k] = std::max(highest.value[k], f.value[k]);
        }
    }
    // Per field: the code shifted right by drop, then left by shift; a field outside the key is masked.
    int drop[kFields], shift[kFields];
    uint64_t mask[kFields];
    int left = 64;
    bool complete = true;
    for (int k = 0; k < kFields; ++k)
    {
        const int width = BitWidth(uint64_t(highest.value[k] - lowest.value[k]));
        drop[k] = shift[k] = 0;
        mask[k] = 0;
        if (width == 0)
            continue;
        if (left == 0)
        {
            complete = false;
            continue;
        }
        if (width <= left)
        {
            left -= width;
            shift[k] = left;
        }
        else
        {
            drop[k] = width - left;
            left = 0;
            complete = false;
        }
        mask[k] = ~uint64_t(0);
    }
    for (size_t i = 0; i < count; ++i)
    {
        QueuedPass& p = passes[i];
        const OpaqueFields f = OpaqueFieldsOf(p, entries[p.entryIndex]);
        uint64_t key = 0;
        for (int k = 0; k < kFields; ++k)
            key |= ((uint64_t(f.value[k] - lowest.value[k]) >> drop[k]) << shift[k]) & mask[k];
        p.sortKey = key;
    }
    return complete;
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
