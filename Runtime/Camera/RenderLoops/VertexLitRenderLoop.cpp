/*
 * Draws one list of queue entries with per-vertex lighting. Draw records a subshader and a light
 * list for each usable entry, queues the passes that qualify, sorts them and hands over to
 * DrawPasses. DrawPasses walks the sorted passes and sets full state only where it changes, giving
 * objects of equal state to the batcher. Both work through the same members: m_Objects runs
 * parallel to the list, m_Passes refers to both by index, and m_LightBlock holds the light lists.
 * The list must therefore not change between the two steps.
 */
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoops/LightmapKeywords.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include <algorithm>
#include <cmath>

namespace
{
// The state that decides whether two passes can share a run. The lights pointer refers into the
// light block, past the slot with the count. A default object is not valid, so the first pass
// never matches.
struct VertexLitState
{
    bool valid = false;
    int rendererKind = -1;
    int transformType = -1;
    float invScale = 0.0f;
    float lodFade = 0.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int passIndex = -1;
    const Light* const* lights = nullptr;
    int lightCount = -1;
    int lightmapIndex = -1;
    Vector4f lightmapST;
};

// True when the second pass can be drawn with the state set up for the first. A null material
// never matches, which DrawPasses uses to end a run on purpose.
bool Equal(const VertexLitState& a, const VertexLitState& b)
{
    if (!a.valid || !b.valid)
        return false;
    if (&a == &b)
        return true;
    if (a.rendererKind != b.rendererKind || a.transformType != b.transformType || !a.material ||
        a.material != b.material || a.shader != b.shader || !a.lights || !b.lights ||
        a.lightCount != b.lightCount)
        return false;
    // Compares the lights by pointer and position, so the same lights in a different order count
    // as a difference.
    for (int i = 0; i < a.lightCount; ++i)
        if (a.lights[i] != b.lights[i])
            return false;
    // Fades may differ by up to 0.0625: 0.50 and 0.55 can share a run, 0.50 and 0.60 cannot.
    return a.subShader == b.subShader && a.passIndex == b.passIndex &&
           std::fabs(a.invScale - b.invScale) <= 0.000001f && std::fabs(a.lodFade - b.lodFade) <= 0.0625f &&
           a.lightmapIndex == b.lightmapIndex && a.lightmapST.x == b.lightmapST.x &&
           a.lightmapST.y == b.lightmapST.y && a.lightmapST.z == b.lightmapST.z &&
           a.lightmapST.w == b.lightmapST.w;
}
} // namespace

// All required option bits must be available: required 5 with available 4 fails, as bit 1 is
// missing. Of the light modes up to the limit, three depend on how the object is lightmapped and
// the rest qualify for any object.
bool VertexLitPassQualifies(int available, int required, int lightMode, bool lightmapped, bool rgbm)
{
    if ((available & required) != required || lightMode > kLightModeVertexLMRGBM)
        return false;
    switch (lightMode)
    {
    case kLightModeVertex:
        return !lightmapped;
    case kLightModeVertexLM:
        return lightmapped && !rgbm;
    case kLightModeVertexLMRGBM:
        return lightmapped && rgbm;
    default:
        return true;
    }
}

VertexLitRenderLoop::VertexLitRenderLoop() : m_LightBlock(8192), m_Scratch(8192)
{
    m_Objects.reserve(256);
}

void VertexLitRenderLoop::Draw(RenderLoop& loop, const LightRegistry& lights, RenderQueueEntries& list,
                               bool opaque, bool linear)
{
    GetGfxDevice().InvalidateCombinerCache();
    // DrawPasses reads the loop and the list through these pointers, so they are valid only while
    // the caller's objects live.
    m_Loop = &loop;
    m_List = &list;
    m_Objects.clear();
    m_Passes.clear();
    m_LightBlock.clear();
    m_Scratch.clear();
    const int availableOptions = GetQualityRequireOptions();
    // With this false, lightmapped objects can use kLightModeVertexLM passes, while
    // kLightModeVertexLMRGBM passes never qualify.
    const bool rgbmLightmaps = false;
    const LightmapTable table = GetLightmapTable();
    // One record per entry, so a pass finds both with the same index. Skipped entries keep a
    // default record that no pass refers to.
    m_Objects.resize(list.size());
    for (size_t e = 0; e < list.size(); ++e)
    {
        RenderQueueEntry& entry = list[e];
        ForwardObjectRecord& record = m_Objects[e];
        const VisibleNode& node = *entry.node;
        const int index = node.renderer->GetLightmapIndex();
        // An index inside the table is not enough: without a main texture the object is treated as
        // vertex lit.
        const bool lightmapped = index >= 0 && index < table.count && table.entries[index].main != 0;
        IntShader* compiled = entry.shader ? entry.shader->GetCompiledShader() : nullptr;
        if (!compiled)
            continue;
        const int subShader = compiled->GetChosenSubShader(lightmapped ? kRenderClassVertexLitLightmapped
                                                                       : kRenderClassVertexLit);
        if (subShader == -1)
            continue;
        record.subShader = subShader;
        // An offset is kept, not a pointer; DrawPasses resolves it after all light lists have been
        // written to the block.
        record.lightOffset = VertexLitLights::Setup(lights, node, lightmapped, m_LightBlock, m_Scratch);
        record.invScale = node.transformInfo.invScale;
        record.lodFade = node.lodFade;
        const SubShader& sub = compiled->GetSubShader(subShader);
        int qualifying = 0;
        // Counting stops at two, since it only matters whether there is more than one. It needs
        // its own loop because the first queued pass must already carry the multi flag.
        for (int k = 0; k < sub.GetPassCount() && qualifying < 2; ++k)
        {
            const UInt32 word = sub.GetPass(k)->GetLightModeAndOptions();
            // The low 16 bits are the required options, the high 16 the light mode: 0x00030001 is
            // mode 3 with option bit 1.
            if (VertexLitPassQualifies(availableOptions, int(word & 0xFFFF), int(word >> 16), lightmapped,
                                       rgbmLightmaps))
                ++qualifying;
        }
        bool first = true;
        for (int k = 0; k < sub.GetPassCount(); ++k)
        {
            const UInt32 word = sub.GetPass(k)->GetLightModeAndOptions();
            if (!VertexLitPassQualifies(availableOptions, int(word & 0xFFFF), int(word >> 16), lightmapped,
                                        rgbmLightmaps))
                continue;
            QueuedPass pass;
            pass.entryIndex = int(e);
            // If passes 0 and 2 qualify, their words are 0x30000 (first and multi) and 0x20002
            // (multi only).
            pass.passWord =
                UInt32(k) | (first ? kVertexLitPassFirst : 0u) | (qualifying == 2 ? kVertexLitPassMulti : 0u);
            m_Passes.push_back(pass);
            first = false;
        }
    }
    // Both orders end with the pass index and the entry index, so no two passes tie and the result
    // does not depend on the sort algorithm.
    if (opaque)
        std::sort(m_Passes.begin(), m_Passes.end(), VertexLitOpaqueOrder{list.data()});
    else
        std::sort(m_Passes.begin(), m_Passes.end(), VertexLitTransparentOrder{list.data()});
    DrawPasses(WantsSRGBWrite(linear));
}

void VertexLitRenderLoop::DrawPasses(bool sRGBWrite)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoop& loop = *m_Loop;
    RenderQueueEntries& list = *m_List;
    device.SetViewMatrix(loop.GetWorldToCamera().GetPtr());
    // Two slots used in turn: one holds the state that opened the current run, the other is filled
    // for the pass at hand.
    VertexLitState states[2];
    int currentState = 0;
    // How many passes have joined the run after its first; above zero, the pass state is already
    // set.
    int run = 0;
    int currentQueue = loop.GetQueueStart();
    CameraRenderableDrawer renderables(loop.GetCamera(), loop.GetQueueStart(), loop.GetQueueEnd());
    device.SetSRGBWrite(sRGBWrite);
    SetCombinerCachingActive(true);
    const LightmapTable table = GetLightmapTable();
    const RenderSettings* settings = GetRenderSettingsPtr();
    const ChannelAssigns* previousChannels = nullptr;
    for (const QueuedPass& pass : m_Passes)
    {
        RenderQueueEntry& entry = list[pass.entryIndex];
        const ForwardObjectRecord& record = m_Objects[pass.entryIndex];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        Light* const* lightList = m_LightBlock.At<Light*>(record.lightOffset);
        // The first slot holds the count stored as a pointer value, and the lights follow: two
        // lights are laid out as 2, A, B.
        const int lightCount = int(reinterpret_cast<intptr_t>(lightList[0]));
        if (entry.queue > currentQueue)
        {
            // Collected objects belong to a lower queue, so they must be drawn before the
            // renderables.
            m_Batcher.Flush();
            SetCombinerCachingActive(false);
            renderables.DrawUpTo(entry.queue);
            SetCombinerCachingActive(true);
            currentQueue = entry.queue;
            run = 0;
        }
        const int passIndex = int(pass.passWord & 0xFF);
        VertexLitState& current = states[currentState ^ 1];
        const VertexLitState& previous = states[currentState];
        current.valid = true;
        current.rendererKind = renderer.GetRendererKind();
        current.transformType = node.transformInfo.transformType;
        current.invScale = record.invScale;
        current.lodFade = record.lodFade;
        current.material = entry.material;
        current.shader = entry.shader;
        current.subShader = record.subShader;
        current.passIndex = passIndex;
        current.lights = lightList + 1;
        current.lightCount = lightCount;
        current.lightmapIndex = renderer.GetLightmapIndex();
        current.lightmapST = renderer.GetLightmapScaleOffsetForDrawing();
        if (current.lightmapIndex != previous.lightmapIndex)
            device.InvalidateCombinerCache();
        // A multi-pass object without static batching opens a new run for each of its passes.
        const bool batchable = entry.staticBatchIndex != 0 || (pass.passWord & kVertexLitPassMulti) == 0;
        if (!batchable || !Equal(current, previous))
        {
            m_Batcher.Flush();
            // Swapped only when a run starts, so later passes are compared with the run's first
            // object and small fade differences cannot add up along the run.
            currentState ^= 1;
            run = 0;
        }
        else
            ++run;
        device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
        if (settings)
            settings->SetupAmbient();
        SetObjectScaleAndLODFade(device, record.lodFade, record.invScale);
        const Matrix4x4f& world = node.transformInfo.worldMatrix;
        const bool blockApplied =
            renderer.ApplyPropertyBlock(*entry.material, *entry.shader, record.subShader);
        if (blockApplied)
        {
            // An object with its own property block shares no state: collected objects are
            // flushed, the null material keeps the next pass from matching, and the zero run sends
            // this pass through the full setup.
            m_Batcher.Flush();
            states[currentState].material = nullptr;
            run = 0;
        }
        else if (run > 0)
        {
            // Null when the run's first pass could not be set; the objects that follow in the run
            // are then skipped too.
            if (previousChannels)
                m_Batcher.Add(renderer, entry.subsetIndex, previousChannels, world,
                              node.transformInfo.transformType);
            continue;
        }
        // Done only for the first object of a run. The others can reuse it because Equal has
        // compared their lightmap index, scale-offset and lights.
        SetupLightmaps(table, current.lightmapIndex, current.lightmapST, true);
        SetupVertexLights(lightCount, lightList + 1);
        const ChannelAssigns* channels =
            entry.material->SetPassWithShader(passIndex, entry.shader, record.subShader);
        previousChannels = channels;
        if (channels)
            m_Batcher.Add(renderer, entry.subsetIndex, channels, world, node.transformInfo.transformType);
        if (blockApplied)
        {
            // Drawn alone, before the next object changes any state.
            m_Batcher.Flush();
            previousChannels = nullptr;
        }
    }
    // Must come before sRGB writing is switched off, or the last collected objects would be drawn
    // without it.
    m_Batcher.Flush();
    SetCombinerCachingActive(false);
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.GetWorldToCamera().GetPtr());
    // Renderables above the last drawn queue; with no passes at all, this draws the whole range.
    renderables.DrawRest();
}
