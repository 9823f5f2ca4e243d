#pragma once

#include "Tools/ServiceSimulator/SimulatorHttp.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

// The social network's endpoints. Settings come from "social.txt" of the working folder, read on every
// request, one "key = value" a line ('#' starts a comment):
//   app = <application id>        the only application id sign-in accepts
//   signin = accept | refuse      refuse: the redirect carries error=access_denied (default accept)
//   user = <JSON object>          the signed-in player's profile (default: a player with id 1000001)
//   friend = <JSON object>        one line per friend; each has an "id"
//   permissions = <JSON object>   (default {"publish_actions": 1, "email": 1})
//   POST /social/signin   app_id, permissions → {"url":
//   "fb<app>://authorize#access_token=...&expires_in=..."} POST /social/graph    path
//   ("<node>&access_token=<token>&..."): "me" the profile, "me/friends" and
//                         "me/permissions" {"data": [...]}, a number the friend of that id; a token not
//                         handed out here answers 400 {"error": ...}, an unknown node or friend 404
//   POST /social/dialog   action (feed | apprequests) and its parameters; a feed's app_id must be the app's
//   POST /social/message  a sent mail, message or tweet (kind and its fields) → {"status": "ok"}
// Every post, request and message is in requests.jsonl with its fields.
class SimulatorSocial
{
public:
    explicit SimulatorSocial(const std::string& folder) : m_Folder(folder) {}
    // False when the path is none of the social network's.
    bool Answer(const SimulatorRequest& request, SimulatorResponse& response);

private:
    struct Settings
    {
        std::string app;
        bool refuse = false;
        nlohmann::json user;
        nlohmann::json friends = nlohmann::json::array();
        nlohmann::json permissions;
    };
    Settings LoadSettings() const;
    void AnswerGraph(const Settings& settings, const std::string& path, SimulatorResponse& response);

    std::string m_Folder;
    std::mutex m_Mutex;
    std::set<std::string> m_Tokens;
    int m_Posts = 0;
};
