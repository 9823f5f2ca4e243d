// The per-frame Tick of idle label-picture rows (the shipped row prefab, set up with its picture) against an
// empty script Update, each as the engine's frames call them (200 behaviours, less a frame without them),
// with the bytes they allocate. Runs in the engine host on the shipped data:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.common.Lists.Benchmarks.exe
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 5).
using System;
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

namespace GameCommon.Lists.Benchmarks
{
    public class EmptyUpdate : MonoBehaviour
    {
        public void Update()
        {
        }
    }

    public static class RowBenchmarks
    {
        private const int kBehaviours = 200;
        private const int kFrames = 200;

        // Nanoseconds a frame of the engine takes, and the bytes the frames allocate.
        private static double TimeFrames(out long allocated)
        {
            VantleHost.Probe.RunFrames(2, 1f / 60f);
            long before = GC.GetTotalMemory(false);
            Stopwatch watch = Stopwatch.StartNew();
            VantleHost.Probe.RunFrames(kFrames, 1f / 60f);
            watch.Stop();
            allocated = GC.GetTotalMemory(false) - before;
            return watch.Elapsed.TotalSeconds * 1e9 / kFrames;
        }

        private static void Enable(Behaviour[] behaviours, bool on)
        {
            foreach (Behaviour b in behaviours)
                b.enabled = on;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = Math.Max(1, int.Parse(arg.Substring("--benchmark_repetitions=".Length)));
            VantleHost.Probe.SetUpFrames();
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                VantleEngine.Object.DestroyImmediate(splash);
            var prefab = Resources.Load("ui/rows/picture") as GameObject;
            if (prefab == null)
            {
                Console.Error.WriteLine("no row prefab ui/rows/picture in the data");
                return 1;
            }
            var picture = new Texture2D(128, 128, TextureFormat.ARGB32, false);
            // Rows and empties stay in the scene throughout; only their behaviours are switched, so the base
            // frame holds the same sprites.
            var rows = new Behaviour[kBehaviours];
            var empties = new Behaviour[kBehaviours];
            for (int i = 0; i < kBehaviours; ++i)
            {
                var o = (GameObject)VantleEngine.Object.Instantiate(prefab);
                VantleEngine.Object.DontDestroyOnLoad(o);
                o.SetActiveRecursively(true);
                var row = (LabelPictureListItem)o.GetComponent(typeof(LabelPictureListItem));
                row.SetupWithTexture(i, "TIER_NAME_0", picture, 1.4f, false, false, false);
                rows[i] = row;
                var e = new GameObject("Empty " + i);
                VantleEngine.Object.DontDestroyOnLoad(e);
                empties[i] = (Behaviour)e.AddComponent(typeof(EmptyUpdate));
            }
            // The rows' first frames apply their brightness once; idle from then on.
            VantleHost.Probe.RunFrames(3, 1f / 60f);
            Enable(rows, false);
            Enable(empties, false);

            double bestBase = double.MaxValue, bestEmpty = double.MaxValue, bestRows = double.MaxValue;
            long emptyBytes = 0, rowBytes = 0, bytes;
            for (int r = 0; r < rounds; ++r)
            {
                bestBase = Math.Min(bestBase, TimeFrames(out bytes));
                Enable(empties, true);
                double t = TimeFrames(out bytes);
                if (t < bestEmpty)
                {
                    bestEmpty = t;
                    emptyBytes = bytes;
                }
                Enable(empties, false);
                Enable(rows, true);
                t = TimeFrames(out bytes);
                if (t < bestRows)
                {
                    bestRows = t;
                    rowBytes = bytes;
                }
                Enable(rows, false);
            }
            double empty = (bestEmpty - bestBase) / kBehaviours, tick = (bestRows - bestBase) / kBehaviours;
            Console.WriteLine("LabelPictureListItem Tick {0,10:F1} ns a row, {1} bytes over {2} frames of {3}", tick,
                              rowBytes, kFrames, kBehaviours);
            Console.WriteLine("empty script Update       {0,10:F1} ns a call, {1} bytes", empty, emptyBytes);
            Console.WriteLine("rows / empty              {0,10:F2} (goal within 1.5, no allocation)", tick / empty);
            return 0;
        }
    }
}
