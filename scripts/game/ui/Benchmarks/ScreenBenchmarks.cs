// A screen switch to a 50-sprite screen against Instantiate plus DestroyImmediate of the same screen, a
// pooled get and return against a fresh instance made and destroyed, and the bytes GestureInput's frame
// allocates with five touches, in the player's start. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.ui.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the best of N rounds (default 5).
using System;
using System.Collections.Generic;
using System.Diagnostics;
using VantleEngine;

namespace GameUI.Benchmarks
{
    public class BenchScreen : MenuPanel
    {
        public override ScreenID GetID() { return ScreenID.Screen05; }
    }

    public class BenchNavigator : ScreenNavigator
    {
        public GameObject prefab;
        public override GameObject GetScreenPrefab(ScreenID id) { return prefab; }
    }

    public static class ScreenBenchmarks
    {
        private const int kSwitches = 10;
        private const int kPooled = 2000;
        private const int kFresh = 200;
        private const int kGestureFrames = 2000;

        // A screen of 50 sprites on the lit cube's shader-less sprite material.
        private static GameObject Screen50()
        {
            var root = new GameObject("Bench Screen");
            root.AddComponent(typeof(BenchScreen));
            for (int i = 0; i < 50; ++i)
            {
                var child = new GameObject("Sprite " + i);
                child.transform.parent = root.transform;
                child.transform.localPosition = new Vector3(i * 0.05f, 0f, 0f);
                child.AddComponent(typeof(MeshFilter));
                child.AddComponent(typeof(MeshRenderer));
                var sprite = (RegionSprite)child.AddComponent(typeof(RegionSprite));
                sprite.Setup(0.1f, 0.1f, new Vector2(0f, 15f), new Vector2(16f, 16f));
            }
            return root;
        }

        private static double TimeSwitches(BenchNavigator navigator)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kSwitches; ++i)
            {
                navigator.ReplaceTop(ScreenID.Screen05);
                navigator.ApplyPendingTransition();
            }
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kSwitches;
        }

        private static double TimeInstantiate(GameObject prefab)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kSwitches; ++i)
                VantleEngine.Object.DestroyImmediate(VantleEngine.Object.Instantiate(prefab));
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kSwitches;
        }

        private static double TimePooled(UIObjectPool pool)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kPooled; ++i)
                pool.Return(pool.Get("bench/row", false));
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kPooled;
        }

        private static double TimeFresh(GameObject row)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kFresh; ++i)
                VantleEngine.Object.DestroyImmediate(VantleEngine.Object.Instantiate(row));
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kFresh;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            // The navigator first: it removes screens present when it wakes.
            var navigator = (BenchNavigator)new GameObject("Navigator").AddComponent(typeof(BenchNavigator));
            GameObject prefab = Screen50();
            navigator.prefab = prefab;

            // A pool entry holding five rows of a kind.
            var row = new GameObject("Bench Row");
            row.AddComponent(typeof(UITestRow));
            var poolObject = new GameObject("Pool");
            var pool = (UIObjectPool)poolObject.AddComponent(typeof(UIObjectPool));
            var entryObject = new GameObject("Rows");
            entryObject.transform.parent = poolObject.transform;
            var entry = (UIObjectPoolEntry)entryObject.AddComponent(typeof(UIObjectPoolEntry));
            entry.resourceName = "bench/row";
            pool.Init();
            for (int i = 0; i < entry.prewarmCount; ++i)
            {
                var copy = (GameObject)VantleEngine.Object.Instantiate(row);
                copy.transform.parent = entryObject.transform;
                copy.SetActiveRecursively(false);
                entry.free.Push(copy);
            }

            // Five touches a frame, moving; arrays made once.
            var input = (GestureInput)new GameObject("Gestures").AddComponent(typeof(GestureInput));
            var dispatcher = (TouchDispatcher)input.gameObject.AddComponent(typeof(TouchDispatcher));
            input.Register();
            dispatcher.Register();
            input.gesturesEnabled = true;
            var fingers = new[] { 0, 1, 2, 3, 4 };
            var at = new Vector2[5];
            var phases = new int[5];

            TimeSwitches(navigator);
            TimeInstantiate(prefab);
            TimePooled(pool);
            TimeFresh(row);
            double switches = double.MaxValue, instantiate = double.MaxValue, pooled = double.MaxValue;
            double fresh = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                switches = Math.Min(switches, TimeSwitches(navigator));
                instantiate = Math.Min(instantiate, TimeInstantiate(prefab));
                pooled = Math.Min(pooled, TimePooled(pool));
                fresh = Math.Min(fresh, TimeFresh(row));
            }

            for (int i = 0; i < 5; ++i)
                at[i] = new Vector2(100f * i, 100f);
            input.GetTracker().UpdateWith(fingers, at, phases, 5, 0.02f);
            for (int i = 0; i < 5; ++i)
                phases[i] = 1;
            // Warm: the first frames compile their methods.
            for (int f = 0; f < 100; ++f)
            {
                input.GetTracker().UpdateWith(fingers, at, phases, 5, 0.02f);
                input.AfterTracking();
                input.Update();
            }
            long before = GC.GetTotalMemory(false);
            for (int f = 0; f < kGestureFrames; ++f)
            {
                for (int i = 0; i < 5; ++i)
                    at[i].x += 1f;
                input.GetTracker().UpdateWith(fingers, at, phases, 5, 0.02f);
                input.AfterTracking();
            }
            long gestureBytes = GC.GetTotalMemory(false) - before;
            before = GC.GetTotalMemory(false);
            for (int f = 0; f < kGestureFrames; ++f)
                input.Update();
            long updateBytes = GC.GetTotalMemory(false) - before;

            Console.WriteLine("screen switch to a 50-sprite screen: {0:F1} us, Instantiate + DestroyImmediate: {1:F1} us, " +
                              "ratio {2:F2} (best of {3})", switches * 1e6, instantiate * 1e6, switches / instantiate, rounds);
            Console.WriteLine("pooled get and return: {0:F2} us, fresh instance: {1:F2} us, {2:F1}x faster (best of {3})",
                              pooled * 1e6, fresh * 1e6, fresh / pooled, rounds);
            Console.WriteLine("GestureInput frames with five touches: {0} bytes over {1} frames; Update on the engine's " +
                              "touches: {2} bytes", gestureBytes, kGestureFrames, updateBytes);
            return 0;
        }
    }
}
