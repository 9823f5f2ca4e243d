#include "Classes/LocalNotificationManager.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Platform/Device/DeviceScreen.h"

#include <gtest/gtest.h>

namespace
{
std::vector<LocalNotification> WithTag(const std::string& tag)
{
    std::vector<LocalNotification> found;
    for (const LocalNotification& n : GetScheduledLocalNotifications())
    {
        auto it = n.userInfo.find(kNotificationTagKey);
        if (it != n.userInfo.end() && it->second.text == tag)
            found.push_back(n);
    }
    return found;
}
} // namespace

TEST(LocalNotifications, NumbersStartAtZeroInEachProcessAndCarryLanguageAndTag)
{
    ServiceTestFolder folder;
    folder.facts.languages = {"de", "en"};
    folder.Apply();
    EXPECT_EQ(0, _nativeNotificationAdd(60, "Come back", "Play"));
    EXPECT_EQ(1, _nativeNotificationAdd(120, "Your car is ready", "Race"));
    EXPECT_EQ(2, _nativeNotificationFindMatchUpdateID(30, "reward-b", "A new tier", "Open") + 2);
    const std::vector<LocalNotification> scheduled = GetScheduledLocalNotifications();
    ASSERT_EQ(3u, scheduled.size());
    EXPECT_EQ("Come back", scheduled[0].alertBody);
    EXPECT_EQ("Play", scheduled[0].alertAction);
    EXPECT_TRUE(scheduled[0].hasAction);
    EXPECT_EQ(1, scheduled[0].badgeNumber);
    EXPECT_EQ(kLocalNotificationDefaultSound, scheduled[0].soundName);
    EXPECT_EQ(1.0, scheduled[1].userInfo.at(kNotificationIdKey).number);
    EXPECT_EQ("de", scheduled[1].userInfo.at(kNotificationLangKey).text);
    EXPECT_EQ("", scheduled[1].userInfo.at(kNotificationTagKey).text);
    EXPECT_EQ("reward-b", scheduled[2].userInfo.at(kNotificationTagKey).text);

    EXPECT_EQ(0, _nativeNotificationCancel(0));
    EXPECT_EQ(0, _nativeNotificationCancel(42));
    EXPECT_EQ(2u, GetScheduledLocalNotifications().size());

    // A new process: the schedule is still there, the numbering starts again and cannot reach it.
    ServiceTestFolder::ResetServiceState();
    EXPECT_EQ(2u, GetScheduledLocalNotifications().size());
    _nativeNotificationCancel(1);
    EXPECT_EQ(2u, GetScheduledLocalNotifications().size());
    EXPECT_EQ(0, _nativeNotificationAdd(10, "Again", "Go"));
}

TEST(LocalNotifications, TagsAndBodiesReplaceAndCancelTheirMatches)
{
    ServiceTestFolder folder;
    EXPECT_EQ(0, _nativeNotificationFindMatchUpdateID(30, "b", "short tag", "Open"));
    EXPECT_TRUE(GetScheduledLocalNotifications().empty());
    EXPECT_EQ(0, _nativeNotificationFindMatchUpdateID(30, "tier", "First", "Open"));
    EXPECT_EQ(1, _nativeNotificationFindMatchUpdateID(60, "tier", "Second", "Open"));
    const std::vector<LocalNotification> tier = WithTag("tier");
    ASSERT_EQ(1u, tier.size());
    EXPECT_EQ("Second", tier[0].alertBody);

    EXPECT_EQ(0, _nativeNotificationFindMatchUpdate(30, "x", "Open"));
    EXPECT_EQ(0, _nativeNotificationFindMatchUpdate(30, "Daily race", "Race"));
    EXPECT_EQ(1, _nativeNotificationFindMatchUpdate(90, "Daily race", "Race"));
    EXPECT_EQ(2u, GetScheduledLocalNotifications().size());

    EXPECT_EQ(1, _nativeNotificationFindMatchReplace("Daily race", "Evening race"));
    EXPECT_EQ(0, _nativeNotificationFindMatchRemove("Daily race"));
    EXPECT_EQ(1, _nativeNotificationFindMatchRemove("Evening race"));
    EXPECT_EQ(0, _nativeNotificationFindMatchRemoveID("t"));
    EXPECT_EQ(1, _nativeNotificationFindMatchRemoveID("tier"));
    EXPECT_TRUE(GetScheduledLocalNotifications().empty());

    _nativeNotificationAdd(5, "a", "b");
    _nativeNotificationAdd(6, "c", "d");
    EXPECT_EQ(2, _nativeNotificationClearAllNotifications());
    EXPECT_EQ(0, _nativeNotificationClearAllNotifications());
}

TEST(LocalNotifications, TheLanguageCleanUpDropsOldLanguagesAndGivesUnmarkedOnesTheCurrentOne)
{
    ServiceTestFolder folder;
    // Notify's notification carries no user information.
    Notify("A plain alert");
    folder.facts.languages = {"en"};
    folder.Apply();
    _nativeNotificationAdd(100, "Come back", "Play");
    folder.facts.languages = {"fr", "en"};
    folder.Apply();
    _nativeNotificationAdd(200, "Reviens", "Jouer");
    ASSERT_EQ(3u, GetScheduledLocalNotifications().size());

    EXPECT_EQ(2, _nativeNotificationClearWrongLanguageNotifications());
    std::vector<std::string> bodies;
    for (const LocalNotification& n : GetScheduledLocalNotifications())
    {
        bodies.push_back(n.alertBody);
        EXPECT_EQ("fr", n.userInfo.at(kNotificationLangKey).text);
    }
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ((std::vector<std::string>{"A plain alert", "Reviens"}), bodies);
    // Now every notification has its language: nothing more is rescheduled.
    EXPECT_EQ(2, _nativeNotificationClearWrongLanguageNotifications());
}

TEST(LocalNotifications, NotifyFiresAtOnceThroughTheInputScriptsCommand)
{
    ServiceTestFolder folder;
    _nativeNotificationAdd(3600, "Later", "Play");
    Notify("Now");
    const std::vector<LocalNotification> scheduled = GetScheduledLocalNotifications();
    ASSERT_EQ(1u, scheduled.size());
    EXPECT_FALSE(scheduled[0].hasAction);
    EXPECT_TRUE(scheduled[0].userInfo.empty());
    SetDeviceBadgeNumber(0);
    EXPECT_EQ(1, FireLocalNotifications(1.0));
    EXPECT_EQ(1, GetDeviceBadgeNumber());
    EXPECT_TRUE(GetScheduledLocalNotifications().empty());
    _nativeNotificationClearNotificationNumber();
    EXPECT_EQ(0, GetDeviceBadgeNumber());
}

TEST(LocalNotifications, TheScheduleOutlivesTheProcessAndADamagedFileSchedulesNothing)
{
    ServiceTestFolder folder;
    _nativeNotificationFindMatchUpdateID(600, "tier", "A new tier", "Open");
    ServiceTestFolder::ResetServiceState();
    const std::vector<LocalNotification> kept = GetScheduledLocalNotifications();
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("tier", kept[0].userInfo.at(kNotificationTagKey).text);
    EXPECT_EQ("A new tier", kept[0].alertBody);

    // Whole JSON, but a notification without its fields.
    const std::string damaged = "{\"scheduled\": [{\"identity\": 1}]}";
    ASSERT_TRUE(WriteWholeFile(damaged.data(), damaged.size(), GetLocalNotificationsPath()));
    ServiceTestFolder::ResetServiceState();
    EXPECT_TRUE(GetScheduledLocalNotifications().empty());
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "is damaged"));
}
