#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Dynamics/DynamicsPlayerHooks.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"

#include <gtest/gtest.h>

// Sources on rigid bodies: updated in the fixed pass and heard with the body's velocity.
namespace
{
class AudioPhysicsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The physics classes join the audio's, and the physics fills the audio's body velocity.
        InstallDynamicsPlayerHooks();
    }
    void SetUp() override
    {
        world.reset(new AudioWorld());
        if (GetPhysicsManagerPtr() == nullptr)
        {
            PhysicsManager* physics = Object::Produce<PhysicsManager>();
            SetManagerInContext(ManagerContext::kPhysicsManager, physics);
            physics->FinishLoading(kDefaultFinishLoading);
        }
    }
    void TearDown() override { world.reset(); }
    std::unique_ptr<AudioWorld> world;
};

// A 1000 Hz tone 20 units ahead of the listener; the body moves toward it at 34 m/s, but the physics is not
// stepped, so only the body's velocity can shift the pitch.
double HeardFrequency(AudioWorld& world, bool onBody, bool childOfBody)
{
    world.Add<AudioListener>(world.Make("Ear"));
    GameObject& car = world.Make("Car", Vector3f(0, 0, 20));
    GameObject* holder = &car;
    if (onBody)
    {
        Rigidbody& body = world.Add<Rigidbody>(car);
        body.SetUseGravity(false);
        body.SetVelocity(Vector3f(0, 0, -34));
        if (childOfBody)
            holder = &world.Make("Engine", Vector3f(0, 0, 20), &AudioWorld::TransformOf(car));
    }
    AudioSource& source = world.Add<AudioSource>(*holder);
    source.SetAudioClip(&world.MakeClip(MakeSineFrames(1, 88200, 1000, 44100, 0.5f), 1, 44100, 5, true));
    source.SetLoop(true);
    source.Play();
    world.manager.Update();
    world.manager.FixedUpdate();
    world.Mix(4096);
    world.manager.FixedUpdate();
    world.manager.Update();
    const std::vector<float> out = world.Mix(16384);
    return MeasureFrequency(out, 2, 0, 44100, 0, 16384);
}

TEST_F(AudioPhysicsTest, ASourceOnAMovingBodyIsHeardWithItsDopplerShift)
{
    struct Case
    {
        bool onBody, childOfBody;
        double hz;
    } cases[] = {
        {false, false, 1000.0},
        {true, false, 1000.0 * 340.0 / (340.0 - 34.0)},
        // A child of the body updates in the fixed pass but takes its velocity from its own movement.
        {true, true, 1000.0},
    };
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        EXPECT_NEAR(HeardFrequency(*world, c.onBody, c.childOfBody), c.hz, c.hz * 0.002)
            << c.onBody << c.childOfBody;
    }
}

TEST_F(AudioPhysicsTest, SourcesUnderABodyUpdateInTheFixedPassOnly)
{
    GameObject& car = world->Make("Car");
    world->Add<Rigidbody>(car);
    GameObject& child = world->Make("Horn", Vector3f(0, 0, 0), &AudioWorld::TransformOf(car));
    EXPECT_EQ(AudioManager::GetUpdateMode(&car), AudioManager::kUpdateFixed);
    EXPECT_EQ(AudioManager::GetUpdateMode(&child), AudioManager::kUpdateFixed);
    EXPECT_EQ(AudioManager::GetUpdateMode(&world->Make("Free")), AudioManager::kUpdateFrame);
}
} // namespace
