using System.Collections.Generic;
using NUnit.Framework;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class ScrollMathTests
    {
        [Test]
        public void TheClippingSearchFindsTheFirstItemPastTheEntryFromTheEstimate()
        {
            // Item k ends at 10 (k + 1); the window starts at lo.
            var cases = new[] {
                new { count = 10, position = 0f, lo = 35f, first = 3 },
                new { count = 10, position = 1f, lo = 35f, first = 3 },
                new { count = 10, position = 0.5f, lo = -5f, first = 0 },
                new { count = 10, position = 0.5f, lo = 95f, first = 9 },
                new { count = 10, position = 0.5f, lo = 100f, first = -1 },
                new { count = 0, position = 0f, lo = 0f, first = -1 },
            };
            foreach (var c in cases)
            {
                float lo = c.lo;
                Assert.AreEqual(c.first, ScrollMath.FirstVisible(c.count, c.position, k => 10f * (k + 1) > lo),
                                "lo " + c.lo + " at " + c.position);
            }
            // A long list asks about the items near the estimate only.
            var asked = new List<int>();
            ScrollMath.FirstVisible(10000, 0.5f, k => { asked.Add(k); return 10f * (k + 1) > 49990f; });
            Assert.Less(asked.Count, 5);
        }

        [Test]
        public void InertiaDecaysPerFrameSpringsBackPastTheEndsAndStops()
        {
            float position = 0.5f, delta = 0.01f;
            ScrollMath.InertiaStep(ref position, ref delta, 0.04f, 0.02f, 0.25f);
            Assert.AreEqual(0.0096f, delta, 1e-7f);
            Assert.AreEqual(0.5f, position);

            position = -0.1f;
            delta = -0.01f;
            ScrollMath.InertiaStep(ref position, ref delta, 0.04f, 0.0166f, 0.25f);
            Assert.AreEqual(-0.09f, position, 1e-6f, "a tenth of the overshoot back in a 0.0166 s frame");
            Assert.AreEqual(-0.0096f * (1f - 0.09f / 0.25f), delta, 1e-7f);

            position = 1.2f;
            delta = 0.01f;
            ScrollMath.InertiaStep(ref position, ref delta, 0.04f, 0f, 0.2f);
            Assert.AreEqual(0f, delta, "damped to nothing at the allowance");

            position = 0.00005f;
            delta = 0.00001f;
            ScrollMath.InertiaStep(ref position, ref delta, 0.04f, 0.02f, 0.25f);
            Assert.AreEqual(0f, delta);
            Assert.AreEqual(0.00005f, position, "inside the range stays");
        }

        [Test]
        public void ADragPastAnEndShrinksToNothingAtTheAllowance()
        {
            var cases = new[] {
                new { position = 0.5f, delta = 0.1f, result = 0.1f },
                new { position = 1f, delta = 0.1f, result = 0.1f * 0.6f },
                new { position = 1.15f, delta = 0.1f, result = 0f },
                new { position = 0f, delta = -0.05f, result = -0.05f * 0.8f },
                new { position = -0.3f, delta = -0.1f, result = 0f },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.result, ScrollMath.RubberBand(c.position, c.delta, 0.25f), 1e-6f,
                                c.position + " by " + c.delta);
        }

        [Test]
        public void TheSnapPredictsTheGeometricStopAndItsDuration()
        {
            float duration;
            Assert.AreEqual(0.3f, ScrollMath.PredictStop(0.3f, 0f, 0.04f, 0.02f, 1f, out duration));
            Assert.AreEqual(1f, duration, "at rest: the shortest snap");
            Assert.AreEqual(0.55f, ScrollMath.PredictStop(0.3f, 0.01f, 0.04f, 0.02f, 1f, out duration), 1e-5f);
            // 0.01 falls to 0.0001 after log(0.01) / -log(0.96) = 112.8 frames of 0.02 s.
            Assert.AreEqual(0.02f * 112.81f, duration, 0.01f);
            Assert.AreEqual(0.05f, ScrollMath.PredictStop(0.3f, -0.01f, 0.04f, 0.02f, 1f, out duration), 1e-5f);
            Assert.AreEqual(0f, ScrollMath.KeepOffset(100f, 0.5f, -20f), "content that fits does not scroll");
            Assert.AreEqual(0.25f, ScrollMath.KeepOffset(100f, 0.5f, 200f));
            Assert.IsFalse(float.IsNaN(ScrollMath.KeepOffset(0f, 0.5f, 0f)));
        }
    }
}
