// Headless car steps per second on one core, and the managed bytes a step allocates once warm. Run by
// hand: build/benchmarks/managed-game-car [--benchmark_repetitions=N]; each figure is the best of N
// rounds (default 5).
using System;
using System.Diagnostics;

namespace CarSimulation.Benchmarks
{
    public static class CarStepBenchmark
    {
        private static CarPhysics MakeCar()
        {
            CarPhysics car = new CarPhysics();
            car.Headless = true;
            car.StepLength = 0.02f;
            car.Engine = new Engine();
            car.GearBox = new GearBox();
            car.Wheels = new Wheels();
            car.ChassisData = new ChassisData();
            car.EngineData = new EngineData();
            car.GearBoxData = new GearBoxData();
            car.NitrousData = new NitrousData();
            car.TireData = new TireData();
            car.TorqueScale = 1.35f;
            car.LaunchRpm = 4200f;
            car.Initialise();
            car.GearBox.SetShiftSpeeds(car.GearBoxData.shiftSpeedsMph);
            new ShiftSpeedTable(car).Compute();
            car.Reset();
            return car;
        }

        // Quarter-mile runs, back to back, until the step count is reached.
        private static int RunSteps(CarPerformanceRun run, int steps)
        {
            int done = 0;
            while (done < steps)
            {
                run.Reset();
                for (; done < steps; done++)
                {
                    if (run.Run(1))
                        break;
                }
            }
            return done;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            CarPhysics car = MakeCar();
            CarPerformanceRun run = new CarPerformanceRun(car) { Distance = RaceTimingRecorder.QuarterMile,
                                                                 LaunchRpm = 4200f, NitrousSpeedMph = 60f };
            const int steps = 1000000;
            RunSteps(run, 20000);

            double best = 0;
            long bytes = long.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                long before = GC.GetAllocatedBytesForCurrentThread();
                Stopwatch watch = Stopwatch.StartNew();
                RunSteps(run, steps);
                watch.Stop();
                long allocated = GC.GetAllocatedBytesForCurrentThread() - before;
                best = Math.Max(best, steps / watch.Elapsed.TotalSeconds);
                bytes = Math.Min(bytes, allocated);
            }
            Console.WriteLine("headless Step: {0:F0} steps/s (best of {1}), {2:F3} managed bytes allocated per step",
                              best, rounds, (double)bytes / steps);
            return 0;
        }
    }
}
