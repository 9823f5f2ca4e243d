using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace CarSimulation.Tests
{
    [TestFixture, Property("Label", "car-sim")]
    public class RatingTests
    {
        // A run that launches at a chosen rpm and leaves one gear at a chosen rpm, the other gears at their
        // shift speeds.
        private class ScriptedRun : CarPerformanceRun
        {
            public int TestGear = 3;
            public float ShiftRpm = -1f;

            public ScriptedRun(CarPhysics car) : base(car)
            {
            }

            protected override void GetInputs(ref DriverInputs inputs)
            {
                base.GetInputs(ref inputs);
                GearBox box = Car.GearBox;
                if (box.Gear != TestGear || box.IsShifting())
                    return;
                inputs.shiftUp = false;
                inputs.shiftUp = Car.Engine.Rpm >= ShiftRpm;

            }
        }

        private static List<GearChangeRating> Run(CarPhysics car, float launchRpm, ScriptedRun run)
        {
            List<GearChangeRating> ratings = new List<GearChangeRating>();
            car.GearChangeLogic.RatingChanged += ratings.Add;
            run.Distance = RaceTimingRecorder.Mile;
            run.LaunchRpm = launchRpm;
            run.NitrousSpeedMph = 1000f;
            run.Reset();
            Assert.IsTrue(run.Run(20000));
            return ratings;
        }

        // The default car launches from a window centred on its launch rpm: 900 rpm wide, the middle half
        // perfect.
        [TestCase(3000f, GearChangeRating.LaunchTooLow)]
        [TestCase(3550f, GearChangeRating.LaunchTooLow)]
        [TestCase(3650f, GearChangeRating.GoodLaunch)]
        [TestCase(4000f, GearChangeRating.PerfectLaunch)]
        [TestCase(4200f, GearChangeRating.PerfectLaunch)]
        [TestCase(4300f, GearChangeRating.GoodLaunch)]
        [TestCase(4600f, GearChangeRating.LaunchOverRevved)]
        public void LaunchRating(float launchRpm, GearChangeRating expected)
        {
            CarSetup setup = CarSetup.Defaults();
            setup.LaunchRpm = 4000f;
            CarPhysics car = setup.Build(0.02f);
            ScriptedRun run = new ScriptedRun(car) { TestGear = 99 };
            List<GearChangeRating> ratings = Run(car, launchRpm, run);
            Assert.AreEqual(expected, ratings[0]);
            Assert.AreEqual(expected == GearChangeRating.PerfectLaunch, car.GearChangeLogic.GoodLaunch);
            Assert.AreEqual(ratings.Count - 1, car.GearChangeLogic.ShiftCount);
        }

        // Third gear left at rpms around its shift target; the window is 300 rpm wide with a perfect
        // middle half and an early band of 900 rpm below it.
        [TestCase(-1200f, GearChangeRating.VeryEarlyShift)]
        [TestCase(-400f, GearChangeRating.EarlyShift)]
        [TestCase(-110f, GearChangeRating.GoodShift)]
        [TestCase(0f, GearChangeRating.PerfectShift)]
        [TestCase(120f, GearChangeRating.GoodShift)]
        [TestCase(260f, GearChangeRating.OverRevvedShift)]
        public void ShiftRating(float offsetFromTarget, GearChangeRating expected)
        {
            CarPhysics car = CarSetup.Defaults().Build(0.005f);
            // The target of second gear: the engine rpm at its shift speed.
            float target = RpmMath.SpeedToRpm(car.TireData.radius, car.GearBox.ShiftSpeedMph(3) * 0.4472271800041199f) *
                           car.GearBox.GetGearRatio(3) * car.GearBox.FinalDrive;
            float excess = target + 150f * 0.5f - (car.Engine.Redline - 10f);
            if (excess > 0f)
                target -= excess;
            ScriptedRun run = new ScriptedRun(car) { ShiftRpm = target + offsetFromTarget };
            List<GearChangeRating> ratings = Run(car, 4000f, run);
            Assert.AreEqual(expected, ratings[3], "ratings " + string.Join(",", ratings.ConvertAll(r => r.ToString()).ToArray()));
            GearChangeLogic logic = car.GearChangeLogic;
            int counted = logic.EarlyShifts + logic.GoodShifts + logic.PerfectShifts + logic.OverRevShifts;
            int counting = 0;
            for (int i = 1; i < ratings.Count; i++)
                counting += ratings[i] == GearChangeRating.VeryEarlyShift || ratings[i] == GearChangeRating.None ? 0 : 1;
            // Very early shifts and shifts without a rating count as shifts but in no rating counter.
            Assert.AreEqual(counting, counted);
            Assert.AreEqual(ratings.Count - 1, logic.ShiftCount);
        }

        [Test]
        public void AtTheRedlineTheShiftOverRevsAndWithSpinningTyresAfterHalfASecond()
        {
            CarPhysics car = CarSetup.Defaults().Build(0.01f);
            // Second gear kept to the top: its target is lowered so that target + 150 rpm ends 10 rpm below
            // the redline; the window then ends below it too.
            float[] speeds = (float[])car.GearBox.ShiftSpeedsMph.Clone();
            speeds[1] = 500f;
            car.GearBox.SetShiftSpeeds(speeds);
            CarPerformanceRun run = new CarPerformanceRun(car) { LaunchRpm = 4000f, NitrousSpeedMph = 1000f };
            run.Reset();
            while (car.GearBox.Gear < 2 || car.GearBox.IsShifting())
                run.Run(1);
            GearChangeLogic logic = car.GearChangeLogic;
            Assert.AreEqual(7500f - 10f - 150f, logic.ShiftTargetRpm, 0.01f);
            car.Engine.Rpm = car.Engine.Redline;
            logic.Update();
            Assert.AreEqual(GearChangeRating.OverRevvedShift, logic.Rating);
            Assert.AreEqual(1.5f, logic.Output.normalisedRpm);

            // With spinning tyres the rating follows road speed: at 85% of the gear's top speed it is perfect
            // however high the engine runs, until the engine has sat at the redline for over 0.5 s.
            car.LaunchWheelspin = true;
            car.Speed = 0.85f * car.RedlineSpeed;
            logic.OnShiftDown();
            for (int i = 0; i < 50; i++)
            {
                car.Engine.Rpm = car.Engine.Redline;
                logic.Update();
                Assert.AreEqual(1.5f, logic.Output.normalisedRpm);
                Assert.AreEqual(GearChangeRating.PerfectShift, logic.Rating, "update " + i);
            }
            logic.Update();
            logic.Update();
            Assert.AreEqual(GearChangeRating.OverRevvedShift, logic.Rating);
            Assert.AreEqual(RPMRegion.OverRev, logic.Region);
            logic.OnShiftUp(false);
            Assert.AreEqual(1, logic.OverRevShifts);
        }

        [Test]
        public void RegionChangesAreReportedOncePerChange()
        {
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            List<RPMRegion> regions = new List<RPMRegion>();
            car.GearChangeLogic.RegionChanged += (region, inGear) => regions.Add(region);
            CarPerformanceRun run = new CarPerformanceRun(car) { Distance = RaceTimingRecorder.QuarterMile, LaunchRpm = 4000f };
            run.Reset();
            run.Run(-1);
            Assert.Greater(regions.Count, 4);
            for (int i = 1; i < regions.Count; i++)
                Assert.AreNotEqual(RPMRegion.None, regions[i]);
        }
    }
}
