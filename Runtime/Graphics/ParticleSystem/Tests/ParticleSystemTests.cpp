/*
 * Playback, bounds, sorting and repeatability of particle systems are checked on live components
 * and on bare buffers. Systems made by ParticleWorld start out playing and join a static list,
 * which the tests step by hand with UpdateAll; Stop, Play and activation change who is in it.
 * Tests that change settings before a start therefore call Stop and then Play, so that the cycle
 * begins anew with them. The job scheduler and the lane count are global settings, and the tests
 * that change them set them again at the end.
 */
#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

TEST(ParticleSystem, StartsWithItsDefaultsAndPlaysWhenLoadedActive)
{
    ParticleWorld world;
    ParticleSystem& s = world.MakeSystem();
    const ParticleSystemSettings& settings = s.GetSettings();
    EXPECT_EQ(settings.lengthInSec, 5.0f);
    EXPECT_EQ(settings.speed, 1.0f);
    EXPECT_TRUE(settings.looping);
    EXPECT_TRUE(settings.playOnAwake);
    EXPECT_TRUE(settings.moveWithTransform);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_TRUE(s.IsInPlayingList());
    EXPECT_TRUE(s.GetInitialModule().GetEnabled());
    EXPECT_TRUE(s.GetShapeModule().GetEnabled());
    EXPECT_TRUE(s.GetEmissionModule().GetEnabled());
    EXPECT_FALSE(s.GetSizeModule().GetEnabled());
    EXPECT_FALSE(s.GetSubModule().GetEnabled());

    ParticleSystemSettings read;
    // The three values lie below their limits on purpose: the length is raised to 0.1, and speed
    // and delay to 0.
    read.lengthInSec = 0.05f;
    read.speed = -2.0f;
    read.startDelay = -1.0f;
    read.CheckConsistency();
    EXPECT_FLOAT_EQ(read.lengthInSec, 0.1f);
    EXPECT_EQ(read.speed, 0.0f);
    EXPECT_EQ(read.startDelay, 0.0f);

    // Deactivating leaves the list; activating joins again.
    s.GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(s.IsInPlayingList());
    s.GetGameObject().Activate();
    EXPECT_TRUE(s.IsInPlayingList());
}

TEST(ParticleSystem, PlayRestartsAStoppedCycleAndStopLetsTheParticlesDie)
{
    ParticleWorld world;
    ParticleSystem& s = world.MakeSystem();
    s.GetSettings().startDelay = 0.5f;
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.6f, false);
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.3f, false);
    // The clock must have moved, or finding it at 0 after Play would prove nothing.
    ASSERT_GT(s.GetState().time, 0.0f);
    const size_t alive = s.GetParticleCount();
    s.Play(); // still "stopped" from construction: restarts the cycle and the delay
    EXPECT_EQ(s.GetState().time, 0.0f);
    EXPECT_FLOAT_EQ(s.GetState().delayRemaining, 0.5f);
    // Restarting resets the clock and the delay but keeps the particles that are alive.
    EXPECT_EQ(s.GetParticleCount(), alive);

    s.Stop();
    int frames = 0;
    // The system stays in the list while its last particles live, even though it no longer emits.
    // The limit of 200 turns a system that never finishes into a failure and not a hang.
    while (s.IsPlaying() && frames < 200)
    {
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.05f, false);
        ++frames;
    }
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsInPlayingList());
    EXPECT_EQ(s.GetParticleCount(), 0u);
    // One second in steps of 0.05 takes 20 frames, and two are left for rounding and the final
    // removal.
    EXPECT_LE(frames, 22); // lifetime 1 s
}

TEST(ParticleSystem, PrewarmFillsTheSystemBeforeTheFirstFrame)
{
    ParticleWorld world;
    ParticleSystem& s = world.MakeSystem();
    s.GetSettings().prewarm = true;
    s.GetSettings().startDelay = 2.0f;
    s.GetEmissionModule().GetData().rate.scalar = 20.0f;
    // A curve's scalar is written directly here, and BuildCurves follows each such write in these
    // tests.
    s.GetEmissionModule().GetData().rate.BuildCurves();
    s.Stop();
    s.Play(true);
    // No UpdateAll has run since Play, so these particles come from the prewarm alone: 20 per
    // second living for one second give about 20.
    EXPECT_GT(s.GetParticleCount(), 10u);
    EXPECT_FALSE(s.IsStopped());
    // The prewarm also uses up the start delay of 2 seconds, as the system has to look as if it
    // had been running.
    EXPECT_EQ(s.GetState().delayRemaining, 0.0f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_TRUE(s.IsInPlayingList());
    const size_t count = s.GetParticleCount();
    s.Play(true); // resumes only
    EXPECT_EQ(s.GetParticleCount(), count);

    // Not looping: no prewarm and no delay.
    ParticleSystem& once = world.MakeSystem("Once");
    once.GetSettings().prewarm = true;
    once.GetSettings().looping = false;
    once.GetSettings().startDelay = 2.0f;
    once.Stop();
    once.Play(true);
    EXPECT_EQ(once.GetParticleCount(), 0u);
    EXPECT_EQ(once.GetState().delayRemaining, 0.0f);
}

TEST(ParticleSystem, PrewarmWithAHugeLifetimeEnds)
{
    ParticleWorld world;
    ParticleSystem& s = world.MakeSystem();
    s.GetSettings().prewarm = true;
    // From 2^19 on, neighbouring floats are 0.0625 apart, so adding 0.02, less than half of that,
    // rounds back to the old value. A loop that adds up such steps until it reaches this lifetime
    // would not end.
    s.GetInitialModule().GetLifeTimeCurve().scalar = 3.0e7f; // float steps of 0.02 would stall above 2^19 s
    s.GetInitialModule().GetLifeTimeCurve().BuildCurves();
    s.GetEmissionModule().GetData().rate.scalar = 0.0f;
    s.GetEmissionModule().GetData().rate.BuildCurves();
    s.GetSettings().speed = 0.0f; // the fast-forward itself is what is under test
    s.Stop();
    s.Play(true);
    EXPECT_FALSE(s.IsStopped());
    EXPECT_GE(s.GetState().time, 0.0f);
    // However long the fast-forward, the clock ends up inside one cycle of the looping system.
    EXPECT_LE(s.GetState().time, s.GetSettings().lengthInSec);
}

TEST(ParticleSystem, KillingMovesTheLastParticleIntoTheSlot)
{
    ParticleSystemParticles ps;
    FillParticles(ps, 5);
    for (size_t i = 0; i < 5; ++i)
        ps.size[i] = float(i);
    ParticlePlaybackState state;
    ParticleSystemSettings settings;
    size_t count = 5;
    // The count is lowered through the reference while the arrays keep their length, so the Resize
    // has to follow. The last particle, with size 4, now sits in slot 2: order is not kept, and a
    // loop that kills while walking upwards has to look at the same index again.
    ParticleKill(state, settings, ps, 2, count);
    ps.Resize(count);
    ASSERT_EQ(ps.GetCount(), 4u);
    EXPECT_EQ(ps.size[2], 4.0f);
}

TEST(ParticleSystem, BoundsCoverTheParticlesAndTheirSize)
{
    ParticlePlaybackState state;
    ParticleSystemParticles ps;
    ParticleSystem::ComputeBounds(state, ps);
    // An empty buffer gives a box of zero size at the origin and not an inverted one.
    EXPECT_EQ(state.bounds.min, Vector3f::zero);
    EXPECT_EQ(state.bounds.max, Vector3f::zero);
    FillParticles(ps, 1);
    ps.position[0] = Vector3f(1, 2, 3);
    ParticleSystem::ComputeBounds(state, ps);
    // The box grows by 1 × 1.42 × 0.5 = 0.71 on each side: 1 − 0.71 = 0.29 and 3 + 0.71 = 3.71.
    EXPECT_NEAR(state.bounds.min.x, 0.29f, 1e-5f);
    EXPECT_NEAR(state.bounds.max.z, 3.71f, 1e-5f);
}

// The bounds taken in lanes keep the one-by-one comparisons' bits: of equal zeros the first stays, NaNs
// never enter.
TEST(ParticleSystem, BoundsInLanesKeepTheOneByOneBits)
{
    // 8 and 64 divide evenly into lanes, 13 and 101 leave a remainder, and 3 does not fill even
    // one group of four.
    for (const size_t n : {size_t(3), size_t(8), size_t(13), size_t(64), size_t(101)})
        for (int pattern = 0; pattern < 3; ++pattern)
        {
            SCOPED_TRACE(testing::Message() << n << " particles, pattern " << pattern);
            ParticleSystemParticles ps;
            FillParticles(ps, n);
            for (size_t i = 0; i < n; ++i)
            {
                // Runs through multiples of 0.25 from −1.25 to 1.25 in a scattered order, so the
                // extremes do not simply sit at the ends of the buffer.
                const float v = float(int(i * 7 % 11) - 5) * 0.25f;
                ps.position[i] = Vector3f(v, -v, float(i) * v);
                if (pattern == 1)
                {
                    // x from 1 to the +0 of particle 1, which the −0 of particle 8 does not replace; y all
                    // −0 but one +0.
                    ps.position[i].x = i == 0 ? 1.0f : i == 1 ? 0.0f : i == 8 ? -0.0f : 2.0f;
                    ps.position[i].y = i == 5 ? 0.0f : -0.0f;
                }
                // The first NaN is at particle 1 and then at each fifth one, so they fall into
                // different lanes.
                if (pattern == 2 && i % 5 == 1)
                    ps.position[i].y = NAN;
            }
            MinMaxAABB expected;
            // The reference result comes from one comparison after the other, in buffer order.
            // That order decides which of two equal zeros stays.
            for (size_t i = 0; i < n; ++i)
                expected.Encapsulate(ps.position[i]);
            // Without a size the sign of a zero minimum shows in the bounds.
            const float size = pattern == 1 ? 0.0f : 2.0f;
            const float grow = size * 1.42f * 0.5f;
            expected.min = expected.min - Vector3f(grow, grow, grow);
            expected.max = expected.max + Vector3f(grow, grow, grow);
            for (const int lanes : {0, 4, 8})
            {
                SetParticleMotionLanes(lanes);
                ParticlePlaybackState state;
                state.maxSize = size;
                ParticleSystem::ComputeBounds(state, ps);
                // Compared as bytes, since == takes −0 and +0 for equal and would hide the
                // difference looked for here.
                EXPECT_EQ(std::memcmp(&state.bounds.min, &expected.min, sizeof(Vector3f)), 0)
                    << lanes << " lanes";
                EXPECT_EQ(std::memcmp(&state.bounds.max, &expected.max, sizeof(Vector3f)), 0)
                    << lanes << " lanes";
            }
        }
    // The lane count is global and would otherwise stay as the last round of the loop left it for
    // whatever runs next.
    SetParticleMotionLanes(8);
}

TEST(ParticleSystem, SortsByDepthAndLifetime)
{
    ParticleSystemParticles ps;
    FillParticles(ps, 5);
    const float z[5] = {-3, -1, -5, -2, -4};
    const float life[5] = {0.3f, 0.1f, 0.5f, 0.2f, 0.4f};
    for (size_t i = 0; i < 5; ++i)
    {
        ps.position[i] = Vector3f(0, 0, z[i]);
        ps.lifetime[i] = life[i];
        // The size remembers the original index. Depth −5 was at index 2, so size 2 must arrive in
        // slot 0 together with it.
        ps.size[i] = float(i);
    }
    ParticleSystem::SortParticles(Matrix4x4f::identity, ps, 1);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(ps.position[i].z, -5.0f + float(i)); // farthest first, channels moved together
    EXPECT_EQ(ps.size[0], 2.0f);
    // Mode 2 puts the longest remaining lifetime first and mode 3 the shortest.
    ParticleSystem::SortParticles(Matrix4x4f::identity, ps, 2);
    EXPECT_FLOAT_EQ(ps.lifetime[0], 0.5f);
    EXPECT_FLOAT_EQ(ps.lifetime[4], 0.1f);
    ParticleSystem::SortParticles(Matrix4x4f::identity, ps, 3);
    EXPECT_FLOAT_EQ(ps.lifetime[0], 0.1f);
    // Keys beyond the int range are clamped, not converted out of range.
    ps.position[0] = Vector3f(0, 0, 1e30f);
    ps.position[1] = Vector3f(0, 0, -1e30f);
    ParticleSystem::SortParticles(Matrix4x4f::identity, ps, 1);
    EXPECT_EQ(ps.position[0].z, -1e30f);
    EXPECT_EQ(ps.position[4].z, 1e30f);
}

namespace
{
// Two seeded systems with most modules on, stepped for frames; the buffers as bytes.
std::vector<float> RunSeeded(JobScheduler* scheduler, int frames)
{
    // Six systems run here. The scheduler is in place before any of them is stepped and is taken
    // out before the function returns, as it belongs to the caller.
    SetParticleJobScheduler(scheduler);
    ParticleWorld world;
    std::vector<ParticleSystem*> systems;
    for (int k = 0; k < 6; ++k)
    {
        ParticleSystem& s = world.MakeSystem("Seeded", Vector3f(float(k), 0, 0));
        s.GetSettings().randomSeed = 100 + UInt32(k);
        // Even systems move with their transform and odd ones do not, so both cases are covered
        // while the objects are moved below.
        s.GetSettings().moveWithTransform = k % 2 == 0;
        s.GetEmissionModule().GetData().rate.scalar = 200.0f;
        s.GetEmissionModule().GetData().rate.BuildCurves();
        s.GetShapeModule().SetType(ShapeModule::kSphere);
        s.GetForceModule().SetEnabled(true);
        s.GetForceModule().SetRandomizePerFrame(false);
        s.GetRotationModule().SetEnabled(true);
        s.GetClampVelocityModule().SetEnabled(true);
        s.GetVelocityModule().SetEnabled(true);
        s.GetInitialModule().SetGravityModifier(0.5f);
        // Fresh seeds for the shape module and the initial module.
        s.FinishLoading(0);
        // The system is already playing when it is made. Stopping and starting it again begins a
        // fresh cycle with the settings and seeds given above.
        s.Stop();
        s.Play();
        systems.push_back(&s);
    }
    for (int f = 0; f < frames; ++f)
    {
        // Positions are set ahead of the update, so each step sees the same movement in each run.
        for (size_t k = 0; k < systems.size(); ++k)
            systems[k]->GetGameObject().QueryComponent<Transform>()->SetPosition(
                Vector3f(float(k), 0.01f * float(f), 0));
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 1.0f / 30.0f, false);
    }
    std::vector<float> out;
    for (ParticleSystem* s : systems)
    {
        const ParticleSystemParticles& ps = s->GetParticles();
        // The particle count goes ahead of its seven floats per particle, so runs with different
        // counts cannot pass for equal.
        out.push_back(float(ps.GetCount()));
        for (size_t i = 0; i < ps.GetCount(); ++i)
        {
            out.insert(out.end(), {ps.position[i].x, ps.position[i].y, ps.position[i].z, ps.velocity[i].x,
                                   ps.lifetime[i], ps.rotation[i], ps.randomValue[i]});
        }
    }
    SetParticleJobScheduler(nullptr);
    return out;
}
} // namespace

TEST(ParticleSystem, ASeededSystemGivesTheSameBufferWithAndWithoutWorkers)
{
    // With no workers the jobs run on the calling thread. Comparing that run with a threaded one
    // checks the split into jobs, and comparing two threaded runs checks that timing has no
    // influence.
    JobScheduler inline0(0);
    JobScheduler workers(3);
    const std::vector<float> a = RunSeeded(&inline0, 40);
    const std::vector<float> b = RunSeeded(&workers, 40);
    const std::vector<float> c = RunSeeded(&workers, 40);
    // Rules out a match between nearly empty buffers. The comparisons below are exact, without any
    // tolerance.
    ASSERT_GT(a.size(), 600u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b, c);
}
