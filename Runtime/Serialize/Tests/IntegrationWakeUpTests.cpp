#include "Runtime/Serialize/Tests/PersistentManagerTestFixture.h"

#include <atomic>
#include <thread>

namespace
{
TEST_F(PersistentManagerTest, TheIntegrationWaitIsWokenByTheMainThread)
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
    // themselves: a lost wake-up leaves the loading thread waiting, and the test with it, until the test
    // runner's time-out ends it.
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
    while (!done)
        m_Manager->IntegrateThreadedObjects(1.0);
    m_Manager->SetIntegrationWaitPeriod(PersistentManager::kIntegrationWaitPeriod);
    loader.join();
    EXPECT_EQ(CountFinished(kDidLoadThreaded), size_t(kRounds));
    EXPECT_FALSE(m_Manager->HasThreadedObjectsToIntegrate());
}
} // namespace
