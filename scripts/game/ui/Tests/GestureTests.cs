using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    [TestFixture, Property("Label", "game-ui-screens")]
    public class GestureTests : ScreenFixture
    {
        private const float kStep = 0.02f;
        private GestureInput m_Input;
        private readonly List<string> m_Heard = new List<string>();

        [SetUp]
        public void MakeGestureObjects()
        {
            var go = Keep(new GameObject("Gestures"));
            m_Input = (GestureInput)go.AddComponent(typeof(GestureInput));
            var dispatcher = (TouchDispatcher)go.AddComponent(typeof(TouchDispatcher));
            m_Input.Register();
            dispatcher.Register();
            Assert.AreSame(m_Input, GestureInput.GetInstance());
            Assert.AreSame(dispatcher, TouchDispatcher.GetInstance());
            m_Input.gesturesEnabled = true;
            // The thresholds of a 200-pixel unit.
            m_Input.dragStartDistance = 10f;
            m_Input.tapMaxDistance = 40f;
            m_Input.swipeMinSpeed = 20f;
            m_Heard.Clear();
            dispatcher.Tapped += t => Hear("tap", t);
            dispatcher.Swiped += t => Hear("swipe", t);
            dispatcher.DragBegan += t => Hear("began", t);
            dispatcher.DragMoved += t => Hear("moved", t);
            dispatcher.DragEnded += t => Hear("ended", t);
        }

        // Repeated words are heard once.
        private void Hear(string what, GenericTouch touch)
        {
            if (m_Heard.Count == 0 || m_Heard[m_Heard.Count - 1] != what)
                m_Heard.Add(what);
        }

        // One frame: (finger, x, phase) for each touch, all at y 100.
        private void Frame(params int[] touches)
        {
            int n = touches.Length / 3;
            var fingers = new int[n];
            var at = new Vector2[n];
            var phases = new int[n];
            for (int i = 0; i < n; ++i)
            {
                fingers[i] = touches[3 * i];
                at[i] = new Vector2(touches[3 * i + 1], 100f);
                phases[i] = touches[3 * i + 2];
            }
            m_Input.GetTracker().UpdateWith(fingers, at, phases, n, kStep);
            m_Input.AfterTracking();
        }

        // A finger from x0 to x1 in the given frames, then lifted there.
        private void Stroke(int finger, int x0, int x1, int frames)
        {
            Frame(finger, x0, 0);
            for (int i = 1; i <= frames; ++i)
                Frame(finger, x0 + (x1 - x0) * i / frames, 1);
            Frame(finger, x1, 3);
        }

        [Test]
        public void GesturesOfOneFinger()
        {
            var cases = new[] {
                new { name = "a tap", x1 = 108, frames = 2, heard = "tap", lockedAfter = false },
                new { name = "a slow drag", x1 = 160, frames = 60, heard = "began moved ended", lockedAfter = true },
                new { name = "a fast swipe", x1 = 300, frames = 5, heard = "began moved swipe ended", lockedAfter = true },
            };
            foreach (var c in cases)
            {
                m_Heard.Clear();
                InputLock.lockTimer = 0f;
                Stroke(0, 100, c.x1, c.frames);
                Assert.AreEqual(c.heard, string.Join(" ", m_Heard.ToArray()), c.name);
                Assert.AreEqual(c.lockedAfter, !InputLock.TryLock("test"), c.name + ": the drag end takes the lock");
                Frame();
            }
        }

        [Test]
        public void TwoFingersRecogniseNothingButAFollowedDragKeepsMoving()
        {
            Frame(0, 100, 0, 1, 300, 0);
            Frame(0, 150, 1, 1, 350, 1);
            Frame(0, 150, 3, 1, 350, 3);
            Assert.AreEqual("", string.Join(" ", m_Heard.ToArray()), "two fingers");

            Frame(0, 100, 0);
            Frame(0, 120, 1);
            Assert.AreEqual("began moved", string.Join(" ", m_Heard.ToArray()), "a drag is moved in its first frame");
            Frame(0, 130, 1, 1, 300, 0);
            Frame(0, 140, 1, 1, 310, 1);
            Frame(0, 150, 3, 1, 320, 1);
            Assert.AreEqual("began moved ended", string.Join(" ", m_Heard.ToArray()));
        }

        [Test]
        public void TouchesKeepTheirIdentityAndAnEndedFingerIsInvalid()
        {
            Frame(0, 100, 0);
            GenericTouch began = m_Input.GetTracker().GetTouch(0);
            Assert.IsTrue(began.valid);
            for (int i = 1; i <= 7; ++i)
                Frame(0, 100 + i, 2);
            GenericTouch held = m_Input.GetTracker().GetTouch(0);
            Assert.AreEqual(began.touchId, held.touchId);
            Assert.AreEqual(7 * kStep, held.time, 1e-5f);
            Assert.AreEqual(0.1f, held.sampleTime, 1e-6f, "one sample step by 0.14 s");
            Assert.AreEqual(1f / kStep, held.velocity.x, 1e-3f);
            Frame(0, 110, 3);
            Frame(0, 110, 1);
            Assert.IsFalse(m_Input.GetTracker().GetTouch(0).valid, "the finger ended last frame");
            Assert.AreEqual(-1, m_Input.GetTracker().GetTouch(0).touchId);
            Assert.IsFalse(m_Input.GetTracker().GetTouch(5).valid);
            Frame(0, 100, 0);
            Assert.AreEqual(began.touchId + 1, m_Input.GetTracker().GetTouch(0).touchId);
        }

        private static bool HasSwipeHandler(TouchDispatcher dispatcher)
        {
            FieldInfo field = typeof(TouchDispatcher).GetField("Swiped", BindingFlags.Instance | BindingFlags.NonPublic);
            return field.GetValue(dispatcher) != null;
        }

        // A level wakes its objects one after another: a list that wakes before the level's dispatcher
        // still subscribes to it, and lets go when it is disabled.
        [Test]
        public void AListWokenBeforeItsLevelsDispatcherSubscribes()
        {
            VantleEngine.Object.DestroyImmediate(TouchDispatcher.GetInstance());
            var level = Keep(new GameObject("Level"));
            level.SetActiveRecursively(false);
            var list = (PagedList)level.AddComponent(typeof(PagedList));
            var dispatcher = (TouchDispatcher)level.AddComponent(typeof(TouchDispatcher));
            level.SetActiveRecursively(true);
            Assert.AreSame(dispatcher, TouchDispatcher.GetInstance());
            Assert.IsTrue(HasSwipeHandler(dispatcher));
            list.enabled = false;
            Assert.IsFalse(HasSwipeHandler(dispatcher));
        }
    }
}
