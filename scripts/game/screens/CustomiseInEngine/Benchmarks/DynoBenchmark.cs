// The tuning screen's dyno run on the shipped starter, in the player's start on the shipped data, against as
// many bare steps of the same headless car as the run takes. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.screens.CustomiseInEngine.Benchmarks.exe
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 5).
using System;
using System.Diagnostics;
using System.IO;
using VantleEngine;

namespace GameScreens.CustomiseBenchmarks
{
    public static class DynoBenchmark
    {
        private const int kRuns = 50;

        private static double TimeDynoRuns(CarPhysics car, out int steps)
        {
            steps = 0;
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kRuns; i++)
                steps = DynoResultsPage.RunDyno(car).StepsTaken;
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kRuns;
        }

        // The same number of steps with the throttle held, the car reset before each run.
        private static double TimeSteps(CarPhysics car, int steps)
        {
            var inputs = new DriverInputs();
            inputs.throttle = 1f;
            var watch = new Stopwatch();
            for (int i = 0; i < kRuns; i++)
            {
                car.Reset();
                car.Inputs = inputs;
                car.EnableInputs();
                watch.Start();
                for (int s = 0; s < steps; s++)
                    car.Step();
                watch.Stop();
            }
            return watch.Elapsed.TotalSeconds / kRuns;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            string data = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(DynoBenchmark).Assembly.Location),
                                                        "..", "bundle", "Data"));
            var host = new GameObject("DynoBenchmark");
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
            var garageCar = new CarGarageInstance();
            garageCar.SetUp("starter");
            CarTuningSnapshot car = CarTuningScreen.BuildCar(database.GetCarInfo("starter"), garageCar, new GameObject("Tuning Car"));

            int steps;
            TimeDynoRuns(car.Car, out steps);
            TimeSteps(car.Car, steps);
            double dyno = double.MaxValue, bare = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                dyno = Math.Min(dyno, TimeDynoRuns(car.Car, out steps));
                bare = Math.Min(bare, TimeSteps(car.Car, steps));
            }
            Console.WriteLine("dyno run: {0:F1} us per run of {1} steps, bare steps: {2:F1} us, ratio {3:F2} (best of {4})",
                              dyno * 1e6, steps, bare * 1e6, dyno / bare, rounds);
            bundle.Unload(true);
            www.Dispose();
            return 0;
        }
    }
}
