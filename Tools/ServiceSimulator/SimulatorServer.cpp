/*
 * Serves HTTPS on the loopback address, one request per connection, each on a detached thread.
 * Start has to succeed before Run, which accepts connections and hands them to Serve. Serve reads
 * a request, lets the publisher and the accounts decode it into a JSON record, picks the faults
 * that hit it, gets a response from Answer, logs the record and only then sends. The threads share
 * the endpoint objects, and m_Mutex guards the rule list and the request log.
 */
#include "Tools/ServiceSimulator/SimulatorServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
// Writes to a temporary name and renames it, so that a process watching for the path finds either
// no new file or the whole text. The inner block closes the stream, and with it flushes the text,
// before the rename.
bool WriteSimulatorFile(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.good())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// Gives the digest as 64 lower-case hex digits, high half of each byte first: 0xa7 becomes "a7".
// An empty body has a digest too, so the log field is filled for requests without one.
std::string SimulatorSha256(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}
} // namespace

// m_Purchases and m_Saves are given m_Accounts, and m_Saves keeps the reference. Members are built
// in the order of their declaration, so m_Accounts has to stay declared before both.
SimulatorServer::SimulatorServer(const std::string& folder)
    : m_Folder(folder), m_Store(folder), m_Publisher(folder), m_Accounts(folder), m_Social(folder),
      m_Ads(folder), m_Purchases(folder, m_Accounts), m_Saves(folder, m_Accounts), m_Assets(folder),
      m_Faults(folder)
{
}

// The connection threads use this object through a plain pointer, so it has to outlive them. A
// listener of -1 means that Start never opened one.
SimulatorServer::~SimulatorServer()
{
    if (m_Listener >= 0)
        close(m_Listener);
    SSL_CTX_free(m_Context);
    X509_free(m_Certificates.serverCertificate);
    EVP_PKEY_free(m_Certificates.serverKey);
}

// On failure the handles made so far stay in the members and are released by the destructor.
// "port" is written last, so whoever waits for that file can then read "ca.pem" and
// "store-key.pem" of the same run.
bool SimulatorServer::Start(std::string& error)
{
    // The store makes its key here, which GetPublicKeyPem needs further down.
    if (!MakeSimulatorCertificates(m_Certificates, error) || !m_Store.Start(error))
        return false;
    m_Context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(m_Context, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate(m_Context, m_Certificates.serverCertificate) != 1 ||
        SSL_CTX_use_PrivateKey(m_Context, m_Certificates.serverKey) != 1)
    {
        error = "the server certificate could not be used";
        return false;
    }
    m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // 127.0.0.1 only
    // Port 0 lets the system pick a free port. getsockname then overwrites address with the real
    // one, which is why the port is read from address only after that call.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_Listener, 64) != 0 ||
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        error = "cannot listen on 127.0.0.1";
        return false;
    }
    // The publisher learns the port before Run accepts the first connection, so no request is
    // served without it.
    m_Publisher.SetPort(ntohs(address.sin_port));
    m_Faults.Refresh();
    if (!WriteSimulatorFile(m_Folder + "/ca.pem", m_Certificates.authorityPem) ||
        !WriteSimulatorFile(m_Folder + "/store-key.pem", m_Store.GetPublicKeyPem()) ||
        !WriteSimulatorFile(m_Folder + "/port", std::to_string(ntohs(address.sin_port)) + "\n"))
    {
        error = "cannot write into the working folder " + m_Folder;
        return false;
    }
    return true;
}

// The poll timeout of 100 ms bounds how long a set stop flag goes unnoticed while no client
// connects. After the loop the wait is at most 50 rounds of 10 ms, half a second in all; threads
// still busy then are not joined.
void SimulatorServer::Run(const std::atomic<bool>& stop)
{
    while (!stop.load())
    {
        pollfd entry = {m_Listener, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0)
            continue;
        int client = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Counted here and not in the thread, so that the wait at the end of Run also sees a
        // connection whose thread has not begun to run. Serve takes the count back.
        ++m_Connections;
        std::thread([this, client] { Serve(client); }).detach();
    }
    // Give answers under way a moment to finish.
    for (int i = 0; i < 50 && m_Connections.load() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Owns the client socket and closes it on every path. When the handshake or the reading of the
// request fails, nothing is answered or logged and only the clean-up runs.
void SimulatorServer::Serve(int client)
{
    // A single receive waits at most 30 seconds, so a silent client cannot hold its thread
    // forever.
    timeval timeout = {30, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    SSL* ssl = SSL_new(m_Context);
    SSL_set_fd(ssl, client);
    SimulatorRequest request;
    if (SSL_accept(ssl) == 1 && ReadSimulatorRequest(ssl, request))
    {
        // The record is filled before Answer because the publisher and the account service get it
        // along with the request; the same object later goes into the log.
        nlohmann::json record = nlohmann::json::object();
        m_Publisher.Decode(request, record);
        m_Accounts.Decode(request, record);
        // A fault that sets the status takes the place of Answer, so no rule or endpoint sees the
        // request and no token, purchase or save comes of it. The remaining effects are applied to
        // whichever response resulted.
        const std::vector<SimulatorFault> faults = m_Faults.Select(request);
        SimulatorResponse response;
        if (!SimulatorFaultStatus(faults, response))
            Answer(request, record, response);
        std::vector<std::string> notes;
        ApplySimulatorFaults(faults, response, notes);
        SetSimulatorDelivery(faults, response);
        // The log line has a "faults" key only when a rule hit: first the texts of the rules, then
        // the notes on what they did.
        if (!faults.empty())
        {
            nlohmann::json applied = nlohmann::json::array();
            for (const SimulatorFault& fault : faults)
                applied.push_back(fault.text);
            for (const std::string& note : notes)
                applied.push_back(note);
            record["faults"] = applied;
        }
        // Logged before sending, so a client that has its answer finds the request in the log, and
        // dropped or cut answers are logged as well.
        LogRequest(request, record);
        const auto sleep = [](int milliseconds)
        { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
        if (response.drop)
            sleep(response.delayMilliseconds);
        else if (WriteSimulatorAnswer(
                     response,
                     [ssl](const char* data, size_t length)
                     {
                         // SSL_write takes an int and may report fewer bytes than asked, so the
                         // loop goes on from what was written. A result of 0 or less ends the
                         // sending.
                         for (size_t written = 0; written < length;)
                         {
                             const int n = SSL_write(ssl, data + written, int(length - written));
                             if (n <= 0)
                                 return false;
                             written += size_t(n);
                         }
                         return true;
                     },
                     sleep))
            SSL_shutdown(ssl);
        else if (response.resetAfter >= 0)
        {
            // What was sent is given a moment to arrive (a reset drops what the peer has not read yet), then
            // the connection is closed at once: the peer reads a reset, not an end.
            sleep(250);
            // Lingering switched on with a time of zero makes close discard unsent data and send a
            // reset.
            linger abort = {1, 0};
            setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        }
    }
    SSL_free(ssl);
    close(client);
    // Comes last, since Run takes a count of zero to mean that no thread uses the server any more.
    --m_Connections;
}

// The caller holds m_Mutex. The file is parsed again only when its modification time changed. A
// missing file drops the rules and resets the time, so a file that comes back is read anew.
void SimulatorServer::ReloadRules()
{
    struct stat info = {};
    const std::string path = m_Folder + "/rules.txt";
    if (stat(path.c_str(), &info) != 0)
    {
        m_Rules.clear();
        m_RulesTime = {};
        return;
    }
    if (info.st_mtim.tv_sec == m_RulesTime.tv_sec && info.st_mtim.tv_nsec == m_RulesTime.tv_nsec)
        return;
    // Stored before parsing, so a file with an error is reported once per change and not on every
    // request.
    m_RulesTime = info.st_mtim;
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    if (!ParseSimulatorRules(text.str(), m_Rules, error))
        std::fprintf(stderr, "service simulator: rules.txt: %s\n", error.c_str());
}

// The first taker wins, and rules come first so that they can override any endpoint. The lock
// covers only the rules and ends before the endpoints run.
void SimulatorServer::Answer(const SimulatorRequest& request, const nlohmann::json& record,
                             SimulatorResponse& response)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ReloadRules();
        if (FindSimulatorRule(m_Rules, request, response))
            return;
    }
    if (m_Store.Answer(request, response) || m_Publisher.Answer(request, record, response) ||
        m_Social.Answer(request, response) || m_Ads.Answer(request, response) ||
        m_Accounts.Answer(request, record, response) || m_Purchases.Answer(request, response) ||
        m_Saves.Answer(request, response) || m_Assets.Answer(request, response))
        return;
    // An analytics path with a method other than POST falls through to the 404 below.
    if (request.path.compare(0, 11, "/analytics/") == 0 && request.method == "POST")
    {
        // With a product key in "analytics.txt", only requests that carry it are taken.
        for (const auto& setting : ReadSimulatorSettings(m_Folder + "/analytics.txt"))
        {
            const std::string* key = request.FindHeader("X-Analytics-Key");
            if (setting.first == "productKey" && (key == nullptr || *key != setting.second))
            {
                response.status = 403;
                response.body = "unknown product key";
                return;
            }
        }
        response.headers.emplace_back("Content-Type", "application/json");
        response.body = "{\"status\": \"ok\"}";
        return;
    }
    if (request.path == "/rating/check" || request.path == "/rd.php")
    {
        response.headers.emplace_back("Content-Type", "text/html; charset=utf-8");
        response.body = "<html><body>ok</body></html>";
        return;
    }
    response.status = 404;
    response.body = "no such endpoint";
}

// Builds the whole line before taking the lock, so that threads wait only for the write and lines
// do not mix.
void SimulatorServer::LogRequest(const SimulatorRequest& request, const nlohmann::json& record)
{
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& header : request.headers)
        headers[header.first] = header.second;
    // Form fields are logged as an array of [name, value] pairs, which keeps their order and
    // repeated names; in the headers object a later header of the same name replaces the earlier
    // one.
    nlohmann::json form = nlohmann::json::array();
    for (const auto& field : request.form)
        form.push_back({field.first, field.second});
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    nlohmann::json line = {{"time", now},
                           {"method", request.method},
                           {"path", request.path},
                           {"query", request.query},
                           {"headers", headers},
                           {"form", form},
                           {"bodyDigest", SimulatorSha256(request.body)}};
    // Keys of the record replace equal keys set above.
    line.update(record);
    // The replace handler puts a substitute character for invalid UTF-8, where dump would
    // otherwise throw on bytes a client sent. Line breaks inside values are escaped, so one
    // request stays one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::ofstream file(m_Folder + "/requests.jsonl", std::ios::app | std::ios::binary);
    file << text;
    file.flush();
}
