#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/Misc/PlayerStartup.h"

namespace
{
class ShutdownTest : public PlayerTest
{
protected:
    // A behaviour that belongs to no game object (an object that is neither a scene object nor a manager).
    TestBehaviour* MakeLooseObject(bool marked)
    {
        TestBehaviour* object = static_cast<TestBehaviour*>(
            Object::Produce(TestBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        if (marked)
            object->SetHideFlags(kDontSave);
        return object;
    }
    static bool Alive(int instanceID) { return FindLoadedObjectByInstanceID(instanceID) != nullptr; }
};

TEST_F(ShutdownTest, DestroyWorldKeepsOnlyMarkedAssetsWhenAsked)
{
    TestBehaviour* scene = MakeBehaviour("scene");
    GameObject* markedGameObject = MakeGameObject();
    markedGameObject->SetHideFlags(kDontSave);
    const int ids[] = {scene->GetInstanceID(), scene->GetGameObject().GetInstanceID(),
                       markedGameObject->GetInstanceID(), m_Time->GetInstanceID(), m_Calls->GetInstanceID()};
    TestBehaviour* kept = MakeLooseObject(true);
    TestBehaviour* dropped = MakeLooseObject(false);
    const int keptID = kept->GetInstanceID();
    const int droppedID = dropped->GetInstanceID();
    m_Made.clear(); // the world takes everything

    DestroyWorld(true);
    for (int id : ids)
        EXPECT_FALSE(Alive(id)) << id; // game objects go even when marked; managers always
    EXPECT_FALSE(Alive(droppedID));
    EXPECT_TRUE(Alive(keptID));
    EXPECT_EQ(GetTimeManagerPtr(), nullptr);
    EXPECT_EQ(GetDelayedCallManagerPtr(), nullptr);
    DestroySingleObject(kept);
}

// The scripting cleanup after DestroyWorld may still use the main thread's temporary allocator.
TEST_F(ShutdownTest, TemporaryAllocatorOutlivesDestroyWorld)
{
    GetMemoryManager().CreateThreadTempAllocator(262144);
    void* before = VANTLE_MALLOC(kMemDefaultTemp, 64);
    m_Made.clear();
    DestroyWorld(false);
    EXPECT_EQ(Object::GetLoadedObjectCount(), 0u);
    void* after = VANTLE_MALLOC(kMemDefaultTemp, 64);
    ASSERT_NE(after, nullptr);
    VANTLE_FREE(kMemDefaultTemp, after);
    VANTLE_FREE(kMemDefaultTemp, before);
    GetMemoryManager().DestroyThreadTempAllocator();
}
} // namespace
