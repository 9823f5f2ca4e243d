/*
 * Serves the save, acknowledgement, report and restore requests of accounts with a session. Answer
 * rejects requests without a session, then handles each path, passing restores on to Restore.
 * Uploaded saves are written below the working folder by Keep, while restores are read from a
 * separate folder there and handed to m_Accounts as Base64. m_Mutex guards the file access of
 * both.
 */
#include "Tools/ServiceSimulator/SimulatorSaves.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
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

// A file name with no folder in it: letters, digits, '_', '-' and '.', without "..".
bool IsPlainSaveName(const std::string& name)
{
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    // The slash is not among the accepted characters, so the name cannot lead into another folder.
    // The cast matters because std::isalnum is undefined for negative char values.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

std::string EncodeSaveBase64(const std::string& bytes)
{
    // Every 3 bytes or part of them become 4 characters, and EVP_EncodeBlock adds a terminating
    // zero: 4 bytes need 8 + 1. The resize to the returned 8 drops that zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                            reinterpret_cast<const unsigned char*>(bytes.data()), (int)bytes.size());
    out.resize((size_t)n);
    return out;
}
} // namespace

void SimulatorSaves::Keep(const std::string& name, const std::string& bytes, bool append)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The result is ignored because the call also fails when the folder already exists.
    mkdir((m_Folder + "/saves").c_str(), 0755);
    std::ofstream file(m_Folder + "/saves/" + name,
                       std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    file << bytes;
}

bool SimulatorSaves::Answer(const SimulatorRequest& request, SimulatorResponse& response)
{
    if (request.path != "/save/" && request.path != "/saveack/" && request.path != "/report/" &&
        request.path != "/restore/")
        return false;
    // Set before the first check, so refusals carry it too; Refuse fills in only the status and
    // body.
    response.headers.emplace_back("Content-Type", "application/json");
    std::string accountId, session;
    if (request.method != "POST" || !m_Accounts.FindSession(request, accountId, session))
    {
        Refuse(response, 401, "no session");
        return true;
    }
    if (request.path == "/restore/")
    {
        Restore(request, accountId, response);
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
        // Appends one line per acknowledgement, so the number of lines in the file is their count.
        Keep(accountId + ".acks", "ack\n", true);
        m_Accounts.AcknowledgeSave(accountId);
        response.body = "{}";
        return true;
    }
    const std::string save = SaveField(request, "save");
    const std::string* mac = request.FindHeader("X-Signature-Mac");
    // The signature covers the Base64 text as sent, so it is checked before decoding.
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
    // Reached only with decoded bytes, so a refused upload leaves the account's previous save as
    // it was. A new one replaces it, as only one is kept per account.
    Keep(accountId, bytes, false);
    nlohmann::json answer = {{"interval", std::stoll(m_Accounts.CurrentSetting("saveInterval", "60"))}};
    // The answer gets a "save" entry only when the setting has a text; otherwise it carries just
    // the interval.
    const std::string download = m_Accounts.CurrentSetting("download", "");
    if (!download.empty())
        answer["save"] = download;
    response.body = answer.dump();
    return true;
}

void SimulatorSaves::Restore(const SimulatorRequest& request, const std::string& accountId,
                             SimulatorResponse& response)
{
    const std::string name = SaveField(request, "name");
    const std::string* mac = request.FindHeader("X-Signature-Mac");
    if (mac == nullptr || *mac != m_Accounts.SignText(name))
    {
        Refuse(response, 403, "refused");
        return;
    }
    // Must come before the path is built, since the name becomes part of it. The account's own
    // folder is in the path as well, so a name that exists only under another account is refused.
    if (!IsPlainSaveName(name))
    {
        Refuse(response, 400, "not a plain save name");
        return;
    }
    std::string bytes;
    {
        // The lock ends with this block, before the call into m_Accounts, so m_Mutex is not held
        // during it.
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::ifstream file(m_Folder + "/restores/" + accountId + "/" + name, std::ios::binary);
        if (!file)
        {
            Refuse(response, 403, "not a save of the account");
            return;
        }
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    m_Accounts.SetRestoredSave(accountId, EncodeSaveBase64(bytes));
    response.body = "{}";
}
