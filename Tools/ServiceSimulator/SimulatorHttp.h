#pragma once

#include <openssl/ssl.h>
#include <string>
#include <utility>
#include <vector>

typedef std::vector<std::pair<std::string, std::string>> SimulatorPairs;

struct SimulatorRequest
{
    std::string method;
    std::string path; // without the query
    std::string query;
    SimulatorPairs headers;
    std::string body;
    SimulatorPairs form;                                          // the fields of a form body
    const std::string* FindHeader(const std::string& name) const; // names without case
    const std::string* FindField(const std::string& name) const;
};

struct SimulatorResponse
{
    int status = 200;
    SimulatorPairs headers;
    std::string body;
    int delayMilliseconds = 0;
    bool drop = false; // close without answering
};

// One request of a connection: a head of at most 64 KB, a body of at most 8 MB by Content-Length.
bool ReadSimulatorRequest(SSL* ssl, SimulatorRequest& request);
void WriteSimulatorResponse(SSL* ssl, const SimulatorResponse& response);
// "a=1&b=x+y%21" into its fields.
SimulatorPairs DecodeSimulatorForm(const std::string& text);
std::string DecodeSimulatorPercent(const std::string& text, bool plusIsSpace);
// The "key = value" lines of a settings file of the working folder ('#' starts a comment), in file order;
// none for a missing file.
SimulatorPairs ReadSimulatorSettings(const std::string& path);
// Padded Base64 into its bytes; false for an empty text or one of the wrong length or letters.
bool DecodeSimulatorBase64(const std::string& text, std::string& bytes);
