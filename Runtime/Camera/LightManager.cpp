/*
 * Tracks the lights in the level and decides which of them matter for a view and for each object.
 * The registry keeps a linked list plus the brightest directional light, adjusted as lights are
 * added, removed or changed. For a view, FindActiveLights filters that list and stores bounds and
 * screen visibility. CollectObjectLights then tests those entries against one object and ranks the
 * hits by importance. ComputeLightFade works on that ranking, while AddLightToSH folds a light
 * into spherical harmonics coefficients.
 */
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Geometry/Intersection.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The weights add up to 1, so white has a luminance of 1.
float Luminance(const ColorRGBAf& c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Zero means the light is no candidate. The shadow factor favors casters strongly: a white light
// of intensity 1 with shadows scores 16 and beats one of intensity 8 without. It reads the raw
// color and intensity, so it does not depend on Precalc having run.
float DirectionalBrightness(const Light& light)
{
    if (light.GetType() != Light::kDirectional || light.GetRenderMode() == Light::kRenderNotImportant ||
        light.GetEffectiveLightmappingMode() == 2)
        return 0.0f;
    float v = Luminance(light.GetColor()) * light.GetIntensity();
    if (light.GetShadowType() != 0)
        v *= 16.0f;
    return v;
}

AABB InfiniteBounds()
{
    const float inf = std::numeric_limits<float>::infinity();
    return AABB(Vector3f::zero, Vector3f(inf, inf, inf));
}
} // namespace

LightRegistry::LightRegistry()
{
    m_ActiveLights.reserve(16);
}

LightRegistry::~LightRegistry()
{
    // Unlinks the remaining lights, so that those outliving the registry do not keep nodes tied to
    // a destroyed list.
    m_Lights.Clear();
}

void LightRegistry::AddLight(Light& light)
{
    m_Lights.PushBack(light.GetRegistryNode());
    UpdateBrightestDirectional(light);
}

void LightRegistry::RemoveLight(Light& light)
{
    // Unlinking has to precede the rescan, which would otherwise find the departing light and
    // could pick it again.
    light.GetRegistryNode().RemoveFromList();
    if (m_BrightestDirectional == &light)
        RecomputeBrightestDirectional();
}

// Avoids a full scan unless the current winner got dimmer, since only then can some other light
// overtake it. If the winner scores 2 and drops to 1, the list is rescanned; if it rises to 3, the
// new score is stored; another light that reaches exactly 2 does not replace it.
void LightRegistry::UpdateBrightestDirectional(Light& light)
{
    const float v = DirectionalBrightness(light);
    if (m_BrightestDirectional == &light && m_BrightestBrightness > v)
    {
        RecomputeBrightestDirectional();
        return;
    }
    if (m_BrightestDirectional && v <= m_BrightestBrightness)
        return;
    if (v > 0.0f)
    {
        m_BrightestDirectional = &light;
        m_BrightestBrightness = v;
    }
}

// On equal scores the light earlier in the list wins. With no candidate above zero the pointer
// stays null.
void LightRegistry::RecomputeBrightestDirectional()
{
    m_BrightestDirectional = nullptr;
    m_BrightestBrightness = 0.0f;
    for (ListNode<Light>& node : m_Lights)
    {
        Light& light = *node.GetData();
        const float v = DirectionalBrightness(light);
        if (m_BrightestDirectional && v <= m_BrightestBrightness)
            continue;
        if (v > 0.0f)
        {
            m_BrightestDirectional = &light;
            m_BrightestBrightness = v;
        }
    }
}

void LightRegistry::FindActiveLights(const ShadowCullData& cullData, bool deferred)
{
    m_ActiveLights.clear();
    m_ActiveLightsInUse = true;
    m_ComputedByJob = deferred;
    const Vector3f viewNormal = cullData.viewDirection;
    // Together with the normal this forms a plane through the view position, so Dot(normal, point)
    // + viewDistance is a point's depth along the view direction.
    const float viewDistance = -Dot(viewNormal, cullData.viewPosition);
    const float far = cullData.camera ? cullData.camera->GetFar() : cullData.projectionFar;
    for (ListNode<Light>& node : m_Lights)
    {
        Light& light = *node.GetData();
        // Fully baked lights and lights that affect no layer cannot contribute to any object.
        if (light.GetEffectiveLightmappingMode() == 2 || light.GetCullingMask() == 0)
            continue;
        ActiveLight active;
        active.light = &light;
        const int type = light.GetType();
        if (type == Light::kDirectional)
        {
            // Directional lights reach everywhere, so they skip the visibility tests.
            active.onScreen = true;
            active.bounds = InfiniteBounds();
            m_ActiveLights.push_back(active);
            continue;
        }
        if (type != Light::kPoint && type != Light::kSpot)
            continue;
        const Vector3f p = light.GetWorldPosition();
        float r = light.GetRange();
        // The corners of the cone's far end lie further away than the range. For 30 degrees and
        // range 10 the radius becomes 10.35.
        if (type == Light::kSpot)
            r *= light.GetSpotRangeFactor();
        const float d = Dot(viewNormal, p) + viewDistance;
        // A light that fails this test is still added, marked as off screen, so later steps can
        // decide what to do with it.
        active.onScreen = IntersectSpherePlaneBounds(p, r, cullData.cameraCullPlanes, 6);
        if (type == Light::kSpot)
        {
            Matrix4x4f lightToWorld;
            Matrix4x4f::InvertGeneral3D(light.GetWorldToLightMatrix(), lightToWorld);
            Vector3f corners[5];
            GetSpotLightFrustumPoints(light, lightToWorld, corners);
            // Two lower bounds for the light's depth, one from the sphere and one from the frustum
            // points; the larger is the tighter. A spot at depth 105 with radius 20 that faces
            // away gives 85 from the sphere but 105 from the points, so a far distance of 100
            // rules it out.
            float nearest = d - r;
            float smallest = std::numeric_limits<float>::infinity();
            Vector3f lo = corners[0], hi = corners[0];
            for (const Vector3f& c : corners)
            {
                smallest = std::min(smallest, Dot(viewNormal, c) + viewDistance);
                lo = Vector3f(std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z));
                hi = Vector3f(std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z));
            }
            nearest = std::max(nearest, smallest);
            if (far < nearest)
                active.onScreen = false;
            active.bounds.SetMinMax(lo, hi);
        }
        else
            active.bounds = AABB(p, Vector3f(r, r, r));
        m_ActiveLights.push_back(active);
    }
}

// Ends the use of the list that FindActiveLights built; references to its entries must not be kept
// beyond this call.
void LightRegistry::ReleaseActiveLights()
{
    m_ActiveLights.clear();
    m_ActiveLightsInUse = false;
    m_ComputedByJob = false;
    m_JobDone = false;
}

// Writes the ranked lights into the shared scratch block and returns their number. The result is
// located by an offset rather than a pointer, because later appends may move the block's storage.
int CollectObjectLights(const dynamic_array<ActiveLight>& activeLights, const VisibleNode& node,
                        bool skipAutoLights, unsigned layerMask, LightBlock& scratch, size_t& outOffset)
{
    const TransformInfo& info = node.transformInfo;
    const AABB& worldBounds = info.worldAABB;
    const AABB& localBounds = info.localAABB;
    const Matrix4x4f& world = info.worldMatrix;
    const float s = info.invScale;
    // Appending zero elements only fetches the start offset for this object's entries.
    outOffset = scratch.Append<RankedLight>(0);
    int count = 0;
    for (const ActiveLight& active : activeLights)
    {
        const Light& light = *active.light;
        if (skipAutoLights && light.GetEffectiveLightmappingMode() == 1)
            continue;
        if ((light.GetCullingMask() & layerMask) == 0)
            continue;
        if (!light.IsValid())
            continue;
        const int type = light.GetType();
        if (type == Light::kPoint)
        {
            // Cheap world-space box test first; the more exact test below runs only for lights
            // that pass.
            if (!IntersectAABBAABB(worldBounds, active.bounds))
                continue;
            const Vector3f rel = light.GetWorldPosition() - world.GetPosition();
            // Expresses the light's sphere along the object's own axes. Center and radius are both
            // multiplied by the inverse scale to match the local box: with 0.5, a range of 10
            // becomes 5.
            const Vector3f q(Dot(rel, world.GetAxisX()) * s, Dot(rel, world.GetAxisY()) * s,
                             Dot(rel, world.GetAxisZ()) * s);
            if (!IntersectAABBSphere(localBounds, Sphere(q, light.GetRange() * s)))
                continue;
        }
        else if (type == Light::kSpot)
        {
            if (!IntersectAABBAABB(worldBounds, active.bounds))
                continue;
            Matrix4x4f projection;
            const float range = light.GetRange();
            // The near distance is tied to the range but never below 0.0001, since a perspective
            // projection cannot have a near distance of zero.
            projection.SetPerspectiveFromCotangent(light.GetSpotCotangent(),
                                                   std::max(range * 0.00001f, 0.0001f), range);
            Matrix4x4f flip;
            // The light shines along +Z while the projection looks along -Z, so z is mirrored in
            // between.
            flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
            // Including the object's world matrix yields planes in object space, so the local box
            // can be tested directly instead of its looser world box.
            const Matrix4x4f frustum = projection * flip * light.GetWorldToLightMatrix() * world;
            Plane planes[6];
            ExtractProjectionPlanes(frustum, planes);
            if (!IntersectAABBPlaneBounds(localBounds, planes, 6))
                continue;
        }
        else if (type != Light::kDirectional)
            continue;

        float importance = Luminance(light.GetColor()) * light.GetIntensity();
        if (type == Light::kDirectional)
        {
            // The same factor the registry uses to choose the brightest directional light, so both
            // orders agree on shadow casters.
            if (light.GetShadowType() != 0)
                importance *= 16.0f;
        }
        else
            importance *=
                light.AttenuationAt(SqrMagnitude(worldBounds.GetCenter() - light.GetWorldPosition()));
        // The offset of 1000 separates the render modes into bands: as long as the base values
        // stay well below it, important lights come first and unimportant ones last, whatever
        // their brightness.
        if (light.GetRenderMode() == Light::kRenderImportant)
            importance += 1000.0f;
        else if (light.GetRenderMode() == Light::kRenderNotImportant)
            importance -= 1000.0f;

        scratch.Append<RankedLight>(1);
        // Fetched again after every append, since growing the block may have moved the entries.
        RankedLight* ranked = scratch.At<RankedLight>(outOffset);
        ranked[count].light = active.light;
        ranked[count].importance = importance;
        ranked[count].onScreen = active.onScreen;
        ++count;
    }
    // Stable: equal importances keep the registry's order (insertion sort, no allocation).
    RankedLight* ranked = scratch.At<RankedLight>(outOffset);
    for (int i = 1; i < count; ++i)
    {
        // Copied out because the shift below overwrites this slot. The result runs from most to
        // least important.
        const RankedLight value = ranked[i];
        int j = i - 1;
        while (j >= 0 && ranked[j].importance < value.importance)
        {
            ranked[j + 1] = ranked[j];
            --j;
        }
        ranked[j + 1] = value;
    }
    return count;
}

// Gives a light's position between its neighbors in the sorted list, 0 at the next one's
// importance and close to 1 at the previous one's. Importances 10, 6, 2 give 4 / 8.001, about 0.5.
// The first and last entries lack a neighbor, so they return false and leave outFade unwritten.
bool ComputeLightFade(const RankedLight* ranked, int count, int index, float& outFade)
{
    if (index <= 0 || index >= count - 1)
        return false;
    const float prev = ranked[index - 1].importance;
    const float next = ranked[index + 1].importance;
    // A gap this large comes from the render mode offset, not from brightness, so a fade across it
    // would mean nothing.
    if (prev - next >= 1000.0f)
        return false;
    // The small addend prevents 0 / 0 when both neighbors are equally important; the fade is then
    // 0.
    outFade = std::clamp((ranked[index].importance - next) / (prev - next + 0.001f), 0.0f, 1.0f);
    return true;
}

// Adds to the 27 coefficients without clearing them, so several lights can be summed into one
// array that the caller has initialized.
void AddLightToSH(const VisibleNode& node, const Light& light, float* coefficients, float weight)
{
    const TransformInfo& info = node.transformInfo;
    Vector3f d;
    ColorRGBAf c = GammaToActiveColorSpace(light.GetColor());
    float intensity = light.GetIntensity();
    if (light.GetType() == Light::kDirectional)
    {
        const Vector3f forward = light.GetForward();
        // The basis needs the direction towards the light, hence the negated forward vector.
        d = NormalizeSafe(-forward, Vector3f(0.0f, 0.0f, -1.0f));
    }
    else
    {
        // The up vector stands in when the light sits exactly at the object's center and no
        // direction exists.
        d = NormalizeSafe(light.GetWorldPosition() - info.worldAABB.GetCenter(), Vector3f(0.0f, 1.0f, 0.0f));
        // Avoids a division by zero for an object without a usable scale.
        const float invScale = info.invScale != 0.0f ? info.invScale : 1.0f;
        const float sizeSq = SqrMagnitude(info.localAABB.GetExtent() / invScale);
        const float distSq = SqrMagnitude(info.worldAABB.GetCenter() - light.GetWorldPosition());
        const float rangeSq = light.GetRange() * light.GetRange();
        // Dims lights that are small compared with the object: a squared size of 400 against a
        // squared range of 100 leaves a quarter.
        const float sizeFactor = sizeSq > rangeSq ? rangeSq / sizeSq : 1.0f;
        // Using at least the object's size as distance keeps a light near or inside the object
        // from making it all overly bright.
        intensity *= sizeFactor * light.AttenuationAt(std::max(sizeSq, distSq));
    }
    const float x = d.x, y = d.y, z = d.z;
    // The constant, linear and quadratic terms for the unit direction. Order and signs must match
    // whatever evaluates the coefficients.
    const float basis[9] = {0.2820948f,
                            -0.48860252f * y,
                            0.48860252f * z,
                            -0.48860252f * x,
                            1.0925485f * x * y,
                            -1.0925485f * y * z,
                            0.9461747f * (z * z - 0.33333334f),
                            -1.0925485f * x * z,
                            0.54627424f * (x * x - y * y)};
    const float rgb[3] = {c.r * intensity, c.g * intensity, c.b * intensity};
    const float scale = 2.0f * weight * 2.956793f;
    // Colors are interleaved per basis term: term 2, green, lands at index 7.
    for (int k = 0; k < 9; ++k)
        for (int ch = 0; ch < 3; ++ch)
            coefficients[k * 3 + ch] += rgb[ch] * scale * basis[k];
}
