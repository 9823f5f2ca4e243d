#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Tools/ServiceSimulator/Support/ServiceSimulatorProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

// The game-services level in the real player against the service simulator: the level's script shows three
// achievement banners in one frame and tweets; the capture in the first banner's hold shows its background
// with both texts in their regions, the three come up in call order, the input script completes the tweet
// sheet "done", the tweet lands in requests.jsonl and the callback hears true.
namespace
{
namespace fs = std::filesystem;

struct BannerRgb
{
    int r, g, b;
};

bool BannerSame(const uint8_t* pixel, BannerRgb c)
{
    const int r = c.r >> 3, g = c.g >> 2, b = c.b >> 3;
    return pixel[0] == ((r << 3) | (r >> 2)) && pixel[1] == ((g << 2) | (g >> 4)) &&
           pixel[2] == ((b << 3) | (b >> 2));
}

// Pixels of the box that are bright (a text's glyphs over the dark banner).
int BrightPixels(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int bright = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            bright += frame.At(x, y)[0] > 160 && frame.At(x, y)[1] > 160 ? 1 : 0;
    return bright;
}
} // namespace

TEST(BannerPlayer, TheBannerShowsItsBackgroundAndTextsAndTheTweetIsRecorded)
{
    const fs::path root =
        fs::temp_directory_path() / ("vantle-banner-services-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    ServiceSimulatorProcess simulator((root / "simulator").string());
    ASSERT_TRUE(simulator.IsRunning());
    const fs::path script = root / "script.txt";
    std::ofstream(script) << "45 capture banner\n60 sheet done\n";
    FramePicture capture;
    const CommandResult run = RunPlayerInOwnBundle(
        "banner",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 330\n"
        "inputScript = " +
            script.string() + "\nsocialServer = " + simulator.GetURL("") +
            "\ntrustedCertificates = " + simulator.GetAuthorityPath() + "\n",
        fs::path(VANTLE_BANNER_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            EXPECT_TRUE(ReadFramePNG(bundle / "Sandbox" / "Documents" / "banner.png", capture));
            KeepCaptures(bundle, {"banner.png"});
        });
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(320, capture.width) << run.output;

    // The background: 300 x 70 at (10, 10) in dark blue, the screen's grey around it.
    const BannerRgb blue{20, 40, 160}, grey{64, 64, 64};
    for (const auto& p :
         std::vector<std::pair<int, int>>{{12, 12}, {305, 12}, {305, 75}, {12, 75}, {290, 45}})
        EXPECT_TRUE(BannerSame(capture.At(p.first, p.second), blue)) << p.first << "," << p.second;
    for (const auto& p : std::vector<std::pair<int, int>>{{5, 5}, {315, 45}, {160, 85}, {160, 300}})
        EXPECT_TRUE(BannerSame(capture.At(p.first, p.second), grey)) << p.first << "," << p.second;
    // The message in the upper band, the second text in the lower one, nothing bright outside them.
    EXPECT_GT(BrightPixels(capture, 15, 14, 300, 44), 150);
    EXPECT_GT(BrightPixels(capture, 15, 46, 300, 72), 120);
    EXPECT_EQ(0, BrightPixels(capture, 0, 82, 320, 480));

    EXPECT_EQ(1u, LinesAfterPrefix(run.output, "tweet finished True").size()) << run.output;

    // Three banners shown in one frame come up one after another in call order, each after the one before
    // has slid in (0.5 s), held 2.5 s and slid out (0.5 s); the project's time advances at most 1/30 s a
    // frame, so the few frames each step may end late stay well inside the bound on any machine.
    std::vector<std::pair<std::string, double>> texts;
    for (const std::string& line : LinesAfterPrefix(run.output, "banner text '"))
    {
        const size_t end = line.find("' at ");
        if (end != std::string::npos && end > 0)
            texts.push_back({line.substr(0, end), std::stod(line.substr(end + 5))});
    }
    ASSERT_EQ(3u, texts.size()) << run.output;
    EXPECT_EQ("Quarter-mile king", texts[0].first);
    EXPECT_EQ("Half-mile hero", texts[1].first);
    EXPECT_EQ("Photo finish", texts[2].first);
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_GE(texts[i].second - texts[i - 1].second, 3.5) << texts[i].first;
        EXPECT_LE(texts[i].second - texts[i - 1].second, 4.0) << texts[i].first;
    }
    int tweets = 0;
    for (const std::string& line : simulator.ReadRequestLines())
    {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || record["path"] != "/social/message")
            continue;
        ++tweets;
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& pair : record["form"])
            fields[pair[0].get<std::string>()] = pair[1];
        EXPECT_EQ("tweet", fields["kind"]);
        EXPECT_EQ("Beat my time in Vantle", fields["text"]);
        EXPECT_EQ("https://vantle.example/game", fields["url"]);
    }
    EXPECT_EQ(1, tweets);
    simulator.Stop();
    fs::remove_all(root);
}
