// The race-event list's tier pages: TierPageSet.Build (the strip's five pages, their edges and lock overlays made
// from the shipped prefabs) against decoding the five page pictures alone (Texture2D.LoadImage, the engine's
// libpng path, of Content/ui/eventlist/TierPage1-5.png read beforehand), and a tier change (ShowTier on the shipped
// screen 2 prefab) against Build, in the player's start on the shipped data. Run with PopupBenchmarks (same
// executable) from the source root, or with VANTLE_SOURCE_DIR naming it. Each figure is the median of 20, best of
// N rounds; the goals are Build within 1.5x of the decoding and a tier change at least 10x cheaper than Build.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using VantleEngine;

namespace GameScreens.Benchmarks
{
    public static class TierPageBenchmarks
    {
        private const int Samples = 20;
        private const float Frame = 1f / 60f;

        private static double Median(List<double> values)
        {
            values.Sort();
            return values[values.Count / 2];
        }

        private static double TimeBuild()
        {
            var times = new List<double>();
            for (int i = 0; i < Samples; ++i)
            {
                TierPageSet.Destroy();
                VantleHost.Probe.RunFrames(1, Frame);
                Stopwatch watch = Stopwatch.StartNew();
                TierPageSet.Build();
                watch.Stop();
                if (TierPageSet.GetRoot() == null)
                    throw new InvalidOperationException("the tier pages were not built");
                times.Add(watch.Elapsed.TotalMilliseconds);
            }
            return Median(times);
        }

        private static double TimeDecode(List<byte[]> pictures)
        {
            var times = new List<double>();
            var textures = new List<Texture2D>();
            for (int i = 0; i < Samples; ++i)
            {
                textures.Clear();
                for (int p = 0; p < pictures.Count; ++p)
                    textures.Add(new Texture2D(2, 2));
                Stopwatch watch = Stopwatch.StartNew();
                for (int p = 0; p < pictures.Count; ++p)
                    if (!textures[p].LoadImage(pictures[p]))
                        throw new InvalidOperationException("page picture " + (p + 1) + " was not decoded");
                watch.Stop();
                times.Add(watch.Elapsed.TotalMilliseconds);
                foreach (Texture2D t in textures)
                    VantleEngine.Object.DestroyImmediate(t);
            }
            return Median(times);
        }

        private static double TimeTierChange(RaceEventListPanel panel)
        {
            var times = new List<double>();
            for (int i = 0; i < Samples; ++i)
            {
                Stopwatch watch = Stopwatch.StartNew();
                panel.ShowTier(i % 2);
                watch.Stop();
                times.Add(watch.Elapsed.TotalMilliseconds);
                VantleHost.Probe.RunFrames(1, Frame);
            }
            return Median(times);
        }

        // Where a tier change's time goes: the board's clearing and tiles, the card's layout, the focus, the card.
        private static void BreakDown(RaceEventListPanel panel)
        {
            var parts = new[] { new List<double>(), new List<double>(), new List<double>(), new List<double>(), new List<double>() };
            for (int i = 0; i < Samples; ++i)
            {
                int tier = i % 2;
                RaceEventListPanel.currentTier = tier;
                Stopwatch watch = Stopwatch.StartNew();
                panel.layout.Clear(false);
                parts[0].Add(watch.Elapsed.TotalMilliseconds);
                watch = Stopwatch.StartNew();
                panel.layout.ShowTier(tier);
                panel.layout.CreateDefaultCounterTile();
                parts[1].Add(watch.Elapsed.TotalMilliseconds);
                watch = Stopwatch.StartNew();
                panel.LayoutMap(tier);
                parts[2].Add(watch.Elapsed.TotalMilliseconds);
                watch = Stopwatch.StartNew();
                panel.RestoreFocus();
                parts[3].Add(watch.Elapsed.TotalMilliseconds);
                watch = Stopwatch.StartNew();
                panel.GetMap().ShowImmediately();
                parts[4].Add(watch.Elapsed.TotalMilliseconds);
                VantleHost.Probe.RunFrames(1, Frame);
            }
            Console.WriteLine("  of which board clear {0:F3}, board tiles {1:F3}, card layout {2:F3}, focus {3:F3}, card {4:F3} ms",
                              Median(parts[0]), Median(parts[1]), Median(parts[2]), Median(parts[3]), Median(parts[4]));
        }

        private static List<byte[]> ReadPictures()
        {
            string root = Environment.GetEnvironmentVariable("VANTLE_SOURCE_DIR");
            if (string.IsNullOrEmpty(root))
                root = Directory.GetCurrentDirectory();
            var pictures = new List<byte[]>();
            for (int p = 1; p <= TierPageSet.PageCount; ++p)
            {
                string path = Path.Combine(root, Path.Combine("Content", Path.Combine("ui",
                                           Path.Combine("eventlist", "TierPage" + p + ".png"))));
                if (!File.Exists(path))
                    throw new InvalidOperationException("no page picture " + path + " (run from the source root)");
                pictures.Add(File.ReadAllBytes(path));
            }
            return pictures;
        }

        public static void Run(int rounds)
        {
            for (int i = 0; i < 600 && !(RaceEventRegistry.Instance.Tiers != null && CompletedEvents.CurrentProfile() != null); i++)
                VantleHost.Probe.RunFrames(1, Frame);
            List<byte[]> pictures = ReadPictures();
            var prefab = Resources.Load("ui/screens/screen02_prefab") as GameObject;
            if (prefab == null)
                throw new InvalidOperationException("no screen 2 prefab");
            var o = (GameObject)VantleEngine.Object.Instantiate(prefab);
            var panel = o.GetComponent<RaceEventListPanel>();
            panel.OnShown(false);
            // One of each first, so that none pays for the first load of its resources.
            TimeTierChange(panel);
            panel.DestroySpawned();
            TimeBuild();
            TimeDecode(pictures);
            double build = double.MaxValue, decode = double.MaxValue, change = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                build = Math.Min(build, TimeBuild());
                decode = Math.Min(decode, TimeDecode(pictures));
            }
            panel.OnShown(false);
            for (int r = 0; r < rounds; ++r)
                change = Math.Min(change, TimeTierChange(panel));
            Console.WriteLine("tier change (ShowTier)      {0,10:F3} ms", change);
            BreakDown(panel);
            panel.DestroySpawned();
            VantleEngine.Object.DestroyImmediate(o);
            Console.WriteLine("TierPageSet.Build           {0,10:F3} ms", build);
            Console.WriteLine("five page PNGs decoded      {0,10:F3} ms", decode);
            Console.WriteLine("build / decode              {0,10:F2} (goal within 1.5)", build / decode);
            Console.WriteLine("build / tier change         {0,10:F2} (goal at least 10)", build / change);
        }
    }
}
