#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/Misc/WWW.h"

#include <gtest/gtest.h>

namespace
{
// A download whose completion the test decides.
class ControlledDownload : public WWW
{
public:
    bool done = false;
    static int destroyed;

    const UInt8* GetData() override { return nullptr; }
    const UInt8* GetPartialData() override { return nullptr; }
    size_t GetSize() override { return 0; }
    size_t GetPartialSize() override { return 0; }
    double GetETA() override { return 0; }
    void Cancel() override {}
    bool IsDone() override { return done; }
    float GetProgress() override { return 0; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return "test://download"; }
    bool HasData() override { return done; }

protected:
    ~ControlledDownload() override { ++destroyed; }
};
int ControlledDownload::destroyed = 0;

struct Waiter
{
    int calls = 0;
    int cleanups = 0;
    Object* behaviour = nullptr;
};

void OnDone(Object* behaviour, void* data)
{
    Waiter& waiter = *static_cast<Waiter*>(data);
    ++waiter.calls;
    waiter.behaviour = behaviour;
}

void OnCleanup(void* data)
{
    ++static_cast<Waiter*>(data)->cleanups;
}

class WWWDoneTest : public PlayerTest
{
protected:
    void Pass()
    {
        AdvanceFrame(0.02);
        Calls().Update(kDelayedCallFramePhase);
    }
};

TEST_F(WWWDoneTest, TheCallbackRunsOnceInTheFirstPassAfterTheDownloadIsDone)
{
    TestBehaviour* behaviour = MakeBehaviour("waiting");
    ControlledDownload* download = new ControlledDownload;
    download->Retain();
    Waiter waiter;
    WWW::CallWhenDone(download, &OnDone, behaviour, &waiter, &OnCleanup);
    EXPECT_EQ(2, download->GetRetainCount());

    Pass();
    Pass();
    EXPECT_EQ(0, waiter.calls);
    EXPECT_EQ(1u, Calls().GetCallCount());

    download->done = true;
    Pass();
    EXPECT_EQ(1, waiter.calls);
    EXPECT_EQ(behaviour, waiter.behaviour);
    EXPECT_EQ(1, waiter.cleanups);
    EXPECT_EQ(0u, Calls().GetCallCount());
    EXPECT_EQ(1, download->GetRetainCount());
    Pass();
    EXPECT_EQ(1, waiter.calls);

    ControlledDownload::destroyed = 0;
    download->Release();
    EXPECT_EQ(1, ControlledDownload::destroyed);
}

TEST_F(WWWDoneTest, CancellingTheBehavioursWaitsOrDestroyingItRunsOnlyTheCleanup)
{
    TestBehaviour* stopped = MakeBehaviour("stopped");
    TestBehaviour* destroyed = MakeBehaviour("destroyed");
    ControlledDownload* download = new ControlledDownload;
    download->Retain();
    Waiter first, second;
    WWW::CallWhenDone(download, &OnDone, stopped, &first, &OnCleanup);
    WWW::CallWhenDone(download, &OnDone, destroyed, &second, &OnCleanup);
    EXPECT_EQ(3, download->GetRetainCount());

    // What a behaviour's StopAllCoroutines does with the waits.
    Calls().CancelCallDelayedOfCallback(stopped->GetInstanceID(), nullptr, &WWW::CheckDone);
    EXPECT_EQ(1, first.cleanups);
    Destroy(destroyed);
    download->done = true;
    Pass();
    EXPECT_EQ(0, first.calls);
    EXPECT_EQ(0, second.calls);
    EXPECT_EQ(1, second.cleanups);
    EXPECT_EQ(1, download->GetRetainCount());
    download->Release();
}
} // namespace
