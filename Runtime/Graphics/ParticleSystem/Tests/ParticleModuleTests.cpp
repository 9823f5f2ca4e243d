#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace
{
void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMMCScalar;
    curve.scalar = value;
    curve.BuildCurves();
}
} // namespace

TEST(InitialModule, ClampsAndSeeds)
{
    InitialModule m;
    m.GetLifeTimeCurve().scalar = 0.01f;
    m.GetSizeCurve().scalar = -2.0f;
    m.SetMaxNumParticles(-5);
    m.CheckConsistency();
    EXPECT_FLOAT_EQ(m.GetLifeTimeCurve().scalar, 0.05f);
    EXPECT_EQ(m.GetSizeCurve().scalar, 0.0f);
    EXPECT_EQ(m.GetMaxNumParticles(), 0);

    // Seed 0 takes the next counter value; the same seed gives the same draws.
    ParticleSystemSettings zero;
    InitialModule a, b;
    a.ResetSeed(zero);
    b.ResetSeed(zero);
    EXPECT_EQ(b.GetRandom().x, a.GetRandom().x + 1);
    ParticleSystemSettings seven;
    seven.randomSeed = 7;
    InitialModule c, d;
    c.ResetSeed(seven);
    d.ResetSeed(seven);
    EXPECT_EQ(c.GetRandom().x, 7u);
    EXPECT_EQ(c.GetRandom().Next(), d.GetRandom().Next());
}

TEST(InitialModule, StartsParticlesAndAppliesGravity)
{
    ParticleSystemSettings settings;
    settings.randomSeed = 3;
    ParticlePlaybackState state;
    InitialModule m;
    m.ResetSeed(settings);
    SetConstant(m.GetSizeCurve(), 2.0f);
    SetConstant(m.GetLifeTimeCurve(), 4.0f);
    SetConstant(m.GetRotationCurve(), 0.5f);
    ParticleSystemParticles ps;
    ps.AddAxisOfRotation();
    ps.Resize(2);
    Matrix4x4f emitter;
    emitter.SetTR(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f::yAxis, float(M_PI) / 2));
    m.Start(settings, state, ps, emitter, 0, 1.0f);
    RandomGenerator expected(3);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(ps.randomValue[i], expected.GetFloat());
        EXPECT_EQ(ps.position[i], Vector3f(1, 2, 3));
        EXPECT_NEAR(ps.velocity[i].x, 1.0f, 1e-6f);
        EXPECT_NEAR(ps.velocity[i].z, 0.0f, 1e-6f);
        EXPECT_EQ(ps.size[i], 2.0f);
        EXPECT_EQ(ps.lifetime[i], 4.0f);
        EXPECT_EQ(ps.startLifetime[i], 4.0f);
        EXPECT_EQ(ps.rotation[i], 0.5f);
        EXPECT_EQ(ps.axisOfRotation[i], Vector3f::zAxis);
    }

    // Gravity (0, −9.81, 0) times the modifier, turned into the emitter's space when simulating locally.
    m.SetGravityModifier(2.0f);
    ps.animatedVelocity[0] = Vector3f(5, 5, 5);
    ps.velocity[0] = Vector3f::zero;
    settings.moveWithTransform = false;
    m.Update(settings, state, ps, 0, 1, 0.5f);
    EXPECT_NEAR(ps.velocity[0].y, -9.81f, 1e-5f);
    EXPECT_EQ(ps.animatedVelocity[0], Vector3f::zero);
    settings.moveWithTransform = true;
    state.localToWorld.SetTR(Vector3f::zero, AxisAngleToQuaternion(Vector3f::zAxis, float(M_PI) / 2));
    const Vector3f g = m.GetGravity(settings, state);
    EXPECT_NEAR(g.x, -19.62f, 1e-4f);
    EXPECT_NEAR(g.y, 0.0f, 1e-4f);
}

TEST(MotionModules, VelocityAndForceFollowTheirExamples)
{
    ParticleSystemSettings settings;
    settings.moveWithTransform = false; // world space
    ParticlePlaybackState state;
    state.localToWorld.SetTR(Vector3f::zero, AxisAngleToQuaternion(Vector3f::xAxis, float(M_PI) / 2));
    ParticleSystemParticles ps;
    FillParticles(ps, 2);
    VelocityModule velocity;
    SetConstant(velocity.GetX(), 0.0f);
    SetConstant(velocity.GetY(), 1.0f);
    SetConstant(velocity.GetZ(), 0.0f);
    velocity.Update(settings, state, ps, 0, 2);
    EXPECT_NEAR(ps.animatedVelocity[1].y, 0.0f, 1e-6f);
    EXPECT_NEAR(ps.animatedVelocity[1].z, 1.0f, 1e-6f);

    ForceModule force;
    SetConstant(force.GetX(), 0.0f);
    SetConstant(force.GetY(), -10.0f);
    SetConstant(force.GetZ(), 0.0f);
    force.SetInWorldSpace(true);
    force.Update(settings, state, ps, 0, 2, 0.02f);
    EXPECT_NEAR(ps.velocity[0].y, -0.2f, 1e-6f);

    // Random forces change every step with randomizePerFrame.
    MinMaxCurve& x = force.GetX();
    x.minMaxState = kMMCTwoConstants;
    x.scalar = 1.0f;
    x.maxCurve.GetKey(0).value = 1.0f;
    x.minCurve.GetKey(0).value = -1.0f;
    force.SetRandomizePerFrame(true);
    ps.velocity[0] = Vector3f::zero;
    force.Update(settings, state, ps, 0, 1, 1.0f);
    const float first = ps.velocity[0].x;
    ps.velocity[0] = Vector3f::zero;
    force.Update(settings, state, ps, 0, 1, 1.0f);
    EXPECT_NE(first, ps.velocity[0].x);
}

TEST(MotionModules, ClampVelocityDampensTheExcess)
{
    ParticleSystemParticles ps;
    FillParticles(ps, 2);
    ClampVelocityModule clamp;
    SetConstant(clamp.GetMagnitude(), 2.0f);
    clamp.SetDampen(1.0f);
    ps.velocity[0] = Vector3f(5, 0, 0);
    clamp.Update(ps, 0, 2);
    EXPECT_FLOAT_EQ(ps.velocity[0].x, 2.0f);
    EXPECT_EQ(ps.velocity[1], Vector3f::zero); // at rest stays at rest

    clamp.SetDampen(0.5f);
    ps.velocity[0] = Vector3f(5, 0, 0);
    clamp.Update(ps, 0, 1);
    EXPECT_FLOAT_EQ(ps.velocity[0].x, 3.5f);
    clamp.Update(ps, 0, 1);
    EXPECT_FLOAT_EQ(ps.velocity[0].x, 2.75f);

    clamp.SetSeparateAxis(true);
    clamp.SetDampen(1.0f);
    SetConstant(clamp.GetX(), 2.0f);
    SetConstant(clamp.GetY(), 2.0f);
    SetConstant(clamp.GetZ(), 2.0f);
    ps.velocity[0] = Vector3f(-5, 1, 0);
    clamp.Update(ps, 0, 1);
    EXPECT_EQ(ps.velocity[0], Vector3f(-2, 1, 0));

    clamp.SetDampen(3.0f);
    clamp.GetX().scalar = -1.0f;
    clamp.CheckConsistency();
    clamp.Update(ps, 0, 1);
    EXPECT_EQ(ps.velocity[0].x, 0.0f); // limit raised to 0, dampen kept at 1
}

TEST(MotionModules, RotationModulesAddAngularVelocity)
{
    ParticleSystemParticles ps;
    FillParticles(ps, 2);
    RotationModule rotation;
    SetConstant(rotation.GetCurve(), 3.0f);
    rotation.Update(ps, 0, 2);
    EXPECT_FLOAT_EQ(ps.angularVelocity[1], 3.0f);

    RotationBySpeedModule bySpeed;
    bySpeed.GetCurve().scalar = 1.0f;
    bySpeed.GetCurve().minMaxState = kMMCCurve;
    bySpeed.GetCurve().maxCurve.GetKey(0).value = 4.0f; // 4 at slow speeds, 1 at fast
    bySpeed.GetCurve().BuildCurves();
    bySpeed.GetRange().x = 5.0f;
    bySpeed.GetRange().y = 5.0f;
    bySpeed.CheckConsistency();
    EXPECT_FLOAT_EQ(bySpeed.GetRange().y, 5.001f);
    ps.velocity[0] = Vector3f(1, 0, 0);
    ps.angularVelocity[0] = 0.0f;
    bySpeed.Update(ps, 0, 1);
    EXPECT_NEAR(ps.angularVelocity[0], 4.0f, 1e-5f);
}

TEST(AppearanceModules, ColourSizeAndSheetFollowTheirExamples)
{
    ParticleSystemParticles ps;
    FillParticles(ps, 1);
    ps.lifetime[0] = 0.5f;
    ColorModule color;
    ColorRGBA32 c[1] = {ColorRGBA32(200, 100, 50, 255)};
    color.Update(ps, c);
    EXPECT_EQ(c[0], ColorRGBA32(200, 100, 50, 255));
    color.GetGradient().maxColor = ColorRGBA32(128, 128, 128, 128);
    color.Update(ps, c);
    EXPECT_EQ(c[0], ColorRGBA32(100, 50, 25, 128));

    SizeModule size;
    size.GetCurve().scalar = -0.5f;
    size.GetCurve().BuildCurves();
    float s[1] = {3.0f};
    size.Update(ps, s);
    EXPECT_EQ(s[0], 0.0f);

    SizeBySpeedModule sizeBySpeed;
    sizeBySpeed.GetRange().x = 2.0f;
    sizeBySpeed.GetRange().y = 1.0f;
    sizeBySpeed.CheckConsistency();
    EXPECT_FLOAT_EQ(sizeBySpeed.GetRange().x, 0.999f);
    ColorBySpeedModule colorBySpeed;
    colorBySpeed.GetRange().x = 3.0f;
    colorBySpeed.GetRange().y = 3.0f;
    colorBySpeed.CheckConsistency();
    EXPECT_FLOAT_EQ(colorBySpeed.GetRange().x, 2.999f);

    struct Case
    {
        float cycles;
        float expected;
    };
    for (const Case cyc : {Case{2.7f, 2.0f}, Case{0.5f, 1.0f}, Case{-3.0f, 1.0f}})
    {
        UVModule uv;
        uv.SetCycles(cyc.cycles);
        uv.CheckConsistency();
        EXPECT_EQ(uv.GetCycles(), cyc.expected);
    }
    UVModule clampRow;
    clampRow.SetTiles(2, 3);
    clampRow.SetRowIndex(5);
    clampRow.CheckConsistency();
    EXPECT_EQ(clampRow.GetRowIndex(), 2);

    // 4 × 2 tiles, single row 1 without random rows: frames 4 to 7.
    UVModule uv;
    uv.SetEnabled(true);
    uv.SetTiles(4, 2);
    uv.SetAnimationType(1);
    uv.SetRowIndex(1);
    uv.SetRandomRow(false);
    uv.GetCurve().minMaxState = kMMCCurve;
    uv.GetCurve().maxCurve.GetKey(0).value = 0.0f; // frame over time 0 → 1 linear
    uv.GetCurve().maxCurve.GetKey(0).outSlope = 1.0f;
    uv.GetCurve().maxCurve.GetKey(1).inSlope = 1.0f;
    uv.CheckConsistency();
    ParticleSystemParticles ages;
    FillParticles(ages, 4);
    float frame[4];
    for (int i = 0; i < 4; ++i)
        ages.lifetime[size_t(i)] = 1.0f - 0.25f * float(i) - 0.01f;
    uv.Update(ages, frame);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_GE(frame[i], 0.5f);
        EXPECT_LT(frame[i], 1.0f);
    }
    EXPECT_LT(frame[0], frame[3]);

    // A constant of 1 with one cycle wraps to the first frame.
    UVModule wrap;
    wrap.GetCurve().scalar = 1.0f;
    wrap.CheckConsistency();
    float f[1];
    wrap.Update(ps, f);
    EXPECT_EQ(f[0], 0.0f);
}

TEST(ShapeModule, ClampsAndPlacesPrimitiveShapes)
{
    ShapeModule clampMesh;
    clampMesh.SetType(9);
    clampMesh.SetRadius(-4.0f);
    clampMesh.SetPlacementMode(7);
    clampMesh.CheckConsistency();
    EXPECT_EQ(clampMesh.GetType(), ShapeModule::kMesh);
    EXPECT_EQ(clampMesh.GetPlacementMode(), ShapeModule::kTriangle);
    EXPECT_EQ(clampMesh.GetRadius(), -4.0f);
    ShapeModule clampSphere;
    clampSphere.SetType(-2);
    clampSphere.SetRadius(0.0f);
    clampSphere.CheckConsistency();
    EXPECT_EQ(clampSphere.GetType(), ShapeModule::kSphere);
    EXPECT_FLOAT_EQ(clampSphere.GetRadius(), 0.01f);

    ParticleSystemSettings settings;
    ParticlePlaybackState state;
    auto emit = [&](ShapeModule& shape, ParticleSystemParticles& ps)
    {
        FillParticles(ps, 64);
        for (size_t i = 0; i < 64; ++i)
            ps.velocity[i] = Vector3f(0, 0, 2); // the initial module's speed
        shape.Start(settings, state, ps, Matrix4x4f::identity, 0);
    };
    ShapeModule cone;
    cone.SetAngle(0.0f);
    ParticleSystemParticles ps;
    emit(cone, ps);
    bool spread = false;
    for (size_t i = 0; i < 64; ++i)
    {
        EXPECT_NEAR(ps.velocity[i].z, 2.0f, 1e-5f);
        EXPECT_LE(Magnitude(ps.position[i]), 1.0f + 1e-5f);
        spread |= ps.position[i].x != 0.0f;
    }
    EXPECT_TRUE(spread);
    cone.SetAngle(90.0f);
    emit(cone, ps);
    for (size_t i = 0; i < 64; ++i)
        EXPECT_NEAR(ps.velocity[i].z, 0.0f, 1e-5f);

    ShapeModule box;
    box.SetType(ShapeModule::kBox);
    box.SetBox(Vector3f(2, 4, 0));
    emit(box, ps);
    for (size_t i = 0; i < 64; ++i)
    {
        EXPECT_EQ(ps.position[i].z, 0.0f);
        EXPECT_LE(std::fabs(ps.position[i].y), 2.0f);
        EXPECT_EQ(ps.velocity[i], Vector3f(0, 0, 2));
    }

    ShapeModule hemisphere;
    hemisphere.SetType(ShapeModule::kHemiSphere);
    hemisphere.SetRandomDirection(true);
    emit(hemisphere, ps);
    for (size_t i = 0; i < 64; ++i)
    {
        EXPECT_GE(ps.position[i].z, 0.0f);
        EXPECT_NEAR(Magnitude(ps.velocity[i]), 2.0f, 1e-4f); // the speed stays, the direction is random
    }

    // The same seed places the same way.
    ParticleSystemSettings seeded;
    seeded.randomSeed = 11;
    ShapeModule a, b;
    a.SetType(ShapeModule::kSphere);
    b.SetType(ShapeModule::kSphere);
    a.AwakeFromLoad(nullptr, seeded);
    b.AwakeFromLoad(nullptr, seeded);
    ParticleSystemParticles pa, pb;
    emit(a, pa);
    emit(b, pb);
    EXPECT_EQ(pa.position, pb.position);
}

TEST(ShapeModule, EmitsFromMeshTrianglesByArea)
{
    ParticleWorld world;
    Mesh* mesh = Object::Produce<Mesh>();
    // Two triangles of area 3 and 1.
    const Vector3f vertices[] = {{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {10, 0, 0}, {11, 0, 0}, {10, 2, 0}};
    mesh->SetVertices(vertices, 6);
    const uint16_t triangles[] = {3, 4, 5, 0, 1, 2};
    ASSERT_TRUE(mesh->SetTrianglesShort(triangles, 6, 0, false));
    ParticleSystem& system = world.MakeSystem();
    ShapeModule& shape = system.GetShapeModule();
    shape.SetType(ShapeModule::kMesh);
    shape.SetPlacementMode(ShapeModule::kTriangle);
    shape.SetMesh(mesh->GetInstanceID());
    shape.UpdateMeshLink(&system);
    ASSERT_EQ(shape.GetTriangleTable().size(), 2u);
    EXPECT_FLOAT_EQ(shape.GetTriangleTable()[0].area, 3.0f);
    EXPECT_FLOAT_EQ(shape.GetTotalArea(), 4.0f);

    ParticleSystemParticles ps;
    FillParticles(ps, 4000);
    ParticleSystemSettings settings;
    ParticlePlaybackState state;
    shape.Start(settings, state, ps, Matrix4x4f::identity, 0);
    int large = 0;
    for (size_t i = 0; i < ps.GetCount(); ++i)
        large += ps.position[i].x < 5.0f ? 1 : 0;
    EXPECT_NEAR(large / 4000.0, 0.75, 0.03);

    // Fewer vertices than the triangles name: those triangles are not entered (the mesh tells its users).
    mesh->SetVertices(vertices, 4);
    ASSERT_EQ(shape.GetTriangleTable().size(), 1u);
    EXPECT_FLOAT_EQ(shape.GetTotalArea(), 3.0f);

    // An empty table leaves the particles where they were.
    mesh->SetVertices(vertices, 2);
    EXPECT_TRUE(shape.GetTriangleTable().empty());
    FillParticles(ps, 8);
    for (size_t i = 0; i < 8; ++i)
        ps.position[i] = Vector3f(7, 7, 7);
    shape.Start(settings, state, ps, Matrix4x4f::identity, 0);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(ps.position[i], Vector3f(7, 7, 7));

    // A deleted mesh is forgotten.
    DestroySingleObject(mesh);
    EXPECT_EQ(shape.GetCachedMesh(), nullptr);
}

namespace
{
// Particles whose velocities, ages and random values reach the edges of the module arithmetic: zero and
// signed zeros, lengths below and above 1e-5, NaN and infinities, ages on both sides of a curve's split.
void FillEdgeParticles(ParticleSystemParticles& ps, size_t n)
{
    FillParticles(ps, n);
    const float inf = INFINITY, nan = NAN;
    const Vector3f velocities[] = {
        Vector3f(0, 0, 0),       Vector3f(-0.0f, 0, -0.0f), Vector3f(3e-6f, 0, 0), Vector3f(5, -2, 1),
        Vector3f(-40, 0.5f, 7),  Vector3f(nan, 1, 0),       Vector3f(inf, 0, 0),   Vector3f(1e-20f, 0, 0),
        Vector3f(0.3f, 0.4f, 0), Vector3f(1e19f, 1e19f, 0), Vector3f(-2, -2, -2)};
    const float starts[] = {1.0f, 2.0f, 0.5f, 3.0f, 1e-3f};
    for (size_t i = 0; i < n; ++i)
    {
        ps.velocity[i] = velocities[i % std::size(velocities)];
        ps.animatedVelocity[i] = Vector3f(0.25f * float(i % 3), -0.0f, i % 4 == 1 ? 1.0f : 0.0f);
        ps.startLifetime[i] = starts[i % std::size(starts)];
        ps.lifetime[i] = ps.startLifetime[i] * float((i * 7) % 11) / 10.0f;
        ps.randomValue[i] = float((i * 5) % 13) / 12.0f;
        ps.angularVelocity[i] = i % 2 ? -0.0f : 1.5f;
    }
}

template <class Channel> bool SameBits(const Channel& a, const Channel& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
}
} // namespace

// The modules work on groups of four particles where they can: over a range they give, bit for bit, what
// they give particle by particle.
TEST(MotionModules, GroupsOfFourGiveTheParticleByParticleBits)
{
    AnimationCurve threeKeys;
    const Keyframe keys[] = {Keyframe(0.0f, 1.0f, 0.0f, 0.5f), Keyframe(0.3f, 2.0f, 1.0f, -3.0f),
                             Keyframe(1.0f, -1.0f, 0.0f, 0.0f)};
    threeKeys.Assign(std::begin(keys), std::end(keys));
    // Flat curves have constant forms: their value at every finite age, the NaN of the others.
    AnimationCurve flat;
    const Keyframe flatKeys[] = {Keyframe(0.0f, 0.8f), Keyframe(1.0f, 0.8f)};
    flat.Assign(std::begin(flatKeys), std::end(flatKeys));
    bool flatShape = false;
    auto curveOf = [&](short state, float scalar)
    {
        MinMaxCurve c;
        c.maxCurve = flatShape ? flat : threeKeys;
        c.minCurve = c.maxCurve;
        for (int k = flatShape ? 0 : 1; k < 2; ++k)
            c.minCurve.GetKey(k).value = -4.0f;
        c.scalar = scalar;
        c.minMaxState = state;
        c.BuildCurves();
        return c;
    };
    for (const bool flatCurves : {false, true})
        for (const short state : {short(kMMCScalar), short(kMMCCurve), short(kMMCTwoCurves)})
            for (const size_t n : {size_t(4), size_t(11), size_t(64)})
            {
                flatShape = flatCurves;
                SCOPED_TRACE(testing::Message() << (flatShape ? "flat, " : "") << "state " << state << ", "
                                                << n << " particles");
                ClampVelocityModule clamp;
                clamp.GetMagnitude() = curveOf(state, 2.5f);
                ASSERT_TRUE(clamp.GetMagnitude().isOptimized);
                RotationModule rotation;
                rotation.GetCurve() = curveOf(state, 3.0f);
                RotationBySpeedModule bySpeed;
                bySpeed.GetCurve() = curveOf(state, -1.5f);
                bySpeed.GetRange().x = 0.5f;
                bySpeed.GetRange().y = 4.0f;
                for (const float dampen : {0.0f, 0.3f, 1.0f})
                {
                    clamp.SetDampen(dampen);
                    ParticleSystemParticles whole, single;
                    FillEdgeParticles(whole, n);
                    FillEdgeParticles(single, n);
                    if (flatShape)
                        for (ParticleSystemParticles* ps : {&whole, &single})
                        {
                            // Ages of NaN and of both infinities.
                            ps->startLifetime[1] = 0.0f;
                            ps->lifetime[1] = 0.0f;
                            ps->startLifetime[2] = 0.0f;
                            ps->lifetime[3] = -INFINITY;
                        }
                    clamp.Update(whole, 0, n);
                    rotation.Update(whole, 0, n);
                    bySpeed.Update(whole, 0, n);
                    for (size_t i = 0; i < n; ++i)
                    {
                        clamp.Update(single, i, i + 1);
                        rotation.Update(single, i, i + 1);
                        bySpeed.Update(single, i, i + 1);
                    }
                    EXPECT_TRUE(SameBits(whole.velocity, single.velocity)) << "dampen " << dampen;
                    EXPECT_TRUE(SameBits(whole.angularVelocity, single.angularVelocity))
                        << "dampen " << dampen;
                    EXPECT_TRUE(SameBits(whole.animatedVelocity, single.animatedVelocity));
                }
            }
}

// One step of the live particles runs the initial module, the motion modules and the integration in lane
// passes (four or eight particles, whatever the processor has) when every enabled module allows it: the
// buffer afterwards, the kills' order too, is bit for bit the one of the modules one by one.
TEST(MotionModules, LanePassesGiveTheModuleByModuleBits)
{
    RegisterParticleTestClasses();
    AnimationCurve threeKeys;
    const Keyframe keys[] = {Keyframe(0.0f, 1.0f, 0.0f, 0.5f), Keyframe(0.3f, 2.0f, 1.0f, -3.0f),
                             Keyframe(1.0f, -1.0f, 0.0f, 0.0f)};
    threeKeys.Assign(std::begin(keys), std::end(keys));
    auto setCurve = [&threeKeys](MinMaxCurve& c, short state, float scalar)
    {
        c.maxCurve = threeKeys;
        c.minCurve = threeKeys;
        c.minCurve.GetKey(1).value = -4.0f;
        c.scalar = scalar;
        c.minMaxState = state;
        c.BuildCurves();
    };
    auto setVector = [](MinMaxCurve* xyz[3], const Vector3f& v)
    {
        for (int k = 0; k < 3; ++k)
            SetConstant(*xyz[k], v[k]);
    };
    struct Case
    {
        const char* name;
        bool local;
        std::function<void(ParticleSystem&)> setUp;
        // Changes to the filled particles.
        std::function<void(ParticleSystemParticles&)> edit;
    };
    const Case cases[] = {
        {"gravity only, local", true,
         [](ParticleSystem& s) { s.GetInitialModule().SetGravityModifier(1.5f); }, {}},
        {"every motion module, world", false,
         [&](ParticleSystem& s)
         {
             s.GetInitialModule().SetGravityModifier(-0.5f);
             s.GetRotationModule().SetEnabled(true);
             setCurve(s.GetRotationModule().GetCurve(), kMMCCurve, 3.0f);
             VelocityModule& v = s.GetVelocityModule();
             v.SetEnabled(true);
             MinMaxCurve* vc[3] = {&v.GetX(), &v.GetY(), &v.GetZ()};
             setVector(vc, Vector3f(1, -2, 0.5f));
             ForceModule& f = s.GetForceModule();
             f.SetEnabled(true);
             f.SetInWorldSpace(true);
             f.SetRandomizePerFrame(true);
             MinMaxCurve* fc[3] = {&f.GetX(), &f.GetY(), &f.GetZ()};
             setVector(fc, Vector3f(0, -10, 3));
             ClampVelocityModule& c = s.GetClampVelocityModule();
             c.SetEnabled(true);
             c.SetDampen(0.3f);
             setCurve(c.GetMagnitude(), kMMCTwoCurves, 2.5f);
             RotationBySpeedModule& r = s.GetRotationBySpeedModule();
             r.SetEnabled(true);
             setCurve(r.GetCurve(), kMMCScalar, -1.5f);
             r.GetRange().x = 0.5f;
             r.GetRange().y = 4.0f;
         }, {}},
        {"clamp hard and rotation, local", true,
         [&](ParticleSystem& s)
         {
             s.GetRotationModule().SetEnabled(true);
             setCurve(s.GetRotationModule().GetCurve(), kMMCTwoCurves, -2.0f);
             s.GetClampVelocityModule().SetEnabled(true);
             s.GetClampVelocityModule().SetDampen(1.0f);
             setCurve(s.GetClampVelocityModule().GetMagnitude(), kMMCScalar, 2.5f);
         }, {}},
        {"velocity in world space and rotation by speed, local", true,
         [&](ParticleSystem& s)
         {
             VelocityModule& v = s.GetVelocityModule();
             v.SetEnabled(true);
             v.SetInWorldSpace(true);
             MinMaxCurve* vc[3] = {&v.GetX(), &v.GetY(), &v.GetZ()};
             setVector(vc, Vector3f(-0.0f, 3, -1));
             s.GetRotationBySpeedModule().SetEnabled(true);
             setCurve(s.GetRotationBySpeedModule().GetCurve(), kMMCTwoCurves, 2.0f);
         }, {}},
        // Constant curves give their value wherever the age is finite, the NaN where it is not.
        {"every motion module with constant curves, ages of every size, local", true,
         [](ParticleSystem& s)
         {
             s.GetInitialModule().SetGravityModifier(1.0f);
             for (ParticleSystemModule* m : std::initializer_list<ParticleSystemModule*>{
                      &s.GetRotationModule(), &s.GetVelocityModule(), &s.GetForceModule(),
                      &s.GetClampVelocityModule(), &s.GetRotationBySpeedModule()})
                 m->SetEnabled(true);
             s.GetClampVelocityModule().SetDampen(0.4f);
             // Two flat curves.
             MinMaxCurve& rotation = s.GetRotationModule().GetCurve();
             rotation.scalar = -2.0f;
             rotation.minMaxState = kMMCTwoCurves;
             rotation.minCurve.GetKey(0).value = 3.0f;
             rotation.minCurve.GetKey(1).value = 3.0f;
             for (MinMaxCurve* curve : {&rotation, &s.GetClampVelocityModule().GetMagnitude(),
                                        &s.GetRotationBySpeedModule().GetCurve()})
                 curve->BuildCurves();
         },
         [](ParticleSystemParticles& ps)
         {
             const float starts[] = {0.0f, 1e-39f, 1e-3f, 5e9f, 2.0f};
             const float lifetimes[] = {0.0f, 0.5f, 1e30f, -3e9f, NAN};
             for (size_t i = 2; i < ps.GetCount(); i += 9)
             {
                 ps.startLifetime[i] = starts[(i / 9) % std::size(starts)];
                 ps.lifetime[i] = lifetimes[(i / 7) % std::size(lifetimes)];
             }
         }},
    };
    Matrix4x4f localToWorld;
    localToWorld.SetTRS(Vector3f(1, -2, 3), AxisAngleToQuaternion(NormalizeSafe(Vector3f(1, 2, -1)), 0.7f),
                        Vector3f(1, 1, 1));
    ParticleWorld world;
    for (const Case& c : cases)
        for (const size_t n : {size_t(5), size_t(11), size_t(64), size_t(300)})
            for (const size_t first : {size_t(0), size_t(3)})
            {
                SCOPED_TRACE(testing::Message() << c.name << ", " << n << " particles from " << first);
                std::vector<ParticleSystemParticles> results;
                for (const int lanes : {0, 4, 8})
                {
                    SetParticleMotionLanes(lanes);
                    ParticleSystem& s = world.MakeSystem();
                    c.setUp(s);
                    s.GetSettings().moveWithTransform = c.local;
                    s.GetState().localToWorld = localToWorld;
                    ParticleSystemParticles& ps = s.GetParticles();
                    FillEdgeParticles(ps, n);
                    for (size_t i = 0; i < n; ++i)
                    {
                        ps.position[i] = Vector3f(float(i) * 0.5f, i % 3 ? -0.0f : 2.0f, -float(i % 7));
                        ps.rotation[i] = float(i % 5) - 2.0f;
                        // Values whose sums round, so a change of order shows.
                        if (i % 4 == 3)
                            ps.velocity[i] = Vector3f(0.37f * float(i) - 5.1f, 1.7f - 0.013f * float(i * i),
                                                      3.3f / float(i + 1));
                    }
                    if (c.edit)
                        c.edit(ps);
                    s.UpdateParticles(first, 0.02f);
                    results.push_back(ps);
                }
                for (size_t k = 1; k < results.size(); ++k)
                {
                    SCOPED_TRACE(k == 1 ? "four lanes" : "the widest lanes");
                    const ParticleSystemParticles &a = results[0], &b = results[k];
                    ASSERT_EQ(a.GetCount(), b.GetCount());
                    EXPECT_LT(a.GetCount(), n); // some particles died
                    EXPECT_TRUE(SameBits(a.position, b.position));
                    EXPECT_TRUE(SameBits(a.velocity, b.velocity));
                    EXPECT_TRUE(SameBits(a.animatedVelocity, b.animatedVelocity));
                    EXPECT_TRUE(SameBits(a.rotation, b.rotation));
                    EXPECT_TRUE(SameBits(a.angularVelocity, b.angularVelocity));
                    EXPECT_TRUE(SameBits(a.lifetime, b.lifetime));
                    EXPECT_TRUE(SameBits(a.randomValue, b.randomValue));
                }
            }
    SetParticleMotionLanes(8);
}

// Frames of several sub-steps take two steps of the live particles in one pass when nothing between the
// steps reads them: emitting, killing and capping systems, stepped frame by frame, keep the buffer of
// the step-by-step modules bit for bit.
TEST(MotionModules, StepsInPairsGiveTheStepByStepBits)
{
    RegisterParticleTestClasses();
    struct Case
    {
        const char* name;
        std::function<void(ParticleSystem&)> setUp;
    };
    auto base = [](ParticleSystem& s)
    {
        s.GetSettings().randomSeed = 11;
        SetConstant(s.GetEmissionModule().GetData().rate, 900.0f);
        SetConstant(s.GetInitialModule().GetLifeTimeCurve(), 0.2f);
        s.GetInitialModule().GetLifeTimeCurve().minMaxState = kMMCTwoConstants;
        s.GetInitialModule().GetLifeTimeCurve().minCurve.GetKey(0).value = 0.05f;
        s.GetShapeModule().SetType(ShapeModule::kSphere);
    };
    const Case cases[] = {
        {"initial, shape and emission, capped",
         [&](ParticleSystem& s)
         {
             base(s);
             s.GetInitialModule().SetMaxNumParticles(150);
         }},
        {"every per-step module, collision without planes, world space",
         [&](ParticleSystem& s)
         {
             base(s);
             s.GetSettings().moveWithTransform = false;
             s.GetInitialModule().SetGravityModifier(1.0f);
             s.GetInitialModule().SetInheritVelocity(0.5f);
             for (ParticleSystemModule* m : std::initializer_list<ParticleSystemModule*>{
                      &s.GetRotationModule(), &s.GetVelocityModule(), &s.GetForceModule(),
                      &s.GetClampVelocityModule(), &s.GetRotationBySpeedModule(), &s.GetCollisionModule()})
                 m->SetEnabled(true);
             s.GetForceModule().SetRandomizePerFrame(true);
             s.GetClampVelocityModule().SetDampen(0.4f);
             // The polynomial forms, as a read builds them.
             for (MinMaxCurve* curve :
                  {&s.GetRotationModule().GetCurve(), &s.GetVelocityModule().GetX(),
                   &s.GetForceModule().GetY(), &s.GetClampVelocityModule().GetMagnitude(),
                   &s.GetRotationBySpeedModule().GetCurve()})
                 curve->BuildCurves();
             SetConstant(s.GetForceModule().GetY(), -3.0f);
         }},
        {"bursts",
         [&](ParticleSystem& s)
         {
             base(s);
             EmissionData& e = s.GetEmissionModule().GetData();
             e.burstCount = 2;
             e.burstTime[0] = 0.1f;
             e.burstTime[1] = 0.45f;
             e.burstParticleCount[0] = 70;
             e.burstParticleCount[1] = 45;
             s.GetSettings().lengthInSec = 0.6f;
         }},
    };
    const float deltas[] = {1.0f / 30.0f, 0.07f, 1.0f / 60.0f, 0.05f, 0.1f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleWorld world;
        std::vector<ParticleSystem*> systems;
        for (int k = 0; k < 3; ++k)
        {
            ParticleSystem& s = world.MakeSystem();
            c.setUp(s);
            s.FinishLoading(0);
            s.Stop();
            s.Play();
            systems.push_back(&s);
        }
        for (int frame = 0; frame < 40; ++frame)
        {
            const float dt = deltas[frame % std::size(deltas)];
            const int lanes[] = {0, 4, 8};
            for (int k = 0; k < 3; ++k)
            {
                SetParticleMotionLanes(lanes[k]);
                ParticleSystem& s = *systems[size_t(k)];
                s.GetGameObject().QueryComponent<Transform>()->SetPosition(
                    Vector3f(0.1f * float(frame), 0, 0));
                ASSERT_TRUE(s.PrepareUpdate(dt));
                s.Update(s.GetParticles(), dt, false);
            }
            for (int k = 1; k < 3; ++k)
            {
                SCOPED_TRACE(testing::Message()
                             << "frame " << frame << (k == 1 ? ", four lanes" : ", widest lanes"));
                const ParticleSystemParticles &a = systems[0]->GetParticles(),
                                              &b = systems[size_t(k)]->GetParticles();
                ASSERT_EQ(a.GetCount(), b.GetCount());
                ASSERT_TRUE(SameBits(a.position, b.position));
                ASSERT_TRUE(SameBits(a.velocity, b.velocity));
                ASSERT_TRUE(SameBits(a.animatedVelocity, b.animatedVelocity));
                ASSERT_TRUE(SameBits(a.rotation, b.rotation));
                ASSERT_TRUE(SameBits(a.angularVelocity, b.angularVelocity));
                ASSERT_TRUE(SameBits(a.lifetime, b.lifetime));
                ASSERT_TRUE(SameBits(a.startLifetime, b.startLifetime));
                ASSERT_TRUE(SameBits(a.randomValue, b.randomValue));
                ASSERT_TRUE(SameBits(a.color, b.color));
                ASSERT_TRUE(SameBits(a.size, b.size));
            }
        }
        // The systems reached their steady state: emitting, dying and (the first) capped.
        EXPECT_GT(systems[0]->GetParticleCount(), 20u);
    }
    SetParticleMotionLanes(8);
}
