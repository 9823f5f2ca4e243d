using NUnit.Framework;
using VantleEngine;

namespace RaceCameras.Tests
{
    // The finish-line slow motion and the chase camera on a race of plain car objects.
    [TestFixture, Property("Label", "race-cameras")]
    public class RaceShotTests : RaceFixture
    {
        private float m_FixedStep;

        [SetUp]
        public void KeepFixedStep()
        {
            m_FixedStep = Time.fixedDeltaTime;
        }

        [TearDown]
        public void RestoreFixedStep()
        {
            Time.fixedDeltaTime = m_FixedStep;
            Time.timeScale = 1f;
        }

        private FinishLineSlowMotion FinishLine(out Shot shot)
        {
            shot = MakeShot("Finish Line", typeof(FinishLineSlowMotion));
            FinishLineSlowMotion element = shot.GetComponent<FinishLineSlowMotion>();
            element.SlowMotionCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            return element;
        }

        private static CameraState Tick(Shot shot)
        {
            CameraState state;
            shot.Tick(out state);
            return state;
        }

        [Test]
        public void ACloseFinishSlowsTimeAsTheCarComesSideOn()
        {
            // Side-on: the aim point (car + (0, 1.2, 1.4)) level with the camera, straight across the strip.
            StartRace(new Vector3(0f, 1.4f, 402.6f), true, new Vector3(3f, 1.4f, 400.6f));
            Shot shot;
            FinishLineSlowMotion element = FinishLine(out shot);
            shot.Begin();
            Assert.IsTrue(FinishLineSlowMotion.CloseFinish, "2 m apart");
            Assert.AreEqual(m_FixedStep, element.SavedFixedStep);
            CameraState state = Tick(shot);
            AreNear(new Vector3(12f, 2.6f, 404f), state.Position, 0f, "the quarter-mile spot");
            Assert.AreEqual(270f, state.Rotation.eulerAngles.y, 0.01f);
            Assert.AreEqual(0.01f, Time.timeScale, 1e-3f);
            Assert.AreEqual(m_FixedStep * Time.timeScale, Time.fixedDeltaTime, 1e-6f, "1 % of the saved step");
            Assert.AreEqual(25f, state.FieldOfView, 0.01f, "the slow field of view");
        }

        [Test]
        public void AClearFinishOrNoOpponentNeverSlowsTime()
        {
            foreach (bool opponent in new[] { true, false })
            {
                TearDownRace();
                StartRace(new Vector3(0f, 1.4f, 402.6f), opponent, new Vector3(3f, 1.4f, 396f));
                Shot shot;
                FinishLine(out shot);
                shot.Begin();
                Assert.IsFalse(FinishLineSlowMotion.CloseFinish, opponent ? "6.6 m apart" : "no opponent");
                CameraState state = Tick(shot);
                Assert.AreEqual(1f, Time.timeScale);
                Assert.AreEqual(37f, state.FieldOfView);
                Assert.AreEqual(270f, state.Rotation.eulerAngles.y, 0.01f, "still following the car");
            }
        }

        private void TearDownRace()
        {
            RaceController.Instance = null;
            ClearCompetitors();
        }

        [TestCase(402.325f, 404f)]
        [TestCase(804.65f, 806f)]
        [TestCase(402.4f, 806f)]
        public void TheCameraStandsBesideTheFinishOfTheRaceDistance(float distance, float z)
        {
            StartRace(new Vector3(0f, 0f, 300f), false, Vector3.zero);
            RaceSetup.GetInstance().RaceDistance = distance;
            Shot shot;
            FinishLine(out shot);
            shot.Begin();
            AreNear(new Vector3(12f, 2.6f, z), Tick(shot).Position, 0f, "distance " + distance);
        }

        [Test]
        public void OutsideARaceTheFinishLineKeepsItsFieldsAndStandsAtTheQuarterMile()
        {
            Shot shot;
            FinishLineSlowMotion element = FinishLine(out shot);
            element.SavedFixedStep = 0.5f;
            RaceSetup.GetInstance().RaceDistance = 804.65f;
            shot.Begin();
            Assert.AreEqual(0.5f, element.SavedFixedStep);
            CameraState state = Tick(shot);
            AreNear(new Vector3(12f, 2.6f, 404f), state.Position, 0f, "the quarter-mile spot");
            Assert.AreEqual(1f, Time.timeScale);
        }

        // A chase shot with its six presets, wobble off; the cars stand still (no jitter).
        private ChaseCamera Chase(out Shot shot)
        {
            shot = MakeShot("Chase", typeof(LaunchFraming), typeof(CarFramingA), typeof(CarFramingB), typeof(CarFramingC),
                            typeof(CarFramingD), typeof(CarFramingE), typeof(ChaseCamera));
            ChaseCamera chase = shot.GetComponent<ChaseCamera>();
            chase.WobbleStrength = 0f;
            chase.LaunchBlendCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            chase.LevelCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            chase.AheadCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            chase.BehindCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            chase.KickCurve = AnimationCurve.Linear(0f, 1f, 1f, 1f);
            return chase;
        }

        private static void AreSameRecord(CameraState expected, CameraState actual, string what)
        {
            AreNear(expected.Position, actual.Position, 1e-4f, what);
            Assert.AreEqual(0f, AngleBetween(expected.Rotation, actual.Rotation), 0.1f, what + " rotation");
            Assert.AreEqual(expected.FieldOfView, actual.FieldOfView, 1e-4f, what + " field of view");
        }

        [Test]
        public void TheChaseHoldsTheLaunchThenBlendsIntoTheGapFraming()
        {
            StartRace(new Vector3(0f, 0f, 10f), true, new Vector3(-3f, 0f, 10f));
            Shot shot;
            ChaseCamera chase = Chase(out shot);
            shot.Begin();
            Frames(1);
            chase.RacingTime = 0.5f;
            CameraState state = Tick(shot);
            Assert.AreEqual(ChaseCamera.LaunchMode, chase.Mode);
            Assert.AreSame(shot.GetComponent<LaunchFraming>().Framing, state, "the launch preset's own record");

            chase.RacingTime = 1.75f;
            state = Tick(shot);
            // Level cars: between the behind-looking-ahead and the ahead-looking-back presets.
            CameraState gap = CameraState.Lerp(shot.GetComponent<CarFramingA>().Framing,
                                               shot.GetComponent<CarFramingC>().Framing, 5f / 8f);
            AreSameRecord(CameraState.Lerp(shot.GetComponent<LaunchFraming>().Framing, gap, 0.5f), state,
                          "the launch blend at 1.75 s");

            chase.RacingTime = 2.5f;
            state = Tick(shot);
            Assert.AreEqual(ChaseCamera.GapMode, chase.Mode, "from 2.5 s the gap decides");
            AreSameRecord(gap, state, "the level framing");
        }

        [TestCase(60f, 2f, -1f, ChaseCamera.CloseFinishMode, TestName = "SixtyMetresOutTheTrailingCarFasterLatchesTheCloseFinish")]
        [TestCase(60f, 2f, 1f, ChaseCamera.GapMode, TestName = "SixtyMetresOutTheLeaderPullingAwayIsNoCloseFinish")]
        [TestCase(90f, 2f, -1f, ChaseCamera.GapMode, TestName = "NinetyMetresOutTheGapAlwaysDecides")]
        public void TheModeFollowsTheDistanceLeftAndTheGap(float toGo, float gap, float closing, int mode)
        {
            float z = 402.325f - toGo;
            StartRace(new Vector3(0f, 0f, z), true, new Vector3(-3f, 0f, z - gap));
            Shot shot;
            ChaseCamera chase = Chase(out shot);
            shot.Begin();
            Player.Car.Speed = 40f;
            Opponent.Car.Speed = 40f - closing;
            Frames(1);
            chase.RacingTime = 3f;
            Tick(shot);
            Assert.AreEqual(mode, chase.Mode);
            if (mode != ChaseCamera.CloseFinishMode)
                return;
            Assert.AreSame(shot.GetComponent<CarFramingB>().Framing, shot.State, "the close-finish preset's record");
            Opponent.Transform.position = new Vector3(-3f, 0f, z - 20f);
            Tick(shot);
            Assert.AreEqual(ChaseCamera.CloseFinishMode, chase.Mode, "latched while the gap opens");
        }

        [Test]
        public void TheShotEndsTwentyFiveMetresFromTheFinish()
        {
            StartRace(new Vector3(0f, 0f, 402.325f - 26f), true, new Vector3(-3f, 0f, 370f));
            Shot shot;
            ChaseCamera chase = Chase(out shot);
            shot.Begin();
            Frames(1);
            chase.RacingTime = 3f;
            Assert.AreEqual(1f, chase.GetTimeRemaining(shot.State));
            CameraState state;
            Assert.IsTrue(shot.Tick(out state), "26 m to go");
            Player.Transform.position = new Vector3(0f, 0f, 402.325f - 24f);
            Assert.IsFalse(shot.Tick(out state), "24 m to go");
            Assert.AreEqual(0f, chase.GetTimeRemaining(state));
        }

        [TestCase(1.5f, false)]
        [TestCase(3f, true)]
        public void AGearChangeZoomsOnlyAboveTwoMetresASecond(float speed, bool zooms)
        {
            StartRace(new Vector3(0f, 0f, 100f), true, new Vector3(-3f, 0f, 100f));
            GameObject car = Player.CarObject;
            car.AddComponent<Engine>();
            GearBox box = car.AddComponent<GearBox>();
            car.AddComponent<Wheels>();
            CarPhysics physics = Player.Car;
            physics.ChassisData = new ChassisData();
            physics.EngineData = new EngineData();
            physics.GearBoxData = new GearBoxData();
            physics.NitrousData = new NitrousData();
            physics.TireData = new TireData();
            physics.TorqueScale = 1f;
            physics.Initialise();
            Shot shot;
            ChaseCamera chase = Chase(out shot);
            shot.Begin();
            Frames(1);
            chase.RacingTime = 3f;
            physics.Speed = speed;
            CameraState before = CameraState.Lerp(Tick(shot), Tick(shot), 0f);
            Assert.IsTrue(box.ShiftUp());
            CameraState after = Tick(shot);
            Assert.AreEqual(zooms ? chase.GearZoomDuration - Time.deltaTime : 0f, chase.GearZoomTimer, 1e-5f);
            Assert.AreEqual(zooms ? before.FieldOfView * 0.9f : before.FieldOfView, after.FieldOfView, 1e-3f);
            for (int i = 0; i < 20; i++)
                after = Tick(shot);
            Assert.AreEqual(before.FieldOfView, after.FieldOfView, 1e-3f, "over after 0.6 s");
        }

        [Test]
        public void WithoutItsPresetsOrInSlowMotionTheChasePassesTheRecordThrough()
        {
            StartRace(new Vector3(0f, 0f, 10f), true, new Vector3(-3f, 0f, 10f));
            Shot shot = MakeShot("Bare Chase", typeof(ChaseCamera));
            ChaseCamera chase = shot.GetComponent<ChaseCamera>();
            chase.WobbleStrength = 0f;
            shot.Begin();
            Frames(1);
            CameraState state = Tick(shot);
            Tick(shot);
            AreNear(Vector3.zero, state.Position, 0f, "passed through");
            Assert.IsTrue(Logged("lacks a car framing preset"));
            VantleHost.Probe.ClearLog();
            Tick(shot);
            Assert.IsFalse(Logged("lacks a car framing preset"), "said once");

            Shot full;
            ChaseCamera slowed = Chase(out full);
            full.Begin();
            TimeScaleGuard.SlowMotion = true;
            slowed.RacingTime = 0.5f;
            AreNear(Vector3.zero, Tick(full).Position, 0f, "slow motion");
        }
    }
}
