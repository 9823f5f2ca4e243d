#include "Runtime/Misc/Tests/LoadingTestSupport.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <chrono>
#include <cstdlib>

namespace
{
Object* ProduceLoadingTestAsset(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(LoadingTestAsset, label)(label, mode);
}

const bool kRegistered = (ExtraTestClassRegistrations().push_back(
                              []
                              {
                                  LoadingTestAsset::RegisterTestClass();
                                  PreloadData::RegisterClass();
                                  ResourceManager::RegisterClass();
                              }),
                          true);
} // namespace

void LoadingTestAsset::RegisterTestClass()
{
    if (Object::GetClassInfo(ClassID(NamedObject)) == nullptr)
        NamedObject::RegisterClass();
    Object::RegisterClassInfo(kClassID, ClassID(NamedObject), "LoadingTestAsset", sizeof(LoadingTestAsset),
                              &ProduceLoadingTestAsset, false);
}

double& LoadingTestAsset::FinishSeconds()
{
    static double seconds = 0.0;
    return seconds;
}

std::atomic<int>& LoadingTestAsset::ThreadedFinishCount()
{
    static std::atomic<int> count{0};
    return count;
}

void LoadingTestAsset::FinishLoading(int mode)
{
    if (mode != kDidLoadThreaded)
        return;
    ThreadedFinishCount()++;
    if (FinishSeconds() > 0.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(FinishSeconds());
        while (std::chrono::steady_clock::now() < end)
        {
        }
    }
}

void LoadingTest::SetUp()
{
    HierarchyTest::SetUp();
    if (GetPersistentManagerPtr() == nullptr)
        VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
    char name[] = "/tmp/vantle-loading-XXXXXX";
    m_Folder = mkdtemp(name);
    SetRelativePathRoot(m_Folder);
    LoadingTestAsset::FinishSeconds() = 0.0;
    LoadingTestAsset::ThreadedFinishCount() = 0;
    ResetPlayerLevelState(-1);
}

void LoadingTest::TearDown()
{
    DeletePreloadManager();
    ResetLevelLoadingHooks();
    ResetPlayerLevelState(-1);
    GetResourceManager().Clear();
    HierarchyTest::TearDown();
    GetPersistentManager().UnloadUnusedStreams();
    const std::string command = "rm -rf '" + m_Folder + "'";
    if (system(command.c_str()) != 0)
        ADD_FAILURE() << command;
}

LoadingTestAsset* LoadingTest::MakeAsset(int value, Object* ref)
{
    LoadingTestAsset* asset = static_cast<LoadingTestAsset*>(
        Object::Produce(LoadingTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->value = value;
    asset->ref = PPtr<Object>(ref);
    return asset;
}

void LoadingTest::WriteFile(const std::string& name, const std::vector<Object*>& objects)
{
    SerializedFileWriter writer(name);
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddObject(SInt32(i + 1), *objects[i]);
    ASSERT_TRUE(writer.WriteToFile(File(name)));
}

bool LoadingTest::RunUntilDone(AsyncOperation& operation)
{
    for (int i = 0; i < 2000 && !operation.IsDone(); ++i)
    {
        GetPreloadManager().UpdatePreloading();
        Thread::Sleep(0.002);
    }
    GetPreloadManager().UpdatePreloading();
    return operation.IsDone();
}
