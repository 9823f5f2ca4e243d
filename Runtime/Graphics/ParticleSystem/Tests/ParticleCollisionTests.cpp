#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <gtest/gtest.h>

namespace
{
// A collision module with one ground plane (normal up through the origin), in world space.
struct Ground
{
    ParticleWorld world;
    GameObject& plane = world.MakeObject("Plane");
    CollisionModule module;
    ParticleSystemSettings settings;
    ParticlePlaybackState state;
    ParticleSystemParticles ps;
    SubEmissionRecord records[8];

    Ground()
    {
        settings.moveWithTransform = false;
        module.SetEnabled(true);
        module.SetPlane(1, plane.QueryComponent<Transform>()->GetInstanceID());
        module.UpdatePlanes(settings, state);
        state.subEmissions.records = records;
        state.subEmissions.capacity = 8;
    }
    // One particle that moved down at 10 units/s over a step of 0.1 s from y = 0.5 to y = −0.5.
    size_t Fall(size_t n = 1)
    {
        FillParticles(ps, n, 10.0f);
        for (size_t i = 0; i < n; ++i)
        {
            ps.position[i] = Vector3f(0, -0.5f, 0);
            ps.velocity[i] = Vector3f(1, -10, 0);
        }
        size_t count = n, last = n;
        module.Update(settings, state, ps, 0, last, count, 0.1f);
        ps.Resize(count);
        return count;
    }
};
} // namespace

TEST(CollisionModule, BouncesDampensAndKills)
{
    {
        Ground g;
        ASSERT_EQ(g.module.GetPlaneCount(), 1); // the unset first reference leaves no gap
        EXPECT_NEAR(g.module.GetPlane(0).normal.y, 1.0f, 1e-6f);
        g.Fall();
        EXPECT_NEAR(g.ps.position[0].y, 0.5f, 1e-5f);
        EXPECT_NEAR(g.ps.velocity[0].y, 10.0f, 1e-5f);
        EXPECT_NEAR(g.ps.velocity[0].x, 1.0f, 1e-5f);
    }
    {
        Ground g;
        g.module.SetBounce(0.0f);
        g.Fall();
        EXPECT_NEAR(g.ps.position[0].y, 0.0f, 1e-5f); // slides along the plane
        EXPECT_NEAR(g.ps.velocity[0].y, 0.0f, 1e-5f);
        EXPECT_NEAR(g.ps.velocity[0].x, 1.0f, 1e-5f);
    }
    {
        Ground g;
        g.module.SetDampen(1.0f);
        g.Fall();
        EXPECT_NEAR(g.ps.position[0].y, 0.0f, 1e-5f); // stops at the hit point
        EXPECT_NEAR(Magnitude(g.ps.velocity[0]), 0.0f, 1e-5f);
    }
    {
        Ground g;
        g.module.SetEnergyLoss(0.5f);
        EXPECT_EQ(g.Fall(), 1u);
        EXPECT_FLOAT_EQ(g.ps.lifetime[0], 5.0f);
        size_t count = 1, last = 1;
        g.ps.position[0] = Vector3f(0, -0.5f, 0);
        g.ps.velocity[0] = Vector3f(0, -10, 0);
        g.module.Update(g.settings, g.state, g.ps, 0, last, count, 0.1f);
        EXPECT_EQ(count, 1u); // exactly 0 left is still alive
        g.ps.position[0] = Vector3f(0, -0.5f, 0);
        g.ps.velocity[0] = Vector3f(0, -10, 0);
        g.ps.lifetime[0] = 4.0f;
        g.module.Update(g.settings, g.state, g.ps, 0, last, count, 0.1f);
        EXPECT_EQ(count, 0u);
    }
    {
        // Too slow after the bounce: dies, and sends a collision record, then its death record.
        Ground g;
        g.module.SetBounce(0.09f);
        g.module.SetDampen(0.0f);
        g.module.SetMinKillSpeed(1.0f);
        g.state.subEmitterUsed[kSubEmitterDeath] = true;
        g.state.subEmitterUsed[kSubEmitterCollision] = true;
        for (EmissionData& e : g.state.subEmitterEmission)
        {
            e.burstCount = 1;
            e.burstTime[0] = 0.0f;
            e.burstParticleCount[0] = 5;
        }
        FillParticles(g.ps, 1, 10.0f);
        g.ps.position[0] = Vector3f(0, -0.5f, 0);
        g.ps.velocity[0] = Vector3f(0, -10, 0);
        size_t count = 1, last = 1;
        g.module.Update(g.settings, g.state, g.ps, 0, last, count, 0.1f);
        EXPECT_EQ(count, 0u);
        ASSERT_EQ(g.state.subEmissions.count, 2);
        EXPECT_EQ(g.records[0].subEmitter, kSubEmitterCollision);
        EXPECT_EQ(g.records[1].subEmitter, kSubEmitterDeath);
        EXPECT_EQ(g.records[0].count, 5);
        EXPECT_NEAR(g.records[1].velocity.y, 0.9f, 1e-5f);
    }
    {
        // Resting on the plane, or ending on it from above: no collision.
        Ground g;
        FillParticles(g.ps, 2, 10.0f);
        g.ps.position[1] = Vector3f(0, 0, 0);
        g.ps.velocity[1] = Vector3f(0, -10, 0);
        size_t count = 2, last = 2;
        g.module.Update(g.settings, g.state, g.ps, 0, last, count, 0.1f);
        EXPECT_EQ(g.ps.position[0], Vector3f::zero);
        EXPECT_EQ(g.ps.velocity[1], Vector3f(0, -10, 0));
    }
}

TEST(CollisionModule, ClampsItsFactors)
{
    CollisionModule m;
    m.SetDampen(5.0f);
    m.SetBounce(-1.0f);
    m.SetEnergyLoss(3.0f);
    m.CheckConsistency();
    EXPECT_EQ(m.GetDampen(), 2.0f);
    EXPECT_EQ(m.GetBounce(), 0.0f);
    EXPECT_EQ(m.GetEnergyLoss(), 1.0f);
}

TEST(SubModule, KeepsTheLastOfDuplicateSubEmitters)
{
    ParticleWorld world;
    ParticleSystem& a = world.MakeSystem("A");
    ParticleSystem& b = world.MakeSystem("B");
    ParticleSystem* list[3] = {&a, &b, &a};
    SubModule::RemoveDuplicates(list);
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], &a);
}

TEST(SubModule, ParentsWakeAndFeedTheirSubEmitters)
{
    ParticleWorld world;
    ParticleSystem& parent = world.MakeSystem("Parent");
    ParticleSystem& child = world.MakeSystem("Death");
    child.GetEmissionModule().GetData().rate.scalar = 0.0f;
    child.GetEmissionModule().GetData().rate.BuildCurves();
    child.GetEmissionModule().GetData().burstCount = 1;
    child.GetEmissionModule().GetData().burstParticleCount[0] = 3;
    child.GetInitialModule().SetMaxNumParticles(10000);
    child.Stop();
    // Let the child's own playing end: it is idle and out of the list.
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.02f, false);
    ASSERT_FALSE(child.IsInPlayingList());

    parent.GetSubModule().SetEnabled(true);
    parent.GetSubModule().SetSubEmitter(kSubEmitterDeath, child.GetInstanceID());
    parent.GetSubModule().SetSubEmitter(kSubEmitterCollision, child.GetInstanceID());
    parent.GetEmissionModule().GetData().rate.scalar = 0.0f;
    parent.GetEmissionModule().GetData().rate.BuildCurves();
    FillParticles(parent.GetParticles(), 4, 0.01f);
    // Counted for both slots (m = 2): 2 × (s + c + 5) with c = 4 and one step adding 4 to s.
    EXPECT_EQ(parent.EstimateSubEmissions(0.02f, false), 26);
    EXPECT_TRUE(child.GetState().isSubEmitter);
    child.Play();
    EXPECT_FALSE(child.IsPlaying()); // a sub-emitter ignores Play

    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.02f, false);
    EXPECT_EQ(parent.GetParticleCount(), 0u);
    EXPECT_EQ(child.GetParticleCount(), 12u); // four deaths of three each
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(child.IsInPlayingList());

    // The estimate saturates at 1024 records per system.
    FillParticles(parent.GetParticles(), 5000, 0.01f);
    EXPECT_EQ(parent.EstimateSubEmissions(0.02f, false), 1024);
    ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), 0.02f, false);
    EXPECT_EQ(child.GetParticleCount(), 12u + 1024u * 3u);
}
