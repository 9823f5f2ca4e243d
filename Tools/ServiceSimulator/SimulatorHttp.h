#pragma once

#include <functional>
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
    // Trickled: dripBytes at a time, dripMilliseconds before each piece (0: at once).
    int dripBytes = 0;
    int dripMilliseconds = 0;
    // The connection reset after the head and this many bytes of the body (-1: none).
    long long resetAfter = -1;
};

// One request of a connection: a head of at most 64 KB, a body of at most 8 MB by Content-Length.
bool ReadSimulatorRequest(SSL* ssl, SimulatorRequest& request);
// The status line and headers of the answer, its blank line included.
std::string SimulatorResponseHead(const SimulatorResponse& response);
// Sends the answer through write (false: the connection failed), after its delay, trickled and cut short as
// it says, sleeping through sleep (milliseconds); true when all of it went out.
bool WriteSimulatorAnswer(const SimulatorResponse& response,
                          const std::function<bool(const char*, size_t)>& write,
                          const std::function<void(int)>& sleep);
// "a=1&b=x+y%21" into its fields.
SimulatorPairs DecodeSimulatorForm(const std::string& text);
std::string DecodeSimulatorPercent(const std::string& text, bool plusIsSpace);
// The "key = value" lines of a settings file of the working folder ('#' starts a comment), in file order;
// none for a missing file.
SimulatorPairs ReadSimulatorSettings(const std::string& path);
// Padded Base64 into its bytes; false for an empty text or one of the wrong length or letters.
bool DecodeSimulatorBase64(const std::string& text, std::string& bytes);
