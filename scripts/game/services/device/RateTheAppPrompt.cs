#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// When the game may ask the player to rate it: three hours apart (the first 4.8 minutes after start-up),
// with a connection, kinds 0 and 2 once per career.
public static partial class RateTheAppNagger
{
    public const string TitleKey = "RATE_APP_TITLE";
    public const string MessageKey = "RATE_APP_MESSAGE";
    public const string AcceptKey = "RATE_APP_ACCEPT";
    public const string DeclineKey = "RATE_APP_DECLINE";
    public const string WaiterName = "RateTheAppWaiter";

    public static DateTime LastPromptTime;

    public static void RecordRunStart()
    {
        LastPromptTime = GameClock.UtcNow.AddMinutes(-175.2);
    }

    public static bool ShouldPrompt(int kind)
    {
        if (LastPromptTime.AddHours(3) > GameClock.UtcNow)
            return false;
        if (!ReachabilityMonitor.IsReachable())
            return false;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (kind == 0 || kind == 2)
        {
            if (profile == null)
                return false;
            if (kind == 0)
            {
                if (profile.GetRatePromptDoneKind0())
                    return false;
                profile.SetRatePromptDoneKind0(true);
            }
            else
            {
                if (profile.GetRatePromptDoneKind2())
                    return false;
                profile.SetRatePromptDoneKind2(true);
            }
        }
        return true;
    }

    public static void PromptIfShould(int kind)
    {
        if (ShouldPrompt(kind))
            ShowPrompt();
    }

    public static void ShowPrompt()
    {
        _nativePromptIfShould(LocalisationManager.GetString(TitleKey), LocalisationManager.GetString(MessageKey),
                              LocalisationManager.GetString(AcceptKey), LocalisationManager.GetString(DeclineKey));
        new GameObject(WaiterName).AddComponent<RateTheAppWaiter>();
        LastPromptTime = GameClock.UtcNow;
    }
}
#endif
