using NUnit.Framework;
using VantleEngine;

namespace RaceCameras.Tests
{
    // Splines over their control points' transforms, their cached bake and the path behaviours on them.
    [TestFixture, Property("Label", "race-cameras")]
    public class SplineTests : CameraFixture
    {
        [Test]
        public void PositionsComeFromTheControlPointsTransforms()
        {
            Spline open = MakeStraightSpline(0f, 10f, 20f, 30f);
            AreNear(new Vector3(15f, 0f, 0f), open.GetPosition(1.5f), 1e-4f, "open 1.5");
            AreNear(new Vector3(30f, 0f, 0f), open.GetPosition(7f), 1e-4f, "open past the end");
            AreNear(new Vector3(1f, 0f, 0f), open.GetTangent(1.5f), 1e-5f, "unit tangent");
            Assert.AreEqual(2f, open.ParamOf(open.Points[2]));
            Assert.AreEqual(-1f, open.ParamOf(null));
            Assert.AreSame(open, open.Points[3].Spline);
            Assert.AreEqual(2f, open.FindNearestParam(new Vector3(20.2f, 3f, 0f)), 1e-5f);

            open.Closed = true;
            Assert.AreEqual(4f, open.MaxParam);
            AreNear(open.GetPosition(0f), open.GetPosition(4f), 1e-4f, "closed 4 is 0");
            AreNear(open.GetPosition(3.5f), open.GetPosition(-0.5f), 1e-4f, "closed -0.5 is 3.5");

            open.Points[2].InnerRadius = open.Points[3].InnerRadius = 5f;
            Assert.AreEqual(3f, open.GetInnerRadius(open.Locate(1.5f)), 1e-5f);
        }

        [Test]
        public void TheBakeStaysAsItWasUntilTheSplineIsInvalidatedOrEnabledAgain()
        {
            Spline spline = MakeStraightSpline(0f, 10f, 20f, 30f);
            BakedSpline first = spline.GetBaked();
            Assert.AreSame(first, spline.GetBaked());
            spline.Points[3].transform.position = new Vector3(60f, 0f, 0f);
            Assert.AreSame(first, spline.GetBaked(), "an edit alone keeps the old bake");
            Assert.That(spline.GetBaked().Length, Is.LessThan(30f));
            spline.Invalidate();
            Assert.That(spline.GetBaked().Length, Is.GreaterThan(50f));

            BakedSpline second = spline.GetBaked();
            spline.enabled = false;
            spline.enabled = true;
            Assert.AreNotSame(second, spline.GetBaked(), "enabling drops the bake");
        }

        [Test]
        public void ASplineOfOnePointHoldsItsUsersStill()
        {
            Spline spline = MakeSpline(false, new Vector3(3f, 4f, 5f));
            AreNear(new Vector3(3f, 4f, 5f), spline.GetPosition(0.7f), 0f, "its only point");
            Spline none = MakeSpline(false);
            AreNear(Vector3.zero, none.GetPosition(2f), 0f, "no points");
            GameObject follower = Make("Follower", new Vector3(9f, 9f, 9f));
            SplineFollower f = follower.AddComponent<SplineFollower>();
            f.Spline = spline;
            Frames(3);
            Assert.AreEqual(0f, f.U);
            AreNear(Vector3.zero, follower.transform.position, 0f, "at the empty bake's zero");
        }

        [Test]
        public void TheFollowerAdvancesByItsSpeedOverThePathLengthAndLoops()
        {
            Spline spline = MakeStraightSpline(0f, 50f, 101f);
            float length = spline.GetBaked().Length;
            Assert.AreEqual(101f, length, 1f);
            GameObject go = Make("Follower");
            SplineFollower follower = go.AddComponent<SplineFollower>();
            follower.Spline = spline;
            Frames(30);
            Assert.AreEqual(0.5f / length, follower.U, 1e-5f, "one second at 0.5 units a second");
            AreNear(new Vector3(0.5f, 0f, 0f), go.transform.position, 0.01f, "half a unit on");
            Assert.Greater(go.transform.forward.x, 0.99f, "looking ahead along the path");
            follower.U = 0.999f;
            Frames(30);
            Assert.Less(follower.U, 0.01f, "wrapped from 1 to 0");
        }

        // The sample at or before x on a straight path along x.
        private static int SampleBefore(BakedSpline baked, float x)
        {
            int i = 0;
            while (i + 1 < baked.Points.Count && baked.Points[i + 1].Position.x <= x)
                i++;
            return i;
        }

        [Test]
        public void TheTrackerSearchesAWindowAndTheWholePathAfterAJump()
        {
            Spline spline = MakeStraightSpline(0f, 100f, 200f, 300f);
            GameObject car = Make("Car", new Vector3(40.5f, 1f, 0f));
            SplineTracker tracker = car.AddComponent<SplineTracker>();
            tracker.Spline = spline;
            BakedSpline baked = spline.GetBaked();
            Frames(1);
            Assert.IsFalse(tracker.FullSearchPending);
            Assert.AreEqual(SampleBefore(baked, 40.5f), tracker.Index, "the first search scans the whole path");
            Assert.AreEqual(0.5f, tracker.Fraction, 0.1f);

            car.transform.position = new Vector3(43.5f, 0f, 0f);
            Frames(1);
            Assert.AreEqual(SampleBefore(baked, 43.5f), tracker.Index, "within the window ahead");
            car.transform.position = new Vector3(120.5f, 0f, 0f);
            Frames(1);
            Assert.AreEqual(SampleBefore(baked, 43.5f) + 4, tracker.Index, "77 units on: the window's furthest segment");
            car.transform.position = new Vector3(250.5f, 0f, 0f);
            Frames(1);
            Assert.AreEqual(SampleBefore(baked, 250.5f), tracker.Index, "more than 100 units from the last point: a full search");

            AreNear(new Vector3(260.5f, 0f, 0f), tracker.GetPositionAhead(10f), 0.05f, "ten units ahead");
            Assert.AreEqual((tracker.Index + tracker.Fraction) / baked.Points.Count, tracker.CurrentFraction, 1e-6f);
        }

        [Test]
        public void TheParticleTrailBlendsItsColoursByTheInnerRadius()
        {
            Spline spline = MakeStraightSpline(0f, 10f, 20f, 30f);
            GameObject go = Make("Trail", new Vector3(5f, 0.5f, 0f));
            SplineTracker tracker = go.AddComponent<SplineTracker>();
            tracker.Spline = spline;
            SplineParticleTrail trail = go.AddComponent<SplineParticleTrail>();
            trail.NearColours[0] = Color.red;
            trail.FarColours[0] = Color.blue;
            trail.Prefab = Make("Spark");
            trail.SpawnRadius = 3f;
            Frames(65);
            Assert.AreEqual(1f, trail.Blend, "full after 2 s inside the inner radius");
            Assert.AreEqual(1f, trail.CurrentColours[0].r, 1e-5f);
            // Copies stand at the samples within 3 units: x = 3 to 7.
            Assert.AreEqual(5, trail.Spawned.Count);
            go.transform.position = new Vector3(15f, 5f, 0f);
            Frames(65);
            Assert.AreEqual(0f, trail.Blend, "back to 0 after 2 s outside");
            Assert.AreEqual(1f, trail.CurrentColours[0].b, 1e-5f);
            Assert.AreEqual(0, trail.Spawned.Count, "the far copies are removed");
        }

        [Test]
        public void TheTrackersDebugViewDrawsWhileTheCameraRenders()
        {
            Spline spline = MakeStraightSpline(0f, 10f, 20f, 30f);
            GameObject car = Make("Debug Car", new Vector3(5f, 0f, 0f));
            SplineTracker tracker = car.AddComponent<SplineTracker>();
            tracker.Spline = spline;
            PathDrawing.LineMaterial = null;
            Frames(1);
            Camera.main.Render();
            Assert.IsNull(PathDrawing.LineMaterial, "nothing drawn without the debug view");
            tracker.ShowDebug = true;
            Camera.main.Render();
            Assert.IsNotNull(PathDrawing.LineMaterial, "drawn from the render callback");
        }

        [Test]
        public void TheLineMaterialIsMadeOnce()
        {
            PathDrawing.LineMaterial = null;
            PathDrawing.SetLineMaterial();
            Material first = PathDrawing.LineMaterial;
            Assert.IsNotNull(first);
            PathDrawing.SetLineMaterial();
            Assert.AreSame(first, PathDrawing.LineMaterial);
        }
    }
}
