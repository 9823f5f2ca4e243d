/*
 * Follows notifications from raw JSON text to stored records, and a push registration from request
 * to answer. The first tests call the reader and the record parser directly, while later ones go
 * through the engine's hook or the application controller, which need the platform input installed
 * in the shell beforehand. Stored notifications, the device token and the registration error are
 * shared state that the tests read back through global getters. The registration test runs a whole
 * application loop, because the answer reaches the delegate only after the request has returned.
 * The last test checks the calendar tables for several system versions.
 */
#include "Classes/AppController.h"
#include "Classes/ShellEngine.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/RunLoop.h"
#include "PlatformDependent/iPhonePlayer/NotificationPayload.h"
#include "PlatformDependent/iPhonePlayer/Tests/InputTestSupport.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputServices.h"
#include "PlatformDependent/iPhonePlayer/iPhoneNotifications.h"

using Notifications = InputTest;

TEST_F(Notifications, PayloadsBecomeRecords)
{
    // Each row pairs a payload with the record it must give. An action is assumed unless
    // "show-view" is false, a badge may be a number or numeric text ("7" gives 7), and an alert or
    // sound of the wrong type is ignored without rejecting the rest.
    const struct
    {
        const char* payload;
        const char* body;
        bool hasAction;
        int badge;
        const char* sound;
        int userInfoKeys; // -1: none
    } cases[] = {
        {R"({"aps":{"alert":"Race ready"}})", "Race ready", true, 0, "", -1},
        {R"({"aps":{"alert":{"body":"Tier 2"},"badge":3,"sound":"horn.caf"}})", "Tier 2", true, 3, "horn.caf",
         -1},
        {R"({"aps":{"alert":{"body":"Quiet","show-view":false}}})", "Quiet", false, 0, "", -1},
        {R"({"aps":{"alert":{"show-view":true}}})", "", true, 0, "", -1},
        {R"({"aps":{"badge":"7"},"NotificationId":"12","NotificationTag":{"a":[1,2]}})", "", true, 7, "", 2},
        {R"({"NotificationLang":"en"})", "", true, 0, "", 1},
        {R"({"aps":{"alert":5,"sound":9}})", "", true, 0, "", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.payload);
        PayloadValue payload;
        std::string error;
        ASSERT_TRUE(ReadNotificationPayload(c.payload, payload, error)) << error;
        // The parser returns a plain pointer that the caller owns, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<RemoteNotificationRecord> record(ParseRemoteNotification(payload));
        EXPECT_EQ(record->alertBody, c.body);
        EXPECT_EQ(record->hasAction, c.hasAction);
        EXPECT_EQ(record->badgeNumber, c.badge);
        EXPECT_EQ(record->soundName, c.sound);
        if (c.userInfoKeys < 0)
            EXPECT_EQ(record->userInfo, nullptr);
        else
        {
            // The top-level keys other than "aps" end up here. With "aps" alone there is no
            // dictionary at all, so callers have to test for null before they look anything up.
            ASSERT_NE(record->userInfo, nullptr);
            EXPECT_EQ((int)record->userInfo->keys.size(), c.userInfoKeys);
            EXPECT_EQ(record->userInfo->Find("aps"), nullptr);
        }
    }
}

TEST_F(Notifications, UserInfoKeepsTheValuesAsData)
{
    PayloadValue payload;
    std::string error;
    ASSERT_TRUE(ReadNotificationPayload(
        R"({"NotificationId":"Destroy","n":-1.5e2,"s":"\u00e9\ud83d\ude00\n"})", payload, error));
    std::unique_ptr<RemoteNotificationRecord> record(ParseRemoteNotification(payload));
    ASSERT_NE(record->userInfo, nullptr);
    EXPECT_EQ(record->userInfo->Find("NotificationId")->text, "Destroy");
    // Exponents are applied: -1.5e2 is -150, which a double holds exactly, so plain equality is
    // enough.
    EXPECT_EQ(record->userInfo->Find("n")->number, -150.0);
    EXPECT_EQ(record->userInfo->Find("s")->text, "\xc3\xa9\xf0\x9f\x98\x80\n");
}

TEST_F(Notifications, ADamagedPayloadIsLoggedAndDropped)
{
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // Some break the JSON grammar: a missing brace, trailing text, a lone surrogate, a leading
    // zero, a trailing comma, a misspelled literal, a raw control character. Others break limits:
    // 1e999 does not fit a double, and the last two are too deep and too long.
    const std::string cases[] = {
        "",
        "[1,2]",
        R"({"aps":{"alert":"x"})",
        R"({"aps":{"alert":"x"}} trailing)",
        R"({"aps":{"alert":"\ud800"}})",
        R"({"aps":{"badge":01}})",
        R"({"aps":"x",})",
        R"({"k":tru})",
        R"({"k":1e999})",
        "{\"k\":\"a\x01\"}",
        "{\"k\":" + deep + "}",
        "{\"k\":\"" + std::string(5000, 'a') + "\"}",
    };
    // The payloads below enter through the engine's hook, so the platform input has to be in place
    // first.
    InstallPlatformInputIntoShell();
    for (const std::string& payload : cases)
    {
        SCOPED_TRACE(payload.substr(0, 40));
        // A new capture for each payload, so the count of one message belongs to this payload
        // alone.
        ScopedLogCapture log;
        GetShellEngine().receiveRemoteNotification(payload);
        EXPECT_TRUE(GetRemoteNotifications().empty());
        EXPECT_EQ(log.CountContaining("A remote notification was dropped"), 1u);
    }
    // At the limits it is read.
    const std::string nested = "{\"k\":" + std::string(15, '[') + std::string(15, ']') + "}";
    // Fifteen arrays inside the object make sixteen levels, which are still accepted.
    GetShellEngine().receiveRemoteNotification(nested);
    EXPECT_EQ(GetRemoteNotifications().size(), 1u);
    ResetShellEngine();
}

TEST_F(Notifications, DeliveredNotificationsOnlyAccumulate)
{
    InstallPlatformInputIntoShell();
    Frame("local-notification Your car is ready\nremote-notification {\"aps\":{\"alert\":\"one\"}}");
    // Without a delegate nothing arrives; the application's delegate hands them on.
    EXPECT_TRUE(GetLocalNotifications().empty());
    AppController controller;
    controller.DidReceiveLocalNotification("Your car is ready");
    controller.DidReceiveRemoteNotification(R"({"aps":{"alert":"one"}})");
    controller.DidReceiveRemoteNotification(R"({"aps":{"alert":"two"}})");
    ASSERT_EQ(GetLocalNotifications().size(), 1u);
    EXPECT_EQ(GetLocalNotifications()[0]->notification, "Your car is ready");
    // Reading a list does not empty it, and a second notification is added behind the first.
    ASSERT_EQ(GetRemoteNotifications().size(), 2u);
    EXPECT_EQ(GetRemoteNotifications()[1]->alertBody, "two");
    ResetShellEngine();
}

namespace
{
// The application delegate of a running application: the registration's answer reaches it.
struct RegistrationDelegate : ApplicationDelegate
{
    void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& token) override
    {
        controller.DidRegisterForRemoteNotifications(token);
    }
    void DidFailToRegisterForRemoteNotifications(const std::string& error) override
    {
        controller.DidFailToRegisterForRemoteNotifications(error);
    }
    AppController controller;
};
} // namespace

// Runs three registrations in one application loop: one that yields a token, one that fails with a
// text, and one that fails without. Each step queues the next after its request, so the answer has
// arrived by the time the next step runs.
TEST_F(Notifications, TheTokenArrivesAfterARegistrationAndIsDroppedByTheNext)
{
    EXPECT_EQ(GetDeviceTokenLength(), 0);
    EXPECT_EQ(GetDeviceTokenBytes(), nullptr);

    DeviceFacts facts;
    facts.pushToken = "0a1b2c3d";
    SetDeviceFacts(facts);
    // DeviceApplicationMain below finds the delegate by this name and creates it through the
    // function given here.
    RegisterApplicationDelegateClass("Registration",
                                     [] { return (ApplicationDelegate*)new RegistrationDelegate; });
    // The application loop runs the registration, then ends.
    RunLoop::Main().PerformOnMainThread(
        []
        {
            PlatformRegisterForRemoteNotifications(7);
            EXPECT_EQ(GetDeviceTokenBytes(), nullptr); // the answer comes later
            RunLoop::Main().PerformOnMainThread(
                []
                {
                    // The token is written as hexadecimal text, two digits a byte, so eight digits
                    // give four bytes.
                    ASSERT_EQ(GetDeviceTokenLength(), 4);
                    const uint8_t expected[] = {0x0a, 0x1b, 0x2c, 0x3d};
                    EXPECT_EQ(std::vector<uint8_t>(GetDeviceTokenBytes(), GetDeviceTokenBytes() + 4),
                              std::vector<uint8_t>(expected, expected + 4));
                    // A failing registration drops it and keeps the error text.
                    DeviceFacts failing;
                    failing.pushError = "no valid aps-environment";
                    SetDeviceFacts(failing);
                    PlatformRegisterForRemoteNotifications(7);
                    // The old token goes as soon as a new registration starts, before its answer
                    // is known.
                    EXPECT_EQ(GetDeviceTokenBytes(), nullptr);
                    RunLoop::Main().PerformOnMainThread(
                        []
                        {
                            EXPECT_EQ(GetDeviceTokenBytes(), nullptr);
                            EXPECT_EQ(GetRemoteNotificationRegistrationError(), "no valid aps-environment");
                            SetDeviceFacts(DeviceFacts());
                            PlatformRegisterForRemoteNotifications(1);
                            // The previous error text is cleared at the start of a registration in
                            // the same way.
                            EXPECT_EQ(GetRemoteNotificationRegistrationError(), "");
                            RunLoop::Main().PerformOnMainThread(
                                []
                                {
                                    // These facts hold neither a token nor an error text, so the
                                    // registration fails with a general message.
                                    EXPECT_EQ(GetRemoteNotificationRegistrationError(), "unknown error");
                                    // Ends the application loop, which lets DeviceApplicationMain
                                    // return to the test.
                                    DeviceRequestTermination();
                                },
                                false);
                        },
                        false);
                },
                false);
        },
        false);
    DeviceFacts start;
    start.pushToken = "0a1b2c3d";
    start.frameCount = 0;
    SetDeviceFacts(start);
    EXPECT_EQ(DeviceApplicationMain(0, nullptr, nullptr, "Registration"), 0);
    // The types of the last registration replace the 7 asked for earlier.
    EXPECT_EQ(GetDeviceRemoteNotificationTypes(), 1);
}

TEST_F(Notifications, CalendarTablesGrowFromSystemFour)
{
    // "10.0" guards against comparing versions as text, where it would sort before "4.0" and get
    // the short table.
    const struct
    {
        const char* version;
        int size;
    } cases[] = {{"3.1.3", 7}, {"4.0", 11}, {"4.3.5", 11}, {"10.0", 11}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        BuildCalendarTables(c.version);
        EXPECT_EQ(GetCalendarTableSize(), c.size);
        EXPECT_EQ(CalendarIdentifierForNumber(0), "gregorian");
        EXPECT_EQ(CalendarNumberForIdentifier("japanese"), 6);
        // The short table covers numbers 0 to 6 and the long one 0 to 10, so 7 is the first number
        // on which they differ. A number outside the table gives an empty string, and an unknown
        // identifier gives -1.
        EXPECT_EQ(CalendarIdentifierForNumber(7), c.size == 11 ? "roc" : "");
        EXPECT_EQ(CalendarNumberForIdentifier("iso8601"), c.size == 11 ? 10 : -1);
        EXPECT_EQ(CalendarIdentifierForNumber(11), "");
    }
}
