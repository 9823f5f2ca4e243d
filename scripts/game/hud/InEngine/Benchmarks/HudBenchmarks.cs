// The race HUD's per-frame work over a driven quarter mile against frames whose values do not change (and
// what those allocate), and the tachometer's set-up with its three merges against instantiating the same
// pieces unmerged; on the HUD test bundle's race level. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics --data build/test-bundles/race-hud/Data \
//     build/managed-benchmarks/game.hud.InEngine.Benchmarks.exe [--benchmark_repetitions=N]
using System;
using System.Collections.Generic;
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

namespace RaceHudBenchmarks
{
    public static class HudBenchmarks
    {
        private const float Step = 0.02f;

        // Every behaviour of the HUD that works each frame, in the order the engine would run them.
        private static Action FrameOf(RaceHud hud)
        {
            var steps = new List<Action>();
            steps.Add(hud.Update);
            steps.Add(hud.speedReadout.Update);
            steps.Add(hud.gearReadout.Update);
            steps.Add(hud.valueReadout.Update);
            steps.Add(hud.tachometer.Update);
            steps.Add(hud.drivelineIndicator.Update);
            steps.Add(hud.auxFrameGauge.Update);
            steps.Add(hud.auxShaderGauge.Update);
            foreach (ShiftLightBar bar in new[] { hud.mainShiftLights, hud.compactShiftLights })
            {
                steps.Add(bar.Update);
                foreach (ShiftLightSegment lamp in bar.lamps)
                    steps.Add(lamp.Update);
            }
            steps.Add(hud.progressBar.Update);
            steps.Add(hud.shiftFeedback.Update);
            steps.Add(hud.revRegionMessage.Update);
            steps.Add(hud.countdown.Update);
            steps.Add(hud.pieceGrid.Update);
            Action[] all = steps.ToArray();
            lastSteps = all;
            return () =>
            {
                for (int i = 0; i < all.Length; ++i)
                    all[i]();
            };
        }

        private static Action[] lastSteps;

        // Bytes each per-frame step allocates over 100 unchanged frames; only steps that allocate are named.
        private static void ReportAllocatingSteps()
        {
            foreach (Action step in lastSteps)
            {
                step();
                long before = GC.GetAllocatedBytesForCurrentThread();
                for (int i = 0; i < 100; ++i)
                    step();
                long bytes = GC.GetAllocatedBytesForCurrentThread() - before;
                if (bytes > 0)
                    Console.WriteLine("  allocates {0} bytes in 100 frames: {1}.{2}", bytes,
                                      step.Target != null ? step.Target.GetType().Name : "?", step.Method.Name);
            }
        }

        private static double Median(List<double> values)
        {
            values.Sort();
            return values[values.Count / 2];
        }

        private static HudTestDriver PlaceDrivenCar()
        {
            VantleHost.Probe.RunFrames(1, Step);
            HudTestDriver driver = VantleEngine.Object.FindObjectOfType(typeof(HudTestDriver)) as HudTestDriver;
            if (driver == null)
                throw new InvalidOperationException("the HUD test level has no driver");
            driver.Mode = "drive";
            for (int i = 0; i < 300 && (driver.Car == null || RaceHud.instance == null); ++i)
                VantleHost.Probe.RunFrames(1, Step);
            if (driver.Car == null || RaceHud.instance == null)
                throw new InvalidOperationException("the driver placed no car with a HUD");
            return driver;
        }

        private static void FrameWork(HudTestDriver driver, out double driven, out double unchanged, out long bytes)
        {
            RaceHud hud = RaceHud.instance;
            Action frame = FrameOf(hud);
            frame();
            var drivenTimes = new List<double>();
            for (int i = 0; i < 600 && driver.Car.Distance < RaceSetup.QuarterMile; ++i)
            {
                VantleHost.Probe.RunFrames(1, Step);
                Stopwatch watch = Stopwatch.StartNew();
                frame();
                drivenTimes.Add(watch.Elapsed.TotalMilliseconds * 1000.0);
            }
            frame();
            var stillTimes = new List<double>(600);
            Stopwatch still = new Stopwatch();
            for (int i = 0; i < 600; ++i)
            {
                still.Reset();
                still.Start();
                frame();
                still.Stop();
                stillTimes.Add(still.Elapsed.TotalMilliseconds * 1000.0);
            }
            long before = GC.GetAllocatedBytesForCurrentThread();
            for (int i = 0; i < 600; ++i)
                frame();
            bytes = GC.GetAllocatedBytesForCurrentThread() - before;
            driven = Median(drivenTimes);
            unchanged = Median(stillTimes);
        }

        // The same pieces as the set-up makes, placed and filled but not merged; removed afterwards.
        private static double Unmerged(Tachometer t)
        {
            Stopwatch watch = Stopwatch.StartNew();
            int ticks = t.TickCount();
            var made = new List<GameObject>();
            var parent = new GameObject("Unmerged");
            parent.transform.parent = t.transform;
            int number = 0;
            for (int j = 0; j < ticks; ++j)
            {
                float angle = t.TickAngle(j);
                bool major = j % t.ticksPerThousand == 0;
                if (major && number <= t.numberCount)
                {
                    GameObject n = Place(t.numberPrefab, parent.transform, Tachometer.DialPoint(angle, t.numberRadius));
                    ((SpriteText)n.GetComponent(typeof(SpriteText))).SetText(number.ToString());
                    number++;
                    made.Add(n);
                }
                GameObject tick = Place(major ? t.majorTickPrefab : t.minorTickPrefab, parent.transform,
                                        Tachometer.DialPoint(angle, t.tickRadius));
                tick.transform.localRotation = Quaternion.Euler(0f, 0f, 180f - angle);
                made.Add(tick);
            }
            int quads = (int)(t.scaleThousands * t.ticksPerThousand * t.bandDensity);
            int first = (int)((t.revLimit - t.bandExtent) / 1000f * t.ticksPerThousand * t.bandDensity) - 1;
            float step = t.sweepAngle / quads;
            for (int i = Math.Max(first, 0); i < quads; ++i)
            {
                GameObject q = Place(t.bandQuadPrefab, parent.transform, Vector3.zero);
                MeshFilter f = (MeshFilter)q.GetComponent(typeof(MeshFilter));
                Mesh source = f.sharedMesh;
                float a = t.startAngle + i * step;
                var mesh = new Mesh();
                mesh.vertices = new[] { Tachometer.DialPoint(a, t.bandOuterRadius), Tachometer.DialPoint(a, t.bandOuterRadius - t.bandWidthNear),
                                        Tachometer.DialPoint(a + step, t.bandOuterRadius), Tachometer.DialPoint(a + step, t.bandOuterRadius - t.bandWidthNear) };
                mesh.uv = source.uv;
                mesh.triangles = source.triangles;
                mesh.RecalculateBounds();
                f.sharedMesh = mesh;
                made.Add(q);
            }
            double ms = watch.Elapsed.TotalMilliseconds;
            VantleEngine.Object.DestroyImmediate(parent);
            return ms;
        }

        private static GameObject Place(GameObject prefab, Transform parent, Vector3 position)
        {
            GameObject piece = (GameObject)VantleEngine.Object.Instantiate(prefab);
            piece.active = true;
            piece.transform.parent = parent;
            piece.transform.localPosition = position;
            return piece;
        }

        private static void SetUpTimes(out double merged, out double unmerged)
        {
            Tachometer t = RaceHud.instance.tachometer;
            var mergedTimes = new List<double>();
            var unmergedTimes = new List<double>();
            for (int i = 0; i < 15; ++i)
            {
                Stopwatch watch = Stopwatch.StartNew();
                t.Setup();
                mergedTimes.Add(watch.Elapsed.TotalMilliseconds);
                VantleHost.Probe.RunFrames(1, Step);
                unmergedTimes.Add(Unmerged(t));
                VantleHost.Probe.RunFrames(1, Step);
            }
            merged = Median(mergedTimes);
            unmerged = Median(unmergedTimes);
        }

        public static int Main(string[] args)
        {
            int repetitions = 3;
            foreach (string a in args)
                if (a.StartsWith("--benchmark_repetitions="))
                    repetitions = int.Parse(a.Substring("--benchmark_repetitions=".Length));
            VantleHost.Probe.SetUpFrames();
            HudTestDriver driver = PlaceDrivenCar();
            double bestDriven = double.MaxValue, bestStill = double.MaxValue, bestMerged = double.MaxValue,
                   bestUnmerged = double.MaxValue;
            long worstBytes = 0;
            for (int r = 0; r < repetitions; ++r)
            {
                double driven, still, merged, unmerged;
                long bytes;
                if (r > 0)
                {
                    Application.LoadLevel(0);
                    VantleHost.Probe.RunFrames(1, Step);
                    driver = PlaceDrivenCar();
                }
                FrameWork(driver, out driven, out still, out bytes);
                SetUpTimes(out merged, out unmerged);
                bestDriven = Math.Min(bestDriven, driven);
                bestStill = Math.Min(bestStill, still);
                bestMerged = Math.Min(bestMerged, merged);
                bestUnmerged = Math.Min(bestUnmerged, unmerged);
                worstBytes = Math.Max(worstBytes, bytes);
            }
            Console.WriteLine("HUD frame, driven race (median, us):      {0:F1}", bestDriven);
            Console.WriteLine("HUD frame, unchanged values (median, us): {0:F1}  ratio {1:F2} (limit 3)", bestStill,
                              bestDriven / bestStill);
            Console.WriteLine("HUD frames, unchanged values, 600 frames: {0} bytes allocated", worstBytes);
            ReportAllocatingSteps();
            Console.WriteLine("Tachometer.Setup with merges (median, ms): {0:F2}", bestMerged);
            Console.WriteLine("Same pieces unmerged (median, ms):         {0:F2}  ratio {1:F2} (limit 1.5)", bestUnmerged,
                              bestMerged / bestUnmerged);
            return 0;
        }
    }
}
