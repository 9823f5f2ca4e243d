using System;

// Built into a test copy of the game assembly: a subscriber to every lifecycle event that says on the
// console which one it heard; the memory warning's then throws. (The shipped iOSEvents has no static
// constructor of its own.)
public static partial class iOSEvents
{
    static iOSEvents()
    {
        OnApplicationDidEnterBackground += () => Heard("ApplicationDidEnterBackground");
        OnApplicationWillEnterForeground += () => Heard("ApplicationWillEnterForeground");
        OnApplicationDidBecomeActive += () => Heard("ApplicationDidBecomeActive");
        OnApplicationWillResignActive += () => Heard("ApplicationWillResignActive");
        OnApplicationDidRecieveMemoryWarning += () =>
        {
            Heard("ApplicationDidRecieveMemoryWarning");
            throw new InvalidOperationException("thrown by the lifecycle probe");
        };
    }

    private static void Heard(string name)
    {
        Console.WriteLine("-> script heard " + name);
    }
}
