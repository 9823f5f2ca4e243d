using System;
using NUnit.Framework;

namespace GameCareer.Tests
{
    [TestFixture, Property("Label", "career-record")]
    public class CurrencyTests
    {
        private CareerWorld world;
        private PlayerProfile profile;

        [SetUp]
        public void Start()
        {
            world = new CareerWorld();
            profile = world.Profile;
        }

        [TearDown]
        public void Stop()
        {
            world.Dispose();
        }

        [Test]
        public void BalancesAddTheGrantsAndNeverReadBelowZeroOrPastTheLargestInt()
        {
            var cases = new[] {
                new { granted = 100, earned = 50, spent = 200, balance = 0 },
                new { granted = 100, earned = 110, spent = 200, balance = 10 },
                new { granted = int.MaxValue, earned = int.MaxValue, spent = 0, balance = int.MaxValue },
                new { granted = int.MaxValue, earned = 5, spent = 10, balance = int.MaxValue - 5 },
                new { granted = 0, earned = 0, spent = int.MaxValue, balance = 0 },
            };
            foreach (var c in cases)
            {
                string what = c.granted + " + " + c.earned + " - " + c.spent;
                world.Account.GrantedPrimaryCurrency = world.Account.GrantedSecondaryCurrency = c.granted;
                profile.Data.PrimaryEarned = profile.Data.SecondaryEarned = c.earned;
                profile.Data.PrimarySpent = profile.Data.SecondarySpent = c.spent;
                Assert.AreEqual(c.balance, profile.GetPrimaryCurrencyBalance(), what);
                Assert.AreEqual(c.balance, profile.GetSecondaryCurrencyBalance(), what);
            }

            world.Account.GrantedPrimaryCurrency = 100;
            profile.Data.PrimaryEarned = 50;
            profile.Data.PrimarySpent = 0;
            profile.SpendPrimaryCurrency(200);
            Assert.AreEqual(0, profile.GetPrimaryCurrencyBalance());
            Assert.AreEqual(200, profile.Data.PrimarySpent, "the spent total keeps the full amount");
            profile.AddPrimaryCurrencyEarned(60);
            Assert.AreEqual(10, profile.GetPrimaryCurrencyBalance());
        }

        [Test]
        public void SpendsOfNothingOrLessChangeNoTotal()
        {
            profile.SpendSecondaryCurrency(-5);
            profile.SpendSecondaryCurrency(0);
            profile.SpendPrimaryCurrency(-1);
            Assert.AreEqual(0, profile.Data.SecondarySpent);
            Assert.AreEqual(0, profile.Data.PrimarySpent);
            profile.AddSecondaryCurrencyEarned(-7);
            Assert.AreEqual(-7, profile.Data.SecondaryEarned, "earning takes any sign");
        }

        [Test]
        public void WithoutAnAccountTheCountersReadTheirRestValuesAndChangesAreIgnored()
        {
            world.Accounts.SetCurrentAccount(null);
            profile.Data.PrimaryEarned = 500;
            profile.Data.Level = 0;
            profile.Data.Energy = 4;
            Assert.AreEqual(0, profile.GetPrimaryCurrencyBalance());
            profile.AddPrimaryCurrencyEarned(5);
            Assert.AreEqual(505, profile.Data.PrimaryEarned, "earning does not ask for the account");
            Assert.AreEqual(1, profile.GetLevel());
            Assert.AreEqual(0, profile.Data.Level, "read as 1, stored as it was");
            Assert.AreEqual(0, profile.GetEnergy());
            Assert.IsFalse(profile.TrySpendEnergy(1));
            profile.AddEnergy(3);
            profile.AddExperience(40);
            profile.IncrementLevel();
            profile.StampEnergyTime();
            Assert.AreEqual(4, profile.Data.Energy);
            Assert.AreEqual(0, profile.Data.Experience);
            Assert.AreEqual(0, profile.GetExperience());
            Assert.AreEqual(DateTime.MinValue, profile.GetEnergyStampedAt());

            DestroyTheAccountManager();
            Assert.AreEqual(0, profile.GetSecondaryCurrencyBalance(), "a destroyed manager is no account");
        }

        private void DestroyTheAccountManager()
        {
            world.Accounts.SetCurrentAccount(world.Account);
            profile.Data.SecondaryEarned = 50;
            VantleEngine.Object.DestroyImmediate(world.Accounts);
        }

        [Test]
        public void EnergyLevelAndExperienceFollowTheAccount()
        {
            profile.Data.Energy = 3;
            Assert.IsTrue(profile.TrySpendEnergy(3));
            Assert.AreEqual(0, profile.GetEnergy());
            profile.Data.Energy = 3;
            Assert.IsFalse(profile.TrySpendEnergy(4));
            Assert.AreEqual(3, profile.GetEnergy());
            profile.AddEnergy(20);
            Assert.AreEqual(23, profile.GetEnergy(), "no upper bound here");

            profile.Data.Level = 0;
            Assert.AreEqual(1, profile.GetLevel());
            Assert.AreEqual(1, profile.Data.Level, "a stored 0 is stored back as 1");
            profile.IncrementLevel();
            Assert.AreEqual(2, profile.GetLevel());

            DateTime before = DateTime.UtcNow;
            profile.StampEnergyTime();
            Assert.That(profile.GetEnergyStampedAt() >= before);
        }

        [Test]
        public void TheLevelUpRewardOfTwoLevelsFromLevelFourIs2900()
        {
            var levels = new PlayerLevels();
            levels.SetSettings(new LevelSettings { LevelBaseXp = 100, LevelGrowthPercent = 10, LevelRewardBase = 1000, LevelRewardPercent = 10 });
            profile.Data.Level = 4;
            profile.AddExperience(600);
            Assert.AreEqual(6, levels.GetComputedLevel());
            Assert.AreEqual(2900, levels.GetLevelUpReward(), "1000 x 1.4 + 1000 x 1.5");
            int reward;
            levels.ApplyLevelUps(out reward);
            Assert.AreEqual(2900, reward);
            Assert.AreEqual(2900, profile.Data.SecondaryEarned);
            Assert.AreEqual(6, profile.GetLevel());
        }

        [Test]
        public void TimeCostsSwitchRuleWithTheRecordsLoadCheckDate()
        {
            BalanceSettings balance = BalanceSettings.Instance;
            RulesSettings saved = balance.Rules;
            try
            {
                balance.Rules = JsonTree.JsonMapper.ToObject<RulesSettings>(
                    @"{""TimeCostBase"": 10, ""TimeCostStep"": 5, ""TimeCostTierFactor"": [1, 1.5, 2, 2.5, 3], ""TimeCostSwitchDate"": 946684800}");
                profile.Data.LoadCheckDateB = new DateTime(1999, 12, 31, 0, 0, 0, DateTimeKind.Utc);
                Assert.AreEqual(105, balance.GetTimeCost(1, 4), "a career begun before the switch date");
                profile.Data.LoadCheckDateB = new DateTime(2000, 1, 2, 0, 0, 0, DateTimeKind.Utc);
                Assert.AreEqual(15, balance.GetTimeCost(1, 1));
                Assert.AreEqual(30, balance.GetTimeCost(1, 3));
            }
            finally
            {
                balance.Rules = saved;
            }
        }
    }
}
