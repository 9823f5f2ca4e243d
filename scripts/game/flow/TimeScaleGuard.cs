using VantleEngine;

// Stops and restarts game time; until the game flow is built, only the slow-motion flag (off), a
// background check that does nothing and the return to normal time.
public class TimeScaleGuard : MonoBehaviour
{
    public static bool SlowMotion;
    // The fixed step the game started with.
    public static float SavedFixedDeltaTime = 0.02f;

    public static void OnApplicationSuspend()
    {
    }

    public static void RestoreNormalTime()
    {
        Time.timeScale = 1f;
        Time.fixedDeltaTime = SavedFixedDeltaTime;
    }
}
