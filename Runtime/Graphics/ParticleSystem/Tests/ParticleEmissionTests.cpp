/*
 * Tests emission at two levels: the arithmetic of EmissionModule, called directly with chosen step
 * times, and whole systems driven through ParticleSystem::UpdateAll. At the lower level an
 * EmissionState carries the unfinished part of a particle from one call to the next. At the upper
 * level a frame's delta is scaled by speed, reduced by any start delay and cut into steps, and the
 * tests read back time, particle counts and positions. Settings are made before Stop and Play
 * where the restart has to pick them up.
 */
#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <gtest/gtest.h>

namespace
{
EmissionData Rate(float rate, int type = EmissionData::kEmissionTypeTime)
{
    EmissionData data;
    data.type = type;
    data.rate.scalar = rate;
    data.rate.BuildCurves();
    return data;
}
} // namespace

TEST(EmissionModule, CarriesFractionsOfParticlesBetweenSteps)
{
    const EmissionData data = Rate(10.0f);
    EmissionState e;
    // Starting at −1 shows that Emit writes both outputs even when nothing is emitted.
    int count = -1, rateCount = -1;
    std::vector<int> counts;
    float t = 0.0f;
    for (int step = 0; step < 7; ++step)
    {
        EmissionModule::Emit(e, count, rateCount, data, Vector3f::zero, t, t + 0.016f, 0.016f, 5.0f);
        EXPECT_EQ(count, rateCount);
        counts.push_back(count);
        t += 0.016f;
        if (step == 0)
        {
            EXPECT_NEAR(e.accumulator, 0.16f, 1e-6f);
            // The interval is the distance between two births as a fraction of the step. Above 1,
            // as with 1 / 0.16 = 6.25, births are further apart than one step.
            EXPECT_FLOAT_EQ(e.interval, 1.0f / 0.16f);
        }
    }
    // Each step adds 10 × 0.016 = 0.16. Six steps reach 0.96, the seventh reaches 1.12, which
    // emits one particle and keeps 0.12.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_NEAR(e.accumulator, 0.12f, 1e-5f);

    // A negative rate emits nothing; a non-positive amount leaves the interval at 1.
    EmissionData negative = Rate(0.0f);
    negative.rate.minMaxState = kMMCTwoConstants;
    negative.rate.maxCurve.GetKey(0).value = -5.0f;
    negative.rate.scalar = 1.0f;
    EmissionState n;
    EmissionModule::Emit(n, count, rateCount, negative, Vector3f::zero, 0.0f, 1.0f, 1.0f, 5.0f);
    EXPECT_EQ(count, 0);
    // A negative amount must not be stored, or it would hold back particles once the rate turned
    // positive.
    EXPECT_EQ(n.accumulator, 0.0f);
    EXPECT_EQ(n.interval, 1.0f);
}

TEST(EmissionModule, CountsBurstsAcrossTheWrapAndByDistance)
{
    EmissionData data = Rate(0.0f);
    data.burstCount = 4;
    const float times[4] = {4.95f, 5.0f, 0.0f, 0.1f};
    for (int i = 0; i < 4; ++i)
    {
        data.burstTime[i] = times[i];
        // Powers of two, so that the total tells exactly which bursts were counted.
        data.burstParticleCount[i] = UInt16(1 << i);
    }
    EmissionState e;
    int count = 0, rateCount = 0;
    // The step runs from 4.9 over the end of the 5 s cycle to 0.1. Bursts at 4.95, at the very end
    // 5.0 and at 0 count; the one at 0.1 belongs to the next step, because the upper end is
    // excluded.
    EmissionModule::Emit(e, count, rateCount, data, Vector3f::zero, 4.9f, 0.1f, 0.2f, 5.0f);
    EXPECT_EQ(count, 1 + 2 + 4);
    EXPECT_EQ(rateCount, 0);
    // Without the wrap: [from, to).
    EXPECT_EQ(EmissionModule::CountBursts(data, 0.0f, 0.1f), 4);
    EXPECT_EQ(EmissionModule::CountBursts(data, 0.0f, 0.1001f), 4 + 8);
    // Bursts in use only.
    data.burstCount = 2;
    // The range covers the four times, but only the first two slots are in use: 1 + 2.
    EXPECT_EQ(EmissionModule::CountBursts(data, 0.0f, 10.0f), 3);

    // Over distance: rate per unit travelled, no bursts.
    EmissionData distance = Rate(2.0f, EmissionData::kEmissionTypeDistance);
    distance.burstCount = 1;
    distance.burstTime[0] = 0.0f;
    EmissionState d;
    EmissionModule::Emit(d, count, rateCount, distance, Vector3f::zero, 0.0f, 0.1f, 0.1f, 5.0f);
    EXPECT_EQ(count, 0);
    // 5 units/s over 0.1 s is 0.5 units, and at 2 particles per unit that makes exactly one.
    EmissionModule::Emit(d, count, rateCount, distance, Vector3f(5.0f, 0.0f, 0.0f), 0.1f, 0.2f, 0.1f, 5.0f);
    EXPECT_EQ(count, 1);
}

TEST(EmissionModule, ClampsBurstsAndRatesReadFromFiles)
{
    EmissionModule module;
    module.GetData().burstCount = 200;
    module.GetData().burstTime[1] = -3.0f;
    module.GetData().rate.scalar = -1.0f;
    module.CheckConsistency();
    EXPECT_EQ(module.GetData().burstCount, 4);
    EXPECT_EQ(module.GetData().burstTime[1], 0.0f);
    EXPECT_EQ(module.GetData().rate.scalar, 0.0f);
}

namespace
{
// A system emitting rate particles a second from a game object of its own, playing from time 0.
ParticleSystem& RateSystem(ParticleWorld& world, float rate, float length = 5.0f)
{
    ParticleSystem& s = world.MakeSystem();
    s.GetSettings().lengthInSec = length;
    s.GetSettings().randomSeed = 7;
    s.GetEmissionModule().GetData().rate.scalar = rate;
    s.GetEmissionModule().GetData().rate.BuildCurves();
    // Long enough that no particle dies during a short test, so the particle count shows emission
    // alone.
    s.GetInitialModule().GetLifeTimeCurve().scalar = 100.0f;
    s.GetInitialModule().GetLifeTimeCurve().BuildCurves();
    // Without a shape the particles start at the emitter itself, which the position checks rely
    // on.
    s.GetShapeModule().SetEnabled(false);
    s.Stop();
    s.Play();
    return s;
}
} // namespace

TEST(ParticleSystemUpdate, CutsTheDeltaIntoSubSteps)
{
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(0.06f, false), 0.03f);
    // Steps are at most 0.03 s long and of equal length: 0.07 s does not fit into two, so it
    // becomes three of about 0.0233 s.
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(0.07f, false), 0.07f / 3.0f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(0.0175f, false), 0.0175f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(0.07f, true), 0.02f); // the time manager's fixed step

    struct Case
    {
        float delta;
        float speed;
        float time;
    };
    for (const Case c : {Case{0.06f, 1.0f, 0.06f}, Case{0.07f, 1.0f, 0.07f}, Case{0.07f, 0.25f, 0.0175f}})
    {
        ParticleWorld world;
        ParticleSystem& s = RateSystem(world, 0.0f);
        s.GetSettings().speed = c.speed;
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), c.delta, false);
        EXPECT_NEAR(s.GetState().time, c.time, 1e-6f) << c.delta << " " << c.speed;
        // The step length divides the scaled delta evenly, so no time is left to carry over.
        EXPECT_NEAR(s.GetState().accumulatedTime, 0.0f, 1e-6f);
    }

    // A delta below 0.0001 s updates nothing; a speed of 0 freezes the system.
    ParticleWorld world;
    ParticleSystem& frozen = RateSystem(world, 100.0f);
    frozen.GetSettings().speed = 0.0f;
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.5f, false);
    EXPECT_EQ(frozen.GetState().time, 0.0f);
    EXPECT_EQ(frozen.GetParticleCount(), 0u);
    // With the speed back at 1, only the tiny delta can be what keeps the time at 0.
    frozen.GetSettings().speed = 1.0f;
    ParticleSystem::BeginUpdateAll(0.00005f);
    EXPECT_EQ(frozen.GetState().time, 0.0f);
}

TEST(ParticleSystemUpdate, WaitsOutTheStartDelay)
{
    ParticleWorld world;
    ParticleSystem& s = world.MakeSystem();
    s.GetSettings().startDelay = 1.0f;
    s.Stop();
    s.Play();
    // Play loads the delay. Two updates of 0.4 s leave 0.2 s of it, and the third uses that up and
    // passes on the other 0.2 s.
    EXPECT_FLOAT_EQ(s.GetState().delayRemaining, 1.0f);
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.4f, false);
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.4f, false);
    EXPECT_EQ(s.GetState().time, 0.0f);
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.4f, false);
    // 0.2 s reaches the steps (cut from the whole delta; what is left of a step carries).
    EXPECT_NEAR(s.GetState().time + s.GetState().accumulatedTime, 0.2f, 1e-5f);
    // 0.4 s is cut into 14 steps of about 0.0286 s. Should rounding leave the seventh for later,
    // six still give 0.171 s.
    EXPECT_GT(s.GetState().time, 0.15f);
    EXPECT_EQ(s.GetState().delayRemaining, 0.0f);
}

TEST(ParticleSystemUpdate, SpreadsRateParticlesOverTheStepAndStartsBurstsAtItsEnd)
{
    ParticleWorld world;
    ParticleSystem& s = RateSystem(world, 100.0f);
    s.GetInitialModule().GetSpeedCurve().scalar = 1.0f;
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.03f, false);
    ASSERT_EQ(s.GetParticleCount(), 3u);
    // Moving at 1 unit/s along z: the first particle was born a step ago, the others later.
    const ParticleSystemParticles& ps = s.GetParticles();
    const float z[3] = {ps.position[0].z, ps.position[1].z, ps.position[2].z};
    // The expected z values are 0, 0.01 and 0.02, rising with the index: neighbours are 1/100 s
    // apart at 1 unit/s.
    EXPECT_NEAR(z[0], 0.0f, 1e-6f);
    EXPECT_NEAR(z[1] - z[0], 0.01f, 1e-5f);
    EXPECT_NEAR(z[2] - z[1], 0.01f, 1e-5f);

    ParticleWorld burstWorld;
    ParticleSystem& b = RateSystem(burstWorld, 0.0f);
    b.GetEmissionModule().GetData().burstCount = 1;
    b.GetEmissionModule().GetData().burstTime[0] = 0.01f;
    b.GetEmissionModule().GetData().burstParticleCount[0] = 30;
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.03f, false);
    ASSERT_EQ(b.GetParticleCount(), 30u);
    // The burst falls 0.02 s before the end of the step, yet none of that time is taken from the
    // lifetimes.
    for (size_t i = 0; i < 30; ++i)
        EXPECT_FLOAT_EQ(b.GetParticles().lifetime[i], b.GetParticles().startLifetime[i]);
}

TEST(ParticleSystemUpdate, StopsANonLoopingSystemAtTheEndOfItsCycle)
{
    ParticleWorld world;
    ParticleSystem& s = RateSystem(world, 50.0f, 2.0f);
    s.GetSettings().looping = false;
    s.GetInitialModule().GetLifeTimeCurve().scalar = 0.5f;
    s.GetInitialModule().GetLifeTimeCurve().BuildCurves();
    for (int frame = 0; frame < 70; ++frame)
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.03f, false);
    // 70 frames of 0.03 s add up to 2.1 s, but the time is held at the cycle's length.
    EXPECT_FLOAT_EQ(s.GetState().time, 2.0f);
    EXPECT_TRUE(s.GetState().stopEmitting);
    // Stopped means that emission is over; the system goes on playing while particles are alive.
    EXPECT_TRUE(s.IsStopped());
    EXPECT_GT(s.GetParticleCount(), 0u);
    int frames = 0;
    while (s.IsPlaying() && frames < 100)
    {
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.03f, false);
        ++frames;
        // The frame in which the last particle dies must also end the playing, so a system still
        // playing has particles left.
        if (s.IsPlaying())
        {
            EXPECT_GT(s.GetParticleCount(), 0u);
        }
    }
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.GetParticleCount(), 0u);
    EXPECT_FALSE(s.IsInPlayingList());
    // At 2.1 s the youngest particles have about 0.4 s to live, roughly 14 frames; the limit
    // leaves some slack.
    EXPECT_LE(frames, 18);
}

TEST(ParticleSystemUpdate, NeverExceedsTheMaximumParticleCount)
{
    ParticleWorld world;
    ParticleSystem& s = RateSystem(world, 1000.0f);
    s.GetInitialModule().SetMaxNumParticles(10);
    for (int frame = 0; frame < 5; ++frame)
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.03f, false);
    // The rate asks for 30 particles a frame, so the limit is already reached in the first one.
    EXPECT_EQ(s.GetParticleCount(), 10u);
}

TEST(ParticleSystemUpdate, PutsWorldSpaceParticlesOfEarlierSubStepsBackAlongThePath)
{
    ParticleWorld world;
    ParticleSystem& s = RateSystem(world, 0.0f);
    s.GetSettings().moveWithTransform = false;
    s.GetInitialModule().GetSpeedCurve().scalar = 0.0f;
    // With no speed of their own, the particles stay where emission put them.
    s.GetInitialModule().GetSpeedCurve().BuildCurves();
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.03f,
                              false); // at rest: previous position set
    // The update above advanced the time to 0.03. Without the reset the first burst would already
    // be past and the second would fall into the second step.
    s.GetState().time = 0.0f;
    EmissionData& data = s.GetEmissionModule().GetData();
    data.burstCount = 2;
    data.burstTime[0] = 0.005f; // first step
    data.burstTime[1] = 0.06f;  // third step
    data.burstParticleCount[0] = data.burstParticleCount[1] = 1;
    Transform* t = s.GetGameObject().QueryComponent<Transform>();
    t->SetPosition(Vector3f(0.75f, 0.0f, 0.0f)); // 10 units/s over a frame of three steps of 0.025 s
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.075f, false);
    ASSERT_EQ(s.GetParticleCount(), 2u);
    const float first = s.GetParticles().position[0].x;
    const float last = s.GetParticles().position[1].x;
    EXPECT_NEAR(last, 0.75f, 1e-5f);
    // The first burst comes two steps of 0.025 s before the last, so it is set back 10 × 0.05 =
    // 0.5 units, to x = 0.25.
    EXPECT_NEAR(last - first, 10.0f * 0.05f, 1e-4f);
}
