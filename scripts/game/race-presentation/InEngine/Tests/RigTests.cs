using System;
using System.Collections.Generic;
using System.IO;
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
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }
}

namespace RacePresentation.Tests
{
    // The follow rig, the interface shake, the culling toggle and the gyro camera on objects made in the
    // player's start; made objects are destroyed after each test.
    [TestFixture, Property("Label", "showroom-garage")]
    public class RigTests
    {
        private const float kFrame = 0.02f;
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void Fresh()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            // The shipped start level's splash would load the menus in the middle of a test.
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                VantleEngine.Object.DestroyImmediate(splash);
            VantleHost.Probe.ClearLog();
        }

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                if (o != null)
                    VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
            InterfaceRoot.Instance = null;
        }

        private GameObject Make(string name)
        {
            var o = new GameObject(name);
            made.Add(o);
            return o;
        }

        private static void AreNear(Vector3 expected, Vector3 actual, float within, string what)
        {
            Assert.AreEqual(expected.x, actual.x, within, what + " x");
            Assert.AreEqual(expected.y, actual.y, within, what + " y");
            Assert.AreEqual(expected.z, actual.z, within, what + " z");
        }

        private static void AreNear(Quaternion expected, Quaternion actual, string what)
        {
            // q and -q are the same rotation.
            float dot = expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w;
            Assert.AreEqual(1f, Math.Abs(dot), 1e-4f, what + ": " + expected + " against " + actual);
        }

        [Test]
        public void TheFollowRigMovesNothingWithoutARaceAndFollowsItsTarget()
        {
            GameObject eye = Make("Rig Camera");
            eye.AddComponent<Camera>();
            eye.transform.position = new Vector3(1f, 2f, 3f);
            Quaternion start = Quaternion.Euler(10f, 20f, 0f);
            eye.transform.rotation = start;
            CarFollowRig rig = eye.AddComponent<CarFollowRig>();
            rig.SideOffset = 4f;
            rig.Height = 1.5f;
            rig.AimOffset = new Vector3(0f, 0.5f, 2f);
            VantleHost.Probe.RunFrames(3, kFrame);
            Assert.AreSame(eye.GetComponent<Camera>(), rig.Camera, "its own camera first");
            AreNear(new Vector3(1f, 2f, 3f), eye.transform.position, 0f, "no race: not moved");
            AreNear(start, eye.transform.rotation, "no race: not turned");

            // A target: world offsets whatever the car's heading, aimed at the point near it.
            GameObject car = Make("Car");
            car.transform.position = new Vector3(10f, 0f, 50f);
            car.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            rig.Target = car;
            VantleHost.Probe.RunFrames(1, kFrame);
            Vector3 expected = new Vector3(14f, 1.5f, 50f);
            AreNear(expected, eye.transform.position, 1e-4f, "camera");
            Vector3 look = Vector3.Normalize(new Vector3(10f, 0.5f, 52f) - expected);
            AreNear(Quaternion.LookRotation(look), eye.transform.rotation, "aim");
        }

        private static AnimationCurve HalfSecond()
        {
            return new AnimationCurve(new[] { new Keyframe(0f, 1f), new Keyframe(0.25f, 1f), new Keyframe(0.5f, 0f) });
        }

        [Test]
        public void AShakeMovesTheRootForItsCurveThenRestoresItAndRemovesItself()
        {
            GameObject root = Make("Interface");
            root.AddComponent<InterfaceRoot>();
            Assert.IsNotNull(InterfaceRoot.Instance);
            root.transform.position = new Vector3(0.5f, -1.25f, 2f);
            GameObject holder = Make("Menu");
            InterfaceShake shake = holder.AddComponent<InterfaceShake>();
            shake.Init(HalfSecond());
            shake.StartTime = Time.time;
            Assert.AreEqual(0.5f, shake.Duration, "the curve's last key");
            Assert.IsFalse(shake.IsExpired());

            float start = Time.time;
            bool moved = false;
            while (Time.time - start < 0.4f)
            {
                VantleHost.Probe.RunFrames(1, kFrame);
                Assert.IsNotNull(holder.GetComponent<InterfaceShake>(), "still shaking at " + (Time.time - start));
                if ((root.transform.position - new Vector3(0.5f, -1.25f, 2f)).magnitude > 1e-3f)
                    moved = true;
            }
            Assert.IsTrue(moved, "the root shook");
            AreNear(new Vector3(0.5f, -1.25f, 2f), shake.Origin, 0f, "origin read at start");
            while (Time.time - start < 0.5f + kFrame)
                VantleHost.Probe.RunFrames(1, kFrame);
            VantleHost.Probe.RunFrames(1, kFrame);
            AreNear(new Vector3(0.5f, -1.25f, 2f), root.transform.position, 0f, "restored");
            Assert.IsNull(holder.GetComponent<InterfaceShake>(), "removed");
        }

        [Test]
        public void AShakeWhoseStartTimeIsNotSetHasAlreadyExpired()
        {
            VantleHost.Probe.RunFrames(40, kFrame);
            GameObject root = Make("Interface");
            root.AddComponent<InterfaceRoot>();
            root.transform.position = new Vector3(3f, 0f, 0f);
            GameObject holder = Make("Menu");
            InterfaceShake shake = holder.AddComponent<InterfaceShake>();
            shake.Init(HalfSecond());
            Assert.IsTrue(shake.IsExpired(), "StartTime 0 is more than the curve ago");
            VantleHost.Probe.RunFrames(3, kFrame);
            Assert.IsNull(holder.GetComponent<InterfaceShake>());
            AreNear(new Vector3(3f, 0f, 0f), root.transform.position, 0f, "never moved");

            InterfaceShake empty = holder.AddComponent<InterfaceShake>();
            empty.Init(new AnimationCurve());
            Assert.AreEqual(0f, empty.Duration, "no keys, no length");
        }

        [Test]
        public void TheCullingToggleRestoresTheMaskReadAtStart()
        {
            GameObject eye = Make("UI Camera");
            Camera camera = eye.AddComponent<Camera>();
            camera.cullingMask = 0x100 | 0x200;
            CameraCullingToggle toggle = eye.AddComponent<CameraCullingToggle>();
            VantleHost.Probe.RunFrames(1, kFrame);
            Assert.AreEqual(0x300, toggle.SavedMask);
            toggle.Hide();
            Assert.AreEqual(0, camera.cullingMask);
            camera.cullingMask = 0x1;
            toggle.Show();
            Assert.AreEqual(0x300, camera.cullingMask, "the mask read at start, not the one set between");
            toggle.Hide();
            toggle.Hide();
            toggle.Show();
            Assert.AreEqual(0x300, camera.cullingMask);
        }

        // The event list adds the toggle to the menus' camera and switches it off in the same frame; its first
        // frame comes after: the scene comes back with the mask it had, not the switched-off one.
        [Test]
        public void AToggleSwitchedOffBeforeItsFirstFrameRestoresTheMaskItHad()
        {
            GameObject eye = Make("Menu Camera");
            Camera camera = eye.AddComponent<Camera>();
            camera.cullingMask = 0x5;
            CameraCullingToggle toggle = eye.AddComponent<CameraCullingToggle>();
            toggle.Hide();
            VantleHost.Probe.RunFrames(1, kFrame);
            Assert.AreEqual(0, camera.cullingMask, "still off after its first frame");
            toggle.Show();
            Assert.AreEqual(0x5, camera.cullingMask, "the scene drawn again");
        }

        private CameraGyro GyroUnder(GameObject parent, bool use)
        {
            GameObject eye = Make("Gyro Camera");
            eye.AddComponent<Camera>();
            eye.transform.parent = parent.transform;
            eye.transform.localPosition = new Vector3(0f, 2f, -5f);
            eye.transform.localRotation = Quaternion.Euler(15f, 0f, 0f);
            CameraGyro gyro = eye.AddComponent<CameraGyro>();
            gyro.UseGyro = use;
            return gyro;
        }

        [Test]
        public void WithoutAGyroscopeThePivotIsMadeAndTheRotationNeverTouched()
        {
            GameObject parent = Make("Rig");
            parent.transform.position = new Vector3(1f, 0f, 0f);
            CameraGyro gyro = GyroUnder(parent, true);
            Vector3 world = gyro.transform.position;
            Quaternion turned = gyro.transform.rotation;
            VantleHost.Probe.RunFrames(1, kFrame);
            Assert.IsFalse(gyro.GyroSupported);
            Assert.IsNotNull(gyro.Pivot);
            Assert.AreEqual(CameraGyro.PivotName, gyro.Pivot.name);
            Assert.AreSame(gyro.Pivot.transform, gyro.transform.parent);
            Assert.AreSame(parent.transform, gyro.Pivot.transform.parent);
            AreNear(world, gyro.Pivot.transform.position, 1e-4f, "pivot at the object");
            AreNear(world, gyro.transform.position, 1e-4f, "object kept in place");
            Assert.IsNull(gyro.Gyro);
            VantleHost.Probe.FeedInput("attitude 0 0.6 0 0.8");
            VantleHost.Probe.AdvanceInputFrame();
            VantleHost.Probe.RunFrames(3, kFrame);
            AreNear(turned, gyro.transform.rotation, "never rotated");
        }

        [Test]
        public void WithAGyroscopeTheAttitudeTurnsTheObjectUnlessTheGyroIsNotUsed()
        {
            VantleHost.Probe.ResetInput(true);
            GameObject parent = Make("Rig");
            CameraGyro unused = GyroUnder(parent, false);
            CameraGyro gyro = GyroUnder(parent, true);
            Quaternion still = unused.transform.rotation;
            VantleHost.Probe.RunFrames(1, kFrame);
            Assert.IsTrue(gyro.GyroSupported);
            Assert.IsNotNull(gyro.Gyro);
            Assert.IsNull(unused.Gyro, "not used: the gyroscope is not taken");
            ScreenOrientation orientation = Screen.orientation;
            if (orientation == ScreenOrientation.LandscapeLeft)
                Assert.AreEqual(new Quaternion(0f, 0f, 0.7071f, 0.7071f), gyro.Correction);
            else if (orientation == ScreenOrientation.Portrait)
                Assert.AreEqual(new Quaternion(0f, 0f, 1f, 0f), gyro.Correction);
            Assert.IsTrue(VantleHost.Probe.FeedInput("attitude 0 0.6 0 0.8"));
            VantleHost.Probe.AdvanceInputFrame();
            VantleHost.Probe.RunFrames(1, kFrame);
            AreNear(new Quaternion(0f, 0.6f, 0f, 0.8f) * gyro.Correction, gyro.transform.localRotation, "attitude x correction");
            AreNear(still, unused.transform.rotation, "the unused gyro leaves its object");
        }
    }
}
