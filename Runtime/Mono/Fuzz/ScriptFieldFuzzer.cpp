// A script component of a class with a field of every kind, read from arbitrary bytes. The first byte
// picks the road:
//   bit 0  the read runs with the loading thread's flag (references through the instance-ID map)
//   bit 1  the whole component is read (its engine fields first), else the script fields alone
// Whatever remains is the stored form. After each read the component is written, remapped and read
// again from what it wrote.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdio>
#include <string>

// The runtime handles its own faults (null references in managed code arrive as SIGSEGV).
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1";
}
// What the managed runtime keeps for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libmonosgen\nleak:mono_\n";
}

namespace
{
MonoBehaviour* gBehaviour = nullptr;
Transform* gTransform = nullptr;
MonoBehaviour* gEnemy = nullptr;
PPtr<MonoScript> gScript;

class KeepIDs : public GenerateIDFunctor
{
public:
    SInt32 RemapID(SInt32 id, TransferMetaFlags) override { return id; }
};

MonoBehaviour* MakeComponent(const char* className)
{
    MonoClass* klass =
        mono_class_from_name(GetMonoManager().GetAssemblyImage(2), "ScriptFieldFixtures", className);
    if (klass == nullptr)
        return nullptr;
    MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
    behaviour->SetScript(PPtr<MonoScript>(GetMonoManager().CreateScriptForClass(klass)));
    return behaviour->GetInstance() != nullptr ? behaviour : nullptr;
}

dynamic_array<UInt8> Write(Object& object)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer;
    writer.SetupWrite(sink, 0);
    object.VirtualTransfer(writer);
    writer.CompleteWriting();
    return bytes;
}

void Read(const UInt8* data, size_t size, TransferInstructionFlags flags, bool whole)
{
    dynamic_array<UInt8> bytes;
    bytes.assign(data, data + size);
    MemoryCacheReader source(bytes);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, bytes.size(), flags);
    if (whole)
        gBehaviour->VirtualTransfer(reader);
    else
        TransferScriptInstance(reader, gBehaviour->GetInstance(), gBehaviour->GetClass());
    reader.End();
}

void SetField(MonoObject* object, const char* name, MonoObject* value)
{
    mono_field_set_value(object, mono_class_get_field_from_name(mono_object_get_class(object), name), value);
}

void WriteSeed(const std::string& folder, const std::string& name, char road,
               const dynamic_array<UInt8>& bytes, size_t skip)
{
    FILE* file = fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr)
        return;
    fputc(road, file);
    fwrite(bytes.data() + skip, 1, bytes.size() - skip, file);
    fclose(file);
}

// The stored form as the engine writes it: defaults, then references and arrays filled in.
void WriteSeeds(const std::string& folder)
{
    dynamic_array<UInt8> engineFields = Write(*MakeComponent("BoolThenInt"));
    const size_t header = engineFields.size() - 8;
    WriteSeed(folder, "seed-defaults", 2, Write(*gBehaviour), 0);
    MonoObject* instance = gBehaviour->GetInstance();
    MonoObject* transform = GetOrCreateManagedWrapper(gTransform);
    SetField(instance, "target", transform);
    SetField(instance, "enemy", gEnemy->GetInstance());
    MonoArray* targets = mono_array_new(mono_domain_get(), mono_object_get_class(transform), 3);
    mono_array_setref(targets, 0, transform);
    SetField(instance, "targets", reinterpret_cast<MonoObject*>(targets));
    MonoArray* ints = mono_array_new(mono_domain_get(), mono_get_int32_class(), 4);
    SetField(instance, "ints", reinterpret_cast<MonoObject*>(ints));
    MonoArray* strings = mono_array_new(mono_domain_get(), mono_get_string_class(), 2);
    mono_array_setref(strings, 0, CreateManagedString("seed"));
    SetField(instance, "strings", reinterpret_cast<MonoObject*>(strings));
    SetField(instance, "text", reinterpret_cast<MonoObject*>(CreateManagedString("text")));
    const dynamic_array<UInt8> filled = Write(*gBehaviour);
    WriteSeed(folder, "seed-filled", 2, filled, 0);
    WriteSeed(folder, "seed-filled-threaded", 3, filled, 0);
    WriteSeed(folder, "seed-fields", 0, filled, header);
    WriteSeed(folder, "seed-fields-threaded", 1, filled, header);
    // The filled fields' numbers (sizes of arrays and strings, values, references) at their limits.
    const char road = 2;
    WriteExtremeWordSeeds(folder + "/seed-filled", &road, 1, filled.data(), filled.size(), filled.size() / 4);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(fopen("/dev/null", "w"));
    if (!StartScriptingHost(VANTLE_FUZZ_SCRIPT_DATA,
                            {"VantleEngine.dll", "VantleEditor.dll", "ScriptFieldFixtures.dll"}))
    {
        fprintf(stderr, "the script host did not start over %s\n", VANTLE_FUZZ_SCRIPT_DATA);
        return 1;
    }
    gBehaviour = MakeComponent("AllKinds");
    gEnemy = MakeComponent("EnemyScript");
    if (gBehaviour == nullptr || gEnemy == nullptr)
    {
        fprintf(stderr, "the fixture classes are missing\n");
        return 1;
    }
    gScript = PPtr<MonoScript>(gBehaviour->GetScriptInstanceID());
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    gTransform = Object::Produce<Transform>();
    gTransform->Reset();
    go->AddComponentInternal(gTransform);
    go->AddComponentInternal(gBehaviour);
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
        {
            WriteSeeds((*argv)[i]);
            break;
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || gBehaviour == nullptr)
        return 0;
    const TransferInstructionFlags flags = (data[0] & 1) ? kThreadedSerialization : 0;
    const bool whole = (data[0] & 2) != 0;
    Read(data + 1, size - 1, flags, whole);
    // The stored script may have changed: bind the fixture's again.
    gBehaviour->SetScript(gScript);
    if (gBehaviour->GetInstance() == nullptr)
        return 0;

    KeepIDs keep;
    ReferenceRemapTransfer remap(&keep, true, 0);
    gBehaviour->VirtualTransfer(remap);
    const dynamic_array<UInt8> written = Write(*gBehaviour);
    Read(written.data(), written.size(), 0, true);
    return 0;
}
