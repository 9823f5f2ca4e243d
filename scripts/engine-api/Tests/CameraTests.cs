using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "engine-api-behaviour")]
    public class CameraTests : FrameFixture
    {
        private Camera MakeCamera(string name, bool tagged = false)
        {
            GameObject go = Make(name);
            if (tagged)
                go.tag = "MainCamera";
            var camera = go.AddComponent(typeof(Camera)) as Camera;
            Assert.IsNotNull(camera, "the camera component has the managed Camera class");
            return camera;
        }

        [Test]
        public void ProjectionMembersAndTheirAliasesReachTheCamera()
        {
            Camera camera = MakeCamera("projection");
            camera.fieldOfView = 35f;
            Assert.AreEqual(35f, camera.fov);
            camera.fov = 72f;
            Assert.AreEqual(72f, camera.fieldOfView);
            camera.near = 0.5f;
            camera.far = 250f;
            camera.aspect = 2f;
            camera.orthographicSize = 7f;
            camera.depth = -3f;
            CollectionAssert.AreEqual(new[] { 72f, 0.5f, 250f, 2f, 7f, -3f }, BehaviourApiProbe.CameraFloats(camera));
            Assert.AreEqual(-3f, camera.depth);
            camera.nearClipPlane = 0.1f;
            camera.farClipPlane = 90f;
            Assert.AreEqual(0.1f, BehaviourApiProbe.CameraFloats(camera)[1]);
            Assert.AreEqual(90f, BehaviourApiProbe.CameraFloats(camera)[2]);

            camera.isOrthographic = true;
            Assert.AreEqual(1, BehaviourApiProbe.CameraInts(camera)[0]);
            camera.orthographic = false;
            Assert.AreEqual(0, BehaviourApiProbe.CameraInts(camera)[0]);

            camera.cullingMask = 1 << 9;
            Assert.AreEqual(1 << 9, camera.cullingMask);
            camera.clearFlags = CameraClearFlags.Depth;
            Assert.AreEqual(3, BehaviourApiProbe.CameraInts(camera)[2]);
            camera.backgroundColor = new Color(0.25f, 0.5f, 0.75f, 1f);
            Color color;
            BehaviourApiProbe.CameraColor(camera, out color);
            Assert.AreEqual(new Color(0.25f, 0.5f, 0.75f, 1f), color);
        }

        [Test]
        public void TheSwitchesArePlainStores()
        {
            Camera camera = MakeCamera("switches");
            // (set, field index, expected) — every other field stays as it was.
            var cases = new Tuple<Action, int, int>[] {
                Tuple.Create<Action, int, int>(() => camera.renderingPath = RenderingPath.DeferredLighting, 3, 2),
                Tuple.Create<Action, int, int>(() => camera.depthTextureMode = DepthTextureMode.DepthNormals, 4, 2),
                Tuple.Create<Action, int, int>(() => camera.useOcclusionCulling = false, 5, 0),
            };
            foreach (var c in cases)
            {
                float[] floatsBefore = BehaviourApiProbe.CameraFloats(camera);
                int[] expected = BehaviourApiProbe.CameraInts(camera);
                expected[c.Item2] = c.Item3;
                c.Item1();
                CollectionAssert.AreEqual(expected, BehaviourApiProbe.CameraInts(camera), "field " + c.Item2);
                CollectionAssert.AreEqual(floatsBefore, BehaviourApiProbe.CameraFloats(camera));
            }
        }

        [Test]
        public void RectanglesAndMatricesAreCopiedBothWays()
        {
            Camera camera = MakeCamera("viewport");
            var mine = new Rect(0.5f, 0f, 0.5f, 1f);
            camera.rect = mine;
            var changed = new Rect(0f, 0.25f, 0.25f, 0.5f);
            BehaviourApiProbe.SetCameraRect(camera, ref changed);
            Assert.AreEqual(new Rect(0.5f, 0f, 0.5f, 1f), mine);
            Rect read = camera.rect;
            Assert.AreEqual(changed, read);
            read.x = 9f;
            Assert.AreEqual(0f, camera.rect.x);

            // The host camera's screen is 480 x 320.
            Assert.AreEqual(new Rect(0f, 80f, 120f, 160f), camera.pixelRect);
            Assert.AreEqual(120f, camera.pixelWidth);
            Assert.AreEqual(160f, camera.pixelHeight);
            camera.pixelRect = new Rect(240f, 0f, 240f, 320f);
            Assert.AreEqual(new Rect(0.5f, 0f, 0.5f, 1f), camera.rect);

            Matrix4x4 projection = Matrix4x4.identity;
            projection[0, 3] = 4f;
            projection[2, 1] = -2f;
            camera.projectionMatrix = projection;
            projection[0, 3] = 5f;
            Matrix4x4 back = camera.projectionMatrix;
            Assert.AreEqual(4f, back[0, 3]);
            Assert.AreEqual(-2f, back[2, 1]);
            Matrix4x4 view = Matrix4x4.identity;
            view[1, 3] = 6f;
            camera.worldToCameraMatrix = view;
            Assert.AreEqual(view, camera.worldToCameraMatrix);
            Assert.AreEqual(4f, camera.projectionMatrix[0, 3]);
        }

        [Test]
        public void TheMainCameraIsTheFirstEnabledActiveTaggedOne()
        {
            Assert.IsNull(Camera.main);
            Camera untagged = MakeCamera("untagged");
            Assert.IsNull(Camera.main);

            Camera first = MakeCamera("first", true);
            Assert.AreSame(first, Camera.main);
            Assert.AreSame(Camera.main, Camera.mainCamera);

            first.enabled = false;
            Assert.IsNull(Camera.main);
            first.enabled = true;
            first.gameObject.active = false;
            Assert.IsNull(Camera.main);
            first.gameObject.active = true;
            Assert.AreSame(first, Camera.main);

            Camera second = MakeCamera("second", true);
            Assert.AreSame(first, Camera.main);
            // Leaving and rejoining the active list puts the first behind the second.
            first.gameObject.active = false;
            first.gameObject.active = true;
            Assert.AreSame(second, Camera.main);
            second.enabled = false;
            Assert.AreSame(first, Camera.main);
            Assert.IsNotNull(untagged);
        }

        [Test]
        public void ConversionsUseTheCameraAndTheRayIgnoresZ()
        {
            Camera camera = MakeCamera("conversions");
            camera.rect = new Rect(0.5f, 0f, 0.5f, 1f);
            Assert.AreEqual(new Vector3(340f, 50f, 7f), camera.WorldToScreenPoint(new Vector3(1f, 0.5f, 7f)));
            Assert.AreEqual(new Vector3(1f, 0.5f, 7f), camera.ScreenToWorldPoint(new Vector3(340f, 50f, 7f)));

            Ray near = camera.ScreenPointToRay(new Vector3(340f, 50f, 0f));
            Ray far = camera.ScreenPointToRay(new Vector3(340f, 50f, 500f));
            Ray behind = camera.ScreenPointToRay(new Vector3(340f, 50f, -1f));
            Assert.AreEqual(new Vector3(1f, 0.5f, 0f), near.origin);
            Assert.AreEqual(new Vector3(0f, 0f, 1f), near.direction);
            foreach (Ray other in new[] { far, behind })
            {
                Assert.AreEqual(near.origin, other.origin);
                Assert.AreEqual(near.direction, other.direction);
            }
        }

        [Test]
        public void TheTargetTextureIsTheScreenForADestroyedTexture()
        {
            Camera camera = MakeCamera("target");
            Assert.IsNull(camera.targetTexture);
            RenderTexture texture = BehaviourApiProbe.CreateRenderTexture();
            camera.targetTexture = texture;
            Assert.AreEqual(texture.GetInstanceID(), BehaviourApiProbe.CameraInts(camera)[6]);
            Assert.AreSame(texture, camera.targetTexture);

            Probe.DestroyImmediate(texture);
            camera.targetTexture = texture;
            int[] ints = BehaviourApiProbe.CameraInts(camera);
            Assert.AreEqual(0, ints[6], "a destroyed texture is passed on as none");
            Assert.AreEqual(2, ints[7], "the set reached the camera");
            Assert.IsNull(camera.targetTexture);
            camera.targetTexture = null;
            Assert.AreEqual(3, BehaviourApiProbe.CameraInts(camera)[7]);
        }

        [Test]
        public void RenderingGoesThroughStandaloneRenderAndCurrentIsTheRenderManagers()
        {
            Camera camera = MakeCamera("renders");
            int cameraID, mode, shaderID, before, after;
            BehaviourApiProbe.LastRender(out cameraID, out mode, out shaderID, out before);
            camera.Render();
            Assert.AreEqual("", BehaviourApiProbe.LastRender(out cameraID, out mode, out shaderID, out after));
            Assert.AreEqual(new[] { camera.GetInstanceID(), 2, 0, before + 1 }, new[] { cameraID, mode, shaderID, after });
            camera.RenderWithShader(null, "RenderType");
            Assert.AreEqual("RenderType", BehaviourApiProbe.LastRender(out cameraID, out mode, out shaderID, out after));
            Assert.AreEqual(new[] { camera.GetInstanceID(), 2, 0, before + 2 }, new[] { cameraID, mode, shaderID, after });

            Assert.IsNull(Camera.current);
            BehaviourApiProbe.SetCurrentCamera(camera);
            Assert.AreSame(camera, Camera.current);
            BehaviourApiProbe.SetCurrentCamera(null);
            Assert.IsNull(Camera.current);
        }

        [Test]
        public void ADestroyedCameraRaisesTheNullReference()
        {
            Camera camera = MakeCamera("destroyed");
            Probe.DestroyImmediate(camera);
            Vector3 point = new Vector3(1f, 2f, 3f);
            var calls = new TestDelegate[] {
                () => camera.WorldToScreenPoint(point),
                () => camera.ScreenToWorldPoint(point),
                () => camera.ScreenPointToRay(point),
                () => { float unused = camera.fieldOfView; },
                () => camera.rect = new Rect(0f, 0f, 1f, 1f),
                () => { Rect unused = camera.rect; },
                () => camera.Render(),
            };
            foreach (TestDelegate call in calls)
                Assert.Throws<NullReferenceException>(call);
        }

        [Test]
        public void AccessorsAndConversionsAllocateNothing()
        {
            Camera camera = MakeCamera("allocation");
            Rect rect = new Rect(0f, 0f, 1f, 1f);
            Vector3 point = new Vector3(1f, 1f, 1f);
            float sink = 0f;
            for (int pass = 0; pass < 2; pass++)
            {
                long before = GC.GetAllocatedBytesForCurrentThread();
                for (int i = 0; i < 10000; i++)
                {
                    camera.rect = rect;
                    rect = camera.rect;
                    camera.pixelRect = camera.pixelRect;
                    camera.projectionMatrix = camera.projectionMatrix;
                    sink += camera.WorldToScreenPoint(point).x + camera.ScreenToWorldPoint(point).y;
                    sink += camera.ScreenPointToRay(point).origin.x + camera.fieldOfView;
                }
                long allocated = GC.GetAllocatedBytesForCurrentThread() - before;
                if (pass == 1)
                    Assert.AreEqual(0, allocated);
            }
            Assert.IsFalse(float.IsNaN(sink));
        }
    }
}
