using VantleEngine;

// The menu scene's road into a race; until the race flow is built a requested race start is counted and logged.
public static class MenuSceneStart
{
    public static int StartRequests;

    public static void StartRaceLogged()
    {
        ++StartRequests;
        Debug.Log("MenuSceneStart: a race start was requested; the race flow is not built yet");
    }
}
