using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }
}

namespace Showroom.Tests
{
    // The showroom's behaviours on objects the tests make: a main camera, a screen dimmer without a
    // renderer (its colour is the last one asked for), and the game marked ready with no navigator, popup or
    // UI services. Made objects are destroyed after each test and the statics reset.
    public class ShowroomFixture
    {
        protected const float kFrame = 0.02f;
        private readonly List<GameObject> m_Made = new List<GameObject>();
        protected Camera m_Camera;

        [SetUp]
        public void FreshWorld()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            ResetStatics();
            // The shipped start level's splash would load the menus in the middle of a test.
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                Object.DestroyImmediate(splash);
            foreach (Camera camera in Object.FindObjectsOfType(typeof(Camera)))
                camera.gameObject.tag = "Untagged";
            GameObject eye = Make("Showroom Camera");
            eye.tag = "MainCamera";
            m_Camera = eye.AddComponent<Camera>();
            GameReset.Ready = true;
            VantleHost.Probe.RunFrames(1, kFrame);
            VantleHost.Probe.ClearLog();
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (GameObject go in m_Made)
                if (go != null)
                    Object.DestroyImmediate(go);
            m_Made.Clear();
            ResetStatics();
            GameReset.Ready = false;
        }

        private static void ResetStatics()
        {
            ShowroomOverlay.Instance = null;
            ScreenDimmer.Instance = null;
            SequenceManager.Instance = null;
            UIServiceRegistry.Instance = null;
            GameScreenNavigator.SetInstance(null);
            PopupManager.Dismiss();
            InputLock.lockTimer = 0f;
        }

        protected GameObject Make(string name)
        {
            GameObject go = new GameObject(name);
            m_Made.Add(go);
            return go;
        }

        protected GameObject Make(string name, Vector3 position)
        {
            GameObject go = Make(name);
            go.transform.position = position;
            return go;
        }

        protected ScreenDimmer MakeDimmer()
        {
            return Make("Dimmer").AddComponent<ScreenDimmer>();
        }

        // An overlay started in state 0 over a dimmer of its own.
        protected ShowroomOverlay MakeOverlay()
        {
            MakeDimmer();
            ShowroomOverlay overlay = Make("Showroom").AddComponent<ShowroomOverlay>();
            Frames(1);
            Assert.AreSame(overlay, ShowroomOverlay.Instance);
            Assert.AreEqual(ShowroomState.Orbit, overlay.CurrentState);
            return overlay;
        }

        protected static void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, kFrame);
            }
        }

        // One frame with these input-script lines (points from the top left).
        protected static void Frame(string lines)
        {
            Assert.IsTrue(VantleHost.Probe.FeedInput(lines), lines);
            Frames(1);
        }

        protected static bool Logged(string text)
        {
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                if (VantleHost.Probe.LogMessageAt(i).Contains(text))
                    return true;
            return false;
        }

        protected static void AreNear(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.That(Vector3.Distance(expected, actual), Is.LessThanOrEqualTo(tolerance),
                        what + ": expected " + expected + ", was " + actual);
        }

        protected static AnimationCurve Constant(float value)
        {
            return new AnimationCurve(new[] { new Keyframe(0f, value), new Keyframe(1f, value) });
        }
    }
}
