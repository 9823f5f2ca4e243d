using NUnit.Framework;
using VantleEngine;

namespace CarSimulation.Tests
{
    // Cases where a car's numbers must stay sound: no NaN or infinity may reach its state.
    [TestFixture, Property("Label", "car-sim")]
    public class MendTests
    {
        private static bool Finite(float v)
        {
            return !float.IsNaN(v) && !float.IsInfinity(v);
        }

        private static CarPerformanceRun Run(CarPhysics car, float distance)
        {
            CarPerformanceRun run = new CarPerformanceRun(car) { Distance = distance, LaunchRpm = 4000f, NitrousSpeedMph = 0f };
            run.Reset();
            return run;
        }

        [Test]
        public void TopGearHasItsShiftSpeedAndAShortTableIsNeverReadPast()
        {
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            Assert.AreEqual(6, car.GearBox.ShiftSpeedsMph.Length);
            Assert.IsTrue(Run(car, RaceTimingRecorder.Mile).Run(-1));
            Assert.AreEqual(6, car.GearBox.Gear);
            Assert.IsTrue(car.GearBox.IsInTopGear());
            Assert.AreEqual(-1f, car.GearChangeOutput.normalisedRpm);

            // Data with one shift speed fewer than ratios: sixth gear reads no entry past the table.
            CarSetup setup = CarSetup.Defaults();
            setup.GearBox.shiftSpeedsMph = new float[5];
            car = setup.Build(0.02f);
            Assert.AreEqual(0f, car.GearBox.ShiftSpeedMph(6));
            Assert.IsTrue(Run(car, RaceTimingRecorder.Mile).Run(-1));
        }

        [Test]
        public void NitrousInNeutralAtZeroRpmAddsNoTorque()
        {
            // The default torque curve starts at 0 rpm, so the engine idles at 0.
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            Assert.AreEqual(0f, car.Engine.IdleRpm);
            DriverInputs inputs = new DriverInputs();
            inputs.nitrous = true;
            car.Inputs = inputs;
            car.Step();
            Assert.IsTrue(car.NitrousActive);
            Assert.AreEqual(0f, car.Engine.GetNitrousTorque());
            for (int i = 0; i < 20; i++)
                car.Step();
            Assert.IsTrue(Finite(car.Velocity) && Finite(car.Engine.Power) && Finite(car.Engine.DriveForce));
            Assert.AreEqual(0f, car.Velocity);
        }

        [Test]
        public void ACarWithNoDrivenAxleStaysPut()
        {
            CarSetup setup = CarSetup.Defaults();
            setup.Tires.secondAxleDriven = false;
            CarPhysics car = setup.Build(0.02f);
            Assert.AreEqual(0, car.Wheels.DrivenWheelCount());
            Assert.IsFalse(Run(car, RaceTimingRecorder.QuarterMile).Run(200));
            Assert.AreEqual(0f, car.Distance);
            Assert.IsTrue(Finite(car.Wheels.Excess) && Finite(car.Wheels.TractionFactor()));
            Assert.AreEqual(0f, car.Speed);
        }

        [Test]
        public void ACheckpointTimedInAStepWithoutAccelerationTakesTheStepStart()
        {
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            RaceTimingRecorder timing = car.TimingRecorder;
            timing.Begin();
            // 0 to 70 mph in one step passes the first two checkpoints (30 and 60 mph): one is timed now,
            // the other in the next step, which has no acceleration (a shift).
            car.PreviousSpeed = 0f;
            car.Speed = 70f * 0.4472271800041199f;
            timing.Update();
            car.PreviousSpeed = car.Speed;
            timing.Update();
            float[] times = timing.CheckpointTimes;
            Assert.IsTrue(Finite(times[0]) && Finite(times[1]));
            Assert.AreEqual(0.04f - 0.02f, times[1], 1e-6f);
            Assert.GreaterOrEqual(times[1], times[0]);
            Assert.AreEqual(-1f, times[2]);
        }

        [Test]
        public void TheFinishEstimateOfACarPastTheLineIsItsTime()
        {
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            CarPerformanceRun run = Run(car, RaceTimingRecorder.QuarterMile + 50f);
            Assert.IsTrue(run.Run(-1));
            Assert.AreEqual(car.TimingRecorder.Elapsed, car.EstimateFinishTime(false));
            float half = car.EstimateFinishTime(true);
            Assert.IsTrue(Finite(half));
            Assert.Greater(half, car.TimingRecorder.Elapsed);
        }

        [TestCase(0f)]
        [TestCase(-0.1f)]
        public void AShiftTimeOfNoneIsAnInstantShift(float time)
        {
            CarSetup setup = CarSetup.Defaults();
            setup.GearBox.shiftTime = time;
            setup.GearBox.engageTime = time;
            CarPhysics car = setup.Build(0.02f);
            CarPerformanceRun run = Run(car, RaceTimingRecorder.QuarterMile);
            Assert.IsTrue(run.Run(-1));
            Assert.AreEqual(1f, car.GearBox.ShiftProgress);
            Assert.IsTrue(Finite(car.TimingRecorder.quarterMileTime));
        }

        [Test]
        public void AnUnfinishedRatingRunRatesAsTheSlowest()
        {
            Assert.AreEqual(100, PerformanceRatingRun.TimeToPerformanceIndex(-1f));
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            PerformanceRatingRun rating = new PerformanceRatingRun(car, 10);
            Assert.AreEqual(PerformanceRatingRun.RatingRunStatus.Running, rating.Advance());
            rating.Rate();
            Assert.AreEqual(100, rating.PerformanceIndex);
            Assert.AreEqual(0, rating.Tier);

            // A finished run rates by its time; thresholds belong to the faster band.
            rating = new PerformanceRatingRun(CarSetup.Defaults().Build(0.02f), 10000);
            Assert.AreEqual(PerformanceRatingRun.RatingRunStatus.Finished, rating.Advance());
            rating.Rate();
            Assert.Greater(rating.PerformanceIndex, 100);
            float[] T = PerformanceRatingSettings.GetCurrent().QuarterMileTimes;
            Assert.AreEqual(600, PerformanceRatingRun.TimeToPerformanceIndex(T[5]));
            Assert.AreEqual(700, PerformanceRatingRun.TimeToPerformanceIndex(8f));
            Assert.AreEqual(100, PerformanceRatingRun.TimeToPerformanceIndex(T[0] + 0.01f));
            Assert.AreEqual(1000, PerformanceRatingRun.TimeToPerformanceIndex(0.5f));
        }
    }
}
