// The global managers' read transfers over arbitrary bytes, then what loading does with a read object
// (consistency, finishing) and the queries the engine makes of it. The first byte picks the manager.
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Serialize/TransferUtility.h"
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int kClasses[] = {ClassID(PlayerSettings), ClassID(InputManager), ClassID(TimeManager),
                        ClassID(BuildSettings), ClassID(QualitySettings)};

void Exercise(Object& object)
{
    switch (object.GetClassID())
    {
    case ClassID(InputManager):
    {
        InputManager& input = static_cast<InputManager&>(object);
        SetManagerInContext(ManagerContext::kInputManager, &input);
        input.ProcessInput();
        for (const InputAxis& axis : input.GetAxes())
            (void)input.GetButton(axis.name);
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
        break;
    }
    case ClassID(TimeManager):
    {
        TimeManager& time = static_cast<TimeManager&>(object);
        time.ResetTime();
        time.Update();
        time.Update();
        for (int i = 0; i < 64 && time.StepFixedCycle(); ++i)
        {
        }
        break;
    }
    case ClassID(BuildSettings):
    {
        BuildSettings& build = static_cast<BuildSettings&>(object);
        // A few names from both ends and past them: every lookup walks the whole list.
        const int count = build.GetLevelCount();
        for (int i : {-1, 0, 1, count / 2, count - 2, count - 1, count})
            (void)build.GetLevelIndex(build.GetLevelName(i) + build.GetLevelFileName(i));
        (void)build.GetRuntimeClassHash(114);
        break;
    }
    case ClassID(QualitySettings):
    {
        QualitySettings& quality = static_cast<QualitySettings&>(object);
        (void)quality.GetShadowDistance();
        quality.SetAntiAliasing(3);
        quality.ApplySettings(0, true);
        break;
    }
    case ClassID(PlayerSettings):
    {
        PlayerSettings& settings = static_cast<PlayerSettings&>(object);
        for (int orientation = 0; orientation < 4; ++orientation)
            (void)settings.GetAutorotationAllowed(orientation);
        (void)settings.GetDesiredColorSpace();
        break;
    }
    }
}
// Seeds for an empty corpus folder: each manager as made and after its reset (with its default lists), as
// the writer gives them, and each of them with its fields at their limits.
void WriteSeeds(const std::string& folder)
{
    if (!IsEmptyCorpusFolder(folder))
        return;
    for (size_t i = 0; i < sizeof(kClasses) / sizeof(kClasses[0]); i++)
        for (bool reset : {false, true})
        {
            Object* object = Object::Produce(kClasses[i], 0, kMemBaseObject, kCreateObjectDefault);
            if (reset)
                object->Reset();
            // The build settings' lists are empty as made: a built game's levels and class hashes.
            if (BuildSettings* build = dynamic_cast<BuildSettings*>(object); build && reset)
            {
                build->levels = {"Levels/Start.level", "Levels/Race/DRAG strip.level", "garage"};
                build->runtimeClassHashes = {{1, 0x10u}, {114, 0xffffffffu}};
            }
            dynamic_array<UInt8> bytes;
            SerializeObjectToBuffer(*object, bytes, kReadWriteFromSerializedFile);
            DestroySingleObject(object);
            const std::string path =
                folder + "/seed-" + Object::ClassIDToString(kClasses[i]) + (reset ? "-reset" : "");
            const UInt8 index = UInt8(i);
            std::vector<UInt8> seed(1, index);
            seed.insert(seed.end(), bytes.begin(), bytes.end());
            WriteSeedFile(path, seed.data(), seed.size());
            WriteExtremeWordSeeds(path, &index, 1, bytes.data(), bytes.size());
        }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static FILE* quiet = std::fopen("/dev/null", "w");
    SetConsoleStream(quiet);
    InitializeClassesWithoutEngine();
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int classID = kClasses[data[0] % (sizeof(kClasses) / sizeof(kClasses[0]))];
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    dynamic_array<UInt8> bytes;
    bytes.assign(data + 1, data + size);
    {
        MemoryCacheReader source(bytes);
        StreamReadTransfer reader;
        reader.SetupRead(source, 0, bytes.size(), 0);
        object->VirtualTransfer(reader);
        reader.End();
    }
    object->CheckConsistency();
    object->FinishLoading(kDidLoadFromDisk);
    Exercise(*object);
    DestroySingleObject(object);
    return 0;
}
