#include "Tools/ServiceSimulator/SimulatorAds.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace
{
std::string TrimAdSetting(const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return std::string();
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

bool IsAdAccountText(const std::string* text, size_t length, const char* characters)
{
    return text != nullptr && text->size() == length &&
           text->find_first_not_of(characters) == std::string::npos;
}

const char* const kSimulatorHex = "0123456789abcdefABCDEF";
} // namespace

bool SimulatorAds::NextFill(const std::string& network)
{
    std::ifstream file(m_Folder + "/ads.txt");
    std::stringstream read;
    read << file.rdbuf();
    if (read.str() != m_Text)
    {
        m_Text = read.str();
        m_Taken.clear();
    }
    std::istringstream lines(m_Text);
    std::string line;
    std::vector<bool> outcomes;
    while (std::getline(lines, line))
    {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        const size_t eq = line.find('=');
        if (eq == std::string::npos || TrimAdSetting(line.substr(0, eq)) != network)
            continue;
        outcomes.clear();
        std::istringstream items(line.substr(eq + 1));
        std::string item;
        while (std::getline(items, item, ','))
        {
            item = TrimAdSetting(item);
            if (item == "fill" || item == "nofill")
                outcomes.push_back(item == "fill");
            else if (!item.empty())
                std::fprintf(stderr, "service simulator: ads.txt: bad outcome '%s'\n", item.c_str());
        }
    }
    if (outcomes.empty())
        return true;
    size_t& taken = m_Taken[network];
    const bool fill = outcomes[taken < outcomes.size() ? taken : outcomes.size() - 1];
    ++taken;
    return fill;
}

bool SimulatorAds::Answer(const SimulatorRequest& request, SimulatorResponse& response)
{
    if (request.path.compare(0, 5, "/ads/") != 0)
        return false;
    response.headers.emplace_back("Content-Type", "application/json");
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string& path = request.path;
    bool known = false;
    if (path == "/ads/mediation/fill")
        known = IsAdAccountText(request.FindField("publisher"), 22,
                                "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") &&
                IsAdAccountText(request.FindField("zone"), 19, "0123456789");
    else if (path == "/ads/interstitial/session")
        known = IsAdAccountText(request.FindField("app_id"), 24, kSimulatorHex) &&
                IsAdAccountText(request.FindField("signature"), 40, kSimulatorHex);
    else if (path == "/ads/interstitial/fill")
        known = IsAdAccountText(request.FindField("app_id"), 24, kSimulatorHex);
    else if (path == "/ads/content/open" || path == "/ads/content/fill")
        known = IsAdAccountText(request.FindField("token"), 32, kSimulatorHex) &&
                IsAdAccountText(request.FindField("secret"), 32, kSimulatorHex);
    else
    {
        response.status = 404;
        response.body = "{\"error\": \"no such endpoint\"}";
        return true;
    }
    if (request.method != "POST" || !known)
    {
        response.status = request.method != "POST" ? 405 : 403;
        response.body = "{\"error\": \"unknown account\"}";
        return true;
    }
    if (path == "/ads/interstitial/session" || path == "/ads/content/open")
    {
        response.body = "{\"status\": \"ok\"}";
        return true;
    }
    const std::string network = path == "/ads/mediation/fill"      ? "mediation"
                                : path == "/ads/interstitial/fill" ? "interstitial"
                                                                   : "content";
    response.body = NextFill(network) ? "{\"fill\": true}" : "{\"fill\": false}";
    return true;
}
