#include "Classes/Tests/PlayerFrameRead.h"
#include <cstdlib>

// The real player on a content-built level whose camera looks at a looping particle system and a legacy
// emitter: after 60 headless frames on OpenGL ES 2.0 the last presented frame shows both.
namespace
{
namespace fs = std::filesystem;

const char* kLevel = R"({
  "managers": {"RenderSettings": {"m_AmbientLight": [0.3, 0.3, 0.3, 1]}},
  "objects": [
    {"name": "Main Camera", "components": [{"class": "Transform", "m_LocalPosition": [0, 0, -10]},
      {"class": "Camera", "m_ClearFlags": 2, "m_BackGroundColor": [0.2, 0.4, 0.6, 1]}]},
    {"name": "Sparks", "components": [{"class": "Transform", "m_LocalPosition": [-2, 0, 0]},
      {"class": "ParticleSystem", "randomSeed": 7, "lengthInSec": 1,
       "InitialModule": {"startSpeed": {"scalar": 0}, "startSize": {"scalar": 2}, "startLifetime": {"scalar": 3},
         "startColor": {"maxColor": {"rgba": 4278241535}}},
       "ShapeModule": {"enabled": false}, "EmissionModule": {"rate": {"scalar": 20}}},
      {"class": "ParticleSystemRenderer", "m_Materials": ["materials/particles.json#Particles"]}]},
    {"name": "Smoke", "components": [{"class": "Transform", "m_LocalPosition": [2, 0, 0]},
      {"class": "EllipsoidParticleEmitter", "minSize": 2, "maxSize": 2, "minEnergy": 3, "maxEnergy": 3,
       "minEmission": 20, "maxEmission": 20, "m_Ellipsoid": [0, 0, 0]},
      {"class": "ParticleAnimator", "Does Animate Color?": false},
      {"class": "ParticleRenderer", "m_Materials": ["materials/particles.json#Particles"]}]}
  ]
})";

const char* kMaterials = R"({"objects": [
  {"class": "Material", "name": "Particles", "m_Shader": "shaders/Particles.shader"}
]})";

// Unlit: the particles' vertex colours as they are.
const char* kShader = R"(Shader "Test/Particles" {
  SubShader {
    Pass {
      Lighting Off
      Cull Off
      BindChannels { Bind "Vertex", vertex Bind "Color", color }
    }
  }
  Fallback Off
})";

void ExpectRGB(const uint8_t* p, int r, int g, int b, const char* what)
{
    EXPECT_NEAR(p[0], r, 3) << what;
    EXPECT_NEAR(p[1], g, 3) << what;
    EXPECT_NEAR(p[2], b, 3) << what;
}
} // namespace

TEST(ParticlePlayer, AContentBuiltLevelShowsItsParticlesAfterSixtyFrames)
{
    const fs::path content = MakeContentWithLevel(
        "Particles", kLevel,
        {{"materials/particles.json", kMaterials}, {"shaders/Particles.shader", kShader}});
    FramePicture frame;
    std::string output;
    const bool ran = RunPlayerForLastFrame("particle-player", content, 60, frame, output);
    fs::remove_all(content);
    ASSERT_TRUE(ran) << output;

    // The camera at 10 units sees 2 × 10 × tan 30° ≈ 11.55 units of height over 480 pixels, so the two
    // emitters at x = ∓2 sit about 83 pixels either side of the centre, each particle 83 pixels wide.
    const int offset = int(2.0f / (20.0f * 0.57735027f) * 480.0f + 0.5f);
    ExpectRGB(frame.At(160 - offset, 240), 255, 200, 0, "the particle system's particles");
    ExpectRGB(frame.At(160 + offset, 240), 255, 255, 255, "the legacy emitter's particles");
    ExpectRGB(frame.At(160, 240), 51, 102, 153, "between them");
    ExpectRGB(frame.At(5, 5), 51, 102, 153, "a corner");
}
