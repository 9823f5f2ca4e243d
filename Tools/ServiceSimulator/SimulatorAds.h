#pragma once

#include "Tools/ServiceSimulator/SimulatorHttp.h"

#include <map>
#include <mutex>
#include <string>

// The advertising networks' endpoints. What each fill request gets comes from "ads.txt" of the working
// folder, read on every request, one line a network ('#' starts a comment):
//   <mediation | interstitial | content> = fill | nofill, ...
// Each fill request of a network takes the next outcome of its line; the last one then repeats (no line:
// fill). The file's change starts every line again. Accounts are checked by form: a mediation publisher of
// 22 letters and digits with a zone of 19 digits, an interstitial app id of 24 and a signature of 40
// hexadecimal digits, a content-unit token and secret of 32 each; anything else is answered 403.
//   POST /ads/mediation/fill      publisher, zone, sizes, anchor, session_life → {"fill": bool}
//   POST /ads/interstitial/session  app_id, signature → {"status": "ok"}
//   POST /ads/interstitial/fill   app_id → {"fill": bool}
//   POST /ads/content/open        token, secret → {"status": "ok"}
//   POST /ads/content/fill        token, secret, placement → {"fill": bool}
class SimulatorAds
{
public:
    explicit SimulatorAds(const std::string& folder) : m_Folder(folder) {}
    // False when the path is none of the networks'.
    bool Answer(const SimulatorRequest& request, SimulatorResponse& response);

private:
    bool NextFill(const std::string& network);

    std::string m_Folder;
    std::mutex m_Mutex;
    std::string m_Text;
    std::map<std::string, size_t> m_Taken;
};
