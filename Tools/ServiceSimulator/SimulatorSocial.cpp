/*
 * Plays a social network under "/social/": sign-in hands out a random token, and graph queries
 * have to present it. Answer reads the settings anew for each request, so edits to "social.txt"
 * work without a restart, and then picks the endpoint by path. Tokens and the post counter live in
 * memory under m_Mutex, which Answer holds while an endpoint runs.
 */
#include "Tools/ServiceSimulator/SimulatorSocial.h"

#include <fstream>
#include <openssl/rand.h>
#include <sstream>

namespace
{
// The carriage return is in the set because getline leaves it on lines that end in CR LF. Text of
// blanks alone gives an empty string.
std::string TrimSocialSetting(const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return std::string();
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

void AnswerSocialJson(SimulatorResponse& response, int status, const nlohmann::json& body)
{
    response.status = status;
    response.headers.emplace_back("Content-Type", "application/json");
    response.body = body.dump();
}

// Wraps the error as {"error": {"message": ..., "type": ...}}, the one shape used for all failures
// here that have a body.
void AnswerSocialError(SimulatorResponse& response, int status, const std::string& type,
                       const std::string& message)
{
    AnswerSocialJson(response, status, {{"error", {{"type", type}, {"message", message}}}});
}

// 16 random bytes become 32 hex digits after "tok", 35 characters in all. None of them is '&' or
// '=', so the token passes unharmed through the splitting in AnswerGraph.
std::string NewSocialToken()
{
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof(bytes));
    static const char* const digits = "0123456789abcdef";
    std::string token = "tok";
    for (unsigned char b : bytes)
    {
        token += digits[b >> 4];
        token += digits[b & 15];
    }
    return token;
}

// An absent field reads as an empty one, so callers cannot tell the two apart and refuse both the
// same way.
std::string SocialField(const SimulatorRequest& request, const char* name)
{
    const std::string* value = request.FindField(name);
    return value ? *value : std::string();
}
} // namespace

// Starts from the defaults and lets the file override them; without a file they all hold. For a
// repeated key the last valid line counts, except that each friend line adds one friend. The
// application id has no default.
SimulatorSocial::Settings SimulatorSocial::LoadSettings() const
{
    Settings settings;
    settings.user = {{"id", "1000001"},
                     {"name", "Sam Racer"},
                     {"first_name", "Sam"},
                     {"last_name", "Racer"},
                     {"email", "sam@example.com"},
                     {"picture", "https://127.0.0.1/picture/1000001.png"}};
    settings.permissions = {{"publish_actions", 1}, {"email", 1}};
    std::ifstream file(m_Folder + "/social.txt");
    std::string line;
    while (std::getline(file, line))
    {
        // A '#' cuts the line wherever it stands, also inside a JSON value, so values cannot
        // contain one.
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        // Only the first '=' separates, so a value may hold further ones. Lines without any are
        // skipped.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = TrimSocialSetting(line.substr(0, eq));
        const std::string value = TrimSocialSetting(line.substr(eq + 1));
        if (key == "app")
            settings.app = value;
        else if (key == "signin")
            settings.refuse = value == "refuse";
        else if (key == "user" || key == "friend" || key == "permissions")
        {
            // With exceptions off, bad JSON comes back as a discarded value. Such a line is
            // reported and skipped, leaving the earlier value in place; as the file is read per
            // request, the message repeats until the line is mended.
            const nlohmann::json object = nlohmann::json::parse(value, nullptr, false);
            if (object.is_discarded() || !object.is_object())
            {
                std::fprintf(stderr, "service simulator: social.txt: %s is not a JSON object\n", key.c_str());
                continue;
            }
            if (key == "user")
                settings.user = object;
            else if (key == "permissions")
                settings.permissions = object;
            else
                settings.friends.push_back(object);
        }
    }
    return settings;
}

// The caller holds m_Mutex, as m_Tokens is read here. For "me/friends&access_token=tokab" the node
// is "me/friends" and the token "tokab"; parameters with other names are ignored.
void SimulatorSocial::AnswerGraph(const Settings& settings, const std::string& path,
                                  SimulatorResponse& response)
{
    // Without an '&' the position is npos and substr takes the whole path as node, leaving the
    // token empty.
    const size_t amp = path.find('&');
    const std::string node = path.substr(0, amp);
    std::string token;
    if (amp != std::string::npos)
    {
        std::istringstream parameters(path.substr(amp + 1));
        std::string pair;
        while (std::getline(parameters, pair, '&'))
            if (pair.compare(0, 13, "access_token=") == 0)
                token = pair.substr(13);
    }
    // Checked before the node, so an unknown node with a bad token answers 400 and not 404.
    if (token.empty() || m_Tokens.count(token) == 0)
    {
        AnswerSocialError(response, 400, "OAuthException", "Invalid OAuth access token");
        return;
    }
    if (node == "me")
        AnswerSocialJson(response, 200, {{"result", settings.user}});
    else if (node == "me/friends")
    {
        // The list carries only id and name; the full object comes from asking for the friend's
        // number. A missing key gives an empty string, while one that is present has to hold a
        // string.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& person : settings.friends)
            list.push_back({{"id", person.value("id", "")}, {"name", person.value("name", "")}});
        AnswerSocialJson(response, 200, {{"result", {{"data", list}}}});
    }
    else if (node == "me/permissions")
        AnswerSocialJson(response, 200,
                         {{"result", {{"data", nlohmann::json::array({settings.permissions})}}}});
    else if (!node.empty() && node.find_first_not_of("0123456789") == std::string::npos)
    {
        // Only friends are searched: the player's own number answers 404 unless a friend has it
        // too. Of friends with the same id the first is used.
        for (const auto& person : settings.friends)
            if (person.value("id", "") == node)
            {
                AnswerSocialJson(response, 200, {{"result", person}});
                return;
            }
        AnswerSocialError(response, 404, "GraphMethodException", "Unsupported get request");
    }
    else
        AnswerSocialError(response, 404, "GraphMethodException", "Unknown path components");
}

// Returns true for everything below "/social/", refusals included, so that the server does not
// offer the request to later endpoints.
bool SimulatorSocial::Answer(const SimulatorRequest& request, SimulatorResponse& response)
{
    if (request.path.compare(0, 8, "/social/") != 0)
        return false;
    if (request.method != "POST")
    {
        response.status = 405;
        return true;
    }
    // Loaded into a local before the lock is taken, since reading the file touches no shared
    // state.
    const Settings settings = LoadSettings();
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (request.path == "/social/signin")
    {
        const std::string app = SocialField(request, "app_id");
        // With no application id configured every sign-in is refused, even one that sends an empty
        // id.
        if (settings.app.empty() || app != settings.app)
        {
            AnswerSocialError(response, 400, "OAuthException", "Invalid application id");
            return true;
        }
        // A refusal is still status 200: the error travels in the redirect URL, and no token is
        // made.
        if (settings.refuse)
        {
            AnswerSocialJson(response, 200, {{"url", "fb" + app + "://authorize?error=access_denied"}});
            return true;
        }
        const std::string token = NewSocialToken();
        // Remembered before the answer is built, so a graph query can use it at once. It stays
        // valid for the life of this object, whatever expires_in tells the client.
        m_Tokens.insert(token);
        AnswerSocialJson(
            response, 200,
            {{"url", "fb" + app + "://authorize#access_token=" + token + "&expires_in=5184000"}});
    }
    else if (request.path == "/social/graph")
        AnswerGraph(settings, SocialField(request, "path"), response);
    else if (request.path == "/social/dialog")
    {
        // A feed has to name the configured application, apprequests does not. Both share one
        // counter that moves only on success: a first feed gets "feed_1", and an apprequests after
        // it "apprequests_2".
        const std::string action = SocialField(request, "action");
        if (action == "feed" && (settings.app.empty() || SocialField(request, "app_id") != settings.app))
            AnswerSocialError(response, 400, "OAuthException", "Invalid application id");
        else if (action != "feed" && action != "apprequests")
            AnswerSocialError(response, 404, "DialogException", "Unknown dialog");
        else
            AnswerSocialJson(response, 200, {{"id", action + "_" + std::to_string(++m_Posts)}});
    }
    else if (request.path == "/social/message")
    {
        // Only the kind is checked; the other fields have no effect on the answer.
        const std::string kind = SocialField(request, "kind");
        if (kind != "mail" && kind != "message" && kind != "tweet")
            AnswerSocialError(response, 400, "MessageException", "Unknown message kind");
        else
            AnswerSocialJson(response, 200, {{"status", "ok"}});
    }
    else
        AnswerSocialError(response, 404, "GraphMethodException", "Unknown endpoint");
    return true;
}
