// Showing the result screen (40) that the race flow prepared ahead against creating and setting up the same
// screen fresh, on the shipped data in the player's start: the worst frame of each showing (the frame it opens
// in and the frames after it), best of N rounds; the goal is the prepared showing at least 2x cheaper. Run after
// the pop-up and garage figures of game.screens.Benchmarks.exe (PopupBenchmarks).
using System;
using System.Diagnostics;
using VantleEngine;

namespace GameScreens.Benchmarks
{
    public static class RaceResultBenchmarks
    {
        private const float Step = 1f / 30f;
        // The frames timed after the opening one: the title and the first rows of the presentation.
        private const int FramesAfter = 20;

        private static GameObject s_Prefab;
        private static RaceEventData s_Event;

        private static void NewResult()
        {
            RaceSetup setup = RaceSetup.GetInstance();
            setup.Event = s_Event;
            setup.FreeRun = false;
            setup.TestDrive = false;
            RaceResults.SetCurrent(new RaceResult { Won = true, FinishTime = 11.9f, TopSpeed = 131.4f, SplitA = 5.12f,
                                                    CountA = 2, CountB = 3, BonusEarned = true, CarClass = 1,
                                                    CarRating = 240, EventId = s_Event != null ? s_Event.Id : 0 });
            RaceResults.OpponentResult = new RaceResult { Won = false, FinishTime = 12.345f, TopSpeed = 138.9f,
                                                          SplitA = 4.98f, CarClass = 1, CarRating = 262 };
            RaceResultScreen.ForgetCommitted();
        }

        private static RaceResultScreen Make()
        {
            var o = (GameObject)VantleEngine.Object.Instantiate(s_Prefab);
            VantleEngine.Object.DontDestroyOnLoad(o);
            return (RaceResultScreen)o.GetComponent(typeof(RaceResultScreen));
        }

        // The frames after the opening one; their worst time.
        private static double WorstAfter()
        {
            double worst = 0;
            for (int i = 0; i < FramesAfter; ++i)
            {
                Stopwatch frame = Stopwatch.StartNew();
                VantleHost.Probe.RunFrames(1, Step);
                frame.Stop();
                worst = Math.Max(worst, frame.Elapsed.TotalMilliseconds);
            }
            return worst;
        }

        private static double Fresh()
        {
            NewResult();
            Stopwatch open = Stopwatch.StartNew();
            RaceResultScreen screen = Make();
            screen.OnShown(false);
            VantleHost.Probe.RunFrames(1, Step);
            open.Stop();
            double worst = Math.Max(open.Elapsed.TotalMilliseconds, WorstAfter());
            VantleEngine.Object.DestroyImmediate(screen.gameObject);
            return worst;
        }

        private static double Prepared()
        {
            NewResult();
            // During the race: the flow has the screen made while preparing, then rewinds and hides it.
            RaceResultScreen.preparing = true;
            RaceResultScreen screen = Make();
            screen.OnShown(false);
            VantleHost.Probe.RunFrames(1, Step);
            RaceResultScreen.preparing = false;
            RaceResultScreen.instance.ResetPresentation();
            screen.gameObject.SetActiveRecursively(false);
            VantleHost.Probe.RunFrames(2, Step);
            // After the race: the prepared copy shown.
            Stopwatch open = Stopwatch.StartNew();
            screen.gameObject.SetActiveRecursively(true);
            screen.OnShown(false);
            VantleHost.Probe.RunFrames(1, Step);
            open.Stop();
            double worst = Math.Max(open.Elapsed.TotalMilliseconds, WorstAfter());
            VantleEngine.Object.DestroyImmediate(screen.gameObject);
            return worst;
        }

        private static RaceEventData FirstRewardedEvent()
        {
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            if (registry == null || !registry.IsLoaded)
                return null;
            foreach (RaceEventData e in registry.Events)
                if (e != null && e.Reward != null && e.Reward.GetAmount() > 0 && e.Kind != null &&
                    !NotificationIdList.Contains(e.Id))
                    return e;
            return null;
        }

        public static void Run(int repetitions)
        {
            for (int i = 0; i < 600 && (GameScreenNavigator.GetInstance() == null || RaceEventRegistry.Instance == null ||
                                        !RaceEventRegistry.Instance.IsLoaded); i++)
                VantleHost.Probe.RunFrames(1, Step);
            VantleHost.Probe.RunFrames(30, Step);
            s_Prefab = Resources.Load(GameScreenNavigator.ScreenPathPrefix + ScreenID.Screen40 +
                                      ScreenNavigator.ScreenSuffix) as GameObject;
            if (s_Prefab == null)
                throw new InvalidOperationException("no result screen prefab");
            if (PlayerProfileManager.Instance == null)
                PlayerProfileManager.Instance = new GameObject("Profiles").AddComponent<PlayerProfileManager>();
            if (PlayerProfileManager.Instance.Current == null)
            {
                var profile = new PlayerProfile("benchmark");
                profile.CreateNewData();
                PlayerProfileManager.Instance.Current = profile;
            }
            s_Event = FirstRewardedEvent();
            // One round of each first, so neither pays the first load of the screen's textures and fonts.
            Fresh();
            Prepared();
            double fresh = double.MaxValue, prepared = double.MaxValue;
            for (int r = 0; r < repetitions; ++r)
            {
                fresh = Math.Min(fresh, Fresh());
                prepared = Math.Min(prepared, Prepared());
            }
            double ratio = fresh / prepared;
            Console.WriteLine("RaceResult event {0}", s_Event != null ? s_Event.Id.ToString() : "none (sample values)");
            Console.WriteLine("RaceResult fresh worst frame (best of {0}, ms): {1:F2}", repetitions, fresh);
            Console.WriteLine("RaceResult prepared worst frame (best of {0}, ms): {1:F2}", repetitions, prepared);
            Console.WriteLine("RaceResult prepared is {0:F1}x cheaper (goal at least 2x)", ratio);
        }
    }
}
