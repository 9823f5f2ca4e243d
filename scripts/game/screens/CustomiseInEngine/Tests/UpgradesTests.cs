using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.CustomiseTests
{
    [TestFixture, Property("Label", "menu-customise")]
    public class UpgradesTests : CustomiseFixture
    {
        [TearDown]
        public void ForgetStatics()
        {
            CarUpgradesScreen.lastUpgradeType = 8;
            CarUpgradesScreen.openedForDelivery = false;
        }

        private void Levels(int type, int owned, int fitted)
        {
            car.Upgrades[type].OwnedLevel = owned;
            car.Upgrades[type].FittedLevel = fitted;
        }

        private CarUpgradesScreen Open(int type)
        {
            CarUpgradesScreen.lastUpgradeType = type;
            return Screen<CarUpgradesScreen>(14);
        }

        private static void Select(CarUpgradesScreen screen, int level)
        {
            screen.GetLevelSelector().SetIndex(level);
            screen.Refresh();
        }

        private static PurchaseOptions Bar(CarUpgradesScreen screen)
        {
            PurchaseOptions bar = screen.GetActionBar();
            Assert.IsNotNull(bar, "the screen makes its action bar");
            return bar;
        }

        private static bool Shown(Component part)
        {
            return part != null && part.gameObject.active;
        }

        private CarUpgradeData Upgrade(int type, int level)
        {
            return database.GetUpgrade("starter", (eUpgradeType)type, level);
        }

        private static void Confirm()
        {
            PopupData shown = PopupManager.Shown;
            Assert.IsNotNull(shown, "a confirmation pop-up");
            Assert.IsNotNull(shown.button2Callback, "its second button confirms");
            PopupManager.Dismiss();
            shown.button2Callback();
        }

        [Test]
        public void TheTabShowsTheNextLevelToBuyOrTheDeliveredOneNeverPastFive()
        {
            var cases = new[] {
                new { owned = 2, fitted = 2, delivery = false, shown = 3 },
                new { owned = 2, fitted = 1, delivery = false, shown = 2 },
                new { owned = 2, fitted = 2, delivery = true, shown = 2 },
                new { owned = 0, fitted = 0, delivery = false, shown = 1 },
                new { owned = 5, fitted = 5, delivery = false, shown = 5 },
            };
            foreach (var c in cases)
            {
                Levels(2, c.owned, c.fitted);
                CarUpgradesScreen.openedForDelivery = c.delivery;
                CarUpgradesScreen screen = Open(2);
                string name = "owned " + c.owned + ", fitted " + c.fitted + (c.delivery ? ", after a delivery" : "");
                Assert.AreEqual(2, screen.GetSelectedUpgradeType(), name);
                Assert.AreEqual(c.shown, screen.GetSelectedLevel(), name);
                Object.DestroyImmediate(screen.gameObject);
            }
        }

        [Test]
        public void TheFirstOpeningAsksForTabEightAndOpensOnTheFirstTab()
        {
            CarUpgradesScreen screen = Open(8);
            Assert.AreEqual(7, screen.GetTabGroup().GetCount(), "a tab per upgrade type");
            Assert.AreEqual(0, screen.GetSelectedUpgradeType(), "no tab eight: the engine's, the first");
            Assert.AreEqual(0, CarUpgradesScreen.lastUpgradeType, "remembered");
        }

        [Test]
        public void TheSelectionStateAndActionBarFollowOwnedFittedNextLockedAndDelivering()
        {
            Levels(0, 2, 1);
            CarUpgradesScreen screen = Open(0);
            PurchaseOptions bar = Bar(screen);
            var cases = new[] {
                new { level = 0, state = 1, prices = false, locked = false },
                new { level = 1, state = 0, prices = false, locked = false },
                new { level = 2, state = 1, prices = false, locked = false },
                new { level = 3, state = 2, prices = true, locked = false },
                new { level = 4, state = 0, prices = false, locked = true },
                new { level = 5, state = 0, prices = false, locked = true },
            };
            string lockedTitle = LocalisationManager.GetString(CarUpgradesScreen.LockedTitleKey).ToUpper();
            foreach (var c in cases)
            {
                Select(screen, c.level);
                string name = "level " + c.level;
                Assert.AreEqual(c.state, screen.state, name);
                Assert.AreEqual(c.prices, Shown(bar.primaryPriceText) || Shown(bar.secondaryPriceText), name + ": prices");
                Assert.AreEqual(c.locked, screen.titleText.Text == lockedTitle, name + ": the locked title");
                if (c.locked)
                    Assert.AreEqual(LocalisationManager.GetString(CarUpgradesScreen.LockedMessageKey).ToUpper(), bar.captionText.Text);
            }
            Select(screen, 3);
            CarUpgradeData next = Upgrade(0, 3);
            Assert.AreEqual(UIUtils.FormatCloseBrace(next.GetAssetEntryValueA()), bar.primaryPriceText.Text, "the level's primary price");
            Assert.AreEqual(UIUtils.FormatOpenBrace(next.GetAssetEntryValueB()), bar.secondaryPriceText.Text, "and its secondary price");
            StringAssert.Contains(LocalisationManager.GetString("UPGRADE_TYPE_ENGINE"), screen.headingText.Text);
            StringAssert.EndsWith(string.Format(LocalisationManager.GetString(CarUpgradesScreen.LevelPatternKey), 1).ToUpper(),
                                  screen.headingText.Text, "the fitted level in the heading");

            arrivals.Schedule(new Arrival { Kind = Arrival.UpgradeKind, CarId = "starter", UpgradeType = 0, DelaySeconds = 300f });
            Select(screen, 3);
            Assert.AreEqual(3, screen.state, "a pending delivery");
            Assert.IsTrue(screen.deliveryWatch);
            StringAssert.StartsWith(LocalisationManager.GetString(CarUpgradesScreen.CountdownKey), screen.GetActionText());
        }

        [Test]
        public void LevelZeroIsAlwaysOwnedAndFitsWithoutAPrice()
        {
            Levels(4, 1, 1);
            CarUpgradesScreen screen = Open(4);
            Select(screen, 0);
            Assert.AreEqual(1, screen.state, "owned, not fitted");
            Assert.IsFalse(Shown(Bar(screen).primaryPriceText) || Shown(Bar(screen).secondaryPriceText), "no price");
            screen.OnActionButton();
            Assert.AreEqual(0, car.Upgrades[4].FittedLevel, "stock fitted");
            Assert.AreEqual(1, car.Upgrades[4].OwnedLevel, "the owned level stays");
            Assert.AreEqual(0, screen.state, "fitted now");
        }

        [Test]
        public void LevelFourWithThePrimaryCurrencyIsDeliveredLaterAndLoggedAtOnce()
        {
            Levels(1, 3, 3);
            Funds(100000, 0);
            CarUpgradesScreen screen = Open(1);
            Assert.AreEqual(4, screen.GetSelectedLevel());
            int price = Upgrade(1, 4).GetAssetEntryValueA();
            screen.OnPrimaryPriceButton();
            Confirm();
            Assert.AreEqual(100000 - price, profile.GetPrimaryCurrencyBalance(), "paid");
            Assert.AreEqual(3, car.Upgrades[1].OwnedLevel, "not installed yet");
            Assert.AreEqual(3, car.Upgrades[1].FittedLevel);
            Arrival arrival = arrivals.FindUpgradeArrival("starter", 1);
            Assert.IsNotNull(arrival, "a delivery");
            Assert.AreEqual(GameTuning.GetUpgradeDeliveryMinutes((int)car.Tier) * 60f, arrival.DelaySeconds);
            Assert.AreEqual(3, screen.state, "the screen shows it coming");
            Assert.AreEqual(1, Events(5).Count, "event 5 at once");
            Assert.IsNotNull(PopupManager.Shown, "the speed-up offer");
        }

        [Test]
        public void LevelFourWithTheSecondaryCurrencyIsFittedAtOnceAndTheSelectionMovesOn()
        {
            Levels(1, 3, 3);
            Funds(0, 1000);
            CarUpgradesScreen screen = Open(1);
            screen.hintShown = true; // no advice pop-up between the two purchases
            int price = Upgrade(1, 4).GetAssetEntryValueB();
            screen.OnSecondaryPriceButton();
            Confirm();
            Assert.AreEqual(1000 - price, profile.GetSecondaryCurrencyBalance());
            Assert.AreEqual(4, car.Upgrades[1].OwnedLevel, "installed");
            Assert.AreEqual(4, car.Upgrades[1].FittedLevel, "and fitted");
            Assert.IsNull(arrivals.FindUpgradeArrival("starter", 1), "no delivery");
            Assert.AreEqual(5, screen.GetSelectedLevel(), "on to the next level");
            Assert.AreEqual(2, screen.state, "which can be bought");

            screen.OnSecondaryPriceButton();
            Confirm();
            Assert.AreEqual(5, car.Upgrades[1].FittedLevel);
            Assert.AreEqual(5, screen.GetSelectedLevel(), "the last level: the selection stays");
            Assert.AreEqual(0, screen.state);
        }

        [Test]
        public void NotEnoughCurrencyShowsItsPopupAndPaysNothing()
        {
            Funds(0, 0);
            CarUpgradesScreen screen = Open(0);
            var cases = new[] { new { secondary = false, key = CarUpgradesScreen.NotEnoughPrimaryKey },
                                new { secondary = true, key = CarUpgradesScreen.NotEnoughSecondaryKey } };
            foreach (var c in cases)
            {
                if (c.secondary)
                    screen.OnSecondaryPriceButton();
                else
                    screen.OnPrimaryPriceButton();
                Assert.IsNotNull(PopupManager.Shown, c.key);
                Assert.AreEqual(c.key, PopupManager.Shown.bodyKey);
                Assert.IsNull(screen.pendingPurchase, c.key + ": nothing waits");
                PopupManager.Dismiss();
            }
            Assert.AreEqual(0, car.Upgrades[0].OwnedLevel);
        }

        [Test]
        public void AnInstantInstallIsLoggedOnlyAfterTheStatsRun()
        {
            var calculator = Keep(new GameObject("Upgrade Stats")).AddComponent<UpgradeStatsCalculator>();
            Funds(0, 1000);
            CarUpgradesScreen screen = Open(0);
            screen.OnSecondaryPriceButton();
            Confirm();
            Assert.IsTrue(calculator.IsRunning, "the purchase starts a stats run");
            Assert.IsTrue(screen.logPending);
            screen.Tick();
            Assert.AreEqual(0, Events(5).Count, "nothing logged while the stats run");
            for (int i = 0; i < 600 && calculator.IsRunning; i++)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsFalse(calculator.IsRunning, "the run ends");
            screen.Tick();
            Assert.AreEqual(1, Events(5).Count, "logged once the run is over");
            Assert.IsFalse(screen.logPending);
            screen.Tick();
            Assert.AreEqual(1, Events(5).Count, "once");
        }

        [Test]
        public void AnArrivingDeliveryRefreshesTheScreenAndALateSpeedUpPaysNothing()
        {
            Levels(3, 3, 3);
            Funds(0, 1000);
            arrivals.Schedule(new Arrival { Kind = Arrival.UpgradeKind, CarId = "starter", UpgradeType = 3, DelaySeconds = 120f });
            CarUpgradesScreen screen = Open(3);
            Assert.AreEqual(3, screen.state, "delivering");
            screen.OnActionButton();
            PopupData offer = PopupManager.Shown;
            Assert.IsNotNull(offer, "the speed-up offer");
            PopupManager.Dismiss();

            GameClock.Advance(121);
            arrivals.CheckArrivals();
            PopupManager.Dismiss();
            Assert.AreEqual(4, car.Upgrades[3].OwnedLevel, "delivered");
            screen.Tick();
            Assert.IsFalse(screen.deliveryWatch, "refreshed by itself");
            Assert.AreEqual(1, screen.state, "the delivered level can be fitted");

            offer.button2Callback();
            Assert.AreEqual(1000, profile.GetSecondaryCurrencyBalance(), "nothing paid");
            Assert.AreEqual(4, car.Upgrades[3].OwnedLevel, "not raised twice");
        }

        [Test]
        public void FinishingADeliveryAtOncePaysRaisesAndFits()
        {
            Levels(3, 3, 3);
            Funds(0, 1000);
            Arrival arrival = new Arrival { Kind = Arrival.UpgradeKind, CarId = "starter", UpgradeType = 3, DelaySeconds = 600f };
            arrivals.Schedule(arrival);
            int cost = arrival.FinishNowCost();
            CarUpgradesScreen screen = Open(3);
            screen.OnActionButton();
            Confirm();
            Assert.AreEqual(1000 - cost, profile.GetSecondaryCurrencyBalance(), "paid the skip price");
            Assert.AreEqual(4, car.Upgrades[3].OwnedLevel, "raised once");
            Assert.AreEqual(4, car.Upgrades[3].FittedLevel, "fitted");
            Assert.IsNull(arrivals.FindUpgradeArrival("starter", 3), "the delivery is gone");
            Assert.IsTrue(screen.logPending, "the payment is logged after the stats run");
        }

        // The navigator shuts a screen down twice (the screen is among its own components): the second time, with
        // its tabs gone, still keeps the type (it read ENGINE, so a level-up panel over the screen sent it to ENGINE).
        [Test]
        public void ShutdownRemembersTheTypeAndForgetsTheDelivery()
        {
            CarUpgradesScreen.openedForDelivery = true;
            CarUpgradesScreen screen = Open(5);
            screen.DestroySpawned();
            Assert.AreEqual(5, CarUpgradesScreen.lastUpgradeType);
            Assert.IsFalse(CarUpgradesScreen.openedForDelivery);
            screen.DestroySpawned();
            Assert.AreEqual(5, CarUpgradesScreen.lastUpgradeType, "the second shutdown");
            Object.DestroyImmediate(screen.gameObject);
            screen = Open(CarUpgradesScreen.lastUpgradeType);
            Assert.AreEqual(5, screen.GetSelectedUpgradeType(), "the screen opened again");
        }
    }
}
