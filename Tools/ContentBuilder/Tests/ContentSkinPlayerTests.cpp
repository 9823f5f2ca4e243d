#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/PlayerFrameRead.h"
#include "Tools/ContentBuilder/Tests/ContentSkinGltf.h"

// The real player on a content-built level whose skinned square gets its bones from its glTF skin: after
// 30 headless frames on OpenGL ES 2.0 the last presented frame shows the square where its bind pose puts it.
namespace
{
namespace fs = std::filesystem;

const char* kLevel = R"({"objects": [
  {"name": "Main Camera", "components": [{"class": "Transform", "m_LocalPosition": [0, 0, -10]},
    {"class": "Camera", "m_ClearFlags": 2, "m_BackGroundColor": [0.2, 0.4, 0.6, 1]}]},
  {"class": "Material", "name": "Paint", "m_Shader": "shaders/Plain.shader", "colors": {"_Color": [0, 1, 0, 1]}},
  {"name": "Flag", "components": [{"class": "Transform", "m_LocalPosition": [1, 0, 0]},
    {"class": "SkinnedMeshRenderer", "bones": "meshes/Flag.gltf", "m_Materials": ["#Paint"]}]}
]})";

const char kShader[] = "Shader \"Kit/Plain\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1) }"
                       " SubShader { Pass { Cull Off Color [_Color] } } }";
} // namespace

TEST(SkinPlayer, AContentBuiltSkinnedMeshIsDrawnInItsBindPose)
{
    const fs::path content = MakeContentWithLevel(
        "Flag", kLevel, {{"meshes/Flag.gltf", SkinnedSquareGltf()}, {"shaders/Plain.shader", kShader}});
    FramePicture frame;
    bool read = false;
    const CommandResult run =
        RunPlayerOnContent("skin-player",
                           "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\n"
                           "frameCount = 30\nframeClock = 0.0166667\nlastFrameFile = LastFrame.png\n",
                           content,
                           [&](const fs::path& bundle) {
                               read = ReadFramePNG(bundle / "Sandbox" / "Documents" / "LastFrame.png", frame);
                           });
    fs::remove_all(content);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(read) << run.output;
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 480);
    EXPECT_EQ(std::string::npos, run.output.find("Number of bind poses")) << run.output;

    // At 10 units the camera sees 2 × 10 × tan 30° ≈ 11.55 units over 480 pixels: the square from x = 0 to
    // 2 and y = -1 to 1 covers pixels 160-243 across and 198-282 down. A bone off its rest place (the tip
    // turned the other way, or left at the origin) moves the upper corners.
    const float pixelsPerUnit = 480.0f / (20.0f * 0.57735027f);
    const int left = 160, right = 160 + int(2 * pixelsPerUnit), top = 240 - int(pixelsPerUnit),
              bottom = 240 + int(pixelsPerUnit);
    struct Probe
    {
        int x, y;
        bool inside;
    } probes[] = {
        {left + 4, top + 4, true},
        {right - 4, top + 4, true},
        {left + 4, bottom - 4, true},
        {right - 4, bottom - 4, true},
        {(left + right) / 2, 240, true},
        {left - 5, 240, false},
        {right + 5, 240, false},
        {(left + right) / 2, top - 5, false},
        {(left + right) / 2, bottom + 5, false},
        {5, 5, false},
    };
    for (const Probe& p : probes)
    {
        const uint8_t* pixel = frame.At(p.x, p.y);
        const int expected[3] = {p.inside ? 0 : 51, p.inside ? 255 : 102, p.inside ? 0 : 153};
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(pixel[c], expected[c], 3)
                << "pixel " << p.x << "," << p.y << (p.inside ? " inside" : " outside");
    }
}
