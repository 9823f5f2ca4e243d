// A bundle slot's instance of the starter car's model against a plain clone of the same loaded prefab, in the
// player's start on the shipped data. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.scene.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the median of N instances (default 200), after 20 unmeasured ones.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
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

namespace GameScene.Benchmarks
{
    public static class BundleSlotBenchmarks
    {
        private const string BundleName = "model_starter";
        private const int Warmup = 20;

        private static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(BundleSlotBenchmarks).Assembly.Location), "..", "bundle", "Data"));
            }
        }

        private static double Median(List<double> times)
        {
            times.Sort();
            return times[times.Count / 2];
        }

        // The model bundle through the asset system, held by the host while the benchmark runs.
        private static MemoryAsset LoadBundle(GameObject host)
        {
            host.AddComponent<AssetRequestManager>();
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            if (!client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))))
                throw new InvalidOperationException("the shipped asset database does not load");
            client.LocalIndex.Rebuild(client.Database);
            bool done = false;
            AssetRequestManager.Instance.RequestAsset(BundleName, (name, bundle, result, owner) => done = true, host);
            Stopwatch watch = Stopwatch.StartNew();
            while (!done && watch.Elapsed.TotalSeconds < 60)
                VantleHost.Probe.RunFrames(1, 0.02f);
            MemoryAsset cached = MemoryAssetCache.GetInstance().Find(BundleName, 1);
            if (cached == null || cached.bundle == null)
                throw new InvalidOperationException("the bundle " + BundleName + " did not load");
            return cached;
        }

        public static int Main(string[] args)
        {
            int count = 200;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    count = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            VantleHost.Probe.SetUpFrames();
            var host = new GameObject("BundleSlotBenchmark");
            MemoryAsset cached = LoadBundle(host);
            BundleSlotLoader loader = new GameObject("Slot").AddComponent<BundleSlotLoader>();
            var prefab = (GameObject)cached.bundle.Load("starter", typeof(GameObject));

            var slot = new List<double>();
            var plain = new List<double>();
            for (int i = 0; i < Warmup + count; ++i)
            {
                // The slot holds the bundle as a finished load leaves it (one reference for the slot).
                cached.AddReference();
                loader.RequestedBundleName = BundleName;
                loader.OnAssetLoaded(BundleName, cached.bundle, FileLoadResult.Ok, loader);
                Stopwatch watch = Stopwatch.StartNew();
                GameObject made = loader.GetInstance();
                watch.Stop();
                if (made == null)
                    throw new InvalidOperationException("the slot made no instance");
                loader.Unload();
                if (i >= Warmup)
                    slot.Add(watch.Elapsed.TotalMilliseconds);

                watch = Stopwatch.StartNew();
                var clone = (GameObject)VantleEngine.Object.Instantiate(prefab);
                watch.Stop();
                VantleEngine.Object.DestroyImmediate(clone);
                if (i >= Warmup)
                    plain.Add(watch.Elapsed.TotalMilliseconds);
            }
            double slotMedian = Median(slot), plainMedian = Median(plain);
            Console.WriteLine("slot GetInstance         {0,10:F4} ms", slotMedian);
            Console.WriteLine("Object.Instantiate       {0,10:F4} ms", plainMedian);
            Console.WriteLine("slot / instantiate       {0,10:F2} (goal within 1.2)", slotMedian / plainMedian);
            Showroom.Benchmarks.OverlayBenchmark.Run(5);
            return 0;
        }
    }
}
