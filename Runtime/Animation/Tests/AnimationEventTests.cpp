#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include <gtest/gtest.h>

namespace
{
struct Events : ::testing::Test
{
    AnimationWorld world;
    TestScriptHost host;
    GameObject* go = nullptr;
    Animation* animation = nullptr;
    TestScript* script = nullptr;
    AnimationClip* clip = nullptr;
    AnimationState* state = nullptr;

    // A clip of range [0, 2] with events named by their times.
    void Make(std::vector<float> times, int wrapMode)
    {
        go = &world.MakeObject("Root", nullptr, true);
        script = static_cast<TestScript*>(
            Object::Produce(TestScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        go->AddComponentInternal(script);
        ASSERT_NE(script, nullptr);
        animation = &AnimationWorld::AnimationOf(*go);
        clip = world.MakeClip("clip", 2.0f, wrapMode);
        for (float t : times)
        {
            AnimationEvent e;
            e.time = t;
            e.functionName = std::to_string(t).substr(0, 4);
            clip->GetEvents().push_back(e);
        }
        clip->FinishLoading(0);
        animation->GetClips().push_back(PPtr<AnimationClip>(clip));
        animation->Play("clip", 0);
        state = animation->GetState("clip");
    }
    std::vector<std::string> Step(double to)
    {
        script->received.clear();
        world.SetTime(to);
        animation->UpdateAnimation(to);
        return script->received;
    }
    typedef std::vector<std::string> Names;
};

TEST_F(Events, ForwardWindows)
{
    Make({0.0f, 0.5f, 1.5f}, 0);
    EXPECT_EQ(Step(0.5), (Names{"0.00", "0.50"})); // at the start, and exactly at the new time
    EXPECT_EQ(Step(1.0), Names{});                 // not again
    EXPECT_EQ(Step(1.6), Names{"1.50"});
    state->SetTime(1.9f); // past the last event
    EXPECT_EQ(Step(1.7), Names{});
}

TEST_F(Events, LoopCrossesItsEnd)
{
    Make({0.0f, 0.5f, 1.9f, 2.0f}, 2);
    Step(1.0);
    EXPECT_EQ(Step(2.6), (Names{"1.90", "2.00", "0.00", "0.50"}));
    EXPECT_EQ(Step(2.7), Names{});
}

TEST_F(Events, PingPongTurnsOnceAtTheEnd)
{
    Make({1.0f, 2.0f}, 4);
    EXPECT_EQ(Step(1.5), Names{"1.00"});
    EXPECT_EQ(Step(2.5), Names{"2.00"}); // turned at 2: the event on the turning point fires once
    EXPECT_NEAR(state->GetWrappedTime(), 1.5f, 1e-5f);
    EXPECT_EQ(Step(3.5), Names{"1.00"});
}

TEST_F(Events, HandlersThatReverseOrHalt)
{
    Make({0.5f, 1.0f, 1.5f}, 2);
    script->onEvent = [](AnimationEvent& e, AnimationState& s)
    {
        if (e.functionName == "1.00")
            s.SetSpeed(-1.0f);
    };
    EXPECT_EQ(Step(1.25), (Names{"0.50", "1.00"}));
    EXPECT_NEAR(state->GetWrappedTime(), 1.0f, 1e-5f); // rewound to the event
    EXPECT_EQ(Step(1.8), Names{"0.50"});               // backwards: the one before, not the one that fired

    // Crossing the start backwards wraps to the end; a handler that sets speed 0 halts on its event.
    script->onEvent = [](AnimationEvent&, AnimationState& s) { s.SetSpeed(0.0f); };
    EXPECT_EQ(Step(3.0), Names{"1.50"});
    EXPECT_EQ(state->GetEventCursor(), AnimationState::kEventHalted);
    EXPECT_NEAR(state->GetWrappedTime(), 1.5f, 1e-5f);
    script->onEvent = nullptr;
    EXPECT_EQ(Step(3.5), Names{});
    EXPECT_NEAR(state->GetWrappedTime(), 1.5f, 1e-5f);
    state->SetSpeed(-1.0f); // resumes from the next event in the new direction
    EXPECT_EQ(Step(4.0), Names{"1.00"});
}

TEST_F(Events, InactiveObjectsGetNothingAndHandlersMayDestroy)
{
    Make({0.5f, 1.0f}, 2);
    go->Deactivate(0);
    go->SetActiveFlagRaw(false);
    EXPECT_EQ(Step(0.75), Names{});
    go->SetActiveFlagRaw(true);
    EXPECT_EQ(Step(0.8), Names{});

    // A handler that destroys the component's game object ends firing without touching it again.
    state->SetTime(0.0f);
    script->onEvent = [this](AnimationEvent&, AnimationState&) { world.Destroy(go); };
    world.SetTime(2.0);
    animation->UpdateAnimation(2.0);
    go = nullptr;
}

TEST_F(Events, HandlersMayDestroyTheClip)
{
    Make({0.5f, 1.0f}, 2);
    script->onEvent = [this](AnimationEvent&, AnimationState&) { world.Destroy(clip); };
    EXPECT_EQ(Step(1.5), Names{"0.50"});
    EXPECT_EQ(state->GetClip(), nullptr);
    EXPECT_FALSE(state->HasEvents());
    EXPECT_EQ(Step(2.0), Names{});
}
} // namespace
