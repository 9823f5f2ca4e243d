using System;

// The device clock check; until it is built it only keeps the latest server offset.
public static class ClockCheck
{
    public static TimeSpan CurrentOffset;

    public static void OnServerTime(DateTime server, bool fromCheck)
    {
        if (server.Year < 2000)
        {
            OnServerTimeUnavailable(fromCheck);
            return;
        }
        CurrentOffset = server - DateTime.Now;
    }

    public static void OnServerTimeUnavailable(bool fromCheck)
    {
    }

    // Starts and stops the checks on the lifecycle notifications; until they are built there are none.
    public static void Init()
    {
    }

    public static void Shutdown()
    {
    }
}
