// The publisher clients' readers of outside bytes; the first byte picks the reader: the portal's answer
// (validated, sanitised and applied), the cached answer read at start-up, and the binding's parameter text.
#include "Classes/PublisherNatives.h"
#include "Classes/ZorPortal.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace
{
std::string gPublisherFuzzRoot;

void RemovePublisherFuzzRoot()
{
    DeleteFileOrDirectory(gPublisherFuzzRoot);
}

void PortalAnswer(const std::string& bytes)
{
    nlohmann::json sanitised;
    std::string text;
    if (!ZorPortal::ValidateAndSanitizePortalResponse(bytes, sanitised, text))
        return;
    // Only the known keys and the time stamp are kept, and the cached text reads back as the answer.
    for (auto entry = sanitised.begin(); entry != sanitised.end(); ++entry)
    {
        std::string key = entry.key();
        for (char& c : key)
            c = (char)std::tolower((unsigned char)c);
        if (key != "zvcoreid" && key != "urls" && key != "updatefrequency" && key != "switches" &&
            entry.key() != "timeStamp")
            abort();
    }
    if (!sanitised.contains("timeStamp") || nlohmann::json::parse(text, nullptr, false) != sanitised)
        abort();
    ZorPortal::SetPortalResponse(sanitised);
    ZorPortal::SetSystemPropertiesFromPortalResponse();
    if (ZorPortal::GetRefreshInterval() <= 0)
        abort();
}

// The client is initialised once in a sandbox of this process; each input becomes the cached file.
void CachedAnswer(const std::string& bytes)
{
    static bool started = false;
    if (!started)
    {
        char name[] = "/tmp/vantle-publisher-fuzz-XXXXXX";
        const std::string root = mkdtemp(name);
        gPublisherFuzzRoot = root;
        std::atexit(&RemovePublisherFuzzRoot);
        SetSandboxRoot(root + "/Sandbox");
        CreateDirectoryRecursive(root + "/Sandbox/Documents");
        DeviceFacts facts;
        facts.keychain = root + "/Keychain";
        SetDeviceFacts(facts);
        std::string coreId;
        if (!ZorPortal::Initialise("https://127.0.0.1:9/zor/portal", "psk", "product", "", coreId))
            abort();
        started = true;
    }
    const std::string path = ZorPortal::GetCachedResponsePath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    std::string coreId;
    const bool connect = ZorPortal::ShouldConnectToPortal(coreId);
    // A cache stands in for a connection only when it is kept and holds a service URL.
    if (!connect && !IsFileCreated(path))
        abort();
    const nlohmann::json parsed = nlohmann::json::parse(bytes, nullptr, false);
    if (!connect && (parsed.is_discarded() || !parsed.is_object()))
        abort();
    std::remove(path.c_str());
}

void ParameterText(const std::string& text)
{
    for (const auto& entry : ParseZorBindingParameters(text))
        for (const std::string& part : {entry.first, entry.second})
            if (part.find("///") != std::string::npos || part.find("|/|") != std::string::npos ||
                part.find("||") != std::string::npos)
                abort();
}
} // namespace

// Beside the committed seeds, each of them with one number at a time at the limits of its kind.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeNumberSeedsOf(*argc, *argv, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3)
    {
    case 0:
        PortalAnswer(bytes);
        break;
    case 1:
        CachedAnswer(bytes);
        break;
    default:
        ParameterText(bytes);
        break;
    }
    return 0;
}
