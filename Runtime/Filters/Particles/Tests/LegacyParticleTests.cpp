/*
 * Checks the legacy emitter, animator and renderer without an engine running, mostly by stepping
 * them by hand and comparing the particles with values worked out in the test. Random results are
 * checked by drawing from a second generator with the same seed in the same order, so the order of
 * draws is part of what is fixed. The later tests run the kernels one by one and in wide batches
 * and compare the bytes they leave behind. The wide-path switches and the managers in the context
 * are global, so tests that change them put them back.
 */
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Particles/LegacyParticleKernels.h"
#include "Runtime/Filters/Particles/LegacyParticlePlayerHooks.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace
{
class LegacyParticleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        InstallLegacyParticlePlayerHooks();
        InitializeClassesWithoutEngine(
            []
            {
                RegisterRendererClasses();
                RegisterLegacyParticleClasses();
            });
    }
};
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new LegacyParticleEnvironment), true);

// Game objects with an ellipsoid emitter (and an animator when asked), destroyed with the fixture.
class LegacyTest : public ::testing::Test
{
protected:
    // Seeds all five generators with their index plus one, so that a test's result does not depend
    // on the tests run before it. Generator 2, the ellipsoid's, therefore starts from 3.
    void SetUp() override
    {
        for (int g = 0; g < 5; ++g)
            GetLevelLoadingHooks().setRandomSeed(g, unsigned(g + 1));
    }
    void TearDown() override
    {
        // Objects are looked up by ID because a test may have let one destroy itself, as the
        // autodestruct test does; the lookup then gives null and the entry is skipped.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (Object* o = FindLoadedObjectByInstanceID(*it))
                DestroyObjectHighLevel(o);
    }
    EllipsoidParticleEmitter& MakeEmitter(bool withAnimator = false,
                                          const Vector3f& position = Vector3f::zero)
    {
        // The list of component names ends at the first nullptr, so without an animator it simply
        // stops one name earlier.
        GameObject* go = CreateGameObjectWithComponents("Emitter", "Transform", "EllipsoidParticleEmitter",
                                                        withAnimator ? "ParticleAnimator" : nullptr, nullptr);
        go->QueryComponent<Transform>()->SetPosition(position);
        objects.push_back(go->GetInstanceID());
        return *go->QueryComponent<EllipsoidParticleEmitter>();
    }
    // Emitters of several shapes, one by one and wide: the same particles, box and generator.
    void ExpectTheEllipsoidsOneByOneBits();
    std::vector<int> objects;
};

float Draw(RandomGenerator& r)
{
    // Scales the low 23 bits to a value from 0 to about 1: 4194304 gives about 0.5.
    return float(r.Next() & 8388607u) * 1.19209304e-7f;
}
float Range(RandomGenerator& r, float a, float b)
{
    // The draw weights a, not b: a draw of 0 gives b and 1 gives a. Range(r, 1, 2) with a draw of
    // 0.25 is 0.25 + 1.5 = 1.75, so the arguments cannot be swapped.
    const double x = Draw(r);
    return float(a * x + b * (1.0 - x));
}
} // namespace

TEST_F(LegacyTest, EmitsAtTheRateWithItsCapacityAndCarry)
{
    EllipsoidParticleEmitter& e = MakeEmitter();
    // At the default 50 a second, the rate by which a later test gets 5 particles in 0.1 s, one
    // step is worth 0.8 and two are worth 1.6. The fraction is carried over, so the second step
    // gives the first particle.
    e.TimedEmit(0.016f);
    EXPECT_EQ(e.GetParticles().capacity(), 151u);
    EXPECT_EQ(e.GetParticles().size(), 0u);
    e.TimedEmit(0.016f);
    EXPECT_EQ(e.GetParticles().size(), 1u);

    // Without an animator nothing dies: the array fills to its capacity and stays.
    for (int frame = 0; frame < 400; ++frame)
        e.UpdateParticleSystem(0.05f);
    EXPECT_EQ(e.GetParticles().size(), 151u);

    // The capacity product is kept within [0, 16250] before it becomes unsigned; NaN gives no particles.
    EllipsoidParticleEmitter& huge = MakeEmitter();
    huge.maxEnergy = 1e30f;
    huge.TimedEmit(0.016f);
    EXPECT_EQ(huge.GetParticles().capacity(), 16251u);
    EllipsoidParticleEmitter& nan = MakeEmitter();
    nan.maxEmission = NAN;
    nan.TimedEmit(1.0f);
    EXPECT_EQ(nan.GetParticles().size(), 0u);
}

TEST_F(LegacyTest, OneShotEmittersBurstWhenEmpty)
{
    EllipsoidParticleEmitter& e = MakeEmitter();
    e.oneShot = true;
    e.minEmission = e.maxEmission = 10.0f;
    e.TimedEmit(0.02f);
    EXPECT_EQ(e.GetParticles().size(), 10u);
    // A burst is only given to an empty array: the second call adds nothing, and clearing the
    // array by hand brings the next burst.
    e.TimedEmit(0.02f);
    EXPECT_EQ(e.GetParticles().size(), 10u);
    e.GetParticles().clear();
    e.TimedEmit(0.02f);
    EXPECT_EQ(e.GetParticles().size(), 10u);
}

TEST_F(LegacyTest, NewParticlesInheritTheEmittersMotionInWorldSpaceOnly)
{
    for (bool world : {true, false})
    {
        EllipsoidParticleEmitter& e = MakeEmitter(false, Vector3f(100, 0, 0));
        e.useWorldSpace = world;
        // MakeEmitter moved the object after creating it. Resetting makes the emitter start from
        // where it is now, so this jump does not count as motion.
        e.ResetEmitterPosition();
        // A zero ellipsoid puts each particle exactly at the emitter, which leaves only the path
        // between the two positions to spread them.
        e.ellipsoid = Vector3f::zero;
        e.TimedEmit(0.1f); // the first emission: from the emitter, not from the origin
        ASSERT_EQ(e.GetParticles().size(), 5u);
        for (const Particle& p : e.GetParticles())
            EXPECT_NEAR(p.position.x, world ? 100.0f : 0.0f, 1e-4f);
        // One unit in 0.1 s is a speed of 10, and the default settings pass on a twentieth of it,
        // 0.5. Index 9 is the last of the second batch; the first five were emitted at rest.
        e.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(101, 0, 0));
        e.TimedEmit(0.1f);
        ASSERT_EQ(e.GetParticles().size(), 10u);
        EXPECT_NEAR(e.GetParticles()[9].velocity.x, world ? 0.5f : 0.0f, 1e-4f);
    }

    // Created away from the origin and moved before its first frame: still not spread from where it was.
    EllipsoidParticleEmitter& moved = MakeEmitter();
    moved.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(50, 0, 0));
    moved.ellipsoid = Vector3f::zero;
    moved.TimedEmit(0.1f);
    for (const Particle& p : moved.GetParticles())
        EXPECT_NEAR(p.position.x, 50.0f, 1e-4f);
}

TEST_F(LegacyTest, TheEllipsoidDrawsInItsOrderFromSeedThree)
{
    EllipsoidParticleEmitter& e = MakeEmitter();
    e.minEnergy = 1.0f;
    e.maxEnergy = 2.0f;
    e.minSize = 0.2f;
    e.maxSize = 0.4f;
    e.ellipsoid = Vector3f(1, 2, 3);
    e.minEmitterRange = 0.5f;
    e.rndVelocity = Vector3f(1, 1, 1);
    e.rndRotation = true;
    e.angularVelocity = 90.0f;
    e.rndAngularVelocity = 30.0f;
    e.tangentVelocity = Vector3f(1, 2, 3);
    e.minEmission = e.maxEmission = 1.0f;
    e.oneShot = true;
    GetLevelLoadingHooks().setRandomSeed(2, 3); // the ellipsoid's generator, as a level load leaves it
    // A one-shot emitter bursts whatever the delta; 0 also keeps the travel within the frame at
    // zero.
    e.TimedEmit(0.0f);
    ASSERT_EQ(e.GetParticles().size(), 1u);
    const Particle& p = e.GetParticles()[0];

    // A second generator with the same seed repeats the draws one for one. Each line that draws
    // must stay in its place, even where the result is unused, or the values after it shift.
    RandomGenerator r(3);
    const float start = Range(r, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(p.startEnergy, start);
    EXPECT_FLOAT_EQ(p.energy, start + 0.0f + 0.001f);
    Range(r, 0.0f, 0.0f); // travel within the frame
    Draw(r);              // spread along the path
    const float z = Range(r, -1.0f, 1.0f);
    const float angle = Range(r, 0.0f, 6.2831855f);
    const float radius = std::sqrt(1.0f - z * z);
    const Vector3f onSphere(radius * std::cos(angle), radius * std::sin(angle), z);
    const float s = Range(r, 0.5f, 1.0f);
    // The cube root spreads points evenly through the volume. With a minimum range of 0.5 the
    // factor runs from about 0.79 to 1, so the particles keep to an outer shell.
    const Vector3f o = Vector3f(onSphere.x * 1, onSphere.y * 2, onSphere.z * 3) * std::pow(s, 0.33333334f);
    EXPECT_NEAR(p.position.x, o.x, 1e-5f);
    EXPECT_NEAR(p.position.y, o.y, 1e-5f);
    EXPECT_NEAR(p.position.z, o.z, 1e-5f);
    const float z2 = Range(r, -1.0f, 1.0f);
    const float a2 = Range(r, 0.0f, 6.2831855f);
    const float r2 = std::sqrt(1.0f - z2 * z2);
    // The random velocity is a point in the whole unit ball, so here the cube root is taken of a
    // plain draw from 0.
    const float u = std::pow(Draw(r), 0.33333334f);
    Vector3f v(r2 * std::cos(a2) * u, r2 * std::sin(a2) * u, z2 * u);
    const float rotation = Range(r, 0.0f, 2.0f * float(M_PI));
    EXPECT_FLOAT_EQ(p.rotation, rotation);
    const float degrees = 90.0f + Range(r, -30.0f, 30.0f);
    EXPECT_FLOAT_EQ(p.angularVelocity, degrees / 360.0f * 2.0f * float(M_PI));
    v = v + NormalizeSafe(Vector3f(o.z, 0, -o.x)) * 1.0f + NormalizeSafe(Vector3f(o.x, 0, -o.y)) * 2.0f +
        NormalizeSafe(o) * 3.0f;
    EXPECT_NEAR(p.velocity.x, v.x, 1e-5f);
    EXPECT_NEAR(p.velocity.y, v.y, 1e-5f);
    EXPECT_NEAR(p.velocity.z, v.z, 1e-5f);
    // The size takes the last draw, so it also shows that nothing before it took one draw too many
    // or too few.
    EXPECT_FLOAT_EQ(p.size, Range(r, 0.2f, 0.4f));
    EXPECT_EQ(p.color, ColorRGBA32(255, 255, 255, 255));
}

TEST_F(LegacyTest, TheAnimatorColoursDampsAndGrows)
{
    EllipsoidParticleEmitter& e = MakeEmitter(true);
    ParticleAnimator& a = *e.GetGameObject().QueryComponent<ParticleAnimator>();
    ParticleArray& ps = e.GetParticles();
    PrivateParticleInfo& info = e.GetPrivateInfo();
    struct Case
    {
        float energy;
        UInt8 alpha;
    };
    // Of a start energy of 3 the first three leave 50, 75 and 25 percent, which fall exactly on
    // colours 2, 1 and 3 of the five. The last is slightly above the start energy and takes colour
    // 0.
    for (const Case c : {Case{1.5f, 255}, Case{2.25f, 180}, Case{0.75f, 180}, Case{3.001f, 10}})
    {
        ps.resize(1);
        ps[0] = Particle{Vector3f::zero, Vector3f::zero, 1.0f, 0.0f, 0.0f, c.energy, 3.0f, ColorRGBA32()};
        a.UpdateAnimator(ps, info, 0.0f);
        EXPECT_EQ(ps[0].color, ColorRGBA32(255, 255, 255, c.alpha)) << c.energy;
    }

    a.damping = 0.5f;
    ps[0].velocity = Vector3f(4, 0, 0);
    ps[0].energy = 10.0f;
    // Damping is the factor per second: 4 * 0.5 = 2 after one second. The position moves by the
    // damped speed, hence 2 and not 4.
    a.UpdateAnimator(ps, info, 1.0f);
    EXPECT_FLOAT_EQ(ps[0].velocity.x, 2.0f);
    EXPECT_FLOAT_EQ(ps[0].position.x, 2.0f);

    // A negative damping is taken as 0: no NaN reaches the particle.
    a.damping = -0.5f;
    a.force = Vector3f(0, 1, 0);
    ps[0].velocity = Vector3f(4, 0, 0);
    // Damping 0 wipes out the old velocity and the force is added after it: 1 * 0.5 s = 0.5. A
    // negative base raised to the power 0.5 would be NaN.
    a.UpdateAnimator(ps, info, 0.5f);
    EXPECT_EQ(ps[0].velocity, Vector3f(0, 0.5f, 0));
    EXPECT_TRUE(std::isfinite(info.aabb.min.x));

    // Growth 1 per second over 3 s of energy: 0.1 becomes at most 0.8.
    a.damping = 1.0f;
    a.sizeGrow = 1.0f;
    e.maxSize = 0.1f;
    e.maxEnergy = 3.0f;
    e.emit = false;
    // A delta of 0 with emission off still refreshes the largest size: the factor 1 + 1 to the
    // power of 3 s is 8, and 0.1 * 8 = 0.8.
    e.UpdateParticleSystem(0.0f);
    EXPECT_FLOAT_EQ(info.maxParticleSize, 0.8f);

    // Dead particles leave, the last taking the slot.
    ps.resize(3);
    for (int i = 0; i < 3; ++i)
        ps[size_t(i)] =
            Particle{Vector3f(float(i), 0, 0), Vector3f::zero, 1, 0, 0, i == 0 ? 0.1f : 5.0f, 5, {}};
    // The particle at index 0 has 0.1 left and dies in a step of 0.2, so the one at x = 2 moves
    // into its place. Order is not kept.
    a.UpdateAnimator(ps, info, 0.2f);
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(ps[0].position.x, 2.0f);

    // Frozen: nothing moves and the bounds stay.
    a.stopSimulation = true;
    const MinMaxAABB before = info.aabb;
    ps[0].velocity = Vector3f(1, 1, 1);
    a.UpdateAnimator(ps, info, 1.0f);
    EXPECT_EQ(ps[0].position.x, 2.0f);
    EXPECT_EQ(info.aabb.max, before.max);
}

TEST_F(LegacyTest, AutodestructsAfterTheBurstButNotBeforeAnyParticle)
{
    // An expired emitter is destroyed through a delayed call, so the test supplies the time and
    // delayed-call managers itself.
    TimeManager* time = Object::Produce<TimeManager>();
    SetManagerInContext(ManagerContext::kTimeManager, time);
    DelayedCallManager* calls = Object::Produce<DelayedCallManager>();
    SetManagerInContext(ManagerContext::kDelayedCallManager, calls);

    // Its array is empty from the start, just as that of a finished burst is, but it has never
    // held a particle and must survive.
    EllipsoidParticleEmitter& never = MakeEmitter(true);
    never.emit = false;
    never.GetGameObject().QueryComponent<ParticleAnimator>()->SetAutodestruct(true);
    const int neverID = never.GetGameObject().GetInstanceID();

    EllipsoidParticleEmitter& e = MakeEmitter(true);
    e.oneShot = true;
    e.minEnergy = e.maxEnergy = 0.1f;
    e.minEmission = e.maxEmission = 5.0f;
    ParticleAnimator& a = *e.GetGameObject().QueryComponent<ParticleAnimator>();
    a.SetAutodestruct(true);
    // Kept as a number because e and a must not be touched once the loop below has destroyed the
    // object.
    const int id = e.GetGameObject().GetInstanceID();
    e.UpdateParticleSystem(0.05f);
    EXPECT_EQ(e.GetParticles().size(), 5u);
    EXPECT_EQ(a.GetAutodestructState(), 2);
    // Ten steps of 0.05 s are well past the 0.1 s the particles live. The delayed calls are
    // updated after the systems in each frame, which is when the destruction takes effect.
    for (int frame = 0; frame < 10; ++frame)
    {
        ParticleEmitter::UpdateAllParticleSystems(0.05f);
        calls->Update(kDelayedCallFramePhase);
    }
    EXPECT_EQ(FindLoadedObjectByInstanceID(id), nullptr);
    EXPECT_NE(FindLoadedObjectByInstanceID(neverID), nullptr);
    SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
    DestroySingleObject(calls);
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(time);
}

TEST_F(LegacyTest, TheStoredFormsKeepTheirOrder)
{
    EllipsoidParticleEmitter& e = MakeEmitter(true);
    e.minSize = 0.25f;
    e.oneShot = true;
    e.ellipsoid = Vector3f(1, 2, 3);
    e.minEmitterRange = 0.5f;
    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer w;
        w.SetupWrite(sink, 0);
        e.VirtualTransfer(w);
        w.CompleteWriting();
    }
    // The sum is 116 and gives the offsets used below: 96 is where the flags begin, 99 the padding
    // byte after them, 100 the ellipsoid and 112 its range. A field added or moved shifts all that
    // follow it.
    ASSERT_EQ(bytes.size(), 8u + 4u + 6 * 4 + 9 * 4 + 4 + 12 + 4 + 4 + 3 + 1 + 12 + 4);
    EXPECT_EQ(bytes[8], 1);  // m_Enabled
    EXPECT_EQ(bytes[9], 1);  // m_Emit
    EXPECT_EQ(bytes[10], 0); // alignment
    float minSize;
    std::memcpy(&minSize, &bytes[12], 4);
    EXPECT_EQ(minSize, 0.25f);
    EXPECT_EQ(bytes[96], 0); // rndRotation
    EXPECT_EQ(bytes[97], 1); // Simulate in Worldspace?
    EXPECT_EQ(bytes[98], 1); // m_OneShot
    EXPECT_EQ(bytes[99], 0); // the ellipsoid emitter's alignment
    float range;
    std::memcpy(&range, &bytes[112], 4);
    EXPECT_EQ(range, 0.5f);

    ParticleAnimator& a = *e.GetGameObject().QueryComponent<ParticleAnimator>();
    a.SetAutodestruct(true);
    dynamic_array<UInt8> animator;
    {
        MemoryCacheWriter sink(animator);
        StreamWriteTransfer w;
        w.SetupWrite(sink, 0);
        a.VirtualTransfer(w);
        w.CompleteWriting();
    }
    // 90 bytes in all. The colours start at offset 12 and the autodestruct flag is the last byte,
    // with no padding after it.
    ASSERT_EQ(animator.size(), 8u + 4u + 5 * 4 + 12 + 12 + 4 + 12 + 12 + 4 + 1 + 1);
    EXPECT_EQ(animator[12], 255); // colorAnimation[0] r
    EXPECT_EQ(animator[15], 10);  // its alpha
    EXPECT_EQ(animator[animator.size() - 1], 1);
}

TEST_F(LegacyTest, ALevelLoadReplaysTheSameParticles)
{
    auto run = []
    {
        // Reseeding does what a level load does; the object is built and destroyed inside the
        // lambda, so a run starts afresh.
        for (int g = 0; g < 5; ++g)
            GetLevelLoadingHooks().setRandomSeed(g, unsigned(g + 1));
        GameObject* go = CreateGameObjectWithComponents("Emitter", "Transform", "EllipsoidParticleEmitter",
                                                        "ParticleAnimator", nullptr);
        EllipsoidParticleEmitter& e = *go->QueryComponent<EllipsoidParticleEmitter>();
        e.minEmission = 20.0f;
        e.maxEmission = 80.0f;
        e.rndVelocity = Vector3f(1, 2, 3);
        go->QueryComponent<ParticleAnimator>()->rndForce = Vector3f(5, 5, 5);
        for (int frame = 0; frame < 30; ++frame)
            ParticleEmitter::UpdateAllParticleSystems(1.0f / 30.0f);
        std::vector<float> out;
        for (const Particle& p : e.GetParticles())
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.velocity.x, p.energy, p.size});
        DestroyObjectHighLevel(go);
        return out;
    };
    const std::vector<float> first = run();
    // Moves the generators on, so that the second run can match only because it seeds them again.
    ParticleEmitter::GetEllipsoidRandom().Next();
    ParticleEmitter::GetAnimatorRandom().Next();
    const std::vector<float> second = run();
    // Six values are kept per particle, so this asks for more than ten particles; two empty lists
    // would be equal as well.
    ASSERT_GT(first.size(), 60u);
    EXPECT_EQ(first, second);
}

namespace
{
Particle At(const Vector3f& p, float size = 1.0f)
{
    // Energy equals start energy, so the particle is new and shows the first frame of a sheet.
    return Particle{p, Vector3f::zero, size, 0.0f, 0.0f, 3.0f, 3.0f, ColorRGBA32(255, 255, 255, 255)};
}

LegacyParticleDrawParams Unlimited()
{
    LegacyParticleDrawParams params;
    params.particleToView.SetIdentity();
    return params;
}

// The gnome sort the renderer's order must equal.
void GnomeSort(std::vector<float>& keys, std::vector<int>& ids)
{
    size_t i = 0;
    // The size is tested first because size() - 1 wraps around for an empty list.
    while (keys.size() > 1 && i < keys.size() - 1)
    {
        // Only a strictly greater key is swapped, so equal keys keep their order; that is what
        // lets a stable sort give the same result.
        if (keys[i] > keys[i + 1])
        {
            std::swap(keys[i], keys[i + 1]);
            std::swap(ids[i], ids[i + 1]);
            // After a swap the pair before it may be out of order, so the walk steps back. At the
            // front there is none, and the first pair is already right, so it goes on at 1.
            i = i == 0 ? 1 : i - 1;
        }
        else
            ++i;
    }
}
} // namespace

TEST_F(LegacyTest, TheRendererBuildsCornersSizesAndFrames)
{
    EllipsoidParticleEmitter& e = MakeEmitter();
    ParticleRenderer& r =
        *static_cast<ParticleRenderer*>(AddComponent(e.GetGameObject(), ClassID(ParticleRenderer)));
    ParticleArray ps;
    ps.push_back(At(Vector3f(0, 0, -10)));
    LegacyParticleVertex v[8];
    r.BuildQuads(ps, Unlimited(), v);
    const float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(v[k].position, Vector3f(corners[k][0], corners[k][1], -10)) << k;
        EXPECT_EQ(v[k].uv[0], uv[k][0]);
        EXPECT_EQ(v[k].uv[1], uv[k][1]);
    }

    // Perspective limit: max size 0.25, 20 units wide at the far plane 100 away, depth 10 → 0.5.
    LegacyParticleDrawParams limited = Unlimited();
    limited.sizeScale = -(20.0f * 0.25f) / 100.0f;
    limited.sizeOffset = 0.0f;
    r.BuildQuads(ps, limited, v);
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 0.5f);

    // 2 × 2 tiles, one cycle: a new particle shows the top-left tile, one with 30 % left frame 2.
    r.uvAnimation.xTile = r.uvAnimation.yTile = 2;
    r.GenerateUVFrames();
    ASSERT_EQ(r.GetFrameCount(), 4);
    ps.push_back(At(Vector3f(0, 0, -10)));
    // 0.9 of 3 is 30 percent left: 0.7 * 4 = 2.8, cut to frame 2, the bottom left tile. Its
    // vertices are 4 to 7, and v[7] is the corner with the tile's own u and v.
    ps[1].energy = 0.9f;
    r.BuildQuads(ps, Unlimited(), v);
    EXPECT_EQ(v[3].uv[0], 0.0f);
    EXPECT_EQ(v[3].uv[1], 0.5f);
    EXPECT_EQ(v[7].uv[0], 0.0f);
    EXPECT_EQ(v[7].uv[1], 0.0f);
    // One tile: no table, the whole texture.
    r.uvAnimation.xTile = r.uvAnimation.yTile = 1;
    r.GenerateUVFrames();
    EXPECT_EQ(r.GetFrameCount(), 0);
    // Beyond 65536 frames (computed in 64 bits): no table, an error.
    r.uvAnimation.xTile = r.uvAnimation.yTile = 70000;
    r.GenerateUVFrames();
    EXPECT_EQ(r.GetFrameCount(), 0);
    r.uvAnimation.xTile = r.uvAnimation.yTile = 1;

    // Horizontal squares lie in the X–Z plane.
    r.stretchParticles = ParticleRenderer::kHorizontalBillboard;
    ps.resize(1);
    ps[0] = At(Vector3f::zero);
    r.BuildQuads(ps, Unlimited(), v);
    EXPECT_EQ(v[0].position, Vector3f(-0.5f, 0, 0.5f));
    EXPECT_EQ(v[1].position, Vector3f(0.5f, 0, 0.5f));
    EXPECT_EQ(v[2].position, Vector3f(0.5f, 0, -0.5f));
    EXPECT_EQ(v[3].position, Vector3f(-0.5f, 0, -0.5f));

    // A mode outside 0–5 draws billboards.
    r.stretchParticles = 11;
    ps[0] = At(Vector3f(0, 0, -10));
    r.BuildQuads(ps, Unlimited(), v);
    EXPECT_EQ(v[0].position, Vector3f(-0.5f, 0.5f, -10));
}

TEST_F(LegacyTest, TheSortGivesTheGnomeSortsOrder)
{
    RandomGenerator random(9);
    // Random keys, keys already in order, keys in reverse, and only three different keys, where
    // there are so many ties that stability decides the order.
    for (int kind = 0; kind < 4; ++kind)
    {
        ParticleArray ps;
        std::vector<float> keys;
        std::vector<int> ids;
        for (int i = 0; i < 300; ++i)
        {
            float z = kind == 0   ? random.RangeFloat(-50, 50)
                      : kind == 1 ? float(i)
                      : kind == 2 ? float(-i)
                                  : float(i % 3);
            Particle p = At(Vector3f(0, 0, z));
            p.size = float(i); // identifies the particle
            ps.push_back(p);
            keys.push_back(z);
            ids.push_back(i);
        }
        GnomeSort(keys, ids);
        // With the identity matrix the sort key is just z, the value given to the gnome sort.
        ParticleRenderer::SortParticles(ps, Matrix4x4f::identity);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(int(ps[size_t(i)].size), ids[size_t(i)]) << kind << " " << i;
    }
}

namespace
{
// Runs f once one by one and once eight wide (where the processor has it), restoring the default.
template <class F> void BothPaths(F f)
{
    // The flag passed to f also serves as an index for its results, 0 for one by one and 1 for
    // wide. A failed ASSERT inside f only leaves f, so the setting is restored all the same.
    const bool wide = LegacyParticleWidePaths();
    SetLegacyParticleWidePaths(false);
    f(false);
    SetLegacyParticleWidePaths(true);
    f(true);
    SetLegacyParticleWidePaths(wide);
}

void SetBits(ColorRGBA32& c, UInt32 bits)
{
    c = ColorRGBA32(UInt8(bits), UInt8(bits >> 8), UInt8(bits >> 16), UInt8(bits >> 24));
}

// Particles with the values that tell arithmetic orders apart: signed zeros (positions that stay at ±0
// mark the bounds), NaN and infinite values, energies that run out exactly, start energies of 0, −0 and
// below 0.
ParticleArray AwkwardParticles(size_t count, UInt32 seed)
{
    RandomGenerator r(seed);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    ParticleArray ps;
    for (size_t i = 0; i < count; ++i)
    {
        Particle p;
        p.position = Vector3f(r.RangeFloat(-5, 5), r.RangeFloat(-5, 5), r.RangeFloat(-5, 5));
        p.velocity = Vector3f(r.RangeFloat(-3, 3), r.RangeFloat(-3, 3), r.RangeFloat(-3, 3));
        p.size = r.RangeFloat(0.1f, 2.0f);
        p.rotation = 0.0f;
        p.angularVelocity = r.RangeFloat(-1, 1);
        p.startEnergy = r.RangeFloat(0.5f, 3.0f);
        p.energy = r.RangeFloat(0.0f, p.startEnergy);
        SetBits(p.color, r.Next());
        // 13 shares no factor with 8 or 16, so in a long array each special case passes through
        // every position of a wide batch.
        switch (i % 13)
        {
        case 1:
            p.energy = 0.1f;
            break; // dies at a delta of 0.1
        case 2:
            p.position = Vector3f(-0.0f, 0.0f, -0.0f), p.velocity = Vector3f(-0.0f, 0.0f, -0.0f);
            break;
        case 3:
            p.position = Vector3f(0.0f, -0.0f, 0.0f), p.velocity = Vector3f(0.0f, -0.0f, 0.0f);
            break;
        case 4:
            p.startEnergy = 0.0f;
            break;
        case 5:
            p.startEnergy = i % 2 ? -0.0f : -1.0f;
            break;
        case 6:
            p.energy = nan;
            break;
        case 7:
            p.position.y = nan, p.velocity.z = inf;
            break;
        case 8:
            // Speeds too small for a normal float: a path that flushes such values to zero would
            // give other bits.
            p.velocity = Vector3f(1e-40f, -1e-41f, 0.0f), p.size = -0.0f;
            break;
        case 9:
            // As a float this colour is a NaN, so a path that sends it through float arithmetic
            // could alter its bits; it has to be copied as it is.
            SetBits(p.color, 0x7FC00001u), p.startEnergy = nan;
            break;
        default:
            break;
        }
        ps.push_back(p);
    }
    return ps;
}
} // namespace

namespace
{
void ExpectTheAnimatorsOneByOneBits()
{
    struct Case
    {
        size_t count;
        Vector3f random;
        bool color;
        Vector3f axis;
        float delta;
    };
    // The counts cover none, fewer than eight, exactly eight, eight with a remainder, and long
    // arrays. Random forces, colour animation and the axis are on in some cases and off in others,
    // and -0 is tried as a random force of zero.
    const Case cases[] = {
        {0, Vector3f::zero, true, Vector3f::zero, 0.1f},
        {7, Vector3f::zero, true, Vector3f(0.1f, 0, 0), 0.1f},
        {8, Vector3f(0.5f, 0, 0), true, Vector3f::zero, 0.1f},
        {13, Vector3f::zero, false, Vector3f(0.3f, -0.2f, 0.1f), 0.1f},
        {64, Vector3f(0, 0, 0.3f), true, Vector3f(0.3f, -0.2f, 0.1f), 0.1f},
        {200, Vector3f::zero, true, Vector3f(0.01f, 0.02f, -0.5f), 0.1f},
        {200, Vector3f(1, 2, 3), true, Vector3f(0.01f, 0.02f, -0.5f), 0.1f},
        {203, Vector3f(-0.0f, 0, 0), true, Vector3f::zero, 0.0f},
        {1000, Vector3f::zero, true, Vector3f(0, 0.4f, 0), 1.0f / 30.0f},
        {300, Vector3f::zero, true, Vector3f(0, 0.4f, 0), 1.2f}, // most die, many in a row
    };
    for (const Case& c : cases)
    {
        LegacyAnimatorStep step;
        step.deltaTime = c.delta;
        step.damping = 0.97f;
        step.growth = 1.01f;
        step.axis = c.axis;
        step.force = Vector3f(0, -0.3f, 0.01f);
        step.random = c.random;
        const UInt32 table[5] = {0x0A00FF10u, 0xB4FF2080u, 0xFF0000FFu, 0xB412FF40u, 0x0AFFFFFFu};
        for (int k = 0; k < 5; ++k)
            SetBits(step.colors[k], table[k]);
        step.animateColor = c.color;
        ParticleArray results[2];
        Vector3f bounds[2][2];
        RandomGenerator generators[2];
        BothPaths(
            [&](bool wide)
            {
                results[wide] = AwkwardParticles(c.count, UInt32(c.count) + 11);
                generators[wide] = RandomGenerator(4);
                // Inverted infinite bounds, so that the first position becomes both minimum and
                // maximum.
                bounds[wide][0] = Vector3f::infinityVec;
                bounds[wide][1] = -Vector3f::infinityVec;
                AnimateLegacyParticles(results[wide], step, generators[wide], bounds[wide][0],
                                       bounds[wide][1]);
            });
        ASSERT_EQ(results[0].size(), results[1].size()) << c.count;
        // Some particles have to die, or removal would not be tested. For a count of 0 the added 1
        // turns this into 0 < 1.
        EXPECT_LT(results[0].size(), c.count + (c.count == 0));
        // Comparing memory tells 0 from -0 and accepts a NaN that has the same bits, which ==
        // would not. An empty array is passed over, as its data() may be null.
        EXPECT_TRUE(results[0].empty() || std::memcmp(results[0].data(), results[1].data(),
                                                      results[0].size() * sizeof(Particle)) == 0)
            << c.count;
        EXPECT_EQ(0, std::memcmp(bounds[0], bounds[1], sizeof(bounds[0]))) << c.count;
        // Equal generator state means that both paths took the same number of draws.
        EXPECT_EQ(0, std::memcmp(&generators[0], &generators[1], sizeof(RandomGenerator))) << c.count;
    }
}
} // namespace

TEST(LegacyWidePaths, TheAnimatorGivesTheOneByOneBits)
{
    ExpectTheAnimatorsOneByOneBits();
}

TEST(LegacyWidePaths, EveryStoredNaNIsTheOneQuietNaN)
{
    // NaNs of both signs meet in every sum and product: whichever the arithmetic carries, one comes out.
    auto bits = [](UInt32 b)
    {
        float f;
        std::memcpy(&f, &b, 4);
        return f;
    };
    // Two NaNs with different signs and payloads, so a result that is merely passed through shows
    // which one it came from.
    const float negative = bits(0xFFC00000u), positive = bits(0x7FC00001u);
    LegacyAnimatorStep step;
    step.deltaTime = 0.5f;
    step.damping = positive;
    step.growth = negative;
    step.axis = Vector3f(negative, positive, negative);
    step.force = Vector3f(positive, negative, positive);
    step.random = Vector3f::zero;
    step.animateColor = false;
    // A single particle, one batch of eight, two of eight or one of sixteen, and sixteen with five
    // left over.
    for (size_t count : {size_t(1), size_t(8), size_t(16), size_t(21)})
        BothPaths(
            [&](bool wide)
            {
                ParticleArray ps;
                ps.resize(count);
                for (Particle& p : ps)
                {
                    p.position = Vector3f(negative, positive, negative);
                    p.velocity = Vector3f(positive, negative, positive);
                    p.size = positive;
                    p.rotation = negative;
                    p.angularVelocity = positive;
                    // Finite, unlike the other fields: 1 - 0.5 leaves every particle alive, so the
                    // count stays the same.
                    p.energy = p.startEnergy = 1.0f;
                    p.color = ColorRGBA32(1, 2, 3, 4);
                }
                RandomGenerator random(4);
                Vector3f lo = Vector3f::infinityVec, hi = -Vector3f::infinityVec;
                AnimateLegacyParticles(ps, step, random, lo, hi);
                ASSERT_EQ(count, ps.size());
                for (const Particle& p : ps)
                {
                    const float fields[8] = {p.position.x, p.position.y, p.position.z, p.velocity.x,
                                             p.velocity.y, p.velocity.z, p.size,       p.rotation};
                    for (float f : fields)
                    {
                        UInt32 b;
                        std::memcpy(&b, &f, 4);
                        // The bits are compared because NaN never equals anything, itself
                        // included.
                        EXPECT_EQ(0x7FC00000u, b) << count << (wide ? " wide" : " one by one");
                    }
                }
            });
}

TEST(LegacyWidePaths, TheAnimatorEightWideGivesTheOneByOneBitsWhereSixteenWideRuns)
{
    if (!LegacyParticleSixteenWidePaths())
        GTEST_SKIP() << "no sixteen-wide path on this processor";
    // With sixteen off, the wide path works eight at a time. The setting is global, so it is
    // turned on again below.
    SetLegacyParticleSixteenWidePaths(false);
    ExpectTheAnimatorsOneByOneBits();
    SetLegacyParticleSixteenWidePaths(true);
}

TEST(LegacyWidePaths, ABoundOfZeroKeepsTheSignOfItsFirstParticle)
{
    // Zeros of both signs at the minimum: the first one's sign stays, eight wide as one by one. (A speed
    // of ±1e-45 keeps the sign of a zero position through the step.)
    for (const float first : {0.0f, -0.0f})
    {
        ParticleArray ps;
        for (int i = 0; i < 20; ++i)
        {
            // Nine ones come first, so the first zero is at index 9, inside the second batch of
            // eight, and zeros with the opposite sign in x follow it. Taking the minimum lane by
            // lane could end with one of those.
            const Vector3f p = i < 9    ? Vector3f(1, 1, 1)
                               : i == 9 ? Vector3f(first, first, first)
                                        : Vector3f(-first, 0, 0);
            const Vector3f v(std::copysign(1e-45f, p.x), std::copysign(1e-45f, p.y),
                             std::copysign(1e-45f, p.z));
            ps.push_back(Particle{p, v, 1, 0, 0, 5, 5, {}});
        }
        LegacyAnimatorStep step;
        step.deltaTime = 0.1f;
        BothPaths(
            [&](bool wide)
            {
                ParticleArray copy = ps;
                RandomGenerator g(1);
                Vector3f lo = Vector3f::infinityVec, hi = -Vector3f::infinityVec;
                AnimateLegacyParticles(copy, step, g, lo, hi);
                EXPECT_EQ(std::signbit(lo.x), std::signbit(first)) << wide;
                EXPECT_EQ(std::signbit(lo.y), std::signbit(first)) << wide;
                EXPECT_EQ(hi.x, 1.0f) << wide;
            });
    }
}

namespace
{
void ExpectTheBillboardsOneByOneBits()
{
    Matrix4x4f view;
    view.SetTRS(Vector3f(1, -2, -30), Quaternionf(0.1f, 0.7f, -0.2f, 0.68f), Vector3f::one);
    struct Case
    {
        size_t count;
        int rotated; // index of the first rotated particle, -1 for none
        int mode;
        float sizeScale, sizeOffset;
    };
    // 67 particles with the first rotation at index 29 make the change from plain to rotated fall
    // inside a batch of eight, between 24 and 31. The horizontal mode does not use the wide helper
    // and must be unaffected by the switch.
    const Case cases[] = {
        {5, -1, ParticleRenderer::kBillboard, 0.0f, 1e30f},
        {64, -1, ParticleRenderer::kBillboard, -0.05f, 0.0f},
        {67, 29, ParticleRenderer::kSortedBillboard, 0.0f, 0.8f},
        {40, 0, ParticleRenderer::kBillboard, -0.05f, 0.0f},
        {40, 15, ParticleRenderer::kHorizontalBillboard, 0.0f, 1e30f},
    };
    GameObject* go = CreateGameObjectWithComponents("Quads", "Transform", "ParticleRenderer", nullptr);
    ParticleRenderer& r = *go->QueryComponent<ParticleRenderer>();
    for (const Case& c : cases)
    {
        ParticleArray ps = AwkwardParticles(c.count, 5);
        if (c.rotated >= 0)
            ps[size_t(c.rotated)].rotation = 0.3f;
        r.stretchParticles = c.mode;
        LegacyParticleDrawParams params;
        params.particleToView = view;
        params.sizeScale = c.sizeScale;
        params.sizeOffset = c.sizeOffset;
        std::vector<LegacyParticleVertex> out[2];
        BothPaths(
            [&](bool wide)
            {
                out[wide].assign(c.count * 4, LegacyParticleVertex{});
                r.BuildQuads(ps, params, out[wide].data());
            });
        // A vertex is 36 bytes of fields without padding, so comparing memory compares only
        // values.
        EXPECT_EQ(0, std::memcmp(out[0].data(), out[1].data(), c.count * 4 * sizeof(LegacyParticleVertex)))
            << c.count << " " << c.rotated;
    }
    DestroyObjectHighLevel(go);
}
} // namespace

TEST(LegacyWidePaths, BillboardsGiveTheOneByOneBits)
{
    ExpectTheBillboardsOneByOneBits();
}

TEST(LegacyWidePaths, BillboardsEightWideGiveTheOneByOneBitsWhereSixteenWideRuns)
{
    if (!LegacyParticleSixteenWidePaths())
        GTEST_SKIP() << "no sixteen-wide path on this processor";
    SetLegacyParticleSixteenWidePaths(false);
    ExpectTheBillboardsOneByOneBits();
    SetLegacyParticleSixteenWidePaths(true);
}

TEST(LegacyWidePaths, SkippingDrawsEqualsDrawing)
{
    for (const UInt32 seed : {0u, 2u, 0xDEADBEEFu})
        for (const uint64_t n :
             {uint64_t(0), uint64_t(1), uint64_t(255), uint64_t(256), uint64_t(48750), uint64_t(1) << 20 | 3})
        {
            // One generator draws n times, the other jumps; 255 and 256 lie on either side of a
            // byte's range, and the last count is 1048579.
            RandomGenerator drawn(seed), skipped(seed);
            for (uint64_t i = 0; i < n; ++i)
                drawn.Next();
            skipped.Skip(n);
            EXPECT_EQ(drawn.Next(), skipped.Next()) << seed << " " << n;
            EXPECT_EQ(0, std::memcmp(&drawn, &skipped, sizeof(RandomGenerator))) << seed << " " << n;
        }
}

void LegacyTest::ExpectTheEllipsoidsOneByOneBits()
{
    struct Case
    {
        bool rndRotation;
        float minRange;
        bool world;
        float rate;
    };
    const Case cases[] = {{false, 0.0f, true, 260.0f},
                          {true, 0.5f, true, 1290.0f},
                          {false, 1.0f, false, 4010.0f},
                          {true, 0.0f, true, 30.0f}};
    // The frame's delta (0.1 s) comes from the time manager.
    TimeManager* time = Object::Produce<TimeManager>();
    SetManagerInContext(ManagerContext::kTimeManager, time);
    time->SetTime(1.0);
    time->SetTime(1.1);
    ASSERT_NEAR(time->GetDeltaTime(), 0.1f, 1e-6f);
    for (const Case& c : cases)
    {
        std::vector<Particle> particles[2];
        MinMaxAABB boxes[2];
        RandomGenerator generators[2];
        BothPaths(
            [&](bool wide)
            {
                // Both passes must start from the same generator state, and each gets a new
                // emitter, so no particles or carried fractions come over from the first.
                ParticleEmitter::ResetRandomGenerators();
                EllipsoidParticleEmitter& e = MakeEmitter(false, Vector3f(1, 2, 3));
                Transform& t = *e.GetGameObject().QueryComponent<Transform>();
                t.SetRotation(Quaternionf(0.2f, -0.5f, 0.1f, 0.84f));
                e.useWorldSpace = c.world;
                e.rndRotation = c.rndRotation;
                e.minEmitterRange = c.minRange;
                e.minEmission = e.maxEmission = c.rate;
                e.minEnergy = 0.5f;
                e.maxEnergy = 20.0f;
                e.minSize = 0.1f;
                e.maxSize = 0.7f;
                e.ellipsoid = Vector3f(3, 0.5f, 1);
                e.rndVelocity = Vector3f(1, -2, 0.5f);
                e.localVelocity = Vector3f(0, 1, 0);
                e.worldVelocity = Vector3f(0.5f, 0, 0);
                e.tangentVelocity = Vector3f(1, 2, 3);
                e.angularVelocity = 45.0f;
                e.rndAngularVelocity = 90.0f;
                for (int frame = 0; frame < 3; ++frame)
                {
                    // The emitter moves every frame, so that the spread along its path and the
                    // inherited velocity take part as well.
                    t.SetPosition(Vector3f(1.0f + float(frame), 2, 3.0f - 0.5f * float(frame)));
                    e.TimedEmit(0.1f);
                }
                particles[wide].assign(e.GetParticles().begin(), e.GetParticles().end());
                boxes[wide] = e.GetPrivateInfo().aabb;
                generators[wide] = ParticleEmitter::GetEllipsoidRandom();
            });
        ASSERT_EQ(particles[0].size(), particles[1].size());
        // Three steps of 0.1 s give about 0.3 of the rate: 78 particles at 260. The bound of 0.2,
        // here 52, leaves room for rounding but rules out empty results.
        ASSERT_GT(particles[0].size(), size_t(c.rate * 0.2f));
        EXPECT_EQ(
            0, std::memcmp(particles[0].data(), particles[1].data(), particles[0].size() * sizeof(Particle)))
            << c.rate;
        EXPECT_EQ(0, std::memcmp(&boxes[0], &boxes[1], sizeof(MinMaxAABB))) << c.rate;
        EXPECT_EQ(0, std::memcmp(&generators[0], &generators[1], sizeof(RandomGenerator))) << c.rate;
    }
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(time);
}

TEST_F(LegacyTest, TheEllipsoidGivesTheOneByOneBits)
{
    ExpectTheEllipsoidsOneByOneBits();
}

TEST_F(LegacyTest, TheEllipsoidEightWideGivesTheOneByOneBitsWhereSixteenWideRuns)
{
    // Without sixteen-wide support the test above has already run eight wide, if wide at all, so
    // this one is skipped.
    if (!LegacyParticleSixteenWidePaths())
        GTEST_SKIP() << "no sixteen-wide path on this processor";
    SetLegacyParticleSixteenWidePaths(false);
    ExpectTheEllipsoidsOneByOneBits();
    SetLegacyParticleSixteenWidePaths(true);
}
