using Sonority;
using VantleEngine;

// Stops and restarts game time: a pause sets the time scale to 0, pauses the race sound and may open the
// pause screen; the restore brings back time scale 1 and the fixed step saved at start-up. The application
// resigning active pauses a running race by itself.
public class TimeScaleGuard : MonoBehaviour
{
    public const int PauseScreen = 41;
    public const int RacingState = 3;
    public const string PauseEvent = "RaceSoundPause";
    public const string RaceSoundComponent = "Race";

    // Screens over a race on which the background check leaves the game running.
    public static readonly int[] UnpausedScreens = { 39, 40, 26 };

    public static bool Paused;
    public static bool PauseScreenShown;
    public static bool PauseBlocked;
    // Set while the race runs in slow motion.
    public static bool SlowMotion;

    public static void Pause(bool showScreen)
    {
        if (Paused || PauseBlocked)
            return;
        Paused = true;
        PauseScreenShown = showScreen;
        MusicPlayer music = MusicPlayer.Instance;
        if (music != null)
        {
            AudioEventManager events = AudioEventManager.Instance;
            if (events != null)
                events.PostEventAction(PauseEvent, EventAction.Play, null, music.PauseRaceSound());
        }
        Time.timeScale = 0f;
        if (PauseScreenShown)
        {
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null)
                navigator.PushScreen((ScreenID)PauseScreen);
        }
    }

    public static void PauseWithScreen()
    {
        Pause(true);
    }

    public static void RestoreNormalTime()
    {
        if (!Paused)
            return;
        Paused = false;
        Time.timeScale = 1.0f;
        Time.fixedDeltaTime = GameRoot.DefaultFixedDeltaTime;
        RaceController race = RaceController.Instance;
        if (race != null && (race.IsLineUp() || (race.Machine != null && race.Machine.CurrentStateId == RacingState)))
        {
            MusicPlayer music = MusicPlayer.Instance;
            if (music != null)
                music.ResumeRaceSound();
        }
        if (PauseScreenShown)
        {
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null && (int)navigator.GetCurrentScreenID() == PauseScreen && navigator.transitionPending != 1)
                navigator.PopScreen();
            PauseScreenShown = false;
        }
        if (AudioComponentManager.FindInstance())
        {
            SoundComponent component = AudioComponentManager.GetInstance().GetComponentByName(RaceSoundComponent);
            if (component != null)
                component.volume = 1.0f;
        }
    }

    public static void ClearFlags()
    {
        Paused = false;
        PauseScreenShown = false;
    }

    public static void Subscribe()
    {
        iOSEvents.OnApplicationWillResignActive -= OnApplicationSuspend;
        iOSEvents.OnApplicationWillResignActive += OnApplicationSuspend;
    }

    // The background check: only a race in progress, not paused, under a navigator, on none of the
    // unpaused screens and not over is paused (with the pause screen).
    public static void OnApplicationSuspend()
    {
        if (GameModeState.CurrentPendingMode() != (int)GameMode.Race)
            return;
        if (Paused)
            return;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return;
        int screen = (int)navigator.GetCurrentScreenID();
        foreach (int unpaused in UnpausedScreens)
            if (screen == unpaused)
                return;
        RaceController race = RaceController.Instance;
        if (race != null && race.IsRaceOver())
            return;
        PauseWithScreen();
    }
}
