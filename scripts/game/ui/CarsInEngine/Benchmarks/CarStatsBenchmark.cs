// The upgrade stats calculator on the shipped coupe, in the player's start on the shipped data: a cached
// RequestStats against one that builds its preview, and an immediate SetPlayerCar against as many bare
// steps of a headless car as its rating run takes. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.ui.CarsInEngine.Benchmarks.exe
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 5).
using System;
using System.Diagnostics;
using System.IO;
using VantleEngine;

namespace GameUI.CarBenchmarks
{
    public static class CarStatsBenchmark
    {
        private const int kHits = 100000;
        private const int kMisses = 200;
        private const int kRatings = 20;

        private static double TimeRequests(UpgradeStatsCalculator calculator, CarGarageInstance car, int count, bool hit)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < count; i++)
            {
                if (!hit)
                    calculator.ClearCache();
                calculator.RequestStats(car, eUpgradeType.Engine, 0, 2);
            }
            watch.Stop();
            return watch.Elapsed.TotalSeconds / count;
        }

        private static double TimeRatings(UpgradeStatsCalculator calculator, CarGarageInstance car)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kRatings; i++)
                calculator.SetPlayerCar(car, true);
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kRatings;
        }

        // The rating run alone on the built car, for where the time goes.
        private static double TimeRunsOnly(CarPhysics car)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kRatings; i++)
            {
                var run = new PerformanceRatingRun(car, -1);
                run.UseCarTier = true;
                run.RunToEnd();
                run.Rate();
            }
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kRatings;
        }

        // The same number of steps on the calculator's car, with the throttle held, the car reset before each run.
        private static double TimeSteps(CarPhysics car, int steps)
        {
            var inputs = new DriverInputs();
            inputs.throttle = 1f;
            var watch = new Stopwatch();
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
            return watch.Elapsed.TotalSeconds / kRatings;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            string data = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(CarStatsBenchmark).Assembly.Location),
                                                        "..", "bundle", "Data"));
            var host = new GameObject("CarStatsBenchmark");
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
            var car = new CarGarageInstance();
            car.SetUp("coupe");
            UpgradeStatsCalculator calculator = new GameObject("Upgrade Stats").AddComponent<UpgradeStatsCalculator>();

            calculator.SetPlayerCar(car, true);
            int steps = calculator.CurrentRun.StepsTaken;
            TimeRequests(calculator, car, kMisses, false);
            TimeRequests(calculator, car, kHits, true);
            TimeRatings(calculator, car);
            TimeSteps(calculator.Physics, steps);
            double hit = double.MaxValue, miss = double.MaxValue, rating = double.MaxValue, bare = double.MaxValue;
            double runOnly = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                miss = Math.Min(miss, TimeRequests(calculator, car, kMisses, false));
                hit = Math.Min(hit, TimeRequests(calculator, car, kHits, true));
                rating = Math.Min(rating, TimeRatings(calculator, car));
                bare = Math.Min(bare, TimeSteps(calculator.Physics, steps));
                runOnly = Math.Min(runOnly, TimeRunsOnly(calculator.Physics));
            }
            Console.WriteLine("RequestStats: {0:F2} us per cache hit, {1:F1} us per miss, ratio {2:F0} (best of {3})",
                              hit * 1e6, miss * 1e6, miss / hit, rounds);
            Console.WriteLine("SetPlayerCar (immediate): {0:F1} us per rating of {1} steps, bare steps: {2:F1} us, ratio {3:F2} (best of {4})",
                              rating * 1e6, steps, bare * 1e6, rating / bare, rounds);
            Console.WriteLine("of which the rating run: {0:F1} us", runOnly * 1e6);
            bundle.Unload(true);
            www.Dispose();
            return 0;
        }
    }
}
