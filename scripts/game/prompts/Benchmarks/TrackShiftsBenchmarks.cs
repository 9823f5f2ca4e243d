// The race tutorial's per-frame shift tracking over a driven race's gear and speed trace: time per call and
// the bytes it allocates (none are wanted: it runs every frame of a race). Run by hand in the engine host:
// build/tests/vantle-engine-host --data build/test-bundles/lit-cube/Data \
//     build/managed-benchmarks/game.prompts.Benchmarks.exe [--benchmark_repetitions=N]
using System;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
    }
}

namespace GamePromptBenchmarks
{
    public static class TrackShiftsBenchmarks
    {
        private const int Frames = 1000000;

        // A quarter mile's trace repeated: six gears, each climbing from 0.3 to 0.95 of its rev-limit speed,
        // then back to neutral for the next run. The tip is already shown, so no pop-up is built.
        private static void Trace(int frame, out int gear, out float speed)
        {
            int step = frame % 700;
            gear = step / 100;
            float t = (step % 100) / 100f;
            speed = (0.3f + 0.65f * t) * 50f;
        }

        private static double Run(RaceTutorialController controller, out long bytes)
        {
            controller.ResetShiftTracking();
            controller.tipShown = true;
            var clock = new Stopwatch();
            long before = GC.GetAllocatedBytesForCurrentThread();
            clock.Start();
            for (int i = 0; i < Frames; ++i)
            {
                int gear;
                float speed;
                Trace(i, out gear, out speed);
                controller.TrackShifts(gear, speed, 50f);
            }
            clock.Stop();
            bytes = GC.GetAllocatedBytesForCurrentThread() - before;
            return clock.Elapsed.TotalMilliseconds * 1e6 / Frames;
        }

        public static int Main(string[] args)
        {
            int repetitions = 5;
            foreach (string a in args)
                if (a.StartsWith("--benchmark_repetitions="))
                    repetitions = int.Parse(a.Substring("--benchmark_repetitions=".Length));
            VantleHost.Probe.SetUpFrames();
            var host = new GameObject("TrackShifts");
            var controller = (RaceTutorialController)host.AddComponent(typeof(RaceTutorialController));
            double best = double.MaxValue;
            long worst = 0;
            for (int r = 0; r < repetitions; ++r)
            {
                long bytes;
                best = Math.Min(best, Run(controller, out bytes));
                worst = Math.Max(worst, bytes);
            }
            Console.WriteLine("TrackShifts per frame (best of {0}, ns): {1:F1}", repetitions, best);
            Console.WriteLine("TrackShifts over {0} frames: {1} bytes allocated (limit 0)", Frames, worst);
            return worst == 0 ? 0 : 1;
        }
    }
}
