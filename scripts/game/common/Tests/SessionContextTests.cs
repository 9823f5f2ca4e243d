using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // Each session start counts in the career, and the player-data keys carry the career's counters.
    [TestFixture, Property("Label", "career-rewards")]
    public class SessionContextTests
    {
        private CommonWorld world;
        private GameObject host;
        private PlayerProfile career;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new CommonWorld();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [SetUp]
        public void FreshCareer()
        {
            host = new GameObject("SessionContextTests");
            host.active = false;
            PlayerProfileManager.Instance = host.AddComponent<PlayerProfileManager>();
            career = new PlayerProfile("career");
            career.CreateNewData();
            PlayerProfileManager.Instance.Current = career;
        }

        [TearDown]
        public void Clean()
        {
            EventHub.Instance = null;
            PlayerProfileManager.Instance = null;
            Object.DestroyImmediate(host);
        }

        private EventHub Hub()
        {
            var hubHost = new GameObject("Hub");
            hubHost.transform.parent = host.transform;
            EventHub hub = hubHost.AddComponent<EventHub>();
            hub.servicesEnabled = true;
            hub.analyticsEnabled = false;
            hub.logFileEnabled = false;
            return hub;
        }

        private static string Value(EventHub hub, AnalyticsParam key)
        {
            foreach (AnalyticsParameter parameter in hub.parameters)
                if (parameter.key == key)
                    return parameter.value;
            return null;
        }

        [Test]
        public void EverySessionStartCountsAndTheCountersReachTheEvents()
        {
            career.Data.RacesRun = 4;
            career.Data.ModeRacesRun = 2;
            EventHub hub = Hub();
            hub.StartSession();
            Assert.AreEqual(1, career.Data.HubStartCount);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
            hub.StartSession();
            Assert.AreEqual(2, career.Data.HubStartCount, "a return to the foreground is another session");
            hub.LogEvent(4, "", "", "", "");
            Assert.AreEqual("2", Value(hub, AnalyticsParam.SessionCount));
            Assert.AreEqual("6", Value(hub, AnalyticsParam.RaceCountTotal), "the two race counters summed");
            Assert.AreEqual(career.Data.Garage.Count.ToString(), Value(hub, AnalyticsParam.GarageCarCount));
        }

        // A session started before the career is loaded (a cold start) counts once in the career when it comes.
        [Test]
        public void ASessionStartedBeforeTheCareerCountsWhenItIsLoaded()
        {
            PlayerProfileManager.Instance.Current = null;
            EventHub hub = Hub();
            hub.StartSession();
            hub.Update();
            Assert.AreEqual(0, career.Data.HubStartCount);
            PlayerProfileManager.Instance.SaveRequested = false;
            PlayerProfileManager.Instance.Current = career;
            hub.Update();
            Assert.AreEqual(1, career.Data.HubStartCount);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
            hub.Update();
            Assert.AreEqual(1, career.Data.HubStartCount, "counted once");
            hub.LogEvent(4, "", "", "", "");
            Assert.AreEqual("1", Value(hub, AnalyticsParam.SessionCount));
            hub.StartSession();
            Assert.AreEqual(2, career.Data.HubStartCount, "a return to the foreground");
        }

        // The current car's upgrades bought, the bonus races used, the four counters the record keeps for the hub and
        // whether anything was bought: each read from the career at the event, not when the hub was made.
        [Test]
        public void ThePlayerDataCountersReachTheEvents()
        {
            EventHub hub = Hub();
            hub.StartSession();
            hub.LogEvent(48, "", "", "", "");
            Assert.AreEqual("false", Value(hub, AnalyticsParam.HasProgressFlag), "nothing bought yet");
            Assert.AreEqual("0", Value(hub, AnalyticsParam.RaceCounterC));
            Assert.AreEqual("0", Value(hub, AnalyticsParam.CurrentCarCounter), "no garage car: none bought");

            career.Data.Garage.Add(new CarGarageInstance { CarKey = career.Data.CurrentCarKey, UpgradesBought = 3 });
            career.Data.BonusRacesUsed = 2;
            career.Data.ScreenCounterA = 5;
            career.Data.ScreenCounterB = 6;
            career.Data.StoreCounterA = 7;
            career.Data.StoreCounterB = 8;
            career.Data.SavedIntF = 1;
            hub.LogEvent(48, "", "", "", "");
            Assert.AreEqual("3", Value(hub, AnalyticsParam.CurrentCarCounter), "the current car's upgrades bought");
            Assert.AreEqual("2", Value(hub, AnalyticsParam.RaceCounterC), "the bonus races used");
            Assert.AreEqual("true", Value(hub, AnalyticsParam.HasProgressFlag), "a purchase counted");
            // The share counters are keys of the share event alone.
            hub.LogEvent(10, "tweet", "item", "", "");
            Assert.AreEqual("5", Value(hub, AnalyticsParam.ShareCountA));
            Assert.AreEqual("6", Value(hub, AnalyticsParam.ShareCountB));
            Assert.AreEqual("7", Value(hub, AnalyticsParam.ShareCountC), "the tweets shared");
            Assert.AreEqual("8", Value(hub, AnalyticsParam.ShareCountD), "the posts shared");
            Assert.IsNull(Value(hub, AnalyticsParam.HasProgressFlag), "not a key of the share event");
        }
    }
}
