using System;
using System.Collections.Generic;
using VantleEngine;

// The race's named events: the race flow raises them, the race's objects listen.
public class RaceEventHub : MonoBehaviour
{
    private static RaceEventHub current;
    private readonly Dictionary<string, Action> events = new Dictionary<string, Action>();
    private readonly object gate = new object();

    // The hub of the race being run, if any.
    public static RaceEventHub Current
    {
        get { return current; }
        set { current = value; }
    }

    private void Awake()
    {
        current = this;
    }

    private void OnDestroy()
    {
        if (ReferenceEquals(current, this))
            current = null;
    }

    public void AddListener(string eventName, Action callback)
    {
        lock (gate)
        {
            Action list;
            events.TryGetValue(eventName, out list);
            events[eventName] = list + callback;
        }
    }

    public void Raise(string eventName)
    {
        Action list;
        lock (gate)
            events.TryGetValue(eventName, out list);
        if (list != null)
            list();
    }
}
