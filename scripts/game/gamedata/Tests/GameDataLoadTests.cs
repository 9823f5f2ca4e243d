using System;
using System.Collections.Generic;
using System.IO;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // The built game data and manufacturer list loaded through the asset system, and the signed texts the
    // store refuses.
    [TestFixture, Property("Label", "game-data,reliability-2")]
    public class GameDataLoadTests
    {
        private GameObject host;
        private GameDataStore store;
        private readonly List<string> localCopies = new List<string>();
        private readonly List<string> logged = new List<string>();
        private int loads;

        private static string BundlePath(string name)
        {
            return Path.Combine(ShippedCars.Data, "AssetBundles/CustomAssetBundle-" + name);
        }

        // The host's own bundle (its program's folder) reads its settings here; the fixture gives it the
        // shipped bundle's game-data key.
        private static string ConfigurationPath
        {
            get
            {
                string program = System.Diagnostics.Process.GetCurrentProcess().MainModule.FileName;
                return Path.Combine(Path.GetDirectoryName(program), "BuildConfiguration.txt");
            }
        }

        private string savedConfiguration;

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
            savedConfiguration = File.Exists(ConfigurationPath) ? File.ReadAllText(ConfigurationPath) : null;
            string keyLine = null;
            foreach (string line in File.ReadAllLines(Path.Combine(ShippedCars.Data, "..", "BuildConfiguration.txt")))
            {
                if (line.TrimStart().StartsWith(GameDataStore.KeySetting, StringComparison.Ordinal))
                    keyLine = line;
            }
            Assert.IsNotNull(keyLine, "the build wrote a key into the bundle's configuration");
            File.WriteAllText(ConfigurationPath, (savedConfiguration ?? "") + "\n" + keyLine + "\n");
        }

        [TestFixtureTearDown]
        public void RestoreConfiguration()
        {
            if (savedConfiguration == null)
                File.Delete(ConfigurationPath);
            else
                File.WriteAllText(ConfigurationPath, savedConfiguration);
        }

        [SetUp]
        public void Fresh()
        {
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            Caching.CleanCache();
            AssetRequestManager.Instance = null;
            ManufacturerDatabase.Instance = null;
            host = new GameObject("GameDataLoadTests");
            host.AddComponent<AssetRequestManager>();
            string folder = FileUtils.GetBaseDirectory("AssetBundles/Low");
            Directory.CreateDirectory(folder);
            foreach (string name in new[] { GameDataStore.BundleName, ManufacturerDatabase.BundleName })
            {
                string copy = folder + "/" + name + "-Low-1";
                TestDevice.PlaceFile(BundlePath(name), copy);
                localCopies.Add(copy);
            }
            ShippedCars.Client(host);
            GameDataStore.Instance = null;
            store = GameDataStore.GetInstance();
            RaceEventRegistry.Instance.Init();
            GearChangeWindows.SetCurrent(null);
            PerformanceRatingSettings.SetCurrent(null);
            PopupManager.Dismiss();
            loads = 0;
            logged.Clear();
            GameDataStore.DataLoaded += CountLoad;
            Application.RegisterLogCallback(Collect);
        }

        [TearDown]
        public void Clean()
        {
            Application.RegisterLogCallback(null);
            GameDataStore.DataLoaded -= CountLoad;
            VantleHost.Probe.RunFrames(2, 0.02f);
            VantleEngine.Object.DestroyImmediate(host);
            foreach (string copy in localCopies)
                File.Delete(copy);
            localCopies.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
            AssetRequestManager.Instance = null;
            AssetDatabaseClient.Instance = null;
            ManufacturerDatabase.Instance = null;
            RaceEventRegistry.Instance.Shutdown();
            GameDataStore.Instance = null;
            GearChangeWindows.SetCurrent(null);
            PerformanceRatingSettings.SetCurrent(null);
            PopupManager.Dismiss();
        }

        private void CountLoad()
        {
            loads++;
        }

        private void Collect(string condition, string stackTrace, LogType type)
        {
            logged.Add(condition);
        }

        private void AssertLogged(string part)
        {
            Assert.IsTrue(logged.Exists(line => line.Contains(part)), "a line with '" + part + "' in: " + string.Join(" | ", logged.ToArray()));
        }

        // Frames until the condition holds or the asset system has no loader left: no frame budget, so a
        // loaded machine makes the wait longer, never the answer different.
        private static void RunWhileLoading(Func<bool> done)
        {
            for (int idle = 0; !done() && idle < 2;)
            {
                VantleHost.Probe.RunFrames(1, 0.02f);
                idle = CachedLoaderRegistry.Instance.HasLoaders() ? 0 : idle + 1;
            }
        }

        // The built main text of a bundle, read through the asset system.
        private string BuiltText(string name)
        {
            string text = null;
            AssetRequestManager.Instance.RequestAsset(name, (asset, bundle, result, owner) =>
            {
                Assert.AreEqual(FileLoadResult.Ok, result);
                text = ((TextAsset)bundle.mainAsset).text;
            }, this);
            RunWhileLoading(() => text != null);
            Assert.IsNotNull(text, name + " loads");
            AssetRequestManager.Instance.ReleaseAsset(name, this);
            return text;
        }

        private static string Payload(string builtText)
        {
            return JsonMapper.ToObject<List<string>>(builtText)[1];
        }

        // A text in the game data's layout, signed with the bundle's key.
        private static string Signed(string payload)
        {
            string digest = GameDataStore.ComputeDataDigest(payload);
            Assert.IsNotNull(digest, "the bundle has a key");
            return JsonMapper.ToJson(new List<string> { "{\"Digest\":\"" + digest + "\"}", payload });
        }

        [Test]
        public void TheBuiltDataLoadsThroughTheAssetSystemAndReachesEveryOwner()
        {
            Assert.AreEqual(2700f, GearChangeWindows.GetCurrent().LaunchEarlyBand, "the record's defaults before data");
            Assert.AreEqual("default", new AIDriverDatabase().FindByName("veteran").Name, "the default driver before data");
            store.Load();
            Assert.IsFalse(store.IsLoaded);
            RunWhileLoading(() => loads >= 1);
            Assert.AreEqual(1, loads);
            Assert.IsTrue(store.IsLoaded);
            GameDataRoot data = store.Data;

            Assert.AreSame(data.GearChangeWindows, GearChangeWindows.GetCurrent());
            Assert.AreEqual(2600f, GearChangeWindows.GetCurrent().LaunchEarlyBand);
            Assert.AreEqual(0.45f, GearChangeWindows.GetCurrent().ShiftPerfectFraction);
            Assert.AreSame(data.PerformanceRating, PerformanceRatingSettings.GetCurrent());
            CollectionAssert.AreEqual(new[] { 18.5f, 16.2f, 14.6f, 13.1f, 11.6f, 10.1f }, PerformanceRatingSettings.GetCurrent().QuarterMileTimes);

            RaceEventRegistry registry = RaceEventRegistry.Instance;
            Assert.IsTrue(registry.IsLoaded);
            Assert.AreSame(data.EventTiers, registry.Tiers);
            Assert.AreSame(data.Rules, BalanceSettings.Instance.Rules);
            Assert.AreSame(data.Catalog, BalanceSettings.Instance.Catalog);
            Assert.AreSame(data.TierPairs, BalanceSettings.Instance.TierPairs);
            Assert.AreSame(data.AdSettings, AdSettingsHolder.Instance.Settings);
            Assert.AreSame(data.AdSettings, AdSettings.Instance);
            Assert.AreSame(data.HolderAData, BalanceHolderA.Instance.Data);
            Assert.AreSame(data.HolderBData, BalanceHolderB.Instance.Data);
            Assert.AreSame(data.HighestTierData, HighestTierSettings.Table);
            Assert.AreSame(data.LevelSettings, PlayerLevels.Instance.Settings);
            Assert.AreEqual(210, PlayerLevels.Instance.GetCumulativeXp(2));
            Assert.AreSame(data.DriverNamePool, AIDriverDatabase.GetInstance().NamePool);
            Assert.AreEqual(6200f, AIDriverDatabase.GetInstance().FindByName("veteran").TargetRpm);
            Assert.AreEqual("Vera", AIDriverDatabase.GetInstance().PickDisplayName(AIDriverDatabase.GetInstance().FindByName("veteran")));
            StringAssert.IsMatch("^(Ash|Blake|Casey)$", AIDriverDatabase.GetInstance().PickDisplayName(AIDriverDatabase.GetInstance().FindByName("rookie")));
            Assert.AreEqual(24, data.ChallengeHours);
            Assert.AreSame(data.ShareRewards, ShareRewardSettings.Instance, "the share reward's settings");
            Assert.AreEqual(new[] { 24, 1, 250 }, new[] { ShareRewardSettings.Instance.RewardIntervalHours,
                ShareRewardSettings.Instance.MaxRewardsPerInterval, ShareRewardSettings.Instance.GetRewardAmount() });

            // The shipped tree: a seven-event ladder in tiers 0 and 1, sparse tiers 2-4, each tier opened by the last one's ladder end.
            var lines = new List<string>();
            for (int tier = 0; tier < 5; tier++)
            {
                TierEventSet set = registry.Tiers.GetTierSet(tier);
                lines.Add("tier " + tier + ": " + set.GetEventCount() + " counted events, " + CountAll(set) + " in all");
                if (tier > 0)
                    Assert.AreEqual(registry.Tiers.GetTierSet(tier - 1).KindA.Groups[0].Events[registry.Tiers.GetTierSet(tier - 1).KindA.Groups[0].Events.Count - 1].Id, set.ValueC);
            }
            Console.WriteLine("Game data events per tier:\n  " + string.Join("\n  ", lines.ToArray()));
            Assert.AreEqual(7, registry.Tiers.TierSet0.KindA.Groups[0].Events.Count);
            // The fixed ids the guided steps and the post-race rules key on are the first ladder's first four events.
            List<RaceEventData> ladder = registry.Tiers.TierSet0.KindA.Groups[0].Events;
            Assert.AreEqual(GuidedPrompt15.EventId, ladder[0].Id, "the first race event");
            Assert.AreEqual(PostRaceActions.LiveryEvent, ladder[0].Id, "the livery offer's event");
            Assert.AreEqual(GuidedPromptController.SkipEventId, ladder[1].Id, "the skip rule's event");
            Assert.AreEqual(PostRaceActions.StoreOfferEventA, ladder[2].Id, "the first boss race");
            Assert.AreEqual(PostRaceActions.StoreOfferEventB, ladder[3].Id, "the store offer's second event");
            Assert.AreEqual(EntryRefillPanel.TutorialEventId, ladder[3].Id, "the refill tutorial's event");
            Assert.AreSame(ladder[1], registry.FindById(535));
            // The introduction races have a rival on the strip.
            foreach (RaceEventData intro in new[] { registry.Tiers.ExtraEventA, registry.Tiers.ExtraEventB })
            {
                Assert.AreEqual("starter", intro.OpponentCarKey, intro.Name);
                Assert.AreEqual("rookie", intro.OpponentDriverKey, intro.Name);
                Assert.AreEqual("race_strip_day", intro.RaceAssetName, intro.Name);
            }
            // Events pay by their kind: the tier's first Friend race less than its first ladder race, and the
            // kinds' first events not one amount.
            RaceEventData friend = registry.FindById(1018);
            Assert.AreEqual("EVENT_T0_FRIEND", friend.Name);
            var amounts = new HashSet<int>();
            foreach (float t in new[] { 0f, 0.5f, 1f })
            {
                Assert.Less(friend.Reward.GetAmountAt(t), ladder[0].Reward.GetAmountAt(t), "at progress " + t);
                foreach (RaceKind kind in registry.Tiers.TierSet0.GetKinds())
                    if (kind.Groups.Count > 0 && kind.Groups[0].Events.Count > 0)
                        amounts.Add(kind.Groups[0].Events[0].Reward.GetAmountAt(0.5f));
            }
            Assert.Greater(amounts.Count, 4, "the kinds pay amounts of their own");
            Assert.AreEqual(2, registry.Tiers.TierSet0.KindA.Groups[0].Events[4].GetIndexFromGroupEnd() + 2);
            Assert.AreEqual(0, registry.Events.FindIndex(e => ReferenceEquals(e.Kind.TierSet, registry.Tiers.TierSet3)), "tier set 3 first");

            ManufacturerDatabase manufacturers = host.AddComponent<ManufacturerDatabase>();
            manufacturers.Load();
            RunWhileLoading(() => manufacturers.IsLoaded);
            Assert.IsTrue(manufacturers.IsLoaded, string.Join(" | ", logged.ToArray()));
            Assert.AreEqual(3, manufacturers.Manufacturers.Count);
            Manufacturer kestrel = manufacturers.GetManufacturer("KESTREL");
            Assert.AreEqual("MANUFACTURER_KESTREL", kestrel.NameText, "the name is a text key");
            Assert.AreEqual(1, kestrel.SortValue);
            Assert.AreEqual("kestrel_banner", kestrel.AssetC);
            Assert.IsTrue(kestrel.HasAssetA, "the asset database lists the badge");
            Assert.IsTrue(kestrel.HasAssetB, "the asset database lists the logo");
            Assert.IsTrue(kestrel.HasAssetC, "the asset database lists the banner");
            Assert.AreEqual(Manufacturer.ResourcePrefix + "KESTREL", kestrel.GetResourceName());
            Assert.AreEqual(2, manufacturers.GetManufacturer("ARDEN").SortValue);
            Assert.AreEqual("MANUFACTURER_VALOR", manufacturers.GetManufacturer("VALOR").NameText);
            Assert.IsNull(manufacturers.GetManufacturer("KS"), "the old short keys are gone");
            Assert.IsNull(manufacturers.GetManufacturer("XX"));
        }

        private static int CountAll(TierEventSet set)
        {
            int count = 0;
            foreach (RaceKind kind in set.GetKinds())
                count += kind.GetEventCount();
            return count;
        }

        [Test]
        public void AChangedPayloadByteShowsThePopupAndLoadsNothing()
        {
            string built = BuiltText(GameDataStore.BundleName);
            int at = built.IndexOf("\\\"ChallengeHours\\\":24", StringComparison.Ordinal);
            Assert.Greater(at, 0);
            string changed = built.Replace("\\\"ChallengeHours\\\":24", "\\\"ChallengeHours\\\":25");
            Assert.IsFalse(store.ImportText(changed, "changed"));
            Assert.AreEqual(0, loads);
            Assert.IsFalse(store.IsLoaded);
            Assert.IsNull(store.Data);
            Assert.IsTrue(PopupManager.IsPopupShown(AssetDatabaseClient.DataErrorIdentifier));
            AssertLogged("digest does not match");
            Assert.IsTrue(store.ImportText(built, "built"), "the unchanged text is accepted");
        }

        [Test]
        public void WithoutAKeySettingTheDataAreRefused()
        {
            string built = BuiltText(GameDataStore.BundleName);
            string configuration = File.ReadAllText(ConfigurationPath);
            try
            {
                var kept = new List<string>();
                foreach (string line in configuration.Split('\n'))
                {
                    if (!line.TrimStart().StartsWith(GameDataStore.KeySetting, StringComparison.Ordinal))
                        kept.Add(line);
                }
                File.WriteAllText(ConfigurationPath, string.Join("\n", kept.ToArray()));
                Assert.IsNull(GameDataStore.ComputeDataDigest("{}"));
                Assert.IsFalse(store.ImportText(built, "built"));
            }
            finally
            {
                File.WriteAllText(ConfigurationPath, configuration);
            }
            Assert.AreEqual(0, loads);
            AssertLogged(GameDataStore.KeySetting);
            foreach (string line in logged)
                Assert.IsFalse(line.Contains(configuration.Substring(configuration.IndexOf('=') + 1).Trim().Split('\n')[0]), "the key is never logged");
        }

        [Test]
        public void MissingWindowMembersKeepTheirDefaults()
        {
            string payload = Payload(BuiltText(GameDataStore.BundleName));
            string windows = "\"GearChangeWindows\":{\"LaunchEarlyBand\":2600,\"LaunchWindowWidth\":1000,\"LaunchPerfectFraction\":0.4,";
            Assert.That(payload.Contains(windows), payload.Substring(payload.IndexOf("GearChangeWindows", StringComparison.Ordinal), 120));
            Assert.IsTrue(store.ImportText(Signed(payload.Replace(windows, "\"GearChangeWindows\":{")), "partial windows"));
            GearChangeWindows current = GearChangeWindows.GetCurrent();
            Assert.AreEqual(2700f, current.LaunchEarlyBand);
            Assert.AreEqual(900f, current.LaunchWindowWidth);
            Assert.AreEqual(0.5f, current.LaunchPerfectFraction);
            Assert.AreEqual(800f, current.ShiftEarlyBand);
            Assert.AreEqual(350f, current.ShiftWindowWidth);
        }

        [Test]
        public void TwoAcceptedLoadsLeaveTheSecondDataEverywhere()
        {
            string payload = Payload(BuiltText(GameDataStore.BundleName));
            Assert.IsTrue(store.ImportText(Signed(payload), "first"));
            GameDataRoot first = store.Data;
            RaceEventData firstEvent = RaceEventRegistry.Instance.FindById(534);
            Assert.IsTrue(store.ImportText(Signed(payload.Replace("\"ChallengeHours\":24", "\"ChallengeHours\":30")), "second"));
            Assert.AreEqual(2, loads);
            Assert.AreNotSame(first, store.Data);
            Assert.AreEqual(30, store.Data.ChallengeHours);
            Assert.AreSame(store.Data.EventTiers, RaceEventRegistry.Instance.Tiers);
            Assert.AreSame(store.Data.Rules, BalanceSettings.Instance.Rules);
            Assert.AreSame(store.Data.GearChangeWindows, GearChangeWindows.GetCurrent());
            Assert.AreSame(store.Data.PerformanceRating, PerformanceRatingSettings.GetCurrent());
            Assert.AreSame(store.Data.LevelSettings, PlayerLevels.Instance.Settings);
            Assert.AreSame(store.Data.ShareRewards, ShareRewardSettings.Instance);
            Assert.AreSame(store.Data.AIDrivers, AIDriverDatabase.GetInstance().Drivers);
            Assert.AreNotSame(firstEvent, RaceEventRegistry.Instance.FindById(534));
            Assert.IsFalse(RaceEventRegistry.Instance.Events.Contains(firstEvent), "no event of the first data is left");
        }

        [Test]
        public void PayloadsOfTheWrongShapeAreRefusedWholeAndTheOldDataKept()
        {
            string payload = Payload(BuiltText(GameDataStore.BundleName));
            Assert.IsTrue(store.ImportText(Signed(payload), "good"));
            GameDataRoot good = store.Data;
            var cases = new[] {
                new { from = "[18.5,16.2,14.6,13.1,11.6,10.1]", to = "[18.5,16.2,14.6,13.1,11.6,12.0]", field = "PerformanceRating.QuarterMileTimes" },
                new { from = "[18.5,16.2,14.6,13.1,11.6,10.1]", to = "[18.5,16.2,14.6,13.1,11.6]", field = "PerformanceRating.QuarterMileTimes" },
                new { from = "\"BandLower\":[100,300,450,600,750]", to = "\"BandLower\":[100,300,450,600]", field = "PerformanceRating.BandLower" },
                new { from = "\"OpponentUpgradeLevels\":[0,0,0,0,0,0,0]", to = "\"OpponentUpgradeLevels\":[0,0,0,0,0,0]", field = "OpponentUpgradeLevels" },
                new { from = "\"TierSet4\":", to = "null", field = "EventTiers.TierSet4" },
                new { from = "\"LevelBaseXp\":100", to = "\"LevelBaseXp\":0", field = "LevelSettings.LevelBaseXp" },
                new { from = "\"TimeCostTierFactor\":[1,1.5,2,2.5,3]", to = "\"TimeCostTierFactor\":[1,1.5]", field = "Rules.TimeCostTierFactor" },
                new { from = "{", to = "[", field = "refused" },
            };
            foreach (var c in cases)
            {
                Assert.That(payload.Contains(c.from), c.from);
                logged.Clear();
                string broken = c.from == "{" ? "[" + payload : c.to == "null" ? WithNullValue(payload, c.from) : payload.Replace(c.from, c.to);
                Assert.IsFalse(store.ImportText(Signed(broken), "broken"), c.to);
                AssertLogged(c.field);
                Assert.AreSame(good, store.Data, c.to);
                Assert.AreSame(good.GearChangeWindows, GearChangeWindows.GetCurrent(), c.to);
                Assert.AreSame(good.EventTiers, RaceEventRegistry.Instance.Tiers, c.to);
                Assert.AreEqual(1, loads, c.to);
            }
            logged.Clear();
            Assert.IsFalse(store.ImportText("not json", "mangled"));
            AssertLogged("mangled");
            Assert.IsFalse(store.ImportText(JsonMapper.ToJson(new List<string> { "x" }), "one element"));
            Assert.AreSame(good, store.Data);
        }

        // The text with the object after the member name replaced by null.
        private static string WithNullValue(string text, string member)
        {
            int start = text.IndexOf(member, StringComparison.Ordinal) + member.Length;
            int depth = 0, end = start;
            bool quoted = false;
            for (; end < text.Length; end++)
            {
                char ch = text[end];
                if (quoted)
                {
                    if (ch == '\\')
                        end++;
                    else if (ch == '"')
                        quoted = false;
                    continue;
                }
                if (ch == '"')
                    quoted = true;
                else if (ch == '{')
                    depth++;
                else if (ch == '}' && --depth == 0)
                    break;
            }
            return text.Substring(0, start) + "null" + text.Substring(end + 1);
        }

        [Test]
        public void ARepeatedManufacturerKeyKeepsTheLaterEntry()
        {
            ManufacturerDatabase manufacturers = host.AddComponent<ManufacturerDatabase>();
            manufacturers.Import("[{\"id\":\"KS\",\"name\":\"First\",\"sort\":1},{\"id\":\"VL\",\"name\":\"Valor\"},{\"id\":\"KS\",\"name\":\"Second\",\"sort\":3}]");
            Assert.AreEqual(2, manufacturers.Manufacturers.Count);
            Assert.AreEqual("Second", manufacturers.GetManufacturer("KS").NameText);
            Assert.AreEqual(3, manufacturers.GetManufacturer("KS").SortValue);
            Assert.AreEqual(0, manufacturers.GetManufacturer("VL").SortValue, "a missing number reads 0");
            Assert.IsNull(manufacturers.GetManufacturer("VL").AssetA);
            AssertLogged("'KS' is repeated");
            Assert.IsNull(manufacturers.GetManufacturer("nope"));
            manufacturers.Clear();
            Assert.IsNull(manufacturers.GetManufacturer("KS"));
            Assert.IsFalse(manufacturers.IsLoaded);
        }
    }
}
