/*
 * Table-driven checks of the Zor helpers: each test walks rows of input and expected result and
 * prints the failing input. Encoding, host and flag rows depend on nothing but their input, while
 * the time rows also depend on the process's clock hook and time zone, which that test sets and
 * then resets.
 */
#include "Classes/Tests/Publisher/PublisherTestSupport.h"

namespace
{
TEST(ZorShared, PercentEncodingLeavesOnlyLettersDigitsAndFourMarks)
{
    const struct
    {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"#%<>[]/^{}|!*'();:@&=+$,?`",
         "%23%25%3C%3E%5B%5D%2F%5E%7B%7D%7C%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%3F%60"},
        {" \"\\\n\x7f", "%20%22%5C%0A%7F"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.encoded, ZorURLEncode(c.text)) << c.text;
}

TEST(ZorShared, TheUTCTimeIsTheUTCCalendarReadAsLocalTimeAndTheOffsetItsWholeHours)
{
    // POSIX TZ signs run opposite to the usual ones: EST5 lies five hours behind UTC, so its shift
    // is +18000 and its text "-5". NPT-5:45 shifts by -(5 * 3600 + 45 * 60) = -20700, and its text
    // drops the 45 minutes.
    const struct
    {
        const char* zone;
        long shift;
        const char* offset;
    } cases[] = {
        {"UTC", 0, "+0"}, {"EST5", 5 * 3600, "-5"}, {"JST-9", -9 * 3600, "+9"}, {"NPT-5:45", -20700, "+5"}};
    ZorClock clock;
    clock.now = &PublisherClock::ReadNow;
    SetZorClock(clock);
    PublisherClock::Now() = 1700000000;
    for (const auto& c : cases)
    {
        // The C library is sure to pick up the changed TZ only after tzset.
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(1700000000L + c.shift, ZorGetCurrentUTCTime()) << c.zone;
        EXPECT_EQ(c.offset, ZorUTCOffsetText()) << c.zone;
    }
    setenv("TZ", "UTC", 1);
    tzset();
    SetZorClock(ZorClock());
}

TEST(ZorShared, TheMonitoredHostIsTheURLsHostAndTheFlagsGiveTheNetwork)
{
    // The scheme and path go, the port stays, letters become lower case, and 300 characters are
    // cut to 255.
    const struct
    {
        std::string url;
        std::string host;
    } hosts[] = {
        {"http://Metrics.Example.com/zor/metrics?a=1", "metrics.example.com"},
        {"HTTPS://127.0.0.1:8443/zor/portal", "127.0.0.1:8443"},
        {"example.com/path", "example.com"},
        {"", ""},
        {"https://" + std::string(300, 'a'), std::string(255, 'a')},
    };
    for (const auto& c : hosts)
        EXPECT_EQ(c.host, ZorReachabilityHost(c.url)) << c.url;

    // Without kZorReachable the status is 0 even on WWAN; with it, WWAN gives 2 even if a
    // connection is required.
    const struct
    {
        unsigned flags;
        int status;
    } flags[] = {
        {0, 0},
        {kZorReachable, 1},
        {kZorReachable | kZorIsWWAN, 2},
        {kZorReachable | kZorConnectionRequired | kZorIsWWAN, 2},
        {kZorReachable | kZorConnectionRequired, 0},
        {kZorReachable | kZorConnectionRequired | kZorConnectionOnDemand, 1},
        {kZorReachable | kZorConnectionRequired | kZorConnectionOnTraffic, 1},
        {kZorReachable | kZorConnectionRequired | kZorConnectionOnTraffic | kZorInterventionRequired, 0},
        {kZorIsWWAN, 0},
    };
    for (const auto& c : flags)
        EXPECT_EQ(c.status, ZorReachabilityStatusFromFlags(c.flags)) << c.flags;
}
} // namespace
