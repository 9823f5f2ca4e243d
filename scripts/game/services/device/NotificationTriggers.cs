// The game's local notifications as the menus and the result screen ask for them. The reminders, the badge and
// the comeback check live in NotificationManager; these operations hand each request to it.
public static class NotificationTriggers
{
    public const string TestDriveKey = "NOTIFICATION_TEST_DRIVE";
    public const string TestDriveActionKey = "NOTIFICATION_TEST_DRIVE_ACTION";
    // A day after the test drive.
    public const int TestDriveReminderSeconds = 86400;

    // Every scheduled notification whose text is the first one now reads the second (the tier finale hands over
    // the texts naming the tier just finished and the next one). No notification the game schedules today
    // names a tier in that text, so the replacement finds none unless one is added with it.
    public static void ApplyTextPair(string first, string second)
    {
        if (string.IsNullOrEmpty(first) || string.IsNullOrEmpty(second) || first == second)
            return;
        NotificationManager._nativeNotificationFindMatchReplace(first, second);
    }

#if VANTLE_ENGINE_API
    // Once per run: the check below runs on every return to the app, and once now.
    public static void EnsureForegroundHook()
    {
        NotificationManager.Start();
    }

    // Clears the badge and the notifications in another language, and opens the comeback prompt when one of
    // its two rewards is due.
    public static void RefreshLocalNotifications()
    {
        NotificationManager.CheckComeback();
    }

    // Badge, sound and alert (type mask 7).
    public static void RegisterForRemoteNotifications()
    {
        NotificationManager.RequestPushPermission();
    }

    // After a test drive, a reminder of the car a day later; a second test drive of it moves that one reminder.
    public static void ScheduleTestDriveReminder()
    {
        RaceSetup setup = RaceSetup.GetInstance();
        if (!setup.TestDrive || string.IsNullOrEmpty(setup.PlayerCarKey))
            return;
        string body = LocalisationManager.Format(TestDriveKey, CarName(setup.PlayerCarKey));
        string action = LocalisationManager.GetString(TestDriveActionKey);
        if (string.IsNullOrEmpty(body) || string.IsNullOrEmpty(action))
            return;
        NotificationManager._nativeNotificationFindMatchUpdate(TestDriveReminderSeconds, body, action);
    }

    private static string CarName(string carKey)
    {
        CarDatabase cars = CarDatabase.Instance;
        CarInfo info = !ReferenceEquals(cars, null) && cars != null ? cars.GetCarInfo(carKey) : null;
        return info != null ? LocalisationManager.GetString(info.GetResourceNameB()) : carKey;
    }
#endif
}
