using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The event hub hands each event it sends to the timing log, which keeps it only for a timed player.
    [TestFixture, Property("Label", "career-rewards")]
    public class TimingLogCallerTests
    {
        private GameObject host;
        private GameObject accountsHost;
        private TimingLogger logger;
        private EventHub hub;

        [SetUp]
        public void Fresh()
        {
            VantleHost.Probe.SetUpFrames();
            TimingLogger.instance = null;
            EventHub.Instance = null;
            host = new GameObject("TimingLogCallerTests");
            logger = host.AddComponent<TimingLogger>();
            hub = host.AddComponent<EventHub>();
            hub.servicesEnabled = false;
            hub.analyticsEnabled = false;
            hub.logFileEnabled = false;
            accountsHost = new GameObject("Accounts");
            accountsHost.active = false;
            AccountManager.Instance = accountsHost.AddComponent<AccountManager>();
        }

        [TearDown]
        public void Clean()
        {
            EventHub.Instance = null;
            Object.DestroyImmediate(host);
            AccountManager.Instance = null;
            Object.DestroyImmediate(accountsHost);
        }

        private void Account(int grant)
        {
            AccountManager.Instance.SetCurrentAccount(new Account { AccountId = "timed", TimingLogGrant = grant });
        }

        [Test]
        public void ATimedPlayersEventsAreRecordedFromTheSessionStart()
        {
            Account(1);
            hub.LogEvent(4, "", "", "", "");
            logger.Advance(7f);
            hub.LogEvent((int)AnalyticsEvent.SessionStart, "", "", "", "");
            logger.Advance(12.5f);
            hub.LogEvent((int)AnalyticsEvent.RaceEventResult, "", "", "", "");
            Assert.AreEqual(2, logger.entries.Count, "the session start empties what came before");
            Assert.AreEqual("SessionStart", logger.entries[0].eventName);
            Assert.AreEqual(0f, logger.entries[0].time);
            Assert.AreEqual("RaceEventResult", logger.entries[1].eventName);
            Assert.AreEqual(12.5f, logger.entries[1].time, 1e-4f);
        }

        [Test]
        public void AnUntimedPlayersEventsAreDropped()
        {
            Account(0);
            hub.LogEvent((int)AnalyticsEvent.SessionStart, "", "", "", "");
            hub.LogEvent((int)AnalyticsEvent.RaceEventResult, "", "", "", "");
            Assert.AreEqual(0, logger.entries.Count);
        }
    }
}
