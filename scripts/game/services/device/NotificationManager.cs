using System.Runtime.InteropServices;

// The game's comeback and reminder notifications (a script class beside the engine's notification
// manager of the same name): its local-notification natives.
public static partial class NotificationManager
{
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationAdd(int seconds, string body, string action);
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationCancel(int number);
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationFindMatchUpdate(int seconds, string body, string action);
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationFindMatchRemoveID(string tag);
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationFindMatchUpdateID(int seconds, string tag, string body, string action);
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationFindMatchRemove(string body);
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationFindMatchReplace(string body, string newBody);
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationClearWrongLanguageNotifications();
    [DllImport("__Internal")]
    internal static extern int _nativeNotificationClearAllNotifications();
    [DllImport("__Internal")]
    internal static extern void _nativeNotificationClearNotificationNumber();
    [DllImport("__Internal")]
    internal static extern void _nativeNotificationRequestPermissionForPush();
}
