/*
 * Carries out the scripts' sharing requests: mail, text messages, tweets, a social network session
 * and copying a picture to the photo album. A manager fills in a sheet, dialog or graph request,
 * hands it over and returns before the player's answer is known. The outcome comes back through a
 * completion or delegate method, which sets a flag for a Take method to read once, calls a script
 * method under "iOSEvents:", or both. InitFacebook has to make a session first, or the social
 * network requests are dropped.
 */
#include "Classes/SharingManagers.h"
#include "Classes/BuildConfiguration.h"
#include "Classes/XCCaller.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Services/ComposeSheets.h"
#include "Platform/Services/DeviceAlerts.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <ctime>

namespace
{
void CallSharingScript(const char* description)
{
    XCCallerCall(description, nullptr);
}

// Passes one text argument. When no managed string can be made for it, the call is dropped and the
// script method does not run with a null.
void CallSharingScript(const char* description, const std::string& text)
{
    MonoString* value = XCCallerGetMonoString(text);
    void* arguments[] = {value};
    if (value != nullptr)
        XCCallerCall(description, arguments);
}

// "Pictures/shot.png" gives "shot.png", and a path without a slash is returned whole. A path that
// ends in a slash gives an empty name.
std::string SharingFileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SharingJsonText(const nlohmann::json& value)
{
    // Compact output on one line. The replace handler puts a substitute character where the text
    // is not valid UTF-8; the library's default would throw there.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The id becomes the start of a graph path, so digits alone keep "&" and "/" from altering the
// request. The empty text needs its own test, as the search finds no wrong character in it.
bool IsPersonIdText(const std::string& text)
{
    return !text.empty() && text.size() <= 32 && text.find_first_not_of("0123456789") == std::string::npos;
}
} // namespace

bool ParseSharingDate(const std::string& text, double& seconds)
{
    int day = 0, month = 0, year = 0;
    char tail = 0;
    // The trailing %c must stay unread: a count of 3 means that the text ended with the year.
    if (text.size() != 10 || text[2] != '-' || text[5] != '-' ||
        std::sscanf(text.c_str(), "%2d-%2d-%4d%c", &day, &month, &year, &tail) != 3)
        return false;
    // "%2d" also accepts a leading space or plus sign, so " 1-02-2030" gets this far and is
    // refused here. A minus sign passes the character test but fails the ranges.
    if (text.find_first_not_of("0123456789-") != std::string::npos || month < 1 || month > 12 || day < 1 ||
        day > 31 || year < 1970)
        return false;
    std::tm time = {};
    time.tm_mday = day;
    time.tm_mon = month - 1;
    time.tm_year = year - 1900;
    const time_t value = timegm(&time);
    std::tm check = {};
    gmtime_r(&value, &check);
    // timegm rolls a day that the month lacks into the next month: "31-02-2021" turns into 3
    // March, whose day is not 31, and is refused. The year needs no test, because December has all
    // 31 days.
    if (check.tm_mday != day || check.tm_mon != month - 1)
        return false;
    // Written on success only, so a caller's value survives a refused text. "02-01-1970" gives
    // 86400.
    seconds = (double)value;
    return true;
}

// The reverse of ParseSharingDate, except that the time of day is lost: 90000 seconds gives
// "02-01-1970", which parses back to 86400.
std::string FormatSharingDate(double seconds)
{
    const time_t value = (time_t)seconds;
    std::tm time = {};
    gmtime_r(&value, &time);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d-%02d-%04d", time.tm_mday, time.tm_mon + 1, time.tm_year + 1900);
    return text;
}

EmailManager& EmailManager::Shared()
{
    static EmailManager manager;
    return manager;
}

// True does not mean that the mail went out; TakeSent tells that later. False means that the
// device cannot send mail, which the player is told in an alert.
bool EmailManager::SendEmail(const std::string& body, const std::string& subject)
{
    // Cleared before anything else, so a mail sent earlier is not taken for this one.
    m_Sent = false;
    if (!ComposeCanSendMail())
    {
        ShowDeviceAlert("Mail Error", "Please set up an email account on your device.", {"OK"}, nullptr);
        return false;
    }
    ComposeSheet sheet;
    sheet.kind = kComposeMail;
    sheet.subject = subject;
    sheet.body = body;
    // The body is shown as markup, so a literal "<" or "&" in it has to be escaped by the caller.
    sheet.bodyIsHTML = true;
    // Captures nothing and looks the manager up when the sheet ends, so it holds no pointer of its
    // own.
    sheet.completion = [](int result)
    {
        EmailManager& manager = EmailManager::Shared();
        // Result 2 alone counts as sent; any other closes the sheet and leaves the flag as it is.
        if (result == 2)
            manager.m_Sent = true;
        DismissComposeSheet(true);
    };
    if (m_Controller != nullptr)
    {
        sheet.formSheet = GetDeviceFacts().interfaceIdiom == 1;
        PresentComposeSheet(sheet);
    }
    return true;
}

bool EmailManager::TakeSent()
{
    const bool sent = m_Sent;
    m_Sent = false;
    return sent;
}

// Also forgets the controller, which VantleInit has to hand over again.
void EmailManager::Reset()
{
    *this = EmailManager();
}

SMSManager& SMSManager::Shared()
{
    static SMSManager manager;
    return manager;
}

bool SMSManager::SendSMS(const std::string& body)
{
    ComposeSheet sheet;
    sheet.kind = kComposeMessage;
    sheet.body = body;
    sheet.completion = [](int result)
    {
        // The numbers differ from the mail sheet's: here 1 is sent, and 0 is cancelled and only
        // logged.
        if (result == 1)
            SMSManager::Shared().m_Sent = true;
        else if (result == 0)
            LogString("Cancelled");
        DismissComposeSheet(true);
    };
    PresentComposeSheet(sheet);
    m_Sent = false;
    return true;
}

bool SMSManager::TakeSent()
{
    const bool sent = m_Sent;
    m_Sent = false;
    return sent;
}

void SMSManager::Reset()
{
    *this = SMSManager();
}

TwitterManager& TwitterManager::Shared()
{
    static TwitterManager manager;
    return manager;
}

bool TwitterManager::SendTweet(const std::string& text, const std::string& url, const std::string& imagePath)
{
    ComposeSheet sheet;
    sheet.kind = kComposeTweet;
    sheet.text = text;
    // An empty path or address leaves the sheet's own default in place.
    if (!imagePath.empty())
        sheet.imagePath = imagePath;
    if (!url.empty())
        sheet.url = url;
    sheet.completion = [](int result)
    {
        CallSharingScript("iOSEvents:ApplicationDidFinishWithTweetComposer");
        TwitterManager& manager = TwitterManager::Shared();
        if (result == 1)
        {
            LogString("Finished with Tweet Composer: sent");
            manager.m_Resolution = 1;
        }
        else
        {
            // Cancelled and other endings differ only in the log; both are stored as -1.
            LogString(result == 0 ? "Finished with Tweet Composer: canceled"
                                  : "Finished with Tweet Composer: default");
            manager.m_Resolution = -1;
        }
        DismissComposeSheet(true);
    };
    PresentComposeSheet(sheet);
    return true;
}

int TwitterManager::TakeResolution()
{
    const int resolution = m_Resolution;
    if (resolution != 0)
        m_Resolution = 0;
    return resolution;
}

void TwitterManager::Reset()
{
    *this = TwitterManager();
}

FacebookManager& FacebookManager::Shared()
{
    static FacebookManager manager;
    return manager;
}

void FacebookManager::InitFacebook()
{
    std::string id;
    // The id has to be digits only. A bad setting also drops a session made earlier, so the
    // manager never goes on with an old id.
    if (!ReadBuildSetting("KXFacebookID", id) || id.empty() ||
        id.find_first_not_of("0123456789") != std::string::npos)
    {
        WarningString("The build has no valid KXFacebookID setting; the social network is not available");
        m_Session.reset();
        return;
    }
    // The manager owns the session and is its delegate, so sign-in results arrive in the Social
    // methods below. A second call replaces the session.
    m_Session.reset(new SocialSession(id, this));
}

bool FacebookManager::HandleOpenURL(const std::string& url)
{
    return m_Session && m_Session->HandleOpenURL(url);
}

// Needs a session, which both callers check for. An empty token clears the expiry as well,
// whatever its text says.
void FacebookManager::SetSessionTokens(const std::string& token, const std::string& expiry)
{
    double seconds = 0;
    const bool hasExpiry = ParseSharingDate(expiry, seconds);
    if (token.empty())
    {
        m_Session->SetAccessToken(nullptr);
        m_Session->SetExpirationDate(nullptr);
        return;
    }
    m_Session->SetAccessToken(&token);
    // An expiry that does not parse is passed as no date, and the token is still set.
    m_Session->SetExpirationDate(hasExpiry ? &seconds : nullptr);
}

// True means that the given token is already valid. False means either no session or that
// authorization has just been started, with its outcome left to SocialDidLogin or
// SocialDidNotLogin.
bool FacebookManager::PerformSSO(const std::string& token, const std::string& expiry)
{
    if (!m_Session)
    {
        WarningString("Social sign-in without a session");
        return false;
    }
    SetSessionTokens(token, expiry);
    if (m_Session->IsSessionValid())
        return true;
    m_Session->Authorize({"publish_actions", "email"});
    return false;
}

// More than a test: the given token and expiry replace those in the session, and an empty token
// clears them.
bool FacebookManager::TokensAreValid(const std::string& token, const std::string& expiry)
{
    if (!m_Session)
        return false;
    SetSessionTokens(token, expiry);
    return m_Session->IsSessionValid();
}

void FacebookManager::Logout()
{
    if (m_Session)
        m_Session->Logout();
}

void FacebookManager::GraphRequest(const std::string& path)
{
    if (!m_Session)
    {
        WarningString("Social graph request without a session");
        return;
    }
    m_Session->RequestWithGraphPath(path, this);
}

void FacebookManager::GetUserInfo()
{
    // RequestDidLoad recognises this request by the text "me&access_token" in its address, so the
    // two have to change together.
    if (m_Session)
        GraphRequest("me&access_token=" + m_Session->GetAccessToken() +
                     "&fields=id,name,first_name,last_name,email,picture");
}

void FacebookManager::GetFriendsList()
{
    if (m_Session)
        GraphRequest("me/friends&access_token=" + m_Session->GetAccessToken());
}

void FacebookManager::GetUserPermissions()
{
    if (m_Session)
        GraphRequest("me/permissions&access_token=" + m_Session->GetAccessToken());
}

void FacebookManager::GetFriendInfo(const std::string& personId)
{
    if (!IsPersonIdText(personId))
    {
        WarningString("GetFacebookFriendInfo: the person id is not a number; nothing is requested");
        return;
    }
    if (m_Session)
        GraphRequest(personId + "&access_token=" + m_Session->GetAccessToken() +
                     "&fields=id,name,first_name,last_name,email,picture");
}

void FacebookManager::SendAppRequest(const std::string& message)
{
    if (!m_Session)
        return;
    // Set before the dialog opens, because DialogDidComplete picks the success flag by it. Opening
    // the other dialog overwrites it.
    m_DialogKind = kFacebookDialogAppRequest;
    m_Session->Dialog("apprequests", {{"message", message}}, this);
}

void FacebookManager::PostToFeed(const std::string& name, const std::string& caption,
                                 const std::string& description, const std::string& link,
                                 const std::string& picture)
{
    if (!m_Session)
        return;
    m_DialogKind = kFacebookDialogFeed;
    m_Session->Dialog("feed",
                      {{"app_id", m_Session->GetApplicationID()},
                       {"link", link},
                       {"name", name},
                       {"picture", picture},
                       {"caption", caption},
                       {"description", description}},
                      this);
}

// Reading clears the flag, so one completed post is reported once; the app request flag below
// works the same way.
bool FacebookManager::TakePostSuccessful()
{
    const bool value = m_PostSuccessful;
    m_PostSuccessful = false;
    return value;
}

bool FacebookManager::TakeAppRequestSuccessful()
{
    const bool value = m_AppRequestSuccessful;
    m_AppRequestSuccessful = false;
    return value;
}

// Drops the session too, so requests do nothing until InitFacebook makes a new one.
void FacebookManager::Reset()
{
    m_Session.reset();
    m_DialogKind = kFacebookDialogNone;
    m_PostSuccessful = false;
    m_AppRequestSuccessful = false;
}

// Gives the scripts the token and its expiry in the form that PerformSSO and TokensAreValid take
// back. A session without an expiry passes an empty text.
void FacebookManager::SocialDidLogin()
{
    const std::string expiry =
        m_Session->HasExpirationDate() ? FormatSharingDate(m_Session->GetExpirationDate()) : std::string();
    MonoString* token = XCCallerGetMonoString(m_Session->GetAccessToken());
    MonoString* date = XCCallerGetMonoString(expiry);
    void* arguments[] = {token, date};
    // Both strings have to exist. They go by position, the token first.
    if (token != nullptr && date != nullptr)
        XCCallerCall("iOSEvents:fbDidLogin", arguments);
}

// A failed sign-in is the game's to tell the player; one the player declined needs no word.
void FacebookManager::SocialDidNotLogin(bool cancelled, const std::string& reason)
{
    if (!cancelled)
        CallSharingScript("iOSEvents:SocialSignInFailed", reason);
}

void FacebookManager::SocialDidLogout()
{
    CallSharingScript("iOSEvents:fbDidLogout");
}

void FacebookManager::RequestDidLoad(SocialRequest& request, const nlohmann::json& result)
{
    if (!result.is_object())
        return;
    // The reply's shape is tested before its address: one with "data" goes out as the friends
    // list, holding just that member. Of the rest, an empty address or one with "me&access_token"
    // is the player's own profile, and one such as "12345&access_token=" is a friend's.
    auto data = result.find("data");
    if (data != result.end())
        CallSharingScript("iOSEvents:fbGotFriends", SharingJsonText(*data));
    else if (request.GetURL().empty() || request.GetURL().find("me&access_token") != std::string::npos)
        CallSharingScript("iOSEvents:fbGotUserInfo", SharingJsonText(result));
    else
        CallSharingScript("iOSEvents:fbGotFriendInfo", SharingJsonText(result));
}

// A failed request is only logged, and no script method is called.
void FacebookManager::RequestDidFail(SocialRequest&, const SocialError& error)
{
    LogString(error.localizedDescription);
    LogString("Err details: " + error.description);
}

void FacebookManager::DialogDidComplete()
{
    if (m_DialogKind == kFacebookDialogFeed)
        m_PostSuccessful = true;
    else if (m_DialogKind == kFacebookDialogAppRequest)
        m_AppRequestSuccessful = true;
    else
        return;
    // Cleared once the flag is set, so a repeated completion finds no kind and changes nothing.
    m_DialogKind = kFacebookDialogNone;
}

void FacebookManager::DialogDidNotComplete()
{
    m_AppRequestSuccessful = false;
    m_DialogKind = kFacebookDialogNone;
}

// True means that the copy was handed over. The completion reports the end of it to the scripts,
// with a separate method for failure.
bool CopyImageToPhotoAlbum(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string name = SharingFileName(path);
    if (!IsPlainAlbumName(name))
    {
        WarningString("CopyImageToCameraRoll: the image's file name is not a plain name; nothing is copied");
        return false;
    }
    SaveImageToPhotoAlbum(path, name,
                          [](const std::string& error)
                          {
                              // An empty error text stands for success.
                              if (!error.empty())
                              {
                                  CallSharingScript(
                                      "iOSEvents:ApplicationDidFailCopyingSnapshotToCameraRoll");
                                  return;
                              }
                              LogString("Finished Copying Snapshot to Camera Roll");
                              CallSharingScript("iOSEvents:ApplicationDidFinishCopyingSnapshotToCameraRoll");
                          });
    return true;
}
