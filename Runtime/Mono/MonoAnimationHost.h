#pragma once

// Animation's script host: event delivery to script components, state wrappers and script fields.
void InstallMonoAnimationHost();

#include "Runtime/Mono/MonoIncludes.h"

template <class T> class AnimationCurveTpl;
typedef AnimationCurveTpl<float> AnimationCurve;

// The native curve of a script component's curve field; a null field first gets a new managed curve.
// Null without an instance.
AnimationCurve* GetNativeAnimationCurve(MonoClassField* field, MonoObject* instance);
