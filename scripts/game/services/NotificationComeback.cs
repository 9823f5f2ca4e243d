using System;

// The comeback notice and its reward; until they are built no reward is ever possible, so the kind-A due
// date lies the "never" delay ahead and nothing else is scheduled.
public static partial class NotificationManager
{
    public const int NeverSeconds = int.MaxValue;

    public static void CheckComeback()
    {
    }

    public static DateTime ScheduleComebackA()
    {
        return DateTime.UtcNow.AddSeconds((double)NeverSeconds - 10);
    }

    public static void UpdateRewardB()
    {
    }

    // One more race towards the comeback reward.
    public static void CountRace()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile != null && profile.Data != null)
            profile.Data.ComebackRaceCount += 1;
    }

    public static void ClearAll()
    {
        _nativeNotificationClearAllNotifications();
    }
}
