using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RaceFlow.Tests
{
    [TestFixture, Property("Label", "race-flow,reliability-2")]
    public class RaceSetupTests
    {
        [TearDown]
        public void TearDown()
        {
            RaceTestWorld.TearDown();
        }

        private static RaceEventData Event(string driverKey, string carKey)
        {
            return new RaceEventData {
                Id = 1, OpponentDriverKey = driverKey, OpponentCarKey = carKey,
                OpponentUpgradeLevels = new short[] { 1, 2, 3, 4, 5, 6, 7 }
            };
        }

        [Test]
        public void AnEventsOpponentLevelsFillTheConfigurationSlotsInTheirOrder()
        {
            RaceSetup setup = RaceSetup.GetInstance();
            setup.SetUpEventRace(Event("driver", "hatch"));
            int[] levels = new int[7];
            for (int i = 0; i < 7; i++)
                levels[i] = setup.OpponentCarConfig.Upgrades[i].FittedLevel;
            CollectionAssert.AreEqual(new[] { 1, 2, 6, 4, 7, 3, 5 }, levels);
            Assert.AreEqual("hatch", setup.OpponentCarKey);
            Assert.AreEqual("hatch", setup.OpponentCarConfig.CarKey);
            Assert.AreEqual(RaceSetup.QuarterMile, setup.RaceDistance);
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            Assert.AreEqual(2, registry.Competitors.Count);
            Assert.IsInstanceOf<PlayerCompetitor>(registry.GetPlayer());
            Assert.IsInstanceOf<ComputerCompetitor>(registry.GetOpponent());
        }

        [Test]
        public void OpponentsFollowTheEventsKeys()
        {
            var cases = new[] {
                // No driver key: nothing is set up for the opponent, yet it races.
                new { driver = "", car = "hatch", key = "", config = false, competitors = 2 },
                new { driver = "driver", car = "", key = "", config = false, competitors = 1 },
                new { driver = "driver", car = "coupe", key = "coupe", config = true, competitors = 2 },
            };
            foreach (var c in cases)
            {
                RaceEventData raceEvent = Event(c.driver, c.car);
                raceEvent.IsHalfMile = true;
                RaceSetup setup = RaceSetup.GetInstance();
                setup.SetUpEventRace(raceEvent);
                Assert.AreEqual(c.key, setup.OpponentCarKey, c.driver + "/" + c.car);
                Assert.AreEqual(c.config, setup.OpponentCarConfig != null, c.driver + "/" + c.car);
                Assert.AreEqual(c.competitors, RaceCompetitorRegistry.Instance.Competitors.Count, c.driver + "/" + c.car);
                Assert.AreEqual(RaceSetup.HalfMile, setup.RaceDistance);
                Assert.IsFalse(setup.FreeRun);
            }
        }

        [Test]
        public void AnEventWithAScheduledNotificationMakesANotificationRace()
        {
            RaceSetup setup = RaceSetup.GetInstance();
            RaceEventData special = Event("driver", "hatch");
            special.Id = NotificationIdList.SpecialIds[0];
            setup.SetUpEventRace(special);
            Assert.IsTrue(setup.NotificationRace);
            setup.SetUpEventRace(Event("driver", "hatch"));
            Assert.IsFalse(setup.NotificationRace);
        }

        [Test]
        public void ASameCarRaceRefreshesThePlayersCarFromTheGarageFirst()
        {
            RaceTestWorld.Database(RaceTestWorld.CarInfo("car", 0, true), RaceTestWorld.CarInfo("other", 0, true));
            RaceTestWorld.Garage("car");
            PlayerProfile profile = PlayerProfileManager.Instance.Current;
            profile.Data.CurrentCarKey = "car";
            profile.Data.Garage[0].Upgrades[0].FittedLevel = 2;
            var stale = new CarUpgradeSetup { CarKey = "car" };
            stale.Upgrades[0].FittedLevel = 5;
            profile.CurrentCarSetup = stale;
            RaceEventData raceEvent = Event("driver", "hatch");
            raceEvent.Kind = new RaceKindC();
            RaceSetup setup = RaceSetup.GetInstance();
            setup.SetUpRace(raceEvent, 0);
            Assert.IsTrue(setup.SameCarRace);
            Assert.AreNotSame(stale, profile.CurrentCarSetup);
            Assert.AreEqual(2, profile.CurrentCarSetup.Upgrades[0].FittedLevel, "the career's car set-up is the garage's again");
            Assert.AreEqual(setup.PlayerCarKey, setup.OpponentCarKey);
        }

        [Test]
        public void TheRegistryFindsOnePlayerAndRefusesUnknownKinds()
        {
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            RaceCompetitor first = registry.AddCompetitor(CompetitorKind.Player);
            Assert.AreSame(first, registry.GetPlayer());
            Assert.IsNull(registry.GetOpponent(), "no opponent was set up");
            Assert.IsNull(registry.AddCompetitor((CompetitorKind)2));
            Assert.AreEqual(1, registry.Competitors.Count);
            registry.AddCompetitor(CompetitorKind.Player);
            Assert.IsNull(registry.GetPlayer(), "two players");
            registry.CleanupAll();
            Assert.IsTrue(registry.CleanedUp);
        }

        private static CarInfo[] Cars()
        {
            return new[] {
                RaceTestWorld.CarInfo("t0a", 0, true), RaceTestWorld.CarInfo("t1a", 1, true),
                RaceTestWorld.CarInfo("t1b", 1, false), RaceTestWorld.CarInfo("t2a", 2, true),
                RaceTestWorld.CarInfo("t3a", 3, true), RaceTestWorld.CarInfo("t3b", 3, true),
            };
        }

        // Each case: the tier asked, the cars owned, the scripted draws and the key picked.
        [Test]
        public void ThePickerPrefersUnownedAvailableCarsThenFallsBackDownTheTiers()
        {
            var cases = new[] {
                new { name = "unowned first", tier = 2, owned = new[] { "t2a" }, draws = new[] { 0 }, picked = "t3a" },
                new { name = "all owned", tier = 2, owned = new[] { "t2a", "t3a", "t3b" }, draws = new[] { 2 }, picked = "t3b" },
                new { name = "unavailable dropped", tier = 1, owned = new string[0], draws = new[] { 1 }, picked = "t2a" },
                new { name = "empty tiers fall back unfiltered", tier = 4, owned = new string[0], draws = new[] { 1 }, picked = "t3b" },
            };
            foreach (var c in cases)
            {
                RaceTestWorld.Database(Cars());
                RaceTestWorld.Garage(c.owned);
                RaceTestWorld.ScriptIntDraws(c.draws);
                Assert.AreEqual(c.picked, new OpponentCarPicker().PickOpponentCar(c.tier), c.name);
            }
        }

        [Test]
        public void WithNoCarFromTierZeroUpTheDefaultCarIsPicked()
        {
            RaceTestWorld.Database(RaceTestWorld.CarInfo("top", 4, true));
            RaceTestWorld.ScriptIntDraws(0);
            Assert.AreEqual("fallback", new OpponentCarPicker().PickOpponentCar(1));
        }

        [Test]
        public void ThePickerAvoidsTheLastThreeCarsAndGivesUpAfterTwentyDraws()
        {
            var cars = new List<CarInfo>();
            foreach (string key in new[] { "a", "b", "c", "d" })
                cars.Add(RaceTestWorld.CarInfo(key, 0, true));
            var picker = new OpponentCarPicker();
            foreach (string key in new[] { "a", "b", "c" })
                picker.RecentKeys.Enqueue(key);
            RaceTestWorld.ScriptIntDraws(0, 1, 3);
            Assert.AreEqual("d", picker.PickUnused(cars).Key);
            CollectionAssert.AreEqual(new[] { "b", "c", "d" }, picker.RecentKeys.ToArray());
            int draws = 0;
            RaceRandom.IntRange = (min, max) => { draws++; return 1; };
            Assert.AreEqual("b", picker.PickUnused(cars).Key, "the last draw stands");
            Assert.AreEqual(OpponentCarPicker.MaxDraws, draws);
            CollectionAssert.AreEqual(new[] { "c", "d", "b" }, picker.RecentKeys.ToArray());
        }

        [Test]
        public void PointPicksWeighByDistanceAndFindTheFirstNearest()
        {
            var points = new List<Vector3> { new Vector3(1f, 0f, 0f), new Vector3(0f, 0f, -3f) };
            var picks = new List<int>();
            foreach (float r in new[] { 0.5f, 1.5f, 2.5f, 3.5f })
            {
                float draw = r;
                RaceRandom.FloatRange = (min, max) => { Assert.AreEqual(4f, max, 1e-5f); return draw; };
                picks.Add(PointListPicker.DistanceWeightedRandomIndex(points, Vector3.zero));
            }
            CollectionAssert.AreEqual(new[] { 0, 1, 1, 1 }, picks, "distances 1 and 3 are picked 1:3");
            RaceRandom.FloatRange = (min, max) => max;
            var atReference = new List<Vector3> { Vector3.zero, Vector3.zero };
            Assert.AreEqual(0, PointListPicker.DistanceWeightedRandomIndex(atReference, Vector3.zero));
            Assert.AreEqual(-1, PointListPicker.DistanceWeightedRandomIndex(new List<Vector3>(), Vector3.zero));
            var tie = new List<Vector3> { new Vector3(5f, 0f, 0f), new Vector3(0f, 2f, 0f), new Vector3(-2f, 0f, 0f) };
            Assert.AreEqual(1, PointListPicker.NearestPointIndex(tie, Vector3.zero));
            Assert.AreEqual(-1, PointListPicker.NearestPointIndex(new List<Vector3>(), Vector3.zero));
            Assert.AreEqual(-1, PointListPicker.NearestPointIndex(new List<Vector3> { new Vector3(1e5f, 0f, 0f) }, Vector3.zero));
        }

        [Test]
        public void TheDefaultRandomSeamIsTheEnginesGenerator()
        {
            RaceRandom.UseEngine();
            RaceRandom.Seed(1234);
            int first = RaceRandom.IntRange(0, 1000000);
            VantleEngine.Random.seed = 1234;
            Assert.AreEqual(first, VantleEngine.Random.Range(0, 1000000));
        }
    }
}
