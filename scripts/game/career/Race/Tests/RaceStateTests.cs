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

        public static void RunUntil(Func<bool> done, string what)
        {
            for (int i = 0; i < 1500 && !done(); i++)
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

    [TestFixture, Property("Label", "race-playable")]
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
            RaceHudLoader.GetInstance().DestroyHud();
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
    }
}
