// Showing a text pop-up through the shipped start-up's manager (PopupManager.Show: the window made, parented,
// set up, its positions rounded and layers set, the screen's widgets and the touch flag switched) against
// Object.Instantiate of the same window prefab alone, in the player's start on the shipped data. Run by hand in
// the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.screens.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the median of 40 showings, best of N rounds (default 5); the goal is within 2x. The garage
// visit's worst frame against the plain panel's follows (GarageVisitBenchmarks), then the prepared result
// screen's against a fresh one (RaceResultBenchmarks), then the race-event list's tier pages (TierPageBenchmarks).
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace GameScreens.Benchmarks
{
    public static class PopupBenchmarks
    {
        private const int Showings = 40;
        private const float Frame = 1f / 60f;

        private static double Median(List<double> values)
        {
            values.Sort();
            return values[values.Count / 2];
        }

        // Milliseconds of each Show; the window is dismissed and the frame run between showings, untimed.
        private static double TimeShow()
        {
            var times = new List<double>();
            for (int i = 0; i < Showings; ++i)
            {
                PopupData data = PopupManager.CreateOneButtonPopup("SERVER_MESSAGE_TITLE", "TEXT_BUTTON_OK", false, null,
                                                                   "TEXT_BUTTON_OK", "benchmark");
                Stopwatch watch = Stopwatch.StartNew();
                bool shown = PopupManager.Show(data, 0);
                watch.Stop();
                // The shipped start-up's own manager may take over meanwhile (its Awake): ask each time.
                PopupManager manager = PopupManager.GetInstance();
                if (!shown || manager.shownObject == null)
                    throw new InvalidOperationException("the text window was not shown");
                times.Add(watch.Elapsed.TotalMilliseconds);
                GameObject window = manager.shownObject;
                PopupManager.Dismiss();
                VantleEngine.Object.DestroyImmediate(window);
                VantleHost.Probe.RunFrames(1, Frame);
            }
            return Median(times);
        }

        private static double TimeInstantiate(GameObject prefab)
        {
            var times = new List<double>();
            for (int i = 0; i < Showings; ++i)
            {
                Stopwatch watch = Stopwatch.StartNew();
                var made = (GameObject)VantleEngine.Object.Instantiate(prefab);
                watch.Stop();
                times.Add(watch.Elapsed.TotalMilliseconds);
                VantleEngine.Object.DestroyImmediate(made);
                VantleHost.Probe.RunFrames(1, Frame);
            }
            return Median(times);
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, Frame);
            var popups = (GameObject)Resources.Load("startup/popups");
            if (popups == null)
                throw new InvalidOperationException("no startup/popups resource");
            VantleEngine.Object.Instantiate(popups);
            PopupManager manager = PopupManager.GetInstance();
            GameObject prefab = PopupManager.LoadPrefab(manager.textWindowPrefab);
            if (prefab == null)
                throw new InvalidOperationException("no text window prefab '" + manager.textWindowPrefab + "'");
            // One of each first, so that neither pays for the first load of the prefab's resources.
            TimeShow();
            TimeInstantiate(prefab);
            double bestShow = double.MaxValue, bestMake = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                bestShow = Math.Min(bestShow, TimeShow());
                bestMake = Math.Min(bestMake, TimeInstantiate(prefab));
            }
            Console.WriteLine("Show of the text window   {0,10:F3} ms", bestShow);
            Console.WriteLine("Instantiate of its prefab {0,10:F3} ms", bestMake);
            Console.WriteLine("show / instantiate        {0,10:F2} (goal within 2)", bestShow / bestMake);
            PopupManager.Dismiss();
            GarageVisitBenchmarks.Run(rounds);
            RaceResultBenchmarks.Run(rounds);
            TierPageBenchmarks.Run(rounds);
            return 0;
        }
    }
}
