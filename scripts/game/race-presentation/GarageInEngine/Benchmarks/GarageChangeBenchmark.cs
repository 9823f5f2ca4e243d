// A garage car change, from ShowCar to Ready, with its three bundles (the car's model, its extra asset and the
// backdrop) already in the memory cache and the car's and extra asset's slots empty, against the bundle registry's three cached loads alone (each load
// asked with the same names and its object made when it arrives), in the player's start on the shipped data.
// A second model bundle stands for the extra asset, which no shipped car has. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.race-presentation.GarageInEngine.Benchmarks.exe
// [--benchmark_repetitions=N]; each figure is the median of N changes (default 100), after 10 unmeasured ones.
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

namespace Garage.Benchmarks
{
    public static class GarageChangeBenchmark
    {
        private const int Warmup = 10;
        private const float Frame = 1f / 60f;
        private static readonly string[] Cars = { "starter", "hatch" };
        private static readonly string[] Models = { "model_starter", "model_hatch" };
        private static readonly string[] Extras = { "model_coupe", "model_supercar" };
        private const string Backdrop = "backdrop_garage";

        private static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(GarageChangeBenchmark).Assembly.Location),
                                                     "..", "bundle", "Data"));
            }
        }

        private static double Median(List<double> times)
        {
            times.Sort();
            return times[times.Count / 2];
        }

        private static void RunUntil(Func<bool> done, string what)
        {
            Stopwatch watch = Stopwatch.StartNew();
            while (!done())
            {
                if (watch.Elapsed.TotalSeconds > 60)
                    throw new InvalidOperationException(what + " did not finish");
                VantleHost.Probe.RunFrames(1, Frame);
            }
        }

        // Asks for a bundle and keeps it: the host's request holds it in the memory cache.
        private static AssetBundle Hold(string name, GameObject host)
        {
            AssetBundle held = null;
            bool done = false;
            AssetRequestManager.Instance.RequestAsset(name, (n, bundle, result, owner) =>
            {
                held = bundle;
                done = true;
            }, host);
            RunUntil(() => done, "the load of " + name);
            if (held == null)
                throw new InvalidOperationException("the bundle " + name + " did not load");
            return held;
        }

        private static Camera ViewPoint(string name, Vector3 position)
        {
            var o = new GameObject(name);
            o.transform.position = position;
            Camera c = o.AddComponent<Camera>();
            c.enabled = false;
            return c;
        }

        // The car's and the extra asset's slots emptied between the changes, so that each change loads them
        // from the cache; the backdrop stays, as it does when the next car has the same one.
        private static void Empty(BundleRegistry registry)
        {
            registry.UnloadSlot(BundleSlot.Slot1);
            registry.UnloadSlot(BundleSlot.Slot3);
        }

        public static int Main(string[] args)
        {
            int count = 100;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    count = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            VantleHost.Probe.SetUpFrames();
            // The shipped start stays on its first level.
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                VantleEngine.Object.DestroyImmediate(splash);

            var host = new GameObject("GarageBenchmark");
            host.AddComponent<AssetRequestManager>();
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            if (!client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))))
                throw new InvalidOperationException("the shipped asset database does not load");
            client.LocalIndex.Rebuild(client.Database);
            var cars = new CarInfo[2];
            for (int i = 0; i < 2; ++i)
            {
                cars[i] = Hold(Cars[i], host).mainAsset as CarInfo;
                Hold(Models[i], host);
                Hold(Extras[i], host);
            }
            Hold(Backdrop, host);

            BundleRegistry registry = new GameObject("Garage Benchmark Registry").AddComponent<BundleRegistry>();
            var cam = new GameObject("Garage Benchmark Camera");
            cam.AddComponent<Camera>();
            ShowroomCamera hub = cam.AddComponent<ShowroomCamera>();
            hub.Target = new GameObject("Garage Benchmark Car Stand");
            hub.ViewPoint = ViewPoint("Garage Benchmark View", new Vector3(0f, 1.6f, -6.5f));
            hub.TouchViewPoint = ViewPoint("Garage Benchmark Touch View", new Vector3(5f, 1.8f, -4f));
            VantleHost.Probe.RunFrames(1, Frame);
            var garageObject = new GameObject("Garage Benchmark Scene");
            garageObject.active = false;
            GarageScene garage = garageObject.AddComponent<GarageScene>();
            garage.CameraObject = cam;
            garageObject.active = true;
            int ready = 0;
            garage.Ready += () => ready++;
            VantleHost.Probe.RunFrames(1, Frame);

            var change = new List<double>();
            var loads = new List<double>();
            for (int i = 0; i < Warmup + count; ++i)
            {
                int k = i % 2;
                int before = ready;
                Stopwatch watch = Stopwatch.StartNew();
                garage.ShowCar(cars[k], Extras[k]);
                RunUntil(() => ready > before, "the garage change");
                watch.Stop();
                if (i >= Warmup)
                    change.Add(watch.Elapsed.TotalMilliseconds);
                Empty(registry);

                // The same three loads into the registry's slots, each object made on arrival.
                int arrived = 0;
                Action<bool, string> made1 = (ok, n) => { registry.GetInstance(BundleSlot.Slot1); arrived++; };
                Action<bool, string> made3 = (ok, n) => { registry.GetInstance(BundleSlot.Slot3); arrived++; };
                Action<bool, string> made4 = (ok, n) => { registry.GetInstance(BundleSlot.Slot4); arrived++; };
                watch = Stopwatch.StartNew();
                registry.LoadAsync(BundleSlot.Slot1, Models[k], made1, host, true);
                registry.LoadAsync(BundleSlot.Slot3, Extras[k], made3, host, true);
                registry.LoadAsync(BundleSlot.Slot4, Backdrop, made4, host, true);
                RunUntil(() => arrived == 3, "the registry's loads");
                watch.Stop();
                if (i >= Warmup)
                    loads.Add(watch.Elapsed.TotalMilliseconds);
                Empty(registry);
            }
            double changeMedian = Median(change), loadsMedian = Median(loads);
            Console.WriteLine("garage change ShowCar..Ready {0,10:F3} ms", changeMedian);
            Console.WriteLine("three cached registry loads  {0,10:F3} ms", loadsMedian);
            Console.WriteLine("change / loads               {0,10:F2} (goal within 1.2)", changeMedian / loadsMedian);
            return 0;
        }
    }
}
