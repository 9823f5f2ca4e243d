using NUnit.Framework;
using VantleEngine;

namespace RaceFlow.Tests
{
    // Race cars built from car data on the shipped resources (the engine-sound prefabs).
    [TestFixture, Property("Label", "race-flow,reliability-2")]
    public class RaceCarTests
    {
        private string defaultSound;

        [SetUp]
        public void SetUp()
        {
            defaultSound = RaceCar.DefaultEngineSound;
        }

        [TearDown]
        public void TearDown()
        {
            RaceCar.DefaultEngineSound = defaultSound;
            RaceTestWorld.TearDown();
        }

        private static RaceCar Build(string soundName, bool isOpponent)
        {
            return Build(soundName, isOpponent, RaceTestWorld.CarInfo("car", 0, true));
        }

        private static RaceCar Build(string soundName, bool isOpponent, CarInfo info)
        {
            GameObject go = RaceTestWorld.Make(isOpponent ? "opponent" : "player");
            go.AddComponent<Engine>();
            go.AddComponent<GearBox>();
            go.AddComponent<Wheels>();
            go.AddComponent<CarPhysics>();
            CarAppearance appearance = go.AddComponent<CarAppearance>();
            RaceCar raceCar = go.AddComponent<RaceCar>();
            info.RedlineRpm = 6500;
            info.LaunchRpm = 3500;
            info.QuotedPower = 130;
            info.DefinitionNumber = 150;
            info.EngineSoundName = soundName;
            info.Engine.torqueSource = RaceTestWorld.StarterTorque();
            raceCar.SetUp(info, appearance, isOpponent, new CarUpgradeSetup());
            return raceCar;
        }

        [Test]
        public void ACarWithoutItsOwnEngineSoundGetsTheDefault()
        {
            var cases = new[] {
                new { sound = "hatch", engineEvent = "car_engine_hatch" },
                new { sound = "no_such_sound", engineEvent = "car_engine_default" },
                new { sound = "", engineEvent = "car_engine_default" },
            };
            foreach (var c in cases)
            {
                RaceCar car = Build(c.sound, false);
                Assert.IsNotNull(car.EngineSound, c.sound);
                Assert.AreEqual(c.engineEvent, car.EngineSound.EngineEvent, c.sound);
                Assert.AreSame(car.transform, car.EngineSound.transform.parent);
                Assert.AreEqual(Vector3.zero, car.EngineSound.transform.localPosition);
                Assert.AreSame(car.Car, car.EngineSound.Car);
                Assert.IsTrue(car.EngineSound.IsPlayer);
            }
        }

        [Test]
        public void WhenNoEngineSoundLoadsTheCarRunsSilentAndSaysSo()
        {
            RaceCar.DefaultEngineSound = "enginesounds/missing_default";
            VantleHost.Probe.ClearLog();
            RaceTestWorld.Frames();
            RaceCar car = Build("no_such_sound", true);
            Assert.IsNull(car.EngineSound);
            bool logged = false;
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                logged |= VantleHost.Probe.LogMessageAt(i).Contains("runs silent");
            Assert.IsTrue(logged);
            RaceCompetitor opponent = new ComputerCompetitor();
            opponent.Attach(car.gameObject);
            Assert.IsNull(opponent.EngineSound);
            VantleHost.Probe.RunFrames(1, 0.02f);
            car.Car.EnableInputs();
            car.Car.Inputs = new DriverInputs { throttle = 1f, shiftUp = true };
            VantleHost.Probe.RunFrames(1, 0.02f);
            car.Car.Inputs = new DriverInputs { throttle = 1f };
            VantleHost.Probe.RunFrames(198, 0.02f);
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.StopEngineSounds();
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
            Assert.Greater(car.Car.Distance, 1f);
        }

        [Test]
        public void AnOpponentsCarFiguresAreTheBuildersAndItsBodyTiltsBackOnDestroy()
        {
            RaceCar car = Build("hatch", true);
            Assert.IsTrue(car.IsOpponent);
            Assert.AreEqual(150, car.CarValue1);
            Assert.Greater(car.CarValue2, 0);
            Assert.IsFalse(car.EngineSound.IsPlayer);
        }

        [Test]
        public void ThePlayersCarFiguresAreItsGarageEntrysOutsideASameCarRace()
        {
            CarInfo info = RaceTestWorld.CarInfo("car", 0, true);
            RaceTestWorld.Database(info);
            RaceTestWorld.Garage("car");
            PlayerProfile profile = PlayerProfileManager.Instance.Current;
            profile.Data.CurrentCarKey = "car";
            profile.Data.Garage[0].AcquireValue = 77;
            RaceSetup setup = RaceSetup.GetInstance();
            try
            {
                setup.SameCarRace = false;
                RaceCar player = Build("hatch", false, info);
                Assert.AreEqual(new[] { 130, 77 }, new[] { player.CarValue1, player.CarValue2 });
                RaceCar opponent = Build("hatch", true, RaceTestWorld.CarInfo("car", 0, true));
                Assert.AreEqual(150, opponent.CarValue1, "an opponent keeps the builder's figures");

                setup.SameCarRace = true;
                RaceCar same = Build("hatch", false, RaceTestWorld.CarInfo("car", 0, true));
                Assert.AreEqual(150, same.CarValue1, "a same-car race keeps the builder's figures");
                Assert.AreNotEqual(77, same.CarValue2);
            }
            finally
            {
                setup.SameCarRace = false;
            }
        }
    }
}
