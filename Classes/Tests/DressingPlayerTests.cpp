#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// The car dressing's preview level (Content/tests/dressing) in the real player: the thumbnail preview walks
// the sample cars, one every 3 seconds, saving each car's picture in the sandbox's cache folder and showing
// it on its quad beside a plate preview; the input script captures the level while the first car is shown.
namespace
{
namespace fs = std::filesystem;

// The pictures' names: the hex of the car key, paint 0, 256 pixels, the content revision 3, no plate text.
const std::vector<std::string> kPictures = {"73616d706c65-0-256-3-.png", "73746172746572-0-256-3-.png"};

bool Reddish(const uint8_t* p)
{
    return p[3] > 200 && p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}

TEST(DressingPlayer, ThePreviewSavesOnePicturePerSampleCarAndShowsItBesideAPlate)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-dressing-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "75 capture dressing-preview\n";
    FramePicture preview, first;
    std::vector<bool> saved(kPictures.size(), false);
    const CommandResult run = RunPlayerInOwnBundle(
        "dressing",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 330\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path folder = bundle / "Sandbox" / "Library" / "Caches" / "Thumbnails" / "default";
            for (size_t i = 0; i < kPictures.size(); ++i)
                saved[i] = fs::exists(folder / kPictures[i]);
            EXPECT_TRUE(ReadFramePNG(folder / kPictures[0], first));
            EXPECT_TRUE(ReadFramePNG(bundle / "Sandbox" / "Documents" / "dressing-preview.png", preview));
            KeepCaptures(bundle, {"dressing-preview.png"});
            std::error_code code;
            fs::copy_file(folder / kPictures[0], fs::path("captures") / ("thumbnail-" + kPictures[0]),
                          fs::copy_options::overwrite_existing, code);
        });
    fs::remove(script);
    std::ofstream("dressing-player.log") << run.output;
    ASSERT_EQ(0, run.status) << run.output;
    for (size_t i = 0; i < kPictures.size(); ++i)
        EXPECT_TRUE(saved[i]) << kPictures[i] << " is not in the cache folder\n" << run.output;

    // The first picture: the paint at the body's centre, nothing at the corners.
    ASSERT_EQ(256, first.width);
    ASSERT_EQ(256, first.height);
    EXPECT_TRUE(Reddish(first.At(128, 128))) << "the body's centre is " << Describe(first.At(128, 128));
    for (const auto& corner : {std::pair<int, int>{1, 1}, {254, 1}, {1, 254}, {254, 254}})
        EXPECT_EQ(0, first.At(corner.first, corner.second)[3])
            << "corner " << corner.first << "," << corner.second << " is "
            << Describe(first.At(corner.first, corner.second));

    // The capture (960 x 640, 128 pixels a unit): the thumbnail quad centred at (-1.5, 0.25) units shows the
    // car's paint at its centre; the plate quad (2.4 x 1.2 units at (2.1, 0.25)) shows the plate's text
    // colour.
    ASSERT_EQ(960, preview.width);
    ASSERT_EQ(640, preview.height);
    EXPECT_TRUE(Reddish(preview.At(288, 288)))
        << "the thumbnail's centre is " << Describe(preview.At(288, 288));
    int text = 0;
    for (int y = 222; y < 354; ++y)
        for (int x = 606; x < 892; ++x)
            if (Near(preview.At(x, y), Rgb{255, 77, 46}, 16, 12))
                ++text;
    EXPECT_GT(text, 300) << "pixels of the plate's text colour inside the plate";
}
} // namespace
