/*
 * Checks when the rating prompt appears and what is remembered about the player's answer. The
 * first test writes the stored counters and times itself and asks only for the decision. The
 * second forces the prompt, answers the simulated alert by button index and follows the result
 * through a restart and a new bundle version. The last one runs without the two address settings
 * and expects a log line instead of an alert.
 */
#include "Classes/RatingPrompt.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Platform/Device/DeviceUserDefaults.h"
#include "Platform/Services/DeviceAlerts.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{
double SecondsNow()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void PromptNow()
{
    _nativePromptIfShould("Rate us", "Please", "Yes", "No");
}
} // namespace

TEST(RatingPrompt, TheAutomaticCheckNeedsDaysAndEitherEnoughUsesOrEvents)
{
    ServiceTestFolder folder;
    DeviceUserDefaults& defaults = GetStandardUserDefaults();
    RatingPrompt& prompt = RatingPrompt::Shared();
    struct Case
    {
        double daysAgo;
        int uses, events;
        double remindedDaysAgo; // negative: never
        bool prompt;
    };
    // Days are required, and then one count has to reach its limit by itself: 9 uses and 9 events
    // are not added up to 18. A reminder half a day ago blocks the prompt, one from 1.5 days ago
    // does not. The half days keep each case clear of its limit, so the time the test takes cannot
    // change the answer.
    const Case cases[] = {{10.5, 10, 0, -1, true},  {10.5, 9, 9, -1, false},   {10.5, 0, 10, -1, true},
                          {9.5, 10, 10, -1, false}, {10.5, 10, 0, 0.5, false}, {10.5, 10, 0, 1.5, true}};
    for (const Case& c : cases)
    {
        defaults.SetReal("PlaudoFirstUsed", SecondsNow() - c.daysAgo * 86400.0);
        defaults.SetInteger("PlaudoUseCount", c.uses);
        defaults.SetInteger("PlaudoEventCount", c.events);
        if (c.remindedDaysAgo < 0)
            defaults.Remove("PlaudoLastReminded");
        else
            defaults.SetReal("PlaudoLastReminded", SecondsNow() - c.remindedDaysAgo * 86400.0);
        EXPECT_EQ(c.prompt, prompt.ShouldPromptForRating()) << c.daysAgo << " " << c.uses << " " << c.events;
    }
    defaults.Remove("PlaudoFirstUsed");
    // Without a first-use time there are no days to count, so the counters left by the last case
    // do not matter.
    EXPECT_FALSE(prompt.ShouldPromptForRating());
}

TEST(RatingPrompt, AForcedPromptIsShownUnlessThisVersionWasRatedAndRatingOpensNothing)
{
    ServiceTestFolder folder;
    PromptNow();
    // 0 means the alert is still open; button 0, "No", then gives -1 and button 1, "Yes", gives 1.
    EXPECT_EQ(0, _nativePromptResult());
    EXPECT_EQ((std::vector<std::string>{"No", "Yes"}), GetShownDeviceAlertButtons());
    ASSERT_TRUE(DismissDeviceAlert(0));
    EXPECT_EQ(-1, _nativePromptResult());

    // Only declined: shown again; this time the player rates.
    PromptNow();
    EXPECT_EQ(1, GetShownDeviceAlertCount());
    ASSERT_TRUE(DismissDeviceAlert(1));
    EXPECT_EQ(1, _nativePromptResult());
    DeviceUserDefaults::Value rated;
    ASSERT_TRUE(GetStandardUserDefaults().Get("PlaudoRatedVersionChecked", rated));
    EXPECT_EQ("1.0", rated.text);

    // Rated: nothing is shown and the answer is -1, in this process and the next.
    PromptNow();
    EXPECT_EQ(0, GetShownDeviceAlertCount());
    EXPECT_EQ(-1, _nativePromptResult());
    // Both the prompt object and the defaults held in memory are dropped, so the next refusal has
    // to rest on the stored version.
    RatingPrompt::ResetShared();
    ResetStandardUserDefaults();
    PromptNow();
    EXPECT_EQ(0, GetShownDeviceAlertCount());

    // A new version asks again.
    folder.facts.bundleVersion = "1.1";
    // Changing folder.facts alone has no effect; Apply hands the changed copy to the device.
    folder.Apply();
    RatingPrompt::ResetShared();
    PromptNow();
    EXPECT_EQ(1, GetShownDeviceAlertCount());
}

TEST(RatingPrompt, TheRatingsPageAndTheConnectionCheckNeedHttpsSettings)
{
    ServiceTestFolder folder;
    RatingPrompt::Shared().PromptIfNetworkAvailable();
    EXPECT_EQ(-1, _nativePromptResult());
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "RatingConnectionCheckURL"));
    _nativeTriggerRateAppPage();
    // The take above emptied the log, so this count covers the rate page call alone.
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(), "RatingsPageURL"));
    EXPECT_EQ(0, GetShownDeviceAlertCount());
}
