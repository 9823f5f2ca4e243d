#if VANTLE_ENGINE_API
using System.Runtime.InteropServices;
using VantleEngine;

// Polls the rating prompt's answer and opens the ratings page when the player agrees.
public partial class RateTheAppWaiter : MonoBehaviour
{
    // 0 pending, 1 rate, -1 declined.
    [DllImport("__Internal")]
    internal static extern int _nativePromptResult();
    [DllImport("__Internal")]
    internal static extern void _nativeTriggerRateAppPage();
}
#endif
