// Internal calls of VantleEngine.AnimationCurve and VantleEngine.AnimationEvent.
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include <cstring>

namespace
{
// Returns a reference to the pointer slot inside the managed object, so callers can read, fill or
// clear it in place. The slot has no type of its own: T must match what was stored, and self must
// not be null.
template <class T> T*& NativeField(MonoObject* self)
{
    return reinterpret_cast<T*&>(reinterpret_cast<PointerHoldingManagedObject*>(self)->nativeRecord);
}

// The native curve of a managed curve; raises the null-reference exception when there is none.
AnimationCurve* CurveOf(MonoObject* self)
{
    // Callers still test the result after the raise, and return a neutral value when it is null.
    AnimationCurve* curve = self != nullptr ? NativeField<AnimationCurve>(self) : nullptr;
    if (curve == nullptr)
        RaiseNullReferenceException();
    return curve;
}

// Accepts 0 to count - 1: with three keys, 0 to 2 pass while -1 and 3 raise. An empty curve
// rejects every index. The caller must have checked the curve first, since it is taken by
// reference.
bool CheckKeyIndex(const AnimationCurve& curve, int index)
{
    if (index >= 0 && index < curve.GetKeyCount())
        return true;
    RaiseIndexOutOfRangeException("%s", "");
    return false;
}

// Replaces all keys. A null or empty array clears the curve and returns early, as there is no
// element 0 to take the address of. Otherwise the managed elements are read in place as native
// Keyframes, so both sides must keep the same struct layout.
void SetKeysFromManaged(AnimationCurve& curve, MonoArray* keys)
{
    const int count = GetManagedArrayLengthOrZero(keys);
    if (count == 0)
    {
        curve.Assign(nullptr, nullptr);
        return;
    }
    const Keyframe* first = mono_array_addr(keys, Keyframe, 0);
    curve.Assign(first, first + count);
}

// Gives the managed object its native curve, which the object then owns until Cleanup. With null
// keys the new curve stays as constructed.
void AnimationCurve_Init(MonoObject* self, MonoArray* keys)
{
    AnimationCurve* curve = VANTLE_NEW(AnimationCurve, kMemAnimation)();
    NativeField<AnimationCurve>(self) = curve;
    if (keys != nullptr)
        SetKeysFromManaged(*curve, keys);
}

// Frees the curve with the same memory label Init used. Because curve is a reference, setting it
// to null clears the managed object's slot: a second Cleanup does nothing, and later calls raise
// the null-reference exception instead of using freed memory. It avoids CurveOf, since a missing
// curve is no error here.
void AnimationCurve_Cleanup(MonoObject* self)
{
    AnimationCurve*& curve = NativeField<AnimationCurve>(self);
    if (curve == nullptr)
        return;
    VANTLE_DELETE(curve, kMemAnimation);
    curve = nullptr;
}

float AnimationCurve_Evaluate(MonoObject* self, float time)
{
    AnimationCurve* curve = CurveOf(self);
    return curve != nullptr ? curve->Evaluate(time) : 0.0f;
}

int AnimationCurve_get_length(MonoObject* self)
{
    AnimationCurve* curve = CurveOf(self);
    return curve != nullptr ? curve->GetKeyCount() : 0;
}

// Returns a new managed array holding a raw copy of the keys, so edits in a script reach the curve
// only through SetKeys or MoveKey. The memcpy relies on the managed and native Keyframe having the
// same size and layout. An empty curve gives an empty array, not null.
MonoArray* AnimationCurve_GetKeys(MonoObject* self)
{
    AnimationCurve* curve = CurveOf(self);
    if (curve == nullptr)
        return nullptr;
    const int count = curve->GetKeyCount();
    MonoArray* keys = mono_array_new(mono_domain_get(), GetMonoManager().GetCommonClasses().keyframe, count);
    if (count > 0)
        memcpy(mono_array_addr(keys, Keyframe, 0), curve->GetKeys().data(), size_t(count) * sizeof(Keyframe));
    return keys;
}

// A null array clears the curve here, whereas Init leaves its new curve untouched.
void AnimationCurve_SetKeys(MonoObject* self, MonoArray* keys)
{
    if (AnimationCurve* curve = CurveOf(self))
        SetKeysFromManaged(*curve, keys);
}

// Passes on the index AddKeySmoothed returns, and gives -1 when there is no curve.
int AnimationCurve_AddKey(MonoObject* self, float time, float value)
{
    AnimationCurve* curve = CurveOf(self);
    return curve != nullptr ? curve->AddKeySmoothed(time, value) : -1;
}

// The key arrives as a pointer to the caller's struct, not by value; MoveKey takes its key the
// same way.
int AnimationCurve_INTERNAL_CALL_AddKey_Internal(MonoObject* self, const Keyframe* key)
{
    AnimationCurve* curve = CurveOf(self);
    return curve != nullptr ? curve->AddKey(*key) : -1;
}

int AnimationCurve_INTERNAL_CALL_MoveKey(MonoObject* self, int index, const Keyframe* key)
{
    AnimationCurve* curve = CurveOf(self);
    // The order matters: CheckKeyIndex gets the curve by reference, so the null test must come
    // first. The other indexed calls do the same.
    if (curve == nullptr || !CheckKeyIndex(*curve, index))
        return -1;
    return curve->MoveKey(index, *key);
}

void AnimationCurve_RemoveKey(MonoObject* self, int index)
{
    AnimationCurve* curve = CurveOf(self);
    // The range excludes its end, so index 2 becomes 2 to 3 and removes that one key.
    if (curve != nullptr && CheckKeyIndex(*curve, index))
        curve->RemoveKeys(index, index + 1);
}

Keyframe AnimationCurve_GetKey_Internal(MonoObject* self, int index)
{
    AnimationCurve* curve = CurveOf(self);
    // The result is returned by value, so a default Keyframe fills it after an exception has been
    // raised.
    if (curve == nullptr || !CheckKeyIndex(*curve, index))
        return Keyframe();
    return curve->GetKey(index);
}

// The index is checked, but the weight is passed on as given.
void AnimationCurve_SmoothTangents(MonoObject* self, int index, float weight)
{
    AnimationCurve* curve = CurveOf(self);
    if (curve != nullptr && CheckKeyIndex(*curve, index))
        curve->SmoothTangentsAt(index, weight);
}

int AnimationCurve_get_preWrapMode(MonoObject* self)
{
    AnimationCurve* curve = CurveOf(self);
    return curve != nullptr ? curve->GetPreInfinity() : 0;
}

// The mode crosses as a plain int in both directions, with no conversion or range check here.
void AnimationCurve_set_preWrapMode(MonoObject* self, int mode)
{
    if (AnimationCurve* curve = CurveOf(self))
        curve->SetPreInfinity(mode);
}

int AnimationCurve_get_postWrapMode(MonoObject* self)
{
    AnimationCurve* curve = CurveOf(self);
    return curve != nullptr ? curve->GetPostInfinity() : 0;
}

void AnimationCurve_set_postWrapMode(MonoObject* self, int mode)
{
    if (AnimationCurve* curve = CurveOf(self))
        curve->SetPostInfinity(mode);
}

// Events keep their native record in the same kind of slot as curves, so this follows the Cleanup
// pattern: null is accepted quietly, and the slot is cleared after the delete so that a repeated
// call is harmless.
void AnimationEvent_Destroy(MonoObject* self)
{
    AnimationEvent*& record = NativeField<AnimationEvent>(self);
    if (record == nullptr)
        return;
    VANTLE_DELETE(record, kMemAnimation);
    record = nullptr;
}

} // namespace

// Ties each managed method to its native body by name. Mono looks the string up when a script
// first calls the method, so it must match the managed class and method exactly, and registration
// has to come before that call. The runtime does not compare signatures: a changed parameter list
// must be changed on both sides.
void RegisterAnimationInternalCalls()
{
    RegisterInternalCall("VantleEngine.AnimationCurve::Init", &AnimationCurve_Init);
    RegisterInternalCall("VantleEngine.AnimationCurve::Cleanup", &AnimationCurve_Cleanup);
    RegisterInternalCall("VantleEngine.AnimationCurve::Evaluate", &AnimationCurve_Evaluate);
    RegisterInternalCall("VantleEngine.AnimationCurve::get_length", &AnimationCurve_get_length);
    RegisterInternalCall("VantleEngine.AnimationCurve::GetKeys", &AnimationCurve_GetKeys);
    RegisterInternalCall("VantleEngine.AnimationCurve::SetKeys", &AnimationCurve_SetKeys);
    RegisterInternalCall("VantleEngine.AnimationCurve::AddKey", &AnimationCurve_AddKey);
    RegisterInternalCall("VantleEngine.AnimationCurve::INTERNAL_CALL_AddKey_Internal",
        &AnimationCurve_INTERNAL_CALL_AddKey_Internal);
    RegisterInternalCall("VantleEngine.AnimationCurve::INTERNAL_CALL_MoveKey", &AnimationCurve_INTERNAL_CALL_MoveKey);
    RegisterInternalCall("VantleEngine.AnimationCurve::RemoveKey", &AnimationCurve_RemoveKey);
    RegisterInternalCall("VantleEngine.AnimationCurve::GetKey_Internal", &AnimationCurve_GetKey_Internal);
    RegisterInternalCall("VantleEngine.AnimationCurve::SmoothTangents", &AnimationCurve_SmoothTangents);
    RegisterInternalCall("VantleEngine.AnimationCurve::get_preWrapMode", &AnimationCurve_get_preWrapMode);
    RegisterInternalCall("VantleEngine.AnimationCurve::set_preWrapMode", &AnimationCurve_set_preWrapMode);
    RegisterInternalCall("VantleEngine.AnimationCurve::get_postWrapMode", &AnimationCurve_get_postWrapMode);
    RegisterInternalCall("VantleEngine.AnimationCurve::set_postWrapMode", &AnimationCurve_set_postWrapMode);
    RegisterInternalCall("VantleEngine.AnimationEvent::Destroy", &AnimationEvent_Destroy);
    // The animation component's calls are registered from here too, so one call to this function
    // covers both sets.
    RegisterAnimationComponentInternalCalls();
}
