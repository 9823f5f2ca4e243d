#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include <gtest/gtest.h>

namespace
{
FramePicture TownFrame(const std::string& bundle)
{
    FramePicture frame;
    bool read = false;
    const CommandResult run = RunPlayerInOwnBundle(
        bundle,
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 6\n"
        "frameClock = 0.0166667\n"
        "lastFrameFile = LastFrame.png\n",
        std::filesystem::path(VANTLE_TEST_BUNDLES_DIR) / bundle / "Data",
        [&](const std::filesystem::path& folder)
        {
            read = ReadFramePNG(folder / "Sandbox" / "Documents" / "LastFrame.png", frame);
        });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(read) << run.output;
    return frame;
}
} // namespace

// The town's street seen by the real player through the level's occlusion bake and without it: the bake
// leaves out the posts of the streets behind the blocks (ContentOcclusionTests counts them), and the frame
// is the same to the pixel.
TEST(OcclusionPlayer, TheTownDrawnThroughItsBakeIsTheTownDrawnWithout)
{
    const FramePicture baked = TownFrame("occlusion-town");
    const FramePicture plain = TownFrame("occlusion-town-plain");
    ASSERT_EQ(baked.width, 960);
    ASSERT_EQ(baked.height, 640);
    ASSERT_EQ(plain.width, baked.width);
    ASSERT_EQ(plain.height, baked.height);
    size_t differing = 0;
    for (size_t i = 0; i < baked.rgba.size(); ++i)
        differing += baked.rgba[i] != plain.rgba[i];
    EXPECT_EQ(differing, 0u);
    // The street's posts are drawn: the frame is not the sky and the blocks alone.
    size_t post = 0;
    for (int y = 0; y < baked.height; ++y)
        for (int x = 0; x < baked.width; ++x)
        {
            const uint8_t* p = baked.At(x, y);
            post += p[0] > 80 && p[1] < 70 && p[2] < 40;
        }
    EXPECT_GT(post, 10000u);
}
