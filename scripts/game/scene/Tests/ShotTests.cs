using NUnit.Framework;
using VantleEngine;

namespace Showroom.Tests
{
    // The orbit, look-at and fade shots on objects of their own, applied by hand after engine frames.
    [TestFixture, Property("Label", "showroom-scene")]
    public class ShotTests : ShowroomFixture
    {
        private GameObject m_Target;

        private OrbitCameraShot MakeOrbit(Vector3 at)
        {
            m_Target = Make("Car", Vector3.zero);
            GameObject go = Make("Orbit Shot", at);
            go.transform.LookAt(m_Target.transform);
            OrbitCameraShot orbit = go.AddComponent<OrbitCameraShot>();
            orbit.Target = m_Target;
            orbit.BlendCurve = Constant(1f);
            orbit.Duration = 4f;
            orbit.Begin();
            return orbit;
        }

        private static CameraState Apply(ShotElement shot)
        {
            CameraState state = new CameraState();
            state.FieldOfView = 60f;
            shot.Apply(ref state);
            return state;
        }

        private static float Azimuth(Vector3 v)
        {
            return (float)(System.Math.Atan2(v.x, v.z) * 180.0 / System.Math.PI);
        }

        [Test]
        public void ASwipeCountsOnlyInsideTheMainCamerasViewport()
        {
            // The 3D view is the upper half of the screen; the input script's y runs from the top.
            m_Camera.rect = new Rect(0f, 0.5f, 1f, 0.5f);
            int w = Screen.width, h = Screen.height;
            foreach (bool inside in new[] { false, true })
            {
                OrbitCameraShot orbit = MakeOrbit(new Vector3(0f, 1.5f, -5f));
                float y = inside ? h * 0.25f : h * 0.75f;
                Frame("touch-began 0 " + (w / 4) + " " + y);
                Apply(orbit);
                Frame("touch-moved 0 " + (w / 2) + " " + y);
                Apply(orbit);
                if (inside)
                {
                    // A quarter of the screen's width: 90 degrees a second added to the swing.
                    Assert.AreEqual(-12f + 0.25f * w / w * orbit.SwipeScale, orbit.SwipeVelocity.x, 0.5f);
                    Assert.AreEqual(0f, orbit.SwipeVelocity.y, 1e-4f);
                }
                else
                    Assert.AreEqual(new Vector2(-12f, 0f), orbit.SwipeVelocity, "outside the view: no swipe");
                Frame("touch-ended 0");
                Frames(1);
            }
        }

        [Test]
        public void ASwingOf500DegreesASecondIsCutTo380()
        {
            OrbitCameraShot orbit = MakeOrbit(new Vector3(0f, 2f, -5f));
            orbit.SwipeVelocity = new Vector2(500f, -500f);
            Vector3 before = orbit.transform.position;
            Frames(1);
            Apply(orbit);
            Assert.AreEqual(380f, orbit.SwingVelocity.x);
            Assert.AreEqual(-380f, orbit.SwingVelocity.y);
            // The turn about the up axis is the cut speed times the frame time.
            float turned = Azimuth(orbit.transform.position) - Azimuth(before);
            turned -= 360f * Mathf.Round(turned / 360f);
            Assert.AreEqual(380f * Time.deltaTime, Mathf.Abs(turned), 0.05f);
        }

        [Test]
        public void ACameraAbove4MetresIsTurnedBackTo4InTheSameFrame()
        {
            OrbitCameraShot orbit = MakeOrbit(new Vector3(0f, 4.5f, -4f));
            orbit.SwipeVelocity = Vector2.zero;
            float distance = orbit.transform.position.magnitude;
            Frames(1);
            CameraState state = Apply(orbit);
            Assert.AreEqual(4f, orbit.transform.position.y, 1e-3f);
            Assert.AreEqual(distance, orbit.transform.position.magnitude, 1e-3f, "the turn keeps the distance");
            // The state stands 1.2 m back along the view from the camera, which looks at the car.
            AreNear(orbit.transform.position * (1f + 1.2f / distance), state.Position, 1e-2f, "the state's position");
            // Below 0.2 m it is turned up to 0.2 m.
            orbit.transform.position = new Vector3(0f, -0.5f, -4f);
            orbit.transform.LookAt(m_Target.transform);
            Apply(orbit);
            Assert.AreEqual(0.2f, orbit.transform.position.y, 1e-3f);
        }

        [Test]
        public void ADurationOfZeroCountsAsTheShotsEndAndGivesNoNaN()
        {
            OrbitCameraShot orbit = MakeOrbit(new Vector3(0f, 2f, -5f));
            orbit.Duration = 0f;
            // Full swing at the start of the shot time, none at its end.
            orbit.BlendCurve = new AnimationCurve(new[] { new Keyframe(0f, 1f), new Keyframe(1f, 0f) });
            Vector3 before = orbit.transform.position;
            Frames(3);
            Assert.AreEqual(1f, orbit.NormalizedTime());
            CameraState state = Apply(orbit);
            Assert.IsFalse(float.IsNaN(state.Position.x) || float.IsNaN(state.FieldOfView), "no NaN reaches the camera");
            AreNear(before, orbit.transform.position, 1e-4f, "no swing at the shot's end");
            Assert.AreEqual(Mathf.Lerp(60f, 55f, 1.8f / 3.8f), state.FieldOfView, 1e-3f);
        }

        [Test]
        public void TheLookAtShotParksOnTheLineFromTheMainCamera()
        {
            m_Camera.transform.position = new Vector3(0f, 0f, -10f);
            GameObject car = Make("Car", new Vector3(0f, 0f, 2f));
            LookAtCameraShot look = Make("Look Shot").AddComponent<LookAtCameraShot>();
            look.Target = car;
            look.Begin();
            CameraState state = Apply(look);
            AreNear(new Vector3(0f, 0f, -1f), state.Position, 1e-4f, "3 m from the car toward the camera");
            AreNear(Vector3.forward, state.Rotation * Vector3.forward, 1e-4f, "looking at the car");
            Assert.AreEqual(35f, state.FieldOfView);
        }

        [Test]
        public void TheFadeShotFadesInAtBeginAndOutNearTheTimersEndOnlyWhenIdle()
        {
            ShowroomOverlay overlay = MakeOverlay();
            GameObject go = Make("Fade Shot");
            FadeCameraShot fade = go.AddComponent<FadeCameraShot>();
            fade.Begin();
            Assert.IsTrue(Logged(FadeCameraShot.NoTimerError), "no timer on the shot");
            Apply(fade);
            Timer timer = go.AddComponent<Timer>();
            timer.Duration = 1f;
            overlay.Fader.SetColour(Color.black);
            foreach (ShowroomState state in new[] { ShowroomState.Orbit, ShowroomState.Idle })
            {
                overlay.CurrentState = state;
                fade.Begin();
                timer.Begin();
                Assert.AreSame(timer, fade.Target);
                Assert.AreEqual(0f, overlay.Fader.toColour.a, "fading in");
                Assert.AreEqual(0.8f, overlay.Fader.duration);
                timer.Elapsed = 0.65f;
                Apply(fade);
                Assert.IsFalse(fade.FadeOutStarted, "0.35 s left");
                timer.Elapsed = 0.75f;
                Apply(fade);
                Assert.IsTrue(fade.FadeOutStarted);
                Assert.AreEqual(state == ShowroomState.Idle ? 1f : 0f, overlay.Fader.toColour.a, state.ToString());
            }
        }
    }
}
