/*
 * Drives the sharing natives as the game would and checks three places where the effects show: the
 * natives' return values, the script callbacks and the requests recorded by a local simulator.
 * SharingFixture sets up the device folder, the simulator and the application's settings, and
 * offers helpers that run the main loop until an answer arrives. Sheets, dialogs and alerts are
 * finished by the tests in place of a player. The last test needs no fixture, as it calls the
 * parsing functions directly.
 */
#include "Classes/SharingManagers.h"
#include "Classes/ShellViews.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Platform/Services/ComposeSheets.h"
#include "Platform/Services/DeviceAlerts.h"
#include "Platform/Services/SocialKit.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace
{
// The simulator's settings and the bundle's build settings must carry the same id; the sign-on
// test below shows a service with another id answering 400.
const char kSharingAppID[] = "210987654321";

// A simulator with the social network's settings, and a bundle whose build settings name the application.
struct SharingFixture
{
    SharingFixture() : simulator(folder.root + "/simulator")
    {
        simulator.WriteFile("social.txt", std::string("app = ") + kSharingAppID +
                                              "\nfriend = {\"id\": \"2000002\", \"name\": \"Alex Quick\"}\n");
        folder.facts.trustedCertificates = simulator.GetAuthorityPath();
        folder.facts.socialServer = simulator.GetURL("");
        folder.Apply();
        // The temporary stream closes at the end of the statement, so the settings are on the disk
        // before InitFacebook runs.
        std::ofstream(GetApplicationBundlePath() + "/BuildConfiguration.txt")
            << "KXFacebookID = " << kSharingAppID << "\n";
        FacebookManager::Shared().InitFacebook();
        // No application here: the redirect goes where the application delegate would hand it.
        SetSocialRedirectHandler([](const std::string& url)
                                 { FacebookManager::Shared().HandleOpenURL(url); });
    }
    // The bundle is shared by every test in the process, unlike the folder, so the file written
    // there has to be removed by hand.
    ~SharingFixture() { DeleteFileOrDirectory(GetApplicationBundlePath() + "/BuildConfiguration.txt"); }

    // The callbacks until one starts with the text (the ones before it included).
    std::vector<std::string> CallbacksUntil(const std::string& text)
    {
        std::vector<std::string> lines;
        // Each round drains the callbacks, so lines has to gather them across rounds. Only the
        // newest line is compared, and callers therefore find the awaited one at back(). After ten
        // seconds without it the lines so far are returned, perhaps none, so callers have to check
        // what they got.
        RunUntil(
            [&]
            {
                for (const std::string& line : TakeScriptCallbacks())
                    lines.push_back(line);
                return !lines.empty() && lines.back().compare(0, text.size(), text) == 0;
            });
        return lines;
    }
    // The requests.jsonl lines of a path.
    std::vector<nlohmann::json> Requests(const std::string& path) const
    {
        std::vector<nlohmann::json> found;
        for (const std::string& line : simulator.ReadRequestLines())
        {
            // Parsing without exceptions turns a malformed line into a discarded value, which is
            // skipped instead of ending the test.
            nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
            if (!record.is_discarded() && record["path"] == path)
                found.push_back(record);
        }
        return found;
    }
    static std::string Field(const nlohmann::json& record, const std::string& name)
    {
        for (const auto& pair : record["form"])
            if (pair[0] == name)
                return pair[1];
        return "<none>";
    }
    // Signs in through the simulator; the token handed out.
    std::string SignIn()
    {
        // 0 means that no valid token was given and a sign-on was started; its end arrives later
        // as a callback.
        EXPECT_EQ(0, PerformFacebookSSO("", ""));
        const std::vector<std::string> callbacks = CallbacksUntil("fbDidLogin");
        if (callbacks.empty())
            return "";
        const std::string& line = callbacks.back();
        // "fbDidLogin " is 11 characters long, so the token runs from there to the next space. In
        // "fbDidLogin abc x" the space is found at 14, and 14 - 11 gives the 3 characters "abc".
        return line.substr(11, line.find(' ', 11) - 11);
    }

    // Declared before the simulator because members are built in this order and the simulator's
    // path comes from folder.root. They are destroyed in reverse, so the simulator goes before its
    // folder is deleted.
    ServiceTestFolder folder;
    ServiceSimulatorProcess simulator;
};
} // namespace

TEST(Sharing, SheetResultsAreReadAndClearedAndSentOnesAreRecorded)
{
    SharingFixture f;
    struct Case
    {
        const char* kind;
        const char* result;
        bool flag; // the first read
        // Read for tweets only: 1 for done, -1 for cancelled, and 0 once it has been read.
        int resolution;
    };
    const Case cases[] = {
        {"mail", "sent", true, 0},         {"mail", "cancelled", false, 0},    {"mail", "saved", false, 0},
        {"message", "sent", true, 0},      {"message", "cancelled", false, 0}, {"tweet", "done", false, 1},
        {"tweet", "cancelled", false, -1},
    };
    VantleViewController controller;
    EmailManager::Shared().VantleInit(&controller);
    int recorded = 0;
    for (const Case& c : cases)
    {
        const std::string kind = c.kind;
        if (kind == "mail")
            EXPECT_EQ(1, SendEmail("<b>Race me</b>", "A challenge"));
        else if (kind == "message")
            EXPECT_EQ(1, SendSMS("Race me"));
        else
            EXPECT_EQ(1, SendTweet("Race me", "", ""));
        ASSERT_EQ(1u, GetShownComposeSheets().size()) << c.kind;
        ASSERT_TRUE(FinishComposeSheet(c.result));
        EXPECT_TRUE(GetShownComposeSheets().empty()) << c.kind << " " << c.result;
        const bool sent = std::string(c.result) == "sent" || std::string(c.result) == "done";
        // Ends at 3: one mail, one message and one tweet. Cancelled and saved sheets must not be
        // posted.
        recorded += sent ? 1 : 0;
        if (kind == "mail")
        {
            EXPECT_EQ(c.flag, GetSendEmailSuccessful() != 0) << c.result;
            EXPECT_EQ(0, GetSendEmailSuccessful());
        }
        else if (kind == "message")
        {
            EXPECT_EQ(c.flag, GetSendSMSSuccessful() != 0) << c.result;
            EXPECT_EQ(0, GetSendSMSSuccessful());
        }
        else
        {
            EXPECT_EQ(c.resolution, TweetGetResolution());
            EXPECT_EQ(0, TweetGetResolution());
            EXPECT_EQ((std::vector<std::string>{"ApplicationDidFinishWithTweetComposer"}),
                      TakeScriptCallbacks());
        }
    }
    // Three of the seven sheets are cancelled, yet just one of them logs this word.
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "Cancelled"));
    ASSERT_TRUE(RunUntil([&] { return (int)f.Requests("/social/message").size() == recorded; }));
    // The sheets post from their own threads: the records come in any order.
    std::map<std::string, nlohmann::json> byKind;
    // Three records under three different kinds fill three entries. If one kind had been posted
    // twice, another would be missing and the comparison below would fail.
    for (const nlohmann::json& message : f.Requests("/social/message"))
        byKind[SharingFixture::Field(message, "kind")] = message;
    std::set<std::string> kinds;
    for (const auto& entry : byKind)
        kinds.insert(entry.first);
    // Has to stop the test on failure, because byKind[...] below would create an empty record for
    // a missing kind.
    ASSERT_EQ((std::set<std::string>{"mail", "message", "tweet"}), kinds);
    EXPECT_EQ("A challenge", SharingFixture::Field(byKind["mail"], "subject"));
    EXPECT_EQ("", SharingFixture::Field(byKind["tweet"], "url"));
    EXPECT_EQ("", SharingFixture::Field(byKind["tweet"], "image"));
    // A result the sheet's kind does not have is refused.
    SendSMS("again");
    // "saved" belongs to mail and "done" to tweets, while the open sheet is a message.
    EXPECT_FALSE(FinishComposeSheet("saved"));
    EXPECT_FALSE(FinishComposeSheet("done"));
}

TEST(Sharing, MailWithoutAnAccountAlertsAndStartsNoSheet)
{
    SharingFixture f;
    // The fixture has already applied its facts, so this change needs an Apply of its own.
    f.folder.facts.canSendMail = 0;
    f.folder.Apply();
    EXPECT_EQ(0, CanSendEmail());
    EXPECT_EQ(0, SendEmail("body", "subject"));
    EXPECT_EQ((std::vector<std::string>{"OK"}), GetShownDeviceAlertButtons());
    EXPECT_TRUE(GetShownComposeSheets().empty());
}

TEST(Sharing, SignOnWithAnEmptyTokenAuthorisesAndGraphAnswersAreRoutedByTheirShape)
{
    SharingFixture f;
    const std::string token = f.SignIn();
    ASSERT_FALSE(token.empty());
    SocialSession* session = FacebookManager::Shared().GetSession();
    ASSERT_NE(nullptr, session);
    EXPECT_EQ(token, session->GetAccessToken());
    // The natives take the expiry as day-month-year text, so the session's number is formatted
    // before it is passed back.
    const std::string expiry = FormatSharingDate(session->GetExpirationDate());
    EXPECT_EQ(1, TokensAreValid(token.c_str(), expiry.c_str()));
    // 1 means that the given pair was accepted and no sign-on is needed.
    EXPECT_EQ(1, PerformFacebookSSO(token.c_str(), expiry.c_str()));
    // An empty token clears both and authorises again.
    EXPECT_EQ(0, PerformFacebookSSO("", expiry.c_str()));
    // Checked before the main loop runs again, so the sign-on just started has had no chance to
    // deliver a new token.
    EXPECT_FALSE(session->HasAccessToken());
    EXPECT_FALSE(session->HasExpirationDate());
    const std::string second = f.SignIn();
    ASSERT_FALSE(second.empty());

    struct Case
    {
        void (*ask)();
        const char* callback;
        const char* member;
    };
    // The friends list and the permissions come back through the same callback, so the member is
    // what tells their answers apart. The lambda supplies the friend's id and, capturing nothing,
    // still converts to a plain function pointer.
    const Case cases[] = {
        {&GetFacebookUserInfo, "fbGotUserInfo ", "id"},
        {&GetFacebookFriendsList, "fbGotFriends ", "name"},
        {&GetFacebookUserPermissions, "fbGotFriends ", "publish_actions"},
        {[] { GetFacebookFriendInfo("2000002"); }, "fbGotFriendInfo ", "name"},
    };
    for (const Case& c : cases)
    {
        c.ask();
        const std::vector<std::string> lines = f.CallbacksUntil(c.callback);
        ASSERT_FALSE(lines.empty()) << c.callback;
        const std::string& line = lines.back();
        ASSERT_EQ(0u, line.find(c.callback)) << line;
        // The callback texts end in a space, so cutting off their length leaves just the JSON.
        nlohmann::json answer = nlohmann::json::parse(line.substr(std::strlen(c.callback)), nullptr, false);
        // For a list, the first entry stands for the rest.
        if (answer.is_array())
            answer = answer.at(0);
        EXPECT_TRUE(answer.is_object() && answer.contains(c.member)) << line;
    }
    // A person id that is not all digits requests nothing; an unknown friend fails without a callback.
    const size_t graphs = f.Requests("/social/graph").size();
    GetFacebookFriendInfo("me/friends");
    GetFacebookFriendInfo("");
    GetFacebookFriendInfo("3000003");
    // Of the three calls only "3000003" is all digits, so the count grows by exactly 1; the other
    // two are refused with a log line each.
    ASSERT_TRUE(RunUntil([&] { return f.Requests("/social/graph").size() == graphs + 1; }));
    // The condition never holds, so this simply runs the main loop for 0.3 seconds. A callback
    // that came late would be seen by the check that follows.
    RunUntil([] { return false; }, 0.3);
    EXPECT_TRUE(TakeScriptCallbacks().empty());
    const std::vector<std::string> log = TakeServiceLog();
    EXPECT_EQ(2, CountServiceLog(log, "the person id is not a number"));
    EXPECT_EQ(1, CountServiceLog(log, "Err details: "));
    // The log was last emptied when the fixture was built, so it covers both sign-ons; neither
    // token may appear in it.
    EXPECT_EQ(0, CountServiceLog(log, token));
    EXPECT_EQ(0, CountServiceLog(log, second));

    FacebookLogout();
    EXPECT_EQ((std::vector<std::string>{"fbDidLogout"}), TakeScriptCallbacks());
    EXPECT_FALSE(session->IsSessionValid());
}

TEST(Sharing, ADeclinedSignOnCallsNothingBackAndAFailedOneTellsTheGameWhyOnce)
{
    SharingFixture f;
    f.simulator.WriteFile("social.txt", std::string("app = ") + kSharingAppID + "\nsignin = refuse\n");
    EXPECT_EQ(0, PerformFacebookSSO("", ""));
    // Waits for the request to be recorded first, so that the quiet time below starts only once
    // the service has been asked.
    ASSERT_TRUE(RunUntil([&] { return f.Requests("/social/signin").size() == 1; }));
    RunUntil([] { return false; }, 0.3);
    EXPECT_TRUE(TakeScriptCallbacks().empty());
    EXPECT_FALSE(FacebookManager::Shared().GetSession()->HasAccessToken());

    // A service that knows another application refuses the sign-in.
    f.simulator.WriteFile("social.txt", "app = 111\n");
    // Drops the lines of the declined sign-on, so the count below belongs to the failed one.
    TakeServiceLog();
    EXPECT_EQ(0, PerformFacebookSSO("", ""));
    // CallbacksUntil also returns what came earlier, so comparing the whole list shows that
    // nothing else was called.
    EXPECT_EQ((std::vector<std::string>{"SocialSignInFailed status 400"}),
              f.CallbacksUntil("SocialSignInFailed"));
    RunUntil([] { return false; }, 0.3);
    EXPECT_TRUE(TakeScriptCallbacks().empty());
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "Social sign-in failed: status 400"));
    EXPECT_FALSE(FacebookManager::Shared().GetSession()->HasAccessToken());
}

TEST(Sharing, DialogsSetTheirFlagOnCompletionAndAnUnfinishedOneClearsOnlyTheAppRequest)
{
    SharingFixture f;
    PostToFacebook("Won", "Caption", "Description", "https://example.com/game", "https://example.com/p.png");
    EXPECT_EQ("feed", GetShownSocialDialog());
    EXPECT_EQ(kFacebookDialogFeed, FacebookManager::Shared().GetDialogKind());
    ASSERT_TRUE(FinishSocialDialog(true));
    EXPECT_EQ(kFacebookDialogNone, FacebookManager::Shared().GetDialogKind());
    // Reading the flag clears it, as the second read shows.
    EXPECT_EQ(1, GetFacebookPostSuccessful());
    EXPECT_EQ(0, GetFacebookPostSuccessful());
    ASSERT_TRUE(RunUntil([&] { return f.Requests("/social/dialog").size() == 1; }));
    const nlohmann::json post = f.Requests("/social/dialog")[0];
    EXPECT_EQ(kSharingAppID, SharingFixture::Field(post, "app_id"));
    EXPECT_EQ("https://example.com/game", SharingFixture::Field(post, "link"));
    EXPECT_EQ("Caption", SharingFixture::Field(post, "caption"));

    // A completed app request, then one that is not: the app-request flag is cleared, the post flag kept.
    SendFacebookAppRequest("Join me");
    ASSERT_TRUE(FinishSocialDialog(true));
    PostToFacebook("Won", "Caption", "Description", "link", "picture");
    ASSERT_TRUE(FinishSocialDialog(true));
    // Both flags are 1 here and neither has been read. Leaving this dialog unfinished sets the
    // app-request flag back to 0, and the post flag stays 1.
    SendFacebookAppRequest("Join me");
    EXPECT_EQ("apprequests", GetShownSocialDialog());
    ASSERT_TRUE(FinishSocialDialog(false));
    EXPECT_EQ(0, GetFacebookAppRequestSuccessful());
    EXPECT_EQ(1, GetFacebookPostSuccessful());
    EXPECT_EQ(kFacebookDialogNone, FacebookManager::Shared().GetDialogKind());
    // Four dialogs were opened and three completed, two posts and one app request; the unfinished
    // one adds no record.
    ASSERT_TRUE(RunUntil([&] { return f.Requests("/social/dialog").size() == 3; }));
}

TEST(Sharing, ImagesAreCopiedToTheAlbumUnderAPlainNameOnly)
{
    SharingFixture f;
    const std::string images = f.folder.root + "/images";
    CreateDirectoryRecursive(images + "/odd name");
    // These twelve bytes are enough for the copy to accept the file as an image.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13};
    std::ofstream(images + "/snapshot.png", std::ios::binary).write((const char*)png, sizeof(png));
    std::ofstream(images + "/odd name/snap shot.png", std::ios::binary).write((const char*)png, sizeof(png));
    // The name is acceptable and the content is not, so this file passes the first check and fails
    // in the copy itself.
    std::ofstream(images + "/notes.png") << "not an image";
    // 0 is the immediate refusal: an empty path, a name with a space, or a path that ends without
    // a name. 1 only says that the copy was started; whether it worked is told by the callback.
    EXPECT_EQ(0, CopyImageToCameraRoll(""));
    EXPECT_EQ(0, CopyImageToCameraRoll((images + "/odd name/snap shot.png").c_str()));
    EXPECT_EQ(0, CopyImageToCameraRoll((images + "/").c_str()));
    EXPECT_EQ(1, CopyImageToCameraRoll((images + "/snapshot.png").c_str()));
    EXPECT_EQ((std::vector<std::string>{"ApplicationDidFinishCopyingSnapshotToCameraRoll"}),
              f.CallbacksUntil("ApplicationDidFinishCopyingSnapshotToCameraRoll"));
    EXPECT_TRUE(IsFileCreated(GetPhotoAlbumFolder() + "/snapshot.png"));
    EXPECT_EQ(1, CopyImageToCameraRoll((images + "/notes.png").c_str()));
    EXPECT_EQ((std::vector<std::string>{"ApplicationDidFailCopyingSnapshotToCameraRoll"}),
              f.CallbacksUntil("ApplicationDidFailCopyingSnapshotToCameraRoll"));
    EXPECT_FALSE(IsFileCreated(GetPhotoAlbumFolder() + "/notes.png"));
    std::set<std::string> album;
    ListFolderContents(GetPhotoAlbumFolder(), album);
    // Just snapshot.png is there, so neither the refused paths nor the failed copy left anything
    // behind.
    EXPECT_EQ(1u, album.size());
}

TEST(Sharing, RedirectsAndAnswersAreReadStrictly)
{
    struct Case
    {
        const char* url;
        bool ok;
        bool cancelled;
        const char* token;
    };
    // The application id passed below is 42, so only the scheme fb42 is accepted. A refusal by the
    // player is a valid answer and counts as read, with cancelled set. A token needs a lifetime
    // beside it: none, -1 and "6%" all fail, and so does a token with an escaped character such as
    // "a%20b".
    const Case cases[] = {
        {"fb42://authorize#access_token=abc.1_2-3&expires_in=60", true, false, "abc.1_2-3"},
        {"fb42://authorize?error=access_denied", true, true, ""},
        {"fb43://authorize#access_token=abc&expires_in=60", false, false, ""},
        {"fb42://authorize#access_token=a%20b&expires_in=60", false, false, ""},
        {"fb42://authorize#access_token=abc&expires_in=-1", false, false, ""},
        {"fb42://authorize#access_token=abc", false, false, ""},
        {"fb42://authorize#access_token=abc&expires_in=6%", false, false, ""},
        {"fb42://authorize", false, false, ""},
    };
    for (const Case& c : cases)
    {
        bool cancelled = false;
        std::string token, error;
        double lifetime = 0;
        EXPECT_EQ(c.ok, ReadSocialRedirect(c.url, "42", cancelled, token, lifetime, error)) << c.url;
        // When the read fails, the other outputs are not looked at.
        if (c.ok)
        {
            EXPECT_EQ(c.cancelled, cancelled) << c.url;
            if (!c.cancelled)
                EXPECT_EQ(c.token, token);
        }
    }
    nlohmann::json result;
    SocialError failure;
    EXPECT_TRUE(ReadSocialGraphAnswer("{\"result\": {\"data\": []}}", result, failure));
    EXPECT_FALSE(ReadSocialGraphAnswer("{\"error\": {\"message\": \"Invalid\"}}", result, failure));
    EXPECT_EQ("Invalid", failure.localizedDescription);
    // An empty message is replaced by a general text, so the game always has something to show for
    // this failure.
    EXPECT_FALSE(ReadSocialGraphAnswer("{\"error\": {\"message\": \"\", \"code\": 7}}", result, failure));
    EXPECT_EQ("The request failed", failure.localizedDescription);
    // Valid JSON that is not an object is refused just like the cut-off text below.
    EXPECT_FALSE(ReadSocialGraphAnswer("[1]", result, failure));
    EXPECT_FALSE(ReadSocialGraphAnswer("{", result, failure));
    struct DateCase
    {
        const char* text;
        bool ok;
    };
    // The order is day, month, year with fixed digits: "31-02-2030" names a day February lacks,
    // "01-13-2030" a thirteenth month, "1-02-2030" lacks a digit and "01-02-2030x" has one
    // character too many.
    const DateCase dates[] = {{"01-02-2030", true},  {"31-02-2030", false},  {"1-02-2030", false},
                              {"01-13-2030", false}, {"01-02-2030x", false}, {"", false}};
    for (const DateCase& d : dates)
    {
        double seconds = 0;
        EXPECT_EQ(d.ok, ParseSharingDate(d.text, seconds)) << d.text;
        // An accepted date must format back to the same text, which would reveal a day shifted by
        // a time zone.
        if (d.ok)
            EXPECT_EQ(d.text, FormatSharingDate(seconds));
    }
}
