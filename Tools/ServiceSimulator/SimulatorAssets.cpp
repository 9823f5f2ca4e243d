#include "Tools/ServiceSimulator/SimulatorAssets.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace
{
bool IsPlainAssetPart(const std::string& part)
{
    if (part.empty() || part == "." || part == "..")
        return false;
    for (char c : part)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.'))
            return false;
    return true;
}
} // namespace

bool SimulatorAssets::Answer(const SimulatorRequest& request, SimulatorResponse& response)
{
    if (request.method != "GET" || request.path.size() < 2 || request.path[0] != '/')
        return false;
    std::istringstream parts(request.path.substr(1));
    std::string part;
    while (std::getline(parts, part, '/'))
        if (!IsPlainAssetPart(part))
            return false;
    if (request.path.back() == '/')
        return false;
    const std::string path = m_Folder + "/assets" + request.path;
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    response.headers.emplace_back("Content-Type", "application/octet-stream");
    response.body = bytes.str();
    return true;
}
