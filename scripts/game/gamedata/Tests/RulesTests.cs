using System;
using System.Collections.Generic;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // Restrictions, balance lookups, difficulty and level tables on records in the data's form.
    [TestFixture, Property("Label", "game-data")]
    public class RulesTests
    {
        private readonly List<string> errors = new List<string>();

        private void Collect(string condition, string stackTrace, LogType type)
        {
            if (type == LogType.Error)
                errors.Add(condition);
        }

        [SetUp]
        public void Fresh()
        {
            errors.Clear();
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
        }

        [TearDown]
        public void Clean()
        {
            Application.RegisterLogCallback(null);
            LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
            RaceEventRegistry.Instance.Shutdown();
            BalanceSettings.Instance.Rules = new RulesSettings();
            BalanceSettings.Instance.Catalog = new CatalogSettings();
        }

        private static ShowroomCar Car()
        {
            return new ShowroomCar { ModelClassName = "Kestrel", ExclusionText = "drift", Key = "coupe", ComparisonValue = 400,
                                     WeightKg = 1500f, CategoryIndex = 1, Flag1 = false, Flag2 = true, Flag3 = false, Flag4 = false };
        }

        [Test]
        public void EachRestrictionTypeIsMetAndFailed()
        {
            var cases = new[] {
                new { r = new RaceRestriction { Type = RestrictionType.RequiredName, NameValue = "Kestrel" }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.RequiredName, NameValue = "Valor" }, met = false, failure = "RESTRICTION_FAIL_NAME" },
                new { r = new RaceRestriction { Type = RestrictionType.ExcludedText, ExcludedValue = "grip" }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.ExcludedText, ExcludedValue = "drift" }, met = false, failure = "RESTRICTION_FAIL_EXCLUDED" },
                // 1500 kg is 3306.93 lb, rounded up to 3307
                new { r = new RaceRestriction { Type = RestrictionType.MinWeight, WeightLimit = 3307 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.MinWeight, WeightLimit = 3308 }, met = false, failure = "RESTRICTION_FAIL_MIN_WEIGHT" },
                new { r = new RaceRestriction { Type = RestrictionType.MaxWeight, WeightLimit = 3307 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.MaxWeight, WeightLimit = 3306 }, met = false, failure = "RESTRICTION_FAIL_MAX_WEIGHT" },
                new { r = new RaceRestriction { Type = RestrictionType.MinCarValue, CarValueLimit = 400 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.MinCarValue, CarValueLimit = 401 }, met = false, failure = "RESTRICTION_FAIL_MIN_VALUE" },
                new { r = new RaceRestriction { Type = RestrictionType.MaxCarValue, CarValueLimit = 400 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.MaxCarValue, CarValueLimit = 399 }, met = false, failure = "RESTRICTION_FAIL_MAX_VALUE" },
                new { r = new RaceRestriction { Type = RestrictionType.RequiredCategory, CategoryIndex = 1 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.RequiredCategory, CategoryIndex = 2 }, met = false, failure = "RESTRICTION_FAIL_CATEGORY" },
                new { r = new RaceRestriction { Type = RestrictionType.NoCheck7 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.RequiredCar, CarKey = "coupe" }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.RequiredCar, CarKey = "coup" }, met = false, failure = "RESTRICTION_FAIL_CAR" },
                new { r = new RaceRestriction { Type = RestrictionType.ForbidFlag1 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.ForbidFlag2 }, met = false, failure = "RESTRICTION_FAIL_FLAG_2_SET" },
                new { r = new RaceRestriction { Type = RestrictionType.ForbidFlag3 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.ForbidFlag4 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.RequireFlag2 }, met = true, failure = "" },
                new { r = new RaceRestriction { Type = RestrictionType.RequireFlag4 }, met = false, failure = "RESTRICTION_FAIL_FLAG_4_UNSET" },
            };
            foreach (var c in cases)
            {
                string message;
                Assert.AreEqual(c.met, c.r.IsMetBy(Car(), out message), c.r.ToString());
                Assert.AreEqual(c.met ? RaceRestriction.MetKey : c.failure, message, c.r.ToString());
            }
            ShowroomCar flagged = Car();
            flagged.Flag1 = true;
            flagged.Flag3 = true;
            flagged.Flag4 = true;
            foreach (RestrictionType t in new[] { RestrictionType.ForbidFlag1, RestrictionType.ForbidFlag3, RestrictionType.ForbidFlag4 })
            {
                string message;
                Assert.IsFalse(new RaceRestriction { Type = t }.IsMetBy(flagged, out message), t.ToString());
            }
            string flag4;
            Assert.IsTrue(new RaceRestriction { Type = RestrictionType.RequireFlag4 }.IsMetBy(flagged, out flag4));
        }

        [Test]
        public void RequiredCarTakesTheKeyOrTheKeyWithItsSuffixOnly()
        {
            var restriction = new RaceRestriction { Type = RestrictionType.RequiredCar, CarKey = "hatch" };
            foreach (var c in new[] { new { key = "hatch", met = true }, new { key = "hatch" + RaceRestriction.CarKeySuffix, met = true },
                                      new { key = "hatch_other", met = false }, new { key = "hatc", met = false } })
            {
                ShowroomCar car = Car();
                car.Key = c.key;
                string message;
                Assert.AreEqual(c.met, restriction.IsMetBy(car, out message), c.key);
            }
        }

        [Test]
        public void TypeNineAndUnknownTypesAreLoggedAndMet()
        {
            Application.RegisterLogCallback(Collect);
            foreach (int type in new[] { 9, 16, -1 })
            {
                errors.Clear();
                string message;
                Assert.IsTrue(new RaceRestriction { Type = (RestrictionType)type }.IsMetBy(Car(), out message), "type " + type);
                Assert.AreEqual(RaceRestriction.UnrecognisedKey, message);
                Assert.AreEqual(1, errors.Count, "type " + type);
                StringAssert.Contains("restriction type " + type, errors[0]);
                Assert.AreEqual(RaceRestriction.DescriptionFallback, new RaceRestriction { Type = (RestrictionType)type }.GetDescription("x"));
            }
        }

        [Test]
        public void AnEventIsEnterableWhenEveryRestrictionIsMet()
        {
            RaceEventData e = JsonMapper.ToObject<RaceEventData>(
                @"{""Restrictions"": [{""Type"": 2, ""WeightLimit"": 3000}, {""Type"": 8, ""CarKey"": ""hatch""}, {""Type"": 11}]}");
            string message;
            Assert.IsFalse(e.IsEnterableBy(Car(), out message));
            Assert.AreEqual("RESTRICTION_FAIL_CAR", message, "the first failing restriction's message");
            Assert.IsTrue(new RaceEventData().IsEnterableBy(Car(), out message));
            Assert.AreEqual(string.Empty, message);
        }

        private static RaceEventData Linked(RaceEventTiers tiers, int id)
        {
            return RaceEventRegistry.Instance.FindById(id);
        }

        [Test]
        public void KindSettingsAreChosenInTheirOrderWithTheLastEventOverride()
        {
            RaceEventTiers tiers = TwoTierFixture.Linked();
            RulesSettings rules = JsonMapper.ToObject<RulesSettings>(@"{""KindH"": {""BonusA"": 1}, ""KindD"": {""BonusA"": 2}, ""KindA"": {""BonusA"": 3},
                ""KindE"": {""BonusA"": 4}, ""KindF"": {""BonusA"": 5}, ""KindG"": {""BonusA"": 6}, ""KindB"": {""BonusA"": 7},
                ""KindC"": {""BonusA"": 8, ""EscalationA"": 1.5, ""EscalationB"": 2, ""EscalationC"": 3}}");
            BalanceSettings balance = BalanceSettings.Instance;
            balance.Rules = rules;
            var cases = new[] { new { id = 141, bonus = 1f }, new { id = 131, bonus = 2f }, new { id = 1, bonus = 3f }, new { id = 7, bonus = 3f },
                                new { id = 111, bonus = 4f }, new { id = 151, bonus = 5f }, new { id = 161, bonus = 6f },
                                new { id = 171, bonus = 7f }, new { id = 121, bonus = 8f } };
            foreach (var c in cases)
                Assert.AreEqual(c.bonus, balance.GetKindSettings(Linked(tiers, c.id)).BonusA, "event " + c.id);
            Assert.AreEqual(1f, balance.GetKindSettings(tiers.ExtraEventA).BonusA, "no kind: kind H's");
            rules.KindALastOverride = new KindSettings { BonusA = 9 };
            Assert.AreEqual(9f, balance.GetKindSettings(Linked(tiers, 7)).BonusA, "last of its group");
            Assert.AreEqual(9f, balance.GetKindSettings(Linked(tiers, 8)).BonusA, "the second group's only event");
            Assert.AreEqual(3f, balance.GetKindSettings(Linked(tiers, 6)).BonusA);

            balance.Catalog = JsonMapper.ToObject<CatalogSettings>(@"{""EventValues"": {""KindH"": 1, ""KindE"": 2, ""KindC"": 3, ""KindD"": 4,
                ""KindB"": 5, ""KindA"": 6, ""KindF"": 7, ""LastThree"": 8, ""KindG"": 9, ""Other"": 10}}");
            var values = new[] { new { id = 1, value = 6 }, new { id = 5, value = 8 }, new { id = 101, value = 8 }, new { id = 131, value = 4 },
                                 new { id = 121, value = 3 }, new { id = 171, value = 5 }, new { id = 151, value = 7 }, new { id = 141, value = 1 },
                                 new { id = 111, value = 2 }, new { id = 161, value = 9 } };
            foreach (var c in values)
                Assert.AreEqual(c.value, balance.GetEventValue(Linked(tiers, c.id)), "event " + c.id);
            Assert.AreEqual(10, balance.GetEventValue(tiers.ExtraEventB));
        }

        [Test]
        public void TierLookupsFallBackToTierZero()
        {
            BalanceSettings balance = BalanceSettings.Instance;
            balance.Catalog = JsonMapper.ToObject<CatalogSettings>(@"{""TierTables"": {""Value"": 12,
                ""PairTable"": {""Tier0A"": {""First"": 1}, ""Tier0B"": {""First"": 2}, ""Tier0C"": {""First"": 3},
                                ""Tier2A"": {""First"": 21}, ""Tier2B"": {""First"": 22}, ""Tier2C"": {""First"": 23},
                                ""Single0"": {""First"": 100}, ""Single3"": {""First"": 103}},
                ""TierQuad"": {""Value1"": 1, ""Value2"": 2, ""Value3"": 3, ""Value4"": 4},
                ""OwnedTierTable"": {""Value6"": 6, ""Value7"": 7, ""Value8"": 8, ""Value9"": 9},
                ""TierFive"": {""Value1"": 11, ""Value2"": 12, ""Value3"": 13, ""Value4"": 14, ""Value5"": 15}}}");
            balance.Rules = JsonMapper.ToObject<RulesSettings>(@"{""TimeCostBase"": 10, ""TimeCostStep"": 5, ""TimeCostTierFactor"": [1, 1.5, 2, 2.5, 3]}");
            int[] tiersAsked = { -1, 0, 1, 2, 3, 4, 5 };
            int[] quad = { 1, 1, 2, 3, 4, 4, 1 };
            int[] owned = { 6, 6, 7, 8, 9, 9, 6 };
            int[] five = { 11, 11, 12, 13, 14, 15, 11 };
            float[] factor = { 1, 1, 1.5f, 2, 2.5f, 3, 1 };
            for (int i = 0; i < tiersAsked.Length; i++)
            {
                int t = tiersAsked[i];
                Assert.AreEqual(quad[i], balance.GetTierQuad(t), "quad " + t);
                Assert.AreEqual(owned[i], balance.GetHighestOwnedTierValue(t), "owned " + t);
                Assert.AreEqual(five[i], balance.GetTierFive(t), "five " + t);
                int b;
                float s, f;
                balance.GetTimeCostParams(t, out b, out s, out f);
                Assert.AreEqual(factor[i], f, "factor " + t);
            }
            Assert.AreEqual(12, balance.GetTablesValue());
            CollectionAssert.AreEqual(new[] { 1, 2, 3 }, balance.GetPairList(0).ConvertAll(p => p.First));
            CollectionAssert.AreEqual(new[] { 1, 2, 3 }, balance.GetPairList(7).ConvertAll(p => p.First));
            CollectionAssert.AreEqual(new[] { 21, 22, 23, 1, 2, 3 }, balance.GetPairList(2).ConvertAll(p => p.First));
            Assert.AreEqual(103, balance.GetSinglePair(3).First);
            Assert.AreEqual(100, balance.GetSinglePair(9).First);

            DateTime before = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
            DateTime after = new DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind.Utc);
            Assert.AreEqual(105, balance.GetTimeCost(1, 4, before), "ceiling((10 + 60) x 1.5)");
            Assert.AreEqual(15, balance.GetTimeCost(1, 1, after), "k = 0");
            Assert.AreEqual(30, balance.GetTimeCost(1, 3, after), "k = 2: (10 + 10) x 1.5");
        }

        [Test]
        public void DifficultyRisesAsTheEventApproachesTheCar()
        {
            var cases = new[] { new { d = 26, rating = 0 }, new { d = 25, rating = 1 }, new { d = 6, rating = 1 },
                                new { d = 5, rating = 2 }, new { d = -9, rating = 2 }, new { d = -10, rating = 3 } };
            foreach (var c in cases)
                Assert.AreEqual(c.rating, RaceEventDifficulty.Rate(new RaceEventData { EventRating = 500 }, 500 + c.d), "d = " + c.d);
            TwoTierFixture.Linked();
            Assert.AreEqual(1, RaceEventDifficulty.Rate(RaceEventRegistry.Instance.FindById(121), 9999), "kind C");
            var difficulty = new RaceEventDifficulty();
            Assert.AreEqual(new Color(0.7f, 0.102f, 0.102f, 1f), difficulty.GetColour(3));
            Assert.AreEqual(difficulty.NameKeys[2], difficulty.GetName(2));
        }

        [Test]
        public void TiersOpenByTheirEventAndKindCEscalatesWithTheStreak()
        {
            RaceEventTiers tiers = TwoTierFixture.Linked();
            tiers.TierSet2 = new Tier2EventSet { ValueC = 77 };
            tiers.TierSet3 = new Tier3EventSet { ValueC = 78 };
            tiers.TierSet4 = new Tier4EventSet();
            tiers.TierSet1.ValueC = 76;
            CarTierTable.Instance = null;
            CarTierTable.Create();
            var holder = new GameObject("profiles");
            PlayerProfileManager.Instance = holder.AddComponent<PlayerProfileManager>();
            try
            {
                Assert.AreEqual(0, CarTierTable.GetHighestAvailableTier(), "no profile");
                var profile = new PlayerProfile("tiers");
                profile.CreateNewData();
                PlayerProfileManager.Instance.Current = profile;
                Assert.AreEqual(0, CarTierTable.GetHighestAvailableTier(), "nothing completed");
                profile.RecordEventCompleted(78);
                Assert.AreEqual(3, CarTierTable.GetHighestAvailableTier(), "tier 3 opens alone");
                Assert.IsFalse(CarTierTable.Instance.IsTierAvailable(2));
                Assert.IsFalse(CarTierTable.Instance.IsTierAvailable(4), "the default opening event is never completed");

                BalanceSettings.Instance.Rules = JsonMapper.ToObject<RulesSettings>(
                    @"{""KindC"": {""EscalationA"": 1.5, ""EscalationB"": 2, ""EscalationC"": 3}}");
                var streaks = new[] { new { streak = 0, multiplier = 1f }, new { streak = 1, multiplier = 1.5f },
                                      new { streak = 2, multiplier = 2f }, new { streak = 3, multiplier = 3f }, new { streak = 7, multiplier = 3f } };
                foreach (var c in streaks)
                {
                    // A streak counted up to yesterday reads whole today.
                    profile.Data.DailyStreak = c.streak;
                    profile.Data.DailyUseDay = DateTime.UtcNow.AddDays(-1).DayOfYear;
                    Assert.AreEqual(c.multiplier, tiers.TierSet0.KindC.GetRewardMultiplier(), "streak " + c.streak);
                }
                Assert.AreEqual(1f, tiers.TierSet0.KindA.GetRewardMultiplier());

                foreach (int id in new[] { 1, 3, 8 })
                    profile.RecordEventCompleted(id);
                Assert.AreEqual(2, tiers.TierSet0.KindA.Groups[0].CountCompleted());
                Assert.AreEqual(3, tiers.TierSet0.KindA.CountCompleted());
            }
            finally
            {
                PlayerProfileManager.Instance = null;
                VantleEngine.Object.DestroyImmediate(holder);
                CarTierTable.Instance = null;
            }
        }

        [Test]
        public void LevelTablesGrowByTheirPercentAndStopAt999()
        {
            var levels = new PlayerLevels();
            Assert.AreEqual(1, levels.LevelForXp(5000), "before settings: level 1");
            Assert.AreEqual(0, levels.GetCumulativeXp(3));
            levels.SetSettings(new LevelSettings { LevelBaseXp = 100, LevelGrowthPercent = 10 });
            CollectionAssert.AreEqual(new[] { 0, 100, 110, 120 }, levels.XpPerLevel.GetRange(0, 4));
            CollectionAssert.AreEqual(new[] { 0, 100, 210, 330 }, levels.CumulativeXp.GetRange(0, 4));
            Assert.AreEqual(1000, levels.XpPerLevel.Count);
            var xpLevels = new[] { new { xp = 0, level = 1 }, new { xp = 99, level = 1 }, new { xp = 100, level = 2 },
                                   new { xp = 209, level = 2 }, new { xp = 210, level = 3 }, new { xp = int.MaxValue, level = 999 } };
            foreach (var c in xpLevels)
                Assert.AreEqual(c.level, levels.LevelForXp(c.xp), "xp " + c.xp);
            Assert.AreEqual(levels.GetCumulativeXp(999), levels.GetCumulativeXp(5000));
            Assert.AreEqual(0.5f, levels.GetLevelProgress(155, 2));

            levels.SetSettings(new LevelSettings { LevelBaseXp = 100, LevelGrowthPercent = 15 });
            CollectionAssert.AreEqual(new[] { 100, 115, 130, 145 }, levels.XpPerLevel.GetRange(1, 4));

            // 50000 x 10000 x 998 overflows 32 bits; the 64-bit product keeps the table rising.
            levels.SetSettings(new LevelSettings { LevelBaseXp = 50000, LevelGrowthPercent = 10000 });
            Assert.AreEqual(50000 + 50000L * 10000 * 9 / 100, levels.GetXpForLevel(10));
            for (int i = 2; i < levels.XpPerLevel.Count; i++)
                Assert.GreaterOrEqual(levels.XpPerLevel[i], levels.XpPerLevel[i - 1], "level " + i);

            Assert.AreEqual(0, PlayerLevels.GetStoredLevel(), "no profile");
            Assert.AreEqual(0, PlayerLevels.GetXp());
        }

        [Test]
        public void RaceAndUpgradeExperience()
        {
            RaceEventTiers tiers = TwoTierFixture.Linked();
            var levels = new PlayerLevels();
            levels.SetSettings(new LevelSettings { LevelBaseXp = 100, RaceXpDefault = 50, RaceXpLadder = 80, RaceXpLadderEnd = 150,
                                                   RaceXpFinalPercent = 50, BonusPercent = 10, UpgradeXpBase3 = 40, UpgradeXpPercent3 = 25 });
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            registry.FindById(2).Reward = new RaceEventReward();
            registry.FindById(6).Reward = new RaceEventReward();
            registry.FindById(21).Reward = new RaceEventReward { Extra = 250 };
            Assert.AreEqual(80f, levels.GetRaceXp(registry.FindById(2), 0, true));
            Assert.AreEqual(150f, levels.GetRaceXp(registry.FindById(6), 0, true));
            Assert.AreEqual(250f, levels.GetRaceXp(registry.FindById(21), 0, true));
            Assert.AreEqual(50f, levels.GetRaceXp(registry.FindById(8), 0, true), "no reward: the default for a non-ladder event");
            Assert.AreEqual(300f, levels.GetRaceXp(registry.FindById(21), 2, true), "two bonuses of 10 percent");
            Assert.AreEqual(150f, levels.GetRaceXp(registry.FindById(21), 2, false), "then 50 percent");
            Assert.AreEqual(0f, levels.GetRaceXp(tiers.ExtraEventA, 0, true), "no kind");
            // 40 x (1 + 20 x 0.1) x (1 + 2 x 0.25) = 180
            Assert.AreEqual(180, levels.GetUpgradeXp(3, 2, 20));
            Assert.AreEqual(0, levels.GetUpgradeXp(8, 2, 20));
        }
    }
}
