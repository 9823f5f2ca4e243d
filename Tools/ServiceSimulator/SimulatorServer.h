#pragma once

#include "Tools/ServiceSimulator/SimulatorAccounts.h"
#include "Tools/ServiceSimulator/SimulatorAds.h"
#include "Tools/ServiceSimulator/SimulatorAssets.h"
#include "Tools/ServiceSimulator/SimulatorCertificates.h"
#include "Tools/ServiceSimulator/SimulatorFaults.h"
#include "Tools/ServiceSimulator/SimulatorPublisher.h"
#include "Tools/ServiceSimulator/SimulatorPurchases.h"
#include "Tools/ServiceSimulator/SimulatorRules.h"
#include "Tools/ServiceSimulator/SimulatorSaves.h"
#include "Tools/ServiceSimulator/SimulatorSocial.h"
#include "Tools/ServiceSimulator/SimulatorStore.h"

#include <atomic>
#include <mutex>
#include <string>
#include <sys/stat.h>

// The HTTPS server on 127.0.0.1: every request is answered by the first matching rule, else by the store,
// publisher, social, advertising, analytics or rating endpoint, purchase registration (SimulatorPurchases.h),
// the save copies (SimulatorSaves.h) (analytics requests need the product key of "analytics.txt" when it
// names one: "productKey = <text>", else 403)
// or the asset server's files (SimulatorAssets.h), else 404, and is appended to "requests.jsonl" of the
// working folder (time, method, path, query, headers, form fields, SHA-256 of the body, and what the
// publisher's endpoints decoded, and "faults": the fault plan's rules that hit it, SimulatorFaults.h), one JSON
// object a line. The account service answers after them (SimulatorAccounts.h).
class SimulatorServer
{
public:
    explicit SimulatorServer(const std::string& folder);
    ~SimulatorServer();
    // Makes the authority, listens on a port of the system's choice and writes "ca.pem", "store-key.pem"
    // and then "port" into the folder.
    bool Start(std::string& error);
    // Serves until the stop flag is set.
    void Run(const std::atomic<bool>& stop);

private:
    void Serve(int socket);
    void Answer(const SimulatorRequest& request, const nlohmann::json& record, SimulatorResponse& response);
    void LogRequest(const SimulatorRequest& request, const nlohmann::json& record);
    void ReloadRules();

    std::string m_Folder;
    SimulatorCertificates m_Certificates;
    SSL_CTX* m_Context = nullptr;
    SimulatorStore m_Store;
    SimulatorPublisher m_Publisher;
    SimulatorAccounts m_Accounts;
    SimulatorSocial m_Social;
    SimulatorAds m_Ads;
    SimulatorPurchases m_Purchases;
    SimulatorSaves m_Saves;
    SimulatorAssets m_Assets;
    SimulatorFaultPlan m_Faults;
    int m_Listener = -1;
    std::mutex m_Mutex;
    std::vector<SimulatorRule> m_Rules;
    struct timespec m_RulesTime = {};
    std::atomic<int> m_Connections{0};
};
