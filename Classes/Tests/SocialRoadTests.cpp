#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// The social network on the settings and social road (Classes/Roads/SettingsAndSocial.txt) and its German
// relaunch: the sign-in screen's Share finished in the feed dialog, the invite's FACEBOOK finished in the app
// request's dialog, a fourth message, Sign out, and a sign-in the simulator answers 503
// (SettingsAndSocial.faults.txt).
namespace
{
const Rgb kAccent{239, 81, 49}, kWhite{255, 255, 255}, kSignIn{247, 105, 74};

// The form fields of each request to the path, in the order sent, with the fault rules that hit it.
struct SentRequest
{
    nlohmann::json form;
    nlohmann::json faults;
    std::string Field(const std::string& name) const
    {
        for (const auto& pair : form)
            if (pair.size() == 2 && pair[0] == name)
                return pair[1].get<std::string>();
        return "";
    }
};

std::vector<SentRequest> RequestsTo(const KeptRoad& road, const std::string& path)
{
    std::vector<SentRequest> found;
    std::istringstream lines(road.requests);
    for (std::string line; std::getline(lines, line);)
    {
        const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
        if (request.is_object() && request.value("path", "") == path)
            found.push_back(
                {request.value("form", nlohmann::json::array()), request.value("faults", nlohmann::json())});
    }
    return found;
}
} // namespace

// The feed post and the app request finished in their dialogs reach the network with the game's own texts,
// and each is counted in the career: the post among the posts shared, the request among the social invites,
// whose reward pop-up's OK adds a race entry.
TEST(SocialRoad, TheFinishedPostAndAppRequestReachTheNetworkAndAreCounted)
{
    const KeptRoad& road = Road("settings-and-social");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::vector<SentRequest> dialogs = RequestsTo(road, "/social/dialog");
    ASSERT_EQ(2u, dialogs.size()) << road.requests;
    EXPECT_EQ("feed", dialogs[0].Field("action"));
    EXPECT_EQ("Drag racing in Vantle", dialogs[0].Field("name"));
    EXPECT_EQ("Racing in Vantle", dialogs[0].Field("caption"));
    EXPECT_EQ("Build a garage, tune your car and race me in Vantle.", dialogs[0].Field("description"));
    EXPECT_EQ("apprequests", dialogs[1].Field("action"));
    EXPECT_EQ("Race me in Vantle!", dialogs[1].Field("message"));
    // No text of the social requests is a missing key's stand-in.
    for (const char* path : {"/social/dialog", "/social/message"})
        for (const SentRequest& request : RequestsTo(road, path))
            EXPECT_EQ(std::string::npos, request.form.dump().find("###")) << request.form.dump();

    FramePicture popup;
    ASSERT_TRUE(road.Capture("ss-invite-social", popup)) << road.log;
    EXPECT_GT(CountNear(popup, 400, 400, 560, 460, kAccent, 30), 4000) << "the pop-up's OK";
    EXPECT_GT(CountNear(popup, 340, 300, 620, 316, kWhite, 60), 250) << "the reward's text, \"1 race entry\"";
    EXPECT_GT(CountNear(popup, 440, 232, 520, 250, kWhite, 40), 150) << "INVITES";

    const std::string save = road.saves.count("a1000001") ? road.saves.at("a1000001") : "";
    EXPECT_EQ("1", SaveValue(save, "StoreCounterB")) << "one post shared\n" << save;
    EXPECT_EQ("1", SaveValue(save, "ScreenCounterE")) << "one social invite sent\n" << save;
    EXPECT_EQ("1", SaveValue(save, "AllowanceCountC")) << "one social invite rewarded\n" << save;
    EXPECT_EQ("0", SaveValue(save, "StoreCounterA")) << "no tweet\n" << save;
}

// Three messages of a day earn race entries; the fourth is counted but told when messages earn again, in a
// pop-up whose longer line reaches past the reward's.
TEST(SocialRoad, TheFourthMessageOfTheDayIsToldToWait)
{
    const KeptRoad& road = Road("settings-and-social");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture reward, wait;
    ASSERT_TRUE(road.Capture("ss-invite-message", reward) && road.Capture("ss-invite-wait", wait))
        << road.log;
    EXPECT_GT(CountNear(wait, 400, 400, 560, 460, kAccent, 30), 4000) << "the pop-up's OK";
    EXPECT_GT(CountNear(wait, 440, 232, 520, 250, kWhite, 40), 150) << "INVITES";
    EXPECT_GT(CountNear(wait, 630, 300, 675, 316, kWhite, 60), 40) << "the wait's line";
    EXPECT_LT(CountNear(reward, 630, 300, 675, 316, kWhite, 60), 5) << "the reward's shorter line";
    EXPECT_EQ(4u, CountLines(road.log, "Compose sheet: message")) << road.log;
    const std::string save = road.saves.count("a1000001") ? road.saves.at("a1000001") : "";
    EXPECT_EQ("4", SaveValue(save, "ScreenCounterD")) << "four messages sent\n" << save;
    EXPECT_EQ("3", SaveValue(save, "AllowanceCountB")) << "three of them rewarded\n" << save;
}

// Sign out brings Sign in back, and the German relaunch of the same sandbox stays signed out (the stored
// token went with the sign-out). The next sign-in, answered 503, is said by one pop-up, and nothing signs in.
TEST(SocialRoad, SignOutForgetsTheSessionAndAFailedSignInIsSaidOnce)
{
    const KeptRoad& road = Road("settings-and-social");
    const KeptRoad& german = Road("settings-and-social-de");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    ASSERT_TRUE(german.played) << german.Missing();
    FramePicture share, signedOut, failed, relaunch;
    ASSERT_TRUE(road.Capture("ss-share", share) && road.Capture("ss-signed-out", signedOut) &&
                road.Capture("ss-signin-failed", failed))
        << road.log;
    ASSERT_TRUE(german.Capture("de-signin", relaunch)) << german.log;
    EXPECT_FALSE(Near(share.At(380, 120), kSignIn, 12, 12)) << "signed in: " << Describe(share.At(380, 120));
    ExpectSquare(signedOut, 380, 120, 2, kSignIn, "Sign in after Sign out", 12, 12);
    ExpectSquare(relaunch, 380, 120, 2, kSignIn, "Sign in on the relaunch", 12, 12);

    EXPECT_GT(CountNear(failed, 400, 400, 560, 460, kAccent, 30), 4000) << "the pop-up's OK";
    EXPECT_GT(CountNear(failed, 430, 232, 530, 250, kWhite, 40), 150) << "its title";
    EXPECT_GT(CountNear(failed, 320, 300, 640, 316, kWhite, 60), 300) << "its text";
    EXPECT_EQ(1u, CountLines(road.log, "Social sign-in failed: status 503")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "PopupManager: SIGNIN_FAILED")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "Social sign-in: signed in")) << road.log;

    const std::vector<SentRequest> signIns = RequestsTo(road, "/social/signin");
    ASSERT_EQ(2u, signIns.size()) << road.requests;
    EXPECT_TRUE(signIns[0].faults.empty()) << signIns[0].faults.dump();
    EXPECT_NE(std::string::npos, signIns[1].faults.dump().find("status 503")) << signIns[1].faults.dump();
}
