#pragma once

#include <ctime>
#include <string>

// What the publisher's metrics and portal clients share: their clocks, the percent-encoding, the SHA-1
// hash, the folders in Documents and the host reachability monitor.

// The clocks: the wall clock's seconds since 1970 and a microsecond clock of any origin. A launcher or a
// test may replace them; null restores the device's own.
struct ZorClock
{
    time_t (*now)() = nullptr;
    double (*seconds)() = nullptr;
};
void SetZorClock(const ZorClock& clock);
time_t ZorNow();
double ZorClockSeconds();

// The calendar time of now in UTC read back as local time (mktime of gmtime).
long ZorGetCurrentUTCTime();
// (now - GetCurrentUTCTime) in whole hours with a sign ("+0", "-5").
std::string ZorUTCOffsetText();

// Every byte but ASCII letters, digits and "-._~" as "%XX" with upper-case digits.
std::string ZorURLEncode(const std::string& text);
// Lower-case hexadecimal SHA-1 of the bytes (40 digits).
std::string ZorSHA1Hex(const std::string& bytes);
// The text as a JSON string's inside: quote, backslash and control characters escaped.
std::string ZorJSONEscape(const std::string& text);

// The message with every non-ASCII byte as "?", handed to the error-log callback (none: nothing).
void ZorCallErrorLog(void (*callback)(const char* message), const std::string& message);

// "<Documents>/<name>", created with its parents and left out of backups; false (logged) when it cannot be
// created.
bool ZorPrepareDocumentsFolder(const std::string& name, std::string& path);

// The host name a monitor watches: the lower-cased URL without "http://" or "https://", cut at the first
// "/" and to 255 characters.
std::string ZorReachabilityHost(const std::string& url);

// The flags of the platform's reachability service and the status they give: 0 not reachable, 1 through
// Wi-Fi or another non-cellular link, 2 through a cellular link.
enum
{
    kZorReachable = 1 << 1,
    kZorConnectionRequired = 1 << 2,
    kZorConnectionOnTraffic = 1 << 3,
    kZorInterventionRequired = 1 << 4,
    kZorConnectionOnDemand = 1 << 5,
    kZorIsWWAN = 1 << 18,
};
int ZorReachabilityStatusFromFlags(unsigned flags);

// The application's lifecycle as device notifications (posted by the application delegate); the device's
// network changes come as kDeviceReachabilityChangedNotification.
extern const char* const kZorApplicationDidEnterBackground;
extern const char* const kZorApplicationWillEnterForeground;
extern const char* const kZorApplicationWillTerminate;

// A host reachability monitor on the simulated device's network: its status follows the device's
// network, and once started it calls the notifier on every change (main thread).
class ZorReachability
{
public:
    explicit ZorReachability(const std::string& host);
    virtual ~ZorReachability();
    ZorReachability(const ZorReachability&) = delete;
    ZorReachability& operator=(const ZorReachability&) = delete;

    const std::string& GetHost() const { return m_Host; }
    unsigned GetFlags() const;
    int GetStatus() const { return ZorReachabilityStatusFromFlags(GetFlags()); }
    // Calls the function with this monitor whenever the status may have changed.
    void StartNotifier(void (*changed)(ZorReachability* monitor));
    void StopNotifier();

private:
    std::string m_Host;
    int m_Observer = 0;
    void (*m_Changed)(ZorReachability*) = nullptr;
};

class ZorMetricsReachability : public ZorReachability
{
public:
    using ZorReachability::ZorReachability;
};

class ZorPortalReachability : public ZorReachability
{
public:
    using ZorReachability::ZorReachability;
};
