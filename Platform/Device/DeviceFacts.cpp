#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceText.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>

namespace
{
bool ParseInt(const std::string& text, int& out, int lowest, int highest)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != 0 || errno != 0 || v < lowest || v > highest)
        return false;
    out = (int)v;
    return true;
}

bool ParseFloat(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (*end != 0 || !(v > 0.0f && v <= 16.0f))
        return false;
    out = v;
    return true;
}

typedef std::function<bool(DeviceFacts&, const std::string&)> FactSetter;

const std::map<std::string, FactSetter>& Setters()
{
    auto text = [](std::string DeviceFacts::*field)
    {
        return FactSetter(
            [field](DeviceFacts& f, const std::string& v)
            {
                f.*field = v;
                return true;
            });
    };
    auto integer = [](int DeviceFacts::*field, int lowest, int highest)
    {
        return FactSetter([=](DeviceFacts& f, const std::string& v)
                          { return ParseInt(v, f.*field, lowest, highest); });
    };
    static const std::map<std::string, FactSetter> setters = {
        {"machine", text(&DeviceFacts::machine)},
        {"model", text(&DeviceFacts::model)},
        {"systemVersion", text(&DeviceFacts::systemVersion)},
        {"interfaceIdiom", integer(&DeviceFacts::interfaceIdiom, 0, 1)},
        {"languages",
         [](DeviceFacts& f, const std::string& v)
         {
             f.languages.clear();
             size_t start = 0;
             while (start <= v.size())
             {
                 size_t comma = v.find(',', start);
                 std::string item = TrimDeviceText(
                     v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                 if (!item.empty())
                     f.languages.push_back(item);
                 if (comma == std::string::npos)
                     break;
                 start = comma + 1;
             }
             return true;
         }},
        {"locale", text(&DeviceFacts::locale)},
        {"screenWidth", integer(&DeviceFacts::screenWidth, 1, 16384)},
        {"screenHeight", integer(&DeviceFacts::screenHeight, 1, 16384)},
        {"screenScale", [](DeviceFacts& f, const std::string& v) { return ParseFloat(v, f.screenScale); }},
        {"reachability", integer(&DeviceFacts::reachability, 0, 2)},
        {"processorCount", integer(&DeviceFacts::processorCount, 0, 1024)},
        {"orientation", integer(&DeviceFacts::orientation, 1, 6)},
        {"display", text(&DeviceFacts::display)},
        {"frameCount", integer(&DeviceFacts::frameCount, 0, 0x7fffffff)},
        {"inputScript", text(&DeviceFacts::inputScript)},
        {"sandbox", text(&DeviceFacts::sandbox)},
        {"lastFrameFile", text(&DeviceFacts::lastFrameFile)},
        {"urlOpener", text(&DeviceFacts::urlOpener)},
        {"bundleIdentifier", text(&DeviceFacts::bundleIdentifier)},
        {"bundleVersion", text(&DeviceFacts::bundleVersion)},
        {"bundleName", text(&DeviceFacts::bundleName)},
        {"deviceIdentifier", text(&DeviceFacts::deviceIdentifier)},
        {"gyroscope", integer(&DeviceFacts::gyroscope, 0, 1)},
        {"pushToken",
         [](DeviceFacts& f, const std::string& v)
         {
             if (v.size() % 2 != 0 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                 return false;
             f.pushToken = v;
             return true;
         }},
        {"pushError", text(&DeviceFacts::pushError)},
        {"maxOpenGLESLevel", integer(&DeviceFacts::maxOpenGLESLevel, 1, 2)},
    };
    return setters;
}

struct FactsHolder
{
    std::mutex mutex;
    DeviceFacts facts;
    bool set = false;
};

FactsHolder& Holder()
{
    static FactsHolder holder;
    return holder;
}
} // namespace

bool ParseDeviceFacts(const std::string& text, DeviceFacts& facts, const std::string& sourceName)
{
    bool ok = true;
    ForEachDeviceTextLine(text,
                          [&](const std::string& raw, int lineNumber)
                          {
                              const std::string line = StripDeviceTextComment(raw);
                              if (line.empty())
                                  return;
                              size_t eq = line.find('=');
                              std::string key = TrimDeviceText(line.substr(0, eq));
                              auto it = Setters().find(key);
                              if (eq == std::string::npos || it == Setters().end())
                              {
                                  ErrorString(FormatString("%s:%d: unknown device fact '%s'",
                                                           sourceName.c_str(), lineNumber, key.c_str()));
                                  ok = false;
                                  return;
                              }
                              std::string value = TrimDeviceText(line.substr(eq + 1));
                              if (!it->second(facts, value))
                              {
                                  ErrorString(FormatString("%s:%d: bad value '%s' for device fact '%s'",
                                                           sourceName.c_str(), lineNumber, value.c_str(),
                                                           key.c_str()));
                                  ok = false;
                              }
                          });
    return ok;
}

bool LoadDeviceFactsFile(const std::string& path, DeviceFacts& facts)
{
    if (!IsFileCreated(path))
        return false;
    std::string text;
    if (!ReadTextFile(text, path))
    {
        ErrorString(FormatString("Could not read the device file '%s'", path.c_str()));
        return false;
    }
    return ParseDeviceFacts(text, facts, path);
}

const DeviceFacts& GetDeviceFacts()
{
    return Holder().facts;
}

void SetDeviceFacts(const DeviceFacts& facts)
{
    std::lock_guard<std::mutex> lock(Holder().mutex);
    Holder().facts = facts;
    Holder().set = true;
    // The engine's processor count (the job scheduler's workers) is the device's.
    SetProcessorCountOverride(facts.processorCount);
}

bool AreDeviceFactsSet()
{
    return Holder().set;
}
