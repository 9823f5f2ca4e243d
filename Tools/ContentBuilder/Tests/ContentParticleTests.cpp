/*
 * Builds a one-level project holding a particle system and a legacy emitter, then reads the built
 * mainData back and checks the loaded components. The JSON keys reach the components by their
 * serialized names, so the checks cover the path from source text through the build to the
 * engine's getters. Two source values lie outside what the components keep, which shows that
 * limits are applied on that path as well.
 */
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

// Particle systems and legacy emitters are scene components filled through their own type trees.
TEST_F(ContentTest, ParticleSystemsAndLegacyEmittersAreBuiltFromSceneSources)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": [
        {"name": "Sparks", "components": [{"class": "Transform"},
          {"class": "ParticleSystem", "randomSeed": 12, "lengthInSec": 0.01,
           "InitialModule": {"startSpeed": {"scalar": 4}, "startColor": {"maxColor": {"rgba": 4278222847}}},
           "EmissionModule": {"rate": {"scalar": 60}, "m_BurstCount": 9},
           "SubModule": {"enabled": true, "subEmitterDeath": "#Sparks/ParticleSystem"}},
          {"class": "ParticleSystemRenderer", "m_RenderMode": 1, "m_MaxParticleSize": 0.25}]},
        {"name": "Smoke", "components": [{"class": "Transform"},
          {"class": "EllipsoidParticleEmitter", "maxEmission": 40, "m_Ellipsoid": [4, 0.5, 4]},
          {"class": "ParticleAnimator", "damping": 0.8, "autodestruct": true}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleAnimator* animator = nullptr;
    // The first level is stored in mainData from local ID 1000 on.
    for (int localID = 1000; localID < 1040; ++localID)
    {
        Object* o = Load("mainData", localID);
        if (!o)
            continue;
        // The exact class ID is compared before each static_cast, so the cast matches the real
        // type. IDs with no object give null and are skipped; the two game objects and their
        // Transforms match none of the four tests.
        if (o->GetClassID() == ClassID(ParticleSystem))
            system = static_cast<ParticleSystem*>(o);
        if (o->GetClassID() == ClassID(ParticleSystemRenderer))
            renderer = static_cast<ParticleSystemRenderer*>(o);
        if (o->GetClassID() == ClassID(EllipsoidParticleEmitter))
            emitter = static_cast<EllipsoidParticleEmitter*>(o);
        if (o->GetClassID() == ClassID(ParticleAnimator))
            animator = static_cast<ParticleAnimator*>(o);
    }
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetSettings().randomSeed, 12u);
    EXPECT_FLOAT_EQ(system->GetSettings().lengthInSec, 0.1f); // clamped by the settings check
    EXPECT_EQ(system->GetInitialModule().GetSpeedCurve().scalar, 4.0f);
    // The source packs the colour as 4278222847, which is 0xFF007FFF: from the lowest byte up, red
    // 255, green 127, blue 0, alpha 255.
    EXPECT_EQ(system->GetInitialModule().GetColor().maxColor, ColorRGBA32(255, 127, 0, 255));
    EXPECT_EQ(system->GetEmissionModule().GetData().rate.scalar, 60.0f);
    // The source asks for 9 bursts and 4 come back, so the count is limited rather than rejected.
    EXPECT_EQ(system->GetEmissionModule().GetData().burstCount, 4);
    ParticleSystem* subs[kSubEmitterCount];
    system->GetSubEmitters(subs);
    // The source names the system as its own death sub-emitter, so the resolved reference must be
    // the very object that holds it.
    EXPECT_EQ(subs[kSubEmitterDeath], system);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetRenderMode(), 1);
    EXPECT_EQ(renderer->GetMaxParticleSize(), 0.25f);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->maxEmission, 40.0f);
    EXPECT_EQ(emitter->ellipsoid, Vector3f(4, 0.5f, 4));
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->damping, 0.8f);
    EXPECT_EQ(animator->GetAutodestructState(), 1);
}
