// The scroll list's clipping pass during a drag, on a list of 10 and one of 10,000 rows with the same rows
// in view: each step moves the content one unit and clips; the two parts are timed apart. Runs in the engine host:
// build/benchmarks/managed-ui-toolkit-controls [--benchmark_repetitions=N]; each figure is the best of N rounds.
using System;
using System.Diagnostics;
using VantleEngine;

namespace UIControls.Benchmarks
{
    public static class ClipItemsBenchmark
    {
        private const int kSteps = 2000;

        private static UIScrollList MakeList(string name, int rows, float x)
        {
            UIScrollList list = UIScrollList.Create(name, new Vector3(x, 0f, 0f));
            list.orientation = ScrollOrientation.Vertical;
            list.viewableArea = new Vector2(200f, 100f);
            list.positionItemsImmediately = false;
            for (int i = 0; i < rows; ++i)
            {
                UIListButton row = UIListButton.Create("Row", new Vector3(x, 400f, 0f));
                row.SetSize(100f, 20f);
                list.AddItem(row);
            }
            list.Update();
            return list;
        }

        // Drags 40 units down and back from the middle of the list, one unit a step: each step moves the
        // content (the engine carries every row with it) and then clips, each part timed on its own.
        private static void TimeDrag(UIScrollList list, out double move, out double clip)
        {
            float middle = 0.5f, unit = 1f / list.ScrollableAmount;
            var moving = new Stopwatch();
            var clipping = new Stopwatch();
            for (int s = 0; s < kSteps; ++s)
            {
                int k = s % 80;
                float position = middle + (k < 40 ? k : 80 - k) * unit;
                moving.Start();
                list.mover.transform.localPosition = new Vector3(0f, list.ScrollableAmount * position, 0f);
                moving.Stop();
                list.scrollPosition = position;
                clipping.Start();
                list.ClipItems();
                clipping.Stop();
            }
            move = moving.Elapsed.TotalSeconds;
            clip = clipping.Elapsed.TotalSeconds;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            var setUp = Stopwatch.StartNew();
            UIScrollList shortList = MakeList("Short", 10, 0f);
            Console.WriteLine("set-up of 10 rows: {0:F2} s", setUp.Elapsed.TotalSeconds);
            setUp = Stopwatch.StartNew();
            UIScrollList longList = MakeList("Long", 10000, 1000f);
            Console.WriteLine("set-up of 10,000 rows: {0:F2} s", setUp.Elapsed.TotalSeconds);
            if (shortList.visibleItems.Count != longList.visibleItems.Count)
                Console.WriteLine("warning: {0} and {1} rows in view", shortList.visibleItems.Count,
                                  longList.visibleItems.Count);
            double move, clip;
            TimeDrag(shortList, out move, out clip);
            TimeDrag(longList, out move, out clip);
            double shortClip = double.MaxValue, longClip = double.MaxValue;
            double shortMove = double.MaxValue, longMove = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                TimeDrag(shortList, out move, out clip);
                shortMove = Math.Min(shortMove, move);
                shortClip = Math.Min(shortClip, clip);
                TimeDrag(longList, out move, out clip);
                longMove = Math.Min(longMove, move);
                longClip = Math.Min(longClip, clip);
            }
            Console.WriteLine("ClipItems during a drag, {0} rows in view: 10 rows {1:F2} us, 10,000 rows {2:F2} us a step, ratio {3:F2} (best of {4})",
                              shortList.visibleItems.Count, shortClip / kSteps * 1e6, longClip / kSteps * 1e6,
                              longClip / shortClip, rounds);
            Console.WriteLine("Moving the content a step: 10 rows {0:F2} us, 10,000 rows {1:F2} us, ratio {2:F2}",
                              shortMove / kSteps * 1e6, longMove / kSteps * 1e6, longMove / shortMove);
            return 0;
        }
    }
}
