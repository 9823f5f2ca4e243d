// A thumbnail capture of the sample car (pose, the 2s x 2s render, the 2:1 reduction, the read-back, the
// picture queued for the file writer, which makes and writes its PNG, the pose undone) against the studio
// camera's render of the posed car into the same 2s x 2s texture alone. Run by hand in the engine host on the
// dressing bundle:
// build/tests/vantle-engine-host --graphics --data build/test-bundles/dressing/Data \
//     build/managed-benchmarks/game.common.Showroom.Benchmarks.exe [--benchmark_repetitions=N]
// each figure is the best of N rounds (default 5) of the mean over 20 calls.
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
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace GameCommon.Showroom.Benchmarks
{
    internal static class Program
    {
        private const int Calls = 20;

        private static double Mean(Action action)
        {
            action();
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < Calls; ++i)
                action();
            watch.Stop();
            return watch.Elapsed.TotalMilliseconds / Calls;
        }

        private static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
            {
                const string prefix = "--benchmark_repetitions=";
                if (arg.StartsWith(prefix, StringComparison.Ordinal))
                    rounds = Math.Max(1, int.Parse(arg.Substring(prefix.Length)));
            }
            VantleHost.Probe.SetUpFrames();
            GameObject preview = GameObject.Find("Preview");
            if (preview != null)
                VantleEngine.Object.DestroyImmediate(preview);
            VantleHost.Probe.RunFrames(2, 0.02f);
            foreach (CarThumbnailPreview walker in VantleEngine.Object.FindObjectsOfType(typeof(CarThumbnailPreview)))
                VantleEngine.Object.DestroyImmediate(walker);
            ThumbnailCache cache = ThumbnailCache.Instance;
            GameObject car = null;
            bool failed = false;
            var request = new CarAssetRequest("sample", BundleSlot.Slot1, BundleSlot.Slot3, cache.gameObject);
            request.Start((key, model, decal) => car = model, key => failed = true);
            // The loader's thread works on the real clock: an optimised build runs many frames before it is done.
            for (Stopwatch wait = Stopwatch.StartNew(); wait.Elapsed.TotalSeconds < 60 && car == null && !failed;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            if (car == null)
            {
                Console.WriteLine(failed ? "the sample car's bundle failed to load" : "the sample car did not load in 60 s");
                return 1;
            }
            VantleHost.Probe.RunFrames(2, 0.02f);
            var record = new CarGarageInstance();
            record.CarKey = "sample";
            record.Plate = new NumberPlate("VNT 42", Color.white, Color.black, Color.black);
            Texture plate = PlateRenderer.Instance.Render(record.Plate);
            int s = ThumbnailCache.imageSize;
            double bestCapture = double.MaxValue, bestRender = double.MaxValue, bestDrawn = double.MaxValue;
            var pixel = new Texture2D(1, 1, TextureFormat.ARGB32, false);
            for (int round = 0; round < rounds; ++round)
            {
                bestCapture = Math.Min(bestCapture, Mean(() => cache.Capture(record, car, plate,
                                                                               texture => VantleEngine.Object.DestroyImmediate(texture))));
                var pose = car.AddComponent<ThumbnailPose>();
                pose.Setup(car.GetComponent<CarAppearance>());
                RenderTexture large = RenderTexture.GetTemporary(2 * s, 2 * s, 1, RenderTextureFormat.ARGB32);
                bestRender = Math.Min(bestRender, Mean(() =>
                {
                    cache.captureCamera.targetTexture = large;
                    cache.captureCamera.Render();
                    cache.captureCamera.targetTexture = null;
                }));
                // The software renderer draws when the pixels are needed: one pixel read back finishes the drawing.
                bestDrawn = Math.Min(bestDrawn, Mean(() =>
                {
                    cache.captureCamera.targetTexture = large;
                    cache.captureCamera.Render();
                    cache.captureCamera.targetTexture = null;
                    RenderTexture.active = large;
                    pixel.ReadPixels(new Rect(0, 0, 1, 1), 0, 0);
                    RenderTexture.active = null;
                }));
                RenderTexture.ReleaseTemporary(large);
                VantleEngine.Object.DestroyImmediate(pose);
            }
            // The parts below draw the posed car, as the capture does.
            var studioPose = car.AddComponent<ThumbnailPose>();
            studioPose.Setup(car.GetComponent<CarAppearance>());
            // Where a capture's time goes: the render with its reduction and read-back, the PNG encoding, the write.
            var picture = new Texture2D(s, s, TextureFormat.ARGB32, false);
            double readBack = Mean(() =>
            {
                RenderTexture big = RenderTexture.GetTemporary(2 * s, 2 * s, 1, RenderTextureFormat.ARGB32);
                cache.captureCamera.targetTexture = big;
                cache.captureCamera.Render();
                cache.captureCamera.targetTexture = null;
                RenderTexture small = RenderTexture.GetTemporary(s, s, 0, RenderTextureFormat.ARGB32);
                Graphics.Blit(big, small);
                RenderTexture.active = small;
                picture.ReadPixels(new Rect(0, 0, s, s), 0, 0);
                picture.Apply(false, false);
                RenderTexture.active = null;
                RenderTexture.ReleaseTemporary(big);
                RenderTexture.ReleaseTemporary(small);
            });
            byte[] png = null;
            double encode = Mean(() => png = picture.EncodeToPNG());
            double write = Mean(() =>
            {
                FileUtils.WriteBytes("Thumbnails/bench.png", png);
                FileUtils.FinishWrites();
            });
            double queued = Mean(() => FileUtils.QueueCachePicture("Thumbnails/bench.png", picture));
            double cacheWrite = Mean(() =>
            {
                FileUtils.QueueCachePicture("Thumbnails/bench.png", picture);
                FileUtils.WaitForWritesTo(FileUtils.GetPath("Thumbnails/bench.png"));
            });
            CarAppearance look = car.GetComponent<CarAppearance>();
            double posing = Mean(() =>
            {
                var p = car.AddComponent<ThumbnailPose>();
                p.Setup(look);
                VantleEngine.Object.DestroyImmediate(p);
            });
            double dressing = Mean(() =>
            {
                look.SetVariant(0);
                look.ApplyDecals(look.decalRoot, true);
                look.SetMaterialTexture(plate);
            });
            double renderDone = Mean(() =>
            {
                RenderTexture big = RenderTexture.GetTemporary(2 * s, 2 * s, 1, RenderTextureFormat.ARGB32);
                cache.captureCamera.targetTexture = big;
                cache.captureCamera.Render();
                cache.captureCamera.targetTexture = null;
                RenderTexture.active = big;
                pixel.ReadPixels(new Rect(0, 0, 1, 1), 0, 0);
                RenderTexture.active = null;
                RenderTexture.ReleaseTemporary(big);
            });
            RenderTexture bigKept = RenderTexture.GetTemporary(2 * s, 2 * s, 1, RenderTextureFormat.ARGB32);
            RenderTexture smallKept = RenderTexture.GetTemporary(s, s, 0, RenderTextureFormat.ARGB32);
            double blit = Mean(() =>
            {
                Graphics.Blit(bigKept, smallKept);
                RenderTexture.active = smallKept;
                pixel.ReadPixels(new Rect(0, 0, 1, 1), 0, 0);
                RenderTexture.active = null;
            });
            double read = Mean(() =>
            {
                RenderTexture.active = smallKept;
                picture.ReadPixels(new Rect(0, 0, s, s), 0, 0);
                RenderTexture.active = null;
            });
            double apply = Mean(() => picture.Apply(false, false));
            RenderTexture.ReleaseTemporary(bigKept);
            RenderTexture.ReleaseTemporary(smallKept);
            VantleEngine.Object.DestroyImmediate(studioPose);
            Console.WriteLine("  blit 2:1                  {0,10:F3} ms", blit);
            Console.WriteLine("  read back                 {0,10:F3} ms", read);
            Console.WriteLine("  apply                     {0,10:F3} ms", apply);
            Console.WriteLine("  pose and unpose           {0,10:F3} ms", posing);
            Console.WriteLine("  paint, decals, plate      {0,10:F3} ms", dressing);
            Console.WriteLine("  render, reduce, read back {0,10:F3} ms", readBack);
            Console.WriteLine("  PNG encoding              {0,10:F3} ms", encode);
            Console.WriteLine("  PNG write (synced)        {0,10:F3} ms", write);
            Console.WriteLine("  PNG queued (the capture's) {0,9:F3} ms", queued);
            Console.WriteLine("  PNG made and written      {0,10:F3} ms (on the writer thread, waited for)", cacheWrite);
            Console.WriteLine("thumbnail capture ({0} px)  {1,10:F3} ms", s, bestCapture);
            Console.WriteLine("studio render alone ({0} px) {1,10:F3} ms", 2 * s, bestRender);
            Console.WriteLine("capture / render alone    {0,10:F2} (goal within 1.5)", bestCapture / bestRender);
            Console.WriteLine("  render, drawn out         {0,10:F3} ms", renderDone);
            Console.WriteLine("studio render, drawn out  {0,10:F3} ms (one pixel read back: the drawing finished)", bestDrawn);
            Console.WriteLine("capture / drawn-out render {0,9:F2}", bestCapture / bestDrawn);
            return 0;
        }
    }
}
