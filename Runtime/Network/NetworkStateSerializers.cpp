/*
 * Moves the state of an observed component through a StatePacker, with the same code serving both
 * directions. A caller gets a kind from GetObservedKind and hands it, with the component, to
 * SerializeObservedState, which casts and forwards to the matching function. The built-in
 * serializers copy live values into locals, pass these through the packer, and write them back
 * only when it is reading and still good. Scripts go through one function pointer shared by the
 * whole program.
 */
#include "Runtime/Network/NetworkStateSerializers.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Network/StatePacker.h"

namespace
{
// While this is null, script components pack nothing and report no change.
ScriptStateSerializer gScriptSerializer = nullptr;
}

void SetScriptStateSerializer(ScriptStateSerializer serializer)
{
    gScriptSerializer = serializer;
}

ScriptStateSerializer GetScriptStateSerializer()
{
    return gScriptSerializer;
}

bool SerializeTransformState(Transform& transform, StatePacker& packer)
{
    // The locals start from the live values, so a writing packer has something to pack; a reading
    // one replaces them.
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    packer.SerializeVector3(position, 0.00001f);
    packer.SerializeQuaternion(rotation, 0.0001f);
    packer.SerializeVector3(scale, 0.00001f);
    // Tested once after the last field, so a failure in the scale also keeps the new position and
    // rotation from being applied.
    if (packer.IsReading() && packer.IsOk())
        transform.SetLocalTRS(rotation, position, scale);
    return packer.IsChanged();
}

bool SerializeRigidbodyState(Rigidbody& body, StatePacker& packer)
{
    Vector3f position = body.GetPosition();
    Quaternionf rotation = body.GetRotation();
    Vector3f velocity = body.GetVelocity();
    Vector3f angular = body.GetAngularVelocity();
    packer.SerializeVector3(position, 0.00001f);
    packer.SerializeQuaternion(rotation, 0.0001f);
    packer.SerializeVector3(velocity, 0.00001f);
    packer.SerializeVector3(angular, 0.00001f);
    if (packer.IsReading() && packer.IsOk())
    {
        body.SetPosition(position);
        body.SetRotation(rotation);
        body.SetVelocity(velocity);
        body.SetAngularVelocity(angular);
    }
    return packer.IsChanged();
}

bool SerializeAnimationState(Animation& animation, StatePacker& packer)
{
    // The count itself is not packed, so reader and writer need the same number of states in the
    // same order.
    const int count = animation.GetStateCount();
    struct Values
    {
        bool enabled;
        float weight;
        float time;
    };
    // Decoded values wait here until all states are read: a failure in the third leaves the first
    // two untouched. The clamp keeps a negative count from turning into a huge size.
    std::vector<Values> values(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; i++)
    {
        AnimationState& state = *animation.GetStateAtIndex(i);
        Values& v = values[size_t(i)];
        v.enabled = state.GetEnabled();
        v.weight = state.GetWeight();
        v.time = float(state.GetTime());
        packer.SerializeBool(v.enabled);
        packer.SerializeFloat(v.weight, 0.01f);
        packer.SerializeFloat(v.time, 0.01f);
    }
    if (packer.IsReading() && packer.IsOk())
        for (int i = 0; i < count; i++)
        {
            AnimationState& state = *animation.GetStateAtIndex(i);
            const Values& v = values[size_t(i)];
            state.SetEnabled(v.enabled);
            state.SetWeight(v.weight);
            state.SetTime(v.time);
        }
    return packer.IsChanged();
}

ObservedKind GetObservedKind(Component* observed)
{
    if (observed == nullptr)
        return kObservedNone;
    if (observed->IsDerivedFrom(ClassID(Rigidbody)))
        return kObservedRigidbody;
    if (observed->IsDerivedFrom(ClassID(Transform)))
        return kObservedTransform;
    if (observed->IsDerivedFrom(ClassID(Animation)))
        return kObservedAnimation;
    if (observed->IsDerivedFrom(ClassID(MonoBehaviour)))
        return kObservedScript;
    return kObservedUnsupported;
}

// The kind must be the one GetObservedKind gave for this component, since static_cast checks
// nothing at run time.
bool SerializeObservedState(ObservedKind kind, Component& observed, StatePacker& packer,
                            const NetworkMessageInfo& info)
{
    switch (kind)
    {
    case kObservedRigidbody:
        return SerializeRigidbodyState(static_cast<Rigidbody&>(observed), packer);
    case kObservedTransform:
        return SerializeTransformState(static_cast<Transform&>(observed), packer);
    case kObservedAnimation:
        return SerializeAnimationState(static_cast<Animation&>(observed), packer);
    case kObservedScript:
        return gScriptSerializer ? gScriptSerializer(observed, packer, info) : false;
    // For the none and unsupported kinds the packer is left untouched.
    default:
        return false;
    }
}
