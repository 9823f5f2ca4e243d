using System;

// The one time source of the timed deliveries, the clock check, the energy, the challenge and the
// reminders: universal time, local time and the device's uptime. Tests fix it and move it.
public static class GameClock
{
    private static bool isFixed;
    private static DateTime fixedUtc;
    private static TimeSpan localOffset;
    private static int fixedUptime;

    public static DateTime UtcNow
    {
        get { return isFixed ? fixedUtc : DateTime.UtcNow; }
    }

    public static DateTime Now
    {
        get { return isFixed ? new DateTime(fixedUtc.Ticks + localOffset.Ticks, DateTimeKind.Local) : DateTime.Now; }
    }

    // Seconds since the device started, -1 when unavailable.
    public static int Uptime
    {
        get { return isFixed ? fixedUptime : iOS.GetOSUpTime(); }
    }

    public static bool IsFixed
    {
        get { return isFixed; }
    }

    // Fixes the clock: universal time, the local zone's offset from it and the uptime.
    public static void Fix(DateTime utc, TimeSpan offsetOfLocal, int uptime)
    {
        isFixed = true;
        fixedUtc = DateTime.SpecifyKind(utc, DateTimeKind.Utc);
        localOffset = offsetOfLocal;
        fixedUptime = uptime;
    }

    // Time passes on the fixed clock: universal time and uptime (unless unavailable) move together.
    public static void Advance(double seconds)
    {
        fixedUtc = fixedUtc.AddSeconds(seconds);
        if (fixedUptime >= 0)
            fixedUptime += (int)seconds;
    }

    // The wall clock alone is moved, as a player setting the device's clock does.
    public static void MoveWallClock(double seconds)
    {
        fixedUtc = fixedUtc.AddSeconds(seconds);
    }

    // A time-zone or daylight-saving change: local time moves, universal time and uptime do not.
    public static void SetLocalOffset(TimeSpan offsetOfLocal)
    {
        localOffset = offsetOfLocal;
    }

    public static void SetUptime(int uptime)
    {
        fixedUptime = uptime;
    }

    public static void Release()
    {
        isFixed = false;
    }
}
