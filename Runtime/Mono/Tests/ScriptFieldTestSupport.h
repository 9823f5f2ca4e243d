#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <gtest/gtest.h>

// The fixture assembly is the third script assembly of the test host.
constexpr int kFixtureAssembly = 2;

inline MonoClass* FixtureClass(const char* name)
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(kFixtureAssembly), "ScriptFieldFixtures",
                                name);
}

inline MonoScript* FixtureScript(const char* className)
{
    MonoClass* klass = FixtureClass(className);
    MonoScript* script = GetMonoManager().FindScriptByClass(klass);
    return script != nullptr ? script : GetMonoManager().CreateScriptForClass(klass);
}

// A script component of the fixture class with its script instance built.
inline MonoBehaviour* MakeScriptComponent(const char* className)
{
    MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
    behaviour->SetScript(PPtr<MonoScript>(FixtureScript(className)));
    return behaviour;
}

inline MonoClassField* FieldOf(MonoObject* object, const char* name)
{
    return mono_class_get_field_from_name(mono_object_get_class(object), name);
}

// The value of a field, in place.
template <class T> T& FieldValue(MonoObject* object, const char* name)
{
    MonoClassField* field = FieldOf(object, name);
    EXPECT_NE(field, nullptr) << name;
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + mono_field_get_offset(field));
}

inline MonoObject* ObjectField(MonoObject* object, const char* name)
{
    return FieldValue<MonoObject*>(object, name);
}

inline void SetObjectField(MonoObject* object, const char* name, void* value)
{
    mono_field_set_value(object, FieldOf(object, name), value);
}

// The bytes a script component writes before its script fields: not on a game object, enabled.
inline ExpectedBytes ComponentHeader(MonoBehaviour& behaviour, int gameObjectID = 0)
{
    ExpectedBytes expected;
    expected.Ref(gameObjectID)
        .Bool(behaviour.GetEnabled())
        .Align()
        .Ref(behaviour.GetScriptInstanceID())
        .Str("");
    return expected;
}

// Reads bytes into an object; gives the reader's end position.
inline size_t ReadInto(Object& object, const std::vector<uint8_t>& data, TransferInstructionFlags flags = 0)
{
    dynamic_array<UInt8> bytes;
    bytes.assign(data.begin(), data.end());
    MemoryCacheReader source(bytes);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, bytes.size(), flags);
    object.VirtualTransfer(reader);
    return reader.End();
}

inline std::vector<uint8_t> ToVector(const dynamic_array<UInt8>& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline dynamic_array<UInt8> ToDynamic(const std::vector<uint8_t>& bytes)
{
    dynamic_array<UInt8> out;
    out.assign(bytes.begin(), bytes.end());
    return out;
}
