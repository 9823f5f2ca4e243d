// Rating a built car against as many bare CarPhysics.Step calls as the rating run takes, and
// Resources.Load of the loaded drift prefab against an internal call of the same signature that does
// nothing, in the player's start on the shipped data. Run by hand: build/benchmarks/managed-game-gamedata-InEngine
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 5).
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace GameData.Benchmarks
{
    public static class CarDataBenchmark
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern VantleEngine.Object EmptyLoad(string path, Type type);

        private const int kLoads = 200000;
        private const int kRatings = 20;

        private static CarTuningSnapshot Built(CarInfo info)
        {
            CarPhysics car = new CarPhysics();
            car.Headless = true;
            car.StepLength = 0.02f;
            car.Engine = new Engine();
            car.GearBox = new GearBox();
            car.Wheels = new Wheels();
            var snapshot = new CarTuningSnapshot(info, car, false);
            snapshot.Build();
            car.Reset();
            return snapshot;
        }

        // Seconds for the ratings, and the steps one rating takes.
        private static double TimeRatings(CarTuningSnapshot snapshot, out int steps)
        {
            CarPhysics car = snapshot.Car;
            steps = 0;
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kRatings; i++)
                snapshot.RateCar();
            watch.Stop();
            steps = Math.Max(1, (int)Math.Round(car.TimingRecorder.quarterMileTime / car.StepLength));
            return watch.Elapsed.TotalSeconds;
        }

        // Seconds for as many bare steps, with the throttle held and the car reset before each run.
        private static double TimeSteps(CarPhysics car, int steps)
        {
            var inputs = new DriverInputs();
            inputs.throttle = 1f;
            Stopwatch watch = new Stopwatch();
            for (int i = 0; i < kRatings; i++)
            {
                car.Reset();
                car.Inputs = inputs;
                car.EnableInputs();
                watch.Start();
                for (int s = 0; s < steps; s++)
                    car.Step();
                watch.Stop();
            }
            return watch.Elapsed.TotalSeconds;
        }

        private static double TimeLoads(bool empty, Type type)
        {
            Stopwatch watch = Stopwatch.StartNew();
            if (empty)
                for (int i = 0; i < kLoads; i++)
                    EmptyLoad("LaneDrift", type);
            else
                for (int i = 0; i < kLoads; i++)
                    Resources.Load("LaneDrift", type);
            watch.Stop();
            return watch.Elapsed.TotalSeconds;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            string data = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(CarDataBenchmark).Assembly.Location), "..", "bundle", "Data"));
            var host = new GameObject("CarDataBenchmark");
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            client.Database.Load(File.ReadAllText(Path.Combine(data, "Raw", AssetDatabaseClient.BuiltInFileName)));
            CarDatabase database = host.AddComponent<CarDatabase>();
            var www = new WWW("file://" + Path.Combine(data, "AssetBundles/CustomAssetBundle-" + CarDatabase.BundleName));
            AssetBundle bundle = www.assetBundle;
            if (bundle == null)
            {
                Console.WriteLine("the car bundle did not load: " + www.error);
                return 1;
            }
            database.Import(bundle.LoadAll(typeof(ScriptableObject)));
            CarTuningSnapshot snapshot = Built(database.GetCarInfo("coupe"));
            if (Resources.Load("LaneDrift", typeof(LaneDriftCurve)) == null)
            {
                Console.WriteLine("the drift prefab is not in the resources");
                return 1;
            }

            int steps;
            TimeRatings(snapshot, out steps);
            TimeSteps(snapshot.Car, steps);
            TimeLoads(false, typeof(LaneDriftCurve));
            TimeLoads(true, typeof(LaneDriftCurve));
            double rating = double.MaxValue, bare = double.MaxValue, load = double.MaxValue, empty = double.MaxValue;
            double prefab = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                rating = Math.Min(rating, TimeRatings(snapshot, out steps));
                bare = Math.Min(bare, TimeSteps(snapshot.Car, steps));
                load = Math.Min(load, TimeLoads(false, typeof(LaneDriftCurve)));
                prefab = Math.Min(prefab, TimeLoads(false, typeof(GameObject)));
                empty = Math.Min(empty, TimeLoads(true, typeof(LaneDriftCurve)));
            }
            Console.WriteLine("RateCar: {0:F1} us per rating of {1} steps, bare steps: {2:F1} us, ratio {3:F2} (best of {4})",
                              rating / kRatings * 1e6, steps, bare / kRatings * 1e6, rating / bare, rounds);
            Console.WriteLine("Resources.Load of a loaded prefab: {0:F1} ns per call as a GameObject, {1:F1} ns as its component, " +
                              "empty internal call: {2:F1} ns, ratios {3:F2} and {4:F2} (best of {5})",
                              prefab / kLoads * 1e9, load / kLoads * 1e9, empty / kLoads * 1e9, prefab / empty, load / empty, rounds);
            bundle.Unload(true);
            www.Dispose();
            return 0;
        }
    }
}
