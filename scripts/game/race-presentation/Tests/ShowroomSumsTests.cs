using NUnit.Framework;
using VantleEngine;

namespace RacePresentation.Tests
{
    [TestFixture, Property("Label", "showroom-garage")]
    public class ShowroomGestureTests
    {
        // change of the finger distance -> the pinch's result once measured (+1 opens, -1 closes).
        [TestCase(30f, 0)]
        [TestCase(-30f, 0)]
        [TestCase(31f, 1)]
        [TestCase(-31f, -1)]
        public void APinchActsOnlyBeyondThirtyPixels(float change, int expected)
        {
            var g = new ShowroomGestures();
            Assert.AreEqual(0, g.Pinch(2, new Vector2(100f, 100f), new Vector2(300f, 100f), 1f), "the first frame");
            Assert.IsTrue(g.Pinching);
            Assert.AreEqual(200f, g.PinchStart, 1e-4f);
            int result = g.Pinch(2, new Vector2(100f, 100f), new Vector2(300f + change, 100f), 1.5f);
            Assert.AreEqual(expected, result);
            Assert.AreEqual(expected == 0, g.Pinching, "a finished pinch stops measuring");
            Assert.AreEqual(expected == 0 ? -100f : 1.5f, g.PinchEndTime);
        }

        [Test]
        public void ATouchCountOtherThanTwoEndsThePinch()
        {
            var g = new ShowroomGestures();
            g.Pinch(2, Vector2.zero, new Vector2(100f, 0f), 0f);
            Assert.AreEqual(0, g.Pinch(1, Vector2.zero, Vector2.zero, 0.1f));
            Assert.IsFalse(g.Pinching);
            // Measuring starts again from the new distance.
            g.Pinch(2, Vector2.zero, new Vector2(200f, 0f), 0.2f);
            Assert.AreEqual(200f, g.PinchStart, 1e-4f);
        }

        // A finger down for some frames, then lifted: seconds down, pixels moved -> whether it was a tap.
        [TestCase(0.15f, 10f, true)]
        [TestCase(0.2f, 0f, false)] // held 0.2 s
        [TestCase(0.1f, 15f, false)] // moved 15 px
        [TestCase(0.1f, 14.9f, true)]
        public void ATapIsShortAndStill(float held, float moved, bool tap)
        {
            var g = new ShowroomGestures();
            float now = 10f;
            Assert.IsFalse(g.Tap(true, new Vector2(50f, 50f), now, 0.016f));
            Assert.IsTrue(g.Tracking);
            Assert.AreEqual(0f, g.TouchTime);
            Assert.IsFalse(g.Tap(true, new Vector2(50f + moved, 50f), now + held, held));
            Assert.AreEqual(held, g.TouchTime, 1e-6f);
            Assert.AreEqual(tap, g.Tap(false, Vector2.zero, now + held + 0.016f, 0.016f));
            Assert.IsFalse(g.Tracking, "tracking ends in any case");
            Assert.AreEqual(tap ? now + held + 0.016f : -100f, g.LastGesture, 1e-5f);
        }

        [Test]
        public void TapsWaitSixTenthsOfASecondAfterTheLastGestureAndTheLastPinch()
        {
            var g = new ShowroomGestures { LastGesture = 5f, PinchEndTime = 3f };
            Assert.IsFalse(g.TapAllowed(5.59f), "within 0.6 s of the last tap");
            Assert.IsTrue(g.TapAllowed(5.6f));
            g.PinchEndTime = 5.5f;
            Assert.IsFalse(g.TapAllowed(6f), "within 0.6 s of a pinch");
            Assert.IsTrue(g.TapAllowed(6.1f));
        }
    }

    [TestFixture, Property("Label", "showroom-garage")]
    public class ShowroomSwingTests
    {
        private static readonly Vector3 Car = new Vector3(0f, 0.5f, 0f);
        private static readonly Vector3 Front = new Vector3(0f, 1.5f, -6f);

        private static void AreNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.Less((expected - actual).magnitude, 1e-3f, what + ": " + expected + " vs " + actual);
        }

        private static Vector3 Pose(Vector3 from, Vector3 to, float c)
        {
            float angle = ShowroomSwing.Angle(Car, from, to);
            return ShowroomSwing.Position(Car, from, angle, c, from.y, to.y, (from - Car).magnitude,
                                          (to - Car).magnitude);
        }

        // Default view point, touch view point -> degrees of the swing out (turned by -angle). The swing
        // back travels the same arc the other way: the same degrees negated, through the same middle, and
        // both end on their destination (height and distance too). The last row has the default view behind
        // the car, where one sense for both swings would miss the touch view.
        [TestCase(0f, 1.5f, -6f, 4f, 2.5f, 0f, 90f)]
        [TestCase(0f, 1.5f, -6f, -4f, 2.5f, 0f, 270f)]
        [TestCase(0f, 1.5f, 6f, 4f, 2.5f, 0f, -90f)]
        public void TheArcsSenseBothWays(float fx, float fy, float fz, float tx, float ty, float tz, float outAngle)
        {
            var front = new Vector3(fx, fy, fz);
            var touch = new Vector3(tx, ty, tz);
            Assert.AreEqual(outAngle, ShowroomSwing.Angle(Car, front, touch), 0.5f, "out");
            Assert.AreEqual(-ShowroomSwing.Angle(Car, front, touch), ShowroomSwing.Angle(Car, touch, front), 1e-3f,
                            "back along the same arc");
            AreNear(touch, Pose(front, touch, 1f), "to the touch view");
            AreNear(front, Pose(touch, front, 1f), "back to the default view");
            AreNear(front, Pose(front, touch, 0f), "start of the move");
            for (int i = 1; i < 4; i++)
                AreNear(Pose(front, touch, i / 4f), Pose(touch, front, 1f - i / 4f), "the arc at " + i / 4f);
            Assert.AreEqual(0f, ShowroomSwing.Angle(Car, front, front + Vector3.up), "no turn to the same side");
        }

        [Test]
        public void TheSwingTurnsInTheNegativeSenseAboutUpAndBlendsHeightAndDistance()
        {
            var touch = new Vector3(4f, 2.5f, 0f);
            Vector3 half = Pose(Front, touch, 0.5f);
            // Half of 90 degrees from the front towards +x, at the blended height and distance.
            Assert.Greater(half.x, 0f);
            Assert.Less(half.z, 0f);
            Assert.AreEqual(2f, half.y, 1e-4f);
            float distance = ((Front - Car).magnitude + (touch - Car).magnitude) / 2f;
            Assert.AreEqual(distance, (half - Car).magnitude, 1e-3f);
            Vector3 flat = new Vector3(half.x, 0f, half.z).normalized;
            Assert.AreEqual(45f, Vector3.Angle(flat, new Vector3(0f, 0f, -1f)), 0.5f);
        }

        [Test]
        public void TurningAboutUpMatchesTheEngineSense()
        {
            // The engine turns +x to -z by +90 degrees about up.
            AreNear(new Vector3(0f, 0f, -1f), ShowroomSwing.TurnAboutUp(Vector3.right, 90f), "+90");
            AreNear(new Vector3(0f, 0f, 1f), ShowroomSwing.TurnAboutUp(Vector3.right, -90f), "-90");
        }

        // t, degrees turned this frame -> early hand-over to the orbit (start orbit speed 10, 1/60 s frames).
        [TestCase(0.71f, 0.16f, true)]
        [TestCase(0.7f, 0.1f, false)]
        [TestCase(0.9f, 0.2f, false)]
        [TestCase(0.8f, -0.16f, true)]
        [TestCase(0.8f, -0.2f, false)]
        public void TheSwingToTouchHandsOverEarlyOnceSlowAfterSevenTenths(float t, float turned, bool early)
        {
            Assert.AreEqual(early, ShowroomSwing.HandsOverEarly(t, turned, 10f, 1f / 60f));
        }
    }

    [TestFixture, Property("Label", "showroom-garage")]
    public class ShowroomOrbitTests
    {
        [Test]
        public void SpinDecaysIsLimitedAndStopsBelowOneHundredth()
        {
            Assert.AreEqual(100f, ShowroomOrbit.Spin(200f, 0.5f, 500f), 1e-4f);
            Assert.AreEqual(500f, ShowroomOrbit.Spin(2000f, 1f, 500f), "limited to the most spin");
            Assert.AreEqual(-500f, ShowroomOrbit.Spin(-2000f, 1f, 500f));
            Assert.AreEqual(0f, ShowroomOrbit.Spin(0.019f, 0.5f, 500f), "below 0.01 stops at once");
            Assert.AreEqual(0.01f, ShowroomOrbit.Spin(0.02f, 0.5f, 500f), 1e-6f);
            Assert.AreEqual(0f, ShowroomOrbit.Spin(300f, 0f, 500f), "decayed to rest");
        }

        // side, forward, rise, orbit -> orbit and impulse after the limits (impulse starts at the orbit).
        [TestCase(0.35f, -1f, 0f, -5f, 0f, -5f, 0f, -3.5f, 0f)] // outwards past 0.3: impulse slowed
        [TestCase(0.45f, -1f, 0f, -5f, 0f, 0f, 0f, 0f, 0f)]     // outwards past 0.4: stopped
        [TestCase(0.45f, -1f, 0f, 5f, 0f, 5f, 0f, 5f, 0f)]      // inwards: free
        [TestCase(-0.45f, -1f, 0f, 5f, 0f, 0f, 0f, 0f, 0f)]     // outwards on the other side
        [TestCase(0f, -1f, 0.34f, 0f, 2f, 0f, 0f, 0f, 0f)]      // up past the top
        [TestCase(0f, -1f, 0.34f, 0f, -2f, 0f, -2f, 0f, -2f)]   // down from the top: free
        [TestCase(0f, -1f, -0.06f, 0f, -2f, 0f, 0f, 0f, 0f)]    // down past the bottom
        public void TheOrbitStopsAtItsSideAndRiseLimits(float side, float forward, float rise, float ox, float oy,
                                                        float ex, float ey, float ix, float iy)
        {
            var orbit = new Vector2(ox, oy);
            var impulse = orbit;
            ShowroomOrbit.Limit(side, forward, rise, ref orbit, ref impulse);
            Assert.AreEqual(ex, orbit.x, 1e-5f, "orbit x");
            Assert.AreEqual(ey, orbit.y, 1e-5f, "orbit y");
            Assert.AreEqual(ix, impulse.x, 1e-5f, "impulse x");
            Assert.AreEqual(iy, impulse.y, 1e-5f, "impulse y");
        }

        [Test]
        public void SideAndRiseComeFromTheDirectionToTheCamera()
        {
            float side, forward, rise;
            ShowroomOrbit.SideAndRise(new Vector3(0f, 0f, 0f), new Vector3(3f, 4f, -4f), out side, out forward,
                                      out rise);
            Assert.AreEqual(0.6f, side, 1e-5f);
            Assert.AreEqual(-0.8f, forward, 1e-5f);
            Assert.AreEqual(0.7071f, rise, 1e-4f);
        }
    }

    [TestFixture, Property("Label", "showroom-garage")]
    public class ShowroomViewportTests
    {
        [Test]
        public void TheViewportLiesBetweenTheTopBarAndTheOverlaysBottomPart()
        {
            Rect r = ShowroomViewport.Compute(64f, true, 96.04f, 640f);
            Assert.AreEqual(0f, r.x);
            Assert.AreEqual(0.15f, r.y, 1e-5f);
            Assert.AreEqual(1f, r.width);
            Assert.AreEqual(1f - (0.1f + 0.15f), r.height, 1e-5f);
            Rect off = ShowroomViewport.Compute(64f, false, 96.04f, 640f);
            Assert.AreEqual(0f, off.y, "a disabled bottom part takes no room");
            Assert.AreEqual(0.9f, off.height, 1e-5f);
        }
    }
}
