#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/Tests/LoadingTestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include <mutex>

namespace
{
std::mutex gOrderMutex;
std::vector<std::string> gOrder;

void Record(const std::string& what)
{
    std::lock_guard<std::mutex> lock(gOrderMutex);
    gOrder.push_back(what);
}

class RecordingOperation : public PreloadManagerOperation
{
public:
    RecordingOperation(std::string name, int priority, bool mainThreadPart = false, bool synchronous = false)
        : m_Name(std::move(name)), m_MainThreadPart(mainThreadPart), m_Synchronous(synchronous)
    {
        m_Priority = priority;
        Instances()++;
    }
    void Perform() override
    {
        if (onPerform)
            onPerform();
        Record(m_Name);
        if (!m_MainThreadPart)
            m_Done = true;
    }
    void IntegrateMainThread() override
    {
        Record(m_Name + " main");
        if (onMainThread)
            onMainThread();
        m_Done = true;
    }
    bool HasIntegrateMainThread() override { return m_MainThreadPart; }
    bool CompletesSynchronously() override { return m_Synchronous; }
    static int& Instances()
    {
        static int n = 0;
        return n;
    }
    std::function<void()> onMainThread;
    std::function<void()> onPerform;

protected:
    ~RecordingOperation() override { Instances()--; }

private:
    std::string m_Name;
    bool m_MainThreadPart;
    bool m_Synchronous;
};

struct Continuation
{
    int resumed = 0;
    int released = 0;
};

void Resume(Object*, void* data)
{
    static_cast<Continuation*>(data)->resumed++;
}

void ReleaseContinuation(void* data)
{
    static_cast<Continuation*>(data)->released++;
}

class PreloadManagerTest : public LoadingTest
{
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        gOrder.clear();
    }
};
} // namespace

TEST_F(PreloadManagerTest, HighestPriorityFirstAndEarliestAmongEquals)
{
    struct Case
    {
        int first, second;
        const char* expected;
    };
    const Case cases[] = {{0, 0, "a b"}, {0, 5, "b a"}, {5, 5, "a b"}, {-1, 0, "b a"}};
    for (const Case& c : cases)
    {
        gOrder.clear();
        PreloadManager& preload = GetPreloadManager();
        // The blocker holds the loading thread in its main-thread part until both are queued.
        RecordingOperation* blocker = new RecordingOperation("blocker", 100, true);
        preload.AddToQueue(blocker);
        RecordingOperation* a = new RecordingOperation("a", c.first);
        RecordingOperation* b = new RecordingOperation("b", c.second);
        blocker->onMainThread = [&]
        {
            preload.AddToQueue(a);
            preload.AddToQueue(b);
        };
        preload.WaitForAllAsyncOperationsToComplete();
        preload.UpdatePreloadingSingleStep();
        ASSERT_EQ(gOrder.size(), 4u);
        EXPECT_EQ(gOrder[2] + " " + gOrder[3], c.expected) << c.first << " " << c.second;
        EXPECT_TRUE(a->IsDone() && b->IsDone());
        for (RecordingOperation* op : {blocker, a, b})
        {
            EXPECT_EQ(op->GetRefCount(), 1);
            op->Release();
        }
    }
    EXPECT_EQ(RecordingOperation::Instances(), 0);
}

TEST_F(PreloadManagerTest, BudgetOfEachBackgroundLoadingPriority)
{
    const int expected[][2] = {{0, 2}, {1, 4}, {2, 10}, {3, 4}, {4, 50}, {7, 4}};
    for (const auto& e : expected)
        EXPECT_EQ(PreloadManager::GetIntegrationBudgetMs(e[0]), e[1]) << e[0];
}

TEST_F(PreloadManagerTest, StopDropsQueuedOperationsWithoutRunningThem)
{
    PreloadManager& preload = GetPreloadManager();
    Continuation continuations[3];
    RecordingOperation* ops[3];
    GameObject* behaviour = MakeGameObject("waiter");
    for (int i = 0; i < 3; ++i)
    {
        ops[i] = new RecordingOperation("op" + std::to_string(i), 0);
        ops[i]->SetCoroutineCallback(Resume, behaviour, &continuations[i], ReleaseContinuation);
        preload.AddToQueue(ops[i]);
    }
    preload.Stop();
    EXPECT_TRUE(gOrder.empty());
    EXPECT_FALSE(preload.IsLoadingOrQueued());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(continuations[i].resumed, 0);
        EXPECT_EQ(continuations[i].released, 1);
        EXPECT_EQ(ops[i]->GetRefCount(), 1);
        EXPECT_FALSE(ops[i]->IsDone());
        ops[i]->Release();
    }
    EXPECT_EQ(RecordingOperation::Instances(), 0);
}

TEST_F(PreloadManagerTest, ContinuationOfADestroyedBehaviourIsReleasedNotResumed)
{
    PreloadManager& preload = GetPreloadManager();
    Continuation kept, destroyed;
    GameObject* alive = MakeGameObject("alive");
    GameObject* gone = MakeGameObject("gone");
    RecordingOperation* a = new RecordingOperation("a", 0);
    RecordingOperation* b = new RecordingOperation("b", 0);
    a->SetCoroutineCallback(Resume, alive, &kept, ReleaseContinuation);
    b->SetCoroutineCallback(Resume, gone, &destroyed, ReleaseContinuation);
    preload.AddToQueue(a);
    preload.AddToQueue(b);
    DestroySingleObject(gone);
    preload.WaitForAllAsyncOperationsToComplete();
    preload.UpdatePreloadingSingleStep();
    EXPECT_EQ(kept.resumed, 1);
    EXPECT_EQ(kept.released, 1);
    EXPECT_EQ(destroyed.resumed, 0);
    EXPECT_EQ(destroyed.released, 1);
    EXPECT_FALSE(a->HasCoroutineCallback());
    a->Release();
    b->Release();
}

TEST_F(PreloadManagerTest, LoadingOrQueuedWhileWaitingForTheMainThreadPart)
{
    PreloadManager& preload = GetPreloadManager();
    EXPECT_FALSE(preload.IsLoadingOrQueued());
    // Nothing queued: no thread is started.
    preload.WaitForAllAsyncOperationsToComplete();
    preload.UpdatePreloadingSingleStep();
    EXPECT_FALSE(preload.IsRunning());

    RecordingOperation* op = new RecordingOperation("op", 0, true);
    bool loadingDuringMainThreadPart = false;
    op->onMainThread = [&] { loadingDuringMainThreadPart = preload.IsLoadingOrQueued(); };
    Continuation continuation;
    op->SetCoroutineCallback(Resume, MakeGameObject("waiter"), &continuation, ReleaseContinuation);
    preload.AddToQueue(op);
    EXPECT_TRUE(preload.IsLoadingOrQueued());
    preload.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(loadingDuringMainThreadPart);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(preload.IsLoadingOrQueued());
    EXPECT_EQ(op->GetRefCount() + continuation.resumed, 2); // queue reference dropped once resumed
    preload.UpdatePreloadingSingleStep();
    EXPECT_EQ(continuation.resumed, 1);
    EXPECT_EQ(op->GetRefCount(), 1);
    op->Release();
}

TEST_F(PreloadManagerTest, ASynchronousOperationCompletesEverythingInOneUpdate)
{
    PreloadManager& preload = GetPreloadManager();
    RecordingOperation* async = new RecordingOperation("async", 0, true);
    RecordingOperation* sync = new RecordingOperation("sync", 0, true, true);
    preload.AddToQueue(async);
    preload.AddToQueue(sync);
    preload.UpdatePreloading();
    EXPECT_TRUE(async->IsDone());
    EXPECT_TRUE(sync->IsDone());
    async->Release();
    sync->Release();
}

TEST_F(PreloadManagerTest, ReleaseDeletesWithTheLastReference)
{
    RecordingOperation* op = new RecordingOperation("op", 0);
    op->Retain();
    op->Release();
    EXPECT_EQ(op->GetRefCount(), 1);
    EXPECT_EQ(RecordingOperation::Instances(), 1);
    op->Release();
    EXPECT_EQ(RecordingOperation::Instances(), 0);
}

TEST_F(PreloadManagerTest, IntegrationStaysWithinTheBudgetPlusOneObject)
{
    // Slow assets in a level's shared-assets file are integrated within the budget of each step.
    const double cost = 0.001;
    for (int priorityClass : {kLowPriority, kNormalPriority})
    {
        const int budgetMs = PreloadManager::GetIntegrationBudgetMs(priorityClass);
        const int count = 3 * budgetMs;
        std::vector<Object*> assets;
        for (int i = 0; i < count; ++i)
            assets.push_back(MakeAsset(i));
        const std::string shared = "shared" + std::to_string(priorityClass) + ".assets";
        WriteFile(shared, assets);
        WriteFile("level" + std::to_string(priorityClass), {MakeAsset(-1)});

        LoadingTestAsset::FinishSeconds() = cost;
        LoadingTestAsset::ThreadedFinishCount() = 0;
        PreloadManager& preload = GetPreloadManager();
        PreloadLevelOperation* op =
            preload.LoadLevel("level" + std::to_string(priorityClass), shared, 1, kLoadLevelAdditive, false);
        int maxExcess = -1000, integrated = 0;
        for (int i = 0; i < 5000 && !op->IsDone(); ++i)
        {
            const int before = LoadingTestAsset::ThreadedFinishCount();
            preload.UpdatePreloadingSingleStep(); // the first starts the thread at priority class 1
            const int done = LoadingTestAsset::ThreadedFinishCount() - before;
            const int budget = PreloadManager::GetIntegrationBudgetMs(preload.GetBackgroundLoadingPriority());
            if (!op->IsDone())
            {
                maxExcess = std::max(maxExcess, done - int(budget / (cost * 1000.0)));
                integrated += done;
            }
            preload.SetBackgroundLoadingPriority(priorityClass);
            Thread::Sleep(0.001);
        }
        ASSERT_TRUE(op->IsDone());
        EXPECT_GE(integrated, count - 1) << priorityClass;
        EXPECT_LE(maxExcess, 1) << priorityClass;
        op->Release();
        LoadingTestAsset::FinishSeconds() = 0.0;
        preload.Stop();
    }
}

namespace
{
std::atomic<int> gAttached{0};
std::atomic<void*> gAttachedDomain{nullptr};
int gDomainToken = 0;
} // namespace

TEST_F(PreloadManagerTest, TheLoadingThreadIsAttachedToTheManagedRuntimeWhilePerforming)
{
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    hooks.getCurrentDomain = [] { return static_cast<void*>(&gDomainToken); };
    hooks.attachThread = [](void* domain)
    {
        gAttachedDomain = domain;
        gAttached++;
    };
    hooks.detachThread = [] { gAttached--; };
    gAttached = 0;

    PreloadManager& preload = GetPreloadManager();
    RecordingOperation* op = new RecordingOperation("op", 0);
    int attachedDuringPerform = -1;
    bool performedOnMainThread = true;
    op->onPerform = [&]
    {
        attachedDuringPerform = gAttached;
        performedOnMainThread = CurrentThreadIsMainThread();
    };
    preload.AddToQueue(op);
    preload.UpdatePreloadingSingleStep();
    EXPECT_TRUE(preload.IsRunning());
    EXPECT_STREQ(preload.GetName(), "VantlePreload");
    preload.WaitForAllAsyncOperationsToComplete();
    EXPECT_EQ(attachedDuringPerform, 1);
    EXPECT_FALSE(performedOnMainThread);
    EXPECT_EQ(gAttachedDomain.load(), &gDomainToken);
    preload.Stop();
    EXPECT_EQ(gAttached, 0);
    EXPECT_FALSE(preload.IsRunning());
    op->Release();
}

TEST_F(PreloadManagerTest, LockingPreloadingKeepsOperationsFromStarting)
{
    PreloadManager& preload = GetPreloadManager();
    preload.LockPreloading();
    RecordingOperation* op = new RecordingOperation("op", 0);
    preload.AddToQueue(op);
    for (int i = 0; i < 20; ++i)
    {
        preload.UpdatePreloadingSingleStep();
        Thread::Sleep(0.01);
    }
    {
        std::lock_guard<std::mutex> lock(gOrderMutex);
        EXPECT_TRUE(gOrder.empty());
    }
    EXPECT_TRUE(preload.IsLoadingOrQueued());
    preload.UnlockPreloading();
    preload.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(op->IsDone());
    op->Release();
}
