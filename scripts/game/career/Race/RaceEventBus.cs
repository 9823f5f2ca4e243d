using System;
using System.Collections.Generic;

// The race's four named events; states and competitors raise and listen to them by key.
public class RaceEventBus
{
    public const string RaceStart = CarPhysics.RaceStartEvent;
    public const string RaceFinish = "RaceFinish";
    public const string RaceRestart = "RaceRestart";
    public const string RaceLaunch = "RaceLaunch";

    public readonly Dictionary<string, Action> Handlers = new Dictionary<string, Action>();

    // Plain events beside the table; the race flow itself does not use them.
    public event Action RaceStartEvent;
    public event Action RaceFinishEvent;
    public event Action RaceRestartEvent;
    public event Action RaceLaunchEvent;

    public RaceEventBus()
    {
        Handlers.Add(RaceStart, null);
        Handlers.Add(RaceFinish, null);
        Handlers.Add(RaceRestart, null);
        Handlers.Add(RaceLaunch, null);
    }

    public void Subscribe(string key, Action handler)
    {
        lock (Handlers)
            Handlers[Known(key)] = Handlers[key] + handler;
    }

    public void Unsubscribe(string key, Action handler)
    {
        lock (Handlers)
            Handlers[Known(key)] = Handlers[key] - handler;
    }

    public void Raise(string key)
    {
        Action handler = Handlers[Known(key)];
        if (handler != null)
            handler();
    }

    private string Known(string key)
    {
        if (key == null || !Handlers.ContainsKey(key))
            throw new ArgumentException("RaceEventBus: no race event \"" + key + "\"");
        return key;
    }

    // Keeps the compiler from reporting the unused plain events.
    internal bool HasPlainListeners()
    {
        return RaceStartEvent != null || RaceFinishEvent != null || RaceRestartEvent != null || RaceLaunchEvent != null;
    }
}
