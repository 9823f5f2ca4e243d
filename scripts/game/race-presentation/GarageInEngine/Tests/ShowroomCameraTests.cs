using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    // The engine host's calls these tests use (Runtime/Mono/Host).
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }
}

namespace Garage.EngineTests
{
    using VantleHost;

    // The current panel of the tap tests.
    public class GarageTestPanel : MenuPanel
    {
        public override ScreenID GetID() { return ScreenID.Screen12; }
    }

    // A navigator that only records the screens pushed on it: the shipped start's screens, which act on the
    // current navigator, cannot move its stack.
    public class GarageTestNavigator : GameScreenNavigator
    {
        public readonly System.Collections.Generic.List<ScreenID> Pushed = new System.Collections.Generic.List<ScreenID>();

        public override void PushScreen(ScreenID id)
        {
            Pushed.Add(id);
        }
    }

    // Objects a garage test makes in the player's start, kept through the level the start moves on to.
    public abstract class GarageTestObjects
    {
        protected readonly List<Object> made = new List<Object>();

        [TestFixtureSetUp]
        public void Frames()
        {
            Probe.SetUpFrames();
        }

        protected GameObject Make(string name)
        {
            var o = new GameObject(name);
            Object.DontDestroyOnLoad(o);
            made.Add(o);
            return o;
        }
    }

    // The showroom camera hub and the garage scene on objects made in the player's start.
    [TestFixture, Property("Label", "showroom-garage")]
    public class ShowroomCameraTests : GarageTestObjects
    {
        private const float Step = 0.02f;
        private static readonly Vector3 Front = new Vector3(0f, 1.5f, -6f);
        private static readonly Vector3 Side = new Vector3(4f, 2.5f, 0f);

        private ShowroomCamera hub;
        private GameObject car;
        private int defaults;

        private Camera ViewCamera(string name, Vector3 position, float fov)
        {
            GameObject o = Make(name);
            o.transform.position = position;
            Camera c = o.AddComponent<Camera>();
            c.fieldOfView = fov;
            c.enabled = false;
            return c;
        }

        [SetUp]
        public void Rig()
        {
            InputState.Value = 0;
            car = Make("Garage Test Car");
            GameObject cam = Make("Showroom Test Camera");
            cam.AddComponent<Camera>().fieldOfView = 60f;
            cam.tag = "MainCamera";
            hub = cam.AddComponent<ShowroomCamera>();
            hub.Target = car;
            hub.ViewPoint = ViewCamera("Default View", Front, 40f);
            hub.TouchViewPoint = ViewCamera("Touch View", Side, 30f);
            defaults = 0;
            ShowroomCamera.OnDefaultMode = () => defaults++;
            Probe.RunFrames(1, Step);
        }

        [TearDown]
        public void Clean()
        {
            ShowroomCamera.OnDefaultMode = null;
            InputState.Value = 0;
            foreach (Object o in made)
                if (o != null)
                    Object.DestroyImmediate(o);
            made.Clear();
        }

        private static void AreNear(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.Less((expected - actual).magnitude, tolerance, what + ": " + expected + " vs " + actual);
        }

        private int FramesUntil(System.Func<bool> done, int most)
        {
            for (int i = 1; i <= most; i++)
            {
                Probe.RunFrames(1, Step);
                if (done())
                    return i;
            }
            return -1;
        }

        [Test]
        public void TheHubAddsItsFourModesWithTheStaticViewOnAndJumpsToItsViewPoint()
        {
            Assert.AreSame(hub, ShowroomCamera.Instance);
            Assert.IsTrue(hub.IsDefault);
            Assert.IsFalse(hub.IsTouchOrbit || hub.IsSwingToTouch || hub.IsSwingToDefault);
            Assert.AreSame(car, hub.TouchOrbit.Target);
            Assert.AreSame(hub.ViewPoint, hub.SwingToDefault.ViewPoint);
            Assert.AreSame(hub.TouchViewPoint, hub.SwingToTouch.TouchViewPoint);
            hub.JumpToViewPoint();
            AreNear(Front, hub.transform.position, 1e-4f, "at the view point");
            Assert.AreEqual(40f, hub.GetComponent<Camera>().fieldOfView, 1e-4f);
            Assert.AreEqual(1, defaults, "the return to the static view is announced");
            hub.DisableAll();
            Assert.IsFalse(hub.IsDefault || hub.IsTouchOrbit || hub.IsSwingToTouch || hub.IsSwingToDefault);
        }

        [Test]
        public void TheSwingToDefaultEndsOnTheViewPointAndIsNotRestartedWhileItRuns()
        {
            hub.transform.position = Side;
            hub.StartSwingToDefault();
            Assert.IsTrue(hub.IsSwingToDefault);
            Assert.IsFalse(hub.IsDefault);
            float started = hub.SwingToDefault.StartTime;
            Probe.RunFrames(10, Step);
            hub.StartSwingToDefault();
            Assert.AreEqual(started, hub.SwingToDefault.StartTime, "not restarted");
            int frames = FramesUntil(() => hub.IsDefault, 200);
            Assert.That(frames, Is.InRange(60, 70), "ends after its 1.5 s");
            AreNear(Front, hub.transform.position, 0.02f, "end position");
            Assert.AreEqual(40f, hub.GetComponent<Camera>().fieldOfView, 0.05f, "end field of view");
            Assert.AreEqual(1, defaults);
        }

        [Test]
        public void TheSwingToTouchHandsOverToTheOrbitEarlyOnceItSlows()
        {
            hub.JumpToViewPoint();
            hub.StartSwingToTouch();
            float started = hub.SwingToTouch.StartTime;
            Assert.AreSame(hub.TouchOrbit, hub.SwingToTouch.OrbitMode);
            int frames = FramesUntil(() => hub.IsTouchOrbit, 200);
            Assert.Greater(frames, 0);
            float elapsed = Time.time - started;
            Assert.Greater(elapsed, 0.7f * 1.5f, "not before seven tenths");
            Assert.Less(elapsed, 1.5f, "before its time is up");
            Assert.IsFalse(hub.IsSwingToTouch);
            Assert.AreEqual(new Vector2(10f, 0f), hub.TouchOrbit.OrbitImpulse, "the camera starts drifting");
        }

        // The touch view point's side: the swing back passes through the points of the swing out, on the
        // one arc whose middle lies on the +x side.
        [TestCase(4f)]
        [TestCase(-4f)]
        public void TheArcsSenseBothWays(float side)
        {
            var touch = new Vector3(side, 2.5f, 0f);
            hub.TouchViewPoint.transform.position = touch;
            hub.JumpToViewPoint();
            hub.StartSwingToTouch();
            Probe.RunFrames(30, Step);
            Vector3 outward = hub.transform.position;
            Assert.IsTrue(hub.IsSwingToTouch);
            Assert.Greater(outward.x, 0.5f, "out on the +x side");
            hub.transform.position = touch;
            hub.StartSwingToDefault();
            Assert.AreEqual(-hub.SwingToTouch.Angle, hub.SwingToDefault.Angle, 0.01f, "the same degrees back");
            Probe.RunFrames(45, Step);
            AreNear(outward, hub.transform.position, 0.05f, "back through the same point of the arc");
            FramesUntil(() => hub.IsDefault, 100);
            AreNear(Front, hub.transform.position, 0.02f, "home on the view point");
        }

        [Test]
        public void TheHubTakesTheCameraFromAPlayingDirectorAndTheOverlayLeavesItTheViewport()
        {
            SequenceManager before = SequenceManager.Instance;
            SequenceManager director = Make("Garage Test Director").AddComponent<SequenceManager>();
            SequenceManager.Instance = director;
            try
            {
                director.Current = Make("Garage Test Sequence").AddComponent<ShotSequence>();
                hub.JumpToViewPoint();
                hub.StartSwingToTouch();
                Assert.IsNull(director.Current, "a move of the hub stops the playing sequence");
                // A sequence played later (the director itself kept still here): the swing keeps its hands off.
                director.enabled = false;
                director.Current = Make("Garage Test Sequence 2").AddComponent<ShotSequence>();
                Vector3 held = hub.transform.position;
                Probe.RunFrames(5, Step);
                Assert.IsTrue(hub.IsSwingToTouch);
                AreNear(held, hub.transform.position, 1e-5f, "the swing leaves the camera to the playing director");
                director.Current = null;
                Probe.RunFrames(5, Step);
                Assert.Greater((hub.transform.position - held).magnitude, 0.01f, "and moves it once it stops");
            }
            finally
            {
                SequenceManager.Instance = before;
            }

            Camera main = Camera.main;
            Assert.IsNotNull(main, "a main camera to keep");
            ShowroomOverlay overlay = Make("Garage Test Overlay").AddComponent<ShowroomOverlay>();
            var kept = new Rect(0f, 0.25f, 1f, 0.5f);
            main.rect = kept;
            Assert.IsTrue(ShowroomCamera.OwnsViewport);
            overlay.RefreshViewport();
            Assert.AreEqual(kept, main.rect, "the overlay steps aside while the hub runs");
            hub.enabled = false;
            Assert.IsFalse(ShowroomCamera.OwnsViewport);
            overlay.RefreshViewport();
            Assert.AreNotEqual(kept, main.rect, "without the hub the overlay keeps it");
            main.rect = new Rect(0f, 0f, 1f, 1f);
        }

        // The garage's drag on the car: the touch view once, left alone while the hub orbits or swings there, swung
        // to again once the shot director has taken the camera since; the garage left, the camera goes home.
        [Test]
        public void TheGaragesTouchViewIsAskedOnceAndAgainAfterTheDirectorTookTheCamera()
        {
            SequenceManager before = SequenceManager.Instance;
            SequenceManager director = Make("Garage Test Director 3").AddComponent<SequenceManager>();
            director.enabled = false;
            SequenceManager.Instance = director;
            GarageScene garage = Make("Garage Test Scene").AddComponent<GarageScene>();
            garage.CameraHub = hub;
            try
            {
                hub.JumpToViewPoint();
                garage.ShowTouchView();
                Assert.IsTrue(hub.IsSwingToTouch);
                float started = hub.SwingToTouch.StartTime;
                Probe.RunFrames(3, Step);
                garage.ShowTouchView();
                Assert.AreEqual(started, hub.SwingToTouch.StartTime, "a swing under way is not begun again");
                Assert.Greater(FramesUntil(() => hub.IsTouchOrbit, 200), 0);
                garage.ShowTouchView();
                Assert.IsTrue(hub.IsTouchOrbit, "an orbit under way is left alone");
                director.Current = Make("Garage Test Sequence 3").AddComponent<ShotSequence>();
                garage.ShowTouchView();
                Assert.IsTrue(hub.IsSwingToTouch, "the camera taken back from the director");
                Assert.IsNull(director.Current);
                garage.ShowDefaultView();
                Assert.IsTrue(hub.IsSwingToDefault);
                Assert.Greater(FramesUntil(() => hub.IsDefault, 200), 0);
                AreNear(Front, hub.transform.position, 0.02f, "home on the view point");
                garage.ShowDefaultView();
                Assert.IsTrue(hub.IsDefault, "at home nothing more moves");
            }
            finally
            {
                SequenceManager.Instance = before;
            }
        }

        [Test]
        public void WithoutTouchesTheSpinAndOrbitDieAwayAndTheTurntableStops()
        {
            hub.JumpToViewPoint();
            hub.StartTouchOrbit();
            TouchOrbit orbit = hub.TouchOrbit;
            orbit.Turntable = car;
            orbit.SpinImpulse = 200f;
            orbit.SpinTouchTime = Time.time;
            Probe.RunFrames(5, Step);
            Assert.Greater(orbit.Spin, 0f);
            float yaw = car.transform.localEulerAngles.y;
            Assert.AreNotEqual(0f, yaw, "the car turns");
            Vector3 camera = hub.transform.position;
            Probe.RunFrames(150, Step);
            Assert.AreEqual(0f, orbit.Spin, "spun down to rest");
            Assert.AreEqual(0f, orbit.Orbit.magnitude, 1e-4f, "orbit decayed");
            Assert.AreNotEqual(camera, hub.transform.position, "the camera drifted meanwhile");
            float rest = car.transform.localEulerAngles.y;
            Vector3 still = hub.transform.position;
            Probe.RunFrames(5, Step);
            Assert.AreEqual(rest, car.transform.localEulerAngles.y, 1e-4f);
            AreNear(still, hub.transform.position, 1e-5f, "nothing moves at rest");
        }

        // One frame with input-script lines: the frame tick's input step, then the player loop.
        private static void InputFrame(string lines)
        {
            Assert.IsTrue(Probe.FeedInput(lines), lines);
            Probe.AdvanceInputFrame();
            Probe.RunFrames(1, Step);
        }

        // finger distance change, close-up open before -> open after.
        [TestCase(30, false, false)]
        [TestCase(31, false, true)]
        [TestCase(-30, true, true)]
        [TestCase(-31, true, false)]
        public void TwoFingersOpenOrCloseTheCloseUpBeyondThirtyPixels(int change, bool before, bool after)
        {
            Probe.ResetInput(false);
            hub.ZoomedIn = before;
            InputFrame("touch-began 0 100 100\ntouch-began 1 300 100");
            Assert.IsTrue(hub.Pinching);
            InputFrame("touch-moved 1 " + (300 + change) + " 100");
            Assert.AreEqual(after, hub.ZoomedIn);
            Assert.AreEqual(before == after, hub.Pinching, "a finished pinch stops measuring");
            InputFrame("touch-ended 0\ntouch-ended 1");
            InputFrame("");
            Assert.IsFalse(hub.Pinching);
            Probe.ResetInput(false);
        }

        [Test]
        public void InputStateTwoClosesTheCloseUp()
        {
            // No touch of an earlier test is left down to count as a tap.
            Probe.ResetInput(false);
            Probe.RunFrames(1, Step);
            hub.ZoomedIn = true;
            Probe.RunFrames(1, Step);
            Assert.IsTrue(hub.ZoomedIn, "normal input leaves it open");
            InputState.Value = InputState.GesturesSuspended;
            Probe.RunFrames(1, Step);
            Assert.IsFalse(hub.ZoomedIn);
            Assert.AreEqual(Time.time, hub.LastGesture, 1e-4f);
        }

        [Test]
        public void AScreenShownInPlaceOfTheCloseUpClosesIt()
        {
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            Assert.IsNotNull(navigator, "the player's start has its navigator");
            hub.ZoomedIn = true;
            navigator.RaiseScreenChanged(ShowroomCamera.CloseUpScreen);
            Assert.IsTrue(hub.ZoomedIn, "the close-up itself");
            // BACK from the close-up: the screen under it is shown; a later tap opens the close-up again instead
            // of going back from that screen.
            navigator.RaiseScreenChanged(ScreenID.Screen29);
            Assert.IsFalse(hub.ZoomedIn);
        }

        private GarageScene Garage(out List<int> ready)
        {
            GarageScene garage = Make("Garage Test Scene").AddComponent<GarageScene>();
            made.Add(garage.CarRoot);
            garage.CameraHub = hub;
            var counts = new List<int> { 0 };
            garage.Ready += () => counts[0]++;
            ready = counts;
            return garage;
        }

        [Test]
        public void ACarFinishedDuringACameraMoveIsPlacedOnceWhenTheMoveEnds()
        {
            List<int> ready;
            GarageScene garage = Garage(out ready);
            hub.transform.position = Side;
            hub.StartSwingToDefault();
            garage.OnCarLoaded(true, "car");
            garage.OnExtraLoaded(true, "extra");
            garage.OnBackdropLoaded(true, "backdrop");
            Assert.AreEqual(0, ready[0], "the camera is not free");
            FramesUntil(() => hub.IsDefault, 200);
            Assert.AreEqual(1, ready[0], "placed when the move ends");
            Probe.RunFrames(5, Step);
            Assert.AreEqual(1, ready[0], "once per placement");
        }

        [Test]
        public void ShowingThePlacedCarAgainStartsNoLoadAndClearsTheFlags()
        {
            List<int> ready;
            GarageScene garage = Garage(out ready);
            CarInfo info = ScriptableObject.CreateInstance<CarInfo>();
            made.Add(info);
            garage.CurrentCar = garage.PlacedCar = info;
            garage.CarLoaded = garage.ExtraLoaded = garage.BackdropLoaded = true;
            garage.ShowCar(info);
            Assert.AreEqual(0, garage.LoadsStarted);
            Assert.IsFalse(garage.CarLoaded || garage.ExtraLoaded || garage.BackdropLoaded);
            Assert.AreSame(info, garage.PlacedCar);
        }
        [Test]
        public void ACarWithoutAnExtraAssetLoadsTwoBundlesAndOneWithItThree()
        {
            List<int> ready;
            GarageScene garage = Garage(out ready);
            GameObject holder = Make("Garage Test Registry");
            BundleRegistry registry = holder.AddComponent<BundleRegistry>();
            try
            {
                CarInfo info = ScriptableObject.CreateInstance<CarInfo>();
                made.Add(info);
                info.ModelBundleName = "model_garage_test";
                garage.ShowCar(info);
                Assert.AreEqual(2, garage.LoadsStarted, "the model and the backdrop");
                Assert.IsTrue(garage.ExtraLoaded, "nothing to wait for");
                Assert.AreEqual("model_garage_test", registry.GetRequestedName(BundleSlot.Slot1));
                Assert.AreEqual(GarageScene.BackdropFor(info), registry.GetRequestedName(BundleSlot.Slot4));
                Assert.IsNull(registry.GetRequestedName(BundleSlot.Slot3));
                Assert.AreEqual(0, ready[0], "failed loads place nothing");

                CarInfo other = ScriptableObject.CreateInstance<CarInfo>();
                made.Add(other);
                other.ModelBundleName = "model_garage_other";
                garage.ShowCar(other, "extra_garage_test");
                Assert.AreEqual(5, garage.LoadsStarted, "model, extra asset and backdrop");
                Assert.AreEqual("extra_garage_test", registry.GetRequestedName(BundleSlot.Slot3));
                Assert.AreSame(other, garage.CurrentCar);
            }
            finally
            {
                Object.DestroyImmediate(holder);
            }
        }
        [Test]
        public void AnArrivedLoadOfThePlacedCarsEntryShowsItAgainWhileTheSceneIsEnabled()
        {
            GameObject holder = Make("Garage Test Registry");
            BundleRegistry registry = holder.AddComponent<BundleRegistry>();
            try
            {
                List<int> ready;
                GarageScene garage = Garage(out ready);
                CarInfo info = ScriptableObject.CreateInstance<CarInfo>();
                made.Add(info);
                garage.CurrentCar = garage.PlacedCar = info;
                registry.Loaders[GarageScene.DefaultCarKey].InstanceBundleName = "model_garage_test";
                garage.CarLoaded = garage.ExtraLoaded = garage.BackdropLoaded = true;

                var seen = new List<string>();
                registry.EntryUpdated += (slot, name) => seen.Add(slot + " " + name);
                BundleSlotLoader extra = registry.Loaders[GarageScene.DefaultExtraKey];
                extra.RequestedBundleName = "model_other";
                extra.OnAssetLoaded("model_other", null, FileLoadResult.Ok, extra);
                CollectionAssert.AreEqual(new[] { "Slot3 model_other" }, seen, "an arrived load raises the update");
                Assert.IsTrue(garage.CarLoaded, "another entry leaves the car alone");

                registry.RaiseEntryUpdated(BundleSlot.Slot1, "model_garage_test");
                Assert.IsFalse(garage.CarLoaded || garage.ExtraLoaded || garage.BackdropLoaded, "the car shown again");
                Assert.AreEqual(0, garage.LoadsStarted, "the placed car needs no load");

                garage.enabled = false;
                garage.PlacedCar = info;
                garage.CarLoaded = true;
                registry.RaiseEntryUpdated(BundleSlot.Slot1, "model_garage_test");
                Assert.IsTrue(garage.CarLoaded, "a disabled scene no longer listens");
            }
            finally
            {
                Object.DestroyImmediate(holder);
            }
        }

        // One finger down at (x, y) for the given frames, then lifted.
        private static void Touch(float x, float y, int framesDown)
        {
            InputFrame("touch-began 0 " + x + " " + y);
            for (int i = 0; i < framesDown; i++)
                InputFrame("");
            InputFrame("touch-ended 0");
            InputFrame("");
            InputFrame("");
        }

        [Test]
        public void OnlyAShortTouchInsideThePanelsTouchAreaOpensTheCloseUp()
        {
            GameScreenNavigator before = GameScreenNavigator.GetInstance();
            GameObject holder = Make("Garage Test Navigator");
            GarageTestNavigator navigator = holder.AddComponent<GarageTestNavigator>();
            try
            {
                GarageTestPanel panel = Make("Garage Test Panel").AddComponent<GarageTestPanel>();
                panel.viewRect = new Rect(0.5f, 0f, 0.5f, 1f);
                navigator.currentScreen = panel;
                Probe.ResetInput(false);
                Probe.RunFrames(40, Step);
                float y = Screen.height * 0.5f;
                Touch(Screen.width * 0.25f, y, 0);
                Assert.IsFalse(hub.ZoomedIn, "a tap outside the panel's touch area");
                Touch(Screen.width * 0.75f, y, 12);
                Assert.IsFalse(hub.ZoomedIn, "a touch held 0.2 s is no tap");
                Assert.IsFalse(hub.Tracking);
                Touch(Screen.width * 0.75f, y, 0);
                Assert.IsTrue(hub.ZoomedIn, "a tap inside opens the close-up");
                // The shipped menu level's own hub sees the same tap: each hub pushes the close-up once.
                Assert.Contains(ShowroomCamera.CloseUpScreen, navigator.Pushed);
            }
            finally
            {
                Probe.ResetInput(false);
                Object.DestroyImmediate(holder);
                GameScreenNavigator.SetInstance(before);
            }
        }
        [Test]
        public void ABackdropIsLaidOnItsAnchorOnceAndNotMovedAgainUnderTheSameName()
        {
            List<int> ready;
            GarageScene garage = Garage(out ready);
            GameObject holder = Make("Garage Test Registry");
            BundleRegistry registry = holder.AddComponent<BundleRegistry>();
            try
            {
                GameObject anchor = Make("Garage Test Anchor");
                anchor.transform.position = new Vector3(1f, 2f, 3f);
                garage.BackdropAnchor = anchor;
                GameObject backdrop = Make("backdrop_test");
                backdrop.AddComponent<GarageBackdrop>();
                registry.Loaders[GarageScene.DefaultBackdropKey].Instance = backdrop;
                garage.ApplyBackdrop();
                Assert.AreEqual("backdrop_test", garage.BackdropName);
                AreNear(anchor.transform.position, backdrop.transform.position, 1e-5f, "on its anchor");
                backdrop.transform.position = Vector3.zero;
                garage.ApplyBackdrop();
                AreNear(Vector3.zero, backdrop.transform.position, 1e-5f, "the same name is not moved again");
            }
            finally
            {
                Object.DestroyImmediate(holder);
            }
        }
    }
}
