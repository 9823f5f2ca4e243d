/*
 * Checks when the delayed-call manager runs, repeats, cancels and cleans up scheduled calls. An
 * Action travels as user data and counts its runs and clean-ups, so a test schedules some, drives
 * passes through Frame or directly through Update, and reads the counters. A call runs in a pass
 * when it is due and its mode shares a bit with the pass's mask. AdvanceFrame moves game time and
 * the passes do not, so several passes can see the same time.
 */
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include <functional>
#include <list>

namespace
{
// A scheduled action: the callback runs the function stored in the user data.
struct Action
{
    // May stay empty; RunAction then just counts.
    std::function<void(Object*)> run;
    int runs = 0;
    int cleanups = 0;
};

void RunAction(Object* object, void* userData)
{
    Action* action = static_cast<Action*>(userData);
    ++action->runs;
    if (action->run)
        action->run(object);
}

void CleanupAction(void* userData)
{
    ++static_cast<Action*>(userData)->cleanups;
}

// Does the same as RunAction under another function address, so that cancelling by callback can
// tell the two apart.
void OtherCallback(Object* object, void* userData)
{
    RunAction(object, userData);
}

// Compares addresses: the user data of a scheduled call against the Action the cancel is looking
// for.
bool MatchAction(void* userData, void* matchData)
{
    return userData == matchData;
}

class CallDelayedTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Time().ResetTime();
        AdvanceFrame(0.0);
        AdvanceFrame(0.0);
        m_Owner = MakeGameObject();
    }

    void Schedule(Action& action, float delay, int mode, float repeatRate = 0.0f)
    {
        CallDelayed(RunAction, m_Owner, delay, &action, repeatRate, CleanupAction, mode);
    }

    // The passes of one frame: 4 at frame start, 2 after Update, 2 after LateUpdate.
    void Frame(double dt, const std::function<void()>& inUpdate = nullptr)
    {
        AdvanceFrame(dt);
        Calls().Update(kDelayedCallFrameStart);
        if (inUpdate)
            inUpdate();
        Calls().Update(kDelayedCallFramePhase);
        Calls().Update(kDelayedCallFramePhase);
    }

    // Actions outlive the manager, which cleans up what is still scheduled when it goes.
    Action& Act() { return m_Actions.emplace_back(); }

    // A list, because the manager and the tests hold addresses of its elements; a vector could
    // move them when Act adds another.
    std::list<Action> m_Actions;
    GameObject* m_Owner = nullptr;
};

TEST_F(CallDelayedTest, NotThisFrameWaitsForTheNextFramesFirstPhasePass)
{
    Action& action = Act();
    // Both phase passes of this frame come after the scheduling and must skip the call, although a
    // delay of 0 makes it due at once.
    Frame(0.02, [&] { Schedule(action, 0.0f, kDelayedCallFramePhase | kDelayedCallNotThisFrame); });
    EXPECT_EQ(action.runs, 0);
    AdvanceFrame(0.02);
    // A new frame alone is not enough: the start pass has a different mode bit and leaves the call
    // waiting.
    Calls().Update(kDelayedCallFrameStart);
    EXPECT_EQ(action.runs, 0);
    Calls().Update(kDelayedCallFramePhase);
    EXPECT_EQ(action.runs, 1);
    EXPECT_EQ(action.cleanups, 1);
    EXPECT_EQ(Calls().GetCallCount(), 0u);
}

TEST_F(CallDelayedTest, CallsScheduledByAPassWaitForTheNextPass)
{
    Action& inner = Act();
    Action& outer = Act();
    // The inner call is already due when it is added in the middle of the walk. If the same pass
    // picked it up, a call that schedules itself with delay 0 could keep that pass from ending.
    outer.run = [&](Object*) { Schedule(inner, 0.0f, kDelayedCallFramePhase); };
    Schedule(outer, 0.0f, kDelayedCallFramePhase);
    Calls().Update(kDelayedCallFramePhase);
    EXPECT_EQ(outer.runs, 1);
    EXPECT_EQ(inner.runs, 0);
    Calls().Update(kDelayedCallFramePhase);
    EXPECT_EQ(inner.runs, 1);
}

TEST_F(CallDelayedTest, CallOfADestroyedObjectIsRemovedWithItsCleanup)
{
    Action& action = Act();
    Schedule(action, 0.5f, kDelayedCallFramePhase);
    Destroy(m_Owner);
    // Destroying the owner does not remove the call by itself. After 0.3 s the 0.5 s delay is
    // still running; the next frame reaches 0.6 s, and the call is then dropped with its clean-up
    // instead of being run.
    Frame(0.3);
    EXPECT_EQ(Calls().GetCallCount(), 1u); // not due yet
    Frame(0.3);
    EXPECT_EQ(action.runs, 0);
    EXPECT_EQ(action.cleanups, 1);
    EXPECT_EQ(Calls().GetCallCount(), 0u);
}

TEST_F(CallDelayedTest, RepeatingCallsRunOncePerPass)
{
    // A rate below the frame time: once per pass, falling behind game time.
    Action& fast = Act();
    Schedule(fast, 0.0f, kDelayedCallFramePhase, 0.01f);
    Calls().Update(kDelayedCallFramePhase);
    EXPECT_EQ(fast.runs, 1);
    for (int frame = 1; frame <= 4; ++frame)
    {
        Frame(0.05);
        // One run came before the loop and Frame makes two phase passes, so the counts are 3, 5, 7
        // and 9. Keeping up with a rate of 0.01 s would take five runs in each 0.05 s frame.
        EXPECT_EQ(fast.runs, 1 + 2 * frame);
    }
    EXPECT_EQ(fast.cleanups, 0); // a repeating call keeps its user data
    Calls().CancelAllCallDelayed(m_Owner->GetInstanceID());
    EXPECT_EQ(fast.cleanups, 1);

    // Rate -1 with bit 8: once per frame, from the frame after scheduling on.
    Action& everyFrame = Act();
    Schedule(everyFrame, 0.0f, kDelayedCallFramePhase | kDelayedCallNotThisFrame, -1.0f);
    Calls().Update(kDelayedCallFramePhase);
    EXPECT_EQ(everyFrame.runs, 0);
    for (int frame = 1; frame <= 4; ++frame)
    {
        Frame(0.05);
        // The same two phase passes give one run here, unlike the positive rate above.
        EXPECT_EQ(everyFrame.runs, frame);
    }
}

TEST_F(CallDelayedTest, DueCallsRunInTimeThenSchedulingOrderAndOnlyInTheirPasses)
{
    std::vector<int> order;
    Action& a = Act();
    Action& b = Act();
    Action& c = Act();
    Action& late = Act();
    Action& levelLoad = Act();
    a.run = [&](Object*) { order.push_back(1); };
    b.run = [&](Object*) { order.push_back(2); };
    c.run = [&](Object*) { order.push_back(3); };
    Schedule(b, 0.01f, kDelayedCallFramePhase);
    Schedule(c, 0.01f, kDelayedCallFramePhase);
    Schedule(a, -5.0f, kDelayedCallFramePhase);
    Schedule(late, 10.0f, kDelayedCallFramePhase);
    Schedule(levelLoad, 0.0f, kDelayedCallAfterLevelLoad);
    // Sharing one bit with the mask is enough for levelLoad to run. The call of a is overdue as
    // well, but its mode has no bit in this mask.
    Calls().Update(kDelayedCallAfterLevelLoad | kDelayedCallFixedStep);
    EXPECT_EQ(levelLoad.runs, 1);
    EXPECT_TRUE(order.empty());
    Frame(0.05);
    // a was scheduled last but has the earliest time, -5; b and c share 0.01 s and keep their
    // scheduling order.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(late.runs, 0);
    Calls().Update(kDelayedCallAfterLevelLoad);
    EXPECT_EQ(late.runs, 0);
}

TEST_F(CallDelayedTest, CancelsRemoveMatchingCallsWithCleanup)
{
    GameObject* other = MakeGameObject();
    Action& a = Act();
    Action& b = Act();
    Action& c = Act();
    Action& d = Act();
    Schedule(a, 1.0f, kDelayedCallFramePhase);
    Schedule(b, 1.0f, kDelayedCallFramePhase);
    CallDelayed(RunAction, other, 1.0f, &c, 0.0f, CleanupAction, kDelayedCallFramePhase);
    CallDelayed(OtherCallback, m_Owner, 1.0f, &d, 0.0f, CleanupAction, kDelayedCallFramePhase);

    // Owner and callback fit both a and b; the match function narrows the cancel down to b.
    Calls().CancelCallDelayed(m_Owner->GetInstanceID(), RunAction, MatchAction, &b);
    EXPECT_EQ(b.cleanups, 1);
    EXPECT_EQ(a.cleanups, 0);
    // With null as the last argument the user data does not matter, so a goes too. d stays because
    // its callback is OtherCallback.
    Calls().CancelCallDelayedOfCallback(m_Owner->GetInstanceID(), RunAction, nullptr);
    EXPECT_EQ(a.cleanups, 1);
    EXPECT_EQ(d.cleanups, 0);
    Calls().CancelAllCallDelayed(m_Owner->GetInstanceID());
    EXPECT_EQ(d.cleanups, 1);
    EXPECT_EQ(c.cleanups, 0);
    EXPECT_EQ(Calls().GetCallCount(), 1u);
}

// A cancel cleans up its object's calls in the list's order (time, then scheduling), and a clean-up that
// cancels or schedules calls of the same object leaves the rest of the cancel sound.
TEST_F(CallDelayedTest, CancelCleansUpInCallOrderAndSurvivesCancelsFromCleanups)
{
    // The clean-up has to convert to a plain function pointer, so its lambda cannot capture. A
    // static local can be used without a capture, and it is pointed at this run's vector below.
    static std::vector<int>* order;
    std::vector<int> seen;
    order = &seen;
    struct Tagged
    {
        int tag;
        GameObject* owner;
        bool cancelOthers;
    };
    auto cleanup = [](void* data)
    {
        Tagged* t = static_cast<Tagged*>(data);
        order->push_back(t->tag);
        if (t->cancelOthers)
        {
            // Cleared before the nested cancel, so a clean-up of this tag can start at most one.
            t->cancelOthers = false;
            GetDelayedCallManager().CancelAllCallDelayed(t->owner->GetInstanceID());
        }
    };
    GameObject* other = MakeGameObject();
    // The calls keep pointers to these elements, so the vector must not grow after this.
    std::vector<Tagged> tags = {
        {1, m_Owner, false}, {2, m_Owner, true}, {3, m_Owner, false}, {4, m_Owner, false}, {5, other, false}};
    // Scheduled out of order on purpose: by time, then scheduling, the list is 1, 2, 5, 3, 4,
    // where 5 belongs to the other object.
    CallDelayed(RunAction, m_Owner, 2.0f, &tags[2], 0.0f, cleanup, kDelayedCallFramePhase);
    CallDelayed(RunAction, m_Owner, 1.0f, &tags[0], 0.0f, cleanup, kDelayedCallFramePhase);
    CallDelayed(RunAction, other, 1.5f, &tags[4], 0.0f, cleanup, kDelayedCallFramePhase);
    CallDelayed(RunAction, m_Owner, 1.0f, &tags[1], 0.0f, cleanup, kDelayedCallFramePhase);
    CallDelayed(RunAction, m_Owner, 3.0f, &tags[3], 0.0f, cleanup, kDelayedCallFramePhase);
    Calls().CancelCallDelayedOfCallback(m_Owner->GetInstanceID(), RunAction, nullptr);
    // The outer cancel cleans up 1 and 2, and the nested one started by 2 takes 3 and 4. The outer
    // cancel must then neither visit those two again nor follow a removed entry, so each tag
    // appears once.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Calls().GetCallCount(), 1u);
    Calls().CancelAllCallDelayed(m_Owner->GetInstanceID());
    Calls().CancelAllCallDelayed(other->GetInstanceID());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Calls().GetCallCount(), 0u);
}

// A callback that runs another pass, or cancels, must not break the walk of the pass that called it.
TEST_F(CallDelayedTest, NestedPassesAndCancelsFromCallbacksKeepTheOuterWalkValid)
{
    GameObject* victim = MakeGameObject();
    Action& first = Act();
    Action& second = Act();
    Action& third = Act();
    Action& fourth = Act();
    // The nested pass uses the phase bit alone, so it cannot pick up first again and recurse
    // without end.
    first.run = [&](Object*) { Calls().Update(kDelayedCallFramePhase); };
    third.run = [&](Object*) { Calls().CancelAllCallDelayed(victim->GetInstanceID()); };
    Schedule(first, -4.0f, kDelayedCallFrameStart);
    Schedule(second, -3.0f, kDelayedCallFramePhase); // run and removed by the nested pass
    Schedule(third, -2.0f, kDelayedCallFrameStart);
    CallDelayed(RunAction, victim, -1.0f, &fourth, 0.0f, CleanupAction, kDelayedCallFrameStart);
    // The mask covers both modes, so the outer walk would itself reach second after first, and
    // fourth after third. Both are gone by then: second has run once in the nested pass, and
    // fourth was cancelled with a clean-up and no run.
    Calls().Update(kDelayedCallFrameStart | kDelayedCallFramePhase);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(third.runs, 1);
    EXPECT_EQ(fourth.runs, 0);
    EXPECT_EQ(fourth.cleanups, 1);
    EXPECT_EQ(Calls().GetCallCount(), 0u);
}

TEST_F(CallDelayedTest, DestroyingTheManagerCleansUpEveryCallAndLaterCallsAreDropped)
{
    Action& a = Act();
    Action& b = Act();
    Schedule(a, 1.0f, kDelayedCallFramePhase);
    Schedule(b, 2.0f, kDelayedCallFramePhase, 1.0f);
    // The context slot is emptied before the manager is destroyed, and the member after it, so
    // neither is left pointing at a dead object.
    SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
    Destroy(m_Calls);
    m_Calls = nullptr;
    EXPECT_EQ(a.cleanups, 1);
    EXPECT_EQ(b.cleanups, 1);

    // With no manager a new call is dropped with its clean-up and an error, and the end-of-frame pass is
    // a no-op.
    ScopedLogCapture log;
    Action& c = Act();
    Schedule(c, 0.0f, kDelayedCallFramePhase);
    CallDelayedEndOfFrame();
    EXPECT_EQ(0, c.runs);
    EXPECT_EQ(1, c.cleanups);
    EXPECT_TRUE(log.Contains("there is no delayed-call manager"));
}
} // namespace
