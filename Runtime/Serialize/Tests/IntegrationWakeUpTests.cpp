#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/Tests/SerializeTestClasses.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
class IntegrationWakeUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSerializeTestClasses();
        FinishRecords().clear();
        g_OnLoadThreadHook = nullptr;
        SetRelativePathRoot(m_Folder.Path());
        m_Manager = new PathNamePersistentManager(0, 2);
    }
    void TearDown() override
    {
        std::vector<int> ids;
        Object::FindObjectsOfClass(CLASS_EditorExtension, &ids, false);
        for (int id : ids)
            DestroySingleObject(FindLoadedObjectByInstanceID(id));
        delete m_Manager;
        SetRelativePathRoot("");
    }
    TestAsset* MakeAsset(SInt32 value)
    {
        TestAsset* asset = Object::Produce<TestAsset>();
        asset->m_Value = value;
        return asset;
    }
    size_t CountFinished(int mode)
    {
        size_t n = 0;
        for (const FinishRecord& r : FinishRecords())
            n += r.mode == mode && !r.onLoadThread;
        return n;
    }

    ScratchFolder m_Folder;
    PathNamePersistentManager* m_Manager = nullptr;
};

TEST_F(IntegrationWakeUpTest, TheIntegrationWaitIsWokenByTheMainThread)
{
    constexpr int kRounds = 40;
    std::vector<SInt32> all;
    for (SInt32 id = 1; id <= kRounds; id++)
        all.push_back(id);
    {
        SerializedFileWriter writer("level");
        for (SInt32 id : all)
            writer.AddObject(id, *MakeAsset(id));
        ASSERT_TRUE(writer.WriteToFile(m_Folder.File("level")));
    }
    // Everything integrated before the wait begins: it returns at once.
    std::vector<SInt32> first{1}, ids;
    m_Manager->LoadObjectsThreaded("level", first, ids, 1, false, nullptr);
    m_Manager->IntegrateAllThreadedObjects();
    m_Manager->WaitForThreadedIntegration();

    // One object per round, integrated by a main thread that steps without pause, so that the
    // hand-over falls on every side of the moment the wait begins. The waits do not look again by
    // themselves: a lost wake-up leaves the loading thread waiting.
    m_Manager->SetIntegrationWaitPeriod(3600.0);
    std::atomic<bool> done{false};
    std::thread loader(
        [&]
        {
            for (SInt32 id = 2; id <= kRounds; id++)
            {
                std::vector<SInt32> locals{id}, loaded;
                m_Manager->LoadObjectsThreaded("level", locals, loaded, 1, false, nullptr);
                m_Manager->WaitForThreadedIntegration();
            }
            done = true;
        });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < giveUp)
        m_Manager->IntegrateThreadedObjects(1.0);
    EXPECT_TRUE(done.load()) << "a wait was never woken";
    m_Manager->SetIntegrationWaitPeriod(PersistentManager::kIntegrationWaitPeriod);
    while (!done)
        m_Manager->IntegrateAllThreadedObjects();
    loader.join();
    EXPECT_EQ(CountFinished(kDidLoadThreaded), size_t(kRounds));
    EXPECT_FALSE(m_Manager->HasThreadedObjectsToIntegrate());
}
} // namespace
