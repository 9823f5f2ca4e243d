// Animation components and clips made from managed tests.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoAnimationHost.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <string>

namespace
{
// The animation manager in its slot and the player loop's animation step.
void SetUpAnimation()
{
    // A slot is filled only when it is empty, so a second call keeps the managers, and whatever
    // state they hold, from the first.
    if (GetManagerPtrFromContext(ManagerContext::kAnimationManager) == nullptr)
        SetManagerInContext(ManagerContext::kAnimationManager, Object::Produce<AnimationManager>());
    if (GetManagerPtrFromContext(ManagerContext::kNotificationManager) == nullptr)
        SetManagerInContext(ManagerContext::kNotificationManager, Object::Produce<NotificationManager>());
    // Plain assignment: any animation step installed earlier is replaced, and calling this twice
    // still leaves a single step.
    GetPlayerHooks().animation.update = []
    {
        // The manager is looked up on each run instead of being captured, so the hook follows a
        // replaced manager and does nothing while the slot is empty.
        if (AnimationManager* manager = GetAnimationManagerPtr())
            manager->Update();
    };
}

MonoObject* AddAnimation(MonoObject* gameObject)
{
    GameObject* go = ManagedObjectToEngineObject<GameObject>(gameObject);
    // A wrapper with no engine object behind it adds nothing; the null component is then what gets
    // passed on for wrapping.
    Component* animation = go != nullptr ? AddComponent(*go, ClassID(Animation)) : nullptr;
    return GetOrCreateManagedWrapper(animation);
}

// A clip whose root local position x goes linearly from 0 to length over [0, length].
MonoObject* CreateClip(MonoString* name, float length, int wrapMode)
{
    AnimationClip* clip = Object::Produce<AnimationClip>();
    clip->SetName(ManagedStringToString(name).c_str());
    clip->SetWrapMode(wrapMode);
    AnimationClip::Vector3Curve x;
    // Both keys carry slope 1 in x, which equals the rise over the run (length / length), so the
    // curve between them is straight. With length 2, x is 0.5 at time 0.5 and 2 at time 2: the
    // position reads directly as clip time.
    x.curve.AddKey(Vector3Keyframe(0, Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0)));
    x.curve.AddKey(Vector3Keyframe(length, Vector3f(length, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0)));
    clip->GetPositionCurves().push_back(x);
    // Comes last, once name, wrap mode and curve are set. The probes that later add events or
    // curves to a clip repeat this call after their change.
    clip->FinishLoading(kDefaultFinishLoading);
    return GetOrCreateManagedWrapper(clip);
}

// Events are appended in call order, not sorted by time here. A missing clip makes the call a
// no-op.
void AddClipEvent(MonoObject* managedClip, float time, MonoString* function, MonoString* data,
                  float floatParameter, int intParameter, MonoObject* object)
{
    AnimationClip* clip = ManagedObjectToEngineObject<AnimationClip>(managedClip);
    if (clip == nullptr)
        return;
    AnimationEvent e;
    e.time = time;
    e.functionName = ManagedStringToString(function);
    e.data = ManagedStringToString(data);
    e.floatParameter = floatParameter;
    e.intParameter = intParameter;
    // The event stores a PPtr to the engine object behind the wrapper, not the managed object
    // itself.
    e.objectReferenceParameter = PPtr<Object>(ManagedWrapperToEngineObject(object));
    clip->GetEvents().push_back(e);
    clip->FinishLoading(kDefaultFinishLoading);
}

// A float curve of the behaviour's script field from (0, from) to (1, to).
void AddScriptFieldCurve(MonoObject* managedClip, MonoObject* behaviour, MonoString* field, float from,
                         float to)
{
    AnimationClip* clip = ManagedObjectToEngineObject<AnimationClip>(managedClip);
    MonoBehaviour* script = ManagedObjectToEngineObject<MonoBehaviour>(behaviour);
    if (clip == nullptr || script == nullptr)
        return;
    AnimationClip::FloatCurve c;
    // The curve finds its target by three values together: field name, component class and script.
    // The name is not checked against the script's fields here.
    c.attribute = ManagedStringToString(field);
    c.classID = ClassID(MonoBehaviour);
    // This is the ID of the script, not of the behaviour component, so the curve names the class
    // of script and the passed behaviour only serves to find it.
    c.script.instanceID = script->GetScriptInstanceID();
    // The key times are fixed at 0 and 1 whatever the clip's own length: from 2 and to 6 give the
    // keys (0, 2) and (1, 6).
    c.curve.AddKey(Keyframe(0, from));
    c.curve.AddKey(Keyframe(1, to));
    clip->GetFloatCurves().push_back(c);
    clip->FinishLoading(kDefaultFinishLoading);
}

void AttachClip(MonoObject* managedAnimation, MonoObject* managedClip, MonoBoolean isDefault)
{
    Animation* animation = ManagedObjectToEngineObject<Animation>(managedAnimation);
    AnimationClip* clip = ManagedObjectToEngineObject<AnimationClip>(managedClip);
    if (animation == nullptr)
        return;
    // The clip joins the list in both cases; isDefault additionally makes it the animation's own
    // clip, so the default is also found among the listed ones.
    animation->GetClips().push_back(PPtr<AnimationClip>(clip));
    if (isDefault)
        animation->SetClip(clip);
}

// Returns -1 when there is no game object or transform. A clip from CreateClip with a positive
// length keeps x between 0 and length, so -1 stands apart from its results.
float LocalX(MonoObject* gameObject)
{
    GameObject* go = ManagedObjectToEngineObject<GameObject>(gameObject);
    Transform* transform = go != nullptr ? go->QueryComponent<Transform>() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().x : -1.0f;
}

// The lookup starts from the instance's runtime class, so a field of a derived script is found
// too. Mono returns null for an unknown name.
MonoClassField* FieldOf(MonoObject* instance, const char* name)
{
    return instance != nullptr ? mono_class_get_field_from_name(mono_object_get_class(instance), name)
                               : nullptr;
}

// The source's curve field written with the curve's stream transfer and read into the target's field;
// the number of bytes, or -1 without a curve.
int CopyCurveField(MonoObject* source, MonoObject* target, MonoString* managedName)
{
    const std::string name = ManagedStringToString(managedName);
    AnimationCurve* from = GetNativeAnimationCurve(FieldOf(source, name.c_str()), source);
    AnimationCurve* to = GetNativeAnimationCurve(FieldOf(target, name.c_str()), target);
    // The target must already hold a curve, because the read fills an existing native curve and
    // creates none.
    if (from == nullptr || to == nullptr)
        return -1;
    dynamic_array<UInt8> bytes;
    {
        // The writer and its sink live only in this block: writing is completed and both are gone
        // before the bytes are measured and read back.
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer write;
        write.SetupWrite(sink, 0);
        AnimationCurveTransferWrite(*from, write, name.c_str(), 0);
        write.CompleteWriting();
    }
    MemoryCacheReader reader(bytes);
    StreamReadTransfer read;
    read.SetupRead(reader, 0, bytes.size(), 0);
    // The field name and the final 0 match those of the write, so both directions describe the
    // same field.
    AnimationCurveTransferReadField(read, *to, name.c_str(), 0);
    read.End();
    return int(bytes.size());
}

void AddAnimationProbe(const char* name, const void* body)
{
    // The joined name is a temporary that lives until the call returns; Mono keeps its own copy of
    // it.
    mono_add_internal_call((std::string("VantleHost.Probe::") + name).c_str(), body);
}
} // namespace

void RegisterAnimationProbes()
{
    // The casts drop the signatures, so neither compiler nor runtime compares them with the
    // managed declarations. A change to a probe's parameters or return type needs the same change
    // on the managed side.
    AddAnimationProbe("SetUpAnimation", reinterpret_cast<const void*>(&SetUpAnimation));
    AddAnimationProbe("AddAnimation", reinterpret_cast<const void*>(&AddAnimation));
    AddAnimationProbe("CreateClip", reinterpret_cast<const void*>(&CreateClip));
    AddAnimationProbe("AddClipEvent", reinterpret_cast<const void*>(&AddClipEvent));
    AddAnimationProbe("AddScriptFieldCurve", reinterpret_cast<const void*>(&AddScriptFieldCurve));
    AddAnimationProbe("AttachClip", reinterpret_cast<const void*>(&AttachClip));
    AddAnimationProbe("LocalX", reinterpret_cast<const void*>(&LocalX));
    AddAnimationProbe("CopyCurveField", reinterpret_cast<const void*>(&CopyCurveField));
}
