using VantleEngine;

// Stops and restarts game time; until the game flow is built, only the slow-motion flag (off).
public class TimeScaleGuard : MonoBehaviour
{
    public static bool SlowMotion;
}
