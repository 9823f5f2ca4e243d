using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace RaceFlow.Tests
{
    // The shipped asset system with its database and the bundle registry, for the intro's real car loads.
    internal static class BundleWorld
    {
        public const float Frame = 0.02f;

        private static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(BundleWorld).Assembly.Location),
                                                     "..", "bundle", "Data"));
            }
        }

        public static BundleRegistry Registry;

        public static void Start()
        {
            GameObject host = RaceTestWorld.Make("bundles host");
            host.AddComponent<AssetRequestManager>();
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))));
            client.LocalIndex.Rebuild(client.Database);
            Registry = RaceTestWorld.Make("bundle registry").AddComponent<BundleRegistry>();
        }

        // A car's game data from the shipped bundle of its key.
        public static CarInfo Car(string key)
        {
            CarInfo info = null;
            bool done = false;
            AssetRequestManager.Instance.RequestAsset(key, (n, bundle, result, owner) =>
            {
                info = bundle != null ? bundle.mainAsset as CarInfo : null;
                done = true;
            }, Registry);
            RunUntil(() => done, "the load of " + key);
            Assert.IsNotNull(info, key);
            return info;
        }

        // Frames until it is done or a minute of the clock has passed: the bundle loads run on the clock.
        public static void RunUntil(Func<bool> done, string what)
        {
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); !done() && watch.Elapsed.TotalSeconds < 60;)
                VantleHost.Probe.RunFrames(1, Frame);
            Assert.IsTrue(done(), what + " did not happen");
        }

        public static void Stop()
        {
            if (Registry != null)
                VantleEngine.Object.DestroyImmediate(Registry.gameObject);
            Registry = null;
        }
    }

    // A navigator of the race tests' own: the stray screens of the player's start stay where they are.
    public class TestNavigator : GameScreenNavigator
    {
        public override void OnNavigatorAwake()
        {
            SetInstance(this);
        }
    }

    [TestFixture, Property("Label", "race-playable,fidelity-1")]
    public class RaceStateTests
    {
        private RaceController controller;

        [SetUp]
        public void SetUp()
        {
            RaceTestWorld.Frames();
            VantleHost.Probe.ClearLog();
            RaceResults.Clear();
            RaceResults.OpponentResult = null;
        }

        [TearDown]
        public void TearDown()
        {
            RaceSetup setup = RaceSetup.GetInstance();
            setup.Event = null;
            setup.FreeRun = setup.SameCarRace = setup.EventColourRace = setup.NotificationRace = false;
            setup.PlayerCarConfig = setup.OpponentCarConfig = null;
            // At once: a HUD still waiting for its end of frame would keep the next one from being the instance.
            RaceHudLoader hud = RaceHudLoader.GetInstance();
            if (hud.hudObject != null)
                VantleEngine.Object.DestroyImmediate(hud.hudObject);
            hud.hudObject = null;
            BundleWorld.Stop();
            PopupManager popups = PopupManager.GetInstance();
            popups.popupShown = false;
            if (PlayerProfileManager.Instance != null)
                PlayerProfileManager.Instance.Current = null;
            RaceTestWorld.TearDown();
        }

        private static List<string> Logged(string part)
        {
            var found = new List<string>();
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                if (VantleHost.Probe.LogMessageAt(i).Contains(part))
                    found.Add(VantleHost.Probe.LogMessageAt(i));
            return found;
        }

        // ---- Intro ----

        // The shipped starter (the default car) and hatch; the race has an opponent when a key is given.
        private RaceStateIntro StartIntro(CarDatabase cars, string playerKey, string opponentKey, RaceEventData raceEvent)
        {
            RaceSetup setup = RaceSetup.GetInstance();
            setup.Event = raceEvent;
            setup.PlayerCarKey = playerKey;
            setup.OpponentCarKey = opponentKey;
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            registry.AddCompetitor(CompetitorKind.Player);
            if (opponentKey != null)
                registry.AddCompetitor(CompetitorKind.Computer);
            cars.IsLoaded = true;
            controller = RaceTestWorld.Controller();
            return (RaceStateIntro)controller.Machine.CurrentState;
        }

        private static CarDatabase ShippedCars(out CarInfo starter, out CarInfo hatch)
        {
            BundleWorld.Start();
            starter = BundleWorld.Car("starter");
            hatch = BundleWorld.Car("hatch");
            CarDatabase cars = RaceTestWorld.Database(starter, hatch);
            cars.DefaultCar = starter;
            return cars;
        }

        private void RunUntilLeftIntro()
        {
            BundleWorld.RunUntil(() => controller.Machine.CurrentStateId != (int)RaceStateEnum.Intro, "leaving the intro");
        }

        [Test]
        public void WithoutAnOpponentTheIntroLoadsThePlayersCarAloneAndBindsTheHud()
        {
            CarInfo starter, hatch;
            CarDatabase cars = ShippedCars(out starter, out hatch);
            RaceStateIntro intro = StartIntro(cars, "hatch", null, null);
            RunUntilLeftIntro();

            Assert.AreEqual((int)RaceStateEnum.LineUp, controller.Machine.CurrentStateId);
            Assert.AreSame(hatch, intro.PlayerCarInfo);
            Assert.AreEqual("model_hatch", BundleWorld.Registry.GetRequestedName(BundleSlot.Slot0));
            foreach (BundleSlot untouched in new[] { BundleSlot.Slot1, BundleSlot.Slot2, BundleSlot.Slot3 })
                Assert.IsNull(BundleWorld.Registry.GetRequestedName(untouched), untouched.ToString());
            Assert.IsFalse(intro.OpponentReady);
            Assert.IsNull(intro.OpponentCarObject);

            GameObject car = intro.PlayerCarObject;
            Assert.AreSame(BundleWorld.Registry.GetInstanceObject(BundleSlot.Slot0), car);
            Assert.AreEqual(RaceStateIntro.PlayerCarPrefix, car.name);
            Assert.AreEqual(LayerMask.NameToLayer(RaceStateIntro.RaceCarLayer), car.layer);
            Assert.AreEqual(LayerMask.NameToLayer(RaceStateIntro.RaceCarLayer), intro.PlayerAppearance.bodyObject.layer);
            Assert.IsTrue(intro.PlayerAppearance.ready);
            Assert.IsNotNull(car.GetComponent<RaceCar>());
            Assert.IsNotNull(car.GetComponent<RaceCarLook>());
            RaceCompetitor player = RaceCompetitorRegistry.Instance.Player;
            Assert.AreSame(car, player.CarObject);
            Assert.AreSame(car.GetComponent<CarPhysics>(), player.Car);
            Assert.AreEqual("hatch", RaceSetup.GetInstance().PlayerGarageEntry.CarKey);
            Assert.IsTrue(RaceSetup.GetInstance().PlayerCarConfig.FlagB);

            RaceHud hud = RaceHud.instance;
            Assert.IsNotNull(hud, "the shipped HUD");
            Assert.AreSame(player.Car, hud.playerCar);
            Assert.AreEqual(RaceSetup.QuarterMile, hud.progressBar.raceLength);
            Assert.AreSame(hud.extraWidget, controller.InputSampler);
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
        }

        [Test]
        public void AnOpponentKeyMissingFromTheDatabaseRacesTheFirstCarOfThePlayersTierOrTheDefaultCar()
        {
            CarInfo starter, hatch;
            CarDatabase cars = ShippedCars(out starter, out hatch);
            // The player's key is missing too, so both race the default car, whose tier holds no car here.
            cars.Cars.Remove(starter);
            cars.Cars.Remove(hatch);
            RaceStateIntro intro = StartIntro(cars, "nosuchcar", "nosuchcar", null);
            RunUntilLeftIntro();
            Assert.AreSame(starter, intro.PlayerCarInfo);
            Assert.AreSame(starter, intro.OpponentCarInfo);
            Assert.IsTrue(intro.OpponentReady);
            Assert.AreEqual("model_starter", BundleWorld.Registry.GetRequestedName(BundleSlot.Slot1));
            Assert.AreEqual(RaceStateIntro.OpponentCarPrefix + BundleRegistry.NoBundleName, intro.OpponentCarObject.name);
            Assert.IsNotNull(intro.OpponentCarObject.GetComponent<AIPlayer>());
            Assert.AreSame(intro.OpponentCarObject.GetComponent<CarPhysics>(), RaceHud.instance.opponentCar);
            Assert.IsFalse(RaceSetup.GetInstance().OpponentCarConfig.FlagB);

            // With a car of the player's tier in the database, that car races instead.
            TearDown();
            SetUp();
            cars = ShippedCars(out starter, out hatch);
            cars.Cars.Remove(starter);
            intro = StartIntro(cars, "hatch", "nosuchcar", null);
            RunUntilLeftIntro();
            Assert.AreSame(hatch, intro.OpponentCarInfo);
        }

        [Test]
        public void TheDefaultLiveryNameIsNoLiveryAndLoadsNothing()
        {
            CarInfo starter, hatch;
            CarDatabase cars = ShippedCars(out starter, out hatch);
            RaceTestWorld.Garage("hatch");
            PlayerProfile profile = PlayerProfileManager.Instance.Current;
            profile.Data.CurrentCarKey = "hatch";
            profile.Data.Garage[0].DecalName = BundleRegistry.NoBundleName;
            profile.Data.Garage[0].PaintIndex = 0;
            RaceEventData raceEvent = new RaceEventData { OpponentLiveryKey = BundleRegistry.NoBundleName };
            Assert.IsFalse(RaceStateIntro.IsRealLivery(BundleRegistry.NoBundleName));
            Assert.IsFalse(RaceStateIntro.IsRealLivery(string.Empty));
            Assert.IsTrue(RaceStateIntro.IsRealLivery("livery_c"));
            RaceStateIntro intro = StartIntro(cars, "hatch", "starter", raceEvent);
            RunUntilLeftIntro();
            Assert.IsTrue(intro.OpponentReady);
            Assert.IsNull(BundleWorld.Registry.GetRequestedName(BundleSlot.Slot2));
            Assert.IsNull(BundleWorld.Registry.GetRequestedName(BundleSlot.Slot3));
            Assert.AreEqual(RaceStateIntro.PlayerCarPrefix + BundleRegistry.NoBundleName, intro.PlayerCarObject.name);
            Assert.AreEqual(string.Empty, RaceSetup.GetInstance().PlayerGarageEntry.DecalName);
        }

        [Test]
        public void ThePlayersPerformanceFigureIsTheCarsSlopeTimesTheUpgradeFigurePlusItsBase()
        {
            CarInfo starter, hatch;
            CarDatabase cars = ShippedCars(out starter, out hatch);
            RaceTestWorld.Garage("hatch");
            PlayerProfile profile = PlayerProfileManager.Instance.Current;
            profile.Data.CurrentCarKey = "hatch";
            profile.Data.OptionFlagA = false;
            profile.GetOrCreateGarageCar().TuningValue = 0.75f;
            StartIntro(cars, "hatch", null, null);
            RunUntilLeftIntro();
            CarUpgradeSetup config = RaceSetup.GetInstance().PlayerCarConfig;
            float expected = hatch.FigureA * 0.75f + hatch.FigureB;
            Assert.AreEqual(expected, config.ValueA, 1e-4f);
            Assert.AreEqual((int)expected, config.ValueB, "kept whole as well");
            Assert.IsFalse(config.FlagA, "the first option follows the career's option");
            Assert.IsTrue(config.FlagB);
        }

        [Test]
        public void AKindBOpponentTakesThePaintOfItsLiveryKeysLastCharacter()
        {
            var cases = new[] {
                new { livery = "livery_c", paints = 4, paint = 3 },   // 'c' is 99; 99 mod 4 = 3
                new { livery = "livery_c", paints = 5, paint = 4 },
                new { livery = string.Empty, paints = 4, paint = 0 },
                new { livery = "livery_c", paints = 0, paint = 0 },
            };
            RaceSetup setup = RaceSetup.GetInstance();
            setup.Event = new RaceEventData { Kind = new RaceKindB() };
            setup.EventColourRace = setup.NotificationRace = false;
            RaceStateIntro intro = new RaceStateIntro(new RaceStateMachine());
            foreach (var c in cases)
            {
                Assert.AreEqual(c.paint, RaceStateIntro.KindBPaint(c.livery, c.paints), c.livery + " " + c.paints);
                CarAppearance appearance = RaceTestWorld.Make("opponent look").AddComponent<CarAppearance>();
                for (int i = 0; i < c.paints; i++)
                    appearance.paintColours.Add(new Color(i / 8f, 0f, 0f, 1f));
                intro.OpponentAppearance = appearance;
                intro.ChooseOpponentPaint(c.livery);
                Assert.AreEqual(c.paint, appearance.paintIndex, c.livery + " " + c.paints);
            }

            // Outside kind B the paint is the one nearest the player's body colour.
            setup.Event = new RaceEventData();
            CarAppearance opponent = RaceTestWorld.Make("opponent look").AddComponent<CarAppearance>();
            for (int i = 0; i < 4; i++)
                opponent.paintColours.Add(new Color(i / 8f, 0f, 0f, 1f));
            intro.OpponentAppearance = opponent;
            CarAppearance player = RaceTestWorld.Make("player look").AddComponent<CarAppearance>();
            player.paintColours.Add(new Color(0.3f, 0f, 0f, 1f));
            intro.PlayerAppearance = player;
            intro.ChooseOpponentPaint("livery_c");
            Assert.AreEqual(2, intro.OpponentAppearance.paintIndex);
        }

        [Test]
        public void ACarBundleThatFailsToLoadFallsBackOnceToTheDefaultCar()
        {
            CarInfo starter, hatch;
            CarDatabase cars = ShippedCars(out starter, out hatch);
            hatch.ModelBundleName = "model_missing";
            RaceStateIntro intro = StartIntro(cars, "hatch", null, null);
            RunUntilLeftIntro();
            Assert.AreEqual((int)RaceStateEnum.LineUp, controller.Machine.CurrentStateId);
            Assert.AreSame(starter, intro.PlayerCarInfo);
            Assert.AreEqual("model_starter", BundleWorld.Registry.GetRequestedName(BundleSlot.Slot0));
            Assert.IsTrue(intro.PlayerReady);
            Assert.AreEqual(1, Logged("'model_missing' did not load; the default car 'starter' races instead").Count);
            hatch.ModelBundleName = "model_hatch";
        }

        [Test]
        public void WhenTheDefaultCarFailsTooTheRaceIsLeftThroughLeaveRace()
        {
            CarInfo starter, hatch;
            CarDatabase cars = ShippedCars(out starter, out hatch);
            hatch.ModelBundleName = "model_missing";
            starter.ModelBundleName = "model_gone";
            RaceStateIntro intro = StartIntro(cars, "hatch", "starter", null);
            RunUntilLeftIntro();
            Assert.AreEqual((int)RaceStateEnum.Leave, controller.Machine.CurrentStateId);
            Assert.IsFalse(intro.PlayerReady);
            Assert.AreEqual(1, Logged("the car bundle 'model_gone' and the default car did not load; the race is left").Count);
            Assert.AreEqual(1, Logged("leave the race").Count);
            // The leave state tears the race down, the fader is not left covering a stranded race.
            VantleHost.Probe.RunFrames(3, BundleWorld.Frame);
            Assert.IsFalse(RaceController.RaceActive);
            Assert.AreEqual(1, ((RaceStateLeave)controller.Machine.CurrentState).TearDowns);
            hatch.ModelBundleName = "model_hatch";
            starter.ModelBundleName = "model_starter";
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
        }

        // ---- Line-up, racing, finish and leave, on scene cars of the test world ----

        private const float Step = 0.02f;

        // A controller whose player (and opponent) race cars of the test world, with the shipped HUD.
        private RaceInputLatch RaceWithCars(bool withOpponent)
        {
            controller = RaceTestWorld.Controller();
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            RaceCompetitor player = registry.AddCompetitor(CompetitorKind.Player);
            player.Attach(RaceTestWorld.Car("player").gameObject);
            if (withOpponent)
                registry.AddCompetitor(CompetitorKind.Computer).Attach(RaceTestWorld.Car("opponent").gameObject);
            RaceHudLoader.GetInstance().ShowFor(player.Car, RaceSetup.QuarterMile);
            Assert.IsNotNull(RaceHud.instance, "the shipped HUD");
            RaceInputLatch latch = RaceHud.instance.extraWidget as RaceInputLatch;
            Assert.IsNotNull(latch);
            controller.InputSampler = latch;
            return latch;
        }

        [Test]
        public void ALaunchBeforeTheLineUpTimerStartsTheCountdownAndRacingWaitsForItsEnd()
        {
            RaceInputLatch latch = RaceWithCars(false);
            controller.Machine.ChangeState(RaceStateEnum.LineUp);
            RaceStateLineUp lineUp = (RaceStateLineUp)controller.Machine.CurrentState;
            Assert.IsTrue(controller.IsAwaitingLaunch());
            int launches = 0;
            controller.EventBus.Subscribe(RaceEventBus.RaceLaunch, () => launches++);
            int gone = 0;
            RaceHud.instance.countdown.Go += () => gone++;
            VantleHost.Probe.RunFrames(5, Step);
            latch.PressInput2();
            VantleHost.Probe.RunFrames(1, Step);
            Assert.IsTrue(lineUp.LaunchSeen);
            Assert.IsFalse(controller.IsAwaitingLaunch());
            Assert.AreEqual(1, launches);
            Assert.Greater(lineUp.LineUpTimer, 5f, "the launch came long before the timer ran out");
            Assert.AreEqual(1, RaceHud.instance.countdown.state);
            Assert.AreEqual(VantleEngine.GameObject.Find("race").GetComponent<RaceController>(), controller);

            // Racing begins on the frame the countdown reports its end, not before.
            for (int i = 0; i < 1000 && gone == 0; i++)
            {
                Assert.AreEqual((int)RaceStateEnum.LineUp, controller.Machine.CurrentStateId, "before the countdown's end");
                latch.PressInput2();
                VantleHost.Probe.RunFrames(1, Step);
            }
            Assert.AreEqual(1, gone);
            VantleHost.Probe.RunFrames(1, Step);
            Assert.AreEqual((int)RaceStateEnum.Racing, controller.Machine.CurrentStateId);
            Assert.AreEqual(1, launches, "the launch is raised once");
        }

        [Test]
        public void APopupOnScreenFreezesTheLineUpTimer()
        {
            RaceWithCars(true);
            controller.Machine.ChangeState(RaceStateEnum.LineUp);
            RaceStateLineUp lineUp = (RaceStateLineUp)controller.Machine.CurrentState;
            Assert.AreEqual(RaceStateLineUp.LineUpSeconds, lineUp.LineUpTimer);
            PopupManager.GetInstance().popupShown = true;
            VantleHost.Probe.RunFrames(400, Step);
            Assert.AreEqual(RaceStateLineUp.LineUpSeconds, lineUp.LineUpTimer);
            Assert.IsTrue(lineUp.LineUpTimerActive);
            PopupManager.GetInstance().popupShown = false;
            VantleHost.Probe.RunFrames(10, Step);
            Assert.AreEqual(RaceStateLineUp.LineUpSeconds - 10 * Step, lineUp.LineUpTimer, 1e-4f);
            // Without a launch the timer runs out and the message area turns busy, still in the line-up.
            VantleHost.Probe.RunFrames(320, Step);
            Assert.IsFalse(lineUp.LineUpTimerActive);
            Assert.IsTrue(RaceHud.instance.IsMessageAreaBusy());
            Assert.AreEqual((int)RaceStateEnum.LineUp, controller.Machine.CurrentStateId);
            // The cars stand on their markers, the fronts level.
            Assert.AreEqual(RaceCompetitorRegistry.Instance.Player.Car.Position, lineUp.PlayerCarObject.transform.position);
        }

        // Full throttle through the engine's fixed steps until the car is past the distance.
        private static void Drive(CarPhysics car, float distance)
        {
            car.EnableInputs();
            for (int i = 0; i < 3000 && car.Distance < distance; i++)
            {
                car.Inputs = new DriverInputs { throttle = 1f, shiftUp = car.GearBox.Gear == 0 };
                VantleHost.Probe.RunFrames(1, Step);
            }
            car.Inputs = new DriverInputs();
            Assert.GreaterOrEqual(car.Distance, distance);
        }

        // A racing state entered on the test world's cars; its frame updates are run by hand.
        private RaceStateRacing Racing(bool withOpponent)
        {
            RaceWithCars(withOpponent);
            controller.Machine.ChangeState(RaceStateEnum.Racing);
            return (RaceStateRacing)controller.Machine.CurrentState;
        }

        [Test]
        public void ACarExactlyAtTheRaceDistanceHasNotCrossed()
        {
            RaceStateRacing racing = Racing(false);
            Assert.AreEqual(RaceSetup.QuarterMile, racing.RaceDistance);
            CarPhysics car = racing.PlayerCar;
            Drive(car, 3f);
            racing.RaceDistance = car.Distance;
            racing.Update();
            Assert.IsFalse(racing.PlayerFinished);
            Assert.AreEqual((int)RaceStateEnum.Racing, controller.Machine.CurrentStateId);
            racing.RaceDistance = car.Distance - 0.001f;
            racing.Update();
            Assert.IsTrue(racing.PlayerFinished);
            // Without an opponent the finish follows at once.
            Assert.AreEqual((int)RaceStateEnum.Finish, controller.Machine.CurrentStateId);
            Assert.IsNotNull(RaceResults.LastResult);
            Assert.IsTrue(RaceResults.LastResult.Won);
            Assert.IsNull(RaceResults.OpponentResult);
        }

        [Test]
        public void TheOpponentGetsItsOwnTimeWithinTheGraceAndTheEstimateBeyondIt()
        {
            var cases = new[] {
                new { opponentAt = 2.9f, crosses = true, freeRun = false },
                new { opponentAt = 1f, crosses = false, freeRun = false },
                // A free run of a half-mile event: the event's distance and its opponent are ignored.
                new { opponentAt = 2.9f, crosses = true, freeRun = true },
            };
            foreach (var c in cases)
            {
                RaceSetup.GetInstance().FreeRun = c.freeRun;
                RaceSetup.GetInstance().Event = c.freeRun ? new RaceEventData { IsHalfMile = true } : null;
                RaceStateRacing racing = Racing(true);
                Assert.AreEqual(RaceSetup.QuarterMile, racing.RaceDistance, "a free run or no event: the quarter mile");
                CarPhysics opponent = racing.OpponentCar;
                Drive(racing.PlayerCar, 4f);
                Drive(opponent, c.opponentAt);
                racing.RaceDistance = 3f;
                racing.PlayerTiming.quarterMileTime = 12.5f;
                racing.OpponentTiming.quarterMileTime = 12.6f;
                int frames = 0;
                while (controller.Machine.CurrentStateId == (int)RaceStateEnum.Racing && frames < 100)
                {
                    if (c.crosses)
                        opponent.Inputs = new DriverInputs { throttle = 1f };
                    VantleHost.Probe.RunFrames(1, Step);
                    frames++;
                }
                string label = "opponent at " + c.opponentAt + (c.freeRun ? " free run" : "");
                Assert.AreEqual((int)RaceStateEnum.Finish, controller.Machine.CurrentStateId, label);
                Assert.AreEqual(12.5f, RaceResults.LastResult.FinishTime, 1e-6f, label);
                if (c.freeRun)
                {
                    Assert.AreEqual(1, frames, label + ": a free run does not wait for the opponent");
                    Assert.IsTrue(RaceResults.LastResult.Won);
                    Assert.IsNull(RaceResults.OpponentResult);
                }
                else if (c.crosses)
                {
                    Assert.LessOrEqual(racing.TimeSincePlayerFinished, RaceStateRacing.OpponentGrace, label);
                    Assert.Greater(opponent.Distance, 3f, label);
                    Assert.AreEqual(12.6f, RaceResults.OpponentResult.FinishTime, label);
                    Assert.IsTrue(RaceResults.LastResult.Won);
                }
                else
                {
                    Assert.Greater(racing.TimeSincePlayerFinished, RaceStateRacing.OpponentGrace, label);
                    Assert.Less(opponent.Distance, 3f, label);
                    Assert.AreEqual(opponent.EstimateFinishTime(false), RaceResults.OpponentResult.FinishTime, label);
                    Assert.AreNotEqual(12.6f, RaceResults.OpponentResult.FinishTime, label);
                }
                TearDown();
                SetUp();
            }
        }

        // A half-mile event races to 804.65 m: both cars are timed at that mark (the player's quarter-mile time is
        // not the result), and from the frame of the crossing the HUD timer holds the player's time while the
        // race clock runs on.
        [Test]
        public void AHalfMileRaceTimesBothCarsAtTheHalfMileAndTheHudTimerHoldsThePlayersTime()
        {
            RaceSetup.GetInstance().FreeRun = false;
            RaceSetup.GetInstance().Event = new RaceEventData { IsHalfMile = true };
            RaceStateRacing racing = Racing(true);
            Assert.AreEqual(RaceSetup.HalfMile, racing.RaceDistance, "the half mile");
            CarPhysics opponent = racing.OpponentCar;
            Drive(racing.PlayerCar, 4f);
            Drive(opponent, 2.9f);
            racing.RaceDistance = 3f;
            racing.PlayerTiming.quarterMileTime = 12.5f;
            racing.PlayerTiming.halfMileTime = 20.1f;
            racing.OpponentTiming.quarterMileTime = 12.6f;
            racing.OpponentTiming.halfMileTime = 20.4f;
            racing.Update();
            Assert.IsTrue(racing.PlayerFinished);
            Assert.AreEqual(20.1f, racing.PlayerFinishTime, "the half-mile time");
            FloatReadout timer = RaceHud.instance.valueReadout;
            Assert.IsNotNull(timer, "the HUD's race timer");
            Assert.AreEqual(20.1f, timer.value, "the timer shows the finish time at the crossing");
            int frames = 0;
            while (controller.Machine.CurrentStateId == (int)RaceStateEnum.Racing && frames < 100)
            {
                opponent.Inputs = new DriverInputs { throttle = 1f };
                float clock = racing.PlayerTiming.Elapsed;
                VantleHost.Probe.RunFrames(1, Step);
                frames++;
                if (controller.Machine.CurrentStateId == (int)RaceStateEnum.Racing)
                {
                    Assert.AreEqual(20.1f, timer.value, "held at frame " + frames);
                    Assert.AreNotEqual(clock, racing.PlayerTiming.Elapsed, "the race clock runs on");
                }
            }
            Assert.AreEqual((int)RaceStateEnum.Finish, controller.Machine.CurrentStateId);
            Assert.AreEqual(20.1f, RaceResults.LastResult.FinishTime, 1e-6f);
            Assert.AreEqual(20.4f, RaceResults.OpponentResult.FinishTime, 1e-6f, "the opponent's half-mile time");
        }

        // ---- Result ----

        [Test]
        public void TheWinIsDecidedToTheMillisecondAndEqualTimesLose()
        {
            var cases = new[] {
                new { player = 12.3456f, opponent = 12.3450f, won = true, time = 12.345f },
                new { player = 12.3450f, opponent = 12.3456f, won = true, time = 12.345f },
                new { player = 12.3450f, opponent = 12.3450f, won = false, time = 12.345f },
                new { player = 12.3470f, opponent = 12.3450f, won = false, time = 12.347f },
            };
            foreach (var c in cases)
            {
                float time = c.player;
                bool won = RaceStateRacing.DecideWin(ref time, c.opponent, true);
                string label = c.player + " against " + c.opponent;
                Assert.AreEqual(c.won, won, label);
                Assert.AreEqual(c.time, RaceStateRacing.TruncateToMilliseconds(time), 1e-6f, label);
            }
            float alone = 99f;
            Assert.IsTrue(RaceStateRacing.DecideWin(ref alone, 0f, false));

            // Built by the racing state: the opponent's time is kept whole and its win is the player's loss.
            RaceStateRacing racing = Racing(true);
            racing.PlayerFinishTime = 12.3456f;
            racing.OpponentFinishTime = 12.3450f;
            racing.BuildRaceResult();
            Assert.IsTrue(RaceResults.LastResult.Won);
            Assert.AreEqual(12.345f, RaceResults.LastResult.FinishTime, 1e-6f);
            Assert.IsFalse(RaceResults.OpponentResult.Won);
            Assert.AreEqual(12.3450f, RaceResults.OpponentResult.FinishTime);
            racing.PlayerFinishTime = 12.3450f;
            racing.OpponentFinishTime = 12.3450f;
            racing.BuildRaceResult();
            Assert.IsFalse(RaceResults.LastResult.Won);
            Assert.IsTrue(RaceResults.OpponentResult.Won);
        }

        private static RaceResult Result(float time, float split1, float split2, float speed)
        {
            return new RaceResult { FinishTime = time, SplitTime1 = split1, SplitTime2 = split2, FinishSpeedMph = speed,
                                    GearTimes = new List<float> { 1f, 2f } };
        }

        [Test]
        public void TheBestResultImprovesFieldByFieldWithinASeriesAndASplitOfZeroNeverCounts()
        {
            RaceTestWorld.Garage("hatch");
            PlayerProfileManager.Instance.Current.Data.CurrentCarKey = "hatch";
            RaceSetup setup = RaceSetup.GetInstance();
            setup.Event = new RaceEventData();
            RaceResult first = Result(12f, 2f, 5f, 100f);
            RaceResults.RecordResult(first);
            Assert.IsNull(RaceResults.BestResult);
            RaceResults.RecordResult(Result(12.5f, 1.5f, 0f, 110f));
            RaceResult best = RaceResults.BestResult;
            Assert.AreNotSame(first, best);
            Assert.AreNotSame(first.GearTimes, best.GearTimes);
            CollectionAssert.AreEqual(first.GearTimes, best.GearTimes);
            Assert.AreEqual(12f, best.FinishTime);
            Assert.AreEqual(1.5f, best.SplitTime1);
            Assert.AreEqual(5f, best.SplitTime2, "a split of 0 was not measured");
            Assert.AreEqual(110f, best.FinishSpeedMph);
            Assert.AreSame(first, RaceResults.PreviousResult);

            // Quarter to half mile starts a new series; back to the quarter mile keeps it.
            setup.Event = new RaceEventData { IsHalfMile = true };
            RaceResult half = Result(20f, 2f, 5f, 120f);
            RaceResults.RecordResult(half);
            Assert.IsNull(RaceResults.BestResult);
            Assert.IsNull(RaceResults.PreviousResult);
            Assert.AreSame(half, RaceResults.LastResult);
            setup.Event = new RaceEventData();
            RaceResults.RecordResult(Result(11f, 2f, 5f, 120f));
            Assert.AreSame(half, RaceResults.PreviousResult);
            Assert.AreEqual(11f, RaceResults.BestResult.FinishTime);

            // Another car starts a new series too.
            PlayerProfileManager.Instance.Current.Data.CurrentCarKey = "starter";
            RaceResults.RecordResult(Result(13f, 2f, 5f, 120f));
            Assert.IsNull(RaceResults.PreviousResult);
        }

        [Test]
        public void ARaceAddsItsDistanceToTheCareerAndAFreeRunChangesNothing()
        {
            RaceTestWorld.Garage("hatch");
            PlayerProfile profile = PlayerProfileManager.Instance.Current;
            profile.Data.CurrentCarKey = "hatch";
            RaceSetup setup = RaceSetup.GetInstance();
            setup.Event = null;
            RaceStateRacing.UpdateCareer(setup, 402.5f);
            Assert.AreEqual(402.5f, profile.Data.TotalDistance);
            Assert.AreEqual(402.5f, profile.GetOrCreateGarageCar().RunningTotal);
            setup.FreeRun = true;
            RaceStateRacing.UpdateCareer(setup, 402.5f);
            Assert.AreEqual(402.5f, profile.Data.TotalDistance);
            Assert.AreEqual(402.5f, profile.GetOrCreateGarageCar().RunningTotal);
        }

        // ---- The controller's commands ----

        // A behaviour on an inactive object of the test world: it takes no engine messages.
        private static T Quiet<T>(string name) where T : Component
        {
            GameObject o = RaceTestWorld.Make(name);
            o.active = false;
            return o.AddComponent<T>();
        }

        private class RecordingService : IUIService
        {
            public readonly List<bool> Visible = new List<bool>();
            public void OnScreenChanged(ScreenID id) { }
            public void SetVisible(bool visible) { Visible.Add(visible); }
        }

        [Test]
        public void LeavingTheRaceAsksForTheMenusResumesTheMusicDropsTheHudAndStartsTheTransitionTimer()
        {
            RaceWithCars(false);
            GameModeState savedModes = GameModeState.Instance;
            GameModeState modes = Quiet<GameModeState>("modes");
            modes.CurrentMode = GameMode.Race;
            modes.LevelLoaded = true;
            GameModeState.Instance = modes;
            MusicPlayer music = Quiet<MusicPlayer>("music");
            music.FadeState = 2;
            MusicPlayer savedMusic = MusicPlayer.Instance;
            MusicPlayer.Instance = music;
            EventHub savedHub = EventHub.Instance;
            EventHub hub = Quiet<EventHub>("hub");
            hub.servicesEnabled = hub.analyticsEnabled = hub.logFileEnabled = false;
            EventHub.Instance = hub;
            try
            {
                DateTime before = DateTime.Now;
                Assert.AreEqual(RaceController.LeaveText, controller.LeaveRace());
                Assert.AreEqual((int)RaceStateEnum.Leave, controller.Machine.CurrentStateId);
                Assert.AreEqual(GameMode.MenuScene, modes.CurrentMode, "the menus' mode is pending");
                Assert.AreEqual(GameMode.Race, modes.PreviousMode);
                Assert.AreEqual(GameModeState.NoModeLoaded, modes.GetPendingMode());
                Assert.AreEqual(0, music.FadeState, "the music is back from its fade");
                Assert.IsNull(RaceHudLoader.GetInstance().hudObject);
                Assert.GreaterOrEqual(hub.timerStart, before, "event 49 without a from-place starts the timer");
            }
            finally
            {
                GameModeState.Instance = savedModes;
                MusicPlayer.Instance = savedMusic;
                EventHub.Instance = savedHub;
            }
        }

        [Test]
        public void ARestartGoesBackToTheLevelChangeScreenHidesTheUIServicesAndResetsTheHud()
        {
            RaceWithCars(false);
            controller.Machine.ChangeState(RaceStateEnum.Finish);
            GameScreenNavigator savedNavigator = GameScreenNavigator.GetInstance();
            TestNavigator navigator = RaceTestWorld.Make("navigator").AddComponent<TestNavigator>();
            foreach (ScreenID id in new[] { ScreenID.Home, ScreenID.Screen38, ScreenID.Screen40 })
                navigator.screenStack.Push(id);
            UIServiceRegistry savedServices = UIServiceRegistry.Instance;
            UIServiceRegistry services = Quiet<UIServiceRegistry>("services");
            var service = new RecordingService();
            services.services.Add(service);
            UIServiceRegistry.Instance = services;
            RaceHud.instance.messageFlag1 = true;
            // The results took the HUD out of sight, all but the part it kept hidden itself.
            GameObject keptHidden = RaceHud.instance.gearReadout.gameObject;
            keptHidden.active = false;
            RaceHud.instance.Hide();
            try
            {
                controller.RestartRace();
                Assert.IsFalse(RaceHud.instance.IsHidden());
                Assert.IsTrue(RaceHud.instance.gameObject.active, "the HUD is back for the line-up");
                Assert.IsTrue(RaceHud.instance.tachometer.gameObject.active);
                Assert.IsFalse(keptHidden.active, "a part the HUD had hidden stays hidden");
                Assert.AreEqual(new[] { ScreenID.Screen38, ScreenID.Home }, navigator.GetStack());
                Assert.IsTrue(navigator.IsTransitionPending());
                Assert.IsTrue(navigator.transitionBack);
                CollectionAssert.AreEqual(new[] { false }, service.Visible);
                Assert.IsFalse(RaceHud.instance.messageFlag1, "the HUD's message area is reset");
                Assert.AreEqual((int)RaceStateEnum.LineUp, controller.Machine.CurrentStateId);
            }
            finally
            {
                GameScreenNavigator.SetInstance(savedNavigator);
                UIServiceRegistry.Instance = savedServices;
            }
        }

        [Test]
        public void ClosingThePostRacePromptLogsTheTutorialsCloseOnlyEarlyInTheFirstTiersLadderAtStepSix()
        {
            // A ladder of five events in tier 0 and the same in tier 1.
            Func<TierEventSet, List<RaceEventData>> ladder = set =>
            {
                set.LinkKinds();
                var group = new RaceEventGroup();
                for (short i = 0; i < 5; i++)
                    group.Events.Add(new RaceEventData { LadderIndex = i, Kind = set.KindA, Group = group });
                set.KindA.Groups.Add(group);
                return group.Events;
            };
            List<RaceEventData> first = ladder(new Tier0EventSet());
            List<RaceEventData> second = ladder(new Tier1EventSet());
            var cases = new[] {
                new { raceEvent = first[0], step = 6, logged = true },
                new { raceEvent = first[1], step = 6, logged = true },
                new { raceEvent = first[2], step = 6, logged = false },
                new { raceEvent = first[0], step = 5, logged = false },
                new { raceEvent = second[0], step = 6, logged = false },
                new { raceEvent = (RaceEventData)null, step = 6, logged = false },
            };
            GuidedPromptController savedPrompts = GuidedPromptController.instance;
            GuidedPromptController prompts = Quiet<GuidedPromptController>("prompts");
            GuidedPromptController.instance = prompts;
            EventHub savedHub = EventHub.Instance;
            EventHub hub = Quiet<EventHub>("hub");
            hub.servicesEnabled = hub.analyticsEnabled = hub.logFileEnabled = false;
            EventHub.Instance = hub;
            GameRoot.DefaultFixedDeltaTime = Time.fixedDeltaTime;
            try
            {
                foreach (var c in cases)
                {
                    string label = (c.raceEvent != null ? "event " + c.raceEvent.LadderIndex : "no event") + ", step " + c.step;
                    RaceSetup.GetInstance().Event = c.raceEvent;
                    prompts.progress = c.step;
                    hub.parameters = null;
                    TimeScaleGuard.Pause(false);
                    RaceController.OnPostRacePromptClosed();
                    Assert.AreEqual(c.logged, hub.parameters != null, label);
                    Assert.AreEqual(1f, Time.timeScale, label + ": normal time in every case");
                    Assert.IsFalse(TimeScaleGuard.Paused, label);
                }
            }
            finally
            {
                GuidedPromptController.instance = savedPrompts;
                EventHub.Instance = savedHub;
            }
        }

        // ---- Finish and leave ----

        [Test]
        public void AFreeRunLeavesForScreen39AfterATenthOfASecondWithoutJingleOrPrompt()
        {
            RaceSetup.GetInstance().FreeRun = true;
            RaceWithCars(false);
            RaceResults.RecordResult(new RaceResult { Won = true });
            int shown = 0;
            Action count = () => shown++;
            RaceStateFinish.ResultsShown += count;
            GameScreenNavigator savedNavigator = GameScreenNavigator.GetInstance();
            TestNavigator navigator = RaceTestWorld.Make("navigator").AddComponent<TestNavigator>();
            navigator.screenStack.Push(ScreenID.Screen38);
            try
            {
                controller.Machine.ChangeState(RaceStateEnum.Finish);
                RaceStateFinish finish = (RaceStateFinish)controller.Machine.CurrentState;
                Assert.AreEqual(RaceStateFinish.WinTrack, finish.MusicClip);
                VantleHost.Probe.RunFrames(4, 0.02f);
                Assert.IsTrue(finish.PendingLeave, "before 0.1 s");
                VantleHost.Probe.RunFrames(2, 0.02f);
                Assert.IsFalse(finish.PendingLeave);
                Assert.IsTrue(finish.Announced);
                Assert.IsFalse(finish.PromptOffered);
                Assert.AreEqual(1, shown);
                Assert.AreEqual(new[] { ScreenID.Screen39, ScreenID.Screen38 }, navigator.GetStack(), "screen 39 asked for");
                VantleHost.Probe.RunFrames(150, 0.02f);
                Assert.AreEqual(1, shown, "once per finish");
                Assert.IsFalse(finish.PromptOffered, "a free run offers no prompt");
                Assert.AreEqual((int)RaceStateEnum.Finish, controller.Machine.CurrentStateId, "the finish never leaves by itself");
            }
            finally
            {
                RaceStateFinish.ResultsShown -= count;
                GameScreenNavigator.SetInstance(savedNavigator);
            }
        }

        [Test]
        public void APopupAtTwoSecondsHoldsTheResultsUntilItIsGone()
        {
            RaceWithCars(true);
            RaceResults.RecordResult(new RaceResult { Won = false });
            int shown = 0;
            Action count = () => shown++;
            RaceStateFinish.ResultsShown += count;
            try
            {
                controller.Machine.ChangeState(RaceStateEnum.Finish);
                RaceStateFinish finish = (RaceStateFinish)controller.Machine.CurrentState;
                Assert.AreEqual(RaceStateFinish.LossTrack, finish.MusicClip);
                PopupManager.GetInstance().popupShown = true;
                VantleHost.Probe.RunFrames(120, 0.02f);
                Assert.IsTrue(finish.Announced);
                Assert.IsTrue(finish.PromptOffered);
                Assert.IsTrue(finish.PendingLeave);
                Assert.AreEqual(0, shown);
                PopupManager.GetInstance().popupShown = false;
                VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.AreEqual(1, shown);
                Assert.IsFalse(finish.PendingLeave);
                Assert.AreEqual(5, RaceHud.instance.countdown.state, "the result shown on the HUD");
                Assert.IsTrue(RaceHud.instance.IsHidden(), "the HUD leaves the screen to the results");
                Assert.IsFalse(RaceHud.instance.gameObject.active);
            }
            finally
            {
                RaceStateFinish.ResultsShown -= count;
            }
        }

        [Test]
        public void LeavingTheRaceTearsItDownOnceOnTheLeaveStatesSecondUpdate()
        {
            RaceWithCars(true);
            controller.Machine.ChangeState(RaceStateEnum.Finish);
            Assert.AreEqual(RaceController.LeaveText, controller.LeaveRace());
            RaceStateLeave leave = (RaceStateLeave)controller.Machine.CurrentState;
            Assert.AreEqual(2, leave.FramesToWait);
            Assert.IsNull(RaceHudLoader.GetInstance().hudObject, "the HUD's object is gone");
            controller.LeaveRace();
            Assert.AreEqual(2, leave.FramesToWait, "leaving again changes nothing");
            leave.Update();
            Assert.AreEqual(0, leave.TearDowns);
            Assert.IsTrue(RaceController.RaceActive);
            leave.Update();
            Assert.AreEqual(1, leave.TearDowns);
            Assert.IsFalse(RaceController.RaceActive);
            Assert.IsTrue(RaceCompetitorRegistry.Instance.CleanedUp);
            for (int i = 0; i < 5; i++)
                leave.Update();
            Assert.AreEqual(1, leave.TearDowns);
        }
    }
}
