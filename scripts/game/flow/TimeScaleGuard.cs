using VantleEngine;

// Stops and restarts game time; until the game flow is built, only the slow-motion flag (off) and a
// background check that does nothing.
public class TimeScaleGuard : MonoBehaviour
{
    public static bool SlowMotion;

    public static void OnApplicationSuspend()
    {
    }
}
