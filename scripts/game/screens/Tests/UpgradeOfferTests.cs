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
            UpgradePrompts.ForgetTierOffers();
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            RaceResults.RecordResult(null);
            SaleDiscounts.SetOverride(false, 100);
            CarListScreen.listMode = 0;
            CarListScreen.offerCar = null;
            UpgradePrompts.ForgetTierOffers();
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

        private static CarInfo Car(string key)
        {
            return CarDatabase.Instance.GetCarInfo(key);
        }

        // The shipped cars: hatch 12000 and 0, coupe 45000 and 20, supercar 180000 and 90.
        [Test]
        public void TheTierOfferTakesTheCandidateWithTheLargestPercentageTheFirstOnATie()
        {
            var cases = new[] {
                new { cars = new[] { "hatch" }, primary = 7000, secondary = 0, car = "hatch", percent = 60, what = "7000 of 12000: the next 5 above" },
                new { cars = new[] { "coupe" }, primary = 0, secondary = 15, car = "coupe", percent = 80, what = "15 of 20 gold" },
                new { cars = new[] { "hatch", "coupe" }, primary = 40000, secondary = 0, car = "hatch", percent = 90, what = "both at 90: the first" },
                new { cars = new[] { "hatch", "coupe", "supercar" }, primary = 7000, secondary = 0, car = "coupe", percent = 90, what = "the largest" },
            };
            foreach (var c in cases)
            {
                int percent;
                CarInfo chosen = UpgradePrompts.ChooseTierOffer(new List<CarInfo>(System.Array.ConvertAll(c.cars, Car)), c.primary,
                                                                c.secondary, out percent);
                Assert.IsNotNull(chosen, c.what);
                Assert.AreEqual(c.car, chosen.Key, c.what);
                Assert.AreEqual(c.percent, percent, c.what);
            }
            int none;
            Assert.IsNull(UpgradePrompts.ChooseTierOffer(new List<CarInfo>(), 7000, 0, out none));
        }

        // A won race with tier 1 open and no car of it owned: the tier's offer car (the coupe; the supercar carries no
        // offer flag) once a run, and its second button opens the car list on it at the offered percentage.
        [Test]
        public void AWonRaceWithANewTierOpenOffersACarOfItOnceAtItsPercentage()
        {
            m_Profile.Data.CompletedEventIds.Add(1007);
            // The game data's tiers and the texts load on the real clock after the cars.
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 30 &&
                 (CarTierTable.GetHighestAvailableTier() != 1 || !LocalisationManager.IsLoaded ||
                  !LocalisationManager.HasString(UpgradePrompts.TierOfferTitleKey));)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(LocalisationManager.HasString(UpgradePrompts.TierOfferTitleKey), "the texts loaded");
            Assert.AreEqual(1, CarTierTable.GetHighestAvailableTier(), "event 1007 opens tier 1");
            Assert.AreEqual(0, m_Profile.GetHighestOwnedTier());
            SetPrimary(0);
            RaceResults.RecordResult(new RaceResult { Won = false });
            Assert.IsFalse(UpgradePrompts.TryTierOffer(), "a lost race");
            RaceResults.RecordResult(new RaceResult { Won = true });
            Assert.IsTrue(UpgradePrompts.TryTierOffer());
            Assert.AreEqual(UpgradePrompts.TierOfferTitleKey, PopupManager.Shown.titleKey);
            StringAssert.Contains(LocalisationManager.GetString(Car("coupe").GetResourceNameB()), PopupManager.Shown.bodyKey);
            StringAssert.Contains("90", PopupManager.Shown.bodyKey);
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            PopupManager.Shown.button2Callback();
            Assert.AreEqual(1, CarListScreen.listMode, "the car list in its offer mode");
            Assert.AreEqual("coupe", CarListScreen.offerCar.Key);
            Assert.AreEqual(90, SaleDiscounts.GetCarPercent(Car("coupe")), "at the offered percentage");
            Assert.AreEqual(ScreenID.Screen10, navigator.GetTargetScreenID());
            navigator.PopScreen();
            PopupManager.Dismiss();
            Assert.IsFalse(UpgradePrompts.TryTierOffer(), "the same race offers once");
            RaceResults.RecordResult(new RaceResult { Won = true });
            Assert.IsFalse(UpgradePrompts.TryTierOffer(), "the tier offered once a run");

            UpgradePrompts.ForgetTierOffers();
            m_Profile.AddCarToGarage("coupe", 0);
            RaceResults.RecordResult(new RaceResult { Won = true });
            Assert.IsFalse(UpgradePrompts.TryTierOffer(), "a car of the tier owned");
        }

        // The upgrade offer waits for the guided prompts' step 12; then a content pop-up whose second button opens the
        // upgrade screen on the offered type.
        [Test]
        public void TheUpgradeOfferWaitsForStepTwelveAndOpensTheUpgradeScreenOnItsType()
        {
            GuidedPromptController prompts = GuidedPromptController.instance;
            Assert.IsNotNull(prompts, "the start has the guided prompts");
            int saved = prompts.progress;
            try
            {
                SetPrimary(1000000);
                prompts.progress = UpgradePrompts.UpgradeOfferPromptProgress - 1;
                Assert.IsFalse(UpgradePrompts.ShowUpgradeOffer(), "before step 12");
                Assert.IsNull(PopupManager.Shown);
                prompts.progress = UpgradePrompts.UpgradeOfferPromptProgress;
                Assert.IsTrue(UpgradePrompts.ShowUpgradeOffer());
                PopupData shown = PopupManager.Shown;
                Assert.AreEqual(UpgradePrompts.UpgradeOfferTitleKey, shown.titleKey);
                Assert.IsNotNull(shown.image, "a content pop-up");
                int type = (int)UpgradePrompts.BestPrimary.Type;
                GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
                shown.button2Callback();
                Assert.AreEqual(type, CarUpgradesScreen.lastUpgradeType);
                Assert.AreEqual(ScreenID.Screen14, navigator.GetTargetScreenID());
                navigator.PopScreen();
                PopupManager.Dismiss();
                Assert.IsFalse(UpgradePrompts.ShowUpgradeOffer(), "nothing dearer than the one offered");
            }
            finally
            {
                prompts.progress = saved;
            }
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
