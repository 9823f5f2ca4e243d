/*
 * Checks when behaviours join and leave the update lists and in which order the lists call them.
 * The tests make behaviours, toggle, deactivate or destroy them, run a manager and compare the log
 * of calls that TestBehaviour keeps. The behaviours and the three managers share that log, so it
 * has to be cleared before a run whose calls are compared.
 */
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include <algorithm>
#include <utility>

namespace
{
typedef std::vector<std::string> Strings;

class BehaviourTest : public PlayerTest
{
protected:
    Strings RunUpdate()
    {
        TestBehaviour::Calls().clear();
        GetBehaviourManager().Update();
        return TestBehaviour::Calls();
    }
};

TEST_F(BehaviourTest, JoinsAndLeavesItsListsOnlyOnRealTransitions)
{
    TestBehaviour* b = MakeBehaviour("b");
    EXPECT_TRUE(b->IsAddedToManager());
    EXPECT_EQ(b->addCount, 1);
    b->SetEnabled(true);
    EXPECT_EQ(b->addCount, 1);
    b->SetEnabled(false);
    b->SetEnabled(false);
    // The second disable finds b already out of the lists, so the count stays at 1.
    EXPECT_EQ(b->removeCount, 1);
    EXPECT_TRUE(RunUpdate().empty());

    // Deactivating the game object takes it out; activating brings it back only while enabled.
    b->SetEnabled(true);
    b->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(b->IsAddedToManager());
    b->GetGameObject().Activate();
    EXPECT_TRUE(b->IsAddedToManager());
    EXPECT_EQ(RunUpdate(), (Strings{"b Update"}));
}

TEST_F(BehaviourTest, EnabledBehaviourOnAnInactiveGameObjectWaitsForActivation)
{
    TestBehaviour* b = MakeBehaviour("b", 0, false);
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_FALSE(b->IsAddedToManager());
    EXPECT_TRUE(RunUpdate().empty());
    b->GetGameObject().Activate();
    EXPECT_EQ(RunUpdate(), (Strings{"b Update"}));
}

TEST_F(BehaviourTest, ListsRunByQueueIndexThenInAddOrder)
{
    MakeBehaviour("a", 0);
    MakeBehaviour("b", -1);
    MakeBehaviour("c", 0);
    MakeBehaviour("d", 5);
    // Queue index -1 comes before 0 and 5; a and c share index 0 and keep the order they were
    // added in.
    EXPECT_EQ(RunUpdate(), (Strings{"b Update", "a Update", "c Update", "d Update"}));
    TestBehaviour::Calls().clear();
    GetFixedBehaviourManager().Update();
    GetLateBehaviourManager().Update();
    EXPECT_EQ(TestBehaviour::Calls(),
              (Strings{"b FixedUpdate", "a FixedUpdate", "c FixedUpdate", "d FixedUpdate", "b LateUpdate",
                       "a LateUpdate", "c LateUpdate", "d LateUpdate"}));
}

TEST_F(BehaviourTest, ChangesDuringAWalkTakeEffectAsTheListsPromise)
{
    TestBehaviour* a = MakeBehaviour("a");
    TestBehaviour* b = MakeBehaviour("b");
    TestBehaviour* c = MakeBehaviour("c");
    TestBehaviour* added = nullptr;
    a->hook = [&](const char*)
    {
        b->SetEnabled(false); // a later one of the same queue: not called this walk
        if (!added)
            added = MakeBehaviour("new", -7); // a new queue index: first called next walk
    };
    EXPECT_EQ(RunUpdate(), (Strings{"a Update", "c Update"}));
    a->hook = nullptr;
    b->SetEnabled(true);
    // Enabling b again puts it at the end of queue 0, behind c, although it was made before c.
    EXPECT_EQ(RunUpdate(), (Strings{"new Update", "a Update", "c Update", "b Update"}));

    // Removing the behaviour that is being called, and destroying one, leave the walk intact.
    c->hook = [&](const char*) { c->SetEnabled(false); };
    bool destroyed = false;
    a->hook = [&](const char*)
    {
        // The hook runs on each update of a, but b is gone after the first; exchange returns the
        // old flag, so the pointer is destroyed once.
        if (std::exchange(destroyed, true))
            return;
        Destroy(b); // its nodes leave the lists with it
    };
    // c still appears because it disables itself from within its own call; b stood behind c and
    // was destroyed before its turn.
    EXPECT_EQ(RunUpdate(), (Strings{"new Update", "a Update", "c Update"}));
    EXPECT_EQ(RunUpdate(), (Strings{"new Update", "a Update"}));
    (void)added;
}
} // namespace
