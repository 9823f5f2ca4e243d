using NUnit.Framework;
using VantleEngine;

namespace Showroom.Tests
{
    // The overlay's states, idle timer and gestures, driven by engine frames and input-script touches.
    [TestFixture, Property("Label", "showroom-scene")]
    public class OverlayTests : ShowroomFixture
    {
        private static readonly Color Black = new Color(0f, 0f, 0f, 1f);

        [Test]
        public void SevenSecondsWithoutInputDoNothingAndTheNextFrameRequestsIdle()
        {
            ShowroomOverlay overlay = MakeOverlay();
            overlay.IdleTime = 0f;
            VantleHost.Probe.RunFrames(56, 0.125f);
            Assert.AreEqual(7f, overlay.IdleTime, "exactly 7 s");
            Assert.AreEqual(ShowroomState.Orbit, overlay.TargetState);
            VantleHost.Probe.RunFrames(1, 0.125f);
            Assert.AreEqual(ShowroomState.Idle, overlay.TargetState);
            Assert.AreEqual(ShowroomState.Orbit, overlay.CurrentState, "fading to black first");
            Assert.AreEqual(Black, overlay.Fader.toColour);
            Assert.AreEqual(0.3f, overlay.Fader.duration);
            // Black reached: the state switches and the fader clears again over 0.4 s.
            VantleHost.Probe.RunFrames(1, 0.125f);
            Assert.AreEqual(ShowroomState.Idle, overlay.CurrentState);
            Assert.AreEqual(0f, overlay.Fader.toColour.a);
            Assert.AreEqual(0.4f, overlay.Fader.duration);
            // The idle timer stands still in the idle state, and while suspended.
            VantleHost.Probe.RunFrames(80, 0.125f);
            Assert.AreEqual(0f, overlay.IdleTime);
            overlay.SetState(ShowroomState.Orbit);
            overlay.IdleSuspended = true;
            VantleHost.Probe.RunFrames(80, 0.125f);
            Assert.AreEqual(ShowroomState.Orbit, overlay.TargetState);
        }

        [Test]
        public void ARequestForState1WhileFadingTo2IsIgnored()
        {
            ShowroomOverlay overlay = MakeOverlay();
            overlay.RequestState(2);
            overlay.RequestState(1);
            Assert.AreEqual(ShowroomState.Idle, overlay.TargetState);
            Assert.AreEqual(ShowroomState.Orbit, overlay.CurrentState);
            Frames(1);
            Assert.AreEqual(ShowroomState.Idle, overlay.CurrentState, "the change to 2 went through");
        }

        [Test]
        public void From2ARequestFor1SwitchesAtOnceWithoutAFade()
        {
            ShowroomOverlay overlay = MakeOverlay();
            overlay.SetState(ShowroomState.Idle);
            overlay.Fader.SetColour(new Color(0f, 0f, 0f, 0f));
            overlay.RequestState(1);
            Assert.AreEqual(ShowroomState.Car, overlay.CurrentState);
            Assert.AreEqual(ShowroomState.Car, overlay.TargetState);
            Assert.IsTrue(overlay.Fader.done, "no fade started");
            Assert.AreEqual(0f, overlay.Fader.GetColour().a);
            // From 0 a request for 1 fades first.
            overlay.SetState(ShowroomState.Orbit);
            overlay.RequestState(1);
            Assert.AreEqual(ShowroomState.Orbit, overlay.CurrentState);
            Assert.AreEqual(Black, overlay.Fader.toColour);
        }

        [Test]
        public void Gesture4LeavesOnlyTheIdleState()
        {
            ShowroomOverlay overlay = MakeOverlay();
            overlay.IdleTime = 3f;
            overlay.OnInput(4);
            Assert.AreEqual(ShowroomState.Orbit, overlay.TargetState, "state 0: nothing");
            Assert.AreEqual(0f, overlay.IdleTime, "but the idle timer starts again");
            overlay.SetState(ShowroomState.Idle);
            overlay.InputBlocked = true;
            overlay.OnInput(4);
            Assert.AreEqual(ShowroomState.Idle, overlay.CurrentState, "blocked");
            overlay.InputBlocked = false;
            overlay.OnInput(4);
            Assert.AreEqual(ShowroomState.Car, overlay.CurrentState);
        }

        private static float Unit()
        {
            return UIScale.GetPixelsPerUnit() / 200f;
        }

        [Test]
        public void APinchSpreadAndTapFromTouchesRequestTheirStates()
        {
            int cx = Screen.width / 2, cy = Screen.height / 2;
            float step = 40f * Unit();

            // A spread in state 0 asks for view 1 and locks input for 0.5 s.
            ShowroomOverlay overlay = MakeOverlay();
            Frame("touch-began 0 " + (cx - step) + " " + cy + "\ntouch-began 1 " + (cx + step) + " " + cy);
            Assert.AreEqual(ShowroomState.Orbit, overlay.TargetState);
            Assert.IsTrue(overlay.PinchTracked);
            Frame("touch-moved 0 " + (cx - 2 * step) + " " + cy + "\ntouch-moved 1 " + (cx + 2 * step) + " " + cy);
            Assert.AreEqual(ShowroomState.Car, overlay.TargetState);
            Assert.IsFalse(overlay.PinchTracked);
            Assert.That(InputLock.lockTimer, Is.GreaterThan(0.45f));
            Frame("touch-ended 0\ntouch-ended 1");
            Frames(2);
            Assert.AreEqual(ShowroomState.Car, overlay.CurrentState);

            // A pinch in view 1 asks for state 0.
            Frame("touch-began 0 " + (cx - 2 * step) + " " + cy + "\ntouch-began 1 " + (cx + 2 * step) + " " + cy);
            Frame("touch-moved 0 " + (cx - step / 2) + " " + cy + "\ntouch-moved 1 " + (cx + step / 2) + " " + cy);
            Assert.AreEqual(ShowroomState.Orbit, overlay.TargetState);
            Frame("touch-ended 0\ntouch-ended 1");
            Frames(2);
            Assert.AreEqual(ShowroomState.Orbit, overlay.CurrentState);

            // Taps are refused for 2 s after a pinch; then a tap in state 0 asks for view 1.
            Frame("touch-began 0 " + cx + " " + cy);
            Frame("touch-ended 0");
            Frames(1);
            Assert.AreEqual(ShowroomState.Orbit, overlay.TargetState, "within 2 s of the pinch");
            VantleHost.Probe.RunFrames(8, 0.3f);
            InputLock.lockTimer = 0f;
            Frame("touch-began 0 " + cx + " " + cy);
            Frame("touch-ended 0");
            Assert.AreEqual(ShowroomState.Orbit, overlay.TargetState, "reported once the finger is gone");
            Frames(1);
            Assert.AreEqual(ShowroomState.Car, overlay.TargetState);
            Assert.That(InputLock.lockTimer, Is.GreaterThan(0.45f));
        }

        [Test]
        public void NothingReachesTheStatesWhileAPopupShowsOrTheGameIsNotReady()
        {
            ShowroomOverlay overlay = MakeOverlay();
            PopupManager.Show(PopupManager.CreateOneButtonPopup("t", "x", true, null, "ok", "test"), 0);
            overlay.IdleTime = 0f;
            VantleHost.Probe.RunFrames(80, 0.125f);
            Assert.AreEqual(0f, overlay.IdleTime);
            PopupManager.Dismiss();
            GameReset.Ready = false;
            VantleHost.Probe.RunFrames(80, 0.125f);
            Assert.AreEqual(0f, overlay.IdleTime);
            Assert.AreEqual(ShowroomState.Orbit, overlay.TargetState);
        }
    }
}
