#include "Platform/Services/SocialKit.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Utilities/HexDigit.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/WallClock.h"

#include <map>

namespace
{
double SocialNow()
{
    return GetWallClockSeconds();
}

struct ShownSocialDialog
{
    bool shown = false;
    std::string action;
    ServiceFields parameters;
    SocialDialogDelegate* delegate = nullptr;
    std::shared_ptr<bool> alive;
};

std::function<void(const std::string&)>& SocialRedirectHandler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

ShownSocialDialog& SocialDialogState()
{
    static ShownSocialDialog dialog;
    return dialog;
}

bool DecodeSocialComponent(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] != '%')
            out += text[i];
        else
        {
            if (i + 2 >= text.size())
                return false;
            const int high = HexDigitValue(text[i + 1]), low = HexDigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            out += char(high * 16 + low);
            i += 2;
        }
    }
    return true;
}

bool IsSocialTokenText(const std::string& text)
{
    if (text.empty() || text.size() > 512)
        return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '_' || c == '-'))
            return false;
    return true;
}
} // namespace

bool ReadSocialSignInAnswer(const std::string& body, std::string& url, std::string& error)
{
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
    {
        error = "the sign-in answer is not a JSON object";
        return false;
    }
    auto found = answer.find("url");
    if (found == answer.end() || !found->is_string() || found->get<std::string>().empty())
    {
        error = "the sign-in answer has no redirect";
        return false;
    }
    url = found->get<std::string>();
    return true;
}

bool ReadSocialGraphAnswer(const std::string& body, nlohmann::json& result, SocialError& failure)
{
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    failure = SocialError();
    if (answer.is_discarded() || !answer.is_object())
    {
        failure.localizedDescription = "The answer could not be read";
        failure.description = "the graph answer is not a JSON object";
        return false;
    }
    auto error = answer.find("error");
    if (error != answer.end())
    {
        failure.code = 1;
        failure.localizedDescription = "The request failed";
        if (error->is_object())
        {
            auto message = error->find("message");
            // An empty message keeps the general one: a failure is never told without words.
            if (message != error->end() && message->is_string() && !message->get_ref<const std::string&>().empty())
                failure.localizedDescription = message->get<std::string>();
        }
        failure.description = error->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return false;
    }
    auto found = answer.find("result");
    if (found == answer.end())
    {
        failure.localizedDescription = "The answer could not be read";
        failure.description = "the graph answer has no result";
        return false;
    }
    result = *found;
    return true;
}

bool ReadSocialRedirect(const std::string& url, const std::string& applicationID, bool& cancelled,
                        std::string& token, double& lifetime, std::string& error)
{
    cancelled = false;
    const std::string prefix = "fb" + applicationID + "://authorize";
    if (applicationID.empty() || url.compare(0, prefix.size(), prefix) != 0)
    {
        error = "not this application's sign-in";
        return false;
    }
    std::string rest = url.substr(prefix.size());
    if (rest.empty() || (rest[0] != '#' && rest[0] != '?'))
    {
        error = "the sign-in redirect has no answer";
        return false;
    }
    std::map<std::string, std::string> values;
    size_t start = 1;
    while (start <= rest.size())
    {
        size_t end = rest.find('&', start);
        if (end == std::string::npos)
            end = rest.size();
        const std::string pair = rest.substr(start, end - start);
        const size_t eq = pair.find('=');
        std::string key, value;
        if (!pair.empty() && (eq == std::string::npos || !DecodeSocialComponent(pair.substr(0, eq), key) ||
                              !DecodeSocialComponent(pair.substr(eq + 1), value)))
        {
            error = "the sign-in redirect is malformed";
            return false;
        }
        if (!pair.empty())
            values[key] = value;
        start = end + 1;
    }
    if (values.count("error"))
    {
        cancelled = true;
        return true;
    }
    const std::string& seconds = values["expires_in"];
    token = values["access_token"];
    if (!IsSocialTokenText(token))
    {
        error = "the sign-in redirect has no valid token";
        return false;
    }
    if (seconds.empty() || seconds.size() > 9 || seconds.find_first_not_of("0123456789") != std::string::npos)
    {
        error = "the sign-in redirect has no valid lifetime";
        return false;
    }
    lifetime = std::stod(seconds);
    return true;
}

SocialSession::SocialSession(const std::string& applicationID, SocialSessionDelegate* delegate)
    : m_ApplicationID(applicationID), m_Delegate(delegate), m_Alive(std::make_shared<bool>(true))
{
}

SocialSession::~SocialSession()
{
    *m_Alive = false;
}

void SocialSession::SetAccessToken(const std::string* token)
{
    m_HasToken = token != nullptr;
    m_Token = token ? *token : std::string();
}

void SocialSession::SetExpirationDate(const double* secondsSince1970)
{
    m_HasExpiry = secondsSince1970 != nullptr;
    m_Expiry = secondsSince1970 ? *secondsSince1970 : 0.0;
}

bool SocialSession::IsSessionValid() const
{
    return m_HasToken && !m_Token.empty() && m_HasExpiry && m_Expiry > SocialNow();
}

void SocialSession::Authorize(const std::vector<std::string>& permissions)
{
    std::string list;
    for (const std::string& permission : permissions)
        list += (list.empty() ? "" : ",") + permission;
    std::shared_ptr<bool> alive = m_Alive;
    AskService(GetDeviceFacts().socialServer, "/social/signin",
               {{"app_id", m_ApplicationID}, {"permissions", list}},
               [this, alive](int status, const std::string& body, const std::string& failure)
               {
                   if (!*alive)
                       return;
                   std::string url, error = failure;
                   if (status == 200 && ReadSocialSignInAnswer(body, url, error))
                   {
                       if (SocialRedirectHandler())
                           SocialRedirectHandler()(url);
                       else
                           DevicePostOpenURL(url);
                       return;
                   }
                   const std::string reason = error.empty() ? "status " + std::to_string(status) : error;
                   WarningString("Social sign-in failed: " + reason);
                   if (m_Delegate)
                       m_Delegate->SocialDidNotLogin(false, reason);
               });
}

bool SocialSession::HandleOpenURL(const std::string& url)
{
    bool cancelled = false;
    std::string token, error;
    double lifetime = 0;
    const std::string prefix = "fb" + m_ApplicationID + "://authorize";
    if (m_ApplicationID.empty() || url.compare(0, prefix.size(), prefix) != 0)
        return false;
    if (!ReadSocialRedirect(url, m_ApplicationID, cancelled, token, lifetime, error))
    {
        WarningString("Social sign-in: " + error);
        if (m_Delegate)
            m_Delegate->SocialDidNotLogin(false, error);
        return true;
    }
    if (cancelled)
    {
        if (m_Delegate)
            m_Delegate->SocialDidNotLogin(true, std::string());
        return true;
    }
    const double expiry = SocialNow() + lifetime;
    SetAccessToken(&token);
    SetExpirationDate(&expiry);
    LogString("Social sign-in: signed in");
    if (m_Delegate)
        m_Delegate->SocialDidLogin();
    return true;
}

void SocialSession::Logout()
{
    SetAccessToken(nullptr);
    SetExpirationDate(nullptr);
    if (m_Delegate)
        m_Delegate->SocialDidLogout();
}

void SocialSession::RequestWithGraphPath(const std::string& graphPath, SocialRequestDelegate* delegate)
{
    std::shared_ptr<SocialRequest> request = std::make_shared<SocialRequest>();
    request->m_URL = "https://graph.social/" + graphPath;
    std::shared_ptr<bool> alive = m_Alive;
    AskService(GetDeviceFacts().socialServer, "/social/graph", {{"path", graphPath}},
               [request, delegate, alive](int status, const std::string& body, const std::string& failure)
               {
                   if (!*alive || delegate == nullptr)
                       return;
                   nlohmann::json result;
                   SocialError error;
                   if (status == 0)
                   {
                       error.code = -1;
                       error.localizedDescription = "The network connection failed";
                       error.description = failure;
                       delegate->RequestDidFail(*request, error);
                   }
                   else if (ReadSocialGraphAnswer(body, result, error))
                       delegate->RequestDidLoad(*request, result);
                   else
                       delegate->RequestDidFail(*request, error);
               });
}

void SocialSession::Dialog(const std::string& action, const ServiceFields& parameters,
                           SocialDialogDelegate* delegate)
{
    ShownSocialDialog& dialog = SocialDialogState();
    if (dialog.shown)
        FinishSocialDialog(false);
    dialog.shown = true;
    dialog.action = action;
    dialog.parameters = parameters;
    dialog.delegate = delegate;
    dialog.alive = m_Alive;
    LogString("Social dialog: " + action);
}

std::string GetShownSocialDialog()
{
    return SocialDialogState().shown ? SocialDialogState().action : std::string();
}

bool FinishSocialDialog(bool complete)
{
    ShownSocialDialog& state = SocialDialogState();
    if (!state.shown)
        return false;
    const ShownSocialDialog dialog = state;
    state = ShownSocialDialog();
    if (complete)
    {
        ServiceFields fields = {{"action", dialog.action}};
        fields.insert(fields.end(), dialog.parameters.begin(), dialog.parameters.end());
        AskService(GetDeviceFacts().socialServer, "/social/dialog", fields,
                   [](int status, const std::string&, const std::string& error)
                   {
                       if (status != 200)
                           WarningString("The social dialog's post was not taken: " +
                                         (error.empty() ? "status " + std::to_string(status) : error));
                   });
    }
    if (dialog.delegate && dialog.alive && *dialog.alive)
    {
        if (complete)
            dialog.delegate->DialogDidComplete();
        else
            dialog.delegate->DialogDidNotComplete();
    }
    return true;
}

void RegisterSocialKitInputCommands()
{
    RegisterInputScriptCommand("social-dialog",
                               [](const std::string& argument)
                               {
                                   if (argument != "complete" && argument != "cancel")
                                       return false;
                                   const bool complete = argument == "complete";
                                   RunLoop::Main().PerformOnMainThread(
                                       [complete]
                                       {
                                           if (!FinishSocialDialog(complete))
                                               ErrorString("social-dialog: no dialog is shown");
                                       },
                                       false);
                                   return true;
                               });
}

void SetSocialRedirectHandler(std::function<void(const std::string& url)> handler)
{
    SocialRedirectHandler() = handler;
}

void ResetSocialKit()
{
    SocialRedirectHandler() = nullptr;
    SocialDialogState() = ShownSocialDialog();
}
