#pragma once

#include "PlatformDependent/iPhonePlayer/iPhonePreferences.h"
#include <cstdint>
#include <string>

// The conventions every native plug-in function follows. Each is an exported C function that the managed
// runtime finds by its name on the script's first call. A bool crosses as a 32-bit integer (0 or 1 out,
// non-zero in); a string argument is a UTF-8 text that is copied at once (a null pointer reads as the
// empty text); a string result is a C-heap copy that the managed side decodes as UTF-8 and frees with free.
#define PLUGIN_NATIVE extern "C" __attribute__((visibility("default"), used))

typedef int32_t NativeBool;

// The text of a string argument through the platform string: null (or ill-formed UTF-8) reads as the empty
// text.
inline std::string NativeArgumentText(const char* text)
{
    return MakePlatformString(text).UTF8();
}
// A heap copy of the text for a string result (the managed side frees it).
char* CopyResultString(const std::string& text);
// Null for a missing text.
char* CopyResultString(const char* text);
inline NativeBool ToNativeBool(bool value)
{
    return value ? 1 : 0;
}
