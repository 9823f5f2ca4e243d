/*
 * Holds the helpers for time, text encoding, hashing, folders and network status. Time readings go
 * through one replaceable clock, kept in a file-level variable, so the UTC helpers follow a
 * replaced clock too. A reachability monitor turns the device's network state into flags, and the
 * flags into a status of 0, 1 or 2. Once started, it forwards device notifications to its callback
 * until it is stopped or destroyed.
 */
#include "Classes/ZorShared.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Services/ServiceInputCommands.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/WallClock.h"

#include <algorithm>
#include <cctype>
#include <openssl/evp.h>

const char* const kZorApplicationDidEnterBackground = "kVantleApplicationDidEnterBackground";
const char* const kZorApplicationWillEnterForeground = "kVantleApplicationWillEnterForeground";
const char* const kZorApplicationWillTerminate = "kVantleApplicationWillTerminate";

namespace
{
ZorClock gZorClock;
}

void SetZorClock(const ZorClock& clock)
{
    // Replaces both functions at once: a clock that sets only now puts seconds back on the
    // device's clock.
    gZorClock = clock;
}

time_t ZorNow()
{
    return gZorClock.now != nullptr ? gZorClock.now() : time_t(GetWallClockTime());
}

double ZorClockSeconds()
{
    return gZorClock.seconds != nullptr ? gZorClock.seconds() : DeviceClockSeconds();
}

// Differs from ZorNow by the local zone's offset, because mktime takes the UTC fields for local
// time. Two hours east of UTC, 12:00 UTC is read as 12:00 local, so the result is 7200 seconds
// smaller than ZorNow.
long ZorGetCurrentUTCTime()
{
    const time_t now = ZorNow();
    struct tm calendar = {};
    gmtime_r(&now, &calendar);
    // Zero makes mktime read the fields as standard time, so daylight saving does not enter the
    // offset.
    calendar.tm_isdst = 0;
    return (long)mktime(&calendar);
}

std::string ZorUTCOffsetText()
{
    const long now = (long)ZorNow();
    const long utc = ZorGetCurrentUTCTime();
    // The division drops part hours toward zero: 19800 seconds (5:30) gives "+5", and -12600
    // (-3:30) gives "-3".
    return FormatString("%+d", (int)((now - utc) / 3600));
}

std::string ZorURLEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Bytes are taken unsigned so that the shift below yields an index from 0 to 15. A space
    // becomes "%20", and a two-byte UTF-8 letter becomes two escapes, such as "%C3%A9".
    for (unsigned char c : text)
    {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
            c == '.' || c == '_' || c == '~')
            out += char(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string ZorSHA1Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty string, which callers can tell from the 40 digits of a hash.
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr))
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string ZorJSONEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                out += FormatString("\\u%04x", c);
            else
                out += char(c);
        }
    }
    return out;
}

void ZorCallErrorLog(void (*callback)(const char* message), const std::string& message)
{
    if (callback == nullptr)
        return;
    std::string ascii;
    for (unsigned char c : message)
        ascii += c < 0x80 ? char(c) : '?';
    // The pointer is valid only during the call; a callback that keeps the message must copy it.
    callback(ascii.c_str());
}

bool ZorPrepareDocumentsFolder(const std::string& name, std::string& path)
{
    // Set before the folder is created, so the caller's path is overwritten even when false is
    // returned.
    path = GetDocumentsDirectory() + "/" + name;
    if (!CreateDirectoryRecursive(path))
    {
        ErrorString(FormatString("Could not create the folder '%s'", path.c_str()));
        return false;
    }
    AddSkipBackupAttribute(path.c_str());
    return true;
}

std::string ZorReachabilityHost(const std::string& url)
{
    std::string host = url;
    // Lower-casing comes first so that a scheme in capitals is recognised, and the scheme goes
    // before the cut at "/", which would otherwise stop at the scheme's own slashes. A port stays
    // in the result.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host.find("https://") != std::string::npos)
        host = host.substr(std::min<size_t>(8, host.size()));
    else if (host.find("http://") != std::string::npos)
        host = host.substr(std::min<size_t>(7, host.size()));
    host = host.substr(0, host.find('/'));
    return host.substr(0, 255);
}

int ZorReachabilityStatusFromFlags(unsigned flags)
{
    if ((flags & kZorReachable) == 0)
        return 0;
    // Tested before the connection flags, so a reachable cellular link gives 2 even when a
    // connection is still required.
    if (flags & kZorIsWWAN)
        return 2;
    if ((flags & kZorConnectionRequired) == 0)
        return 1;
    // A link that must first be connected counts as 1 only if it can come up by itself: required
    // plus on-demand gives 1, and adding intervention gives 0.
    if ((flags & (kZorConnectionOnDemand | kZorConnectionOnTraffic)) != 0 &&
        (flags & kZorInterventionRequired) == 0)
        return 1;
    return 0;
}

ZorReachability::ZorReachability(const std::string& host) : m_Host(host) {}

ZorReachability::~ZorReachability()
{
    // The registered observer captures this, so it must be removed before the object goes.
    StopNotifier();
}

unsigned ZorReachability::GetFlags() const
{
    // A monitor without a host reports not reachable, whatever the device's network is.
    if (m_Host.empty())
        return 0;
    // The device's network: 1 its carrier's, 2 a local one.
    switch (GetDeviceFacts().reachability)
    {
    case 1:
        return kZorReachable | kZorIsWWAN;
    case 2:
        return kZorReachable;
    default:
        return 0;
    }
}

void ZorReachability::StartNotifier(void (*changed)(ZorReachability* monitor))
{
    // Must come first: it removes an earlier observer while its id is still known, and it clears
    // m_Changed, which is set next.
    StopNotifier();
    m_Changed = changed;
    m_Observer = AddDeviceNotificationObserver(kDeviceReachabilityChangedNotification,
                                               [this](const void*)
                                               {
                                                   if (m_Changed != nullptr)
                                                       m_Changed(this);
                                               });
}

void ZorReachability::StopNotifier()
{
    // An id of 0 means no observer is registered, so stopping twice, or without a start, does
    // nothing.
    if (m_Observer != 0)
        RemoveDeviceNotificationObserver(m_Observer);
    m_Observer = 0;
    m_Changed = nullptr;
}
