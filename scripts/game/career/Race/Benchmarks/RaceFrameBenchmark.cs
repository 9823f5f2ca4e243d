// A racing frame of the sample race (the first career event on the shipped data), headless on the software
// renderer: the whole frame (the player loop, then every enabled camera rendered and the frame finished)
// against the same frame with the game's behaviours switched off; the difference is the game's managed
// time. The goal: the managed time is at most 0.2 of the whole frame. Run by hand in the engine host:
// build/benchmarks/managed-game-career-Race [--benchmark_repetitions=N]; N rounds (default 3) of 120 frames
// each way, the median frame of each, and the median of the rounds.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }

    internal static class GraphicsProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
    }
}

namespace RaceFlow.Benchmarks
{
    public static class RaceFrameBenchmark
    {
        private const float Frame = 1f / 60f;
        private const int MeasuredFrames = 120;
        private const int WarmUpFrames = 20;
        // Metres from the start beyond which a round restarts the race first.
        private const float RestartDistance = 150f;

        private static void RunUntil(Func<bool> done, int frames, string what)
        {
            for (int i = 0; i < frames && !done(); i++)
                VantleHost.Probe.RunFrames(1, Frame);
            if (!done())
                throw new InvalidOperationException(what + " did not happen in " + frames + " frames");
        }

        // The enabled cameras in the order the player draws them, then the frame read back so that the
        // renderer has finished it.
        private static void Render()
        {
            var cameras = new List<Camera>();
            foreach (VantleEngine.Object found in VantleEngine.Object.FindObjectsOfType(typeof(Camera)))
            {
                Camera camera = (Camera)found;
                if (camera.enabled && camera.gameObject.active)
                    cameras.Add(camera);
            }
            cameras.Sort((a, b) => a.depth.CompareTo(b.depth));
            foreach (Camera camera in cameras)
                camera.Render();
            VantleHost.GraphicsProbe.TargetPixels(0, 0, 1, 1);
        }

        private static float PlayerDistance()
        {
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            CarPhysics player = registry != null && registry.Player != null ? registry.Player.Car : null;
            return player != null ? player.Distance : 0f;
        }

        private static double Median(List<double> values)
        {
            values.Sort();
            return values[values.Count / 2];
        }

        // The player's inputs of a race: the throttle held, a shift up at each gear's shift speed.
        private static void Drive(RaceController race)
        {
            RaceInputLatch latch = race.InputSampler;
            latch.PressInput2();
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            CarPhysics player = registry != null && registry.Player != null ? registry.Player.Car : null;
            if (player == null)
                return;
            GearBox box = player.GearBox;
            if (box.Gear >= 1 && player.SpeedMph > box.ShiftSpeedMph(box.Gear))
                latch.PressInput0();
        }

        // The median of MeasuredFrames frames, after a few untimed ones that settle the caches and the code.
        private static double TimeFrames(RaceController race, bool driven)
        {
            var times = new List<double>(MeasuredFrames);
            Stopwatch watch = new Stopwatch();
            for (int i = -WarmUpFrames; i < MeasuredFrames; i++)
            {
                if (driven)
                    Drive(race);
                watch.Reset();
                watch.Start();
                VantleHost.Probe.RunFrames(1, Frame);
                Render();
                watch.Stop();
                if (i >= 0)
                    times.Add(watch.Elapsed.TotalMilliseconds);
            }
            return Median(times);
        }

        // Throttle held (and the line-up's pop-ups closed) until the race is in its racing state, then past the
        // launch: the cars are moving and the race cameras follow.
        private static void DriveToRacing(RaceController race)
        {
            RunUntil(() =>
            {
                PopupManager popups = PopupManager.GetInstance();
                if (popups != null && popups.popupShown)
                    PopupManager.Dismiss();
                Drive(race);
                return race.Machine.CurrentStateId == (int)RaceStateEnum.Racing;
            }, 1800, "the line-up");
            for (int i = 0; i < 30; i++)
            {
                Drive(race);
                VantleHost.Probe.RunFrames(1, Frame);
            }
        }

        // From the menus to the line-up of the first career event.
        private static RaceController StartRace()
        {
            RaceEventData raceEvent = RaceEventRegistry.Instance.Tiers.TierSet0.KindA.Groups[0].Events[0];
            RaceSetup.GetInstance().SetUpEventRace(raceEvent);
            Application.LoadLevel("Race");
            RunUntil(() => RaceController.Instance != null, 10, "the race level's start");
            RaceController race = RaceController.Instance;
            // The engine host draws no camera in its frames, so the plate studio's render-time bake would
            // never answer.
            PlateRenderer.Instance = null;
            RunUntil(() =>
            {
                PopupManager popups = PopupManager.GetInstance();
                if (popups != null && popups.popupShown)
                    PopupManager.Dismiss();
                return race.Machine.CurrentStateId == (int)RaceStateEnum.LineUp;
            }, 900, "the intro");
            return race;
        }

        // The same scene with none of the game's behaviours taking frames; the ones switched off.
        private static List<MonoBehaviour> SwitchOffGame()
        {
            var off = new List<MonoBehaviour>();
            foreach (VantleEngine.Object found in VantleEngine.Object.FindObjectsOfType(typeof(MonoBehaviour)))
            {
                MonoBehaviour behaviour = (MonoBehaviour)found;
                if (!behaviour.enabled)
                    continue;
                behaviour.enabled = false;
                off.Add(behaviour);
            }
            return off;
        }

        public static int Main(string[] args)
        {
            int rounds = 3;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            VantleHost.Probe.SetUpFrames();
            RunUntil(() => GameReset.Ready && CarDatabase.Instance != null && CarDatabase.Instance.IsLoaded &&
                           RaceEventRegistry.Instance != null && RaceEventRegistry.Instance.IsLoaded &&
                           PlayerProfileManager.Instance != null && PlayerProfileManager.Instance.Current != null &&
                           BundleRegistry.Instance != null, 3000, "the start-up");
            var wholes = new List<double>();
            var engines = new List<double>();
            RaceController race = StartRace();
            for (int r = 0; r < rounds; r++)
            {
                // A round starts early in the run, so that the measured frames end before the line.
                if (race.Machine.CurrentStateId != (int)RaceStateEnum.Racing || PlayerDistance() > RestartDistance)
                {
                    if (race.Machine.CurrentStateId != (int)RaceStateEnum.LineUp)
                        race.RestartRace();
                    DriveToRacing(race);
                }
                double whole = TimeFrames(race, true);
                if (race.Machine.CurrentStateId != (int)RaceStateEnum.Racing)
                    throw new InvalidOperationException("the race left the racing state while it was measured");
                List<MonoBehaviour> off = SwitchOffGame();
                double engine = TimeFrames(race, false);
                foreach (MonoBehaviour behaviour in off)
                    if (behaviour != null)
                        behaviour.enabled = true;
                Console.WriteLine("round {0}: whole {1:F3} ms, behaviours off {2:F3} ms", r + 1, whole, engine);
                wholes.Add(whole);
                engines.Add(engine);
            }
            double wholeFrame = Median(wholes), engineFrame = Median(engines), managed = wholeFrame - engineFrame;
            Console.WriteLine("Racing frame, whole (median of rounds, ms):             {0:F3}", wholeFrame);
            Console.WriteLine("Same frame, game behaviours off (median of rounds, ms): {0:F3}", engineFrame);
            Console.WriteLine("Game's managed time (ms):                               {0:F3}  ratio {1:F3} (goal at most 0.2)",
                              managed, managed / wholeFrame);
            return 0;
        }
    }
}
