#pragma once

#include "Tools/ServiceSimulator/SimulatorHttp.h"

#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

// The fault plan, "faults.txt" in the working folder, read again whenever it changes (its counts start
// again then). One rule a line ('#' starts a comment):
//   <requests> <fault> [<values>] [<how often>]
// requests: a path prefix ("/account/", "/Device/Low/"), "*" for every request, or a service: accounts
//   (/account/, /time/), saves (/save/, /saveack/, /report/, /restore/), purchases (/purchase/), store
//   (/store/), publisher (/zor/), analytics (/analytics/), ads (/ads/), social (/social/), rating
//   (/rating/, /rd.php) or assets (the asset server's GET requests: databases and bundles).
// fault:
//   delay <ms>            the answer after <ms> milliseconds
//   drip <bytes> <ms>     the answer trickled, <bytes> at a time with <ms> milliseconds before each piece
//   reset [<bytes>]       the head and <bytes> of the body (default half of it), then the connection reset
//   status <code>         an error answer (400 to 599, e.g. 500 or 503) in place of the service's: the
//                         request is not served
//   signature             the answer's signature ("sig" or "signature") spoiled, so it does not verify
//   truncate [<bytes>]    the body cut to <bytes> (default half of it), sent whole at that length
//   corrupt               the body's middle byte changed
//   clock <seconds>       the server's time in the answer ("time") moved by the seconds (+ or -)
// how often, counted over the requests the rule's requests match: always (the default), once,
//   first <n> (the first n), every <n> (the n-th, the 2n-th ...) or after <n> (all but the first n).
// Several rules may hit one request; their faults then all apply.
struct SimulatorFault
{
    enum Kind
    {
        Delay,
        Drip,
        Reset,
        Status,
        Signature,
        Truncate,
        Corrupt,
        Clock
    };
    Kind kind = Delay;
    // The fault's values; -1 where an optional one is left out.
    long long first = -1, second = -1;
    // The rule as written, for the request's record.
    std::string text;
};

struct SimulatorFaultRule
{
    enum Often
    {
        Always,
        First,
        Every,
        After
    };
    std::string requests;
    SimulatorFault fault;
    Often often = Always;
    long long count = 0;
    long long seen = 0; // the requests matched so far
};

// The rules of the plan's text; each bad line is left out with its error ("line 3: ...") in errors.
std::vector<SimulatorFaultRule> ParseSimulatorFaults(const std::string& text,
                                                     std::vector<std::string>& errors);
// The service a request belongs to (see above); empty for none.
std::string SimulatorServiceOf(const SimulatorRequest& request);
// Counts the request for each rule it matches and gives the faults of the rules that hit it.
std::vector<SimulatorFault> SelectSimulatorFaults(std::vector<SimulatorFaultRule>& rules,
                                                  const SimulatorRequest& request);
// The served answer changed by the faults that alter it (signature, truncate, corrupt, clock); what each did
// goes into notes ("signature: none in the answer").
void ApplySimulatorFaults(const std::vector<SimulatorFault>& faults, SimulatorResponse& response,
                          std::vector<std::string>& notes);
// The error answer of a status fault; false when no status fault is among them.
bool SimulatorFaultStatus(const std::vector<SimulatorFault>& faults, SimulatorResponse& response);
// How the answer goes out: delay, drip and reset of the faults.
void SetSimulatorDelivery(const std::vector<SimulatorFault>& faults, SimulatorResponse& response);

// The working folder's plan, read again when the file changes; its errors go to the simulator's log.
class SimulatorFaultPlan
{
public:
    explicit SimulatorFaultPlan(const std::string& folder) : m_Path(folder + "/faults.txt") {}
    // Reads the plan when it changed (also before the first request, so that its errors show at start).
    void Refresh();
    std::vector<SimulatorFault> Select(const SimulatorRequest& request);

private:
    void Reload();

    std::string m_Path;
    std::mutex m_Mutex;
    std::vector<SimulatorFaultRule> m_Rules;
    struct timespec m_Time = {};
    off_t m_Size = -1;
};
