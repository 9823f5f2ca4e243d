using System;

// One named start-up step: its work and whether the over-frames runner holds it until released.
public class StartupStep
{
    public string Name;
    public Action Action;
    public bool WaitForRelease;

    public StartupStep(Action action, bool waitForRelease, string name)
    {
        Action = action;
        WaitForRelease = waitForRelease;
        Name = name;
    }
}
