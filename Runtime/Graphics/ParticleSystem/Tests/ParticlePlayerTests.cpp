#include "Classes/Tests/PlayerBundleRun.h"
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <png.h>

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

// Content/ with the particle level as the only level.
fs::path MakeParticleContent()
{
    const fs::path dir =
        fs::temp_directory_path() / ("vantle-particle-content-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(VANTLE_CONTENT_DIR, dir, fs::copy_options::recursive);
    std::ifstream projectIn(dir / "project.json");
    nlohmann::json project = nlohmann::json::parse(projectIn);
    projectIn.close();
    project["levels"] = nlohmann::json::array({"levels/Particles.json"});
    std::ofstream(dir / "project.json") << project.dump(2);
    std::ofstream(dir / "levels" / "Particles.json") << kLevel;
    std::ofstream(dir / "materials" / "particles.json") << kMaterials;
    std::ofstream(dir / "shaders" / "Particles.shader") << kShader;
    return dir;
}

struct Picture
{
    std::vector<uint8_t> rgba; // top row first
    int width = 0, height = 0;
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

bool ReadPNG(const fs::path& path, Picture& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    out.width = int(image.width);
    out.height = int(image.height);
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

void ExpectRGB(const uint8_t* p, int r, int g, int b, const char* what)
{
    EXPECT_NEAR(p[0], r, 3) << what;
    EXPECT_NEAR(p[1], g, 3) << what;
    EXPECT_NEAR(p[2], b, 3) << what;
}
} // namespace

TEST(ParticlePlayer, AContentBuiltLevelShowsItsParticlesAfterSixtyFrames)
{
    const fs::path content = MakeParticleContent();
    Picture frame;
    bool read = false;
    const CommandResult run =
        RunPlayerInOwnBundle("particle-player",
                             "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\n"
                             "frameCount = 60\nlastFrameFile = LastFrame.png\n",
                             content.string(),
                             [&](const fs::path& bundle)
                             { read = ReadPNG(bundle / "Sandbox" / "Documents" / "LastFrame.png", frame); });
    fs::remove_all(content);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(read) << run.output;
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 480);

    // The camera at 10 units sees 2 × 10 × tan 30° ≈ 11.55 units of height over 480 pixels, so the two
    // emitters at x = ∓2 sit about 83 pixels either side of the centre, each particle 83 pixels wide.
    const int offset = int(2.0f / (20.0f * 0.57735027f) * 480.0f + 0.5f);
    ExpectRGB(frame.At(160 - offset, 240), 255, 200, 0, "the particle system's particles");
    ExpectRGB(frame.At(160 + offset, 240), 255, 255, 255, "the legacy emitter's particles");
    ExpectRGB(frame.At(160, 240), 51, 102, 153, "between them");
    ExpectRGB(frame.At(5, 5), 51, 102, 153, "a corner");
}
