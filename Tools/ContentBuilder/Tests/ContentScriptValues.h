/*
 * Field copies one named field out of a managed object through the Mono embedding API; Text and
 * Elements turn the string and array pointers it returns into C++ values.
 */
#pragma once

// Reading a built script component's fields from its managed instance.
#include <cstdint>
#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <string>
#include <vector>

template <class T> T Field(MonoObject* instance, const char* name)
{
    // Zero or null is what the caller gets when the instance or the field is missing.
    T value{};
    if (instance == nullptr)
    {
        ADD_FAILURE() << "no instance to read '" << name << "' of";
        return value;
    }
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), name);
    EXPECT_NE(nullptr, field) << name;
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return value;
}

inline std::string Text(MonoString* text)
{
    if (text == nullptr)
        return "<null>";
    char* utf8 = mono_string_to_utf8(text);
    std::string result(utf8);
    // mono_string_to_utf8 hands over the buffer, so it is freed after the copy.
    mono_free(utf8);
    return result;
}

template <class T> std::vector<T> Elements(MonoArray* array)
{
    std::vector<T> values;
    if (array != nullptr)
        for (uintptr_t i = 0; i < mono_array_length(array); ++i)
            values.push_back(mono_array_get(array, T, i));
    return values;
}
