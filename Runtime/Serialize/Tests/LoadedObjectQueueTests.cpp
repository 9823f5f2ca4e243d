/*
 * Checks the order in which LoadedObjectQueue finishes the objects added to it. Each test object
 * appends its instance ID and mode to the shared FinishRecords list, which FinishedIDs reduces to
 * IDs for comparison. FinishLoadingAll is expected to go by group and then by rising instance ID,
 * and FinishLoadingInAddOrder to keep the order of the Add calls.
 */
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/Tests/SerializeTestClasses.h"

#include <gtest/gtest.h>

namespace
{
// A game object (class ID 1 to the queue) that records how it is finished.
class RecordingGameObject : public GameObject
{
public:
    RecordingGameObject() : GameObject(kMemBaseObject, kCreateObjectDefault) {}
    void FinishLoading(int mode) override
    {
        // The base class finishes first, so a record stands for a completed call.
        GameObject::FinishLoading(mode);
        FinishRecords().push_back({GetInstanceID(), mode, false});
    }

protected:
    ~RecordingGameObject() override {}
};

class LoadedObjectQueueTest : public ObjectTestFixture
{
protected:
    std::vector<int> FinishedIDs()
    {
        std::vector<int> ids;
        for (const FinishRecord& r : FinishRecords())
            ids.push_back(r.instanceID);
        return ids;
    }
};

TEST_F(LoadedObjectQueueTest, GroupsFinishAssetsFirstAndScriptsLast)
{
    Object* texture = Make<TestAsset>();
    Object* transform = Make<TestTransform>();
    Object* gameObject = VANTLE_NEW(RecordingGameObject, kMemBaseObject)();
    // The object is created by hand, so it gets its ID here; the expected order depends on that
    // ID.
    Object::AllocateAndAssignInstanceID(gameObject);
    m_Objects.push_back(gameObject);
    // The subclass must still report GameObject's class ID, or the queue would not group it as
    // one.
    ASSERT_EQ(gameObject->GetClassID(), ClassID(GameObject));
    Object* rigidbody = Make<TestRigidbody>();
    Object* script = Make<TestScript>();
    LoadedObjectQueue queue;
    queue.Reserve(5);
    // The objects are added scripts first and assets last, so the expected result cannot come from
    // add order.
    for (Object* o : {script, rigidbody, transform, gameObject, texture})
        queue.Add(*o);
    EXPECT_EQ(queue.GetCount(), 5u);
    queue.FinishLoadingAll(kDidLoadThreaded);
    // Run-time IDs count down: the game object, made after the transform, comes before it.
    ASSERT_LT(gameObject->GetInstanceID(), transform->GetInstanceID());
    EXPECT_EQ(FinishedIDs(), (std::vector<int>{texture->GetInstanceID(), rigidbody->GetInstanceID(),
                                               gameObject->GetInstanceID(), transform->GetInstanceID(),
                                               script->GetInstanceID()}));
    for (const FinishRecord& r : FinishRecords())
        EXPECT_EQ(r.mode, kDidLoadThreaded);
}

TEST_F(LoadedObjectQueueTest, SortedOrAddOrderWithinAGroupAndVanishedEntriesSkipped)
{
    std::vector<Object*> assets{Make<TestAsset>(), Make<TestAsset>(), Make<TestAsset>(), Make<TestAsset>()};
    // Run-time IDs count down: the last made has the lowest ID.
    LoadedObjectQueue sorted, added;
    // IDs fall from assets[0] to assets[3], so this add order 1, 3, 0 differs from the sorted
    // order 3, 1, 0 and tells the two methods apart.
    for (Object* o : {assets[1], assets[3], assets[0]})
    {
        sorted.Add(*o);
        added.Add(*o);
    }
    sorted.Add(*assets[2]);
    // Destroyed while still queued: the queue must pass over the entry without touching the
    // object.
    DestroySingleObject(assets[2]);
    // The pointer dangles from here on, so it is taken out of the list of live objects.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), assets[2]));
    sorted.FinishLoadingAll(1);
    EXPECT_EQ(FinishedIDs(), (std::vector<int>{assets[3]->GetInstanceID(), assets[1]->GetInstanceID(),
                                               assets[0]->GetInstanceID()}));
    FinishRecords().clear();
    added.FinishLoadingInAddOrder(4);
    EXPECT_EQ(FinishedIDs(), (std::vector<int>{assets[1]->GetInstanceID(), assets[3]->GetInstanceID(),
                                               assets[0]->GetInstanceID()}));
    FinishRecords().clear();
    LoadedObjectQueue empty;
    // An empty queue must finish nothing and leave no record.
    empty.FinishLoadingAll(1);
    EXPECT_TRUE(FinishRecords().empty());
}
} // namespace
