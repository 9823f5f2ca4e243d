using NUnit.Framework;
using VantleEngine;

namespace CarSimulation.Tests
{
    [TestFixture, Property("Label", "car-sim")]
    public class SampledCurveTests
    {
        private static AnimationCurve Line(float t0, float v0, float t1, float v1)
        {
            return AnimationCurve.Linear(t0, v0, t1, v1);
        }

        [Test]
        public void SamplesSpanTheKeysAndBlendNeighbours()
        {
            TractionCurve curve = new TractionCurve();
            curve.Build(Line(2f, 10f, 6f, 30f), 2f);
            Assert.AreEqual(2f, curve.StartTime);
            Assert.AreEqual(6f, curve.EndTime);
            Assert.AreEqual(100, curve.SampleCount);
            Assert.AreEqual(20f, curve.GetSample(0), 1e-4f);
            Assert.AreEqual(60f, curve.GetSample(99), 1e-4f);
            // Half way between samples 0 and 1, and the middle of the range.
            Assert.AreEqual((curve.GetSample(0) + curve.GetSample(1)) / 2f, curve.Evaluate(0.5f / 99f), 1e-4f);
            Assert.AreEqual(40f, curve.Evaluate(0.5f), 1e-3f);
        }

        [Test]
        public void PastTheEndHoldsTheLastSampleAndBeforeTheStartExtrapolates()
        {
            WheelspinCurve curve = new WheelspinCurve();
            curve.Build(Line(0f, 0f, 1f, 99f), 1f);
            Assert.AreEqual(curve.GetSample(99), curve.Evaluate(1.5f));
            Assert.AreEqual(curve.GetSample(99), curve.Evaluate(1f));
            float slope = (curve.GetSample(1) - curve.GetSample(0)) * 99f;
            Assert.AreEqual(curve.GetSample(0) - 0.1f * slope, curve.Evaluate(-0.1f), 1e-3f);
        }

        [Test]
        public void AddAndSubtractAreInverses()
        {
            EngineTorqueCurve torque = new EngineTorqueCurve();
            EngineTorqueCurve delta = new EngineTorqueCurve();
            TorqueCurveAsset asset = CarAssets.Create<TorqueCurveAsset>();
            asset.Initialise();
            torque.Build(asset.Curve, 1f);
            delta.Build(Line(0f, 3.3f, 7500f, 17.1f), 1f);
            float[] before = new float[200];
            for (int i = 0; i < 200; i++)
                before[i] = torque.GetSample(i);
            torque.Add(delta);
            Assert.AreEqual(before[100] + delta.GetSample(100), torque.GetSample(100));
            torque.Subtract(delta);
            for (int i = 0; i < 200; i++)
                Assert.AreEqual(before[i], torque.GetSample(i), 1e-4f);
        }
    }

    [TestFixture, Property("Label", "car-sim")]
    public class SetupRecordTests
    {
        [Test]
        public void DefaultsAreTheStockCar()
        {
            ChassisData chassis = new ChassisData();
            Assert.AreEqual(new float[] { 1500f, 0.31f, 1.78f, 1.28f, 0.34f, 0.94f, 150f },
                            new float[] { chassis.mass, chassis.dragCoefficient, chassis.width, chassis.height,
                                          chassis.pitchGain, chassis.pitchSmoothing, chassis.pitchFadeSpeedMph });
            GearBoxData box = new GearBoxData();
            Assert.AreEqual(new float[] { 3.82f, 2.2f, 1.52f, 1.22f, 1.02f, 0.84f }, box.ratios);
            // Every gear has its shift speed.
            Assert.AreEqual(box.ratios.Length, box.shiftSpeedsMph.Length);
            Assert.AreEqual(new float[] { 3.44f, 0.2f, 0.1f }, new float[] { box.finalDrive, box.shiftTime, box.engageTime });
            NitrousData nitrous = new NitrousData();
            Assert.AreEqual(new float[] { 0.2f, 50f, 0f, 0f, 0f },
                            new float[] { nitrous.duration, nitrous.power, nitrous.overrideDuration, nitrous.overridePower,
                                          nitrous.gripBonus });
            Assert.IsFalse(nitrous.HoldToBurn);
            EngineData engine = new EngineData();
            Assert.AreEqual(4000f, engine.revRate);
            Assert.AreEqual(0.15f, engine.limiterCut);

            TireData tires = new TireData();
            Assert.AreEqual(new float[] { 0.3186f, 0.015f, 1f, 4000f },
                            new float[] { tires.radius, tires.rollingCoefficient, tires.gripMultiplier, tires.gripBase });
            Assert.IsFalse(tires.firstAxleDriven);
            Assert.IsTrue(tires.secondAxleDriven);
        }

        [Test]
        public void DefaultCurvesAreTheParabolaFlatTractionAndTheSpinTable()
        {
            Keyframe[] torque = new EngineData().torqueSource.Curve.keys;
            Assert.AreEqual(25, torque.Length);
            Assert.AreEqual(0f, torque[0].value);
            Assert.AreEqual(3750f, torque[12].time);
            Assert.AreEqual(350f, torque[12].value);
            Assert.AreEqual(7500f, torque[24].time);
            Assert.AreEqual(0f, torque[24].value, 1e-3f);
            Assert.AreEqual(350f - 0.25f * 350f, torque[6].value, 1e-3f);

            TireData tires = new TireData();
            foreach (Keyframe key in tires.tractionSource.Curve.keys)
                Assert.AreEqual(1f, key.value);
            Keyframe[] spin = tires.wheelspinSource.Curve.keys;
            Assert.AreEqual(7, spin.Length);
            Assert.AreEqual(0.2767f, spin[2].time);
            Assert.AreEqual(0.1161f, spin[6].value);
        }

        [Test]
        public void ClonesCopyArraysAndShareCurves()
        {
            GearBoxData box = new GearBoxData();
            GearBoxData copy = box.Clone();
            copy.ratios[0] = 9f;
            copy.shiftSpeedsMph[1] = 40f;
            Assert.AreEqual(3.82f, box.ratios[0]);
            Assert.AreEqual(0f, box.shiftSpeedsMph[1]);
            GearBoxData other = new GearBoxData();
            other.CopyFrom(copy);
            copy.ratios[0] = 1f;
            Assert.AreEqual(9f, other.ratios[0]);

            EngineData engine = new EngineData();
            EngineData engineCopy = engine.Clone();
            Assert.AreSame(engine.torqueSource, engineCopy.torqueSource);
            engine.torqueSource.Curve.MoveKey(12, new Keyframe(3750f, 400f));
            Assert.AreEqual(400f, engineCopy.torqueSource.Curve.keys[12].value);

            TireData tires = new TireData();
            TireData tiresCopy = tires.Clone();
            tiresCopy.gripBase = 1f;
            Assert.AreEqual(4000f, tires.gripBase);
            Assert.AreSame(tires.wheelspinSource, tiresCopy.wheelspinSource);
        }

        [Test]
        public void RecordTextsShowPoundsAndInches()
        {
            StringAssert.Contains("Mass (lb): 3306.934", new ChassisData().ToString());
            StringAssert.Contains("Radius (in): 12.54331", new TireData().ToString());
            StringAssert.Contains("Key time: 3750 value: 350", new EngineData().ToString());
            StringAssert.Contains("Ratio 5: 0.84", new GearBoxData().ToString());
        }
    }
}
