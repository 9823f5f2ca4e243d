#pragma once

#include "Runtime/Network/NetworkView.h"

class StatePacker;
class Transform;
class Rigidbody;
class Animation;

// Each packs or unpacks one component's state and answers the packer's changed flag. A reader applies
// nothing when a read failed.
bool SerializeTransformState(Transform& transform, StatePacker& packer);
bool SerializeRigidbodyState(Rigidbody& body, StatePacker& packer);
bool SerializeAnimationState(Animation& animation, StatePacker& packer);

// Scripts: the script host fills this (a managed "BitStream" on the packer, "OnSerializeNetworkView").
typedef bool (*ScriptStateSerializer)(Component& script, StatePacker& packer, const NetworkMessageInfo& info);
void SetScriptStateSerializer(ScriptStateSerializer serializer);
ScriptStateSerializer GetScriptStateSerializer();

// The observed component's serializer, chosen in the order rigid body, transform, animation, script.
enum ObservedKind
{
    kObservedNone,
    kObservedRigidbody,
    kObservedTransform,
    kObservedAnimation,
    kObservedScript,
    kObservedUnsupported
};
ObservedKind GetObservedKind(Component* observed);
bool SerializeObservedState(ObservedKind kind, Component& observed, StatePacker& packer,
                            const NetworkMessageInfo& info);
