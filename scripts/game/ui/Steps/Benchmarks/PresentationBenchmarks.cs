// A frame of the race-event presentation (screen 44) while its runner plays the first-event intro (the item
// reveal beside the five-card tour) against a frame of the same panel with no script (only the strip placed), in
// the player's start on the shipped data. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.ui.Steps.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the median of 60 frames (the first second, and from 70 frames on once the reveal is done), best of
// N rounds (default 5); the goal is within 1.2x.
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
}

namespace GameUI.Benchmarks
{
    public static class PresentationBenchmarks
    {
        private const int Frames = 60;
        private const float Frame = 1f / 60f;

        private static double Median(List<double> values)
        {
            values.Sort();
            return values[values.Count / 2];
        }

        private static RaceEventPresentation Open()
        {
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            navigator.screenStack.Clear();
            RaceEventPresentation panel = RaceEventPresentation.Open(0);
            if (panel == null)
                throw new InvalidOperationException("screen 44 did not open");
            return panel;
        }

        // Milliseconds of each engine frame with the panel current.
        private static double TimeFrames(bool withScript, int skipped)
        {
            RaceEventPresentation panel = Open();
            if (withScript)
                panel.BuildFirstEventIntro();
            VantleHost.Probe.RunFrames(skipped, Frame);
            var times = new List<double>();
            for (int i = 0; i < Frames; ++i)
            {
                Stopwatch watch = Stopwatch.StartNew();
                VantleHost.Probe.RunFrames(1, Frame);
                watch.Stop();
                times.Add(watch.Elapsed.TotalMilliseconds);
            }
            if (withScript && panel.phaseIndex != 0)
                throw new InvalidOperationException("the intro's first phase ended within the timed frames");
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
            for (int i = 0; i < 600 && !(LocalisationManager.IsLoaded && GameScreenNavigator.GetInstance() != null); i++)
                VantleHost.Probe.RunFrames(1, 0.05f);
            if (GameScreenNavigator.GetInstance() == null)
            {
                var made = new GameObject("Benchmark Navigator");
                GameScreenNavigator.SetInstance((GameScreenNavigator)made.AddComponent(typeof(GameScreenNavigator)));
            }
            TimeFrames(true, 0);
            TimeFrames(false, 0);
            double bestReveal = double.MaxValue, bestTour = double.MaxValue, bestWithout = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                bestReveal = Math.Min(bestReveal, TimeFrames(true, 0));
                bestTour = Math.Min(bestTour, TimeFrames(true, 70));
                bestWithout = Math.Min(bestWithout, TimeFrames(false, 0));
            }
            Console.WriteLine("frame with the runner, reveal and tour {0,10:F3} ms", bestReveal);
            Console.WriteLine("frame with the runner, tour alone      {0,10:F3} ms", bestTour);
            Console.WriteLine("the panel's frame without a script     {0,10:F3} ms", bestWithout);
            Console.WriteLine("with / without                         {0,10:F2} and {1:F2} (goal within 1.2)",
                              bestReveal / bestWithout, bestTour / bestWithout);
            return 0;
        }
    }
}
