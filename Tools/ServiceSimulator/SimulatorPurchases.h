#pragma once

#include "Tools/ServiceSimulator/SimulatorAccounts.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

// Purchase registration of the account service:
//   POST /purchase/  fields purchase (the receipt: Base64 of the store's signed receipt document), product,
//                    transaction, quantity, tag; header X-Signature-Mac the HMAC of those five values in
//                    that order; the session cookie of an account answer of this run.
// A receipt is credited when the store's key ("store-key.pem") verifies it, its product id ends in the
// product field and its transaction was not credited before. What a product credits comes from
// "accounts.txt": "credit.<product> = <secondary> <primary> <counter>". The answer
// {"sc", "pc", "cnt": the account's amounts (the settings' grants plus every credited purchase),
// "result": 1 credited, 0 refused, "sig"} is signed over sc, pc, cnt, result and the session value
// ("signature = wrong" in accounts.txt spoils it). No session → 401; a bad request signature → 403.
class SimulatorPurchases
{
public:
    SimulatorPurchases(const std::string& folder, SimulatorAccounts& accounts)
        : m_Folder(folder), m_Accounts(accounts)
    {
    }
    // False when the path is not the registration's.
    bool Answer(const SimulatorRequest& request, SimulatorResponse& response);

private:
    struct Credit
    {
        long long secondary = 0, primary = 0, counter = 0;
    };
    bool VerifyReceipt(const std::string& receipt, const std::string& product, std::string& transaction);

    std::string m_Folder;
    SimulatorAccounts& m_Accounts;
    std::mutex m_Mutex;
    std::map<std::string, Credit> m_Credits;
    std::set<std::string> m_Transactions;
};
