using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RaceCameras.Tests
{
    // The trail's sweep routine on the 200-sample path of Content/tests/routines, frame by frame on the engine
    // host's scheduler: 91 samples a frame, the counter carried from one pass into the next, a sample exactly
    // at the radius counted as outside, and the enumerator contract.
    [TestFixture, Property("Label", "game-ui-routines")]
    public class StreamRoutineTests : CameraFixture
    {
        private readonly List<GameObject> loaded = new List<GameObject>();

        [TearDown]
        public void DestroyLoaded()
        {
            foreach (GameObject go in loaded)
                if (go != null)
                    Object.DestroyImmediate(go);
            loaded.Clear();
        }

        private GameObject Load(string name)
        {
            Object prefab = Resources.Load(name);
            Assert.IsNotNull(prefab, name);
            GameObject go = (GameObject)Object.Instantiate(prefab);
            loaded.Add(go);
            return go;
        }

        // A trail on the test path at x, with the test prop; its sweep starts with the next frame.
        private SplineParticleTrail MakeTrail(float x, float radius, out List<BakedSpline.Point> points)
        {
            Spline path = Load("tests/routines/stream-path").GetComponent<Spline>();
            GameObject owner = Make("Streamer", new Vector3(x, 0f, 0f));
            SplineTracker tracker = owner.AddComponent<SplineTracker>();
            tracker.Spline = path;
            SplineParticleTrail trail = owner.AddComponent<SplineParticleTrail>();
            trail.Prefab = (GameObject)Resources.Load("tests/routines/stream-prop");
            trail.SpawnRadius = radius;
            trail.NearColours[0] = Color.red;
            points = path.GetBaked().Points;
            Assert.AreEqual(200, points.Count, "the test path's samples");
            return trail;
        }

        private static void AfterEachFrame(int frames, SplineParticleTrail trail, List<int> counts)
        {
            for (int i = 0; i < frames; i++)
            {
                Frames(1);
                counts.Add(trail.Spawned.Count);
            }
        }

        [Test]
        public void EachFrameVisits91SamplesAndTheThirdFrameGoesOnIntoTheNextPass()
        {
            List<BakedSpline.Point> points;
            SplineParticleTrail trail = MakeTrail(100f, 150f, out points);
            var counts = new List<int>();
            AfterEachFrame(3, trail, counts);
            CollectionAssert.AreEqual(new[] { 91, 182, 200 }, counts, "every sample is near");

            BakedSpline.Point first = points[0];
            Transform prop = trail.Spawned[first];
            Assert.AreEqual(first.Position, prop.position, "a copy stands at its sample");
            Assert.AreEqual(new Vector3(2.4f, 2.4f, 2.4f), prop.localScale, "the sample's size 2 times 1.2");

            // Now every sample is far: the third frame ended after samples 1-73 of the second pass, so the fourth
            // removes 74-164 and the fifth 165-200 and 1-55.
            trail.transform.position = new Vector3(10000f, 0f, 0f);
            counts.Clear();
            AfterEachFrame(3, trail, counts);
            CollectionAssert.AreEqual(new[] { 109, 18, 0 }, counts);
        }

        [Test]
        public void AfterTheFourthFrameTheSecondPassesFirst73SamplesKeepTheirCopies()
        {
            List<BakedSpline.Point> points;
            SplineParticleTrail trail = MakeTrail(100f, 150f, out points);
            Frames(3);
            trail.transform.position = new Vector3(10000f, 0f, 0f);
            Frames(1);
            for (int i = 0; i < points.Count; i++)
                Assert.AreEqual(i < 73 || i >= 164, trail.Spawned.ContainsKey(points[i]), "sample " + (i + 1));
        }

        [Test]
        public void ASampleExactlyAtTheRadiusLosesItsCopy()
        {
            List<BakedSpline.Point> points;
            SplineParticleTrail trail = MakeTrail(0f, 20f, out points);
            // The path runs along x: 20 units before sample 21 is exactly 20 units from it.
            float x = points[20].Position.x;
            Assert.AreEqual(Vector3.zero, new Vector3(0f, points[20].Position.y, points[20].Position.z));
            trail.transform.position = new Vector3(x - 19.5f, 0f, 0f);
            Frames(3);
            Assert.IsTrue(trail.Spawned.ContainsKey(points[20]), "19.5 units away");
            Assert.AreEqual(21, trail.Spawned.Count);

            trail.transform.position = new Vector3(x - 20f, 0f, 0f);
            Assert.AreEqual(400f, (points[20].Position - trail.transform.position).sqrMagnitude, "exactly the radius");
            Frames(3);
            Assert.IsFalse(trail.Spawned.ContainsKey(points[20]), "now exactly at the radius");
            Assert.IsTrue(trail.Spawned.ContainsKey(points[19]));
            Assert.AreEqual(20, trail.Spawned.Count);
        }

        [Test]
        public void TheSweepRefusesResetAndADisposeMidPassEndsIt()
        {
            List<BakedSpline.Point> points;
            SplineParticleTrail trail = MakeTrail(100f, 150f, out points);
            trail.enabled = false;
            IEnumerator sweep = trail.Sweep();
            Assert.IsTrue(sweep.MoveNext());
            Assert.IsNull(sweep.Current, "a frame's wait");
            Assert.AreEqual(91, trail.Spawned.Count);
            Assert.Throws<System.NotSupportedException>(() => sweep.Reset());
            ((System.IDisposable)sweep).Dispose();
            Assert.IsFalse(sweep.MoveNext(), "ended inside its loop over the samples");
            Assert.AreEqual(91, trail.Spawned.Count);
        }
    }
}
