using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameCareer.Tests
{
    [TestFixture, Property("Label", "career-record")]
    public class CareerRecordTests
    {
        private CareerWorld world;

        [SetUp]
        public void Start()
        {
            world = new CareerWorld();
        }

        [TearDown]
        public void Stop()
        {
            world.Dispose();
        }

        [Test]
        public void ANewRecordHoldsTheStartValuesAndItsDatesLieApartAsTheTableSays()
        {
            DateTime before = DateTime.UtcNow;
            PlayerProfileData data = CareerWorld.NewProfile("fresh").Data;
            DateTime after = DateTime.UtcNow;
            var values = new Dictionary<string, object> {
                { "Level", 1 }, { "Energy", 10 }, { "ComebackRaceCount", 10 }, { "ScreenScale", 100f }, { "ScreenValueA", -1 },
                { "SpecialOfferActive", true }, { "OptionFlagA", true }, { "PromptGateFlag", true }, { "HasBoughtCar", false },
                { "CurrentCarKey", PlayerProfileData.StarterCarKey }, { "LadderProgressText", "" }, { "SpecialOfferKey", "" },
                { "WrittenByCurrentFormat", false }, { "SaveVersion", null }, { "ProfileId", null }, { "AllowanceWindowStartE", default(DateTime) },
                { "SavedDateA", default(DateTime) }, { "LastSavedAt", default(DateTime) }, { "TierTextA3", PlayerProfileData.UnsetMarker },
                { "TierTextB0", PlayerProfileData.UnsetMarker }, { "PrimaryEarned", 0 }, { "DailyStreak", 0 }
            };
            foreach (KeyValuePair<string, object> value in values)
                Assert.AreEqual(value.Value, typeof(PlayerProfileData).GetField(value.Key).GetValue(data), value.Key);
            Assert.AreEqual(0, data.Garage.Count);
            Assert.AreEqual(42, data.AchievementProgress.Count);
            Assert.AreEqual(41, (int)data.AchievementProgress[41].Id);
            Assert.AreEqual(13, data.LeaderboardScores.Count);
            Assert.AreEqual(12, (int)data.LeaderboardScores[12].Leaderboard);
            Assert.AreEqual(127, typeof(PlayerProfileData).GetFields(System.Reflection.BindingFlags.Public | System.Reflection.BindingFlags.Instance).Length);

            Assert.AreEqual(128700.0, (data.LoadCheckDateB - data.LoadCheckDateA).TotalSeconds, 1.0);
            Assert.AreEqual(3.0, (data.ComebackDueDate - data.LoadCheckDateB).TotalDays, 1e-4);
            Assert.AreEqual(100.0, (data.ComebackDate - data.LoadCheckDateB).TotalDays, 1e-4);
            foreach (DateTime now in new[] { data.EnergyStampedAt, data.AdWindowStart, data.StoreDate, data.AllowanceWindowStartD, data.SavedDateB })
                Assert.That(now >= before && now <= after, "stamped now: " + now);
        }

        [Test]
        public void TheConstructorAloneLeavesTheCarAbsentAndTheListsEmpty()
        {
            var data = new PlayerProfileData();
            Assert.IsNull(data.CurrentCarKey);
            Assert.AreEqual(10, data.Energy);
            Assert.AreEqual(1, data.Level);
            Assert.AreEqual(0, data.AchievementProgress.Count, "the game-services records come with the defaults");
            Assert.AreEqual(default(DateTime), data.EnergyStampedAt);
            Assert.AreEqual(default(DateTime), data.LoadCheckDateB);
            Assert.AreNotEqual(default(DateTime), data.LoadCheckDateC);
            Assert.IsFalse(data.SpecialOfferActive, "set by the defaults only");
        }

        [Test]
        public void TierSlotsOutsideZeroToFourReadTheirFallbackAndWriteNothing()
        {
            PlayerProfile profile = world.Profile;
            profile.SetTierTextA(4, "coupe");
            profile.SetTierTextB(-1, "maker");
            profile.SetTierSpecialState(0, 2);
            profile.SetTierSpecialState(5, 1);
            Assert.AreEqual("coupe", profile.GetTierTextA(4));
            Assert.AreEqual(PlayerProfileData.UnsetMarker, profile.GetTierTextA(5));
            for (int tier = 0; tier < 5; tier++)
                Assert.AreEqual(PlayerProfileData.UnsetMarker, profile.GetTierTextB(tier), "tier " + tier);
            Assert.AreEqual(2, profile.GetTierSpecialState(7), "tier 7 reads tier 0");
            Assert.AreEqual(0, profile.GetTierSpecialState(4));
            Assert.AreEqual(0, profile.GetCompletedEventsInTier(5));
            Assert.AreEqual(1, world.Errors.Count, "one error line for the tier that does not exist");
        }

        [Test]
        public void TheTextFormEndsWithTheSecondCarLineAndTheArrivalCount()
        {
            PlayerProfile profile = world.Profile;
            string text = profile.Data.ToString();
            StringAssert.StartsWith("Career record\n", text);
            StringAssert.EndsWith("\nCurrent car key: starter\nPending arrivals: 0\n", text);
            StringAssert.Contains("Current car: starter\n\n", text);
            StringAssert.StartsWith("Profile career: Career record\n", profile.ToString());

            profile.EnsureStarterCar();
            profile.Data.PendingArrivals.Add(new Arrival { Kind = Arrival.CarKind, CarId = "hatch", ArrivalTime = new DateTime(2030, 1, 2, 3, 4, 5) });
            profile.Data.PendingArrivals.Add(new Arrival { Kind = Arrival.UpgradeKind, CarId = "starter" });
            text = profile.Data.ToString();
            StringAssert.Contains("Garage car: starter\n", text);
            StringAssert.EndsWith("Pending arrivals: 2\nCar hatch arrives at 01/02/2030 03:04:05.\n", text);
        }

        [Test]
        public void SpecialOfferSlotAndPromptTestGoTogether()
        {
            PlayerProfile profile = world.Profile;
            var time = new DateTime(2031, 5, 6, 0, 0, 0, DateTimeKind.Utc);
            profile.SetSpecialOffer(time, 1055, "Rival", false);
            DateTime t;
            int number;
            string key;
            bool active;
            profile.GetSpecialOffer(out t, out number, out key, out active);
            Assert.AreEqual(new object[] { time, 1055, "Rival", false }, new object[] { t, number, key, active });
            Assert.IsFalse(profile.HasCompletedPromptOrFlag());
            profile.Data.PromptFlagA = true;
            Assert.IsTrue(profile.HasCompletedPromptOrFlag());
            profile.Data.PromptFlagA = false;
            profile.Data.CompletedPromptIds.Add(10521);
            Assert.IsTrue(profile.HasCompletedPromptOrFlag());
        }
    }
}
