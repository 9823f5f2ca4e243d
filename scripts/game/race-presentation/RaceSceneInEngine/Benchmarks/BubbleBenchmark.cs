// BubbleManager.Show of a two-line hint (the prefab instantiated, its pieces mirrored and laid out around the
// measured text, merged into two layers) against instantiating the bubble prefab alone, each destroyed at once,
// in the player's start on the shipped data. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.race-presentation.RaceSceneInEngine.Benchmarks.exe
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 5).
using System;
using System.Diagnostics;
using VantleEngine;

namespace RaceScene.Benchmarks
{
    public static class BubbleBenchmark
    {
        private const int kBubbles = 100;
        private const string kText = "Launch when\nthe lights go green";

        private static double TimeShow(BubbleManager manager)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kBubbles; ++i)
            {
                BubbleMessage bubble = manager.Show(kText, true, 0f, 0f, 0f, false, 0.5f, 0.16f);
                VantleEngine.Object.DestroyImmediate(bubble.transform.parent.gameObject);
            }
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kBubbles;
        }

        private static double TimeInstantiate(GameObject prefab)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kBubbles; ++i)
                VantleEngine.Object.DestroyImmediate(
                    VantleEngine.Object.Instantiate(prefab, Vector3.zero, Quaternion.identity));
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kBubbles;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            // The game's start-up always brings the UI manager; this level has none, and without one every text's
            // and sprite's start searches all objects for it, which the game never pays.
            if (!UIManager.Exists())
                new GameObject("UI Manager").AddComponent(typeof(UIManager));
            BubbleManager manager = BubbleManager.Create();
            var prefab = Resources.Load(BubbleManager.PrefabResource) as GameObject;
            if (prefab == null)
            {
                Console.WriteLine("the shipped data has no bubble prefab '" + BubbleManager.PrefabResource + "'");
                return 1;
            }
            TimeShow(manager);
            TimeInstantiate(prefab);
            double show = double.MaxValue, instantiate = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                show = Math.Min(show, TimeShow(manager));
                instantiate = Math.Min(instantiate, TimeInstantiate(prefab));
            }
            Console.WriteLine("BubbleManager.Show: {0:F1} us, the prefab's Instantiate alone: {1:F1} us, {2:F2}x (goal " +
                                  "within 3x; best of {3})",
                              show * 1e6, instantiate * 1e6, show / instantiate, rounds);
            return 0;
        }
    }
}
