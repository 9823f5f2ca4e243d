// The car select screen's widget set-up (the cars sorted into 25 pages of eight, the page of the first car
// made and filled, the dots and the first car shown; the other pages are made when needed) over the 200 cars
// of the car screens' bundle, against sorting the same cars with the
// screen's comparison alone. The profile owns ten of them and two are on their way. Run by hand in the engine
// host:
// build/tests/vantle-engine-host --graphics --data build/test-bundles/cars-store/Data
//     build/managed-benchmarks/game.screens.CarsInEngine.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the median of 20 runs, best of N rounds (default 5); the goal is within 3x.
using System;
using System.Collections.Generic;
using System.Diagnostics;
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

namespace GameScreens.CarBenchmarks
{
    public static class CarSelectBenchmarks
    {
        private const int Runs = 20;
        private const int Cars = 200;

        private static double Median(List<double> values)
        {
            values.Sort();
            return values[values.Count / 2];
        }

        private static List<CarInfo> Fleet()
        {
            var cars = new List<CarInfo>();
            for (int i = 0; i < Cars; i++)
            {
                var car = Resources.Load(string.Format("tests/fleet200/car{0:000}", i)) as CarInfo;
                if (car == null)
                    throw new InvalidOperationException("bench car " + i + " is missing");
                cars.Add(car);
            }
            return cars;
        }

        private static void World(GameObject host, List<CarInfo> cars)
        {
            CarDatabase database = host.AddComponent<CarDatabase>();
            database.Cars.Clear();
            database.Cars.AddRange(cars);
            database.IsLoaded = true;
            database.DefaultCar = cars[0];
            ArrivalScheduler.Instance = host.AddComponent<ArrivalScheduler>();
            var profiles = host.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = profiles;
            var profile = new PlayerProfile("bench");
            profile.CreateNewData();
            profile.Data.Garage.Clear();
            profile.Data.HasBoughtCar = true;
            for (int i = 0; i < 10; i++)
                profile.Data.Garage.Add(new CarGarageInstance { CarKey = cars[i * 17].Key });
            profile.Data.CurrentCarKey = cars[0].Key;
            profiles.Current = profile;
            for (int i = 0; i < 2; i++)
                ArrivalScheduler.Instance.Schedule(new Arrival { CarId = cars[190 + i].Key, DelaySeconds = 600f,
                                                                 Kind = Arrival.CarKind });
        }

        private static double TimeSetup(GameObject prefab)
        {
            var times = new List<double>();
            for (int i = 0; i < Runs; i++)
            {
                var made = (GameObject)VantleEngine.Object.Instantiate(prefab);
                var screen = (CarSelectScreen)made.GetComponent(typeof(CarSelectScreen));
                Stopwatch watch = Stopwatch.StartNew();
                screen.HookContainers();
                watch.Stop();
                if (screen.GetPager().GetCount() != Cars / CarSelectScreen.CarsPerPage)
                    throw new InvalidOperationException("the set-up made " + screen.GetPager().GetCount() + " pages");
                times.Add(watch.Elapsed.TotalMilliseconds);
                VantleEngine.Object.DestroyImmediate(made);
                VantleHost.Probe.RunFrames(1, 1f / 60f);
            }
            return Median(times);
        }

        // For scale: making all 25 page rows, which the set-up leaves until each page is needed.
        private static double TimeRows(GameObject row)
        {
            var times = new List<double>();
            for (int i = 0; i < Runs; i++)
            {
                var made = new List<GameObject>();
                Stopwatch watch = Stopwatch.StartNew();
                for (int p = 0; p < Cars / CarSelectScreen.CarsPerPage; p++)
                    made.Add((GameObject)VantleEngine.Object.Instantiate(row));
                watch.Stop();
                times.Add(watch.Elapsed.TotalMilliseconds);
                foreach (GameObject o in made)
                    VantleEngine.Object.DestroyImmediate(o);
            }
            return Median(times);
        }

        private static double TimeSort(List<CarInfo> cars)
        {
            var times = new List<double>();
            Comparison<CarInfo> compare = CarSelectScreen.CompareCars;
            for (int i = 0; i < Runs; i++)
            {
                var copy = new List<CarInfo>(cars);
                Stopwatch watch = Stopwatch.StartNew();
                copy.Sort(compare);
                watch.Stop();
                times.Add(watch.Elapsed.TotalMilliseconds);
            }
            return Median(times);
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            VantleHost.Probe.SetUpFrames();
            var host = new GameObject("Bench World");
            List<CarInfo> cars = Fleet();
            World(host, cars);
            var prefab = Resources.Load("ui/screens/screen13_prefab") as GameObject;
            if (prefab == null)
                throw new InvalidOperationException("no car select screen prefab");
            GameObject row = ((CarSelectScreen)prefab.GetComponent(typeof(CarSelectScreen))).itemPrefabs[0];
            double setup = double.MaxValue, sort = double.MaxValue, rows = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                setup = Math.Min(setup, TimeSetup(prefab));
                rows = Math.Min(rows, TimeRows(row));
                sort = Math.Min(sort, TimeSort(cars));
            }
            Console.WriteLine("CarSelectScreen widget set-up, 200 cars: {0:F3} ms", setup);
            Console.WriteLine("  making all 25 page rows (not done by it): {0:F3} ms", rows);
            Console.WriteLine("Sorting 200 cars with CompareCars alone: {0:F3} ms", sort);
            Console.WriteLine("Ratio: {0:F2}x (goal: within 3x)", setup / sort);
            return 0;
        }
    }
}
