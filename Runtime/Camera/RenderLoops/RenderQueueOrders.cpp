#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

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

#define RULE(expr)                                                                                           \
    if (const int r = (expr))                                                                                \
        return r < 0;
} // namespace

bool ForwardOpaqueOrder::operator()(const QueuedPass& pa, const QueuedPass& pb) const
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
