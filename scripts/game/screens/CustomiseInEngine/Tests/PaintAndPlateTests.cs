using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.CustomiseTests
{
    [TestFixture, Property("Label", "menu-customise")]
    public class PaintShopTests : CustomiseFixture
    {
        // An asset database (header, then entries) of the given entries (name, type, cash, gold; null leaves a price out).
        private void UseEntries(params string[][] entries)
        {
            var text = new System.Text.StringBuilder("{\"version\": \"1\"}\n[");
            for (int i = 0; i < entries.Length; i++)
            {
                string[] e = entries[i];
                text.Append(i > 0 ? ", " : "").Append("{\"name\": \"").Append(e[0]).Append("\", \"type\": \"").Append(e[1]).Append("\"");
                if (e.Length > 2 && e[2] != null)
                    text.Append(", \"cash\": \"").Append(e[2]).Append("\"");
                if (e.Length > 3 && e[3] != null)
                    text.Append(", \"gold\": \"").Append(e[3]).Append("\"");
                text.Append("}");
            }
            text.Append("]");
            AssetDatabaseClient.Instance.Database.Clear();
            Assert.IsTrue(AssetDatabaseClient.Instance.Database.Load(text.ToString()));
        }

        [TearDown]
        public void ForgetShare()
        {
            SocialNetworkManager.pendingShareKind = 0;
            SocialNetworkManager.pendingShareText = "";
        }

        [Test]
        public void TheCarsLiveriesAreItsKindFiveEntriesNotHiddenInNameOrder()
        {
            UseEntries(new[] { "starter_livery_zebra", "5" }, new[] { "starter_livery_amber", "5" },
                       new[] { "starter_livery_old_hidden", "5" }, new[] { "starter_livery_image", "8" },
                       new[] { "hatch_livery_amber", "5" }, new[] { "starter", "5" }, new[] { "audio_bank", "5" },
                       new[] { "starterlivery_x", "5" });
            CollectionAssert.AreEqual(new[] { "starter_livery_amber", "starter_livery_zebra" }, PaintShopScreen.LiveriesOf("starter"));
            CollectionAssert.IsEmpty(PaintShopScreen.LiveriesOf("coupe"));
        }

        [Test]
        public void PricesAreWholeNumbersOfAtLeastZeroElseTheLiveryIsUnavailable()
        {
            var cases = new[] {
                new { cash = "0", gold = "0", primary = 0, secondary = 0, available = true },
                new { cash = "3000", gold = "0", primary = 3000, secondary = 0, available = true },
                new { cash = "12a", gold = "4", primary = -1, secondary = 4, available = false },
                new { cash = "-5", gold = "4", primary = -1, secondary = 4, available = false },
                new { cash = "", gold = "4", primary = -1, secondary = 4, available = false },
                new { cash = "2147483648", gold = "4", primary = -1, secondary = 4, available = false },
                new { cash = " 7", gold = "4", primary = -1, secondary = 4, available = false },
                new { cash = (string)null, gold = "4", primary = -1, secondary = 4, available = false },
            };
            foreach (var c in cases)
            {
                UseEntries(new[] { "starter_livery_a", "5", c.cash, c.gold });
                string name = "cash '" + c.cash + "'";
                Assert.AreEqual(c.primary, PaintShopScreen.GetPrimaryPrice("starter_livery_a"), name);
                Assert.AreEqual(c.secondary, PaintShopScreen.GetSecondaryPrice("starter_livery_a"), name);
                Assert.AreEqual(c.available, PaintShopScreen.IsAvailable("starter_livery_a"), name);
            }
        }

        private PaintShopScreen Shop(int entry)
        {
            PaintShopScreen screen = Screen<PaintShopScreen>(16);
            screen.GetLiveryList().SetCurrentIndex(entry);
            return screen;
        }

        [Test]
        public void AFreeLiveryIsBoughtWithoutAPopupAndASingleCurrencyOneByThatCurrency()
        {
            UseEntries(new[] { "starter_livery_free", "5", "0", "0" }, new[] { "starter_livery_gold", "5", "0", "5" },
                       new[] { "starter_livery_cash", "5", "3000", "0" });
            Funds(2000, 10);
            PaintShopScreen screen = Shop(2);
            Assert.AreEqual("starter_livery_free", screen.SelectedLivery());
            screen.BuyWithPrimary();
            Assert.IsNull(PopupManager.Shown, "free: no pop-up");
            CollectionAssert.Contains(car.Tags, "starter_livery_free");
            Assert.AreEqual(1, SocialNetworkManager.pendingShareKind, "a livery to share");

            screen.GetLiveryList().SetCurrentIndex(3);
            screen.BuyWithPrimary();
            Assert.AreEqual(3, screen.paymentMode, "one price: mode 3");
            Assert.IsNotNull(PopupManager.Shown, "the confirmation");
            PopupData confirm = PopupManager.Shown;
            PopupManager.Dismiss();
            confirm.button2Callback();
            Assert.AreEqual(5, profile.GetSecondaryCurrencyBalance(), "paid in gold though the cash button was pressed");
            Assert.AreEqual(2000, profile.GetPrimaryCurrencyBalance());

            screen.GetLiveryList().SetCurrentIndex(1);
            screen.BuyWithSecondary();
            Assert.AreEqual(PaintShopScreen.NotEnoughPrimaryKey, PopupManager.Shown.bodyKey, "the cash price decides");
            Assert.AreEqual(0, screen.GetLiveryList().state, "the lists are usable after not-enough");
            Assert.AreEqual(0, screen.GetColourList().state);
            CollectionAssert.DoesNotContain(car.Tags, "starter_livery_cash");
        }

        [Test]
        public void AMalformedPriceOffersNoBuyButtonsAndBuysNothing()
        {
            UseEntries(new[] { "starter_livery_bad", "5", "12a", "3" });
            Funds(100000, 100);
            PaintShopScreen screen = Shop(1);
            screen.RefreshBuyArea();
            PurchaseOptions bar = screen.GetActionBar();
            Assert.AreEqual(LocalisationManager.GetString(PaintShopScreen.UnavailableKey).ToUpper(), bar.captionText.Text);
            screen.BuyWithSecondary();
            Assert.IsNull(PopupManager.Shown);
            Assert.AreEqual(100, profile.GetSecondaryCurrencyBalance());
            CollectionAssert.DoesNotContain(car.Tags, "starter_livery_bad");
        }

        [Test]
        public void AfterAPurchaseTheShareHintWaitsForTheHiddenScreenAndNeedsTweets()
        {
            if (BubbleManager.Instance == null)
                Keep(BubbleManager.Create().gameObject);
            UseEntries(new[] { "starter_livery_free", "5", "0", "0" }, new[] { "starter_livery_more", "5", "0", "0" });
            var cases = new[] { new { entry = 1, tweets = true }, new { entry = 2, tweets = false } };
            foreach (var c in cases)
            {
                string name = c.tweets ? "with tweets" : "without tweets";
                PaintShopScreen screen = Shop(c.entry);
                screen.tweetsAvailable = c.tweets;
                screen.SetState(0);
                screen.BuyWithPrimary();
                Assert.AreEqual(1, SocialNetworkManager.pendingShareKind, name + ": a livery to share");
                Assert.AreEqual(c.tweets, screen.sharePromptPending, name);
                screen.Tick();
                Assert.IsNull(screen.bubble, name + ": no hint while the screen is shown");
                screen.SetState(1);
                screen.Tick();
                Assert.AreEqual(c.tweets, screen.bubble != null, name + ": the hint once the screen is hidden");
                Assert.IsFalse(screen.sharePromptPending, name);
                Object.DestroyImmediate(screen.gameObject);
            }
        }

        [Test]
        public void BackDuringALoadWaitsUntilTheCarShowsAnOwnedLivery()
        {
            UseEntries(new[] { "starter_livery_a", "5", "100", "0" });
            PaintShopScreen screen = Shop(1);
            screen.PreviewLivery();
            // With the host's bundle registry up the load answers in a later frame.
            for (int i = 0; i < 300 && !screen.liveryReady; i++)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(screen.liveryReady, "loaded, waiting for the car");
            screen.OnBack();
            screen.Tick();
            Assert.AreEqual(0, navigator.Pops, "the livery has not settled");
            screen.liveryReady = false;
            screen.appliedLivery = "starter_livery_a";
            screen.Tick();
            Assert.AreEqual(0, navigator.Pops, "a livery not owned is put back first");
            Assert.IsTrue(screen.liveryReady, "the car's own livery is on its way");
            screen.liveryReady = false;
            screen.appliedLivery = BundleRegistry.NoBundleName;
            screen.Tick();
            Assert.AreEqual(1, navigator.Pops, "an owned livery: back");
        }
    }

    [TestFixture, Property("Label", "menu-customise")]
    public class NumberPlateTests : CustomiseFixture
    {
        [TearDown]
        public void ForgetShare()
        {
            SocialNetworkManager.pendingShareKind = 0;
            SocialNetworkManager.pendingShareText = "";
        }

        [Test]
        public void TypedTextIsUpperCasedStrippedAndCutToSevenCharacters()
        {
            var cases = new[] {
                new { typed = "abc12", clean = "ABC12" },
                new { typed = "ab-c!?1", clean = "ABC1" },
                new { typed = "ABCDEFGH", clean = "ABCDEFG" },
                new { typed = "a b c", clean = "A B C" },
                new { typed = "äb", clean = "B" },
                new { typed = "", clean = "" },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.clean, NumberPlatePanel.CleanText(c.typed), c.typed);
        }

        private NumberPlatePanel Panel(string plate)
        {
            car.Plate = new NumberPlate { text = plate };
            return Screen<NumberPlatePanel>(33);
        }

        [Test]
        public void AnUnchangedTextClosesWithoutAPopup()
        {
            NumberPlatePanel panel = Panel("OLD1");
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            panel.Tick();
            Assert.IsNull(PopupManager.Shown, "nothing to pay");
            Assert.AreEqual(1, navigator.Pops, "the panel goes");
            Assert.AreEqual("OLD1", panel.plateLabel.Text, "the plate on the label");
        }

        [Test]
        public void AChangedTextIsPaidForStoredAndOfferedForSharing()
        {
            Funds(0, 100);
            NumberPlatePanel panel = Panel("OLD1");
            panel.currentText = "NEW7";
            panel.FinishEdit(false);
            PopupData ask = PopupManager.Shown;
            Assert.IsNotNull(ask, "the price question");
            PopupManager.Dismiss();
            ask.button2Callback();
            int price = GameTuning.GetPlatePrice((int)car.Tier);
            Assert.AreEqual(100 - price, profile.GetSecondaryCurrencyBalance());
            Assert.AreEqual("NEW7", car.Plate.text);
            Assert.AreEqual(2, SocialNetworkManager.pendingShareKind);
            Assert.AreEqual("NEW7", SocialNetworkManager.pendingShareText);
            Assert.AreEqual(1, Events(5).Count, "event 5");
            Assert.AreEqual("-" + price, hub.deltaSecondary);
        }

        [Test]
        public void NotEnoughGoldKeepsTheOldPlateAndCancelPutsItBack()
        {
            Funds(0, 0);
            NumberPlatePanel panel = Panel("OLD1");
            panel.currentText = "NEW7";
            panel.ConfirmChange();
            Assert.AreEqual(NumberPlatePanel.NotEnoughKey, PopupManager.Shown.bodyKey);
            Assert.AreEqual("OLD1", car.Plate.text, "kept");
            Assert.AreEqual(0, SocialNetworkManager.pendingShareKind);
            PopupManager.Dismiss();
            panel.CancelChange();
            Assert.AreEqual("OLD1", panel.currentText);
            Assert.AreEqual("OLD1", car.Plate.text);
        }

        [Test]
        public void ShuttingDownWithTheKeyboardOpenAsksOnceAndDoesNotPopTwice()
        {
            GameObject o = Keep(new GameObject("Keyboard"));
            var keyboard = o.AddComponent<KeyboardEntry>();
            keyboard.Register();
            NumberPlatePanel panel = Panel("OLD1");
            if (!keyboard.IsOpen())
                Assert.Ignore("the host has no on-screen keyboard");
            keyboard.SetText("new7xyz9");
            panel.Tick();
            Assert.AreEqual("NEW7XYZ", panel.currentText, "cleaned as typed");
            Assert.AreEqual("NEW7XYZ", keyboard.GetText(), "and put back on the keyboard");
            panel.DestroySpawned();
            Assert.IsNotNull(PopupManager.Shown, "the price question");
            Assert.AreEqual(0, navigator.Pops, "shutdown does not go back again");
            KeyboardEntry.SetInstance(null);
        }
    }

    [TestFixture, Property("Label", "menu-customise")]
    public class CustomiseHubTests : CustomiseFixture
    {
        [TearDown]
        public void ForgetShare()
        {
            SocialNetworkManager.pendingShareKind = 0;
        }

        [Test]
        public void TheThreeEntriesOpenTuningPaintAndPlate()
        {
            CarCustomiseScreen screen = Screen<CarCustomiseScreen>(32);
            ListContainer rows = screen.containers[0];
            Assert.AreEqual(3, rows.GetCount());
            for (int i = 0; i < 3; i++)
                Assert.IsFalse(rows.GetItem(i).disabled, "entry " + i + " is open");
            for (int i = 0; i < 3; i++)
                screen.OnItemEvent(rows.GetItem(i));
            CollectionAssert.AreEqual(new[] { ScreenID.Screen15, ScreenID.Screen16, ScreenID.Screen33 }, navigator.Pushed);
        }

        [Test]
        public void OnlyAPlateLeavesAShareHint()
        {
            if (BubbleManager.Instance == null)
                Keep(BubbleManager.Create().gameObject);
            CarCustomiseScreen screen = Screen<CarCustomiseScreen>(32);
            var cases = new[] { new { kind = 0, hint = false }, new { kind = 1, hint = false }, new { kind = 2, hint = true } };
            foreach (var c in cases)
            {
                SocialNetworkManager.pendingShareKind = c.kind;
                bool shown = screen.ShowShareHint();
                Assert.AreEqual(c.hint, shown, "kind " + c.kind);
                Assert.AreEqual(c.hint, screen.hintBubble != null, "kind " + c.kind + ": the bubble kept");
            }
        }

        [Test]
        public void AShareKindChangeWhileTheCameraIsBusyOnlyRemembersTheKind()
        {
            CarCustomiseScreen screen = Screen<CarCustomiseScreen>(32);
            SocialNetworkManager.pendingShareKind = 2;
            screen.Tick();
            Assert.AreEqual(2, screen.lastShareKind, "remembered");
            Assert.IsFalse(screen.hintPending, "no showroom camera free: no hint");
        }

        [Test]
        public void AShareKindChangeTurnsAnOrbitingShowroomToTheCarAndLeavesABusyOne()
        {
            Assert.IsTrue(iOS.CanSendTweet(), "the host's device sends tweets");
            var showroom = Keep(new GameObject("Showroom")).AddComponent<ShowroomOverlay>();
            ShowroomOverlay.Instance = showroom;
            var cases = new[] {
                new { current = ShowroomState.Orbit, target = ShowroomState.Orbit, kind = 2, turned = true },
                new { current = ShowroomState.Orbit, target = ShowroomState.Orbit, kind = 1, turned = true },
                new { current = ShowroomState.Car, target = ShowroomState.Car, kind = 2, turned = false },
                new { current = ShowroomState.Orbit, target = ShowroomState.Idle, kind = 2, turned = false },
            };
            foreach (var c in cases)
            {
                string name = "showroom " + c.current + " to " + c.target + ", kind " + c.kind;
                SocialNetworkManager.pendingShareKind = 0;
                CarCustomiseScreen screen = Screen<CarCustomiseScreen>(32);
                Assert.IsTrue(screen.IsShown(), name);
                showroom.CurrentState = c.current;
                showroom.TargetState = c.target;
                SocialNetworkManager.pendingShareKind = c.kind;
                screen.Tick();
                Assert.AreEqual(c.kind, screen.lastShareKind, name + ": remembered");
                Assert.AreEqual(c.turned, screen.hintPending, name + ": a hint waits for the hidden menu");
                Assert.AreEqual(c.turned ? ShowroomState.Car : c.target, showroom.TargetState, name);
                Object.DestroyImmediate(screen.gameObject);
            }
            ShowroomOverlay.Instance = null;
        }

        // The car shown for sharing moves the menu away (its closing slide); the showroom's return to its orbit
        // (BACK hands the request to it) brings the menu back with its opening slide.
        [Test]
        public void TheMenuSlidesAwayWhileTheCarIsShownAndBackOnceTheShowroomOrbitsAgain()
        {
            if (BubbleManager.Instance == null)
                Keep(BubbleManager.Create().gameObject);
            var showroom = Keep(new GameObject("Showroom")).AddComponent<ShowroomOverlay>();
            ShowroomOverlay.Instance = showroom;
            try
            {
                SocialNetworkManager.pendingShareKind = 0;
                CarCustomiseScreen screen = Screen<CarCustomiseScreen>(32);
                showroom.CurrentState = showroom.TargetState = ShowroomState.Orbit;
                SocialNetworkManager.pendingShareKind = 2;
                screen.Tick();
                Assert.AreEqual(2, screen.transitionState, "closing");
                screen.transitionState = 1;
                showroom.CurrentState = ShowroomState.Car;
                screen.Tick();
                Assert.AreEqual(1, screen.transitionState, "hidden while the car is shown");
                Assert.IsNotNull(screen.hintBubble, "the plate's hint over the share button");
                showroom.TargetState = ShowroomState.Orbit;
                screen.Tick();
                Assert.AreEqual(1, screen.transitionState, "still hidden while the showroom turns back");
                showroom.CurrentState = ShowroomState.Orbit;
                screen.Tick();
                Assert.AreEqual(3, screen.transitionState, "opening");
                Object.DestroyImmediate(screen.gameObject);
            }
            finally
            {
                ShowroomOverlay.Instance = null;
            }
        }
    }
}
