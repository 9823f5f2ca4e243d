// The race-event list's tier pages: TierPageSet.Build (the strip's five pages, their edges and lock overlays made
// from the shipped prefabs) as a menu start pays it, with the page pictures loaded again, against decoding the
// five page pictures (Content/ui/eventlist/TierPage1-5.png, read beforehand) with libpng alone, and a tier change
// (ShowTier on the shipped screen 2 prefab) against that build, in the player's start on the shipped data. For
// comparison also the build with the pictures still loaded and the engine's Texture2D.LoadImage of the pictures,
// with and without mip levels. Run with PopupBenchmarks (same executable) from the source root, or with
// VANTLE_SOURCE_DIR naming it. Each figure is the median of 20, best of N rounds; the goals are the build within
// 1.5x of libpng's decoding and a tier change at least 10x cheaper than the build.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.InteropServices;
using VantleEngine;

namespace GameScreens.Benchmarks
{
    public static class TierPageBenchmarks
    {
        private const int Samples = 20;
        private const float Frame = 1f / 60f;

        // libpng's simplified reading API (the library the engine links). libpng keeps the image record's address
        // between the two calls, so the record lives in native memory: a pointer, then seven 32-bit fields and a
        // 64-byte message.
        private const string Libpng = "libpng16.so.16";
        private const int PngImageSize = 104, PngVersionAt = 8, PngWidthAt = 12, PngHeightAt = 16, PngFormatAt = 20;
        private const int PngImageVersion = 1, PngFormatRgb = 2;

        [DllImport(Libpng)]
        private static extern int png_image_begin_read_from_memory(IntPtr image, byte[] memory, UIntPtr size);
        [DllImport(Libpng)]
        private static extern int png_image_finish_read(IntPtr image, IntPtr background, byte[] buffer, int rowStride,
                                                        IntPtr colormap);
        [DllImport(Libpng)]
        private static extern void png_image_free(IntPtr image);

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

        // The build as a menu start pays it: the pages' pictures are not in memory (the race's level change
        // released them), so the build loads them again.
        private static double TimeColdBuild()
        {
            var times = new List<double>();
            for (int i = 0; i < Samples; ++i)
            {
                TierPageSet.Destroy();
                VantleHost.Probe.RunFrames(1, Frame);
                AsyncOperation unload = Resources.UnloadUnusedAssets();
                for (int f = 0; f < 100 && !unload.isDone; ++f)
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

        // Where the cold build's time goes: loading the five page prefabs with their pictures again, against the
        // rest of the build once they are loaded.
        private static void BreakDownColdBuild()
        {
            var loads = new List<double>();
            var rest = new List<double>();
            var held = new List<VantleEngine.Object>();
            for (int i = 0; i < Samples; ++i)
            {
                held.Clear();
                TierPageSet.Destroy();
                VantleHost.Probe.RunFrames(1, Frame);
                AsyncOperation unload = Resources.UnloadUnusedAssets();
                for (int f = 0; f < 100 && !unload.isDone; ++f)
                    VantleHost.Probe.RunFrames(1, Frame);
                Stopwatch watch = Stopwatch.StartNew();
                for (int p = 1; p <= TierPageSet.PageCount; ++p)
                    held.Add(Resources.Load(string.Format(TierPageSet.PagePrefabPattern, p)));
                loads.Add(watch.Elapsed.TotalMilliseconds);
                watch = Stopwatch.StartNew();
                TierPageSet.Build();
                rest.Add(watch.Elapsed.TotalMilliseconds);
            }
            Console.WriteLine("  of which the five page prefabs loaded {0:F3} ms, the rest of the build {1:F3} ms",
                              Median(loads), Median(rest));
        }

        private static double TimeDecode(List<byte[]> pictures, bool mipmaps)
        {
            var times = new List<double>();
            var textures = new List<Texture2D>();
            for (int i = 0; i < Samples; ++i)
            {
                textures.Clear();
                for (int p = 0; p < pictures.Count; ++p)
                    textures.Add(new Texture2D(2, 2, TextureFormat.RGB24, mipmaps));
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

        // The five pictures decoded by libpng alone into buffers of three bytes a pixel.
        private static double TimeLibpng(List<byte[]> pictures)
        {
            var buffers = new List<byte[]>();
            foreach (byte[] picture in pictures)
                buffers.Add(null);
            IntPtr image = Marshal.AllocHGlobal(PngImageSize);
            var times = new List<double>();
            try
            {
                for (int i = 0; i < Samples; ++i)
                {
                    Stopwatch watch = Stopwatch.StartNew();
                    for (int p = 0; p < pictures.Count; ++p)
                    {
                        for (int b = 0; b < PngImageSize; b += 4)
                            Marshal.WriteInt32(image, b, 0);
                        Marshal.WriteInt32(image, PngVersionAt, PngImageVersion);
                        if (png_image_begin_read_from_memory(image, pictures[p], new UIntPtr((uint)pictures[p].Length)) == 0)
                            throw new InvalidOperationException("libpng cannot read page picture " + (p + 1));
                        Marshal.WriteInt32(image, PngFormatAt, PngFormatRgb);
                        int size = Marshal.ReadInt32(image, PngWidthAt) * Marshal.ReadInt32(image, PngHeightAt) * 3;
                        if (buffers[p] == null || buffers[p].Length < size)
                            buffers[p] = new byte[size];
                        if (png_image_finish_read(image, IntPtr.Zero, buffers[p], 0, IntPtr.Zero) == 0)
                        {
                            png_image_free(image);
                            throw new InvalidOperationException("libpng cannot decode page picture " + (p + 1));
                        }
                    }
                    watch.Stop();
                    times.Add(watch.Elapsed.TotalMilliseconds);
                }
            }
            finally
            {
                Marshal.FreeHGlobal(image);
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
            TimeDecode(pictures, false);
            TimeLibpng(pictures);
            double build = double.MaxValue, cold = double.MaxValue, libpng = double.MaxValue, decode = double.MaxValue,
                   decodeMips = double.MaxValue, change = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                build = Math.Min(build, TimeBuild());
                cold = Math.Min(cold, TimeColdBuild());
                libpng = Math.Min(libpng, TimeLibpng(pictures));
                decode = Math.Min(decode, TimeDecode(pictures, false));
                decodeMips = Math.Min(decodeMips, TimeDecode(pictures, true));
            }
            panel.OnShown(false);
            for (int r = 0; r < rounds; ++r)
                change = Math.Min(change, TimeTierChange(panel));
            Console.WriteLine("tier change (ShowTier)      {0,10:F3} ms", change);
            BreakDown(panel);
            panel.DestroySpawned();
            VantleEngine.Object.DestroyImmediate(o);
            Console.WriteLine("TierPageSet.Build, cold     {0,10:F3} ms", cold);
            BreakDownColdBuild();
            Console.WriteLine("TierPageSet.Build, warm     {0,10:F3} ms", build);
            Console.WriteLine("five page PNGs, libpng alone{0,10:F3} ms", libpng);
            Console.WriteLine("  LoadImage, no mip levels  {0,10:F3} ms", decode);
            Console.WriteLine("  LoadImage, mip levels     {0,10:F3} ms", decodeMips);
            Console.WriteLine("cold build / libpng         {0,10:F2} (goal within 1.5)", cold / libpng);
            Console.WriteLine("cold build / LoadImage      {0,10:F2}", cold / decode);
            Console.WriteLine("cold build / tier change    {0,10:F2} (goal at least 10)", cold / change);
            Console.WriteLine("warm build / tier change    {0,10:F2}", build / change);
        }
    }
}
