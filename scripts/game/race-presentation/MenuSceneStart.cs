using VantleEngine;

// The menu scene's start; until it is built, only the way of leaving the menus for a race: event 49 is logged,
// the level-change screen (38) is opened at once, the save is requested, queued server calls are failed, the
// game goes to the race mode and the tier pages are destroyed. StartRequests counts the logged starts.
public static class MenuSceneStart
{
    public const int LeaveMenusEvent = 49;

    public static int StartRequests;

    public static void StartRaceLogged()
    {
        ++StartRequests;
        EventHub hub = EventHub.Instance;
        if (!ReferenceEquals(hub, null) && hub != null)
            hub.LogEvent(LeaveMenusEvent, "", "", "", "");
        StartRace();
        TierPageSet.Destroy();
    }

    public static void StartRace()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
        {
            navigator.PushScreen(MenuSceneController.LevelChangeScreen);
            navigator.ApplyPendingTransition();
        }
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (!ReferenceEquals(profiles, null) && profiles != null)
            profiles.SaveRequested = true;
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        if (!ReferenceEquals(queue, null) && queue != null)
            queue.FailAll();
        GameModeState modes = GameModeState.Instance;
        if (!ReferenceEquals(modes, null) && modes != null)
            modes.ChangeMode(GameMode.Race);
        else
            Debug.LogError("MenuSceneStart: no game mode state; the race is not started");
    }
}
