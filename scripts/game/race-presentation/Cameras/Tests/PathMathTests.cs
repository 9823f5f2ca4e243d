using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RaceCameras.Tests
{
    // The path maths on control values held in memory: Hermite weights, Catmull-Rom positions, baking and the
    // baked lookups.
    [TestFixture, Property("Label", "race-cameras")]
    public class PathMathTests
    {
        private static SplinePathCache Straight(bool closed, params float[] xs)
        {
            Vector3[] positions = new Vector3[xs.Length];
            for (int i = 0; i < xs.Length; i++)
                positions[i] = new Vector3(xs[i], 0f, 0f);
            return new SplinePathCache(positions, closed);
        }

        private static Vector3 PositionAt(ISplinePath path, float t)
        {
            Vector3 position, tangent;
            float inner, outer, speed;
            path.Evaluate(t, out position, out tangent, out inner, out outer, out speed);
            return position;
        }

        private static void AreNear(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y");
            Assert.AreEqual(expected.z, actual.z, tolerance, what + " z");
        }

        [TestCase(0f, 1f, 0f, 0f, 0f)]
        [TestCase(1f, 0f, 1f, 0f, 0f)]
        [TestCase(0.5f, 0.5f, 0.5f, 0.125f, -0.125f)]
        public void HermiteWeights(float s, float h00, float h01, float h10, float h11)
        {
            Hermite h = new Hermite(s);
            Assert.AreEqual(new[] { h00, h01, h10, h11 }, new[] { h.H00, h.H01, h.H10, h.H11 });
        }

        [TestCase(0f, 0f, 0f, 1f, 0f)]
        [TestCase(1f, 0f, 0f, 0f, 1f)]
        public void HermiteTangentWeights(float s, float d00, float d01, float d10, float d11)
        {
            HermiteTangent d = new HermiteTangent(s);
            Assert.AreEqual(new[] { d00, d01, d10, d11 }, new[] { d.D00, d.D01, d.D10, d.D11 });
        }

        [TestCase(false, 1.5f, 15f)]
        [TestCase(false, 0f, 0f)]
        [TestCase(false, 3f, 30f)]
        [TestCase(false, -1f, 0f)]
        [TestCase(false, 7f, 30f)]
        [TestCase(false, float.NaN, 0f)]
        [TestCase(true, 4f, 0f)]
        [TestCase(true, 8f, 0f)]
        public void OpenSplinesClampAndClosedOnesWrap(bool closed, float t, float x)
        {
            AreNear(new Vector3(x, 0f, 0f), PositionAt(Straight(closed, 0f, 10f, 20f, 30f), t), 1e-4f, "t " + t);
        }

        [Test]
        public void AClosedSplineRunsFromItsLastPointBackToItsFirst()
        {
            SplinePathCache closed = Straight(true, 0f, 10f, 20f, 30f);
            Assert.AreEqual(4f, closed.MaxParam);
            AreNear(PositionAt(closed, 3.5f), PositionAt(closed, -0.5f), 1e-4f, "-0.5 is 3.5");
            // Half-way from 30 back to 0, pulled outwards by the tangents at both ends.
            Assert.AreEqual(15f, PositionAt(closed, 3.5f).x, 1e-4f);
            Assert.AreEqual(3f, Straight(false, 0f, 10f, 20f, 30f).MaxParam);
        }

        [Test]
        public void PerPointValuesAreInterpolatedWithTheSameWeights()
        {
            Vector3[] positions = { Vector3.zero, new Vector3(10f, 0f, 0f), new Vector3(20f, 0f, 0f), new Vector3(30f, 0f, 0f) };
            float[] values = { 1f, 1f, 5f, 5f };
            SplinePathCache path = new SplinePathCache(positions, values, values, values, false);
            Vector3 position, tangent;
            float inner, outer, speed;
            path.Evaluate(1.5f, out position, out tangent, out inner, out outer, out speed);
            Assert.AreEqual(new[] { 3f, 3f, 3f }, new[] { inner, outer, speed });
            AreNear(Vector3.right, tangent, 1e-5f, "unit tangent");
        }

        [Test]
        public void AStraightPathBakesToSamplesOneUnitApart()
        {
            BakedSpline baked = new BakedSpline(Straight(false, 0f, 10f, 20f, 30f));
            List<BakedSpline.Point> points = baked.Points;
            Assert.AreEqual(0f, points[0].T);
            AreNear(Vector3.zero, points[0].Position, 0f, "first sample");
            for (int i = 0; i + 1 < points.Count; i++)
            {
                float spacing = (points[i + 1].Position - points[i].Position).magnitude;
                Assert.That(spacing, Is.InRange(0.995f, 1.005f), "between samples " + i + " and " + (i + 1));
            }
            float last = points[points.Count - 1].Position.x;
            Assert.That(last, Is.LessThan(30f).And.GreaterThan(29f), "the last sample is less than one unit short");
            Assert.That(baked.Length, Is.InRange(29f, 30f));
        }

        // A step of 5 still gives samples one unit apart.
        [Test]
        public void TheBuilderSpacesSamplesOneUnitApartWhateverItsStep()
        {
            BakedSpline.Builder builder = new BakedSpline.Builder(Straight(false, 0f, 10f), 5f);
            Assert.AreEqual(1f, builder.StepSquared);
            Assert.AreEqual(1f, (builder.Points[1].Position - builder.Points[0].Position).magnitude, 0.005f);
        }

        [Test]
        public void PathsThatCannotBeWalkedEndTheirBake()
        {
            var cases = new Dictionary<string, ISplinePath>
            {
                { "no points", new SplinePathCache(new Vector3[0], false) },
                { "one point", new SplinePathCache(new[] { new Vector3(1f, 2f, 3f) }, false) },
                { "one point, closed", new SplinePathCache(new[] { new Vector3(1f, 2f, 3f) }, true) },
                { "points in one place", new SplinePathCache(new[] { Vector3.one, Vector3.one, Vector3.one }, false) },
                { "a point not a number", new SplinePathCache(new[] { Vector3.zero, new Vector3(float.NaN, 0f, 0f), new Vector3(2f, 0f, 0f) }, false) },
                { "an infinite point", new SplinePathCache(new[] { Vector3.zero, new Vector3(float.PositiveInfinity, 0f, 0f) }, false) },
            };
            foreach (var c in cases)
            {
                BakedSpline baked = new BakedSpline(c.Value);
                Assert.That(baked.Points.Count, Is.LessThan(5), c.Key);
                Assert.That(baked.Length, Is.GreaterThanOrEqualTo(0f), c.Key + ": a finite length");
                BakedSpline.Point point;
                baked.GetPointAt(0.5f, out point);
                baked.GetPointAt(float.NaN, out point);
                baked.GetPoint(7, 0.5f, out point);
                baked.GetPoint(-9, 0.5f, out point);
                int index;
                float fraction;
                baked.FindNearest(Vector3.zero, 3, 9, out index, out fraction);
                Assert.IsFalse(float.IsNaN(baked.DistanceToFraction(3f)), c.Key);
            }
        }

        [Test]
        public void ABakedListOfFewerThanTwoSamplesAnswersItsFirstSampleOrZero()
        {
            BakedSpline empty = new BakedSpline(new SplinePathCache(new Vector3[0], false));
            BakedSpline.Point point;
            empty.GetPointAt(0.3f, out point);
            AreNear(Vector3.zero, point.Position, 0f, "no samples");
            // Half a unit: the start and one sample a float step short of the end.
            BakedSpline half = new BakedSpline(Straight(false, 0f, 0.5f));
            Assert.AreEqual(2, half.Points.Count);
            Assert.AreEqual(0.5f, half.Length, 1e-4f);
            half.GetPoint(-4, 0.5f, out point);
            Assert.That(point.Position.x, Is.InRange(0f, 0.5f), "wrapped onto the list");
        }

        private static BakedSpline ThirtyOneSamples()
        {
            BakedSpline baked = new BakedSpline(Straight(false, 0f, 10.2f, 20.4f, 30.6f));
            Assert.AreEqual(31, baked.Points.Count);
            return baked;
        }

        [Test]
        public void LookupsByFractionAndIndexReachBothEnds()
        {
            BakedSpline baked = ThirtyOneSamples();
            List<BakedSpline.Point> p = baked.Points;
            int last = p.Count - 1;
            BakedSpline.Point point;
            baked.GetPointAt(0f, out point);
            AreNear(p[0].Position, point.Position, 0f, "u 0: the first sample");
            baked.GetPointAt(1f, out point);
            AreNear(p[last].Position, point.Position, 1e-5f, "u 1: the last sample");
            baked.GetPointAt(0.5f, out point);
            AreNear(Vector3.Lerp(p[15].Position, p[16].Position, 0.5f), point.Position, 1e-4f, "u 0.5 on 31 samples");
            baked.GetPoint(-1, 0f, out point);
            AreNear(p[last].Position, point.Position, 0f, "index -1: the last sample");
            baked.GetPoint(last, 0.5f, out point);
            AreNear(Vector3.Lerp(p[last].Position, p[0].Position, 0.5f), point.Position, 1e-4f,
                    "the last sample pairs with the first, on an open path too");
            Assert.AreEqual(last, baked.WrapIndex(-1));
            Assert.AreEqual(3, baked.WrapIndex(2 * p.Count + 3));
        }

        [Test]
        public void TheNearestSearchFallsBackToAFullPassAndKeepsTheFirstOfEqualSegments()
        {
            BakedSpline baked = ThirtyOneSamples();
            int index;
            float fraction;
            // Samples 10..14 all lie ahead of x = 0.5: no segment of that window passes the test.
            Assert.IsTrue(baked.FindNearest(new Vector3(0.5f, 1f, 0f), 10, 14, out index, out fraction));
            Assert.AreEqual(0, index, "found by the full pass");
            Assert.AreEqual(0.5f, fraction, 0.01f);
            // Within the window, the searched segment ahead of the position.
            Assert.IsTrue(baked.FindNearest(new Vector3(3.25f, 0f, 0f), 1, 6, out index, out fraction));
            Assert.AreEqual(3, index);
            Assert.AreEqual(0.25f, fraction, 0.01f);
            // Beyond the open end the last segment and the wrap-around one end equally near: the first scanned
            // wins, with a fraction past 1.
            Assert.IsTrue(baked.FindNearest(new Vector3(35f, 0f, 0f), 0, 0, out index, out fraction));
            Assert.AreEqual(29, index);
            Assert.Greater(fraction, 1f);
        }

        [TestCase(0f, 1f, 2f, 1f, 0f, TestName = "OnThePathOnlyTheAlongForce")]
        [TestCase(2f, 1f, 2f, 0f, 1f, TestName = "AtTheOuterRadiusOnlyThePull")]
        [TestCase(1.5f, 1f, 2f, 0.5f, 0.75f, TestName = "HalfWayThroughTheBand")]
        [TestCase(3f, 2f, 2f, 0f, 1.5f, TestName = "ABandWithoutWidthGivesNoAlongForceOutside")]
        [TestCase(0.5f, 0f, 0f, 0f, 0f, TestName = "ARadiusOfZeroGivesNoForce")]
        public void GuideForceWeights(float d, float inner, float outer, float along, float pull)
        {
            float a, w;
            SplineGuideForce.Weights(d, inner, outer, out a, out w);
            Assert.AreEqual(along, a, 1e-6f, "along");
            Assert.AreEqual(pull, w, 1e-6f, "pull");
        }

        [TestCase(230f, 247.5f, 0.5f)]
        [TestCase(300f, 287.14285f, 0.5714286f)]
        [TestCase(180f, 225f, 0f)]
        [TestCase(270f, 270f, 1f)]
        public void TheFinishLineYawTurnsLessThanTheBearing(float bearing, float yaw, float progress)
        {
            float shaped = bearing;
            float t = FinishLineSlowMotion.ShapeYaw(ref shaped);
            Assert.AreEqual(yaw, shaped, 1e-3f);
            Assert.AreEqual(progress, t, 1e-5f);
        }
    }
}
