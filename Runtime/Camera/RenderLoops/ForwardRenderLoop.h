/*
 * Declares the forward loop and the light setup functions it uses. Draw fills the records, light
 * block and pass queue, DrawPasses consumes them, and the getters expose them until the next Draw.
 */
#pragma once

#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Graphics/BatchRenderer.h"

class GfxDevice;

// Per-entry results that Draw computes once and the entry's passes share. A subShader of -1 means
// that the entry was skipped.
struct ForwardObjectRecord
{
    float invScale = 1.0f;
    float lodFade = 0.0f;
    size_t lightOffset = 0;
    int subShader = -1;
};

// Draws one list of a camera's render loop on the forward path.
class ForwardRenderLoop
{
public:
    ForwardRenderLoop();
    void Draw(RenderLoop& loop, const LightRegistry& lights, RenderQueueEntries& list, bool opaque,
              bool linear);
    void DrawPasses(bool sRGBWrite);

    const dynamic_array<QueuedPass>& GetPasses() const { return m_Passes; }
    // Meaningful for entries that reached light setup; a skipped entry still has offset 0, which
    // is not a set of its own.
    const ObjectLightSet& GetLightSet(int entryIndex) const
    {
        return *m_LightBlock.At<ObjectLightSet>(m_Objects[entryIndex].lightOffset);
    }
    const ForwardObjectRecord& GetObjectRecord(int entryIndex) const { return m_Objects[entryIndex]; }
    size_t GetLightBlockCapacity() const { return m_LightBlock.capacity(); }

private:
    // These three pointers are borrowed from the latest Draw call and are not cleared afterwards.
    RenderLoop* m_Loop = nullptr;
    const LightRegistry* m_Lights = nullptr;
    RenderQueueEntries* m_List = nullptr;
    dynamic_array<ForwardObjectRecord> m_Objects;
    LightBlock m_LightBlock;
    LightBlock m_Scratch;
    dynamic_array<QueuedPass> m_Passes;
    BatchRenderer m_Batcher;
};

bool ForwardPassQualifies(int availableOptions, int requiredOptions, int lightMode, bool lightmapped,
                          bool rgbmLightmaps, bool vertexSubshader, bool hasPixelLights);
void UploadSHCoefficients(const float* coefficients, GfxDevice& device);
void SetupVertexLights(int count, Light* const* lights);
void SetupForwardBaseLights(const ObjectLightSet& set);
void SetupForwardAddLight(const Light& light, float fade);
int GetVertexLightKeyword();
