using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetScreenOrientation(int orientation);
    }
}

namespace RacePresentation.GyroTests
{
    // The gyro camera on the device file of a portrait phone with a gyroscope: the pivot turned for the
    // orientation, and the input script's attitudes turning the camera.
    [TestFixture, Property("Label", "showroom-garage")]
    public class GyroDeviceTests
    {
        private GameObject parent;

        [SetUp]
        public void Fresh()
        {
            VantleHost.Probe.SetUpFrames();
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                VantleEngine.Object.DestroyImmediate(splash);
        }

        [TearDown]
        public void Clean()
        {
            if (parent != null)
                VantleEngine.Object.DestroyImmediate(parent);
            Input.gyro.enabled = false;
            VantleHost.Probe.SetScreenOrientation((int)ScreenOrientation.Portrait);
        }

        private static void AreNear(Quaternion expected, Quaternion actual, string what)
        {
            float dot = expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w;
            Assert.AreEqual(1f, System.Math.Abs(dot), 1e-4f, what + ": " + expected + " against " + actual);
        }

        // The interface turned to landscape-left before the camera starts: the pivot at (90, 90, 0) and the
        // correction (0, 0, 0.7071, 0.7071) exactly, the input script's attitudes turning the camera.
        [Test]
        public void InLandscapeLeftThePivotAndCorrectionTurnTheAttitude()
        {
            VantleHost.Probe.SetScreenOrientation((int)ScreenOrientation.LandscapeLeft);
            Assert.AreEqual(ScreenOrientation.LandscapeLeft, Screen.orientation);
            parent = new GameObject("Rig");
            var eye = new GameObject("Gyro Camera");
            eye.AddComponent<Camera>();
            eye.transform.parent = parent.transform;
            CameraGyro gyro = eye.AddComponent<CameraGyro>();
            gyro.UseGyro = true;
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(gyro.GyroSupported);
            Assert.AreEqual(0f, gyro.Correction.x);
            Assert.AreEqual(0f, gyro.Correction.y);
            Assert.AreEqual(0.7071f, gyro.Correction.z, "0.7071, not 0.70710678");
            Assert.AreEqual(0.7071f, gyro.Correction.w);
            AreNear(Quaternion.Euler(90f, 90f, 0f), gyro.Pivot.transform.rotation, "pivot for landscape-left");
            foreach (string attitude in new[] { "0 0.6 0 0.8", "0.5 0.5 0.5 0.5" })
            {
                Assert.IsTrue(VantleHost.Probe.FeedInput("attitude " + attitude), attitude);
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, 0.02f);
                AreNear(Input.gyro.attitude * gyro.Correction, eye.transform.localRotation, attitude);
            }
            AreNear(new Quaternion(0.5f, 0.5f, 0.5f, 0.5f), Input.gyro.attitude, "the script's last attitude");
        }

        [Test]
        public void InPortraitThePivotAndCorrectionTurnTheAttitude()
        {
            Assert.AreEqual(ScreenOrientation.Portrait, Screen.orientation);
            parent = new GameObject("Rig");
            parent.transform.rotation = Quaternion.Euler(0f, 30f, 0f);
            var eye = new GameObject("Gyro Camera");
            eye.AddComponent<Camera>();
            eye.transform.parent = parent.transform;
            CameraGyro gyro = eye.AddComponent<CameraGyro>();
            gyro.UseGyro = true;
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(gyro.GyroSupported, "the device file names a gyroscope");
            Assert.AreEqual(new Quaternion(0f, 0f, 1f, 0f), gyro.Correction);
            AreNear(Quaternion.Euler(90f, 180f, 0f), gyro.Pivot.transform.rotation, "pivot for portrait");
            Assert.AreSame(parent.transform, gyro.Pivot.transform.parent);

            foreach (string attitude in new[] { "0 0.6 0 0.8", "0.5 0.5 0.5 0.5" })
            {
                Assert.IsTrue(VantleHost.Probe.FeedInput("attitude " + attitude), attitude);
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, 0.02f);
                AreNear(Input.gyro.attitude * new Quaternion(0f, 0f, 1f, 0f), eye.transform.localRotation, attitude);
            }
            AreNear(new Quaternion(0.5f, 0.5f, 0.5f, 0.5f), Input.gyro.attitude, "the script's last attitude");
        }
    }
}
