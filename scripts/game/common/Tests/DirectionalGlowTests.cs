using NUnit.Framework;
using VantleEngine;
using EngineObject = VantleEngine.Object;

namespace GameCommon.Tests
{
    [TestFixture, Property("Label", "car-dressing")]
    public class DirectionalGlowTests
    {
        private GameObject lamp, glowObject, viewer;
        private DirectionalGlow glow;
        private Camera camera;

        // A lamp at the origin shining along -z, its glow a child, a camera in front of it (at z = -10).
        [SetUp]
        public void SetUp()
        {
            lamp = new GameObject("Lamp");
            glowObject = new GameObject("Glow");
            glowObject.transform.parent = lamp.transform;
            glowObject.transform.localPosition = Vector3.zero;
            glowObject.transform.localRotation = Quaternion.Euler(0f, 180f, 0f);
            glowObject.transform.localScale = new Vector3(0.5f, 0.5f, 0.5f);
            glow = glowObject.AddComponent<DirectionalGlow>();
            glow.Start();
            viewer = new GameObject("Viewer", typeof(Camera));
            camera = viewer.GetComponent<Camera>();
            camera.enabled = false;
            viewer.transform.position = new Vector3(0f, 0f, -10f);
        }

        [TearDown]
        public void TearDown()
        {
            EngineObject.DestroyImmediate(lamp);
            EngineObject.DestroyImmediate(viewer);
        }

        private bool IsHidden()
        {
            Vector3 s = glowObject.transform.localScale;
            return s.x == 0f && s.y == 0f && s.z == 0f;
        }

        // The camera looking along (sin a, 0, cos a): t = cos a against the glow's direction (0, 0, -1).
        private void LookWithFacing(float t)
        {
            float a = Mathf.Acos(Mathf.Clamp(t, -1f, 1f)) * 57.2957795f;
            viewer.transform.rotation = Quaternion.Euler(0f, a, 0f);
        }

        [Test]
        public void TheScaleFollowsTheFacingAlongTheDefaultCurve()
        {
            Assert.AreEqual(3, glow.falloff.length, "an empty curve is replaced by the default one");
            Dressing.AssertNear(0.16666667f, glow.edgeFactor, "edge factor of 75 degrees");
            Dressing.AssertNear(0.5f, glow.baseScale, "base scale");
            // (t, scale / base scale): t = 1 gives w = 0, t at the edge factor w = 1.
            float edge = glow.edgeFactor;
            float[,] table = { { 1f, 0f, 1.001775f }, { edge, 1f, 0.0004977f } };
            for (int row = 0; row < table.GetLength(0); row++)
            {
                float t = table[row, 0];
                LookWithFacing(t);
                glow.UpdateFor(camera);
                float expected = table[row, 2];
                Assert.AreEqual(expected * 0.5f, glowObject.transform.localScale.x, 0.002f, "scale at t = " + t);
                Vector3 toCamera = (viewer.transform.position - glowObject.transform.position).normalized;
                Assert.Greater(Vector3.Dot(glowObject.transform.forward, toCamera), 0.999f, "faces the camera");
            }
            LookWithFacing(edge - 0.01f);
            glow.UpdateFor(camera);
            Assert.IsTrue(IsHidden(), "outside the cone it is hidden");
        }

        [Test]
        public void AnOccluderHidesTheGlowOnlyWithinThirtyUnits()
        {
            var wall = new GameObject("Wall", typeof(BoxCollider));
            try
            {
                glow.AddOccluders(new Collider[] { null, wall.GetComponent<Collider>() });
                Assert.AreEqual(1, glow.occluders.Count, "null colliders are skipped");
                viewer.transform.position = new Vector3(0f, 0f, -40f);
                LookWithFacing(1f);
                // The box's near face is 0.5 in front of its centre.
                foreach (float hitAt in new[] { 29f, 30.5f })
                {
                    wall.transform.position = new Vector3(0f, 0f, -(hitAt + 0.5f));
                    glow.UpdateFor(camera);
                    bool hidden = IsHidden();
                    Assert.AreEqual(hitAt < DirectionalGlow.OccluderReach, hidden, "occluder hit at " + hitAt);
                }
                glow.ClearOccluders();
                wall.transform.position = new Vector3(0f, 0f, -5f);
                glow.UpdateFor(camera);
                Assert.Greater(glowObject.transform.localScale.x, 0.4f, "without occluders nothing hides it");
            }
            finally
            {
                EngineObject.DestroyImmediate(wall);
            }
        }

        [Test]
        public void TheCameraRenderingTheGlowDrivesIt()
        {
            var quad = (GameObject)EngineObject.Instantiate(Resources.Load("dressing/sample-car"));
            var target = new RenderTexture(16, 16, 16, RenderTextureFormat.ARGB32);
            try
            {
                // The sample car's left head glow, seen from straight ahead and then from behind the car.
                GameObject head = Dressing.Child(quad, "Head Glow L");
                viewer.transform.position = new Vector3(-0.6f, 0.8f, -8f);
                viewer.transform.rotation = Quaternion.identity;
                camera.targetTexture = target;
                VantleHost.Probe.RunFrames(2, 0.02f);
                Assert.IsNull(head.GetComponent<DirectionalGlowSetup>(), "the setup replaced itself");
                var placed = head.GetComponent<DirectionalGlow>();
                Assert.IsNotNull(placed);
                Dressing.AssertNear(60f, placed.angle, "the setup's angle");
                Assert.AreEqual(3, placed.falloff.length, "the setup's empty curve gave the default one");
                camera.Render();
                Assert.AreEqual(1.001775f, head.transform.localScale.x, 0.01f, "looked at straight on");
                viewer.transform.position = new Vector3(-0.6f, 0.8f, 8f);
                viewer.transform.rotation = Quaternion.Euler(0f, 180f, 0f);
                camera.Render();
                Assert.AreEqual(0f, head.transform.localScale.x, "seen from behind");
            }
            finally
            {
                camera.targetTexture = null;
                EngineObject.DestroyImmediate(target);
                EngineObject.DestroyImmediate(quad);
            }
        }
    }
}
