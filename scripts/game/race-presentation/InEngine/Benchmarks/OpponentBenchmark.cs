// One computer opponent's decision against one step of the car it drives, on one core. Run by hand:
// build/benchmarks/managed-game-race-presentation-InEngine [--benchmark_repetitions=N]; each figure is the best of N
// rounds (default 5). The goal: a decision costs at most half a step.
using System;
using System.Diagnostics;

namespace RacePresentation.Benchmarks
{
    public static class OpponentBenchmark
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
            car.Reset();
            car.EnableInputs();
            return car;
        }

        // The opponent racing through the gears of its car; the car is stepped from its decisions and
        // started again at the quarter mile.
        private static double Time(CarPhysics car, AIPlayer ai, int count, bool decide)
        {
            Stopwatch watch = new Stopwatch();
            for (int i = 0; i < count; i++)
            {
                if (car.Distance > RaceTimingRecorder.QuarterMile)
                {
                    car.Reset();
                    car.EnableInputs();
                }
                if (decide)
                    watch.Start();
                ai.UpdateInputs();
                if (decide)
                    watch.Stop();
                DriverInputs inputs = ai.Inputs;
                inputs.shiftUp |= car.GearBox.Gear == 0;
                car.Inputs = inputs;
                if (!decide)
                    watch.Start();
                car.Step();
                if (!decide)
                    watch.Stop();
            }
            return watch.Elapsed.TotalSeconds / count;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            RaceRandom.FloatRange = (min, max) => 0f;
            CarPhysics car = MakeCar();
            AIPlayer ai = new AIPlayer();
            ai.Car = car;
            ai.DriverData = new AIDriverData();
            ai.ResetBehaviour();
            ai.OnRaceFinish();
            ai.OnRaceFinish();
            const int count = 200000;
            Time(car, ai, 20000, true);
            double decision = double.MaxValue, step = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                decision = Math.Min(decision, Time(car, ai, count, true));
                step = Math.Min(step, Time(car, ai, count, false));
            }
            Console.WriteLine("AIPlayer.UpdateInputs: {0:F0} ns, CarPhysics.Step: {1:F0} ns, ratio {2:F2} (goal 0.5 or less)",
                              decision * 1e9, step * 1e9, decision / step);
            return 0;
        }
    }
}
