// Every class the player registers, read from arbitrary bytes as a file would give them: the first two
// bytes pick the class (little-endian, modulo the number of concrete classes), the rest is the object's
// data. A read object is made consistent and finished as loading does (global managers are not finished);
// what it then writes must read back and write the same bytes again; its type tree is built, its references
// collected and its data copied into another object as instantiation does. New classes join by being
// registered in the player.
#include "Classes/ShellEngineBindings.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GUI/GUIPlayerHooks.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
std::vector<int> gClasses;

Object* Read(int classID, const dynamic_array<UInt8>& bytes)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    DeserializeObjectFromBuffer(*object, bytes, kReadWriteFromSerializedFile);
    return object;
}
// Seeds for an empty corpus folder: each class's object as made and after its reset, as the writer gives
// them, and each with its first fields at their limits.
void WriteSeeds(const std::string& folder)
{
    if (!IsEmptyCorpusFolder(folder))
        return;
    for (size_t i = 0; i < gClasses.size(); i++)
        for (bool reset : {false, true})
        {
            Object* object = Object::Produce(gClasses[i], 0, kMemBaseObject, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            if (reset)
                object->Reset();
            dynamic_array<UInt8> bytes;
            SerializeObjectToBuffer(*object, bytes, kReadWriteFromSerializedFile);
            DestroySingleObject(object);
            const std::string path =
                folder + "/seed-" + Object::ClassIDToString(gClasses[i]) + (reset ? "-reset" : "");
            const UInt8 index[2] = {UInt8(i), UInt8(i >> 8)};
            std::vector<UInt8> seed(index, index + 2);
            seed.insert(seed.end(), bytes.begin(), bytes.end());
            WriteSeedFile(path, seed.data(), seed.size());
            if (reset)
                WriteExtremeWordSeeds(path, index, 2, bytes.data(), bytes.size(), 16);
        }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(std::fopen("/dev/null", "w"));
    // The player's own registrations, as its start makes them.
    RegisterLevelLoading();
    InstallGUIPlayerHooks();
    InstallEngineIntoShell();
    InitializeClassesWithoutEngine(&CallClassRegistrations);
    Object::FindAllDerivedClasses(ClassID(Object), gClasses, true);
    if (gClasses.empty())
        abort();
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int classID = gClasses[(size_t(data[0]) | size_t(data[1]) << 8) % gClasses.size()];
    dynamic_array<UInt8> bytes;
    bytes.assign(data + 2, data + size);
    Object* object = Read(classID, bytes);
    if (object == nullptr)
        return 0;
    object->CheckConsistency();
    // Global managers come only from "mainData", read at start once the services they finish with (the
    // managed runtime, the screen) run; their finishing is the global-manager target's.
    if (!object->IsDerivedFrom<GlobalGameManager>())
        object->FinishLoading(kDidLoadFromDisk);

    // What a read object writes is what it reads back.
    dynamic_array<UInt8> first, second;
    SerializeObjectToBuffer(*object, first, kReadWriteFromSerializedFile);
    Object* again = Read(classID, first);
    SerializeObjectToBuffer(*again, second, kReadWriteFromSerializedFile);
    if (first.size() != second.size() || !std::equal(first.begin(), first.end(), second.begin()))
    {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            at++;
        std::fprintf(
            stderr,
            "class %d (%s) writes %zu bytes, then %zu after reading them back (first difference at %zu)\n",
            classID, Object::ClassIDToString(classID).c_str(), first.size(), second.size(), at);
        for (size_t i = at & ~size_t(15); i < first.size() && i < (at & ~size_t(15)) + 64; i++)
            std::fprintf(stderr, "%02x%s", first[i], i % 16 == 15 ? "\n" : " ");
        std::fprintf(stderr, "\n");
        for (size_t i = at & ~size_t(15); i < second.size() && i < (at & ~size_t(15)) + 64; i++)
            std::fprintf(stderr, "%02x%s", second[i], i % 16 == 15 ? "\n" : " ");
        std::fprintf(stderr, "\n");
        abort();
    }
    // The read object's layout, what it references, and a copy of it as instantiation makes one.
    TypeTree tree;
    BuildTypeTree(*object, tree, kReadWriteFromSerializedFile);
    std::set<SInt32> ids;
    CollectReferencedObjects(*object, ids);
    if (!object->IsDerivedFrom<GlobalGameManager>())
        CopyObjectData(*object, *again);
    DestroySingleObject(again);
    DestroySingleObject(object);
    return 0;
}
