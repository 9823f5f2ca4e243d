#pragma once

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class BaseRenderer;

// One object's lights on the forward path; the light references follow it in the light block.
struct ObjectLightSet
{
    float sh[27];
    Light* mainLight;
    int pixelLightCount;
    int vertexLightCount;
    float lastPixelLightFade;
    float lastVertexLightFade;

    Light* const* GetLights() const { return reinterpret_cast<Light* const*>(this + 1); }
    Light** GetLights() { return reinterpret_cast<Light**>(this + 1); }
};

// A light-probe set: positions, 27 coefficients per probe, the tetrahedra and the hull rays.
struct LightProbeTetrahedron
{
    int indices[4]; // the fourth negative for an outer cell (-1 cubic, other values quadratic)
    int neighbors[4];
    float matrix[9]; // row-major 3 x 3
    float extra[3];
};

struct LightProbeSet
{
    dynamic_array<Vector3f> positions;
    dynamic_array<float> coefficients; // 27 per probe
    dynamic_array<LightProbeTetrahedron> tetrahedra;
    dynamic_array<Vector3f> hullRays;
};

// What the light selection reads of the level's lightmap settings (set by the lightmap code).
struct LightmapSelectionServices
{
    const LightProbeSet* (*getLightProbes)() = nullptr;
    bool (*usesLightProbes)(const BaseRenderer& renderer) = nullptr;
    Vector3f (*getLightProbePosition)(const BaseRenderer& renderer) = nullptr;
    int* (*getProbeTetrahedronSlot)(BaseRenderer& renderer) = nullptr;
};
void SetLightmapSelectionServices(const LightmapSelectionServices& services);
const LightmapSelectionServices& GetLightmapSelectionServices();

// The lights of the forward path for one object: one main directional light, pixel lights, up to four
// vertex lights and SH. Appends the set to lightBlock; the offset of the set.
struct ForwardLightsInput
{
    bool lightmapped = false;
    bool dualLightmaps = false;
    bool vertexSubshader = false;
    int pixelLightLimit = 0;
    bool noPixelLights = false;
    ColorRGBAf ambient;
};
namespace ForwardLights
{
size_t Setup(const LightRegistry& registry, const VisibleNode& node, const ForwardLightsInput& input,
             LightBlock& lightBlock, LightBlock& scratch);
}
namespace VertexLitLights
{
// Appends a count and that many light references; the offset of the count.
size_t Setup(const LightRegistry& registry, const VisibleNode& node, bool lightmapped, LightBlock& lightBlock,
             LightBlock& scratch);
} // namespace VertexLitLights

// The maximum fixed-function lights of the device, capped at 8.
int GetMaxVertexLights();

// The interpolated SH of a light-probe set at a position; the renderer slot remembers the tetrahedron.
void GetInterpolatedLightProbe(const LightProbeSet& probes, const Vector3f& position, int* tetrahedronSlot,
                               float outCoefficients[27]);
