// Placing a 200-row scroll list each frame against a bare loop writing 200 local positions through the
// same transform API, the bytes that placement allocates per frame, and the transforms a paged list at rest
// writes, in the player's start. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.ui.Widgets.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the best of N rounds (default 5).
using System;
using System.Diagnostics;
using VantleEngine;

namespace GameUI.Widgets.Benchmarks
{
    public static class WidgetBenchmarks
    {
        private const int kRows = 200;
        private const int kFrames = 500;

        private static double TimeList(ScrollList list)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int f = 0; f < kFrames; ++f)
                list.UpdateWidget();
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kFrames;
        }

        private static double TimeBare(Transform[] rows, float p)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int f = 0; f < kFrames; ++f)
            {
                float y = 2f - 0.1f + p;
                for (int i = 0; i < rows.Length; ++i, y -= 0.23f)
                    rows[i].localPosition = new Vector3(0f, y, 0f);
            }
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kFrames;
        }

        private static ListItem Row(string name)
        {
            return (ListItem)new GameObject(name).AddComponent(typeof(UITestRow));
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            var list = (ScrollList)new GameObject("Scroll").AddComponent(typeof(ScrollList));
            var bare = new Transform[kRows];
            for (int i = 0; i < kRows; ++i)
            {
                list.AddItem(Row("Row " + i));
                bare[i] = new GameObject("Bare " + i).transform;
            }
            list.Layout();
            list.scroll.Jump(0.5f);

            TimeList(list);
            TimeBare(bare, 0.5f);
            double placed = double.MaxValue, loop = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                placed = Math.Min(placed, TimeList(list));
                loop = Math.Min(loop, TimeBare(bare, 0.5f));
            }
            long before = GC.GetTotalMemory(false);
            for (int f = 0; f < kFrames; ++f)
                list.UpdateWidget();
            long bytes = GC.GetTotalMemory(false) - before;

            // A paged list at rest: no row's transform changes.
            var paged = (PagedList)new GameObject("Paged").AddComponent(typeof(PagedList));
            for (int i = 0; i < 10; ++i)
                paged.AddItem(Row("Paged " + i));
            paged.Layout();
            for (int f = 0; f < 10; ++f)
                paged.PlaceRows();
            // Each row nudged by less than the change test sees: a row written would lose its nudge.
            foreach (ListItem item in paged.items)
                item.transform.localPosition += new Vector3(1e-6f, 0f, 0f);
            var nudged = new float[10];
            for (int i = 0; i < 10; ++i)
                nudged[i] = paged.items[i].transform.localPosition.x;
            for (int f = 0; f < kFrames; ++f)
                paged.PlaceRows();
            int writes = 0;
            for (int i = 0; i < 10; ++i)
                if (paged.items[i].transform.localPosition.x != nudged[i])
                    ++writes;

            Console.WriteLine("scroll list of {0} rows placed: {1:F2} us a frame, bare loop: {2:F2} us, ratio {3:F2} (best of {4})",
                              kRows, placed * 1e6, loop * 1e6, placed / loop, rounds);
            Console.WriteLine("scroll list placement: {0} bytes over {1} frames", bytes, kFrames);
            Console.WriteLine("paged list at rest: {0} rows written over {1} frames", writes, kFrames);
            return 0;
        }
    }
}
