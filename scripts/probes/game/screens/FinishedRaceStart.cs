using VantleEngine;

// The finished-race test level (Content/tests/race-result): once the shipped start-up has shown its sign-in
// screen, a race of the first career event counts as run and lost (the race's controller stands behind it, its
// HUD put away as after a race), and the result screen (40) opens as the race flow opens it. Prints the total
// the count-up ends on, the total's screen rectangle once it is counted, the race-again press and each restart
// the race's event bus raises, with the seconds since the press.
public class FinishedRaceStart : MonoBehaviour
{
    public const string Prefix = "race-result ";

    public float playerTime = 12.345f;
    public float opponentTime = 11.9f;

    private bool opened;
    private int hudFrames;
    private bool rectPrinted;
    private float pressedAt = -1f;
    private int restarts;
    private RaceController race;

    public void Update()
    {
        if (!opened)
        {
            TryOpen();
            return;
        }
        // The controller's start shows the HUD; after a race it is put away.
        if (hudFrames < 3)
        {
            hudFrames++;
            RaceHudLoader.GetInstance().DestroyHud();
        }
        RaceResultScreen screen = RaceResultScreen.instance;
        if (screen == null)
            return;
        if (!rectPrinted && screen.finished && screen.totalText != null)
        {
            rectPrinted = true;
            PrintRect(screen.totalText);
        }
        if (pressedAt < 0f && screen.postRaceActions != null && screen.postRaceActions.busy)
        {
            pressedAt = Time.time;
            Debug.Log(Prefix + "race again pressed");
        }
    }

    private void TryOpen()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        RaceEventRegistry registry = RaceEventRegistry.Instance;
        if (navigator == null || navigator.currentScreen == null || navigator.currentScreen.GetID() != ScreenID.Screen28 ||
            profiles == null || profiles.Current == null || registry == null || !registry.IsLoaded)
            return;
        RaceEventData raceEvent = null;
        foreach (RaceEventData e in registry.Events)
            if (e != null && e.Reward != null && e.Reward.GetAmount() > 0 && e.Kind != null &&
                !NotificationIdList.Contains(e.Id))
            {
                raceEvent = e;
                break;
            }
        if (raceEvent == null)
            return;
        opened = true;
        RaceSetup setup = RaceSetup.GetInstance();
        setup.Event = raceEvent;
        setup.FreeRun = false;
        setup.TestDrive = false;
        var controller = new GameObject("Finished Race");
        race = controller.AddComponent<RaceController>();
        race.EventBus.Subscribe(RaceEventBus.RaceRestart, OnRestart);
        setup.PlayerCarKey = profiles.Current.Data.CurrentCarKey;
        setup.SetOpponentDriver(raceEvent.OpponentCarKey, raceEvent);
        RaceResults.SetCurrent(new RaceResult { Won = false, FinishTime = playerTime, TopSpeed = 131.4f, SplitA = 5.12f,
                                                SplitB = 0f, CountA = 2, CountB = 3, BonusEarned = true,
                                                CarClass = 1, CarRating = 240, EventId = raceEvent.Id });
        RaceResults.OpponentResult = new RaceResult { Won = true, FinishTime = opponentTime, TopSpeed = 138.9f,
                                                      SplitA = 4.98f, SplitB = 0f, CarClass = 1, CarRating = 262 };
        RaceResultScreen.ForgetCommitted();
        RaceResultScreen.RewardFigures figures = RaceResultScreen.Rewards(
            raceEvent, raceEvent.Reward.GetAmount(), raceEvent.Reward.Bonus, false, true, 2, 3, 0);
        Debug.Log(Prefix + "event " + raceEvent.Id + " total " + UIUtils.FormatCloseBrace(figures.primary) +
                  " energy " + profiles.Current.GetEnergy() + " cost " + GameTuning.GetEventEntryCost(raceEvent));
        navigator.PushScreen(ScreenID.Screen40);
    }

    private void OnRestart()
    {
        restarts++;
        Debug.Log(Prefix + "restart " + restarts + " after " +
                  (pressedAt < 0f ? -1f : Time.time - pressedAt).ToString("0.00",
                      System.Globalization.CultureInfo.InvariantCulture) + " s");
        RaceHudLoader.GetInstance().DestroyHud();
    }

    // The text's screen rectangle in pixels, top-left origin: left, top, right, bottom.
    private static void PrintRect(SpriteText text)
    {
        Renderer r = text.GetComponent<Renderer>();
        Camera camera = UICamera.Instance != null ? UICamera.Instance.GetComponent<Camera>() : null;
        if (r == null || camera == null)
        {
            Debug.Log(Prefix + "no total rectangle");
            return;
        }
        Bounds b = r.bounds;
        Vector3 min = camera.WorldToScreenPoint(b.min), max = camera.WorldToScreenPoint(b.max);
        Debug.Log(Prefix + "total " + text.Text + " rect " + (int)min.x + " " + (int)(Screen.height - max.y) + " " +
                  (int)max.x + " " + (int)(Screen.height - min.y));
    }
}
