using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The garage's and the upgrade screen's standing prompts on a new career in the player's start on the shipped
    // bundle: the tyre hint, the sign-in offer, the advice on the cheapest payable upgrade, the car offer after a
    // won offer event and the race-count prompt; each answers whether its pop-up was shown.
    [TestFixture, Property("Label", "race-result")]
    public class UpgradeAdviceTests
    {
        private TestCareer m_Career;
        private PlayerProfile m_Profile;
        private RaceEventData m_PreviousEvent;
        private SocialLoginManager m_PreviousLogin;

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
            m_Career = TestCareer.Begin("advice");
            m_Profile = m_Career.Profile;
            m_Profile.EnsureStarterCar();
            PlayerProfileManager.Instance.Current = m_Profile;
            m_PreviousEvent = RaceSetup.GetInstance().Event;
            m_PreviousLogin = SocialLoginManager.Instance;
            SocialLoginManager.Instance = null;
            UpgradeAdvice.carOfferShown = false;
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            SocialLoginManager.Instance = m_PreviousLogin;
            RaceSetup.GetInstance().Event = m_PreviousEvent;
            RaceResults.SetCurrent(null);
            CarListScreen.listMode = 0;
            CarListScreen.offerCar = null;
            UpgradeAdvice.carOfferShown = false;
            UpgradeAdvice.OfferedCar = null;
            m_Career.EndProfile();
            m_Career.EndAccount();
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private static bool Shown(string titleKey)
        {
            return PopupManager.IsShowing() && PopupManager.Shown.titleKey == titleKey;
        }

        private static void BlockWithAGuidedPopup()
        {
            Assert.IsTrue(PopupManager.ShowOneButtonPopup("GUIDED", "GUIDED", false, null, "TEXT_BUTTON_OK", 1,
                                                          PopupData.DefaultPopupId));
        }

        private void SetBalances(int primary, int secondary)
        {
            m_Profile.Data.PrimaryEarned = primary;
            m_Profile.Data.PrimarySpent = 0;
            m_Profile.Data.SecondaryEarned = secondary;
            m_Profile.Data.SecondarySpent = 0;
            Assert.AreEqual(primary, m_Profile.GetPrimaryCurrencyBalance());
            Assert.AreEqual(secondary, m_Profile.GetSecondaryCurrencyBalance());
        }

        private CarGarageInstance Car()
        {
            CarGarageInstance car = m_Profile.GetOrCreateGarageCar();
            Assert.IsTrue(m_Profile.Data.Garage.Contains(car), "the starter car is in the garage");
            return car;
        }

        [Test]
        public void TheTyreHintShowsWhenHalfTheEngineAndTurboStandTwoAboveTheTyres()
        {
            var cases = new[] {
                // fitted engine, fitted turbo, owned tyres -> shown
                new { engine = 0, turbo = 0, tyres = 0, shown = false },
                new { engine = 2, turbo = 1, tyres = 0, shown = true },   // 3 / 2 rounded up is 2
                new { engine = 1, turbo = 1, tyres = 0, shown = false },
                new { engine = 2, turbo = 2, tyres = 1, shown = false },
                new { engine = 3, turbo = 2, tyres = 1, shown = true },
            };
            CarGarageInstance car = Car();
            foreach (var c in cases)
            {
                car.Upgrades[0].FittedLevel = c.engine;
                car.Upgrades[1].FittedLevel = c.turbo;
                car.Upgrades[5].OwnedLevel = c.tyres;
                Assert.AreEqual(c.shown, UpgradeAdvice.ShowIfUnbalanced(), c.engine + "/" + c.turbo + "/" + c.tyres);
                Assert.AreEqual(c.shown, Shown(UpgradePrompts.LevelHintTitleKey));
                if (c.shown)
                    Assert.IsNotNull(PopupManager.Shown.image, "a content pop-up");
                PopupManager.Dismiss();
            }
            BlockWithAGuidedPopup();
            Assert.IsFalse(UpgradeAdvice.ShowIfUnbalanced(), "refused under a guided step's pop-up");
        }

        [Test]
        public void TheSignInOfferWaitsForTenRacesSinceTheLastAndRunsItsCallbackOnTheSecondButton()
        {
            int accepted = 0;
            m_Profile.Data.RacesRun = 9;
            Assert.IsTrue(m_Profile.Data.SocialRewardPending);
            Assert.IsFalse(UpgradeAdvice.TryOfferSignIn(() => accepted++), "nine races");
            m_Profile.Data.RacesRun = 10;
            Assert.IsTrue(UpgradeAdvice.TryOfferSignIn(() => accepted++));
            Assert.IsTrue(Shown(UpgradeAdvice.SignInTitleKey));
            Assert.AreEqual(10, m_Profile.Data.SignInRewardShownRaces);
            PopupManager.Shown.button2Callback();
            Assert.AreEqual(1, accepted);
            PopupManager.Dismiss();
            Assert.IsFalse(UpgradeAdvice.TryOfferSignIn(() => accepted++), "just made");

            m_Profile.Data.RacesRun = 25;
            BlockWithAGuidedPopup();
            Assert.IsFalse(UpgradeAdvice.TryOfferSignIn(() => accepted++), "refused: not counted as made");
            Assert.AreEqual(10, m_Profile.Data.SignInRewardShownRaces);
            PopupManager.Dismiss();
            SocialLoginManager.Instance = new SocialLoginManager { IsSignedIn = true };
            Assert.IsFalse(UpgradeAdvice.TryOfferSignIn(() => accepted++), "signed in");
            SocialLoginManager.Instance = null;
            m_Profile.Data.SocialRewardPending = false;
            Assert.IsFalse(UpgradeAdvice.TryOfferSignIn(() => accepted++), "the reward was claimed");
        }

        [Test]
        public void TheAdviceNamesTheCheapestNextUpgradeThePlayerCanPayCashFirst()
        {
            CarGarageInstance car = Car();
            // Next upgrades: engine level 2, nitrous level 3, body level 1; every other type bought out.
            int[] owned = { 2, 5, 5, 3, 1, 5, 5 };
            for (int t = 0; t < owned.Length; t++)
                car.Upgrades[t].OwnedLevel = owned[t];
            UpgradeAdvice.FindCheapestUpgrades();
            Assert.IsNotNull(UpgradeAdvice.CheapestPrimary);
            Assert.AreEqual(eUpgradeType.Body, UpgradeAdvice.CheapestPrimary.Type);
            Assert.AreEqual(1, UpgradeAdvice.CheapestPrimary.Level, "the next level of its type");
            Assert.AreSame(UpgradeAdvice.CheapestPrimary, UpgradeAdvice.CheapestSecondary);
            int cash = UpgradeAdvice.CheapestPrimary.GetAssetEntryValueA();
            int gold = UpgradeAdvice.CheapestSecondary.GetAssetEntryValueB();

            SetBalances(cash - 1, 0);
            Assert.IsFalse(UpgradeAdvice.TryShowAffordableUpgrade(), "one short of the cash, no gold");
            SetBalances(cash, 0);
            Assert.IsTrue(UpgradeAdvice.TryShowAffordableUpgrade());
            Assert.IsTrue(Shown(UpgradeAdvice.UpgradeTitleKey));
            StringAssert.Contains(LocalisationManager.GetString("UPGRADE_TYPE_BODY"), PopupManager.Shown.bodyKey);

            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            PopupManager.Shown.button2Callback();
            Assert.AreEqual((int)eUpgradeType.Body, CarUpgradesScreen.lastUpgradeType);
            Assert.AreEqual(ScreenID.Screen14, navigator.GetTargetScreenID(), "the upgrade screen is pushed");
            navigator.PopScreen();
            PopupManager.Dismiss();

            // Paid with gold when the cash does not reach.
            SetBalances(cash - 1, gold - 1);
            Assert.IsFalse(UpgradeAdvice.TryShowAffordableUpgrade(), "one short of either");
            SetBalances(cash - 1, gold);
            Assert.IsTrue(UpgradeAdvice.TryShowAffordableUpgrade());
            PopupManager.Dismiss();

            for (int t = 0; t < owned.Length; t++)
                car.Upgrades[t].OwnedLevel = CarUpgradeData.LevelsPerType;
            Assert.IsFalse(UpgradeAdvice.TryShowAffordableUpgrade(), "every upgrade bought");
            Assert.IsNull(UpgradeAdvice.CheapestPrimary);
            Assert.IsNull(UpgradeAdvice.CheapestSecondary);
        }

        [Test]
        public void ACarIsOfferedOnceAfterAWonOfferEventUntilAnotherEventIsRaced()
        {
            AssetDatabaseClient client = AssetDatabaseClient.Instance;
            Assert.IsNotNull(client, "the start has the asset database");
            JsonTree.JsonDict hatch;
            Assert.IsTrue(client.Database.TryGetEntry("hatch", out hatch));
            string cash = hatch.GetValue(CarInfo.PriceKeyA);
            RaceSetup setup = RaceSetup.GetInstance();
            var offerEvent = new RaceEventData { Id = UpgradeAdvice.CarOfferEventIds[0] };
            var otherEvent = new RaceEventData { Id = 1001 };
            try
            {
                setup.Event = offerEvent;
                RaceResults.SetCurrent(new RaceResult { Won = true });
                Assert.IsFalse(UpgradeAdvice.TryOfferCar(), "every shipped car costs cash");
                hatch.SetValue(CarInfo.PriceKeyA, "0");
                Assert.IsTrue(UpgradeAdvice.TryOfferCar());
                Assert.IsTrue(Shown(UpgradeAdvice.CarTitleKey));
                Assert.AreEqual("hatch", UpgradeAdvice.OfferedCar.Key, "the one car of an open tier, not owned");
                GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
                PopupManager.Shown.button2Callback();
                Assert.AreEqual(1, CarListScreen.listMode, "the car list in its offer mode");
                Assert.AreSame(UpgradeAdvice.OfferedCar, CarListScreen.offerCar);
                Assert.AreEqual(ScreenID.Screen10, navigator.GetTargetScreenID());
                navigator.PopScreen();
                PopupManager.Dismiss();
                Assert.IsFalse(UpgradeAdvice.TryOfferCar(), "offered once");

                setup.Event = otherEvent;
                Assert.IsFalse(UpgradeAdvice.TryOfferCar(), "another event offers nothing");
                setup.Event = offerEvent;
                RaceResults.SetCurrent(new RaceResult { Won = false });
                Assert.IsFalse(UpgradeAdvice.TryOfferCar(), "a lost race");
                RaceResults.SetCurrent(new RaceResult { Won = true });
                Assert.IsTrue(UpgradeAdvice.TryOfferCar(), "after another event, again");
                PopupManager.Dismiss();

                UpgradeAdvice.carOfferShown = false;
                m_Profile.AddCarToGarage("hatch", 0);
                Assert.IsFalse(UpgradeAdvice.TryOfferCar(), "an owned car is not offered");
            }
            finally
            {
                hatch.SetValue(CarInfo.PriceKeyA, cash);
            }
        }

        [Test]
        public void TheRaceCountPromptComesAfterFifteenRacesSinceTheLast()
        {
            m_Profile.Data.PromptGateFlag = true;
            m_Profile.Data.OptionFlagA = true;
            m_Profile.Data.Energy = 0;
            m_Profile.Data.PromptGateRaces = 20;
            m_Profile.Data.RacesRun = 34;
            Assert.IsFalse(UpgradeAdvice.TryPeriodicPrompt(), "fourteen races");
            m_Profile.Data.RacesRun = 35;
            Assert.IsTrue(UpgradeAdvice.TryPeriodicPrompt());
            Assert.IsTrue(Shown(UpgradePrompts.RaceCountTitleKey));
            Assert.AreEqual(35, m_Profile.Data.PromptGateRaces);
            PopupManager.Dismiss();
            m_Profile.Data.RacesRun = 60;
            Assert.IsFalse(UpgradeAdvice.TryPeriodicPrompt(), "its gate stays shut until it opens again");
        }
    }
}
