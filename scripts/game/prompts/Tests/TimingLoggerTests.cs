using System.Collections.Generic;
using System.Reflection;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GamePrompts.Tests
{
    // Who is timed, the session start, and the uploads through the service queue: every 60 s and at once on
    // entering the background, each with every entry since the session start.
    [TestFixture, Property("Label", "guided-prompts")]
    public class TimingLoggerTests
    {
        private GameObject host;
        private GameObject accountsHost;
        private TimingLogger logger;
        private ServerRequestQueue queue;
        private string savedPrefix;

        [SetUp]
        public void Fresh()
        {
            VantleHost.Probe.SetUpFrames();
            savedPrefix = TimingLogger.Prefix;
            TimingLogger.instance = null;
            host = new GameObject("TimingLoggerTests");
            logger = host.AddComponent<TimingLogger>();
        }

        [TearDown]
        public void Clean()
        {
            TimingLogger.Prefix = savedPrefix;
            Object.DestroyImmediate(host);
            if (accountsHost != null)
            {
                AccountManager.Instance = null;
                Object.DestroyImmediate(accountsHost);
            }
        }

        // A granted account on a manager that sends nothing, and the service queue the upload joins.
        private void GrantedAccountAndQueue()
        {
            accountsHost = new GameObject("Accounts");
            accountsHost.active = false;
            AccountManager manager = accountsHost.AddComponent<AccountManager>();
            AccountManager.Instance = manager;
            manager.SetCurrentAccount(new Account { AccountId = "timed", TimingLogGrant = 1 });
            ServerRequestQueue.Instance = null;
            queue = host.AddComponent<ServerRequestQueue>();
        }

        private List<QueuedServerRequest> Queued()
        {
            FieldInfo f = typeof(ServerRequestQueue).GetField("queue", BindingFlags.NonPublic | BindingFlags.Instance);
            return (List<QueuedServerRequest>)f.GetValue(queue);
        }

        [Test]
        public void PlayersAreTimedByTheBuildsNineCharacterPrefixOrTheServersGrant()
        {
            var cases = new[]
            {
                new { id = "G:123456789012", prefix = "G:1234567", grant = 0, timed = true },
                new { id = "G:1234567", prefix = "G:1234567", grant = 0, timed = true },
                new { id = "G:123456", prefix = "G:1234567", grant = 0, timed = false },
                new { id = "G:9234567890", prefix = "G:1234567", grant = 0, timed = false },
                new { id = "G:9234567890", prefix = "G:1234567", grant = 1, timed = true },
                new { id = (string)null, prefix = "G:1234567", grant = 0, timed = false },
                new { id = "", prefix = "", grant = 0, timed = false },
                new { id = (string)null, prefix = (string)null, grant = 0, timed = false },
                new { id = "G:1234567", prefix = "", grant = -1, timed = false },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.timed, TimingLogger.IsEnabledFor(c.id, c.prefix, c.grant),
                                c.id + " / " + c.prefix + " / " + c.grant);
        }

        [Test]
        public void AnEventOfAPlayerWhoIsNotTimedIsDropped()
        {
            TimingLogger.Prefix = "G:1234567";
            logger.Record("Menu");
            CollectionAssert.IsEmpty(logger.entries);
        }

        [Test]
        public void TheSessionStartEmptiesTheListAndTheClocksBeforeItIsStored()
        {
            GrantedAccountAndQueue();
            logger.Advance(5f);
            logger.Record("Menu");
            Assert.AreEqual(5f, logger.entries[0].time);
            logger.Advance(3f);
            logger.Record(TimingLogger.SessionStartEvent);
            Assert.AreEqual(1, logger.entries.Count);
            Assert.AreEqual(TimingLogger.SessionStartEvent, logger.entries[0].eventName);
            Assert.AreEqual(0f, logger.entries[0].time);
            Assert.AreEqual(0f, logger.sinceFlush);
            logger.Advance(2f);
            logger.Record("Race");
            logger.Record(TimingLogger.EntriesField);
            Assert.AreEqual(2, logger.entries.Count, "the upload field's own name is not an event");
            Assert.AreEqual(2f, logger.entries[1].time);
        }

        [Test]
        public void NothingIsUploadedWhileTheListIsEmptyHoweverLongTheSession()
        {
            GrantedAccountAndQueue();
            for (int i = 0; i < 10; ++i)
                logger.Advance(61f);
            iOSEvents.ApplicationDidEnterBackground();
            Assert.AreEqual(0, queue.Count);
            Assert.AreEqual(0f, logger.sinceFlush);
        }

        [Test]
        public void EnteringTheBackgroundUploadsAtOnceAndRestartsThePeriodAndEachUploadCarriesTheWholeSession()
        {
            GrantedAccountAndQueue();
            logger.Record(TimingLogger.SessionStartEvent);
            logger.Advance(30f);
            logger.Record("Garage");
            iOSEvents.ApplicationDidEnterBackground();
            Assert.AreEqual(1, queue.Count);
            QueuedServerRequest first = Queued()[0];
            Assert.AreEqual(TimingLogger.EndpointKey, first.Path);
            Assert.IsNull(first.RawCallback);
            Assert.IsNull(first.Callback);
            CollectionAssert.AreEquivalent(new[] { TimingLogger.EntriesField, TimingLogger.PlayerField },
                                           first.Fields.Keys);
            Assert.AreEqual("[{\"eventName\":\"SessionStart\",\"time\":0.0},{\"eventName\":\"Garage\",\"time\":30.0}]",
                            first.Fields[TimingLogger.EntriesField]);
            Assert.AreEqual(0f, logger.sinceFlush, "the period restarts");
            Assert.AreEqual(2, logger.entries.Count, "a flush keeps the entries");

            logger.Advance(59f);
            logger.Record("Race");
            Assert.AreSame(first, Queued()[0], "no upload before 60 s");
            logger.Advance(1.5f);
            QueuedServerRequest second = Queued()[0];
            Assert.AreNotSame(first, second, "the next upload replaces the unsent one");
            JsonData all = JsonMapper.ToObject(second.Fields[TimingLogger.EntriesField]);
            Assert.AreEqual(3, all.Count, "every entry since the session start");
            Assert.AreEqual("Race", (string)all[2]["eventName"]);
        }

        [Test]
        public void ASecondLoggerIsIgnoredAndTheFirstLeavesTheBackgroundEventWhenDestroyed()
        {
            var other = new GameObject("Second");
            other.AddComponent<TimingLogger>();
            Assert.AreSame(logger, TimingLogger.instance);
            Object.DestroyImmediate(other);
            Assert.AreSame(logger, TimingLogger.instance);
            GrantedAccountAndQueue();
            logger.Record("Menu");
            Object.DestroyImmediate(logger);
            Assert.IsNull(TimingLogger.instance);
            iOSEvents.ApplicationDidEnterBackground();
            Assert.AreEqual(0, queue.Count);
        }
    }
}
