#pragma once

#include "Tools/ServiceSimulator/SimulatorHttp.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

// The game's account service. Its settings come from "accounts.txt" of the working folder, read again
// whenever it changes, one "key = value" a line ('#' starts a comment):
//   signingKey = <text>          the HMAC-SHA1 key of request and answer signatures
//   secondary, primary, counter = <n>   the grants of every answer (default 0)
//   version = <text>             the newest application version of the answers
//   upload = <n>                 the save upload interval of the answers
//   save = <text>                sent as the answer's save (meant to be Base64; sent as it stands); a save
//                                restored through /restore/ goes in its place, in the account's next answer
//   accountId = <text>           the account id of the answers, in place of the account's own
//   signature = wrong            answers carry a signature that does not check
//   time = <n>                   the server time answered (default now); timeField = absent leaves it out
//   POST /account/  form fields pid, name, aid, token, save, restore, tag, fields; header X-Signature-Mac
//                   the HMAC of the values of pid, name, aid, token and save in that order; headers
//                   X-Device and X-Languages. A bad signature or missing device headers → 403, an unknown
//                   account id → 410, a wrong token → 403. A request without account id makes a new account.
//                   Every answer sets a new session cookie "session" and is signed over account id,
//                   secondary, primary, counter, stack and that session value.
//   POST /time/     with a session cookie of this run → {"time": <seconds>}; without one → 401.
// The requests.jsonl line of an account-service request carries "account": its form fields (the token and
// the save by length only), "signatureValid", "deviceHeaders" and "session" (the cookie's session known).
class SimulatorAccounts
{
public:
    explicit SimulatorAccounts(const std::string& folder) : m_Folder(folder) {}
    bool Decode(const SimulatorRequest& request, nlohmann::json& record);
    // False when the path is none of the account service's.
    bool Answer(const SimulatorRequest& request, const nlohmann::json& record, SimulatorResponse& response);
    // The account id and session value of the request's session cookie; false when it has none of this run.
    bool FindSession(const SimulatorRequest& request, std::string& accountId, std::string& session);
    // A setting of "accounts.txt", read again when it changed.
    std::string CurrentSetting(const std::string& key, const std::string& fallback);
    // The HMAC-SHA1 of the text with the signing key, in hexadecimal.
    std::string SignText(const std::string& text);
    // A save (Base64) that the account's next answer carries, once, in place of the "save" setting.
    void SetRestoredSave(const std::string& accountId, const std::string& base64);
    // The account acknowledged the save its answer carried: later answers no longer carry that save (a "save"
    // setting changed since is sent again).
    void AcknowledgeSave(const std::string& accountId);

private:
    struct AccountEntry
    {
        std::string token, playerId;
    };
    void LoadSettings();
    std::string Setting(const std::string& key, const std::string& fallback) const;
    bool HasSession(const SimulatorRequest& request) const;
    std::string NewSession(const std::string& accountId);

    std::string m_Folder;
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Settings;
    std::string m_SettingsText;
    std::map<std::string, AccountEntry> m_Accounts;
    std::map<std::string, std::string> m_Sessions;          // session value -> account id
    std::map<std::string, std::string> m_RestoredSaves;     // account id -> Base64 of a restored save
    std::map<std::string, std::string> m_AcknowledgedSaves; // account id: the "save" setting's save it took
    long long m_NextAccount = 1000001;
    long long m_NextSession = 1;
};
