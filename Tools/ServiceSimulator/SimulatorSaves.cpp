#include "Tools/ServiceSimulator/SimulatorSaves.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace
{
std::string SaveField(const SimulatorRequest& request, const char* name)
{
    const std::string* value = request.FindField(name);
    return value ? *value : std::string();
}

void Refuse(SimulatorResponse& response, int status, const char* error)
{
    response.status = status;
    response.body = nlohmann::json({{"error", error}}).dump();
}
} // namespace

void SimulatorSaves::Keep(const std::string& name, const std::string& bytes, bool append)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    mkdir((m_Folder + "/saves").c_str(), 0755);
    std::ofstream file(m_Folder + "/saves/" + name,
                       std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    file << bytes;
}

bool SimulatorSaves::Answer(const SimulatorRequest& request, SimulatorResponse& response)
{
    if (request.path != "/save/" && request.path != "/saveack/" && request.path != "/report/")
        return false;
    response.headers.emplace_back("Content-Type", "application/json");
    std::string accountId, session;
    if (request.method != "POST" || !m_Accounts.FindSession(request, accountId, session))
    {
        Refuse(response, 401, "no session");
        return true;
    }
    if (request.path == "/report/")
    {
        response.body = "{}";
        return true;
    }
    if (request.path == "/saveack/")
    {
        if (SaveField(request, "aid") != accountId)
        {
            Refuse(response, 400, "not the session's account");
            return true;
        }
        Keep(accountId + ".acks", "ack\n", true);
        response.body = "{}";
        return true;
    }
    const std::string save = SaveField(request, "save");
    const std::string* mac = request.FindHeader("X-Signature-Mac");
    if (mac == nullptr || *mac != m_Accounts.SignText(save))
    {
        Refuse(response, 403, "refused");
        return true;
    }
    std::string bytes;
    if (!DecodeSimulatorBase64(save, bytes))
    {
        Refuse(response, 400, "the save is not Base64");
        return true;
    }
    Keep(accountId, bytes, false);
    nlohmann::json answer = {{"interval", std::stoll(m_Accounts.CurrentSetting("saveInterval", "60"))}};
    const std::string download = m_Accounts.CurrentSetting("download", "");
    if (!download.empty())
        answer["save"] = download;
    response.body = answer.dump();
    return true;
}
