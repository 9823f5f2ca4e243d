/*
 * Writes the values of playing animation states into the properties bound for them. For each
 * property it computes layer-based weights, samples the contributing curves, sums the weighted
 * values and writes one result. One path uses the table of active states and the per-property
 * masks, which UpdateActiveStates must fill first; the other scans all states and needs neither.
 * Additive states form a separate pass that starts from the value already in the target, so it has
 * to follow the regular blend. One-shot sampling of a clip bypasses states and weights and binds
 * its curves on the spot.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
float Reciprocal(float x)
{
    // Tiny, zero and negative inputs give 0 instead of a huge or infinite factor, so weights
    // scaled by it vanish.
    return x > 0.0001f ? 1.0f / x : 0.0f;
}

// The layer rule over states taking part (participates[j]); writes one weight per state.
void LayerWeights(AnimationState* const* states, int count, const bool* participates, float* weights)
{
    std::vector<float> sums;
    std::vector<int> groups(size_t(count), 0);
    int group = 0;
    int remembered = count > 0 ? states[0]->GetLayer() : 0;
    sums.push_back(0.0f);
    for (int j = 0; j < count; j++)
    {
        if (participates[j])
        {
            if (states[j]->GetLayer() != remembered)
            {
                group++;
                sums.resize(size_t(group) + 1, 0.0f);
            }
            weights[j] = states[j]->GetWeight();
            sums[size_t(group)] += weights[j];
        }
        else
            weights[j] = 0.0f;
        groups[size_t(j)] = group;
        remembered = states[j]->GetLayer();
    }
    std::vector<float> factors(sums.size());
    float remaining = 1.0f;
    for (size_t g = 0; g < sums.size(); g++)
    {
        // Groups are served in list order, and each draws on what the earlier ones left. A first
        // group weighing 0.25 keeps 0.25 and leaves 0.75, so a second one weighing 1 gets 0.75. A
        // group whose sum exceeds 1 is scaled down to fit: weights 1 and 2 become 1/3 and 2/3, and
        // nothing remains for later groups.
        factors[g] = remaining * Reciprocal(std::max(sums[g], 1.0f));
        remaining = std::max(remaining - remaining * sums[g], 0.0f);
    }
    float total = 0.0f;
    for (int j = 0; j < count; j++)
    {
        weights[j] *= factors[size_t(groups[size_t(j)])];
        total += weights[j];
    }
    // The results are stretched to sum to 1, so a lone state at weight 0.3 ends at 1. If the total
    // is at most 0.0001, the scale is 0 and so are all weights.
    const float scale = Reciprocal(total);
    for (int j = 0; j < count; j++)
        weights[j] *= scale;
}

bool IsBlendable(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.GetEnabled() && state.GetWeight() > 0.0001f &&
           state.GetBlendMode() == AnimationState::kBlend;
}

bool HasCurve(const AnimationState& state, size_t k)
{
    // The size test must come first: it covers a state whose curve array is shorter than the
    // property table. A null slot means the state does not animate that property.
    return int(k) < state.GetCurveCount() && state.GetCurves()[k] != nullptr;
}

int ComponentCount(int kind)
{
    switch (kind)
    {
    case BoundCurve::kLocalRotation:
        return 4;
    case BoundCurve::kLocalPosition:
    case BoundCurve::kLocalScale:
        return 3;
    default:
        return 1;
    }
}

// The state's value of the property at its wrapped time.
void Sample(const AnimationState& state, size_t k, int kind, float* out)
{
    // The slot is an untyped pointer, so kind must match the curve type stored there: quaternion
    // for rotation, vector for position and scale, plain float otherwise. Only the first
    // ComponentCount(kind) entries of out are written.
    void* curve = state.GetCurves()[k];
    const float t = state.GetWrappedTime();
    if (kind == BoundCurve::kLocalRotation)
    {
        const Quaternionf q = static_cast<QuaternionAnimationCurve*>(curve)->EvaluateClamp(t);
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    }
    else if (kind == BoundCurve::kLocalPosition || kind == BoundCurve::kLocalScale)
    {
        const Vector3f v = static_cast<Vector3AnimationCurve*>(curve)->EvaluateClamp(t);
        out[0] = v.x, out[1] = v.y, out[2] = v.z;
    }
    else
        out[0] = static_cast<AnimationCurve*>(curve)->EvaluateClamp(t);
}

void FirstKeyValue(const AnimationState& state, size_t k, int kind, float* out)
{
    // Meant for rotation, position and scale only, since everything but rotation is read as a
    // vector curve. Key 0 exists because AssignTransformCurves hands over no curve with fewer than
    // two keys.
    void* curve = state.GetCurves()[k];
    if (kind == BoundCurve::kLocalRotation)
    {
        const Quaternionf q = static_cast<QuaternionAnimationCurve*>(curve)->GetKey(0).value;
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    }
    else
    {
        const Vector3f v = static_cast<Vector3AnimationCurve*>(curve)->GetKey(0).value;
        out[0] = v.x, out[1] = v.y, out[2] = v.z;
    }
}

// Adds w·value into the running sum; rotations are sign-aligned with the sum.
void Accumulate(int kind, float* sum, const float* value, float w)
{
    const int n = ComponentCount(kind);
    if (kind == BoundCurve::kLocalRotation)
    {
        // q and -q are the same rotation, but adding them cancels out. With a sum of (0, 0, 0,
        // 0.5) and a value of (0, 0, 0, -1) at weight 0.5, the dot product is -0.5, the weight
        // flips and w grows to 1 instead of dropping to 0. The first value meets a zero sum and
        // keeps its sign.
        const float dot = sum[0] * value[0] + sum[1] * value[1] + sum[2] * value[2] + sum[3] * value[3];
        if (dot < 0.0f)
            w = -w;
    }
    for (int i = 0; i < n; i++)
        sum[i] += w * value[i];
}

// The renderer's own copy of its material at the index gets the value by the binding's kind.
void ApplyMaterialValue(Component& renderer, int materialIndex, const BoundCurve& bound, float value)
{
    AnimationRenderServices& services = GetAnimationRenderServices();
    // The services are function pointers that may be unset, and a renderer may have fewer
    // materials than the curve's index asks for. In both cases the value is dropped silently.
    if (services.getMaterialCount == nullptr || services.getInstantiatedMaterial == nullptr ||
        materialIndex >= services.getMaterialCount(renderer))
        return;
    void* material = services.getInstantiatedMaterial(renderer, materialIndex);
    if (material == nullptr)
        return;
    switch (bound.GetKind())
    {
    case BoundCurve::kMaterialFloat:
        if (services.setFloat)
            services.setFloat(material, bound.GetPropertyID(), value);
        break;
    case BoundCurve::kMaterialColorComponent:
        if (services.setColorComponent)
            services.setColorComponent(material, bound.GetPropertyID(), bound.GetComponent(), value);
        break;
    case BoundCurve::kMaterialTextureRotation:
        if (services.setTextureRotation)
            services.setTextureRotation(material, bound.GetPropertyID(), value);
        break;
    case BoundCurve::kMaterialTextureScaleOffset:
        if (services.setTextureScaleOffsetComponent)
            services.setTextureScaleOffsetComponent(material, bound.GetPropertyID(), bound.GetComponent(),
                                                    value);
        break;
    default:
        break;
    }
}

void ApplyMaterial(Animation& animation, const BoundCurve& bound, float value)
{
    // For material bindings made by BindAll, target is a slot number and not an address. The range
    // test turns away a slot that the current target list does not have.
    const size_t slot = size_t(reinterpret_cast<intptr_t>(bound.target));
    if (slot >= animation.GetMaterialTargets().size())
        return;
    const MaterialTarget& target = animation.GetMaterialTargets()[slot];
    if (target.renderer != nullptr)
        ApplyMaterialValue(*target.renderer, target.materialIndex, bound, value);
}
} // namespace

// Must not be used for material kinds, whose target is a slot number; ApplyBlended returns before
// it gets here with one. The result can be null for a script field, so callers have to test it.
void* Animation::ResolveTarget(BoundCurve& bound)
{
    if (!bound.scriptField)
        return bound.target;
    // Script instances move and are re-created: the field is found again at each write.
    return GetAnimationScriptHost().ResolveScriptField(*static_cast<Component*>(bound.targetObject),
                                                       int(reinterpret_cast<intptr_t>(bound.target)));
}

void Animation::ApplyBlended(BoundCurve& bound, const float* values, int, Object*& lastFieldObject)
{
    const int kind = bound.GetKind();
    if (kind >= BoundCurve::kMaterialFloat)
    {
        ApplyMaterial(*this, bound, values[0]);
        return;
    }
    if (kind == BoundCurve::kFloat || kind == BoundCurve::kBool)
    {
        // FinishLoading is put off until the writes move on to another object, so a run of fields
        // on one component is closed by one call. The last object is still open when the loop over
        // the properties ends, which is why both blend methods make a final call themselves.
        if (lastFieldObject != nullptr && lastFieldObject != bound.targetObject)
            lastFieldObject->FinishLoading(0);
        lastFieldObject = bound.targetObject;
    }
    void* target = ResolveTarget(bound);
    if (target == nullptr)
        return;
    switch (kind)
    {
    case BoundCurve::kLocalRotation:
        *static_cast<Quaternionf*>(target) =
            QuaternionNormalizeSafe(Quaternionf(values[0], values[1], values[2], values[3]));
        break;
    case BoundCurve::kLocalPosition:
        *static_cast<Vector3f*>(target) = Vector3f(values[0], values[1], values[2]);
        break;
    case BoundCurve::kLocalScale:
        *static_cast<Vector3f*>(target) = Vector3f(values[0], values[1], values[2]);
        // The scale was written straight into the transform's memory, so the scale type derived
        // from it has to be refreshed here.
        static_cast<Transform*>(bound.targetObject)->RecomputeScaleType();
        break;
    case BoundCurve::kFloat:
        *static_cast<float*>(target) = values[0];
        break;
    // Any noticeable share of true wins: states holding 1 and 0 at weight 0.5 each blend to 0.5,
    // which is above 0.001 and is stored as 1.
    case BoundCurve::kBool:
        *static_cast<UInt8*>(target) = std::fabs(values[0]) > 0.001f ? 1 : 0;
        break;
    default:
        break;
    }
}

bool Animation::UpdateActiveStates()
{
    int count = 0;
    bool changed = false;
    for (AnimationState* state : m_States)
    {
        // False means the fixed table is full while states remain in the list; the test comes
        // before IsBlendable, so even a disabled state there counts. BlendStates works without
        // this table.
        if (count == kMaxActiveStates)
            return false;
        if (!IsBlendable(*state))
            continue;
        if (count >= m_ActiveStateCount || m_ActiveStates[count] != state)
            changed = true;
        m_ActiveStates[count++] = state;
    }
    if (count == m_ActiveStateCount && !changed)
        return true;
    m_ActiveStateCount = count;
    for (size_t k = 0; k < m_BoundCurves.size(); k++)
    {
        // Bit i stands for m_ActiveStates[i], so a property with curves in active states 0 and 2
        // gets mask 5. The masks are rebuilt only when the active list changes, and
        // kMaxActiveStates must not exceed the 32 bits available.
        UInt32 mask = 0;
        for (int i = 0; i < count; i++)
            if (HasCurve(*m_ActiveStates[i], k))
                mask |= 1u << i;
        m_BoundCurves[k].stateMask = mask;
    }
    return true;
}

void Animation::CalculateWeights(const UInt32* mask, int property, float* weights)
{
    // The two modes fill weights differently. With a mask there is one entry per active state and
    // property is ignored; without one there is an entry for each of m_States, and property
    // selects whose curves count. The caller's array must be large enough for the mode used.
    if (mask != nullptr)
    {
        bool participates[kMaxActiveStates];
        for (int i = 0; i < m_ActiveStateCount; i++)
            participates[i] = (*mask & (1u << i)) != 0;
        LayerWeights(m_ActiveStates, m_ActiveStateCount, participates, weights);
        return;
    }
    const int count = int(m_States.size());
    std::unique_ptr<bool[]> participates(new bool[size_t(count) + 1]);
    for (int j = 0; j < count; j++)
        participates[size_t(j)] =
            IsBlendable(*m_States[size_t(j)]) && HasCurve(*m_States[size_t(j)], size_t(property));
    LayerWeights(m_States.data(), count, participates.get(), weights);
}

void Animation::BlendActiveStates()
{
    float weights[kMaxActiveStates];
    UInt32 lastMask = 0;
    bool computed = false;
    Object* lastFieldObject = nullptr;
    for (size_t k = 0; k < m_BoundCurves.size(); k++)
    {
        BoundCurve& bound = m_BoundCurves[k];
        const UInt32 mask = bound.stateMask;
        if (mask == 0)
            continue;
        // Weights depend on which states take part, not on the property itself, so neighbouring
        // properties with equal masks reuse the last result.
        if (!computed || mask != lastMask)
        {
            CalculateWeights(&mask, int(k), weights);
            lastMask = mask;
            computed = true;
        }
        const int kind = bound.GetKind();
        float sum[4] = {0, 0, 0, 0};
        float value[4];
        for (int i = 0; i < m_ActiveStateCount; i++)
        {
            if (!(mask & (1u << i)))
                continue;
            Sample(*m_ActiveStates[i], k, kind, value);
            Accumulate(kind, sum, value, weights[i]);
        }
        ApplyBlended(bound, sum, ComponentCount(kind), lastFieldObject);
    }
    if (lastFieldObject != nullptr)
        lastFieldObject->FinishLoading(0);
}

void Animation::BlendStates()
{
    const size_t count = m_States.size();
    std::vector<float> weights(count);
    Object* lastFieldObject = nullptr;
    for (size_t k = 0; k < m_BoundCurves.size(); k++)
    {
        BoundCurve& bound = m_BoundCurves[k];
        CalculateWeights(nullptr, int(k), weights.data());
        const int kind = bound.GetKind();
        float sum[4] = {0, 0, 0, 0};
        float value[4];
        bool contributed = false;
        for (size_t j = 0; j < count; j++)
        {
            const AnimationState& state = *m_States[j];
            // A property to which no state contributes is left unwritten and keeps its current
            // value, rather than being set to the zero sum.
            if (weights[j] <= 0.0001f || !HasCurve(state, k))
                continue;
            Sample(state, k, kind, value);
            Accumulate(kind, sum, value, weights[j]);
            contributed = true;
        }
        if (contributed)
            ApplyBlended(bound, sum, ComponentCount(kind), lastFieldObject);
    }
    if (lastFieldObject != nullptr)
        lastFieldObject->FinishLoading(0);
}

// Adds each state's change since its first key to what the target holds now, so running it twice
// without a regular blend in between applies the change twice. Only transform properties take
// part; their target is a direct address, so ResolveTarget is not needed.
void Animation::BlendAdditiveStates()
{
    std::vector<AnimationState*> additive;
    for (AnimationState* state : m_States)
        if (state->GetBlendMode() == AnimationState::kAdditive && state->GetClip() != nullptr &&
            state->GetEnabled() && state->GetWeight() > 0.0001f)
            additive.push_back(state);
    if (additive.empty())
        return;
    for (size_t k = 0; k < m_BoundCurves.size(); k++)
    {
        BoundCurve& bound = m_BoundCurves[k];
        const int kind = bound.GetKind();
        if (kind != BoundCurve::kLocalRotation && kind != BoundCurve::kLocalPosition &&
            kind != BoundCurve::kLocalScale)
            continue;
        bool any = false;
        // Each additive state with a curve here: its weight in [0, 1], its first key and its sample.
        auto forEachContribution = [&](auto apply)
        {
            for (AnimationState* state : additive)
            {
                if (!HasCurve(*state, k))
                    continue;
                float first[4], sample[4];
                FirstKeyValue(*state, k, kind, first);
                Sample(*state, k, kind, sample);
                apply(std::clamp(state->GetWeight(), 0.0f, 1.0f), first, sample);
                any = true;
            }
        };
        if (kind == BoundCurve::kLocalRotation)
        {
            Quaternionf r = *static_cast<Quaternionf*>(bound.target);
            forEachContribution(
                [&](float w, const float* first, const float* sample)
                {
                    // d is the rotation from the first key to the current sample, and the lerp
                    // from identity takes the share w of it. Multiplication order matters for
                    // rotations, so the order of the additive states affects the result.
                    const Quaternionf d = Conjugate(Quaternionf(first[0], first[1], first[2], first[3])) *
                                          Quaternionf(sample[0], sample[1], sample[2], sample[3]);
                    r = r * QuaternionLerp(Quaternionf::identity(), d, w);
                });
            if (any)
                *static_cast<Quaternionf*>(bound.target) = QuaternionNormalizeSafe(r);
            continue;
        }
        Vector3f v = *static_cast<Vector3f*>(bound.target);
        forEachContribution(
            [&](float w, const float* first, const float* sample)
            {
                // With a first key of 1, a sample of 3 and a weight of 0.5, the component grows by
                // 1.
                for (int i = 0; i < 3; i++)
                    v[i] += w * (sample[i] - first[i]);
            });
        if (any)
        {
            *static_cast<Vector3f*>(bound.target) = v;
            if (kind == BoundCurve::kLocalScale)
                static_cast<Transform*>(bound.targetObject)->RecomputeScaleType();
        }
    }
}

namespace
{
template <class Write> void SampleOne(const CurveBinding& binding, Transform& root, Write write)
{
    BoundCurve bound;
    // A curve whose path, component or property cannot be found is skipped without notice, and the
    // rest of the clip is still applied.
    if (!AnimationBinder::Get().BindCurve(binding, root, bound))
        return;
    write(bound);
}
} // namespace

void Animation::SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode)
{
    Transform* root = gameObject.QueryComponent<Transform>();
    if (root == nullptr)
        return;
    const AnimationClip::Range range = clip.GetRange();
    const float t = WrapTimeByMode(time, range.first, range.second, wrapMode);
    auto transformBinding = [](const std::string& path, const char* attribute)
    {
        CurveBinding binding;
        // Only the pointer is kept, so path must be a string that outlives the binding, as the
        // clip's own curve paths do. The hash stays unset because BindCurve does not use it.
        binding.path = path.c_str();
        binding.classID = 4;
        binding.attribute = attribute;
        return binding;
    };
    for (AnimationClip::QuaternionCurve& c : clip.GetRotationCurves())
        if (c.curve.GetKeyCount() >= 2)
            SampleOne(transformBinding(c.path, "m_LocalRotation"), *root,
                      [&](BoundCurve& bound)
                      {
                          *static_cast<Quaternionf*>(bound.target) =
                              QuaternionNormalizeSafe(c.curve.EvaluateClamp(t));
                          // Each write is followed at once by its own FinishLoading, without the
                          // grouping by object that ApplyBlended does.
                          bound.targetObject->FinishLoading(0);
                      });
    for (AnimationClip::Vector3Curve& c : clip.GetPositionCurves())
        if (c.curve.GetKeyCount() >= 2)
            SampleOne(transformBinding(c.path, "m_LocalPosition"), *root,
                      [&](BoundCurve& bound)
                      {
                          *static_cast<Vector3f*>(bound.target) = c.curve.EvaluateClamp(t);
                          bound.targetObject->FinishLoading(0);
                      });
    for (AnimationClip::Vector3Curve& c : clip.GetScaleCurves())
        if (c.curve.GetKeyCount() >= 2)
            SampleOne(transformBinding(c.path, "m_LocalScale"), *root,
                      [&](BoundCurve& bound)
                      {
                          *static_cast<Vector3f*>(bound.target) = c.curve.EvaluateClamp(t);
                          static_cast<Transform*>(bound.targetObject)->RecomputeScaleType();
                          bound.targetObject->FinishLoading(0);
                      });
    for (AnimationClip::FloatCurve& c : clip.GetFloatCurves())
    {
        if (c.curve.GetKeyCount() < 2)
            continue;
        CurveBinding binding;
        binding.path = c.path.c_str();
        binding.classID = c.classID;
        binding.attribute = c.attribute.c_str();
        binding.scriptInstanceID = c.script.instanceID;
        SampleOne(binding, *root,
                  [&](BoundCurve& bound)
                  {
                      const float value = c.curve.EvaluateClamp(t);
                      const int kind = bound.GetKind();
                      if (kind >= BoundCurve::kMaterialFloat)
                      {
                          // One-shot sampling has no material targets: the target is the material index.
                          ApplyMaterialValue(*static_cast<Component*>(bound.targetObject),
                                             int(reinterpret_cast<intptr_t>(bound.target)), bound, value);
                          return;
                      }
                      void* target = bound.scriptField ? GetAnimationScriptHost().ResolveScriptField(
                                                             *static_cast<Component*>(bound.targetObject),
                                                             int(reinterpret_cast<intptr_t>(bound.target)))
                                                       : bound.target;
                      if (target == nullptr)
                          return;
                      if (kind == BoundCurve::kBool)
                          *static_cast<UInt8*>(target) = std::fabs(value) > 0.001f ? 1 : 0;
                      else
                          *static_cast<float*>(target) = value;
                      bound.targetObject->FinishLoading(0);
                  });
    }
}
