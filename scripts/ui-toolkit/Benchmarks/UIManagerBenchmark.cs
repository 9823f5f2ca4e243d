// The UI manager's per-frame update with 11 held touches on a tablet's 11 slots, 2 UI cameras and 300 trigger
// colliders (each touch's ray meets a collider without a UI object on both cameras: 22 casts a frame),
// against the same 22 Physics.Raycast calls alone, with the bytes the updates allocate. Runs in the engine
// host: build/benchmarks/managed-ui-toolkit [--benchmark_repetitions=N]; each figure is the best of N rounds.
using System;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }

    internal static class SpriteProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UseClock();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Frames(int count, double seconds);
    }
}

namespace UIToolkit.Benchmarks
{
    public static class UIManagerBenchmark
    {
        private const int kTouches = 11;
        private const int kColliders = 300;
        private const int kUpdates = 2000;

        private static Camera MakeCamera(string name, float x)
        {
            var go = new GameObject(name);
            go.transform.position = new Vector3(x, 0f, -10f);
            var camera = (Camera)go.AddComponent(typeof(Camera));
            camera.orthographic = true;
            camera.orthographicSize = Screen.height * 0.5f;
            return camera;
        }

        // A grid of 15 x 10 trigger boxes of 16 units in front of each camera.
        private static void MakeColliders(float x)
        {
            for (int i = 0; i < kColliders / 2; ++i)
            {
                var go = new GameObject("collider");
                go.transform.position = new Vector3(x - 150f + 20f * (i % 15), -100f + 20f * (i / 15), 0f);
                var box = (BoxCollider)go.AddComponent(typeof(BoxCollider));
                box.size = new Vector3(16f, 16f, 1f);
                box.isTrigger = true;
            }
        }

        private static double TimeUpdates(UIManager manager, out long allocated)
        {
            var watch = new Stopwatch();
            long before = GC.GetTotalMemory(false);
            watch.Start();
            for (int u = 0; u < kUpdates; ++u)
            {
                manager.lastFrame = -1;
                manager.Update();
            }
            watch.Stop();
            allocated = GC.GetTotalMemory(false) - before;
            return watch.Elapsed.TotalSeconds;
        }

        // The casts read the records' rays in place: a copy of each whole record is no part of a cast.
        private static double TimeCasts(UIManager manager)
        {
            var watch = new Stopwatch();
            RaycastHit hit;
            int hits = 0;
            POINTER_INFO[,] records = manager.pointers;
            int[] slots = manager.touchSlots;
            watch.Start();
            for (int u = 0; u < kUpdates; ++u)
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < kTouches; ++i)
                    {
                        int s = slots[i];
                        if (Physics.Raycast(records[c, s].ray, out hit, records[c, s].rayLength,
                                            records[c, s].layerMask))
                            ++hits;
                    }
            watch.Stop();
            if (hits != kUpdates * 2 * kTouches)
                Console.WriteLine("warning: {0} of {1} casts hit", hits, kUpdates * 2 * kTouches);
            return watch.Elapsed.TotalSeconds;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            VantleHost.SpriteProbe.UseClock();
            VantleHost.Probe.ResetInput(false);
            Camera first = MakeCamera("UI Camera", 0f), second = MakeCamera("Second UI Camera", 1000f);
            MakeColliders(0f);
            MakeColliders(1000f);
            var go = new GameObject("UI Manager");
            go.active = false;
            var manager = (UIManager)go.AddComponent(typeof(UIManager));
            manager.uiCameras = new[] { new UICameraEntry(first, -1, 100f), new UICameraEntry(second, -1, 100f) };
            go.active = true;
            // The tablet's slots (its model name is the device facts').
            manager.pointerCount = 11;
            manager.mouseSlot = 11;
            var lines = new System.Text.StringBuilder();
            for (int i = 0; i < kTouches; ++i)
            {
                Vector3 s = first.WorldToScreenPoint(new Vector3(-150f + 20f * i, -100f + 20f * (i % 10), 0f));
                lines.Append("touch-began " + i + " " + s.x + " " + (Screen.height - s.y) + "\n");
            }
            VantleHost.Probe.FeedInput(lines.ToString());
            VantleHost.Probe.AdvanceInputFrame();
            VantleHost.SpriteProbe.Frames(1, 0.02);
            VantleHost.Probe.FeedInput("");
            VantleHost.Probe.AdvanceInputFrame();
            VantleHost.SpriteProbe.Frames(1, 0.02);
            if (manager.activePointerCount != kTouches)
                Console.WriteLine("warning: {0} touches polled", manager.activePointerCount);

            long allocated;
            TimeUpdates(manager, out allocated);
            TimeCasts(manager);
            double update = double.MaxValue, casts = double.MaxValue;
            long worst = 0;
            for (int r = 0; r < rounds; ++r)
            {
                update = Math.Min(update, TimeUpdates(manager, out allocated));
                worst = Math.Max(worst, allocated);
                casts = Math.Min(casts, TimeCasts(manager));
            }
            Console.WriteLine("UIManager update, {0} touches, 2 cameras, {1} triggers: {2:F2} us, 22 Physics.Raycast calls: {3:F2} us, ratio {4:F2}; {5} bytes allocated in {6} updates after warm-up (best of {7})",
                              kTouches, kColliders, update / kUpdates * 1e6, casts / kUpdates * 1e6, update / casts,
                              worst, kUpdates, rounds);
            return 0;
        }
    }
}
