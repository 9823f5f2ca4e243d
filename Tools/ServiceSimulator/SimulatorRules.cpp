/*
 * Turns the text of a rules script into a list of ready answers and looks up the one for a
 * request. ParseSimulatorRules builds a complete response for each line, and FindSimulatorRule
 * copies out the first whose method and path match, so the order of lines decides.
 */
#include "Tools/ServiceSimulator/SimulatorRules.h"

#include <cstdlib>
#include <sstream>

// Stops at the first bad line and names it in error, counting from 1 with blank and comment lines
// included. The rules before it stay in the vector, so the return value decides whether the list
// is complete.
bool ParseSimulatorRules(const std::string& text, std::vector<SimulatorRule>& rules, std::string& error)
{
    rules.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The body is split off before comments and words, so it may hold spaces and '#': "GET /a
        // 200 body=x # y" has the body "x # y". It must therefore be the last option.
        size_t bodyAt = line.find(" body=");
        std::string body;
        const bool hasBody = bodyAt != std::string::npos;
        if (hasBody)
        {
            body = line.substr(bodyAt + 6);
            line = line.substr(0, bodyAt);
        }
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line = line.substr(0, hash);
        std::istringstream words(line);
        SimulatorRule rule;
        std::string status;
        if (!(words >> rule.method))
            continue;
        if (!(words >> rule.path >> status))
        {
            error = "line " + std::to_string(number) + ": a rule needs a method, a path and a status";
            return false;
        }
        rule.response.status = std::atoi(status.c_str());
        // std::atoi gives 0 for a text that is no number, so this range check rejects that too.
        if (rule.response.status < 100 || rule.response.status > 599)
        {
            error = "line " + std::to_string(number) + ": bad status " + status;
            return false;
        }
        std::string word;
        while (words >> word)
        {
            if (word == "drop")
                rule.response.drop = true;
            else if (word.compare(0, 6, "delay=") == 0)
                rule.response.delayMilliseconds = std::atoi(word.c_str() + 6);
            else if (word.compare(0, 7, "header=") == 0 && word.find(':') != std::string::npos)
            {
                // The first colon ends the name: "header=X-A:b%20c" has it at 10, giving "X-A" and
                // "b c". Words end at blanks and '#' starts a comment, so a value needs "%20" and
                // "%23" for them.
                size_t colon = word.find(':');
                rule.response.headers.emplace_back(word.substr(7, colon - 7),
                                                   DecodeSimulatorPercent(word.substr(colon + 1), false));
            }
            else
            {
                error = "line " + std::to_string(number) + ": unknown option " + word;
                return false;
            }
        }
        if (hasBody)
            rule.response.body = body;
        rules.push_back(rule);
    }
    return true;
}

bool FindSimulatorRule(const std::vector<SimulatorRule>& rules, const SimulatorRequest& request,
                       SimulatorResponse& response)
{
    for (const SimulatorRule& rule : rules)
        if ((rule.method == "*" || rule.method == request.method) && rule.path == request.path)
        {
            // Replaces the whole response, including headers set earlier. Without a match it stays
            // untouched.
            response = rule.response;
            return true;
        }
    return false;
}
