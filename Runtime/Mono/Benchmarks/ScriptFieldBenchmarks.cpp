// Reading script fields against the engine's own transfer of the same fields.
#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoBehaviourSerializationTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace
{
// The twenty fields of the script class Mixed20, as an engine structure.
struct NativeMixed20
{
    SInt32 i0 = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 0;
    float f0 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    UInt8 b0 = 0, b1 = 0;
    Vector3f v0, v1, v2;
    ScriptColor c0{};
    Quaternionf q0;
    std::string s0, s1;
    SInt32 i5 = 0;

    static const char* GetTypeString() { return "NativeMixed20"; }
    // Reading and writing share this one function, so the order of the lines is the data layout.
    // It has to follow the fields of Mixed20 for the two read benchmarks to handle comparable
    // data.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(i0);
        TRANSFER(i1);
        TRANSFER(i2);
        TRANSFER(i3);
        TRANSFER(i4);
        TRANSFER(f0);
        TRANSFER(f1);
        TRANSFER(f2);
        TRANSFER(f3);
        TRANSFER(f4);
        TRANSFER(b0);
        // Each single byte is padded on its own, so b1 and v0 both start at an aligned offset.
        transfer.Align();
        TRANSFER(b1);
        transfer.Align();
        TRANSFER(v0);
        TRANSFER(v1);
        TRANSFER(v2);
        TRANSFER(c0);
        TRANSFER(q0);
        TRANSFER(s0);
        TRANSFER(s1);
        TRANSFER(i5);
    }
};

MonoBehaviour* MakeComponent(const char* className)
{
    // Index 2 is ScriptFieldFixtures.dll, the third name in the list main passes to the host; a
    // change to that list has to be matched here.
    MonoClass* klass =
        mono_class_from_name(GetMonoManager().GetAssemblyImage(2), "ScriptFieldFixtures", className);
    MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
    // The script has to be set before GetInstance and GetClass are used, as the component gets its
    // class from it.
    behaviour->SetScript(PPtr<MonoScript>(GetMonoManager().CreateScriptForClass(klass)));
    return behaviour;
}

// Produces the input for the read benchmarks by writing the component's fields with the same
// TransferScriptInstance that later reads them, so the layout cannot differ between the two.
dynamic_array<UInt8> WriteFields(MonoBehaviour& behaviour)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer;
    writer.SetupWrite(sink, 0);
    TransferScriptInstance(writer, behaviour.GetInstance(), behaviour.GetClass());
    // The writer works through a cache, so the bytes are complete only after this call.
    writer.CompleteWriting();
    return bytes;
}

// Both kinds of read go through this loop and thus carry the same overhead. The source is shared
// by all iterations, while each one sets up a new reader at offset 0 over the whole buffer; the
// body must read exactly one object.
template <class Body> void ReadLoop(benchmark::State& state, dynamic_array<UInt8>& bytes, Body body)
{
    MemoryCacheReader source(bytes);
    for (auto _ : state)
    {
        StreamReadTransfer reader;
        reader.SetupRead(source, 0, bytes.size(), 0);
        body(reader);
        benchmark::DoNotOptimize(reader.End());
    }
}

void ReadScriptComponentOf20MixedFields(benchmark::State& state)
{
    MonoBehaviour* behaviour = MakeComponent("Mixed20");
    MonoObject* instance = behaviour->GetInstance();
    // The two strings equal those of the native benchmark, 11 and 4 characters long, so both sides
    // read the same amount of text.
    mono_field_set_value(instance, mono_class_get_field_from_name(behaviour->GetClass(), "s0"),
                         CreateManagedString("front wheel"));
    mono_field_set_value(instance, mono_class_get_field_from_name(behaviour->GetClass(), "s1"),
                         CreateManagedString("rear"));
    dynamic_array<UInt8> bytes = WriteFields(*behaviour);
    // Every iteration reads into the same instance, so creating a component is not part of the
    // time. The instance is asked for on each read instead of being kept as a raw pointer.
    ReadLoop(state, bytes,
             [&](StreamReadTransfer& reader)
             { TransferScriptInstance(reader, behaviour->GetInstance(), behaviour->GetClass()); });
}
BENCHMARK(ReadScriptComponentOf20MixedFields)->Unit(benchmark::kMicrosecond);

void ReadNativeObjectOf20MixedFields(benchmark::State& state)
{
    NativeMixed20 native;
    native.s0 = "front wheel";
    native.s1 = "rear";
    dynamic_array<UInt8> bytes;
    {
        // The inner scope ends the writer and its sink before the buffer is read.
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer writer;
        writer.SetupWrite(sink, 0);
        native.Transfer(writer);
        writer.CompleteWriting();
    }
    // A second object receives the data and is reused by all iterations, as the script instance is
    // above.
    NativeMixed20 target;
    ReadLoop(state, bytes, [&](StreamReadTransfer& reader) { target.Transfer(reader); });
}
BENCHMARK(ReadNativeObjectOf20MixedFields)->Unit(benchmark::kMicrosecond);

constexpr int kFloatCount = 10000;

void ReadFloatArrayFieldOf10000(benchmark::State& state)
{
    MonoBehaviour* behaviour = MakeComponent("FloatArray");
    // The elements stay zero, as mono_array_new leaves them; the cost lies in the 10,000 x 4 =
    // 40,000 bytes to move, not in their values.
    MonoArray* values = mono_array_new(mono_domain_get(), mono_get_single_class(), kFloatCount);
    mono_field_set_value(behaviour->GetInstance(),
                         mono_class_get_field_from_name(behaviour->GetClass(), "values"), values);
    dynamic_array<UInt8> bytes = WriteFields(*behaviour);
    ReadLoop(state, bytes,
             [&](StreamReadTransfer& reader)
             { TransferScriptInstance(reader, behaviour->GetInstance(), behaviour->GetClass()); });
}
BENCHMARK(ReadFloatArrayFieldOf10000)->Unit(benchmark::kMicrosecond);

// The floor: a new managed array of 10,000 floats and a copy of their bytes into it.
void AllocateManagedArrayAndCopy10000Floats(benchmark::State& state)
{
    std::vector<float> source(kFloatCount, 0.5f);
    for (auto _ : state)
    {
        // Allocated inside the loop on purpose: the time includes the garbage collections that
        // these arrays bring about, which a read that makes a new array also pays for.
        MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), kFloatCount);
        memcpy(mono_array_addr_with_size(array, sizeof(float), 0), source.data(),
               kFloatCount * sizeof(float));
        benchmark::DoNotOptimize(array);
    }
}
BENCHMARK(AllocateManagedArrayAndCopy10000Floats)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    // The order of the names sets the assembly indices, on which MakeComponent depends.
    if (!StartScriptingHost(VANTLE_BENCH_SCRIPT_DATA,
                            {"VantleEngine.dll", "VantleEditor.dll", "ScriptFieldFixtures.dll"}))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
