using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameCareer.Tests
{
    // What the race set-up and the loaded game data feed the career: the daily uses counted as daily races
    // start, the opponent's shown name, the sizes of the achievement lists.
    [TestFixture, Property("Label", "career-rewards")]
    public class RewardWiringTests
    {
        private CareerWorld world;
        private PlayerProfile profile;
        private Func<DateTime> clock;

        [SetUp]
        public void Start()
        {
            world = new CareerWorld();
            profile = world.Profile;
            profile.EnsureStarterCar();
            EventFixture.Linked();
            clock = PlayerProfile.UtcClock;
            // The daily race's random car comes from the car list.
            CarDatabase.Instance = null;
            CarDatabase cars = world.Host.AddComponent<CarDatabase>();
            foreach (string key in new[] { "starter", "hatch" })
            {
                CarInfo car = VantleEngine.ScriptableObject.CreateInstance<CarInfo>();
                car.Key = car.AssetName = key;
                cars.Cars.Add(car);
            }
            cars.DefaultCar = cars.Cars[0];
            cars.IsLoaded = true;
        }

        [TearDown]
        public void Stop()
        {
            PlayerProfile.UtcClock = clock;
            AIDriverDatabase drivers = AIDriverDatabase.GetInstance();
            drivers.Drivers = new List<AIDriverData>();
            drivers.Loaded = false;
            drivers.SetNamePool(null);
            CarDatabase.Instance = null;
            world.Dispose();
        }

        private void OnDay(int dayOfYear)
        {
            DateTime day = new DateTime(2030, 1, 1, 12, 0, 0, DateTimeKind.Utc).AddDays(dayOfYear - 1);
            PlayerProfile.UtcClock = () => day;
        }

        [Test]
        public void EachDailyRaceSetUpUsesOneOfTheDaysThreeAndOtherRacesNone()
        {
            OnDay(40);
            RaceSetup setup = RaceSetup.GetInstance();
            setup.SetUpEventRace(RaceEventRegistry.Instance.FindById(10));
            Assert.AreEqual(3, profile.GetDailyUsesLeft(), "a ladder race is no daily race");
            Assert.AreEqual(0, profile.Data.DailyStreak);
            for (int i = 0; i < 3; i++)
                setup.SetUpEventRace(RaceEventRegistry.Instance.FindById(50));
            Assert.AreEqual(0, profile.GetDailyUsesLeft());
            Assert.AreEqual(1, profile.Data.DailyStreak, "the day's first use starts the streak");
            Assert.AreEqual(40, profile.Data.DailyUseDay);
            Assert.AreEqual(0, profile.GetDailyStreak(), "today's use is in the streak already");
            OnDay(41);
            Assert.AreEqual(3, profile.GetDailyUsesLeft());
            Assert.AreEqual(1, profile.GetDailyStreak(), "the next day the full streak");
            setup.SetUpEventRace(RaceEventRegistry.Instance.FindById(50));
            Assert.AreEqual(2, profile.Data.DailyStreak);
        }

        [Test]
        public void TheOpponentRacesUnderItsFixedNameOrOneOfThePoolKeptForTheRace()
        {
            AIDriverDatabase drivers = AIDriverDatabase.GetInstance();
            drivers.Drivers = new List<AIDriverData> { new AIDriverData { Name = "rookie", DisplayName = "" },
                                                       new AIDriverData { Name = "veteran", DisplayName = "Vera" } };
            drivers.Loaded = true;
            drivers.SetNamePool(new List<AIDriverName> { new AIDriverName { Text = "Ash" }, new AIDriverName { Text = "Blake" } });
            RaceSetup setup = RaceSetup.GetInstance();
            RaceEventData raceEvent = RaceEventRegistry.Instance.FindById(10);
            raceEvent.OpponentCarKey = "starter";

            raceEvent.OpponentDriverKey = "veteran";
            setup.SetUpEventRace(raceEvent);
            Assert.AreEqual("Vera", setup.GetOpponentName());

            raceEvent.OpponentDriverKey = "rookie";
            setup.SetUpEventRace(raceEvent);
            string name = setup.GetOpponentName();
            CollectionAssert.Contains(new[] { "Ash", "Blake" }, name, "not the profile key");
            for (int i = 0; i < 5; i++)
                Assert.AreEqual(name, setup.GetOpponentName(), "one name for the whole race");

            drivers.SetNamePool(new List<AIDriverName>());
            setup.SetUpEventRace(raceEvent);
            Assert.AreEqual(AIDriverDatabase.DefaultDisplayName, setup.GetOpponentName(), "no pool: the default name");
        }

        [Test]
        public void NothingArrivesUnderTheSharedOverlayNorWhileTheEventListStartsItsEvent()
        {
            OverlayObjectHolder overlay = OverlayObjectHolder.Instance;
            bool shown = overlay.shown;
            var navigatorObject = new VantleEngine.GameObject("navigator");
            GameScreenNavigator navigator = navigatorObject.AddComponent<GameScreenNavigator>();
            GameScreenNavigator.SetInstance(navigator);
            RaceEventListPanel list = new VantleEngine.GameObject("event list").AddComponent<RaceEventListPanel>();
            try
            {
                var cases = new[] {
                    new { overlay = false, listShown = false, busy = false, arrives = true, what = "the menus at rest" },
                    new { overlay = true, listShown = false, busy = false, arrives = false, what = "under the overlay" },
                    new { overlay = false, listShown = true, busy = false, arrives = true, what = "the event list at rest" },
                    new { overlay = false, listShown = true, busy = true, arrives = false, what = "the list starting its event" },
                    new { overlay = false, listShown = false, busy = true, arrives = true, what = "a busy list not shown" },
                };
                foreach (var c in cases)
                {
                    overlay.shown = c.overlay;
                    navigator.currentScreen = c.listShown ? list : null;
                    list.IsBusy = c.busy;
                    Assert.AreEqual(c.arrives, ArrivalScheduler.CanShowArrivals(), c.what);
                }
            }
            finally
            {
                overlay.shown = shown;
                GameScreenNavigator.SetInstance(null);
                VantleEngine.Object.DestroyImmediate(list.gameObject);
                VantleEngine.Object.DestroyImmediate(navigatorObject);
            }
        }

        [Test]
        public void TheAchievementListsAreEachTiersCountedEvents()
        {
            AchievementEventLists.Build(RaceEventRegistry.Instance.Tiers);
            // Tier 0: kinds A (5), E (7), D (2), F (6), G (1); the daily race, the Friend race and the challenge
            // are not counted. Tier 1: its one ladder event.
            CollectionAssert.AreEqual(new[] { 21, 1, 0, 0, 0 }, AchievementEventLists.Sizes);
            AchievementEventLists.Build(null);
            CollectionAssert.AreEqual(new[] { 0, 0, 0, 0, 0 }, AchievementEventLists.Sizes);
        }
    }
}
