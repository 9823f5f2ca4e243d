using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace CarSimulation.Tests
{
    // Runs headless cars through whole races and single steps.
    [TestFixture, Property("Label", "car-sim")]
    public class CarRunTests
    {
        public static readonly float[] kSteps = { 0.02f, 0.01f };

        private static bool Finite(float v)
        {
            return !float.IsNaN(v) && !float.IsInfinity(v);
        }

        // Every number of the car's state that must stay finite (the redline speed is infinite in neutral).
        private static void AssertStateFinite(CarPhysics car, string where)
        {
            float[] values = {
                car.Velocity, car.Speed, car.Distance, car.DriveForce, car.UnclampedDriveForce, car.DragForce,
                car.RollingForce, car.SpeedResistanceForce, car.BodyPitch, car.WheelRevolutionsPerStep,
                car.TopSpeedMph, car.WheelspinDistance, car.Engine.Rpm, car.Engine.DisplayedRpm, car.Engine.Power,
                car.Engine.DriveForce, car.Wheels.Excess, car.Wheels.WheelRpm, car.GearBox.ShiftProgress,
                car.Position.x, car.Position.z, car.TimingRecorder.Elapsed
            };
            for (int i = 0; i < values.Length; i++)
                Assert.IsTrue(Finite(values[i]), where + ": state value " + i + " is " + values[i]);
        }

        private static CarPerformanceRun QuarterMileRun(CarPhysics car, float launchRpm)
        {
            CarPerformanceRun run = new CarPerformanceRun(car);
            run.Distance = RaceTimingRecorder.QuarterMile;
            run.LaunchRpm = launchRpm;
            run.NitrousSpeedMph = 60f;
            run.Reset();
            return run;
        }

        [Test]
        public void EverySetupRunsTheQuarterMileWithoutGoingBackOrLosingANumber(
            [ValueSource(typeof(CarSetup), "All")] CarSetup setup, [ValueSource("kSteps")] float dt)
        {
            CarPhysics car = setup.Build(dt);
            CarPerformanceRun run = QuarterMileRun(car, setup.LaunchRpm);
            float last = car.Distance;
            bool done = false;
            int steps = 0;
            for (; steps < 5000 && !done; steps++)
            {
                done = run.Run(1);
                AssertStateFinite(car, setup + " step " + steps);
                Assert.GreaterOrEqual(car.Distance, last, setup + " step " + steps);
                last = car.Distance;
            }
            Assert.IsTrue(done, setup + " never reached the line");
            RaceTimingRecorder timing = car.TimingRecorder;
            // Crossed in the last step, timed back to the line from its end.
            Assert.Greater(timing.quarterMileTime, timing.Elapsed - dt);
            Assert.LessOrEqual(timing.quarterMileTime, timing.Elapsed);
            Assert.AreEqual(timing.Elapsed - (car.Distance - RaceTimingRecorder.QuarterMile) / car.Speed,
                            timing.quarterMileTime, 1e-5f);
            Assert.AreEqual(car.Speed * 2.236f, timing.quarterMileSpeed, 1e-4f);
            Assert.AreEqual(car.GearBox.GearCount, car.GearBox.ShiftSpeedsMph.Length);
            Console.WriteLine("{0} at {1} s: quarter mile {2:F3} s, {3:F2} mph", setup, dt, timing.quarterMileTime,
                              timing.quarterMileSpeed);
        }

        [Test]
        public void ZeroTorqueGivesNoSpeed()
        {
            CarSetup setup = CarSetup.Defaults();
            setup.TorqueScale = 0f;
            setup.Nitrous.duration = 0f;
            CarPhysics car = setup.Build(0.02f);
            CarPerformanceRun run = QuarterMileRun(car, 4000f);
            Assert.IsFalse(run.Run(500));
            Assert.AreEqual(0f, car.Speed);
            Assert.AreEqual(0f, car.Distance);
            Assert.GreaterOrEqual(car.GearBox.Gear, 1);
        }

        // One step at speed in third gear, every force worked out here from the formulas.
        [Test]
        public void OneStepAppliesEachForceInItsOrder()
        {
            CarSetup setup = CarSetup.Defaults();
            setup.Nitrous.duration = 0f;
            CarPhysics car = setup.Build(0.02f);
            CarPerformanceRun run = QuarterMileRun(car, 4000f);
            while (car.GearBox.Gear < 3 || car.GearBox.IsShifting())
                Assert.IsTrue(!run.Run(1) && car.Distance < 300f);
            run.Run(3);
            Assert.AreEqual(3, car.GearBox.Gear);

            float dt = 0.02f;
            float v0 = car.Velocity;
            float x0 = car.Distance;
            float pitch0 = car.BodyPitch;
            DriverInputs inputs = new DriverInputs();
            inputs.throttle = 1f;
            car.Inputs = inputs;
            car.Step();

            ChassisData chassis = car.ChassisData;
            float drive = car.Engine.GetDriveAcceleration() * chassis.mass * 1f * 1f;
            Assert.AreEqual(drive, car.UnclampedDriveForce, Math.Abs(drive) * 1e-6f);
            float limit = car.Wheels.TractionFactor() * car.Wheels.DriveLimit();
            Assert.AreEqual(8000f, limit, 1e-3f);
            Assert.AreEqual(Mathf.Clamp(drive, -limit, limit), car.DriveForce);
            float dragConstant = 0.5f * chassis.dragCoefficient * 1.2f * (0.85f * chassis.width * chassis.height);
            Assert.AreEqual(dragConstant * v0 * v0, car.DragForce, 1e-3f);
            Assert.AreEqual(chassis.mass * 9.81f * car.TireData.rollingCoefficient, car.RollingForce, 1e-3f);
            Assert.AreEqual(200f * Mathf.Clamp01(v0 * 0.014906667f), car.SpeedResistanceForce, 1e-3f);
            float net = car.DriveForce - car.DragForce - car.RollingForce - car.SpeedResistanceForce;
            float v1 = v0 + net * dt / chassis.mass;
            Assert.AreEqual(v1, car.Velocity, 1e-5f);
            Assert.AreEqual(x0 + v1 * dt, car.Distance, 1e-4f);
            Assert.AreEqual(v1 * dt / (6.28318f * car.TireData.radius), car.WheelRevolutionsPerStep, 1e-6f);
            float a = (v1 - v0) / dt;
            float pitch = 0.94f * pitch0 - 0.06f * a * 0.34f;
            float fade = Mathf.Clamp01((v1 * 2.236f / 150f) * (v1 * 2.236f / 150f));
            Assert.AreEqual(pitch * (1f - fade), car.BodyPitch, 1e-4f);
        }

        [Test]
        public void AtRestWithoutDriveTheCarStaysPut()
        {
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            for (int i = 0; i < 50; i++)
                car.Step();
            Assert.AreEqual(0f, car.RollingForce);
            Assert.AreEqual(0f, car.Velocity);
            Assert.AreEqual(0f, car.Distance);
        }

        // Steps from the upshift until the clutch is in, as the float sums give them.
        private static int StepsToEngage(float duration, float dt)
        {
            float progress = 0f;
            int steps = 0;
            while (progress < 1f)
            {
                progress = Mathf.Clamp01(progress + dt / duration);
                steps++;
            }
            return steps;
        }

        [Test]
        public void ShiftsTakeWholeSteps([ValueSource("kSteps")] float dt)
        {
            CarPhysics car = CarSetup.Defaults().Build(dt);
            car.EnableInputs();
            DriverInputs inputs = new DriverInputs();
            inputs.throttle = 1f;
            inputs.shiftUp = true;
            car.Inputs = inputs;
            car.Step();
            inputs.shiftUp = false;
            car.Inputs = inputs;
            int engage = 1;
            while (car.GearBox.ShiftProgress < 1f)
            {
                car.Step();
                engage++;
            }
            Assert.AreEqual(StepsToEngage(0.1f, dt), engage);
            if (dt == 0.02f)
                Assert.AreEqual(6, engage);

            inputs.shiftUp = true;
            car.Inputs = inputs;
            car.Step();
            inputs.shiftUp = false;
            car.Inputs = inputs;
            int shift = 1;
            while (car.GearBox.ShiftProgress < 1f)
            {
                car.Step();
                shift++;
            }
            Assert.AreEqual(2, car.GearBox.Gear);
            Assert.AreEqual(StepsToEngage(0.2f, dt), shift);
        }

        [Test]
        public void ShiftsBeforeTheStartAreIgnoredAndTheFirstAcceptedOneStartsTheClock()
        {
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            DriverInputs inputs = new DriverInputs();
            inputs.throttle = 1f;
            inputs.shiftUp = true;
            car.Inputs = inputs;
            for (int i = 0; i < 20; i++)
                car.Step();
            Assert.AreEqual(0, car.GearBox.Gear);
            Assert.IsFalse(car.TimingRecorder.Running);
            Assert.AreEqual(20 * 4000f * 1.5f * 0.02f, car.Engine.Rpm, 0.05f);
            car.EnableInputs();
            car.Step();
            Assert.AreEqual(1, car.GearBox.Gear);
            Assert.IsTrue(car.TimingRecorder.Running);
            Assert.AreEqual(0.02f, car.TimingRecorder.Elapsed);
        }

        [Test]
        public void NeutralRevsRiseToTheRedlineAndTheLimiterCuts()
        {
            CarPhysics car = CarSetup.Defaults().Build(0.02f);
            DriverInputs inputs = new DriverInputs();
            inputs.throttle = 1f;
            car.Inputs = inputs;
            car.Step();
            // 1.5 x rev rate per second from idle (0 rpm for the default curve).
            Assert.AreEqual(4000f * 1.5f * 0.02f, car.Engine.Rpm, 1e-3f);
            bool cut = false;
            for (int i = 0; i < 100 && !cut; i++)
            {
                car.Step();
                cut = car.Engine.LimiterTimer > 0f;
            }
            Assert.IsTrue(cut);
            Assert.AreEqual(7500f, car.Engine.Rpm);
            // The cut lasts a quarter of the limiter setting; the throttle is off meanwhile.
            Assert.AreEqual(0.15f * 0.25f, car.Engine.LimiterTimer + 0f, 0.0201f);
            car.Step();
            Assert.AreEqual(0f, car.Engine.Throttle);
            Assert.Less(car.Engine.Rpm, 7500f);
        }
    }
}
