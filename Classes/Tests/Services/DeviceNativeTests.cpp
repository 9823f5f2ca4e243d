#include "Classes/AnalyticsNatives.h"
#include "Classes/DeviceNatives.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Services/AnalyticsKit.h"
#include "Platform/Services/DeviceAlerts.h"
#include "Platform/Services/NotificationCenter.h"
#include "Platform/Services/ServiceInputCommands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

TEST(DeviceNatives, BundleDeviceAndLocaleAnswersComeFromTheDeviceFile)
{
    ServiceTestFolder folder;
    folder.facts.languages = {"en", "fr", "de"};
    folder.facts.locale = "fr_FR";
    folder.facts.bundleIdentifier = "com.vantle.race";
    folder.facts.reachability = 1;
    folder.facts.canMakePayments = 0;
    folder.Apply();
    EXPECT_EQ("en,fr", TakeResult(GetLanguages(2)));
    EXPECT_EQ("en,fr,de", TakeResult(GetLanguages(5)));
    EXPECT_EQ("<null>", TakeResult(GetLanguages(0)));
    EXPECT_EQ("com.vantle.race", TakeResult(GetBundleIdentifier()));
    EXPECT_EQ("1.0", TakeResult(GetApplicationVersion()));
    EXPECT_EQ("iPhone4,1", TakeResult(GetDeviceType()));
    EXPECT_EQ("5.1", TakeResult(GetDeviceOSVersion()));
    EXPECT_EQ("fr", TakeResult(GetCurrentLanguageCode()));
    EXPECT_EQ("FR", TakeResult(GetCurrentCountryCode()));
    EXPECT_EQ("EUR", TakeResult(GetCurrentCurrencyCode()));
    EXPECT_EQ("\xE2\x82\xAC", TakeResult(GetCurrentCurrencySymbol()));
    EXPECT_EQ("fr_FR", TakeResult(GetCurrentLocale()));
    EXPECT_EQ("France", TakeResult(KXGetUserLocation()));
    EXPECT_EQ(1, GetReachability());
    EXPECT_EQ(0, CanMakePayments());
    EXPECT_EQ(0, CanHaveIAP());
    folder.facts.locale = "en";
    folder.Apply();
    EXPECT_EQ("<null>", TakeResult(GetCurrentCountryCode()));
    EXPECT_EQ("<null>", TakeResult(GetCurrentCurrencyCode()));
    EXPECT_EQ("<null>", TakeResult(KXGetUserLocation()));
}

TEST(DeviceNatives, TheMacAddressUpTimeAlertAndBackupMark)
{
    ServiceTestFolder folder;
    const std::string mac = TakeResult(KXGetMacAddress());
    EXPECT_TRUE(std::regex_match(mac, std::regex("[0-9A-F]{2}(:[0-9A-F]{2}){5}"))) << mac;
    folder.facts.networkInterface = "no-such-interface";
    folder.Apply();
    EXPECT_EQ("if_nametoindex failure", TakeResult(KXGetMacAddress()));
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "Error: if_nametoindex failure"));
    EXPECT_GT(GetOSUpTime(), 0);

    Alert("Saved");
    EXPECT_EQ((std::vector<std::string>{"OK"}), GetShownDeviceAlertButtons());
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "Alert:  | Saved | OK"));

    const std::string file = folder.root + "/sandbox/Library/save.txt";
    ASSERT_TRUE(WriteWholeFile("x", 1, file));
    EXPECT_EQ(1, AddSkipBackupAttributeToItem(file.c_str()));
    EXPECT_EQ(0, AddSkipBackupAttributeToItem((folder.root + "/missing").c_str()));
    EXPECT_EQ(0, AddSkipBackupAttributeToItem(nullptr));
}

TEST(AnalyticsNatives, ParameterTextsBecomeDictionaries)
{
    typedef std::map<std::string, std::string> Params;
    EXPECT_EQ((Params{{"a", "1"}, {"b", "2"}, {kAnalyticsPayloadKey, "x"}}),
              ParseAnalyticsParameters("a||1|/|b||2///x"));
    EXPECT_EQ((Params{{"a", ""}, {"b", "2"}, {kAnalyticsPayloadKey, "x"}}),
              ParseAnalyticsParameters("a|/|b||2///x"));
    EXPECT_EQ((Params{{"a", "3"}, {"b", ""}}), ParseAnalyticsParameters("a||1|/|a||3|/|b||c||d"));
    EXPECT_EQ((Params{{"", ""}, {kAnalyticsPayloadKey, ""}}), ParseAnalyticsParameters("///"));
    const std::string payload(300, 'p');
    EXPECT_EQ(std::string(255, 'p'), ParseAnalyticsParameters("k||v///" + payload).at(kAnalyticsPayloadKey));
    std::string wide;
    for (int i = 0; i < 300; ++i)
        wide += "\xC3\xA9";
    EXPECT_EQ(510u, ParseAnalyticsParameters("///" + wide).at(kAnalyticsPayloadKey).size());
}

TEST(AnalyticsNatives, EventsReachTheAnalyticsServiceWithoutBeingLogged)
{
    ServiceTestFolder folder;
    ServiceSimulatorProcess simulator(folder.root + "/simulator");
    folder.UseSimulator(simulator);
    _analyticsStartSession("app-key-123");
    _analyticsLogEventWithParameters("RaceWon", "car||gt|/|tier||2///secret-payload", 1);
    _analyticsEndTimedEvent("RaceWon", "");
    _analyticsSetAge(33);
    ASSERT_TRUE(RunUntil([] { return GetAnalyticsUploadsInFlight() == 0; }));
    const std::vector<AnalyticsRecord>& records = GetAnalyticsRecords();
    ASSERT_EQ(4u, records.size());
    EXPECT_TRUE(records[1].timed);
    EXPECT_EQ("gt", records[1].parameters.at("car"));
    EXPECT_TRUE(records[2].parameters.empty());
    const std::vector<std::string> lines = simulator.ReadRequestLines();
    ASSERT_EQ(4u, lines.size());
    const nlohmann::json event = nlohmann::json::parse(lines[1]);
    EXPECT_EQ("/analytics/event", event["path"]);
    EXPECT_EQ("app-key-123", event["headers"]["X-Analytics-Key"]);
    EXPECT_EQ(nlohmann::json::parse(R"([["name", "RaceWon"], ["timed", "1"], ["p.car", "gt"],
                                        ["p.payload", "secret-payload"], ["p.tier", "2"]])"),
              event["form"]);
    EXPECT_EQ(0, CountServiceLog(TakeServiceLog(), "secret-payload"));
}

TEST(ServiceInputCommands, TheInputScriptSetsReachabilityDismissesAlertsAndFiresNotifications)
{
    ServiceTestFolder folder;
    RegisterServiceInputCommands();
    ASSERT_TRUE(LoadInputScript("1 reachability 3\n1 alert-button x\n1 fire-local-notifications -1\n"
                                "2 reachability 0\n2 alert-button 1\n2 fire-local-notifications 60\n",
                                "script"));
    int answer = -2;
    ShowDeviceAlert("Title", "Message", {"No", "Yes"}, [&](int index) { answer = index; });
    _nativeNotificationAdd(30, "Soon", "Open");
    _nativeNotificationAdd(3600, "Later", "Open");
    TakeServiceLog();
    DeviceFrameWillDisplay(1);
    EXPECT_EQ(3, CountServiceLog(TakeServiceLog(), "script:"));
    DeviceFrameWillDisplay(2);
    RunUntil(
        [&]
        { return answer != -2 && GetReachability() == 0 && GetScheduledLocalNotifications().size() == 1; },
        2.0);
    EXPECT_EQ(1, answer);
    EXPECT_EQ(0, GetReachability());
    ASSERT_EQ(1u, GetScheduledLocalNotifications().size());
    EXPECT_EQ("Later", GetScheduledLocalNotifications()[0].alertBody);
    ResetDeviceApplication();
}
