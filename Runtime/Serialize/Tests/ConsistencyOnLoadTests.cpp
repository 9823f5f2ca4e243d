/*
 * Checks when loaded objects get their consistency check relative to being finished. The test
 * assets append each step to the shared FinishRecords list, which a test clears just before the
 * action it measures. An object read alone is checked and then finished, while a batch is checked
 * as a whole before its first finish.
 */
#include "Runtime/Serialize/Tests/PersistentManagerTestFixture.h"

#include <utility>

namespace
{
typedef std::vector<std::pair<int, int>> Steps; // (instance ID, finish mode or kConsistencyCheckRecord)

// What the main thread did to the test assets since the records were last cleared.
Steps MainThreadSteps()
{
    Steps steps;
    for (const FinishRecord& r : FinishRecords())
        if (!r.onLoadThread)
            steps.push_back({r.instanceID, r.mode});
    return steps;
}

TEST_F(PersistentManagerTest, AnObjectReadOnItsOwnIsCheckedOnceBeforeItIsFinished)
{
    enum Road
    {
        kStream,
        kReload,
        kThreadLoadedThenNeeded
    };
    const std::pair<Road, int> roads[] = {{kStream, kDidLoadFromDisk},
                                          {kReload, kDidLoadFromDisk},
                                          {kThreadLoadedThenNeeded, kDidLoadThreaded}};
    for (const auto& [road, mode] : roads)
    {
        SCOPED_TRACE(road);
        const std::string name = "level" + std::to_string(int(road));
        WriteAssets(name, {1});
        const SInt32 id = m_Manager->PathLocalIDToInstanceID(name, 1);
        std::vector<SInt32> locals{1}, ids;
        // A reload needs an object already in memory, so it is loaded once beforehand.
        if (road == kReload)
            m_Manager->LoadObject(id);
        // The object is loaded but not integrated, so the LoadObject below has to finish it, with
        // the threaded mode.
        if (road == kThreadLoadedThenNeeded)
            m_Manager->LoadObjectsThreaded(name, locals, ids, 1, false, nullptr);
        // Drops the steps of the preparation above, which would otherwise count as a second check.
        FinishRecords().clear();
        const bool read = road == kReload ? m_Manager->ReloadFromDisk(FindLoadedObjectByInstanceID(id))
                                          : m_Manager->LoadObject(id) != nullptr;
        EXPECT_TRUE(read);
        EXPECT_EQ(MainThreadSteps(), (Steps{{id, kConsistencyCheckRecord}, {id, mode}}));
    }
}

TEST_F(PersistentManagerTest, ThreadLoadedObjectsIntegratedTogetherAreAllCheckedBeforeAnyIsFinished)
{
    WriteAssets("level", {1, 2, 3});
    std::vector<SInt32> locals, ids;
    // An empty ID list with count -1 loads all three objects and fills ids.
    ASSERT_EQ(m_Manager->LoadObjectsThreaded("level", locals, ids, -1, false, nullptr), 0);
    ASSERT_EQ(ids.size(), 3u);
    FinishRecords().clear();
    m_Manager->IntegrateAllThreadedObjects();
    // File objects get rising instance IDs: the sorted batch is in load order.
    EXPECT_EQ(MainThreadSteps(), (Steps{{ids[0], kConsistencyCheckRecord},
                                        {ids[1], kConsistencyCheckRecord},
                                        {ids[2], kConsistencyCheckRecord},
                                        {ids[0], kDidLoadThreaded},
                                        {ids[1], kDidLoadThreaded},
                                        {ids[2], kDidLoadThreaded}}));
}
} // namespace
