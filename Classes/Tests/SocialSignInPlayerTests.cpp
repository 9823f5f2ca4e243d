#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// The sign-in screen's social buttons in the real player on the shipped bundle against the simulator, as
// ./run plays it (support/play.sh, the default phone at 960 x 640 pixels, a frame clock of 0.05 s), from a
// fresh sandbox: the server message is closed, the Sign in button signs in (captures signin-offer before it
// and signin-done after it), then the Share button posts the game's story to the feed once its dialog is
// completed. The simulator checks the build's application id on both.
namespace
{
namespace fs = std::filesystem;

struct SignInRun
{
    CommandResult run;
    FramePicture offer, done;
    bool read = false;
    std::vector<nlohmann::json> requests;
};

const SignInRun& SignInRunOnce()
{
    static SignInRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new SignInRun;
    const fs::path root = fs::current_path() / "signin-run";
    const fs::path bundle =
        CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    const fs::path script = root / "signin.txt";
    std::ofstream(script) << kCloseTheTeamsMessage <<
                             "230 capture signin-offer\n"
                             "240 touch-began 0 190 63\n242 touch-ended 0\n" // Sign in
                             "330 capture signin-done\n"
                             "340 touch-began 0 285 63\n342 touch-ended 0\n" // Share
                             "380 social-dialog complete\n";
    run->run = PlayWithScript(bundle, script, "--frames 440");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    run->read = ReadFramePNG(documents / "signin-offer.png", run->offer) &&
                ReadFramePNG(documents / "signin-done.png", run->done);
    KeepCaptures(bundle, {"signin-offer.png", "signin-done.png"});
    std::ifstream requests(root / "service-simulator" / "requests.jsonl");
    for (std::string line; std::getline(requests, line);)
    {
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_discarded() && record.value("path", std::string()).rfind("/social/", 0) == 0)
            run->requests.push_back(record);
    }
    return *run;
}

std::string Field(const nlohmann::json& record, const std::string& name)
{
    for (const auto& pair : record["form"])
        if (pair[0] == name)
            return pair[1];
    return "<none>";
}

// The build's own social application, as support/BuildConfiguration.txt names it.
std::string BuildApplication()
{
    std::ifstream in(std::string(VANTLE_SOURCE_DIR) + "/support/BuildConfiguration.txt");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("KXFacebookID = ", 0) == 0)
            return line.substr(15);
    return "";
}

// The reward label's gold text under the Sign in button.
int GoldPixels(const FramePicture& frame)
{
    int n = 0;
    for (int y = 173; y < 193; ++y)
        for (int x = 290; x < 470; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            n += p[0] > 180 && p[1] > 130 && p[2] < 110 ? 1 : 0;
        }
    return n;
}
} // namespace

TEST(SocialSignInPlayer, TheSignInButtonSignsInAtTheSimulatorAndShareThenPostsTheStory)
{
    const SignInRun& r = SignInRunOnce();
    ASSERT_EQ(0, r.run.status) << r.run.output;
    ASSERT_TRUE(r.read) << r.run.output;
    const std::string app = BuildApplication();
    ASSERT_FALSE(app.empty());

    // One sign-in, for the build's application, answered with a token the next requests carry.
    EXPECT_EQ(1u, CountLines(r.run.output, "Social sign-in: signed in")) << r.run.output;
    EXPECT_EQ(1u, CountLines(r.run.output, "Social sign-in")) << "no failure\n" << r.run.output;
    for (const char* fault : {"PopupManager: SIGNIN_FAILED", "Exception"})
        EXPECT_EQ(std::string::npos, r.run.output.find(fault)) << fault << "\n" << r.run.output;
    std::vector<std::string> paths;
    for (const nlohmann::json& record : r.requests)
        paths.push_back(record["path"]);
    ASSERT_FALSE(r.requests.empty());
    EXPECT_EQ("/social/signin", paths.front());
    EXPECT_EQ(app, Field(r.requests.front(), "app_id"));
    EXPECT_EQ("publish_actions,email", Field(r.requests.front(), "permissions"));
    bool profile = false, posted = false;
    for (const nlohmann::json& record : r.requests)
    {
        profile = profile || (record["path"] == "/social/graph" &&
                              Field(record, "path").rfind("me&access_token=tok", 0) == 0);
        if (record["path"] == "/social/dialog")
        {
            EXPECT_EQ("feed", Field(record, "action"));
            EXPECT_EQ(app, Field(record, "app_id"));
            posted = true;
        }
    }
    EXPECT_TRUE(profile) << "the signed-in player's profile was asked for";
    EXPECT_TRUE(posted) << "the story went to the feed";
    EXPECT_EQ(1u, CountLines(r.run.output, "Social dialog: feed")) << r.run.output;

    // Signed in, the screen no longer offers the sign-in reward.
    EXPECT_GT(GoldPixels(r.offer), 150) << "the reward label before the sign-in";
    EXPECT_EQ(0, GoldPixels(r.done)) << "no reward label once signed in";
}
