#pragma once

#include "Runtime/Mono/MonoIncludes.h"
#include <cstdint>

// The keyboard's construction record as the runtime passes it by value: two references, then five
// 32-bit words.
struct KeyboardConstructorArguments
{
    MonoString* text;
    MonoString* textPlaceholder;
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

// Frees the keyboard record a TouchScreenKeyboard or iPhoneKeyboard holds and clears its field.
void DestroyKeyboardRecord(MonoObject* keyboard);

// Checks the managed Touch and keyboard construction record of the engine assembly against their native
// mirrors (size and the offset of each field in order); logs each difference. True when both match (or are
// absent).
bool VerifyInputRecordLayouts(MonoImage* engineImage);
