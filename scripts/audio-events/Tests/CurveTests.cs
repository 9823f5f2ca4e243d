using System;
using NUnit.Framework;
using Sonority;

namespace Sonority.Tests
{
    [TestFixture, Property("Label", "audio-events")]
    public class FaderTests
    {
        [TestCase(0.5f, 1f, 0.5f)]   // a straight line
        [TestCase(0.5f, 0.5f, 0.25f)]
        [TestCase(0.25f, 1f, 0.25f)] // smaller factors start slowly
        [TestCase(0.75f, 1f, 0.75f)] // larger ones start fast
        [TestCase(0.5f, 2f, 1f)]
        [TestCase(0.5f, 3f, 1f)]
        public void AFadeFromZeroToOneOverTwoSecondsFollowsItsCurve(float curve, float after, float expected)
        {
            var fader = new Fader();
            fader.Reset(0f);
            fader.Start(10f, 1f, 2f, curve);
            Assert.AreEqual(0f, fader.Evaluate(10f), 1e-6f);
            Assert.AreEqual(expected, fader.Evaluate(10f + after), 1e-5f);
            Assert.AreEqual(expected == 1f, fader.IsDone());
        }

        [TestCase(0f, 0.5f)] // no duration
        [TestCase(2f, 1f)]   // a curve of 1 or more
        [TestCase(2f, 4f)]
        public void ANoDurationOrAStraightCurveJumps(float duration, float curve)
        {
            var fader = new Fader();
            fader.Reset(0f);
            fader.Start(10f, 1f, duration, curve);
            Assert.AreEqual(1f, fader.Evaluate(10f));
            Assert.IsTrue(fader.IsDone());
        }

        [Test]
        public void StartingTowardsTheSameTargetKeepsTheRunningFade()
        {
            var fader = new Fader();
            fader.Reset(0f);
            fader.Start(0f, 1f, 2f, 0.5f);
            fader.Start(1f, 1f, 10f, 0.5f);
            Assert.AreEqual(0.5f, fader.Evaluate(1f), 1e-6f);
            Assert.AreEqual(1f, fader.Evaluate(2f));
        }

        [Test]
        public void AFadeOutStartsFromWhereTheFadeInIs()
        {
            var fader = new Fader();
            fader.Reset(0f);
            fader.Start(0f, 1f, 2f, 0.5f);
            fader.Start(1f, 0f, 1f, 0.5f);
            Assert.AreEqual(0.5f, fader.startValue, 1e-6f);
            Assert.AreEqual(0.25f, fader.Evaluate(1.5f), 1e-6f);
            Assert.AreEqual(0f, fader.Evaluate(2f));
            Assert.IsFalse(fader.Evaluate(1.9f) < 0f);
        }

        [Test]
        public void ANewFaderHasTheBentCurveAndAResetOneTheStraight()
        {
            var fader = new Fader();
            Assert.AreEqual(0.05f, fader.curve);
            fader.Reset(0.3f);
            Assert.AreEqual(new[] { 0f, 0f, 0.5f, 0.3f, 0.3f, 0.3f },
                            new[] { fader.startTime, fader.duration, fader.curve, fader.target, fader.startValue,
                                    fader.current });
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class VolumeConversionTests
    {
        [TestCase(-6f, 0.501187f)]
        [TestCase(0f, 1f)]
        [TestCase(20f, 10f)]
        [TestCase(-40f, 0.01f)]
        [TestCase(96f, 63095.73f)]
        [TestCase(200f, 63095.73f)]   // clamped to 96 dB
        [TestCase(-200f, 1.5848932e-5f)]
        public void DecibelsBecomeLinearWithinTheLimit(float decibels, float linear)
        {
            Assert.AreEqual(linear, VolumeConversion.DecibelsToLinear(decibels), linear * 1e-5f);
        }

        [TestCase(-1f, 0f, 1f, 0f)]
        [TestCase(2f, 0f, 1f, 1f)]
        [TestCase(0.5f, 0f, 1f, 0.5f)]
        [TestCase(5f, 3f, 2f, 2f)] // raised to the minimum, then lowered to the maximum
        public void ClampRaisesThenLowers(float value, float minimum, float maximum, float expected)
        {
            VolumeConversion.Clamp(ref value, minimum, maximum);
            Assert.AreEqual(expected, value);
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class EnvelopeTests
    {
        private static TimelineComponent.Envelope Segment(float y0, float y1, CurveShape shape)
        {
            var envelope = new TimelineComponent.Envelope();
            envelope.points = new[] { new EnvelopePoint(0f, y0, shape), new EnvelopePoint(1f, y1, CurveShape.Linear) };
            return envelope;
        }

        [TestCase(CurveShape.Linear, 0.25f, 0.25f)]
        [TestCase(CurveShape.Smooth, 0.25f, 0.15625f)]
        [TestCase(CurveShape.CubicCentre, 0.25f, 0.4375f)]
        [TestCase(CurveShape.SquareRoot, 0.25f, 0.5f)]
        [TestCase(CurveShape.Exponential361, 0.5f, 0.05f)]           // (19 − 1) / 360
        [TestCase(CurveShape.Exponential5, 0.5f, 0.2928932f)]        // (√5.8284 − 1) / 4.8284
        [TestCase(CurveShape.Exponential2, 0.5f, 0.4053965f)]
        [TestCase(CurveShape.Exponential1, 0.5f, 0.4535596f)]
        [TestCase(CurveShape.Exponential32, 0.5f, 0.1502289f)]
        [TestCase(CurveShape.Exponential1025, 0.5f, 0.0302887f)]     // (√1025 − 1) / 1024
        [TestCase(CurveShape.Exponential361, 1f, 1f)]
        [TestCase(CurveShape.Exponential1025, 1f, 1f)]
        [TestCase((CurveShape)42, 0.5f, 0f)]
        public void ARisingSegmentFollowsItsShape(CurveShape shape, float x, float expected)
        {
            Assert.AreEqual(expected, Segment(0f, 1f, shape).Evaluate(x), 2e-6f);
        }

        [TestCase(CurveShape.Exponential361)]
        [TestCase(CurveShape.Smooth)]
        [TestCase(CurveShape.SquareRoot)]
        public void AFallingSegmentIsTheMirrorOfTheRisingOne(CurveShape shape)
        {
            TimelineComponent.Envelope rising = Segment(0f, 1f, shape);
            TimelineComponent.Envelope falling = Segment(1f, 0f, shape);
            foreach (float x in new[] { 0.1f, 0.3f, 0.5f, 0.8f })
                Assert.AreEqual(rising.Evaluate(1f - x), falling.Evaluate(x), 1e-6f, "at " + x);
            Assert.AreNotEqual(rising.Evaluate(0.3f), 1f - falling.Evaluate(0.3f));
        }

        [Test]
        public void TheScaleAppliesToShapesZeroToSevenOnly()
        {
            Assert.AreEqual(2f * 0.15625f, TimelineComponent.Envelope.EvaluateShape(CurveShape.Smooth, 2f, 0.25f), 1e-6f);
            Assert.AreEqual(0.75f, TimelineComponent.Envelope.EvaluateShape(CurveShape.Exponential32, 0.75f, 1f), 1e-6f);
            Assert.AreEqual(0.4375f, TimelineComponent.Envelope.EvaluateShape(CurveShape.CubicCentre, 3f, 0.25f), 1e-6f);
            Assert.AreEqual(1f, TimelineComponent.Envelope.EvaluateShape(CurveShape.Exponential1025, 3f, 1f), 1e-6f);
        }

        [TestCase(-1f, 0.2f)] // before the span: the first point's value
        [TestCase(0.2f, 0.2f)]
        [TestCase(0.35f, 0.5f)]
        [TestCase(0.5f, 0.8f)]
        [TestCase(0.75f, 0.5f)]
        [TestCase(3f, 0.2f)]  // beyond it: the last point's value
        public void ValuesOutsideTheSpanHoldTheEndPoints(float x, float expected)
        {
            var envelope = new TimelineComponent.Envelope();
            envelope.points = new[] { new EnvelopePoint(0.2f, 0.2f, CurveShape.Linear),
                                      new EnvelopePoint(0.5f, 0.8f, CurveShape.Linear),
                                      new EnvelopePoint(1f, 0.2f, CurveShape.Linear) };
            Assert.AreEqual(expected, envelope.Evaluate(x), 1e-6f);
        }

        [Test]
        public void TwoPointsAtOnePositionMeetHalfWay()
        {
            var envelope = new TimelineComponent.Envelope();
            envelope.points = new[] { new EnvelopePoint(0.5f, 0f, CurveShape.Linear),
                                      new EnvelopePoint(0.5f, 1f, CurveShape.Linear) };
            Assert.AreEqual(0f, envelope.Evaluate(0.5f));
            Assert.AreEqual(1f, envelope.Evaluate(0.6f));
        }

        [TestCase(0f, 0f)]
        [TestCase(0.25f, 0.4f)] // from the origin along the smooth shape: half way at t 0.5
        [TestCase(0.5f, 0.8f)]
        [TestCase(0.75f, 0f)]   // nothing beyond the point
        public void OnePointRisesFromTheOriginAndEndsThere(float x, float expected)
        {
            var envelope = new TimelineComponent.Envelope();
            envelope.points = new[] { new EnvelopePoint(0.5f, 0.8f, CurveShape.Linear) };
            Assert.AreEqual(expected, envelope.Evaluate(x), 1e-6f);
        }

        [Test]
        public void AnEnvelopeWithoutPointsIsZero()
        {
            Assert.AreEqual(0f, new TimelineComponent.Envelope().Evaluate(0.5f));
            var empty = new TimelineComponent.Envelope();
            empty.points = new EnvelopePoint[0];
            Assert.AreEqual(0f, empty.Evaluate(0.5f));
        }

        [TestCase(1, CurveShape.Smooth)]
        [TestCase(2, CurveShape.Linear)]
        [TestCase(3, CurveShape.Linear)]
        [TestCase(4, CurveShape.Exponential1025)]
        [TestCase(5, CurveShape.Linear)]
        [TestCase(8, CurveShape.CubicCentre)]
        [TestCase(0, CurveShape.Linear)]
        public void ImportedCurveCodesMapToShapes(int code, CurveShape shape)
        {
            Assert.AreEqual(shape, TimelineComponent.MapImportedShape(code));
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class ShuffleTests
    {
        [Test]
        public void AShuffleHoldsEveryChildOnce([Values(1, 2, 3, 5)] int count)
        {
            for (int seed = 0; seed < 200; seed++)
            {
                int[] order = RandomComponent.BuildShuffle(count, new Random(seed));
                Assert.AreEqual(count, order.Length);
                CollectionAssert.AreEquivalent(Enumerable(count), order, "seed " + seed);
            }
        }

        [Test]
        public void ShufflesDiffer()
        {
            var seen = new System.Collections.Generic.HashSet<string>();
            for (int seed = 0; seed < 50; seed++)
                seen.Add(string.Join(",", RandomComponent.BuildShuffle(3, new Random(seed))));
            Assert.AreEqual(6, seen.Count);
        }

        private static int[] Enumerable(int count)
        {
            var all = new int[count];
            for (int i = 0; i < count; i++)
                all[i] = i;
            return all;
        }
    }
}
