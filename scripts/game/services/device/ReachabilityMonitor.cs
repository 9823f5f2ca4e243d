#if VANTLE_ENGINE_API
using System;
using System.Diagnostics;

// Watches the network: 0 not reachable, 1 over the cellular network, 2 over Wi-Fi. The platform is asked
// at most once every two seconds.
public static class ReachabilityMonitor
{
    private static readonly Stopwatch watch;
    private static int status;
    private static event Action becameReachable;
    private static event Action becameUnreachable;

    static ReachabilityMonitor()
    {
        watch = new Stopwatch();
        status = 0;
        Refresh();
        watch.Start();
    }

    public static event Action BecameReachable
    {
        add { becameReachable += value; }
        remove { becameReachable -= value; }
    }

    public static event Action BecameUnreachable
    {
        add { becameUnreachable += value; }
        remove { becameUnreachable -= value; }
    }

    public static int Status
    {
        get { return status; }
    }

    public static void Refresh()
    {
        int old = status;
        status = iOS.GetReachability();
        if (old == 0 && status != 0 && becameReachable != null)
            becameReachable();
        else if (old != 0 && status == 0 && becameUnreachable != null)
            becameUnreachable();
    }

    public static int Poll()
    {
        if (watch.ElapsedMilliseconds >= 2000)
        {
            Refresh();
            watch.Reset();
            watch.Start();
        }
        return status;
    }

    public static bool IsReachable()
    {
        return status != 0;
    }
}
#endif
