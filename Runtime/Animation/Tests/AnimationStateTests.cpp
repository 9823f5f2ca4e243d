/*
 * Checks how an AnimationState advances, wraps, fades, stops and queues when game time is moved by
 * hand. Both fixtures step by setting the world time and then updating the component with the same
 * value, so the distance between two calls is the elapsed time. Clips from MakeClip move x from 0
 * to their length at one unit per second, which makes the sampled x equal to the wrapped time.
 * OneState follows a single state; TwoClips checks how states on the same or other layers affect
 * each other.
 */
#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>

namespace
{
// One component playing one clip; steps of game time by hand.
struct OneState : ::testing::Test
{
    AnimationWorld world;
    GameObject* go = nullptr;
    Animation* animation = nullptr;
    AnimationState* state = nullptr;

    // Builds the object and its one state but doesn't play it, so a test can choose how it starts.
    void Make(float length, int wrapMode)
    {
        go = &world.MakeObject("Root", nullptr, true);
        animation = &AnimationWorld::AnimationOf(*go);
        animation->GetClips().push_back(PPtr<AnimationClip>(world.MakeClip("clip", length, wrapMode)));
        state = animation->GetState("clip");
        ASSERT_NE(state, nullptr);
    }
    float X() { return AnimationWorld::TransformOf(*go).GetLocalPosition().x; }
    void Step(double to)
    {
        world.SetTime(to);
        animation->UpdateAnimation(to);
    }
};

TEST_F(OneState, LoopAndPingPongWrapTheTime)
{
    Make(2.0f, 2);
    animation->Play("clip", 0);
    state->SetTime(1.9f);
    // 1.9 + 0.3 = 2.2: the state time itself runs on past the end, and the wrapped time is 2.2 - 2
    // = 0.2.
    Step(0.3);
    EXPECT_NEAR(state->GetTime(), 2.2, 1e-6);
    EXPECT_NEAR(state->GetWrappedTime(), 0.2f, 1e-5f);
    state->SetTime(1.9f);
    // A step of 4.3 takes 1.9 to 6.2, across three ends at once, and still wraps to 0.2.
    Step(4.6);
    EXPECT_NEAR(state->GetWrappedTime(), 0.2f, 1e-5f);
    EXPECT_NEAR(X(), 0.2f, 1e-4f);
    EXPECT_TRUE(state->GetEnabled());

    state->SetWrapMode(4);
    // Time and expected wrapped time for length 2, where a round trip takes 4: 2.5 is on the way
    // back at 4 - 2.5 = 1.5, and 4.5 is 0.5 into the second trip.
    const float pingPong[][2] = {{2.5f, 1.5f}, {4.5f, 0.5f}, {1.0f, 1.0f}};
    for (const auto& c : pingPong)
    {
        state->SetTime(c[0]);
        EXPECT_NEAR(state->GetWrappedTime(), c[1], 1e-6f) << c[0];
    }
}

TEST_F(OneState, OnceStopsAtItsEndAndKeepsTheFinalPose)
{
    Make(2.0f, 1);
    animation->Play("clip", 0);
    Step(1.9);
    EXPECT_TRUE(state->GetEnabled());
    EXPECT_NEAR(X(), 1.9f, 1e-4f);
    Step(2.1);
    EXPECT_FALSE(state->GetEnabled());
    // The time is back at 0 although the pose below still shows the end.
    EXPECT_EQ(state->GetTime(), 0.0);
    EXPECT_NEAR(X(), 2.0f, 1e-5f); // final sample at the clamped end, weight normalised to 1
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(OneState, NegativeSpeedStopsAtTheStart)
{
    Make(2.0f, 1);
    animation->Play("clip", 0);
    state->SetTime(1.0f);
    state->SetSpeed(-1.0f);
    // The stop time follows the direction: playing backwards it is the start of the range, not 2.
    EXPECT_EQ(state->GetStopTime(), 0.0f);
    // 1.0 - 0.9 leaves 0.1, so the state still runs; the step to 1.1 takes it below 0 and ends it.
    Step(0.9);
    EXPECT_TRUE(state->GetEnabled());
    Step(1.1);
    EXPECT_FALSE(state->GetEnabled());
}

TEST_F(OneState, AutomaticFadeOutOfACrossFade)
{
    Make(2.0f, 1);
    // The fade length serves twice: the weight rises over the first 0.5 seconds and falls over the
    // last 0.5, from 2 - 0.5 = 1.5 on.
    animation->CrossFade("clip", 0.5f, 0);
    Step(0.5);
    EXPECT_NEAR(state->GetWeight(), 1.0f, 1e-6f);
    Step(1.4);
    EXPECT_NEAR(state->GetWeight(), 1.0f, 1e-6f);
    // Past 1.5 the weight moves by the overshoot and by the step.
    Step(1.6);
    // The rate is 1 / 0.5 = 2 per second, the overshoot 1.6 - 1.5 = 0.1 and the step 1.6 - 1.4 =
    // 0.2, which leaves 0.4.
    EXPECT_NEAR(state->GetWeight(), 1.0f - 2.0f * (0.1f + 0.2f), 1e-4f);
    // From here the step alone counts: 0.4 - 2 * 0.1 = 0.2.
    Step(1.7);
    EXPECT_NEAR(state->GetWeight(), 0.2f, 1e-4f);
    EXPECT_TRUE(state->GetEnabled());
    // 0.2 - 2 * 0.15 is below 0, so the state stops before its clip has ended.
    Step(1.85);
    EXPECT_FALSE(state->GetEnabled());
}

TEST_F(OneState, SpeedZeroFadesAndEnabling)
{
    Make(2.0f, 2);
    animation->Play("clip", 0);
    state->SetSpeed(0.0f);
    state->FadeTo(0.25f, 0.0f, false);
    Step(1.0);
    // With speed 0 the clip time stands still, yet the fade goes on, because it runs on elapsed
    // time.
    EXPECT_EQ(state->GetTime(), 0.0);
    EXPECT_EQ(state->GetWeight(), 0.25f); // a zero-length fade completes in the next update
    state->FadeTo(0.25f, 1.0f, true);     // toward the current weight: completes and stops
    Step(1.5);
    EXPECT_FALSE(state->GetEnabled());

    // Enabling long after does not jump the time.
    world.SetTime(100.0);
    state->SetSpeed(1.0f);
    state->SetEnabled(true);
    state->SetWeight(1.0f);
    Step(100.25);
    EXPECT_NEAR(state->GetTime(), 0.25, 1e-5);
}

TEST_F(OneState, UnknownWrapModePlaysOnAndLogsEachStep)
{
    Make(2.0f, 3);
    ScopedLogCapture log;
    animation->Play("clip", 0);
    Step(1.0);
    Step(5.0);
    EXPECT_TRUE(state->GetEnabled());
    // The time isn't wrapped for this mode: 5.0 is kept although the clip is 2 long.
    EXPECT_NEAR(state->GetWrappedTime(), 5.0f, 1e-5f);
    EXPECT_EQ(log.CountContaining("Unknown wrapMode"), 2u);
}

// A range of length 0 leaves nothing to take a remainder by, in looping or in ping-pong. The steps
// land before, on and far past the single time 1.
TEST_F(OneState, ZeroLengthRangeLoopsWithoutNaN)
{
    go = &world.MakeObject("Root", nullptr, true);
    animation = &AnimationWorld::AnimationOf(*go);
    AnimationClip* clip = Object::Produce<AnimationClip>();
    clip->SetName("flat");
    AnimationEvent e;
    e.time = 1.0f;
    e.functionName = "Hit";
    clip->GetEvents().push_back(e);
    clip->GetEvents().push_back(e); // range (1, 1)
    clip->FinishLoading(0);
    animation->GetClips().push_back(PPtr<AnimationClip>(clip));
    state = animation->GetState("flat");
    state->SetWrapMode(2);
    animation->Play("flat", 0);
    for (double t : {0.5, 1.0, 7.25})
    {
        Step(t);
        EXPECT_TRUE(std::isfinite(state->GetWrappedTime())) << t;
    }
    state->SetWrapMode(4);
    Step(9.0);
    EXPECT_TRUE(std::isfinite(state->GetWrappedTime()));
    // This clip came from Produce, so the world doesn't know it and the test must destroy it. The
    // list and the object that use it go first; world.Destroy also drops the object from the
    // world's own list, so it isn't destroyed twice.
    animation->GetClips().clear();
    world.Destroy(go);
    DestroySingleObject(clip);
    go = nullptr;
}

struct TwoClips : ::testing::Test
{
    AnimationWorld world;
    GameObject* go = nullptr;
    Animation* animation = nullptr;

    void SetUp() override
    {
        go = &world.MakeObject("Root", nullptr, true);
        animation = &AnimationWorld::AnimationOf(*go);
    }
    void Add(const char* name, float length, int wrap)
    {
        animation->GetClips().push_back(PPtr<AnimationClip>(world.MakeClip(name, length, wrap)));
    }
    void Step(double to)
    {
        world.SetTime(to);
        animation->UpdateAnimation(to);
    }
};

TEST_F(TwoClips, CrossFadesAndLayers)
{
    Add("walk", 2.0f, 2);
    Add("run", 2.0f, 2);
    Add("wave", 2.0f, 2);
    AnimationState* walk = animation->GetState("walk");
    AnimationState* run = animation->GetState("run");
    AnimationState* wave = animation->GetState("wave");
    // Puts wave apart from walk and run, so that stops and fades limited to layer 0 pass it by.
    wave->SetLayer(1);

    animation->Play("walk", 0);
    animation->Play("wave", 0);
    animation->CrossFade("run", 0.001f, 0); // at once: the others of layer 0 stop
    EXPECT_TRUE(run->GetEnabled());
    EXPECT_EQ(run->GetWeight(), 1.0f);
    EXPECT_FALSE(walk->GetEnabled());
    EXPECT_EQ(walk->GetWeight(), 0.0f);
    EXPECT_TRUE(wave->GetEnabled()); // other layer untouched

    animation->CrossFade("walk", 0.5f, 0);
    EXPECT_TRUE(wave->GetEnabled());
    // Mode 0 fades out the other states of the same layer only, so run fades and wave keeps its
    // weight.
    EXPECT_TRUE(run->IsFading());
    EXPECT_FALSE(wave->IsFading());
    animation->CrossFade("run", 0.5f, 4); // every layer fades out
    EXPECT_TRUE(wave->IsFading());
    // 0.6 seconds cover the whole fade of 0.5, so the states fading out are stopped, not just left
    // at weight 0.
    Step(0.6);
    EXPECT_FALSE(wave->GetEnabled());
    EXPECT_FALSE(walk->GetEnabled());
    EXPECT_TRUE(run->GetEnabled());
}

TEST_F(TwoClips, QueuedPlays)
{
    Add("walk", 2.0f, 2);
    Add("jump", 2.0f, 1);
    EXPECT_TRUE(animation->Play("walk", 0));
    EXPECT_TRUE(animation->Play("jump", 1));
    // walk, jump and the clone: queueing adds a state of its own and leaves the original jump
    // alone.
    ASSERT_EQ(animation->GetStateCount(), 3);
    AnimationState* clone = animation->GetStates().back();
    EXPECT_EQ(clone->GetName(), "jump - Queued Clone");
    for (double t = 0.5; t < 5.0; t += 0.5)
        Step(t);
    EXPECT_FALSE(clone->GetEnabled()); // behind a looping state it never starts
    EXPECT_FALSE(animation->IsStatePlaying("jump"));
    animation->Stop();
    // Once stopped, the clone is removed by the next update, so the clone pointer isn't used after
    // this.
    Step(5.5);
    EXPECT_EQ(animation->GetStateCount(), 2);

    // Behind a Once clip of length 2 a queued entry with fade 0.3 starts at 1.7.
    animation->Play("jump", 0);
    AnimationState* next = animation->QueueCrossFade("jump", 0.3f, 0, 0);
    ASSERT_NE(next, nullptr);
    // jump began at 5.5 and the queued entry is due at 2 - 0.3 = 1.7 into it: 1.6 is too early,
    // 1.75 is past it.
    Step(5.5 + 1.6);
    EXPECT_FALSE(next->GetEnabled());
    Step(5.5 + 1.75);
    EXPECT_TRUE(next->GetEnabled());
    EXPECT_TRUE(animation->IsStatePlaying("jump"));
    // The entry started by 7.25 and lasts 2 seconds, so it has run out before 10.
    Step(10.0);
    Step(12.0);

    // With nothing enabled the entry starts in the next update.
    animation->Stop();
    Step(12.5);
    AnimationState* idle = animation->QueueCrossFade("walk", 0.0f, 0, 0);
    EXPECT_FALSE(idle->GetEnabled());
    Step(12.6);
    EXPECT_TRUE(idle->GetEnabled());
    EXPECT_FALSE(animation->GetState("walk")->GetEnabled());
    // The original state is disabled, so the answer comes from the clone: it counts as playing
    // under the name of its source.
    EXPECT_TRUE(animation->IsStatePlaying("walk"));
}

TEST_F(TwoClips, MessagesForMissingStatesAndDefaultClips)
{
    Add("walk", 1.0f, 2);
    ScopedLogCapture log;
    animation->CrossFade("fly", 0.2f, 0);
    animation->Blend("fly", 1.0f, 0.2f);
    EXPECT_EQ(
        log.CountContaining("The animation state fly could not be played because it couldn't be found!"), 2u);
    EXPECT_FALSE(animation->PlayDefault(0)); // no default clip: silent
    EXPECT_EQ(log.Count(), 2u);
    // The default clip must also be in the component's clip list. This one isn't, so PlayDefault
    // fails and, unlike the case with no default at all, logs.
    animation->SetClip(world.MakeClip("other", 1.0f));
    EXPECT_FALSE(animation->PlayDefault(0));
    EXPECT_EQ(log.CountContaining("Default clip could not be found in attached animations list."), 1u);
    animation->SetClip(animation->GetClips()[0]);
    EXPECT_TRUE(animation->PlayDefault(0));
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(animation->GetState("walk")->GetRangeEnd(), 1.0f);
}
} // namespace
