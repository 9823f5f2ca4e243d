using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The event table as data, the parameter text, the hub's sessions and its event log file on the device,
    // uploaded to the service simulator.
    [TestFixture, Property("Label", "game-common")]
    public class EventHubTests
    {
        private const string Base = "35 11 10 12 ";
        private const string Balances = "39 40 41 43 ";
        private const string Deltas = "37 38 42 44 ";
        private const string Profile = "60 66 61 62 63 64 67 68 69 ";
        private const string Race = "14 36 1 45 46 18 17 15 2 3 16 48 49 50 51 52 54 55 56 57 58 ";
        private const string Race48 = "14 36 1 45 46 18 17 15 2 3 16 48 49 50 51 52 53 54 55 56 57 58 ";
        private const string Upgrades = "76 77 78 79 80 81 82 ";

        // Each event's keys in the order they are added; a letter names the argument a key takes.
        private static readonly Dictionary<int, string> Table = new Dictionary<int, string>
        {
            { 0, Base + "13 " + Balances + Profile },
            { 1, Base + "13 " + Balances + Profile },
            { 2, Base + Profile },
            { 3, "35 7a 8b 9c 11 10 12 " + Profile },
            { 4, Base + Deltas + Balances + Race + Profile + Upgrades + "4" },
            { 5, Base + Deltas + Balances + "45 46 47 " + Profile + "19b 20a 21c 22 23d 4" },
            { 6, "" },
            { 7, "" },
            { 8, Base + Deltas + Balances + Profile },
            { 9, Base + Deltas + Balances + Profile + "4 32a" },
            { 10, Base + "74a 75b 70 71 72 73 66 45 37 38 64 68 69 39 40 30 31 61" },
            { 48, Base + Deltas + Balances + Race48 + Profile + Upgrades + "4 5" },
            { 49, Base + "13 " + Balances + Profile + "27a 28b 29" },
            { 50, Base + "13 " + Deltas + Balances + Profile + "24a 25b 4" },
            { 51, Base + "13 " + Deltas + Balances + Profile + "4 26a" },
            { 52, "36 64 30 31 39 40 66 63 45" },
        };

        private CommonWorld world;
        private readonly List<GameObject> made = new List<GameObject>();
        private GameObject accounts;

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
        public void FreshDevice()
        {
            world.UseLanguages("en");
            Endpoint.RemotePrefix = "https://";
            Endpoint.ServiceServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:" + world.Accounts.Simulator.Port;
            world.Accounts.Simulator.ForgetRequests();
            if (Directory.Exists(EventHub.LogFolder()))
                Directory.Delete(EventHub.LogFolder(), true);
            accounts = new GameObject("Accounts");
            AccountManager.Instance = accounts.AddComponent<AccountManager>();
        }

        [TearDown]
        public void Clean()
        {
            foreach (GameObject item in made)
                VantleEngine.Object.DestroyImmediate(item);
            made.Clear();
            EventHub.Instance = null;
            VantleEngine.Object.DestroyImmediate(accounts);
            AccountManager.Instance = null;
        }

        private EventHub QuietHub(bool services)
        {
            var host = new GameObject("Hub");
            made.Add(host);
            EventHub hub = host.AddComponent<EventHub>();
            hub.servicesEnabled = services;
            hub.analyticsEnabled = false;
            hub.logFileEnabled = false;
            return hub;
        }

        private Account SignIn(string id, int logSwitch)
        {
            var account = new Account { AccountId = id, ServerNumber = logSwitch };
            AccountManager.Instance.SetCurrentAccount(account);
            return account;
        }

        private static string[] LogLines(string id)
        {
            string path = EventHub.GetLogFilePath(id);
            return File.Exists(path) ? File.ReadAllLines(path) : new string[0];
        }

        [Test]
        public void EveryEventAddsItsKeysInOrderAndArgumentKeysTakeTheirArgument()
        {
            EventHub hub = QuietHub(false);
            for (int id = 0; id <= 53; ++id)
            {
                string spelled = id == 53 ? "" : Table.ContainsKey(id) ? Table[id] : Base;
                var keys = new List<string>();
                var values = new List<string>();
                foreach (string item in spelled.Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries))
                {
                    char last = item[item.Length - 1];
                    bool argument = char.IsLetter(last);
                    keys.Add(((AnalyticsParam)int.Parse(argument ? item.Substring(0, item.Length - 1) : item)).ToString());
                    values.Add(argument ? last.ToString().ToUpperInvariant() : null);
                }
                hub.LogEvent(id, "A", "B", "C", "D");
                CollectionAssert.AreEqual(keys, hub.parameters.Select(p => p.key.ToString()).ToList(), "event " + id);
                for (int i = 0; i < keys.Count; ++i)
                {
                    if (values[i] != null)
                        Assert.AreEqual(values[i], hub.parameters[i].value, "event " + id + " key " + keys[i]);
                    if (keys[i] == "Reserved4")
                        Assert.AreEqual("", hub.parameters[i].value, "key 4 is empty in event " + id);
                }
            }
            Assert.AreEqual("SessionStart", EventHub.EventName(0));
            Assert.AreEqual("FlowStep11", EventHub.EventName(11));
            Assert.AreEqual("RaceEventPanel", EventHub.EventName(52));
            Assert.AreEqual("53", EventHub.EventName(53));
        }

        [Test]
        public void FlagsReadAsTheirTextsAndTheOneShotFlagReadsTrueOnce()
        {
            EventHub hub = QuietHub(false);
            hub.LogEvent(0, "", "", "", "");
            Assert.AreEqual(EventHub.FalseText, hub.parameters.First(p => p.key == AnalyticsParam.AccountKnown).value);
            hub.LogEvent(3, "player-9", "device-a", "device-b", "");
            Assert.IsTrue(hub.accountKnown);
            hub.LogEvent(0, "", "", "", "");
            Assert.AreEqual(EventHub.TrueText, hub.parameters.First(p => p.key == AnalyticsParam.AccountKnown).value);

            hub.SetOneShotFlag(true);
            var read = new List<string>();
            for (int i = 0; i < 2; ++i)
            {
                hub.LogEvent(5, "category", "item", "c", "d");
                read.Add(hub.parameters.First(p => p.key == AnalyticsParam.OneShotFlag).value);
            }
            CollectionAssert.AreEqual(new[] { EventHub.TrueText, EventHub.FalseText }, read);
        }

        [Test]
        public void ContextSettersFeedTheirKeys()
        {
            EventHub hub = QuietHub(false);
            hub.SetFourValues(-5, 10, 0, 3);
            hub.SetSessionText(1200);
            hub.SetSecondSessionText(1500);
            var statuses = new CarUpgradeStatus[7];
            for (int t = 0; t < 7; ++t)
                statuses[t] = new CarUpgradeStatus { OwnedLevel = 9, FittedLevel = t + 1 };
            hub.CaptureCounts(statuses);
            hub.LogEvent(4, "", "", "", "");
            Func<AnalyticsParam, string> value = key => hub.parameters.First(p => p.key == key).value;
            Assert.AreEqual("-5", value(AnalyticsParam.DeltaPrimary));
            Assert.AreEqual("10", value(AnalyticsParam.DeltaSecondary));
            Assert.AreEqual("3", value(AnalyticsParam.DeltaFourth));
            Assert.AreEqual("none", value(AnalyticsParam.ContentVersion));
            CollectionAssert.AreEqual(new[] { "1", "5", "7", "6", "2", "4", "3" },
                                      hub.parameters.Where(p => p.key >= AnalyticsParam.UpgradeState0).Select(p => p.value).ToList());
            hub.LogEvent(5, "", "", "", "");
            Assert.AreEqual("1200", value(AnalyticsParam.CarValueBefore));
            Assert.AreEqual("1500", value(AnalyticsParam.CarValueAfter));
        }

        [Test]
        public void TheRaceKeysCarryTheCurrentEventAndTheLastResult()
        {
            EventHub hub = QuietHub(false);
            RaceSetup setup = RaceSetup.GetInstance();
            RaceEventData savedEvent = setup.Event;
            RaceResult savedOpponent = RaceResults.OpponentResult;
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            RaceEventTiers savedTiers = registry.Tiers;
            try
            {
                registry.Tiers = JsonTree.JsonMapper.ToObject<RaceEventTiers>(@"{""TierSet1"": {
                    ""KindA"": {""Groups"": [{""Events"": [{""Id"": 500, ""Name"": ""L0"", ""LadderIndex"": 0}, {""Id"": 501, ""Name"": ""L1"", ""LadderIndex"": 1}]}]},
                    ""KindH"": {""Groups"": [{""Events"": [{""Id"": 600, ""Name"": ""FRIEND"", ""IsHalfMile"": true}]}]},
                    ""KindB"": {""Groups"": [{""Events"": [{""Id"": 700, ""Name"": ""CHALLENGE""}]}]}},
                    ""TierSet0"": {}, ""TierSet2"": {}, ""TierSet3"": {}, ""TierSet4"": {}}");
                registry.OnDataLoaded();
                RaceResults.RecordResult(new RaceResult { Won = true, FinishTime = 12.5f });
                RaceResults.OpponentResult = null;
                Func<AnalyticsParam, string> value = key => hub.parameters.First(p => p.key == key).value;
                var cases = new[] { new { id = 501, label = "race 2", flag = "false" },
                                    new { id = 600, label = "FRIEND", flag = "true" },
                                    new { id = 700, label = "challenge", flag = "false" } };
                foreach (var c in cases)
                {
                    setup.Event = registry.FindById(c.id);
                    hub.LogEvent(4, "", "", "", "");
                    Assert.AreEqual(c.label, value(AnalyticsParam.RaceEventLabel), "a ladder race by its place");
                    Assert.AreEqual(c.flag, value(AnalyticsParam.RaceEventFlag), "the half-mile flag");
                    Assert.AreEqual("Tier1", value(AnalyticsParam.Tier), "the event's tier");
                    Assert.AreEqual("true", value(AnalyticsParam.ResultWon));
                    Assert.AreEqual("12.5", value(AnalyticsParam.ResultTime));
                    Assert.AreEqual("none", value(AnalyticsParam.OpponentTime), "no opponent");
                }
                RaceResults.OpponentResult = new RaceResult { FinishTime = 13.25f };
                hub.LogEvent(4, "", "", "", "");
                Assert.AreEqual("13.25", value(AnalyticsParam.OpponentTime));
            }
            finally
            {
                registry.Tiers = savedTiers;
                setup.Event = savedEvent;
                RaceResults.OpponentResult = savedOpponent;
                RaceResults.RecordResult(null);
            }
        }

        [Test]
        public void TheResultKeysCarryTheRecordsStateCountersSplitsAndTheRaceBefore()
        {
            EventHub hub = QuietHub(false);
            Func<AnalyticsParam, string> value = key => hub.parameters.First(p => p.key == key).value;
            try
            {
                var states = new[] { new { launch = false, boost = true, state = "plain" },
                                     new { launch = true, boost = false, state = "launch" },
                                     new { launch = true, boost = true, state = "launch-boost" } };
                RaceResults.RecordResult(null);
                foreach (var c in states)
                {
                    RaceResults.RecordResult(new RaceResult { ShiftFlag = c.launch, BoostUsed = c.boost, RatingCount2 = 1,
                                                              RatingCount3 = 2, RatingCount1 = 3, RatingCount4 = 4,
                                                              NotificationMatch = c.boost, CarFigure = 1.5f,
                                                              SplitTime1 = 2.25f + (c.launch ? 1f : 0f), SplitTime2 = 6.5f });
                    hub.LogEvent(48, "", "", "", "");
                    Assert.AreEqual(c.state, value(AnalyticsParam.ResultState));
                    Assert.AreEqual(c.boost ? "true" : "false", value(AnalyticsParam.ResultFlagA));
                }
                // The counters in the record's order, first to fourth; the splits of this race and the first of the one before.
                CollectionAssert.AreEqual(new[] { "1", "2", "3", "4" },
                                          new[] { AnalyticsParam.ResultCountA, AnalyticsParam.ResultCountB,
                                                  AnalyticsParam.ResultCountC, AnalyticsParam.ResultCountD }.Select(value).ToList());
                Assert.AreEqual("1.5", value(AnalyticsParam.ResultFigure));
                Assert.AreEqual("3.25", value(AnalyticsParam.ResultSplitA));
                Assert.AreEqual("6.5", value(AnalyticsParam.ResultSplitB));
                Assert.AreEqual("3.25", value(AnalyticsParam.ExtraResultSplit), "the race before's first split");
                RaceResults.RecordResult(new RaceResult { SplitTime1 = 2.75f });
                hub.LogEvent(48, "", "", "", "");
                Assert.AreEqual("3.25", value(AnalyticsParam.ExtraResultSplit));
                Assert.AreEqual("2.75", value(AnalyticsParam.ResultSplitA));
            }
            finally
            {
                RaceResults.RecordResult(null);
            }
        }

        [Test]
        public void TheTransitionTimerStartsOnAnEmptyFromPlaceAndReportsMillisecondsSinceThen()
        {
            EventHub hub = QuietHub(false);
            hub.LogEvent(49, "menu", "race", "", "");
            double sinceCalendarStart = double.Parse(hub.parameters.Last().value, CultureInfo.InvariantCulture);
            Assert.Greater(sinceCalendarStart, 6.0e13, "a first report counts from the start of the calendar");

            hub.parameters.Clear();
            DateTime before = DateTime.Now;
            hub.LogEvent(49, "", "ignored", "", "");
            Assert.IsEmpty(hub.parameters, "an empty from-place sends nothing");
            Assert.GreaterOrEqual(hub.timerStart, before);
            hub.timerStart = DateTime.Now.AddMilliseconds(-1500);
            hub.LogEvent(49, "race", "menu", "", "");
            Assert.AreEqual("TimerElapsed", hub.parameters.Last().key.ToString());
            double elapsed = double.Parse(hub.parameters.Last().value, CultureInfo.InvariantCulture);
            Assert.That(elapsed, Is.InRange(1500.0, 10000.0));
        }

        [Test]
        public void TheParameterTextGroupsItemsAndEncodesSeparatorsInValues()
        {
            var cases = new[]
            {
                new { keys = new int[0], values = new string[0], text = "//////" },
                new { keys = new[] { 2, 40, 7, 35, 6, 8 }, values = new[] { "n", "40", "id", "v", null, "d" },
                      text = "AccountId||id|/|DeviceIdA||d///BalanceSecondary||40|/|ContentVersion||v///RaceEventName||n|/|Reserved6||" },
                new { keys = new[] { 19 }, values = new[] { "a|b/c%d\r\ne" }, text = "ItemName||a%7Cb%2Fc%25d%0D%0Ae//////" },
                new { keys = new[] { 19 }, values = new[] { "x||y///z|/|w" }, text = "ItemName||x%7C%7Cy%2F%2F%2Fz%7C%2F%7Cw//////" },
            };
            EventHub hub = QuietHub(false);
            foreach (var c in cases)
            {
                hub.parameters = new List<AnalyticsParameter>();
                for (int i = 0; i < c.keys.Length; ++i)
                    hub.parameters.Add(new AnalyticsParameter((AnalyticsParam)c.keys[i], c.values[i]));
                string text = hub.BuildParameterText();
                Assert.AreEqual(c.text, text);
                Assert.AreEqual(3, text.Split(new[] { "///" }, StringSplitOptions.None).Length, c.text);
            }
        }

        private void WriteLogOfSize(string id, int size)
        {
            Directory.CreateDirectory(EventHub.LogFolder());
            File.WriteAllText(EventHub.GetLogFilePath(id), new string('x', size - 1) + "\n");
        }

        private List<JsonTree.JsonDict> Uploads()
        {
            return world.Accounts.Simulator.Requests("/analytics/events");
        }

        private static string FormValue(JsonTree.JsonDict request, string field)
        {
            JsonTree.JsonList form = request.GetList("form");
            for (int i = 0; i < form.Count; ++i)
            {
                var pair = (JsonTree.JsonList)form.GetItem(i);
                if (pair.GetString(0) == field)
                    return pair.GetString(1);
            }
            return null;
        }

        [Test]
        public void TheLogFileTakesLinesBelowItsCapAndIsUploadedAndDeletedPastTheThreshold()
        {
            var cases = new[]
            {
                new { size = 2048, appended = true, uploaded = false },
                new { size = 2049, appended = true, uploaded = true },
                new { size = 65536, appended = false, uploaded = true },
            };
            EventHub hub = QuietHub(true);
            Account account = SignIn("player/../1", 1);
            string path = EventHub.GetLogFilePath(account.AccountId);
            StringAssert.StartsWith(EventHub.LogFolder() + "/", path);
            Assert.AreEqual("706c617965722f2e2e2f31.log", Path.GetFileName(path));
            StringAssert.StartsWith(Application.temporaryCachePath, path);
            foreach (var c in cases)
            {
                world.Accounts.Simulator.ForgetRequests();
                WriteLogOfSize(account.AccountId, c.size);
                hub.WriteToLogFile("Line " + c.size);
                if (!c.uploaded)
                {
                    Assert.AreEqual(c.size + ("Line " + c.size).Length + 1, new FileInfo(path).Length);
                    continue;
                }
                Assert.IsFalse(File.Exists(path), "the file is deleted as the upload starts");
                Assert.IsTrue(CommonWorld.RunUntil(() => Uploads().Count == 1), "upload of " + c.size);
                string content = FormValue(Uploads()[0], EventHub.UploadContentField);
                Assert.AreEqual("player/../1", FormValue(Uploads()[0], EventHub.UploadAccountField));
                Assert.AreEqual(c.appended ? c.size + ("Line " + c.size).Length + 1 : c.size, content.Length);
                Assert.AreEqual(c.appended, content.EndsWith("Line " + c.size + "\n"));
                Assert.IsTrue(CommonWorld.RunUntil(() => { hub.PollUpload(); return hub.uploadRequest == null; }),
                              "a finished upload is released");
            }
        }

        [Test]
        public void OnlyARealAccountWithItsSwitchOnWritesAndAnyFileIsStillSent()
        {
            EventHub hub = QuietHub(true);
            foreach (var c in new[] { new { id = "anon-42", logSwitch = 1 }, new { id = "player-2", logSwitch = 0 } })
            {
                SignIn(c.id, c.logSwitch);
                hub.WriteToLogFile("Dropped");
                Assert.IsFalse(File.Exists(EventHub.GetLogFilePath(c.id)), c.id);
            }
            world.Accounts.Simulator.ForgetRequests();
            SignIn("anon-42", 1);
            WriteLogOfSize("anon-42", 10);
            hub.UploadLogFile();
            Assert.IsTrue(CommonWorld.RunUntil(() => Uploads().Count == 1));
            Assert.IsFalse(File.Exists(EventHub.GetLogFilePath("anon-42")));
        }

        [Test]
        public void AFailedUploadStillDeletesTheFileAndNoNetworkKeepsIt()
        {
            EventHub hub = QuietHub(true);
            Account account = SignIn("player-3", 1);
            string path = EventHub.GetLogFilePath(account.AccountId);
            world.Accounts.SetReachability(0);
            WriteLogOfSize(account.AccountId, 100);
            hub.UploadLogFile();
            Assert.IsTrue(File.Exists(path), "nothing is sent without a network");
            world.Accounts.SetReachability(2);
            Endpoint.ServiceServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:1";
            hub.UploadLogFile();
            Assert.IsFalse(File.Exists(path));
            Assert.IsTrue(CommonWorld.RunUntil(() => { hub.PollUpload(); return hub.uploadRequest == null; }));
        }

        [Test]
        public void OneSessionStartsWithTheFirstHubAndAgainOnReturningToTheForeground()
        {
            Account account = SignIn("player-4", 1);
            EventHub early = QuietHub(true);
            early.logFileEnabled = true;
            early.LogEvent(8, "", "", "", "");
            Assert.IsEmpty(LogLines(account.AccountId), "nothing is sent before the session starts");

            early.Start();
            Assert.AreSame(early, EventHub.Instance);
            Assert.IsTrue(early.sessionStarted);
            EventHub second = QuietHub(true);
            second.logFileEnabled = true;
            second.Start();
            Assert.AreSame(early, EventHub.Instance, "a second hub stays inert");
            string[] lines = LogLines(account.AccountId);
            Assert.AreEqual(1, lines.Length);
            StringAssert.StartsWith("SessionStart ", lines[0]);
            Assert.AreEqual(3, lines[0].Split(new[] { "///" }, StringSplitOptions.None).Length);

            iOSEvents.ApplicationWillEnterForeground();
            lines = LogLines(account.AccountId);
            CollectionAssert.AreEqual(new[] { "SessionStart", "SessionStart" }, lines.Select(l => l.Split(' ')[0]).ToArray());

            iOSEvents.ApplicationDidEnterBackground();
            Assert.IsEmpty(LogLines(account.AccountId), "entering the background uploads the file");
            Assert.IsTrue(CommonWorld.RunUntil(() => Uploads().Count == 1));
            string content = FormValue(Uploads()[0], EventHub.UploadContentField);
            CollectionAssert.AreEqual(new[] { "SessionStart", "SessionStart", "SessionEnd" },
                                      content.TrimEnd('\n').Split('\n').Select(l => l.Split(' ')[0]).ToArray());
            VantleEngine.Object.DestroyImmediate(early);
            iOSEvents.ApplicationWillEnterForeground();
            Assert.IsEmpty(LogLines(account.AccountId), "a destroyed hub hears no platform events");
        }
    }
}
