using VantleEngine;

// The game's global input countdown (apart from the UI toolkit's counted lock): an action asks for it and
// is refused while it runs; a separate claim lets one list row be pressed at a time.
public static class InputLock
{
    public const float TapLockSeconds = 0.33f;

    public static float lockTimer;
    public static bool claimed;

    public static bool TryLock(string caller)
    {
        if (lockTimer != 0f)
            return false;
        lockTimer = TapLockSeconds;
        return true;
    }

    public static void LockFor(float seconds)
    {
        lockTimer = Mathf.Max(lockTimer, seconds);
    }

    public static void Tick()
    {
        Tick(Time.deltaTime);
    }

    public static void Tick(float dt)
    {
        if (lockTimer > 0f)
        {
            lockTimer -= dt;
            if (!(lockTimer > 0f))
                lockTimer = 0f;
        }
        else
            lockTimer = 0f;
    }

    public static bool TryClaim()
    {
        if (claimed)
            return false;
        claimed = true;
        return true;
    }

    public static void ReleaseClaim()
    {
        claimed = false;
    }
}
