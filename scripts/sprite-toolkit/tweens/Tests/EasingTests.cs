using System;
using NUnit.Framework;

namespace SpriteToolkit.Tweens.Tests
{
    [TestFixture, Property("Label", "sprite-text")]
    public class EasingTests
    {
        private static float Ease(EASING_TYPE type, float t, float b, float c, float d)
        {
            return YQAnimation.GetEasing(type)(t, b, c, d);
        }

        // Values at chosen times, from the formulas by hand.
        [TestCase(EASING_TYPE.Linear, 0.25f, 2f, 4f, 1f, 3f)]
        [TestCase(EASING_TYPE.QuadraticIn, 0.5f, 0f, 1f, 1f, 0.25f)]
        [TestCase(EASING_TYPE.QuadraticOut, 0.5f, 0f, 1f, 1f, 0.75f)]
        [TestCase(EASING_TYPE.QuadraticInOut, 0.25f, 0f, 1f, 1f, 0.125f)]
        [TestCase(EASING_TYPE.QuadraticInOut, 0.75f, 0f, 1f, 1f, 0.875f)]
        [TestCase(EASING_TYPE.QuadraticOutIn, 0.25f, 0f, 1f, 1f, 0.375f)]
        [TestCase(EASING_TYPE.QuadraticOutIn, 0.75f, 0f, 1f, 1f, 0.625f)]
        [TestCase(EASING_TYPE.CubicIn, 0.5f, 0f, 8f, 1f, 1f)]
        [TestCase(EASING_TYPE.CubicOut, 0.5f, 0f, 8f, 1f, 7f)]
        [TestCase(EASING_TYPE.CubicInOut, 0.25f, 0f, 8f, 1f, 0.5f)]
        [TestCase(EASING_TYPE.QuarticIn, 0.5f, 0f, 16f, 1f, 1f)]
        [TestCase(EASING_TYPE.QuarticOut, 0.5f, 0f, 16f, 1f, 15f)]
        [TestCase(EASING_TYPE.QuarticInOut, 0.75f, 0f, 16f, 1f, 15.5f)]
        [TestCase(EASING_TYPE.QuinticIn, 0.5f, 0f, 32f, 1f, 1f)]
        [TestCase(EASING_TYPE.QuinticOut, 0.5f, 0f, 32f, 1f, 31f)]
        [TestCase(EASING_TYPE.QuinticInOut, 0.25f, 0f, 32f, 1f, 0.5f)]
        [TestCase(EASING_TYPE.SinusoidalIn, 1f, 0f, 1f, 1f, 1f)]
        [TestCase(EASING_TYPE.SinusoidalOut, 1f / 3f, 0f, 1f, 1f, 0.5f)]
        [TestCase(EASING_TYPE.SinusoidalInOut, 0.5f, 0f, 1f, 1f, 0.5f)]
        [TestCase(EASING_TYPE.CircularIn, 0.6f, 0f, 1f, 1f, 0.2f)]
        [TestCase(EASING_TYPE.CircularOut, 0.4f, 0f, 1f, 1f, 0.8f)]
        [TestCase(EASING_TYPE.CircularInOut, 0.3f, 0f, 2f, 1f, 0.2f)]
        [TestCase(EASING_TYPE.ExponentialIn, 0f, 2f, 5f, 1.5f, 2.0048828f)]
        [TestCase(EASING_TYPE.ExponentialOut, 1.5f, 2f, 5f, 1.5f, 6.9951172f)]
        [TestCase(EASING_TYPE.ExponentialIn, 1.5f, 2f, 5f, 1.5f, 7f)]
        [TestCase(EASING_TYPE.ExponentialInOut, 0.5f, 0f, 2f, 1f, 1f)]
        [TestCase(EASING_TYPE.BackIn, 0.5f, 0f, 1f, 1f, -0.0876975f)]
        [TestCase(EASING_TYPE.BackOut, 0.5f, 0f, 1f, 1f, 1.0876975f)]
        [TestCase(EASING_TYPE.BackInOut, 0.5f, 0f, 1f, 1f, 0.5f)]
        [TestCase(EASING_TYPE.BounceOut, 0.5f, 0f, 1f, 1f, 0.765625f)]
        [TestCase(EASING_TYPE.BounceOut, 0.2f, 0f, 1f, 1f, 0.3025f)]
        [TestCase(EASING_TYPE.BounceIn, 0.5f, 0f, 1f, 1f, 0.234375f)]
        [TestCase(EASING_TYPE.BounceInOut, 0.25f, 0f, 1f, 1f, 0.1171875f)]
        [TestCase(EASING_TYPE.BounceOutIn, 0.25f, 0f, 1f, 1f, 0.3828125f)]
        [TestCase(EASING_TYPE.ElasticOut, 0.5f, 3f, 0f, 1f, 3f)]
        [TestCase(EASING_TYPE.ElasticOut, 0.15f, 0f, 1f, 1f, 1.3535534f)]
        [TestCase(EASING_TYPE.ElasticIn, 0.85f, 0f, 1f, 1f, -0.3535534f)]
        [TestCase(EASING_TYPE.Spring, 2f, 1f, 3f, 1f, 4f)]
        [TestCase(EASING_TYPE.Spring, 1f, 1f, 3f, 1f, 4f)]
        [TestCase(EASING_TYPE.Spring, -1f, 1f, 3f, 1f, 1f)]
        public void CurveValues(EASING_TYPE type, float t, float b, float c, float d, float expected)
        {
            Assert.AreEqual(expected, Ease(type, t, b, c, d), 1e-5f, type.ToString());
        }

        // Every curve but the Exponential ones starts at b and ends at b + c, over any duration; those
        // miss an end by a 1024th of the change they have there.
        [Test]
        public void CurvesMeetTheirEnds()
        {
            foreach (EASING_TYPE type in Enum.GetValues(typeof(EASING_TYPE)))
            {
                float startMiss = 0f, endMiss = 0f;
                if (type == EASING_TYPE.ExponentialIn)
                    startMiss = 5f / 1024f;
                else if (type == EASING_TYPE.ExponentialOut)
                    endMiss = -5f / 1024f;
                else if (type == EASING_TYPE.ExponentialInOut)
                {
                    startMiss = 2.5f / 1024f;
                    endMiss = -2.5f / 1024f;
                }
                foreach (float d in new[] { 1f, 2.5f })
                {
                    Assert.AreEqual(2f + startMiss, Ease(type, 0f, 2f, 5f, d), 1e-5f, type + " start");
                    Assert.AreEqual(7f + endMiss, Ease(type, d, 2f, 5f, d), 1e-4f, type + " end");
                }
            }
        }

        // The halves of InOut and OutIn curves meet at d / 2.
        [TestCase(EASING_TYPE.QuadraticInOut)]
        [TestCase(EASING_TYPE.CubicOutIn)]
        [TestCase(EASING_TYPE.QuinticInOut)]
        [TestCase(EASING_TYPE.BackOutIn)]
        [TestCase(EASING_TYPE.SinusoidalOutIn)]
        [TestCase(EASING_TYPE.BounceInOut)]
        public void HalvesMeetInTheMiddle(EASING_TYPE type)
        {
            foreach (float d in new[] { 1f, 3f })
                Assert.AreEqual(Ease(type, d / 2f - 1e-4f, 0f, 1f, d), Ease(type, d / 2f, 0f, 1f, d), 2e-3f,
                    type + " over " + d);
        }

        [TestCase(-1)]
        [TestCase(42)]
        [TestCase(1000)]
        public void OutOfRangeGivesLinear(int value)
        {
            EasingFunction f = YQAnimation.GetEasing((EASING_TYPE)value);
            Assert.AreEqual(0.25f, f(0.25f, 0f, 1f, 1f), 1e-6f);
            Assert.AreEqual(0.5f, f(1f, 0f, 1f, 2f), 1e-6f);
        }

        [Test]
        public void EachCallMakesANewDelegate()
        {
            Assert.AreNotSame(YQAnimation.GetEasing(EASING_TYPE.Spring), YQAnimation.GetEasing(EASING_TYPE.Spring));
        }

        [Test]
        public void BackInDipsBelowTheStart()
        {
            float lowest = 0f;
            for (int i = 0; i <= 100; ++i)
                lowest = Math.Min(lowest, YQAnimation.BackIn(i / 100f, 0f, 1f, 1f));
            Assert.AreEqual(-0.1f, lowest, 0.002f);
        }

        // The period follows the duration: the same shape over 3 s as over 1 s.
        [Test]
        public void ElasticScalesWithItsDuration()
        {
            for (int i = 1; i < 20; ++i)
                Assert.AreEqual(YQAnimation.ElasticOut(i / 20f, 0f, 1f, 1f), YQAnimation.ElasticOut(3f * i / 20f, 0f, 1f, 3f),
                    1e-4f);
        }

        [TestCase(0f, 0f)]
        [TestCase(1f, 0f)]
        [TestCase(0.1f, 0.4330127f)]
        [TestCase(0.05f, 0.6123724f)]
        public void PulseCurve(float v, float expected)
        {
            Assert.AreEqual(expected, YQAnimation.PulseCurve(1f, v), 1e-5f);
            Assert.AreEqual(2f * expected, YQAnimation.PulseCurve(2f, v), 2e-5f);
        }
    }
}
