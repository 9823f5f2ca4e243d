#pragma once

#include "Tools/ServiceSimulator/SimulatorHttp.h"

#include <string>
#include <vector>

// The tests' script of answers, "rules.txt" in the working folder, read again whenever it changes. One
// rule a line ('#' starts a comment), the first match wins over the built-in endpoints:
//   <METHOD or *> <path> <status> [delay=<ms>] [drop] [header=<Name>:<value>]... [body=<rest of the line>]
// Header values are percent-decoded ("%20" for a space).
struct SimulatorRule
{
    std::string method;
    std::string path;
    SimulatorResponse response;
};

bool ParseSimulatorRules(const std::string& text, std::vector<SimulatorRule>& rules, std::string& error);
// The answer of the first rule matching the request; false when none does.
bool FindSimulatorRule(const std::vector<SimulatorRule>& rules, const SimulatorRequest& request,
                       SimulatorResponse& response);
