/*
 * Tests the request and reply cycle of user authorization. Modes combine as bits; a mode that is
 * already granted yields a finished operation, while another one stays pending until a reply
 * arrives. The manager is shared between tests, so the fixture resets it before and after each
 * one, and the test code releases every operation it is handed.
 */
#include "Runtime/GUI/Tests/GUIEnvironment.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>

namespace
{
class UserAuthorizationTest : public ::testing::Test
{
protected:
    void SetUp() override { GetUserAuthorizationManager().Reset(); }
    void TearDown() override { GetUserAuthorizationManager().Reset(); }
};

TEST_F(UserAuthorizationTest, GrantedModesCompleteAtOnce)
{
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    for (int mode : {1, 2, 3})
    {
        AsyncOperation* operation = manager.RequestUserAuthorization(mode);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(0.0f, operation->GetProgress());
        EXPECT_EQ(0, manager.GetRequestedMode());
        operation->Release();
    }
    EXPECT_EQ(nullptr, manager.GetDialogBehaviour());
    EXPECT_TRUE(manager.HasUserAuthorization(0));
    // 5 contains 4, which hasn't been granted, so holding mode 1 isn't enough.
    EXPECT_FALSE(manager.HasUserAuthorization(5));
}

void Resume(Object*, void* userData)
{
    // Resuming adds 1 and releasing adds 10, so the sum tells which callbacks ran: 11 is one of
    // both, 10 a release alone.
    ++*static_cast<int*>(userData);
}
void ReleaseUserData(void* userData)
{
    *static_cast<int*>(userData) += 10;
}

TEST_F(UserAuthorizationTest, APendingRequestCompletesWithTheReply)
{
    RegisterGUITestClasses();
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    AsyncOperation* pending = manager.RequestUserAuthorization(4);
    EXPECT_FALSE(pending->IsDone());
    // One reference is the caller's; the other is gone once the reply has been handled.
    EXPECT_EQ(2, pending->GetRefCount());
    EXPECT_EQ(4, manager.GetRequestedMode());

    ScopedLogCapture log;
    // A request made while another is pending is finished at once and leaves the pending mode in
    // place.
    AsyncOperation* second = manager.RequestUserAuthorization(8);
    EXPECT_TRUE(log.Contains("A RequestUserAuthorization is already pending."));
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(4, manager.GetRequestedMode());
    second->Release();

    // A coroutine waiting on the request resumes when the reply comes.
    GameObject* waiter = Object::Produce<GameObject>();
    int state = 0;
    pending->SetCoroutineCallback(Resume, waiter, &state, ReleaseUserData);
    manager.ReplyToUserAuthorizationRequest(true, false);
    EXPECT_EQ(11, state);
    EXPECT_FALSE(pending->HasCoroutineCallback());
    EXPECT_TRUE(pending->IsDone());
    EXPECT_EQ(1, pending->GetRefCount());
    // 7 is 1 + 2 + 4: the newly granted mode joins those held before.
    EXPECT_TRUE(manager.HasUserAuthorization(7));
    pending->Release();
    DestroySingleObject(waiter);

    // A refusal grants nothing; a waiter whose behaviour is gone is released without resuming.
    pending = manager.RequestUserAuthorization(16);
    GameObject* gone = Object::Produce<GameObject>();
    state = 0;
    pending->SetCoroutineCallback(Resume, gone, &state, ReleaseUserData);
    DestroySingleObject(gone);
    manager.ReplyToUserAuthorizationRequest(false, true);
    EXPECT_EQ(10, state);
    EXPECT_FALSE(manager.HasUserAuthorization(16));
    EXPECT_EQ(0, manager.GetRequestedMode());
    pending->Release();
}
} // namespace
