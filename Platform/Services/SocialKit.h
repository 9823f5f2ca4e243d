#pragma once

#include "Platform/Services/ServiceAsk.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The social network SDK's stand-in. Its server is the device file's "socialServer" (the service
// simulator):
//   POST /social/signin   app_id, permissions          → {"url": redirect URL}
//   POST /social/graph    path                         → {"result": value} or {"error": {...}}
//   POST /social/dialog   action, then the parameters  → {"id": ...}
// Sign-in comes back as a redirect URL that the application is asked to open
// ("fb<app id>://authorize#access_token=...&expires_in=<seconds>", or "...?error=<reason>"); the application
// hands it to the session's HandleOpenURL. A dialog is shown until the input script's
// "social-dialog complete|cancel" finishes it; only a completed one is sent to the server. Tokens are never
// logged. Main thread only.
struct SocialError
{
    int code = 0;
    std::string localizedDescription;
    std::string description;
};

class SocialSessionDelegate
{
public:
    virtual ~SocialSessionDelegate() {}
    virtual void SocialDidLogin() = 0;
    // Cancelled: the player declined; otherwise the sign-in failed for the reason (what the log names).
    virtual void SocialDidNotLogin(bool cancelled, const std::string& reason) = 0;
    virtual void SocialDidLogout() = 0;
};

class SocialRequest;
class SocialRequestDelegate
{
public:
    virtual ~SocialRequestDelegate() {}
    virtual void RequestDidLoad(SocialRequest& request, const nlohmann::json& result) = 0;
    virtual void RequestDidFail(SocialRequest& request, const SocialError& error) = 0;
};

class SocialDialogDelegate
{
public:
    virtual ~SocialDialogDelegate() {}
    virtual void DialogDidComplete() = 0;
    virtual void DialogDidNotComplete() = 0;
};

class SocialRequest
{
public:
    // "https://graph.social/<graph path>".
    const std::string& GetURL() const { return m_URL; }

private:
    friend class SocialSession;
    std::string m_URL;
};

class SocialSession
{
public:
    SocialSession(const std::string& applicationID, SocialSessionDelegate* delegate);
    ~SocialSession();
    SocialSession(const SocialSession&) = delete;
    SocialSession& operator=(const SocialSession&) = delete;

    const std::string& GetApplicationID() const { return m_ApplicationID; }
    // None is an absent token or expiry.
    void SetAccessToken(const std::string* token);
    void SetExpirationDate(const double* secondsSince1970);
    bool HasAccessToken() const { return m_HasToken; }
    const std::string& GetAccessToken() const { return m_Token; }
    bool HasExpirationDate() const { return m_HasExpiry; }
    double GetExpirationDate() const { return m_Expiry; }
    // A token that is not empty and an expiry later than now.
    bool IsSessionValid() const;

    void Authorize(const std::vector<std::string>& permissions);
    // True for this application's sign-in redirect (whatever its outcome); the delegate hears of it.
    bool HandleOpenURL(const std::string& url);
    void Logout();
    // The request lives until its delegate has been told.
    void RequestWithGraphPath(const std::string& graphPath, SocialRequestDelegate* delegate);
    void Dialog(const std::string& action, const ServiceFields& parameters, SocialDialogDelegate* delegate);

private:
    std::string m_ApplicationID;
    SocialSessionDelegate* m_Delegate;
    std::string m_Token;
    bool m_HasToken = false;
    double m_Expiry = 0;
    bool m_HasExpiry = false;
    std::shared_ptr<bool> m_Alive;
};

// Readers of the server's answers and the redirect: false with an error text for anything else.
bool ReadSocialSignInAnswer(const std::string& body, std::string& url, std::string& error);
bool ReadSocialGraphAnswer(const std::string& body, nlohmann::json& result, SocialError& failure);
// A redirect for the application: cancelled is set for an "error" redirect; otherwise the token and the
// lifetime in seconds.
bool ReadSocialRedirect(const std::string& url, const std::string& applicationID, bool& cancelled,
                        std::string& token, double& lifetime, std::string& error);

// The open dialog's action, empty when none is shown (tests).
std::string GetShownSocialDialog();
// Finishes the open dialog; false when none is shown.
bool FinishSocialDialog(bool complete);
// Where sign-in redirects go (default: the application's open-URL handler through DevicePostOpenURL).
void SetSocialRedirectHandler(std::function<void(const std::string& url)> handler);
void RegisterSocialKitInputCommands();
void ResetSocialKit();
