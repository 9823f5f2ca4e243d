#pragma once

#include "Platform/Services/SocialKit.h"

#include <memory>
#include <string>

class DeviceViewController;

// The sharing managers behind the sharing natives: mail, text messages, the social network and tweets.
// Each is one shared instance made on first use; the sheets are presented from the root view controller
// the application shell hands over at launch (VantleInit). Every result flag is process-wide and cleared by
// its read. Main thread only.
class EmailManager
{
public:
    static EmailManager& Shared();
    void VantleInit(DeviceViewController* controller) { m_Controller = controller; }
    bool SendEmail(const std::string& body, const std::string& subject);
    bool TakeSent();
    void Reset();

private:
    DeviceViewController* m_Controller = nullptr;
    bool m_Sent = false;
};

class SMSManager
{
public:
    static SMSManager& Shared();
    void VantleInit(DeviceViewController* controller) { m_Controller = controller; }
    bool SendSMS(const std::string& body);
    bool TakeSent();
    void Reset();

private:
    DeviceViewController* m_Controller = nullptr;
    bool m_Sent = false;
};

class TwitterManager
{
public:
    static TwitterManager& Shared();
    void VantleInit(DeviceViewController* controller) { m_Controller = controller; }
    bool SendTweet(const std::string& text, const std::string& url, const std::string& imagePath);
    // 1 sent, -1 cancelled or other, 0 none; a non-zero value is reset to 0 by the read.
    int TakeResolution();
    void Reset();

private:
    DeviceViewController* m_Controller = nullptr;
    int m_Resolution = 0;
};

// Dialog kinds.
enum
{
    kFacebookDialogNone = 0,
    kFacebookDialogFeed = 3,
    kFacebookDialogAppRequest = 4,
};

class FacebookManager : private SocialSessionDelegate,
                        private SocialRequestDelegate,
                        private SocialDialogDelegate
{
public:
    static FacebookManager& Shared();
    // Makes the session from the build setting "KXFacebookID" (missing: no session, logged by name).
    void InitFacebook();
    bool HandleOpenURL(const std::string& url);
    SocialSession* GetSession() { return m_Session.get(); }

    bool PerformSSO(const std::string& token, const std::string& expiry);
    bool TokensAreValid(const std::string& token, const std::string& expiry);
    void Logout();
    void GraphRequest(const std::string& path);
    void GetUserInfo();
    void GetFriendsList();
    void GetUserPermissions();
    void GetFriendInfo(const std::string& personId);
    void SendAppRequest(const std::string& message);
    void PostToFeed(const std::string& name, const std::string& caption, const std::string& description,
                    const std::string& link, const std::string& picture);
    bool TakePostSuccessful();
    bool TakeAppRequestSuccessful();
    int GetDialogKind() const { return m_DialogKind; }
    void Reset();

private:
    void SetSessionTokens(const std::string& token, const std::string& expiry);
    void SocialDidLogin() override;
    void SocialDidNotLogin(bool cancelled, const std::string& reason) override;
    void SocialDidLogout() override;
    void RequestDidLoad(SocialRequest& request, const nlohmann::json& result) override;
    void RequestDidFail(SocialRequest& request, const SocialError& error) override;
    void DialogDidComplete() override;
    void DialogDidNotComplete() override;

    std::unique_ptr<SocialSession> m_Session;
    int m_DialogKind = kFacebookDialogNone;
    bool m_PostSuccessful = false;
    bool m_AppRequestSuccessful = false;
};

// "dd-MM-yyyy" as seconds since 1970 (midnight UTC); false for any other text.
bool ParseSharingDate(const std::string& text, double& seconds);
std::string FormatSharingDate(double seconds);
// Copies an image file into the photo album under its own file name when that is a plain name.
bool CopyImageToPhotoAlbum(const std::string& path);
