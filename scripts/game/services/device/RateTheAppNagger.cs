using System.Runtime.InteropServices;

// When the game may ask the player to rate it: the rating prompt's natives it shows the prompt with.
public static partial class RateTheAppNagger
{
    [DllImport("__Internal")]
    internal static extern void _nativeSetAppID(int storeID);
    [DllImport("__Internal")]
    internal static extern void _nativePromptIfShould(string title, string message, string acceptLabel, string declineLabel);
}
