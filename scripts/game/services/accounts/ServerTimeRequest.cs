#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using JsonTree;
using VantleEngine;

// Asks the account service for its current time (whole seconds since 1970, read as 64 bits) and hands it
// to the clock check as a date; any failure tells the clock check so. One request at a time.
public static class ServerTimeRequest
{
    internal const string TimePath = "time";

    public static bool Busy;

    public static void Request(bool flag)
    {
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        if (ReachabilityMonitor.IsReachable() && HighestTierSettings.Table.ServerCheckEnabled && queue != null)
        {
            Busy = true;
            queue.EnqueueRaw(TimePath, TimePath, new Dictionary<string, string>(),
                             (answer, error, status, user) => OnAnswer(answer, error, status, flag), null, "");
            return;
        }
        ClockCheck.OnServerTimeUnavailable(flag);
    }

    public static void OnAnswer(string answer, string error, int status, bool flag)
    {
        string failure;
        if (status != 200 || string.IsNullOrEmpty(answer) || error != null)
            failure = "ServerTimeRequest: no time from the server (status " + status + ")";
        else
        {
            JsonDict document = AccountSlotStore.ParseDocument(answer);
            long seconds;
            if (document == null)
                failure = "ServerTimeRequest: the server's time answer is no JSON object";
            else if (!AccountSlotStore.GetLong(document, TimePath, out seconds))
                failure = "ServerTimeRequest: the server's time answer has no time";
            else if (seconds < -62135596800L || seconds > 253402300799L)
                failure = "ServerTimeRequest: the server's time is out of range";
            else
            {
                Busy = false;
                ClockCheck.OnServerTime(new DateTime(1970, 1, 1, 0, 0, 0).AddSeconds(seconds), flag);
                return;
            }
        }
        Debug.LogWarning(failure);
        Busy = false;
        ClockCheck.OnServerTimeUnavailable(flag);
    }
}
#endif
