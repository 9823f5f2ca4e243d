#include "Runtime/GameCode/Coroutine.h"
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/Misc/AsyncOperation.h"
#include <map>

namespace
{
// Stand-ins for managed methods and asynchronous operations.
struct FakeMethod
{
    const char* name;
};
class TestOperation : public AsyncOperation
{
public:
    bool IsDone() override { return false; }
    float GetProgress() override { return 0.0f; }
};
void Resume(Object*, void*) {}
void ReleaseNothing(void*) {}

int gFreedHandles = 0;
std::vector<Coroutine*> gContinued;
void (*gContinuedHook)(Coroutine*) = nullptr;

class CountingHandles : public ScriptingObjectHooks
{
public:
    void FreeHandle(ScriptingGCHandle) override { ++gFreedHandles; }
};
CountingHandles gHandles;

class CoroutineTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        gFreedHandles = 0;
        gContinued.clear();
        CoroutineServices services;
        services.getMethodName = [](ScriptingMethodPtr m) { return reinterpret_cast<FakeMethod*>(m)->name; };
        services.continueCoroutine = [](Object*, void* record)
        {
            gContinued.push_back(static_cast<Coroutine*>(record));
            if (gContinuedHook)
                gContinuedHook(static_cast<Coroutine*>(record));
        };
        SetCoroutineServices(services);
        SetScriptingObjectHooks(&gHandles);
        m_Owner = MakeBehaviour("owner");
    }
    void TearDown() override
    {
        SetScriptingObjectHooks(nullptr);
        SetCoroutineServices(CoroutineServices());
        PlayerTest::TearDown();
    }

    // A running record as the creator leaves it, with a managed handle when asked.
    Coroutine* Start(FakeMethod* start = nullptr, bool handle = true)
    {
        Coroutine* record = Coroutine::Create();
        record->m_StartMethod = reinterpret_cast<ScriptingMethodPtr>(start);
        record->m_EnumeratorHandle = 7;
        record->m_Behaviour = m_Owner;
        record->m_RefCount = 1;
        record->m_IsReferencedByMono = handle;
        m_List.PushBack(record->m_CoroutineListNode);
        return record;
    }

    TestBehaviour* m_Owner = nullptr;
    List<ListNode<Coroutine>> m_List;
};

TEST_F(CoroutineTest, LastReferenceEndsTheRecordAndTheHandleFreesIt)
{
    Coroutine* record = Start();
    ++record->m_RefCount; // a pending delayed call
    Coroutine::ReleaseReference(record);
    EXPECT_FALSE(record->m_DoneRunning);
    EXPECT_TRUE(record->m_CoroutineListNode.IsInList());
    Coroutine::ReleaseReference(record);
    EXPECT_TRUE(record->m_DoneRunning);
    EXPECT_FALSE(record->m_CoroutineListNode.IsInList());
    EXPECT_EQ(record->m_EnumeratorHandle, 0u);
    EXPECT_EQ(gFreedHandles, 1);
    Coroutine::Release(record); // freed here (ASan checks the rest)

    // Handle released first: the final release frees the record.
    Coroutine* other = Start();
    Coroutine::Release(other);
    EXPECT_EQ(other->m_IsReferencedByMono, 0);
    Coroutine::ReleaseReference(other);
    EXPECT_TRUE(m_List.IsEmpty());
}

TEST_F(CoroutineTest, EndingARecordEndsTheChainOfWaitersThatOnlyWaited)
{
    Coroutine* c = Start();
    Coroutine* b = Start();
    Coroutine* a = Start();
    // a waits for b, b waits for c; each holds only the wait's reference.
    c->m_ContinueWhenFinished = b;
    b->m_WaitingFor = c;
    b->m_ContinueWhenFinished = a;
    a->m_WaitingFor = b;
    Coroutine::ReleaseReference(c);
    EXPECT_TRUE(c->m_DoneRunning && b->m_DoneRunning && a->m_DoneRunning);
    EXPECT_TRUE(m_List.IsEmpty());
    EXPECT_EQ(gFreedHandles, 3);
    EXPECT_TRUE(gContinued.empty()); // a wait that ends this way resumes nobody
    for (Coroutine* r : {a, b, c})
        Coroutine::Release(r);
}

TEST_F(CoroutineTest, AWaiterThatLivesOnForgetsTheRecordItWaitedFor)
{
    Coroutine* waitedFor = Start(nullptr, false);
    Coroutine* waiter = Start(nullptr, false);
    ++waiter->m_RefCount; // it is also held elsewhere
    waitedFor->m_ContinueWhenFinished = waiter;
    waiter->m_WaitingFor = waitedFor;
    Coroutine::ReleaseReference(waitedFor); // freed
    EXPECT_EQ(waiter->m_RefCount, 1);
    EXPECT_EQ(waiter->m_WaitingFor, nullptr);
    Coroutine::ReleaseReference(waiter); // must not touch the freed record
    EXPECT_TRUE(m_List.IsEmpty());
}

TEST_F(CoroutineTest, StopByNameMatchesTheStartMethodExactly)
{
    FakeMethod method{"Run"};
    Coroutine* named = Start(&method, false);
    Coroutine* direct = Start(nullptr, false);
    struct Case
    {
        const char* name;
        bool matches;
    };
    const Case cases[] = {{"Run", true}, {"run", false}, {"Ru", false}, {"Running", false}, {"", false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Coroutine::MethodNameEquals(named, const_cast<char*>(c.name)), c.matches) << c.name;
        EXPECT_FALSE(Coroutine::MethodNameEquals(direct, const_cast<char*>(c.name)));
    }

    // Through the delayed calls: each coroutine waits as a delayed call with the record as user data.
    DelayedCall* continueFn = [](Object*, void*) {};
    for (Coroutine* r : {named, direct})
    {
        ++r->m_RefCount;
        CallDelayed(continueFn, m_Owner, 1.0f, r, 0.0f, Coroutine::ReleaseReference, 10);
    }
    Coroutine::ReleaseReference(named); // the creators' references
    Coroutine::ReleaseReference(direct);
    char name[] = "Run";
    Calls().CancelCallDelayed(m_Owner->GetInstanceID(), continueFn, Coroutine::MethodNameEquals, name);
    EXPECT_EQ(Calls().GetCallCount(), 1u); // named ended and freed; direct still waits
    EXPECT_FALSE(direct->m_DoneRunning);
}

TEST_F(CoroutineTest, OperationLinkHoldsOneReferenceAndEndsWithTheRecord)
{
    TestOperation* first = new TestOperation; // the creator's reference
    TestOperation* second = new TestOperation;
    Coroutine* record = Start(nullptr, false);
    second->SetCoroutineCallback(Resume, m_Owner, record, ReleaseNothing);
    record->LinkOperation(first);
    record->LinkOperation(second); // the earlier one is released
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 2);
    Coroutine::ReleaseReference(record);
    EXPECT_EQ(second->GetRefCount(), 1);
    EXPECT_FALSE(second->HasCoroutineCallback()); // its completion will resume and release nothing
    first->Release();
    second->Release();
}

// After an operation's continuation has run, a stop-all must find no operation link to drop a
// reference for: the continuation's reference was already given back by its release function.
TEST_F(CoroutineTest, FinishedOperationContinuationLeavesNoLinkBehind)
{
    TestOperation* op = new TestOperation;
    Coroutine* record = Start(nullptr, true);
    ++record->m_RefCount; // the operation continuation's reference
    op->SetCoroutineCallback(Coroutine::ContinueAfterOperation, m_Owner, record, Coroutine::ReleaseReference);
    record->LinkOperation(op);
    Coroutine::ReleaseReference(record); // creator done: the continuation holds it

    // The operation completes: resume, then the release function.
    op->InvokeCoroutineCallback();
    ASSERT_EQ(gContinued.size(), 1u);
    EXPECT_EQ(record->m_AsyncOperation, nullptr);
    EXPECT_EQ(op->GetRefCount(), 1);
    EXPECT_TRUE(record->m_DoneRunning); // nothing else held it
    Coroutine::Release(record);
    op->Release();

    // Resumed into another wait: the new holder keeps it, and a stop-all finds no operation link.
    TestOperation* next = new TestOperation;
    Coroutine* waiting = Start(nullptr, false);
    ++waiting->m_RefCount;
    next->SetCoroutineCallback(Coroutine::ContinueAfterOperation, m_Owner, waiting,
                               Coroutine::ReleaseReference);
    waiting->LinkOperation(next);
    Coroutine::ReleaseReference(waiting);
    gContinuedHook = [](Coroutine* r) { ++r->m_RefCount; }; // the step waits again, as a delayed call
    next->InvokeCoroutineCallback();
    gContinuedHook = nullptr;
    if (waiting->m_AsyncOperation) // stop-all
        Coroutine::ReleaseReference(waiting);
    EXPECT_EQ(waiting->m_RefCount, 1);
    EXPECT_FALSE(waiting->m_DoneRunning);
    Coroutine::ReleaseReference(waiting);
    next->Release();
}
} // namespace
