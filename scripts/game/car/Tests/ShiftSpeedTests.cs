using NUnit.Framework;

namespace CarSimulation.Tests
{
    // Shift speeds of cars whose redline lies below the top of their torque curve, and the headless runs
    // that change up at them.
    [TestFixture, Property("Label", "car-sim")]
    public class ShiftSpeedTests
    {
        private static CarPhysics Build(float redline)
        {
            CarSetup setup = CarSetup.Defaults();
            setup.Redline = redline;
            return setup.Build(0.02f);
        }

        private static float SpeedMph(CarPhysics car, float rpm, int gear)
        {
            GearBox box = car.GearBox;
            float ratio = box.GetGearRatio(gear) * box.FinalDrive;
            return CarPhysics.RpmToSpeed(rpm, ratio, car.TireData.radius) * 2.236f;
        }

        // On the default curve (0-7500 rpm) first gear gives more wheel torque than second up to about
        // 6200 rpm: below that redline first gear is left 15 rpm short of the redline.
        [TestCase(4500f)]
        [TestCase(6000f)]
        public void EveryGearIsLeftBelowTheRedline(float redline)
        {
            CarPhysics car = Build(redline);
            Assert.AreEqual(7500f, car.MaxRpm);
            float[] speeds = car.GearBox.ShiftSpeedsMph;
            Assert.AreEqual(SpeedMph(car, redline - 15f, 1), speeds[0], 1e-4f);
            for (int g = 1; g < car.GearBox.GearCount; g++)
                Assert.LessOrEqual(speeds[g - 1], SpeedMph(car, redline - 15f, g) + 1e-4f, "gear " + g);
        }

        // Each gear is left once the car passes its shift speed, and the quarter mile ends far above
        // first gear; the rating run drives the same quarter mile.
        [TestCase(4500f)]
        [TestCase(6000f)]
        public void TheRunAndTheRatingRunChangeUp(float redline)
        {
            CarPhysics car = Build(redline);
            float[] speeds = car.GearBox.ShiftSpeedsMph;
            CarPerformanceRun run = new CarPerformanceRun(car);
            run.Distance = RaceTimingRecorder.QuarterMile;
            run.LaunchRpm = car.LaunchRpm;
            run.NitrousSpeedMph = 60f;
            run.Reset();
            bool done = false;
            for (int i = 0; i < CarPerformanceRun.DefaultMaxSteps && !done; i++)
            {
                int before = car.GearBox.Gear;
                float speed = car.SpeedMph;
                done = run.Run(1);
                if (before >= 1 && car.GearBox.Gear == before + 1)
                    Assert.Greater(speed, speeds[before - 1], "gear " + before);
            }
            Assert.IsTrue(done);
            Assert.GreaterOrEqual(car.GearBox.Gear, 4);
            float quarterMile = car.TimingRecorder.quarterMileTime;

            CarPhysics rated = Build(redline);
            PerformanceRatingRun rating = new PerformanceRatingRun(rated, CarPerformanceRun.DefaultMaxSteps);
            Assert.AreEqual(PerformanceRatingRun.RatingRunStatus.Finished, rating.Advance());
            rating.Rate();
            Assert.AreEqual(car.GearBox.Gear, rated.GearBox.Gear);
            Assert.AreEqual(quarterMile, rated.TimingRecorder.quarterMileTime);
            int index = PerformanceRatingRun.TimeToPerformanceIndex(quarterMile);
            Assert.AreEqual(index, rating.PerformanceIndex);
            Assert.Greater(rating.PerformanceIndex, 100); // under the slowest threshold's 18 s
        }
    }
}
