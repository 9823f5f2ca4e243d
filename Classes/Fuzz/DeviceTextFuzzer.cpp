// The device's text readers over arbitrary bytes; the first byte picks the reader: the device file, the
// input script, the user defaults file (what it reads must write and read back the same), the engine's
// preferences file and the build configuration.
#include "Classes/BuildConfiguration.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceUserDefaults.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
std::string gRoot;

void WriteFile(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

bool SameValue(const DeviceUserDefaults::Value& a, const DeviceUserDefaults::Value& b)
{
    if (a.kind != b.kind || a.text != b.text || a.items != b.items || a.integer != b.integer)
        return false;
    return a.real == b.real || (std::isnan(a.real) && std::isnan(b.real));
}

void UserDefaults(const std::string& text)
{
    const std::string path = gRoot + "/UserDefaults.txt";
    WriteFile(path, text);
    DeviceUserDefaults first(path);
    if (!first.Load())
        abort();
    // Keys are not listed, so the round trip is checked on the keys the text names.
    std::vector<std::string> keys;
    for (size_t at = 0; at < text.size();)
    {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            keys.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
        at = end + 1;
    }
    first.SetInteger("fuzz.marker", 1);
    if (!first.Synchronize())
        abort();
    DeviceUserDefaults second(path);
    if (!second.Load())
        abort();
    DeviceUserDefaults::Value a, b;
    if (!second.Get("fuzz.marker", b) || b.integer != 1)
        abort();
    for (const std::string& key : keys)
    {
        const bool inFirst = first.Get(key, a), inSecond = second.Get(key, b);
        if (inFirst != inSecond || (inFirst && !SameValue(a, b)))
            abort();
    }
}

void Preferences(const std::string& text)
{
    WriteFile(GetDefaultPreferencesPath(), text);
    UserDefaultsSynchronize();
    (void)UserDefaultsGetInt("Screenmanager Resolution Width", 0);
    (void)UserDefaultsGetInt("", 0);
    (void)UserDefaultsGetInt(nullptr, 0);
}

void BuildConfiguration(const std::string& text)
{
    WriteFile(gRoot + "/BuildConfiguration.txt", text);
    std::string value, id, key;
    (void)ReadBuildSetting("OfferWallApplicationID", value);
    (void)ReadBuildSetting("", value);
    (void)GetOfferWallSettings(id, key);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Beside the committed seeds, each of them with one number at a time at the limits of its kind.
    WriteExtremeNumberSeedsOf(*argc, *argv, 1);
    SetConsoleStream(std::fopen("/dev/null", "w"));
    static char root[] = "/tmp/vantle-fuzz-device-XXXXXX";
    if (mkdtemp(root) == nullptr)
        abort();
    gRoot = root;
    SetBundlePath(gRoot);
    SetSandboxRoot(gRoot + "/Sandbox");
    CreateDirectoryRecursive(GetLibraryDirectory() + "/Preferences");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5)
    {
    case 0:
    {
        DeviceFacts facts;
        (void)ParseDeviceFacts(text, facts, "Device.txt");
        // The system version is compared part by part wherever the device's abilities depend on it.
        if (CompareVersionStrings(facts.systemVersion, "4.2") !=
            -CompareVersionStrings("4.2", facts.systemVersion))
            abort();
        break;
    }
    case 1:
        (void)LoadInputScript(text, "input.txt");
        ResetDeviceApplication();
        break;
    case 2:
        UserDefaults(text);
        break;
    case 3:
        Preferences(text);
        break;
    case 4:
        BuildConfiguration(text);
        break;
    }
    return 0;
}
