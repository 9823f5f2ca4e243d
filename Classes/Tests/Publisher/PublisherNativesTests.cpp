/*
 * Drives the publisher's native functions through plain C strings and integers, checking their
 * answers and what lands in the metrics event file. The long fixture test is one sequence over
 * shared client state: starting the session, setting the connection, logging and flushing each
 * prepare the checks after them, so the steps can't be reordered.
 */
#include "Classes/PublisherNatives.h"
#include "Classes/ServiceNatives.h"
#include "Classes/Tests/Publisher/PublisherTestSupport.h"

namespace
{
// Takes ownership: the text is copied before it is freed, so it must come from malloc or be null.
// Null becomes a marker that compares like any other text.
std::string TakeNativeText(char* text)
{
    if (text == nullptr)
        return "<null>";
    std::string copy(text);
    std::free(text);
    return copy;
}

typedef std::map<std::string, std::string> Parameters;

TEST(PublisherNatives, TheParameterTextGivesOneDictionaryOverItsFirstThreeSections)
{
    // Sections split at ///, pairs at |/| and key from value at ||. In the third case a goes from
    // 1 to 2 to 3, as later pairs overwrite earlier ones; b sits in the third section and stays, c
    // in the fourth is dropped.
    const struct
    {
        const char* text;
        Parameters expected;
    } cases[] = {
        {"car||7|/|tier||2///race||12///", {{"car", "7"}, {"tier", "2"}, {"race", "12"}, {"", ""}}},
        {"key||value||more|/|alone///x||1///y||2", {{"key", ""}, {"alone", ""}, {"x", "1"}, {"y", "2"}}},
        {"a||1|/|a||2///a||3///b||4///c||5", {{"a", "3"}, {"b", "4"}}},
        {"", {{"", ""}}},
        {"||v///k||", {{"", ""}, {"k", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ParseZorBindingParameters(c.text)) << c.text;
}

class PublisherNativesTest : public PublisherTest
{
};

TEST_F(PublisherNativesTest, TheNativesReachTheClientsAndAnswerStatusNamesAndMissingTexts)
{
    EXPECT_EQ("ZOR_METRICS_STATUS_NO_SESSION", TakeNativeText(MetricsUpdate()));
    EXPECT_EQ("ZOR_PORTAL_STATUS_CONNECTION_NONE", TakeNativeText(PortalUpdate()));
    EXPECT_EQ(1, StartSession("psk", "product"));
    EXPECT_EQ(0, StartSession("psk", "product"));
    EXPECT_EQ("ZOR_METRICS_STATUS_OFFLINE", TakeNativeText(MetricsUpdate()));
    // An address with a null core ID leaves the status offline; it turns OK once both are given.
    SetConnectionParams("https://127.0.0.1:9/zor/metrics", nullptr);
    EXPECT_EQ("ZOR_METRICS_STATUS_OFFLINE", TakeNativeText(MetricsUpdate()));
    SetConnectionParams("https://127.0.0.1:9/zor/metrics", "core-1");
    EXPECT_EQ("ZOR_METRICS_STATUS_OK", TakeNativeText(MetricsUpdate()));

    LogEvent("RaceEnd", "car||7|/|tier||2///race||12///");
    LogEvent(nullptr, nullptr);
    EXPECT_EQ(2, ZorMetrics::GetNumberOfEventsInMemory());
    ZorMetrics::FlushFromMemoryToFile();
    // The flushed text is percent-encoded JSON with its events array, session object and outer
    // array still open, so they are closed here. With exceptions off, a parse failure gives a
    // discarded value.
    const nlohmann::json sessions =
        nlohmann::json::parse(PercentDecode(ReadPublisherFile(EventFile(0))) + "]}]", nullptr, false);
    ASSERT_FALSE(sessions.is_discarded());
    // The event logged last comes first, so RaceEnd is at index 1.
    EXPECT_EQ("", sessions[0]["events"][0]["event"]);
    EXPECT_EQ(nlohmann::json({{"", ""}, {"timestamp", "1000"}}), sessions[0]["events"][0]["parameters"]);
    EXPECT_EQ("RaceEnd", sessions[0]["events"][1]["event"]);
    EXPECT_EQ(nlohmann::json({{"", ""}, {"car", "7"}, {"race", "12"}, {"tier", "2"}, {"timestamp", "1000"}}),
              sessions[0]["events"][1]["parameters"]);

    // Zeros don't become the limits: after the update they read 512 and 4.
    SetSystemParams(0, 0, 0, 0);
    ZorMetrics::Update();
    EXPECT_EQ(512, ZorMetrics::GetMaxMemoryUsage());
    EXPECT_EQ(4, ZorMetrics::GetNumFiles());
    MetricsSetAppBackgroundTimeout(0);
    MetricsSetFlushEventOnAppBackground(0);

    EXPECT_EQ("<null>", TakeNativeText(PortalGetServiceURL("metrics")));
    EXPECT_EQ("<null>", TakeNativeText(PortalGetSwitchValue(nullptr)));
    EXPECT_EQ("", TakeNativeText(PortalGetCoreID()));
    EXPECT_EQ(0, PortalConnect("", "psk", "product", nullptr));
}

TEST_F(PublisherNativesTest, OnlyScriptReadableBuildSettingsAreAnswered)
{
    WritePublisherFile(GetPublisherTestBundle() + "/BuildConfiguration.txt",
                       "ZorPortalURL = https://127.0.0.1:1/zor/portal\nZorPreSharedKey = psk-1\n"
                       "OfferWallSecretKey = ABCDEFGHIJ0123456789\n");
    // OfferWallSecretKey is in the file yet answers null, while ZorProductKey is null because the
    // file has no such line.
    const struct
    {
        const char* name;
        const char* value;
    } cases[] = {
        {"ZorPortalURL", "https://127.0.0.1:1/zor/portal"},
        {"ZorPreSharedKey", "psk-1"},
        {"ZorProductKey", "<null>"},
        {"OfferWallSecretKey", "<null>"},
        {nullptr, "<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, TakeNativeText(GetBuildSetting(c.name))) << (c.name ? c.name : "null");
}
} // namespace
