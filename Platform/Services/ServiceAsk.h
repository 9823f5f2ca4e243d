#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// One form post to a local service (the social network's or the advertising networks' stand-in server):
// "<server><path>" with the fields, answered on the main thread with the status (0 without an answer), the
// body and an error text. An empty server answers at once (from the run loop) with status 0 and "not
// reachable". Nothing of the fields is logged.
typedef std::vector<std::pair<std::string, std::string>> ServiceFields;
typedef std::function<void(int status, const std::string& body, const std::string& error)> ServiceAnswer;
void AskService(const std::string& server, const std::string& path, const ServiceFields& fields,
                ServiceAnswer answer);
// A service without a server on this device is offline: the first call for a service logs
// "<service>: offline (<reason>)", later ones nothing; true when the service was offline already.
bool SayServiceOffline(const std::string& service, const std::string& reason);
// Posts still waiting for their answer (tests).
size_t GetServiceAsksInFlight();
void ResetServiceAsks();
