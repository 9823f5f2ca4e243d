using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// Channelled debug lines stamped with the frame count; warnings and errors always go out.
public static class GameLog
{
    public enum Channel
    {
        General,
        Race,
        Menus,
        Prompts,
        Services,
        Assets,
    }

    public enum PlatformKind
    {
        Phone = 0,
        Other = 1,
        Windows = 2,
    }

    private static readonly Dictionary<Channel, bool> enabled;

    static GameLog()
    {
        enabled = new Dictionary<Channel, bool>();
    }

    public static void EnableChannel(Channel channel)
    {
        enabled[channel] = true;
    }

    public static void DisableChannel(Channel channel)
    {
        enabled.Remove(channel);
    }

    public static bool IsChannelEnabled(Channel channel)
    {
        return enabled.ContainsKey(channel);
    }

    private static string Stamped(string text)
    {
        return string.Format(CultureInfo.InvariantCulture, "[{0}] {1}", Time.frameCount, text);
    }

    public static string FormatLine(Channel channel, string message, object[] arguments)
    {
        string text = arguments != null && arguments.Length > 0
                          ? string.Format(CultureInfo.InvariantCulture, message, arguments)
                          : message;
        return Stamped(channel + ": " + text);
    }

    public static void Log(Channel channel, string message, params object[] arguments)
    {
        if (IsChannelEnabled(channel))
            Debug.Log(FormatLine(channel, message, arguments));
    }

    public static void Warning(string message)
    {
        Debug.LogWarning(Stamped(message));
    }

    public static void WarningUnstamped(string message)
    {
        Debug.LogWarning(message);
    }

    public static void Error(string message)
    {
        Debug.LogError(Stamped(message));
    }

    public static void ErrorUnstamped(string message)
    {
        Debug.LogError(message);
    }

    public static void Break()
    {
        Debug.Break();
    }

    public static PlatformKind GetPlatformKind()
    {
        return KindOf(Application.platform);
    }

    public static PlatformKind KindOf(RuntimePlatform platform)
    {
        if (platform == RuntimePlatform.IPhonePlayer)
            return PlatformKind.Phone;
        if (platform == RuntimePlatform.WindowsPlayer || platform == RuntimePlatform.WindowsEditor)
            return PlatformKind.Windows;
        return PlatformKind.Other;
    }

    public static string GetPlatformKindName()
    {
        return GetPlatformKind().ToString();
    }
}
