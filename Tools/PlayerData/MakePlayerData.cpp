// Writes the player's small Data folder: "mainData" holding the global managers with their defaults,
// each under local file ID slot + 1. Usage: vantle-make-player-data <data folder>
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        PrintConsole("usage: vantle-make-player-data <data folder>\n");
        return 2;
    }
    const std::string dataFolder = argv[1];
    InitializeClassesWithoutEngine();

    SerializedFileWriter writer("mainData");
    std::vector<Object*> managers;
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = GetManagerContext().m_ManagerClassIDs[slot];
        if (classID == -1)
            continue;
        Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (manager == nullptr)
            continue;
        manager->Reset();
        manager->CheckConsistency();
        writer.AddObject(slot + 1, *manager);
        managers.push_back(manager);
    }
    CreateDirectoryRecursive(dataFolder);
    const bool written = writer.WriteToFile(dataFolder + "/mainData");
    for (Object* manager : managers)
        DestroySingleObject(manager);
    if (!written)
    {
        PrintConsole("Could not write %s/mainData\n", dataFolder.c_str());
        return 1;
    }
    PrintConsole("-> wrote %s/mainData with %d global managers\n", dataFolder.c_str(), int(managers.size()));
    return 0;
}
