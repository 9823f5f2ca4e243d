#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// Sits in the first level and reports its first calls, so a run of the player shows that the level's
// script components come alive in order.
public class StartupReport : MonoBehaviour
{
    private bool reportedUpdate;

    void Awake() { Report("Awake"); }
    void OnEnable() { Report("OnEnable"); }
    void Start() { Report("Start"); }

    void Update()
    {
        if (reportedUpdate)
            return;
        reportedUpdate = true;
        Report("first Update");
    }

    private static void Report(string call)
    {
        Console.WriteLine("-> StartupReport " + call);
        Console.Out.Flush();
    }
}
#endif
