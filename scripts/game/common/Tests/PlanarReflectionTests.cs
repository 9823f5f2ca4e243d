using NUnit.Framework;
using VantleEngine;
using EngineObject = VantleEngine.Object;

namespace GameCommon.Tests
{
    [TestFixture, Property("Label", "car-dressing")]
    public class PlanarReflectionTests
    {
        private static void AssertMatrix(float[] rows, Matrix4x4 m, string what)
        {
            for (int r = 0; r < 4; r++)
                for (int c = 0; c < 4; c++)
                    Assert.AreEqual(rows[r * 4 + c], m[r, c], 1e-4f, what + " [" + r + ", " + c + "]");
        }

        [Test]
        public void TheReflectionMatrixMirrorsAboutThePlane()
        {
            // The floor plane y = 2: (0, 1, 0, -2).
            AssertMatrix(new float[] { 1, 0, 0, 0, 0, -1, 0, 4, 0, 0, 1, 0, 0, 0, 0, 1 },
                         PlanarReflection.ReflectionMatrix(new Vector4(0f, 1f, 0f, -2f)), "y = 2");
            // The plane x = 1 tilted: normal (0.6, 0.8, 0), d = -1.
            AssertMatrix(new float[] { 0.28f, -0.96f, 0, 1.2f, -0.96f, -0.28f, 0, 1.6f, 0, 0, 1, 0, 0, 0, 0, 1 },
                         PlanarReflection.ReflectionMatrix(new Vector4(0.6f, 0.8f, 0f, -1f)), "tilted");
        }

        [Test]
        public void TheObliqueProjectionPutsTheClipPlaneOnTheNearPlane()
        {
            // With the identity as projection and C = (0, 1, 0.5, -1): q = (0, 1, 1, 1), C.q = 0.5, c = 4C, so the
            // third row becomes (0 - 0, 4 - 0, 2 - 0, -4 - 1).
            AssertMatrix(new float[] { 1, 0, 0, 0, 0, 1, 0, 0, 0, 4, 2, -5, 0, 0, 0, 1 },
                         PlanarReflection.ObliqueProjection(Matrix4x4.identity, new Vector4(0f, 1f, 0.5f, -1f)),
                         "identity");
            // A perspective projection (near 1, far 11, 90 degrees, square) and the camera-space plane y = -0.5
            // facing up: points of the plane in front of the camera land on the near plane (z = -w).
            Matrix4x4 p = Matrix4x4.identity;
            p[2, 2] = -1.2f;
            p[2, 3] = -2.2f;
            p[3, 2] = -1f;
            p[3, 3] = 0f;
            Matrix4x4 oblique = PlanarReflection.ObliqueProjection(p, new Vector4(0f, 1f, 0f, 0.5f));
            foreach (Vector4 point in new[] { new Vector4(0f, -0.5f, -2f, 1f), new Vector4(1f, -0.5f, -7f, 1f) })
            {
                Vector4 clip = oblique * point;
                Assert.AreEqual(-clip.w, clip.z, 1e-3f, "on the plane at z " + point.z);
            }
            Vector4 above = oblique * new Vector4(0f, 0.5f, -3f, 1f);
            Assert.Greater(above.z / above.w, -1f, "above the plane stays in front of the near plane");
        }

        [Test]
        public void TheMirrorTextureIsThreeQuartersOrHalfOfTheHostCamera()
        {
            CollectionAssert.AreEqual(new[] { 768, 576 }, PlanarReflection.TextureSize(1024f, 768f, true));
            CollectionAssert.AreEqual(new[] { 512, 384 }, PlanarReflection.TextureSize(1024f, 768f, false));
            var host = new GameObject("Showroom Camera", typeof(Camera));
            var screen = new RenderTexture(1024, 768, 16, RenderTextureFormat.ARGB32);
            try
            {
                Camera camera = host.GetComponent<Camera>();
                camera.targetTexture = screen;
                RenderTexture mirror = PlanarReflection.CreateTexture(camera, true);
                Assert.AreEqual(768, mirror.width);
                Assert.AreEqual(576, mirror.height);
                EngineObject.DestroyImmediate(mirror);
            }
            finally
            {
                EngineObject.DestroyImmediate(host);
                EngineObject.DestroyImmediate(screen);
            }
        }

        [Test]
        public void TheFloorGetsTheMirrorImageWhileEnabledAndItsOwnTextureBack()
        {
            var floor = (GameObject)EngineObject.Instantiate(Resources.Load("dressing/mirror-floor"));
            var host = new GameObject("Showroom Camera", typeof(Camera));
            var screen = new RenderTexture(64, 32, 16, RenderTextureFormat.ARGB32);
            GameObject mirrorObject = null;
            try
            {
                Camera camera = host.GetComponent<Camera>();
                camera.targetTexture = screen;
                camera.depth = 3f;
                host.transform.position = new Vector3(0f, 2f, -8f);
                Material floorMaterial = floor.renderer.sharedMaterial;
                var initial = new Texture2D(2, 2);
                floorMaterial.SetTexture(PlanarReflection.DefaultTextureProperty, initial);
                host.active = false;
                var reflection = host.AddComponent<PlanarReflection>();
                reflection.reflectors = new[] { floor };
                reflection.targetMaterials = new[] { floorMaterial };
                reflection.replacementShader = (Shader)Resources.Load("shaders/reflection-replacement");
                host.active = true;
                VantleHost.Probe.RunFrames(1, 0.02f);
                Camera mirror = reflection.reflectionCamera;
                Assert.IsNotNull(mirror, "made when first enabled");
                mirrorObject = mirror.gameObject;
                Assert.AreEqual("Showroom Camera" + PlanarReflection.CameraSuffix, mirrorObject.name);
                Assert.AreEqual(2f, mirror.depth, "one below the host");
                Assert.IsFalse(mirror.enabled, "renders only when asked");
                Assert.AreEqual(CameraEffects.Enabled ? 48 : 32, mirror.targetTexture.width);
                Assert.IsTrue(mirror.targetTexture == floorMaterial.GetTexture(PlanarReflection.DefaultTextureProperty));
                camera.Render();
                Vector3 seen = reflection.lastSourcePosition;
                Assert.AreEqual(2f, seen.y, 1e-4f, "the host's position of the last render");
                Assert.AreEqual(2f * (-0.05f + 0.07f) - 2f, mirror.transform.position.y, 1e-3f,
                                "mirrored about the floor object's height raised by the clip offset");
                reflection.enabled = false;
                Assert.IsTrue(initial == floorMaterial.GetTexture(PlanarReflection.DefaultTextureProperty), "its own texture back");
                reflection.enabled = true;
                Assert.AreSame(mirror, reflection.reflectionCamera, "no second camera");
                Assert.IsTrue(mirror.targetTexture == floorMaterial.GetTexture(PlanarReflection.DefaultTextureProperty));
                EngineObject.DestroyImmediate(reflection);
                Assert.IsTrue(mirrorObject != null, "the mirror camera outlives the behaviour");
            }
            finally
            {
                if (mirrorObject != null)
                    EngineObject.DestroyImmediate(mirrorObject);
                EngineObject.DestroyImmediate(host);
                EngineObject.DestroyImmediate(floor);
                EngineObject.DestroyImmediate(screen);
            }
        }
            // A host that renders nothing (switched off by its culling mask) draws no floor: no mirror image is made
        // for it, and the next render of a host switched on makes one again.
        [Test]
        public void AHostSwitchedOffRendersNoMirrorImage()
        {
            var floor = (GameObject)EngineObject.Instantiate(Resources.Load("dressing/mirror-floor"));
            var host = new GameObject("Showroom Camera", typeof(Camera));
            var screen = new RenderTexture(64, 32, 16, RenderTextureFormat.ARGB32);
            PlanarReflection reflection = null;
            try
            {
                Camera camera = host.GetComponent<Camera>();
                camera.targetTexture = screen;
                host.active = false;
                reflection = host.AddComponent<PlanarReflection>();
                reflection.reflectors = new[] { floor };
                reflection.targetMaterials = new[] { floor.renderer.sharedMaterial };
                reflection.replacementShader = (Shader)Resources.Load("shaders/reflection-replacement");
                host.active = true;
                var cases = new[] {
                    new { y = 2f, mask = -1, seen = 2f },
                    new { y = 3f, mask = 0, seen = 2f },
                    new { y = 4f, mask = 1, seen = 4f },
                };
                foreach (var c in cases)
                {
                    host.transform.position = new Vector3(0f, c.y, -8f);
                    camera.cullingMask = c.mask;
                    camera.Render();
                    Assert.AreEqual(c.seen, reflection.lastSourcePosition.y, 1e-4f, "mask " + c.mask);
                }
            }
            finally
            {
                if (reflection != null && reflection.reflectionCamera != null)
                    EngineObject.DestroyImmediate(reflection.reflectionCamera.gameObject);
                EngineObject.DestroyImmediate(host);
                EngineObject.DestroyImmediate(floor);
                EngineObject.DestroyImmediate(screen);
            }
        }
    }
}
