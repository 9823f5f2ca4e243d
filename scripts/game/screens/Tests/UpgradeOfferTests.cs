using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameScreens.Tests
{
    // The dearest affordable next-level upgrade of the current car kept for the upgrade offer, on a new career in
    // the player's start on the shipped bundle: it only ever moves to a dearer upgrade.
    [TestFixture, Property("Label", "career-rewards")]
    public class UpgradeOfferTests
    {
        private TestCareer m_Career;
        private PlayerProfile m_Profile;

        [TestFixtureSetUp]
        public void SettleTheStart()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && (GameScreenNavigator.GetInstance() == null || CarDatabase.Instance == null ||
                                                     !CarDatabase.Instance.IsLoaded);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            VantleHost.Probe.RunFrames(10, 0.02f);
            Assert.IsTrue(CarDatabase.Instance != null && CarDatabase.Instance.IsLoaded, "the start loaded the cars");
        }

        [SetUp]
        public void Start()
        {
            PopupManager.Dismiss();
            m_Career = TestCareer.Begin("upgrade-offer");
            m_Profile = m_Career.Profile;
            m_Profile.EnsureStarterCar();
            PlayerProfileManager.Instance.Current = m_Profile;
            UpgradePrompts.BestPrimary = null;
        }

        [TearDown]
        public void Finish()
        {
            UpgradePrompts.BestPrimary = null;
            m_Career.EndProfile();
            m_Career.EndAccount();
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private void SetPrimary(int primary)
        {
            m_Profile.Data.PrimaryEarned = primary;
            m_Profile.Data.PrimarySpent = 0;
            Assert.AreEqual(primary, m_Profile.GetPrimaryCurrencyBalance());
        }

        // The next-level upgrades of the current car with a primary price, cheapest first.
        private List<CarUpgradeData> NextLevel()
        {
            var next = new List<CarUpgradeData>();
            foreach (CarUpgradeData u in CarDatabase.Instance.GetAllUpgrades(m_Profile.Data.CurrentCarKey))
                if (u.Level == m_Profile.GetOwnedLevel((int)u.Type) && u.GetAssetEntryValueA() >= 1)
                    next.Add(u);
            next.Sort((a, b) => a.GetAssetEntryValueA().CompareTo(b.GetAssetEntryValueA()));
            return next;
        }

        [Test]
        public void TheKeptUpgradeOnlyMovesToADearerOne()
        {
            // One type two levels on, so that its next level is dearer than the others' first.
            m_Profile.FindGarageCar(m_Profile.Data.CurrentCarKey).Upgrades[0].OwnedLevel = 2;
            List<CarUpgradeData> next = NextLevel();
            Assert.GreaterOrEqual(next.Count, 2, "next-level upgrades of the starter");
            int cheap = next[0].GetAssetEntryValueA(), dear = next[next.Count - 1].GetAssetEntryValueA();
            Assert.Less(cheap, dear);

            SetPrimary(cheap);
            UpgradePrompts.FindBestAffordableUpgrade();
            Assert.IsNull(UpgradePrompts.BestPrimary, "a price equal to the balance is not below it");

            SetPrimary(dear + 1);
            UpgradePrompts.FindBestAffordableUpgrade();
            Assert.AreEqual(dear, UpgradePrompts.BestPrimary.GetAssetEntryValueA(), "the dearest below the balance");

            SetPrimary(cheap + 1);
            UpgradePrompts.FindBestAffordableUpgrade();
            Assert.AreEqual(dear, UpgradePrompts.BestPrimary.GetAssetEntryValueA(), "a poorer player keeps the dearer one");
        }
    }
}
