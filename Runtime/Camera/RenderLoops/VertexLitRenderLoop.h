/*
 * Declares a render loop that takes one render queue list through Draw and exposes its queued
 * passes through GetPasses, beside a free function that tests a pass by plain option values.
 */
#pragma once

#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"

// Draws one list of a camera's render loop with fixed-function vertex lights only.
class VertexLitRenderLoop
{
public:
    VertexLitRenderLoop();
    void Draw(RenderLoop& loop, const LightRegistry& lights, RenderQueueEntries& list, bool opaque,
              bool linear);
    void DrawPasses(bool sRGBWrite);
    // Returns the member itself, so the reference lasts no longer than this object.
    const dynamic_array<QueuedPass>& GetPasses() const { return m_Passes; }

private:
    RenderLoop* m_Loop = nullptr;
    RenderQueueEntries* m_List = nullptr;
    dynamic_array<ForwardObjectRecord> m_Objects;
    LightBlock m_LightBlock;
    LightBlock m_Scratch;
    dynamic_array<QueuedPass> m_Passes;
    BatchRenderer m_Batcher;
};

bool VertexLitPassQualifies(int availableOptions, int requiredOptions, int lightMode, bool lightmapped,
                            bool rgbmLightmaps);
