/*
 * Picks the lights that shade one object and packs them into a growing light block, with scratch
 * memory holding the ranked candidates meanwhile. The forward path splits the ranked list into one
 * main directional light, pixel lights, vertex lights and spherical harmonics, then adds
 * interpolated light probes; the vertex-lit path just stores a count and the leading lights. Both
 * return a byte offset into the block, not a pointer, since the block may move as it grows. Probe
 * lookup goes through the installed lightmap services and walks from tetrahedron to neighbour
 * until the position is inside.
 */
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The hooks are null until SetLightmapSelectionServices runs, which leaves light probes off.
LightmapSelectionServices s_Lightmaps;

// True needs a renderer, both probe hooks, the renderer's consent and a set with at least one
// tetrahedron. A true result therefore lets callers dereference node.renderer and outProbes; after
// false, outProbes may still point to an empty set.
bool UsesProbes(const VisibleNode& node, const LightProbeSet*& outProbes)
{
    outProbes = nullptr;
    if (!node.renderer || !s_Lightmaps.usesLightProbes || !s_Lightmaps.getLightProbes)
        return false;
    if (!s_Lightmaps.usesLightProbes(*node.renderer))
        return false;
    outProbes = s_Lightmaps.getLightProbes();
    return outProbes && !outProbes->tetrahedra.empty();
}
} // namespace

void SetLightmapSelectionServices(const LightmapSelectionServices& services)
{
    // The table is copied whole, so a default-constructed one switches probes off again.
    s_Lightmaps = services;
}

const LightmapSelectionServices& GetLightmapSelectionServices()
{
    return s_Lightmaps;
}

int GetMaxVertexLights()
{
    return std::min(GetGraphicsCaps().maxLights, 8);
}

size_t ForwardLights::Setup(const LightRegistry& registry, const VisibleNode& node,
                            const ForwardLightsInput& in, LightBlock& lightBlock, LightBlock& scratch)
{
    // A node without a renderer is treated as being on layer 0.
    const unsigned layerMask = 1u << (node.renderer ? node.renderer->GetLayer() : 0);
    const LightProbeSet* probes = nullptr;
    const bool useProbes = UsesProbes(node, probes);
    // Such an object is collected with the same flag as a lightmapped one, and further down the
    // brightest directional light is refused as its main light if that light's lightmapping mode
    // is 1.
    const bool probesNotDual = useProbes && !in.dualLightmaps;

    // Scratch is used as a stack: its size is noted here and restored on every return, which
    // discards the ranked list.
    const size_t scratchStart = scratch.size();
    size_t rankedOffset = 0;
    const int count = CollectObjectLights(registry.GetActiveLights(), node, in.lightmapped || probesNotDual,
                                          layerMask, scratch, rankedOffset);
    const RankedLight* ranked = scratch.At<RankedLight>(rankedOffset);

    // Room for the set and at most every ranked light, plus one cross-faded insertion.
    const size_t setOffset = lightBlock.Append<ObjectLightSet>(1);
    // The extra slot is for the light that is cross-faded: it can stand in the list twice, as the
    // last pixel light and as the first vertex light. The pointers below are taken after this
    // resize because growing may move the block.
    lightBlock.resize(setOffset + sizeof(ObjectLightSet) + sizeof(Light*) * (count + 1));
    ObjectLightSet* set = lightBlock.At<ObjectLightSet>(setOffset);
    std::memset(set->sh, 0, sizeof(set->sh));
    set->mainLight = nullptr;
    set->pixelLightCount = 0;
    set->vertexLightCount = 0;
    set->lastPixelLightFade = 1.0f;
    set->lastVertexLightFade = 1.0f;
    Light** lights = set->GetLights();

    // Vertex-lit subshaders take the leading ranked lights as they come. The main light stays
    // null, the harmonics stay zero and the fades stay 1.
    if (in.vertexSubshader)
    {
        const int n = std::min(count, GetMaxVertexLights());
        for (int i = 0; i < n; ++i)
            lights[i] = ranked[i].light;
        set->vertexLightCount = n;
        // Gives back the unused slots, so that the next append follows this set's last light.
        lightBlock.resize(setOffset + sizeof(ObjectLightSet) + sizeof(Light*) * n);
        scratch.resize(scratchStart);
        return setOffset;
    }

    Light* mainLight = nullptr;
    if (Light* brightest = registry.GetBrightestDirectional())
        if ((brightest->GetCullingMask() & layerMask) != 0 && brightest->GetCookie() == 0 &&
            (!probesNotDual || brightest->GetEffectiveLightmappingMode() != 1))
            mainLight = brightest;
    set->mainLight = mainLight;

    set->sh[0] = in.ambient.r * 3.5449078f;
    set->sh[1] = in.ambient.g * 3.5449078f;
    set->sh[2] = in.ambient.b * 3.5449078f;
    int fadeIndex = -1;
    // Pixel lights first in the list, vertex lights are collected after them.
    Light* vertexLights[5];
    // The array above has five slots for a limit of four, so the faded pixel light can be inserted
    // at the front before the list is cut back.
    int vertexCount = 0;
    int pixelCount = 0;
    for (int j = 0; j < count; ++j)
    {
        Light* light = ranked[j].light;
        const int mode = light->GetRenderMode();
        // A light of mode 0 on a lightmapped object goes through the pixel test even when it is
        // the main light, and it can't become the main light in this loop.
        const bool keepRealtime = in.lightmapped && light->GetEffectiveLightmappingMode() == 0;
        if (light == set->mainLight && !keepRealtime)
            continue;
        bool toVertex = false;
        bool pixelTest = true;
        // Without a main light so far, the first ranked directional light that has no cookie,
        // isn't marked not important and isn't kept realtime takes the place. Not-important ones
        // skip the pixel test and go on to the harmonics.
        if (!set->mainLight && light->GetType() == Light::kDirectional)
        {
            if (mode == Light::kRenderNotImportant)
            {
                toVertex = true;
                pixelTest = false;
            }
            else if (light->GetCookie() == 0 && !keepRealtime)
            {
                set->mainLight = light;
                continue;
            }
        }
        if (pixelTest)
        {
            // Important lights pass whatever the limit; automatic ones pass while there is room.
            // With a limit of 2 and two pixel lights already chosen, an important third is still
            // added, but an automatic third becomes a vertex candidate.
            bool passes = mode == Light::kRenderImportant ||
                          (mode == Light::kRenderAuto && pixelCount < in.pixelLightLimit);
            if (in.noPixelLights)
                passes = false;
            if (passes)
            {
                // A light that passes but is off screen is dropped altogether: it uses up no pixel
                // slot and isn't moved to the vertex lights or harmonics.
                if (!ranked[j].onScreen)
                    continue;
                lights[pixelCount++] = light;
                // Remembers the automatic light that fills the last slot, as this is the one to
                // blend out. If an important light fills it, no index is recorded here.
                if (pixelCount == in.pixelLightLimit && mode != Light::kRenderImportant)
                    fadeIndex = j;
                continue;
            }
            toVertex = true;
        }
        if (toVertex)
        {
            // Lightmapped objects take no vertex lights and no harmonics from this loop.
            if (in.lightmapped)
                continue;
            // Directional lights, and others once four vertex lights are held, are folded into the
            // harmonics at full weight.
            if (light->GetType() == Light::kDirectional || vertexCount >= 4)
                AddLightToSH(node, *light, set->sh, 1.0f);
            else
                vertexLights[vertexCount++] = light;
        }
    }

    int lastVertexIndex = pixelCount + vertexCount - 1;
    float fade;
    if (ComputeLightFade(ranked, count, fadeIndex, fade))
    {
        set->lastPixelLightFade = fade;
        // What the last pixel light loses is given back in cheaper form: at a fade of 0.75, a
        // directional light adds 0.25 of itself to the harmonics, while another kind becomes the
        // first vertex light.
        if (!in.lightmapped)
        {
            Light* faded = ranked[fadeIndex].light;
            if (faded->GetType() == Light::kDirectional)
                AddLightToSH(node, *faded, set->sh, 1.0f - fade);
            else
            {
                // Shifts from the back so that no entry is overwritten before it has been moved.
                for (int i = vertexCount; i > 0; --i)
                    vertexLights[i] = vertexLights[i - 1];
                vertexLights[0] = faded;
                ++vertexCount;
                if (vertexCount == 5)
                {
                    vertexCount = 4;
                    --lastVertexIndex;
                }
            }
        }
    }
    for (int i = 0; i < vertexCount; ++i)
        lights[pixelCount + i] = vertexLights[i];
    set->pixelLightCount = pixelCount;
    set->vertexLightCount = vertexCount;
    if (vertexCount > 0)
        set->lastVertexLightFade = ComputeLightFade(ranked, count, lastVertexIndex, fade) ? fade : 1.0f;

    if (useProbes)
    {
        // The probe result is added to the harmonics, which already hold the ambient term and any
        // folded lights. Without a position hook the centre of the world bounds is used, and
        // without a slot hook the search starts at tetrahedron 0.
        float probe[27];
        int* slot = s_Lightmaps.getProbeTetrahedronSlot ? s_Lightmaps.getProbeTetrahedronSlot(*node.renderer)
                                                        : nullptr;
        const Vector3f position = s_Lightmaps.getLightProbePosition
                                      ? s_Lightmaps.getLightProbePosition(*node.renderer)
                                      : node.transformInfo.worldAABB.GetCenter();
        GetInterpolatedLightProbe(*probes, position, slot, probe);
        for (int i = 0; i < 27; ++i)
            set->sh[i] += probe[i];
    }
    // Trims the block to the lights really stored.
    lightBlock.resize(setOffset + sizeof(ObjectLightSet) + sizeof(Light*) * (pixelCount + vertexCount));
    scratch.resize(scratchStart);
    return setOffset;
}

size_t VertexLitLights::Setup(const LightRegistry& registry, const VisibleNode& node, bool lightmapped,
                              LightBlock& lightBlock, LightBlock& scratch)
{
    const unsigned layerMask = 1u << (node.renderer ? node.renderer->GetLayer() : 0);
    const size_t scratchStart = scratch.size();
    size_t rankedOffset = 0;
    const int count =
        CollectObjectLights(registry.GetActiveLights(), node, lightmapped, layerMask, scratch, rankedOffset);
    const int n = std::min(count, GetMaxVertexLights());
    const size_t offset = lightBlock.Append<Light*>(n + 1);
    const RankedLight* ranked = scratch.At<RankedLight>(rankedOffset);
    Light** out = lightBlock.At<Light*>(offset);
    // The first pointer-sized slot carries the count as an integer, not an address, and must not
    // be dereferenced. Three lights take four slots: the number 3, then the pointers.
    out[0] = reinterpret_cast<Light*>(static_cast<intptr_t>(n));
    for (int i = 0; i < n; ++i)
        out[i + 1] = ranked[i].light;
    scratch.resize(scratchStart);
    return offset;
}

namespace
{
// Fills w with the weights of the cell's corners at p; a negative weight tells the caller to move
// on to the neighbour of that index. Inner cells use four probes, outer cells a triangle of hull
// probes extended along their rays.
void TetrahedronWeights(const LightProbeSet& probes, const LightProbeTetrahedron& t, const Vector3f& p,
                        float w[4])
{
    const float* m = t.matrix;
    if (t.indices[3] >= 0)
    {
        // The fourth corner is the origin, so the matrix yields three weights and the last is what
        // remains to 1.
        const Vector3f d = p - probes.positions[t.indices[3]];
        w[0] = m[0] * d.x + m[1] * d.y + m[2] * d.z;
        w[1] = m[3] * d.x + m[4] * d.y + m[5] * d.z;
        w[2] = m[6] * d.x + m[7] * d.y + m[8] * d.z;
        w[3] = 1.0f - w[0] - w[1] - w[2];
        return;
    }
    const Vector3f& p0 = probes.positions[t.indices[0]];
    const Vector3f& p1 = probes.positions[t.indices[1]];
    const Vector3f& p2 = probes.positions[t.indices[2]];
    if (Dot(Cross(p1 - p0, p2 - p0), p - p0) > 0.0f)
    {
        // The point is on the inner side of the hull triangle. The lone negative weight makes the
        // walk leave through the fourth neighbour.
        w[0] = w[1] = w[2] = 0.0f;
        w[3] = -1.0f;
        return;
    }
    // The point turns the cell's matrix and extra column into the coefficients of a polynomial
    // whose root says how far the triangle slides along its rays.
    const float a = p.x * m[0] + p.y * m[1] + p.z * m[2] + t.extra[0];
    const float b = p.x * m[3] + p.y * m[4] + p.z * m[5] + t.extra[1];
    const float c = p.x * m[6] + p.y * m[7] + p.z * m[8] + t.extra[2];
    double time = 0.0;
    if (t.indices[3] == -1)
    {
        // t^3 + a t^2 + b t + c = 0
        const double A = a, B = b, C = c;
        const double q = (3.0 * B - A * A) / 9.0;
        const double r = (9.0 * A * B - 27.0 * C - 2.0 * A * A * A) / 54.0;
        const double disc = q * q * q + r * r;
        // One real root, or repeated ones: Cardano's formula gives it directly.
        if (disc >= 0.0)
        {
            const double sq = std::sqrt(disc);
            time = std::cbrt(r + sq) + std::cbrt(r - sq) - A / 3.0;
        }
        else
        {
            // Three real roots. Here q must be negative, so both square roots are defined, and
            // this angle selects the largest root. For A = -6, B = 11, C = -6 the roots are 1, 2
            // and 3; q is -1/3, r is 0 and the time comes out as 3.
            const double theta = std::acos(r / std::sqrt(-q * q * q));
            time = 2.0 * std::sqrt(-q) * std::cos(theta / 3.0) - A / 3.0;
        }
    }
    else
    {
        // With a near zero the equation is linear, and with b near zero too the time stays 0,
        // which avoids dividing by almost nothing.
        if (std::fabs(a) < 0.00001f)
            time = std::fabs(b) > 0.00001f ? -c / b : 0.0;
        else
        {
            const double disc = double(b) * b - 4.0 * a * c;
            time = disc < 0.0 ? 0.0 : (std::sqrt(disc) - b) / (2.0 * a);
        }
    }
    const float tt = float(time);
    // The triangle's corners move outwards along their own rays, and the weights are then taken in
    // the moved triangle.
    const Vector3f q0 = p0 + probes.hullRays[t.indices[0]] * tt;
    const Vector3f q1 = p1 + probes.hullRays[t.indices[1]] * tt;
    const Vector3f q2 = p2 + probes.hullRays[t.indices[2]] * tt;
    // Barycentric coordinates in the plane where the triangle's projection is largest.
    const Vector3f n = Cross(q1 - q0, q2 - q0);
    int drop = 2;
    if (std::fabs(n.x) >= std::fabs(n.y) && std::fabs(n.x) >= std::fabs(n.z))
        drop = 0;
    else if (std::fabs(n.y) >= std::fabs(n.z))
        drop = 1;
    // The two helpers return the coordinates that are kept: y and z when x is dropped, x and z
    // when y is dropped, x and y when z is dropped.
    auto u = [drop](const Vector3f& v) { return drop == 0 ? v.y : v.x; };
    auto vv = [drop](const Vector3f& v) { return drop == 2 ? v.y : v.z; };
    const float x1 = u(q0) - u(q2), y1 = vv(q0) - vv(q2);
    const float x2 = u(q1) - u(q2), y2 = vv(q1) - vv(q2);
    const float px = u(p) - u(q2), py = vv(p) - vv(q2);
    const float det = x1 * y2 - x2 * y1;
    // The moved triangle has collapsed to a line or point. Equal weights avoid the division by
    // zero, and being non-negative they also end the walk.
    if (det == 0.0f)
    {
        w[0] = w[1] = w[2] = 1.0f / 3.0f;
        w[3] = 0.0f;
        return;
    }
    // Cramer's rule for p - q2 = w0 (q0 - q2) + w1 (q1 - q2) in the two kept coordinates.
    w[0] = (px * y2 - x2 * py) / det;
    w[1] = (x1 * py - px * y1) / det;
    w[2] = 1.0f - w[0] - w[1];
    w[3] = 0.0f;
}
} // namespace

void GetInterpolatedLightProbe(const LightProbeSet& probes, const Vector3f& position, int* slot,
                               float out[27])
{
    std::fill(out, out + 27, 0.0f);
    const int count = int(probes.tetrahedra.size());
    if (count == 0)
        return;
    // A remembered index may come from another probe set, so one outside this set restarts the
    // walk at 0.
    int current = slot && *slot >= 0 && *slot < count ? *slot : 0;
    float w[4] = {0, 0, 0, 0};
    // The bound of one step per tetrahedron keeps rounding errors from sending the walk round in
    // circles for ever.
    for (int step = 0; step < count; ++step)
    {
        TetrahedronWeights(probes, probes.tetrahedra[current], position, w);
        if (w[0] >= 0.0f && w[1] >= 0.0f && w[2] >= 0.0f && w[3] >= 0.0f)
            break;
        // Weights of 0.5, -0.2, 0.4 and 0.3 choose index 1 and so the neighbour opposite corner 1.
        // On a tie the later index wins.
        int smallest = 0;
        for (int i = 1; i < 4; ++i)
            if (w[i] <= w[smallest])
                smallest = i;
        const int next = probes.tetrahedra[current].neighbors[smallest];
        // There is no cell beyond, so the current one is kept with its weights as they are,
        // negative ones included.
        if (next < 0 || next >= count)
            break;
        current = next;
    }
    if (slot)
        *slot = current;
    const LightProbeTetrahedron& t = probes.tetrahedra[current];
    const int n = t.indices[3] >= 0 ? 4 : 3;
    for (int i = 0; i < n; ++i)
    {
        const int probe = t.indices[i];
        // Corners without a full block of coefficients are skipped and the other weights aren't
        // rescaled. With 54 floats, probe 1 ends exactly at 54 and is used; probe 2 would need 81
        // and is skipped.
        if (probe < 0 || size_t(probe) * 27 + 27 > probes.coefficients.size())
            continue;
        for (int k = 0; k < 27; ++k)
            out[k] += w[i] * probes.coefficients[probe * 27 + k];
    }
}
