// The longest frame of the start-up over frames (steps released from the start) against the median idle
// frame after it, in the player's start on the shipped data; then the mode changes to the paddock and to the
// race, each against a plain asynchronous load of the same level, timed from the ask to the level being
// current. The whole-game benchmark (WholeGameFrames) runs it; by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.flow.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the best of N runs (default 3).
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

namespace GameFlow.Benchmarks
{
    public static class StartupBenchmarks
    {
        private const float Frame = 1f / 60f;
        private const int StartupFrames = 60;
        private const int IdleFrames = 120;

        private static double TimeFrame()
        {
            Stopwatch watch = Stopwatch.StartNew();
            VantleHost.Probe.RunFrames(1, Frame);
            watch.Stop();
            return watch.Elapsed.TotalMilliseconds;
        }

        // One start-up: its longest frame and the median of the idle frames after it (milliseconds).
        private static void StartUp(out double longest, out double idleMedian, out string slowest)
        {
            if (GameRoot.RootObject != null)
                VantleEngine.Object.DestroyImmediate(GameRoot.RootObject);
            GameRoot.RootObject = null;
            GameRoot.Instance = null;
            CarTierTable.Instance = null;
            RaceEventDifficulty.Instance = null;
            AssetSystemManager.Instance = null;
            GameRoot root = GameRoot.GetInstance();
            root.StepsReleased = true;
            root.Initialise(true);
            longest = 0;
            slowest = "";
            for (int i = 0; i < StartupFrames; ++i)
            {
                int before = root.StepsRun;
                double ms = TimeFrame();
                if (ms > longest)
                {
                    longest = ms;
                    slowest = root.StepsRun > before ? root.Steps[root.StepsRun - 1].Name : "(no step)";
                }
            }
            if (!root.StartupComplete)
                throw new InvalidOperationException("the start-up did not finish in " + StartupFrames + " frames");
            var idle = new List<double>();
            for (int i = 0; i < IdleFrames; ++i)
                idle.Add(TimeFrame());
            idle.Sort();
            idleMedian = idle[idle.Count / 2];
        }

        // The guard is wall time, not a count of frames: these frames do not wait for a display, and the
        // loads run on the loading thread, so an optimised build passes hundreds of frames before one ends.
        private const double LoadSecondsLimit = 60.0;

        private static double TimeUntil(Func<bool> done, string what)
        {
            Stopwatch watch = Stopwatch.StartNew();
            while (!done() && watch.Elapsed.TotalSeconds < LoadSecondsLimit)
                VantleHost.Probe.RunFrames(1, Frame);
            watch.Stop();
            if (!done())
                throw new InvalidOperationException(what + " did not end in " + LoadSecondsLimit + " s");
            return watch.Elapsed.TotalMilliseconds;
        }

        // The change's frames by the phase each began in (0: the cover, 1: the intermediate level, 2: the
        // release, 3: the mode's level, 4: the level-loaded notice): milliseconds and frames.
        private static double TimeChange(GameModeState modes, double[] phases, int[] frames)
        {
            Stopwatch watch = Stopwatch.StartNew();
            while (modes.IsChanging && watch.Elapsed.TotalSeconds < LoadSecondsLimit)
            {
                int phase = Math.Max(0, Math.Min(phases.Length - 1, modes.Phase));
                double before = watch.Elapsed.TotalMilliseconds;
                VantleHost.Probe.RunFrames(1, Frame);
                phases[phase] += watch.Elapsed.TotalMilliseconds - before;
                frames[phase]++;
            }
            watch.Stop();
            if (modes.IsChanging)
                throw new InvalidOperationException("the mode change did not end in " + LoadSecondsLimit + " s");
            return watch.Elapsed.TotalMilliseconds;
        }

        // A mode change and a plain asynchronous load of the mode's level, each from the frontend level.
        private static void ModeChange(GameMode target, out double change, out double plain, double[] phases,
                                       int[] frames)
        {
            GameModeState.Instance = null;
            var host = new GameObject("ModeChangeBenchmark");
            VantleEngine.Object.DontDestroyOnLoad(host);
            GameModeState modes = host.AddComponent<GameModeState>();
            string level = target.ToString();
            string frontend = GameModeState.SecondMenuLevel;

            Application.LoadLevel(frontend);
            TimeUntil(() => Application.loadedLevelName == frontend, "the frontend load");
            modes.ChangeMode(target);
            change = TimeChange(modes, phases, frames);

            Application.LoadLevel(frontend);
            TimeUntil(() => Application.loadedLevelName == frontend, "the frontend load");
            AsyncOperation load = Application.LoadLevelAsync(level);
            plain = TimeUntil(() => load.isDone || Application.loadedLevelName == level, "the plain load");

            VantleEngine.Object.DestroyImmediate(host);
            GameModeState.Instance = null;
        }

        public static int Main(string[] args)
        {
            int rounds = 3;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            VantleHost.Probe.SetUpFrames();
            double bestLongest = double.MaxValue, bestIdle = double.MaxValue;
            string slowestStep = "";
            for (int r = 0; r < rounds; ++r)
            {
                double longest, idle;
                string slowest;
                StartUp(out longest, out idle, out slowest);
                if (longest < bestLongest)
                    slowestStep = slowest;
                bestLongest = Math.Min(bestLongest, longest);
                bestIdle = Math.Min(bestIdle, idle);
            }
            Console.WriteLine("startup longest frame   {0,10:F3} ms (step {1})", bestLongest, slowestStep);
            Console.WriteLine("idle median frame       {0,10:F3} ms", bestIdle);
            Console.WriteLine("longest / idle median   {0,10:F2} (goal within 3)", bestLongest / bestIdle);

            foreach (GameMode target in new[] { GameMode.Paddock, GameMode.Race })
            {
                double bestChange = double.MaxValue, bestPlain = double.MaxValue;
                double[] bestPhases = null;
                int[] bestFrames = null;
                for (int r = 0; r < rounds; ++r)
                {
                    double change, plain;
                    var phases = new double[5];
                    var frames = new int[5];
                    ModeChange(target, out change, out plain, phases, frames);
                    if (change < bestChange)
                    {
                        bestPhases = phases;
                        bestFrames = frames;
                    }
                    bestChange = Math.Min(bestChange, change);
                    bestPlain = Math.Min(bestPlain, plain);
                }
                string name = target.ToString().ToLowerInvariant();
                Console.WriteLine("mode change to {0,-9} {1,10:F3} ms", name, bestChange);
                Console.WriteLine("plain load of its level {0,10:F3} ms", bestPlain);
                Console.WriteLine("change / plain load     {0,10:F2} (goal within 1.5)", bestChange / bestPlain);
                Console.WriteLine("  its phases: cover {0:F1}, intermediate level {1:F1}, release {2:F1}, mode level {3:F1}, " +
                                  "loaded notice {4:F1} ms; frames {5}, {6}, {7}, {8}, {9}", bestPhases[0], bestPhases[1],
                                  bestPhases[2], bestPhases[3], bestPhases[4], bestFrames[0], bestFrames[1], bestFrames[2],
                                  bestFrames[3], bestFrames[4]);
            }
            return 0;
        }
    }
}
