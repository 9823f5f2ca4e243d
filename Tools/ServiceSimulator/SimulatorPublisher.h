#pragma once

#include "Tools/ServiceSimulator/SimulatorHttp.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

// The publisher's metrics and portal endpoints. Their settings come from "publisher.txt" of the working
// folder, read again whenever it changes, one "key = value" a line ('#' starts a comment):
//   preSharedKey = <text>        the key both hashes are checked with
//   productKey = <text>
//   updateFrequency = <seconds>  sent with every portal answer (default 86400)
//   url.<name> = <url>           a service URL of the answer; "{self}" stands for https://127.0.0.1:<port>
//   switch.<name> = <value>      a switch of the answer (a text)
//   portalAnswer = ok | error | invalid | garbage
//                                ok: a valid answer; error: status 500; invalid: {"responseCode":1};
//                                garbage: a body that is no JSON
// Every portal answer carries the switch "answerSerial" (1 for the first answer of the run, then 2...), so a
// refresh gets a changed answer. The core id handed out is "zv-" and the first 12 digits of the SHA-1 of the
// device id.
//   POST /zor/metrics  gzip body: the request line's fields, "events" the file's sessions, "a=1"
//                      → 200, or 403 when the hash does not check
//   POST /zor/portal   form fields of the device and player → the JSON answer; responseCode 2 when the
//                      hash does not check
// What each request carried is recorded in its requests.jsonl line: "metrics" (the fields, "hashValid" and
// "sessions", the decoded JSON array, null when it does not decode) or "portal" (the fields and
// "hashValid").
class SimulatorPublisher
{
public:
    explicit SimulatorPublisher(const std::string& folder) : m_Folder(folder) {}
    void SetPort(int port) { m_Port = port; }
    // Fills the record of a request to one of the endpoints; false for other paths.
    bool Decode(SimulatorRequest& request, nlohmann::json& record);
    // False when the path is none of the publisher's.
    bool Answer(const SimulatorRequest& request, const nlohmann::json& record, SimulatorResponse& response);

private:
    void LoadSettings();
    std::string Setting(const std::string& key, const std::string& fallback) const;

    std::string m_Folder;
    int m_Port = 0;
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Settings;
    std::string m_SettingsText;
    int m_PortalAnswers = 0;
};
