#include "Tools/ServiceSimulator/SimulatorFaults.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace
{
struct FaultService
{
    const char* name;
    std::vector<std::string> prefixes;
};

const std::vector<FaultService>& FaultServices()
{
    static const std::vector<FaultService> services = {
        {"accounts", {"/account/", "/time/"}},
        {"saves", {"/save/", "/saveack/", "/report/", "/restore/"}},
        {"purchases", {"/purchase/"}},
        {"store", {"/store/"}},
        {"publisher", {"/zor/"}},
        {"analytics", {"/analytics/"}},
        {"ads", {"/ads/"}},
        {"social", {"/social/"}},
        {"rating", {"/rating/", "/rd.php"}},
    };
    return services;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A whole decimal number (a sign allowed); false for anything else.
bool ReadFaultNumber(const std::string& word, long long& value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    value = std::strtoll(word.c_str(), &end, 10);
    return end != word.c_str() && *end == 0;
}

bool IsFaultNumber(const std::string& word)
{
    long long value = 0;
    return ReadFaultNumber(word, value);
}

bool IsKnownRequests(const std::string& requests)
{
    if (requests == "*" || requests[0] == '/' || requests == "assets")
        return true;
    for (const FaultService& service : FaultServices())
        if (requests == service.name)
            return true;
    return false;
}

// One line's rule; false with the error for a bad one.
bool ParseFaultLine(const std::string& line, SimulatorFaultRule& rule, std::string& error)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    if (words.size() < 2)
    {
        error = "a rule needs the requests and a fault";
        return false;
    }
    rule.requests = words[0];
    if (!IsKnownRequests(rule.requests))
    {
        error = "unknown requests '" + rule.requests + "' (a path prefix, * or a service)";
        return false;
    }
    struct FaultShape
    {
        const char* name;
        SimulatorFault::Kind kind;
        int required, optional;
    };
    static const FaultShape shapes[] = {
        {"delay", SimulatorFault::Delay, 1, 0},         {"drip", SimulatorFault::Drip, 2, 0},
        {"reset", SimulatorFault::Reset, 0, 1},         {"status", SimulatorFault::Status, 1, 0},
        {"signature", SimulatorFault::Signature, 0, 0}, {"truncate", SimulatorFault::Truncate, 0, 1},
        {"corrupt", SimulatorFault::Corrupt, 0, 0},     {"clock", SimulatorFault::Clock, 1, 0},
    };
    const FaultShape* shape = nullptr;
    for (const FaultShape& candidate : shapes)
        if (words[1] == candidate.name)
            shape = &candidate;
    if (shape == nullptr)
    {
        error = "unknown fault '" + words[1] + "'";
        return false;
    }
    rule.fault.kind = shape->kind;
    size_t at = 2;
    std::vector<long long> values;
    while (at < words.size() && int(values.size()) < shape->required + shape->optional &&
           IsFaultNumber(words[at]))
    {
        long long value = 0;
        ReadFaultNumber(words[at++], value);
        values.push_back(value);
    }
    if (int(values.size()) < shape->required)
    {
        error = std::string("the fault '") + shape->name + "' needs " + std::to_string(shape->required) +
                (shape->required == 1 ? " number" : " numbers");
        return false;
    }
    if (!values.empty())
        rule.fault.first = values[0];
    if (values.size() > 1)
        rule.fault.second = values[1];
    for (long long value : values)
        if (value < 0 && shape->kind != SimulatorFault::Clock)
        {
            error = std::string("the fault '") + shape->name + "' takes no negative number";
            return false;
        }
    if (shape->kind == SimulatorFault::Status && (rule.fault.first < 400 || rule.fault.first > 599))
    {
        error = "an error status is 400 to 599, not " + std::to_string(rule.fault.first);
        return false;
    }
    if (shape->kind == SimulatorFault::Drip && rule.fault.first == 0)
    {
        error = "a drip needs at least one byte a piece";
        return false;
    }
    if (at < words.size())
    {
        const std::string often = words[at++];
        long long count = 0;
        const bool counted = often == "first" || often == "every" || often == "after";
        if (often == "always")
            rule.often = SimulatorFaultRule::Always;
        else if (often == "once")
        {
            rule.often = SimulatorFaultRule::First;
            rule.count = 1;
        }
        else if (!counted)
        {
            error = "unknown '" + often + "' (always, once, first <n>, every <n>, after <n>)";
            return false;
        }
        if (counted)
        {
            if (at >= words.size() || !ReadFaultNumber(words[at], count) ||
                count < (often == "after" ? 0 : 1))
            {
                error = "'" + often + "' needs a count";
                return false;
            }
            ++at;
            rule.often = often == "first"   ? SimulatorFaultRule::First
                         : often == "every" ? SimulatorFaultRule::Every
                                            : SimulatorFaultRule::After;
            rule.count = count;
        }
    }
    if (at < words.size())
    {
        error = "unexpected '" + words[at] + "'";
        return false;
    }
    std::string text;
    for (size_t i = 1; i < words.size(); ++i)
        text += (i > 1 ? " " : "") + words[i];
    rule.fault.text = rule.requests + " " + text;
    return true;
}

bool RuleMatches(const SimulatorFaultRule& rule, const SimulatorRequest& request)
{
    if (rule.requests == "*")
        return true;
    if (rule.requests[0] == '/')
        return StartsWith(request.path, rule.requests);
    return SimulatorServiceOf(request) == rule.requests;
}

bool RuleHits(const SimulatorFaultRule& rule)
{
    switch (rule.often)
    {
    case SimulatorFaultRule::First:
        return rule.seen <= rule.count;
    case SimulatorFaultRule::Every:
        return rule.seen % rule.count == 0;
    case SimulatorFaultRule::After:
        return rule.seen > rule.count;
    default:
        return true;
    }
}

// Another character of the same kind (digit, lower or upper case letter), so that a hexadecimal or Base64
// signature stays one, also to a reader that ignores the letters' case.
char SpoiltCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return c == '0' ? '1' : '0';
    if (c >= 'a' && c <= 'z')
        return c == 'a' ? 'b' : 'a';
    return c == 'A' ? 'B' : 'A';
}
} // namespace

std::vector<SimulatorFaultRule> ParseSimulatorFaults(const std::string& text,
                                                     std::vector<std::string>& errors)
{
    std::vector<SimulatorFaultRule> rules;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line = line.substr(0, hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        SimulatorFaultRule rule;
        std::string error;
        if (ParseFaultLine(line, rule, error))
            rules.push_back(rule);
        else
            errors.push_back("line " + std::to_string(number) + ": " + error);
    }
    return rules;
}

std::string SimulatorServiceOf(const SimulatorRequest& request)
{
    for (const FaultService& service : FaultServices())
        for (const std::string& prefix : service.prefixes)
            if (StartsWith(request.path, prefix))
                return service.name;
    return request.method == "GET" ? "assets" : std::string();
}

std::vector<SimulatorFault> SelectSimulatorFaults(std::vector<SimulatorFaultRule>& rules,
                                                  const SimulatorRequest& request)
{
    std::vector<SimulatorFault> faults;
    for (SimulatorFaultRule& rule : rules)
    {
        if (!RuleMatches(rule, request))
            continue;
        ++rule.seen;
        if (RuleHits(rule))
            faults.push_back(rule.fault);
    }
    return faults;
}

bool SimulatorFaultStatus(const std::vector<SimulatorFault>& faults, SimulatorResponse& response)
{
    for (const SimulatorFault& fault : faults)
        if (fault.kind == SimulatorFault::Status)
        {
            response = SimulatorResponse();
            response.status = int(fault.first);
            response.headers.emplace_back("Content-Type", "application/json");
            response.body =
                nlohmann::json({{"error", "injected status " + std::to_string(fault.first)}}).dump();
            return true;
        }
    return false;
}

void ApplySimulatorFaults(const std::vector<SimulatorFault>& faults, SimulatorResponse& response,
                          std::vector<std::string>& notes)
{
    for (const SimulatorFault& fault : faults)
    {
        std::string& body = response.body;
        if (fault.kind == SimulatorFault::Signature)
        {
            static const std::regex signature("\"(sig|signature)\"\\s*:\\s*\"");
            std::smatch found;
            if (std::regex_search(body, found, signature) &&
                size_t(found.position(0) + found.length(0)) < body.size() &&
                body[found.position(0) + found.length(0)] != '"')
            {
                char& c = body[found.position(0) + found.length(0)];
                c = SpoiltCharacter(c);
            }
            else
                notes.push_back("signature: none in the answer");
        }
        else if (fault.kind == SimulatorFault::Truncate)
            body.resize(fault.first >= 0 ? std::min(body.size(), size_t(fault.first)) : body.size() / 2);
        else if (fault.kind == SimulatorFault::Corrupt)
        {
            if (body.empty())
                notes.push_back("corrupt: the body is empty");
            else
                body[body.size() / 2] = char(~body[body.size() / 2]);
        }
        else if (fault.kind == SimulatorFault::Clock)
        {
            nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
            if (answer.is_object() && answer.contains("time") && answer["time"].is_number_integer())
            {
                answer["time"] = answer["time"].get<long long>() + fault.first;
                body = answer.dump();
            }
            else
                notes.push_back("clock: no time in the answer");
        }
    }
}

void SetSimulatorDelivery(const std::vector<SimulatorFault>& faults, SimulatorResponse& response)
{
    for (const SimulatorFault& fault : faults)
    {
        if (fault.kind == SimulatorFault::Delay)
            response.delayMilliseconds += int(fault.first);
        else if (fault.kind == SimulatorFault::Drip)
        {
            response.dripBytes = int(fault.first);
            response.dripMilliseconds = int(fault.second);
        }
        else if (fault.kind == SimulatorFault::Reset)
            response.resetAfter = fault.first >= 0 ? std::min((long long)response.body.size(), fault.first)
                                                   : (long long)response.body.size() / 2;
    }
}

void SimulatorFaultPlan::Refresh()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Reload();
}

std::vector<SimulatorFault> SimulatorFaultPlan::Select(const SimulatorRequest& request)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Reload();
    return SelectSimulatorFaults(m_Rules, request);
}

void SimulatorFaultPlan::Reload()
{
    struct stat info = {};
    if (stat(m_Path.c_str(), &info) != 0)
    {
        m_Rules.clear();
        m_Time = {};
        m_Size = -1;
        return;
    }
    if (info.st_mtim.tv_sec == m_Time.tv_sec && info.st_mtim.tv_nsec == m_Time.tv_nsec &&
        info.st_size == m_Size)
        return;
    m_Time = info.st_mtim;
    m_Size = info.st_size;
    std::ifstream file(m_Path);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> errors;
    m_Rules = ParseSimulatorFaults(text.str(), errors);
    for (const std::string& error : errors)
        std::fprintf(stderr, "service simulator: faults.txt %s; the line is left out\n", error.c_str());
    std::fprintf(stderr, "service simulator: faults.txt holds %zu rules\n", m_Rules.size());
}
