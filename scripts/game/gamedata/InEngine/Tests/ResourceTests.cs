using System;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace GameData.EngineTests
{
    // Resources and the device's graphics caps in the player's start on the shipped data: its resource list
    // holds the drift prefab (a game object with a LaneDriftCurve) under "lanedrift".
    [TestFixture, Property("Label", "car-data")]
    public class ResourceTests
    {
        [Test]
        public void ResourcesFindTheDriftPrefabByTypeInAnyCase()
        {
            var cases = new[] {
                new { path = "LaneDrift", type = typeof(LaneDriftCurve), found = typeof(LaneDriftCurve) },
                new { path = "lanedrift", type = typeof(GameObject), found = typeof(GameObject) },
                new { path = "LANEDRIFT", type = typeof(VantleEngine.Object), found = typeof(GameObject) },
                new { path = "LaneDrift", type = typeof(Transform), found = typeof(Transform) },
                new { path = "LaneDrift", type = typeof(Camera), found = (Type)null },
                new { path = "LaneDrift", type = typeof(TextAsset), found = (Type)null },
                new { path = "nothing/here", type = typeof(VantleEngine.Object), found = (Type)null },
            };
            foreach (var c in cases)
            {
                VantleEngine.Object found = Resources.Load(c.path, c.type);
                if (c.found == null)
                    Assert.IsTrue(found == null, c.path + " as " + c.type.Name);
                else
                    Assert.AreEqual(c.found, found.GetType(), c.path + " as " + c.type.Name);
            }
            var drift = (LaneDriftCurve)Resources.Load("LaneDrift", typeof(LaneDriftCurve));
            Assert.AreEqual(0.6f, drift.scale);
            Assert.AreEqual(0.4f, drift.curve.Evaluate(0.3f), 1e-5f);
            Assert.AreEqual("LaneDrift", drift.gameObject.name);
        }

        [Test]
        public void FindObjectsOfTypeAllSeesAssetsTheSceneSearchLeavesOut()
        {
            Assert.IsNotNull(Resources.Load("LaneDrift"));
            CollectionAssert.IsEmpty(VantleEngine.Object.FindObjectsOfType(typeof(LaneDriftCurve)));
            VantleEngine.Object[] all = Resources.FindObjectsOfTypeAll(typeof(LaneDriftCurve));
            Assert.AreEqual(1, all.Length);
            Assert.AreEqual(typeof(LaneDriftCurve), all.GetType().GetElementType());
        }

        [Test]
        public void UnloadUnusedAssetsIsAnOperationThatEnds()
        {
            VantleHost.Probe.SetUpFrames();
            AsyncOperation operation = Resources.UnloadUnusedAssets();
            Assert.IsNotNull(operation);
            // The preload manager's thread performs it; the main thread integrates it in a frame.
            for (int i = 0; i < 500 && !operation.isDone; i++)
            {
                VantleHost.Probe.RunFrames(1, 0.02f);
                System.Threading.Thread.Sleep(2);
            }
            Assert.IsTrue(operation.isDone);
            Assert.IsTrue(Resources.Load("LaneDrift") != null, "a listed resource stays loadable");
        }

        [Test]
        public void ASceneCarDriftsAlongTheResourcesCurve()
        {
            VantleHost.Probe.SetUpFrames();
            GameObject go = new GameObject("car");
            go.AddComponent<Engine>();
            go.AddComponent<GearBox>();
            go.AddComponent<Wheels>();
            CarPhysics car = go.AddComponent<CarPhysics>();
            car.ChassisData = new ChassisData();
            car.EngineData = new EngineData();
            car.GearBoxData = new GearBoxData();
            car.NitrousData = new NitrousData();
            car.TireData = new TireData();
            car.TorqueScale = 1f;
            car.LaunchRpm = 4000f;
            car.Initialise();
            car.GearBox.SetShiftSpeeds(car.GearBoxData.shiftSpeedsMph);
            new ShiftSpeedTable(car).Compute();
            // Reset takes the drift curve of the prefab that Initialise loaded.
            car.Reset();
            // The drift is placed after each step, from the distance covered (none here: no clock runs).
            car.Step();
            car.Step();
            LaneDriftCurve drift = CarScene.LoadDriftPrefab(CarPhysics.DriftPrefabName);
            float expected = drift.curve.Evaluate(car.Distance / RaceTimingRecorder.QuarterMile) * drift.scale;
            Assert.AreEqual(0.06f, expected, 1e-5f);
            Assert.AreEqual(expected, go.transform.position.x, 1e-5f);
            car.DestroyParts();
            VantleEngine.Object.DestroyImmediate(go);
        }

        [Test]
        public void RenderTextureFormatsOutsideTheCapsTableAreNotSupported()
        {
            Assert.IsTrue(SystemInfo.supportsRenderTextures);
            Assert.IsTrue(SystemInfo.SupportsRenderTextureFormat(RenderTextureFormat.ARGB32));
            Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)11));
            Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)(-1)));
            StringAssert.StartsWith("OpenGL ES", SystemInfo.graphicsDeviceVersion);
        }
    }
}
