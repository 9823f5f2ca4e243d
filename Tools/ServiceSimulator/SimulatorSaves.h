#pragma once

#include "Tools/ServiceSimulator/SimulatorAccounts.h"

#include <map>
#include <mutex>
#include <string>

// The save copies of the account service, for the session's account of an account answer of this run:
//   POST /save/     fields save (Base64 of the save's bytes), name, social (optional), tag; header
//                   X-Signature-Mac the HMAC of the save field. The bytes are kept as "saves/<account id>"
//                   of the working folder. The answer is {"interval": saveInterval of "accounts.txt"
//                   (default 60)} with "save": the "download" setting as it stands when one is set.
//   POST /saveack/  field aid, which must be the session's account id; counted in "saves/<id>.acks".
//   POST /report/   field value; answered with an empty object.
//   POST /restore/  field name, a plain name (letters, digits, '_', '-', '.'; no ".."); header
//                   X-Signature-Mac the HMAC of the name. The session's account's save "restores/<account
//                   id>/<name>" of the working folder becomes the save of that account's next account
//                   answer; answered with an empty object. A name that is not plain → 400; a name that is
//                   none of the account's saves → 403.
// No session → 401; a bad signature → 403; a save that is not Base64 or an acknowledgement of another
// account → 400.
class SimulatorSaves
{
public:
    SimulatorSaves(const std::string& folder, SimulatorAccounts& accounts)
        : m_Folder(folder), m_Accounts(accounts)
    {
    }
    // False when the path is none of the save endpoints.
    bool Answer(const SimulatorRequest& request, SimulatorResponse& response);

private:
    void Keep(const std::string& name, const std::string& bytes, bool append);
    void Restore(const SimulatorRequest& request, const std::string& accountId, SimulatorResponse& response);

    std::string m_Folder;
    SimulatorAccounts& m_Accounts;
    std::mutex m_Mutex;
};
