#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceText.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/WallClock.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>

namespace
{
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

// Reads the next number of a dotted version; missing parts count as 0.
long NextVersionPart(const char*& p)
{
    if (!*p)
        return 0;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    p = end;
    while (*p && *p != '.')
        ++p;
    if (*p == '.')
        ++p;
    return v;
}

bool ParseCamera(DeviceFacts& facts, const std::string& value)
{
    std::vector<std::string> fields = SplitDeviceTextFields(value, '|');
    if (fields.size() != 4 || fields[0].empty() || (fields[1] != "front" && fields[1] != "back") ||
        fields[3].empty())
        return false;
    DeviceCamera camera;
    camera.name = fields[0];
    camera.front = fields[1] == "front";
    if (!fields[2].empty())
        for (const std::string& preset : SplitDeviceTextFields(fields[2], ','))
        {
            if (preset != "low" && preset != "medium" && preset != "640x480" && preset != "1280x720")
                return false;
            camera.presets.push_back(preset);
        }
    camera.source = fields[3];
    facts.cameras.push_back(camera);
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
                          { return ParseDeviceTextInt(v, f.*field, lowest, highest); });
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
        // 0 gives the real clock back over a file that set a frame clock.
        {"frameClock", [](DeviceFacts& f, const std::string& v) {
             if (v == "0")
             {
                 f.frameClock = 0;
                 return true;
             }
             return ParseFloat(v, f.frameClock);
         }},
        {"clockStart",
         [](DeviceFacts& f, const std::string& v)
         {
             if (!ParseDeviceClockStart(v, f.clockStart))
                 return false;
             f.hasClockStart = true;
             return true;
         }},
        {"inputScript", text(&DeviceFacts::inputScript)},
        {"sandbox", text(&DeviceFacts::sandbox)},
        {"lastFrameFile", text(&DeviceFacts::lastFrameFile)},
        {"frameTimesFile", text(&DeviceFacts::frameTimesFile)},
        {"scriptCoverage", text(&DeviceFacts::scriptCoverage)},
        {"drawnFrames",
         [](DeviceFacts& f, const std::string& v)
         {
             if (v != "all" && v != "captured")
                 return false;
             f.drawCapturedOnly = v == "captured";
             return true;
         }},
        {"loads",
         [](DeviceFacts& f, const std::string& v)
         {
             if (v != "frame" && v != "background")
                 return false;
             f.loadsEachFrame = v == "frame";
             return true;
         }},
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
        {"camera", &ParseCamera},
        {"keychain", text(&DeviceFacts::keychain)},
        {"trustedCertificates", text(&DeviceFacts::trustedCertificates)},
        {"networkInterface", text(&DeviceFacts::networkInterface)},
        {"storeServer", text(&DeviceFacts::storeServer)},
        {"analyticsServer", text(&DeviceFacts::analyticsServer)},
        {"canMakePayments", integer(&DeviceFacts::canMakePayments, 0, 1)},
        {"socialServer", text(&DeviceFacts::socialServer)},
        {"adServer", text(&DeviceFacts::adServer)},
        {"adDuration", integer(&DeviceFacts::adDuration, 0, 3600)},
        {"canSendMail", integer(&DeviceFacts::canSendMail, 0, 1)},
        {"canSendText", integer(&DeviceFacts::canSendText, 0, 1)},
        {"canSendTweet", integer(&DeviceFacts::canSendTweet, 0, 1)},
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
                              if (eq != std::string::npos && key.compare(0, 3, "gc.") == 0 && key.size() > 3)
                              {
                                  facts.gameServices.push_back(
                                      {key.substr(3), TrimDeviceText(line.substr(eq + 1))});
                                  return;
                              }
                              if (eq != std::string::npos && key.compare(0, 6, "audio.") == 0 && key.size() > 6)
                              {
                                  facts.audio.push_back({key.substr(6), TrimDeviceText(line.substr(eq + 1))});
                                  return;
                              }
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
    // The engine's wall clock is the device's once the device sets its start.
    SetWallClockSource(facts.hasClockStart ? &DeviceWallClockSeconds : nullptr);
}

bool AreDeviceFactsSet()
{
    return Holder().set;
}

int CompareVersionStrings(const std::string& a, const std::string& b)
{
    const char* pa = a.c_str();
    const char* pb = b.c_str();
    while (*pa || *pb)
    {
        long x = NextVersionPart(pa), y = NextVersionPart(pb);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool DeviceSystemVersionAtLeast(const char* version)
{
    return CompareVersionStrings(GetDeviceFacts().systemVersion, version ? version : "") >= 0;
}
