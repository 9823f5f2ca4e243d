using System;
using System.Runtime.InteropServices;

// When the game may ask the player to rate it: the rating prompt's natives it shows the prompt with.
public static partial class RateTheAppNagger
{
    public static DateTime LastPromptTime;

    // A run's start counts as a prompt 175.2 minutes ago, so the first prompt may come 4.8 minutes in.
    public static void RecordRunStart()
    {
        LastPromptTime = DateTime.Now.AddMinutes(-175.2);
    }

    [DllImport("__Internal")]
    internal static extern void _nativeSetAppID(int storeID);
    [DllImport("__Internal")]
    internal static extern void _nativePromptIfShould(string title, string message, string acceptLabel, string declineLabel);
}
