#include "Classes/Tests/PlayerFrameRead.h"
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>

// The real player on content-built levels, read back from the last presented frame: a halo lamp in front
// of the camera brightens the frame around its screen point, weighted by the built-in falloff; a lamp's
// lens flare is drawn over the frame at full brightness.
namespace
{
namespace fs = std::filesystem;

// Camera 10 units in front of a point lamp of range 4 (halo size 0.5 × 4 = 2, the default strength).
const char* kLevel = R"({
  "managers": {"RenderSettings": {"m_AmbientLight": [0.3, 0.3, 0.3, 1]}, "HaloManager": {}},
  "objects": [
    {"name": "Main Camera", "components": [{"class": "Transform", "m_LocalPosition": [0, 0, -10]},
      {"class": "Camera", "m_ClearFlags": 2, "m_BackGroundColor": [0.2, 0.4, 0.6, 1]}]},
    {"name": "Halo Lamp", "components": [{"class": "Transform"},
      {"class": "Light", "m_Type": 2, "m_Color": [1, 0.5, 0.25, 1], "m_Intensity": 1, "m_Range": 4,
       "m_DrawHalo": true}]}
  ]
})";

const float kBackground[3] = {0.2f, 0.4f, 0.6f};
const float kLampColor[3] = {1.0f, 0.5f, 0.25f};
const float kStrength = 0.5f, kRange = 4.0f, kDistance = 10.0f;

// The built-in falloff texel: 1 − r² around texel 32 of 64, in bytes.
float FalloffTexel(int x, int y)
{
    x = std::clamp(x, 0, 63);
    y = std::clamp(y, 0, 63);
    const float dx = (x - 32.0f) / 32.0f, dy = (y - 32.0f) / 32.0f, r2 = dx * dx + dy * dy;
    return r2 > 1.0f ? 0.0f : float(int((1.0f - r2) * 255.0f + 0.5f)) / 255.0f;
}

// Bilinear sample of the falloff at (u, v).
float Falloff(float u, float v)
{
    const float x = u * 64.0f - 0.5f, y = v * 64.0f - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    return (FalloffTexel(x0, y0) * (1 - fx) + FalloffTexel(x0 + 1, y0) * fx) * (1 - fy) +
           (FalloffTexel(x0, y0 + 1) * (1 - fx) + FalloffTexel(x0 + 1, y0 + 1) * fx) * fy;
}

// The falloff seen `pixels` from the lamp's screen point along an axis of the fan: the fan's centre sits a
// third of the size nearer the camera than its ring, so the texture coordinate follows the perspective.
float FalloffAtPixels(float pixels)
{
    const float size = kStrength * kRange;
    const float k = 240.0f / std::tan(30.0f * 3.14159265f / 180.0f); // pixels per unit at unit depth
    const float centreZ = -kDistance + size * 0.333f, ringZ = -kDistance;
    const float f = -pixels * centreZ / (k * size + pixels * (ringZ - centreZ)); // 0 centre, 1 ring
    return f >= 1.0f ? 0.0f : Falloff(0.5f + 0.5f * f, 0.5f);
}

// The surface keeps 5, 6 and 5 bits: the background is stored, then the halo added and stored again.
float Stored(float value, int channel)
{
    const float levels = channel == 1 ? 63.0f : 31.0f;
    return std::round(std::clamp(value, 0.0f, 1.0f) * levels) / levels;
}

float ExpectedChannel(int channel, float falloff)
{
    const auto byte = [](float v) { return float(int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)) / 255.0f; };
    const float scale = kStrength * 1.0f * 1.0f; // strength × intensity × alpha
    const float halo = byte(kLampColor[channel] * scale), alpha = byte(scale);
    return Stored(Stored(kBackground[channel], channel) + halo * alpha * falloff, channel) * 255.0f;
}
} // namespace

TEST(HaloPlayer, TheLampsHaloBrightensTheFrameAroundItsScreenPointByTheFalloff)
{
    const fs::path content = MakeContentWithLevel("Halo", kLevel);
    FramePicture frame;
    std::string output;
    const bool ran = RunPlayerForLastFrame("halo-player", content, 3, frame, output);
    fs::remove_all(content);
    ASSERT_TRUE(ran) << output;

    // Pixels right, left, up and down of the lamp's screen point (160, 240), and beyond the ring (83 pixels).
    struct Probe
    {
        int dx, dy;
    };
    const Probe probes[] = {{0, 0},  {20, 0},  {40, 0},  {60, 0}, {-41, 0},
                            {0, 40}, {0, -41}, {100, 0}, {0, 100}};
    for (const Probe& p : probes)
    {
        const int x = 160 + p.dx, y = 240 + p.dy; // y from the bottom
        const float offset = std::hypot(x + 0.5f - 160.0f, y + 0.5f - 240.0f);
        const float falloff = FalloffAtPixels(offset);
        const uint8_t* pixel = frame.At(x, 479 - y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], ExpectedChannel(c, falloff), 3.0f)
                << "at (" << p.dx << ", " << p.dy << ") channel " << c << ", falloff " << falloff;
    }
}

namespace
{
// A camera with a flare layer 10 units in front of a point lamp carrying a one-element flare: a square of
// half-size 0.01 × 10 × 10 = 1 unit around the lamp, drawn over the frame in the lamp's colour times the
// flare texture.
const char* kFlareLevel = R"({
  "managers": {"RenderSettings": {"m_AmbientLight": [0.3, 0.3, 0.3, 1]}},
  "objects": [
    {"name": "Main Camera", "components": [{"class": "Transform", "m_LocalPosition": [0, 0, -10]},
      {"class": "Camera", "m_ClearFlags": 2, "m_BackGroundColor": [0.2, 0.4, 0.3, 1]}, {"class": "FlareLayer"}]},
    {"name": "Flare Lamp", "components": [{"class": "Transform"},
      {"class": "Light", "m_Type": 2, "m_Color": [0.517647, 0.254902, 1, 1], "m_Intensity": 1,
       "m_Range": 4, "m_Flare": "#Spark"}]},
    {"class": "Flare", "name": "Spark", "m_FlareTexture": "textures/FlareTint.png", "m_TextureLayout": 2,
     "m_UseFog": false,
     "m_Elements": [{"m_ImageIndex": 0, "m_Position": 0, "m_Size": 10, "m_Color": [1, 1, 1, 1],
       "m_UseLightColor": true, "m_Rotate": false, "m_Zoom": false, "m_Fade": true}]}
  ]
})";

const float kFlareBackground[3] = {0.2f, 0.4f, 0.3f};
// The lamp's bytes (132, 65, 255) times the tint add 16 levels of the surface's 5, 6 and 5 bits (plus a
// twentieth), away from the rounding between two levels.
const uint8_t kFlareTint[4] = {255, 255, 132, 255};
const float kFlareLampColor[3] = {132.0f / 255.0f, 65.0f / 255.0f, 1.0f};

// An 8 x 8 PNG of one colour, without a gamma chunk (the importer would correct its values by one).
bool WriteSolidPNG(const fs::path& path, const uint8_t rgba[4])
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, 8, 8, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<uint8_t> row(8 * 4);
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = rgba[i % 4];
        for (int y = 0; y < 8; ++y)
            png_write_row(png, row.data());
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return written;
}
} // namespace

TEST(FlarePlayer, ALampsFlareIsDrawnOverTheFrameAtFullBrightnessAfterASecond)
{
    const fs::path content = MakeContentWithLevel("Flare", kFlareLevel);
    fs::create_directories(content / "textures");
    ASSERT_TRUE(WriteSolidPNG(content / "textures" / "FlareTint.png", kFlareTint));
    FramePicture frame;
    std::string output;
    // 60 frames at 60 Hz: the flare reaches full brightness after a third of a second.
    const bool ran = RunPlayerForLastFrame("flare-player", content, 60, frame, output);
    fs::remove_all(content);
    ASSERT_TRUE(ran) << output;

    // The square covers 1 unit at 10 units either side of the lamp's screen point: about 41.6 pixels.
    struct Probe
    {
        int dx, dy;
        bool inside;
    };
    const Probe probes[] = {{0, 0, true},   {30, 0, true},   {-30, 0, true}, {0, 30, true},  {30, -30, true},
                            {50, 0, false}, {-50, 0, false}, {0, 50, false}, {0, -50, false}};
    for (const Probe& p : probes)
    {
        const uint8_t* pixel = frame.At(160 + p.dx, 479 - (240 + p.dy));
        for (int c = 0; c < 3; ++c)
        {
            const auto byte = [](float v) { return float(int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)); };
            const float added = p.inside ? byte(kFlareLampColor[c]) / 255.0f * kFlareTint[c] / 255.0f : 0.0f;
            const float expected = Stored(Stored(kFlareBackground[c], c) + added, c) * 255.0f;
            EXPECT_NEAR(pixel[c], expected, 3.0f) << "at (" << p.dx << ", " << p.dy << ") channel " << c;
        }
    }
}
