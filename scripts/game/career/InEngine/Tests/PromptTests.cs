using System;
using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    // A menu screen of a given id, for the tests that wait on screens.
    public class StandInScreen : MenuScreen
    {
        public ScreenID id;

        public override ScreenID GetID()
        {
            return id;
        }
    }

    // The rating prompt, the comeback reward and the upgrade screen's prompts on a fixed clock.
    [TestFixture, Property("Label", "career-timers")]
    public class PromptTests
    {
        private TimersWorld world;
        private PlayerProfile profile;

        [SetUp]
        public void Begin()
        {
            world = new TimersWorld();
            profile = world.Profile;
            profile.EnsureStarterCar();
            VantleHost.AccountProbe.SetReachability(2);
            ReachabilityMonitor.Refresh();
            VantleHost.Probe.SetUpFrames();
        }

        [TearDown]
        public void End()
        {
            RemoveCover();
            NotificationManager.Stop();
            if (NotificationManager.PromptObject != null)
                VantleEngine.Object.DestroyImmediate(NotificationManager.PromptObject);
            NotificationManager.PromptObject = null;
            NotificationManager.PromptOpen = false;
            GameScreenNavigator.SetInstance(null);
            GameObject waiter = GameObject.Find(RateTheAppNagger.WaiterName);
            if (waiter != null)
                VantleEngine.Object.DestroyImmediate(waiter);
            world.Dispose();
        }

        [Test]
        public void TheRatingPromptWaitsFourPointEightMinutesAfterStartAndThreeHoursBetweenPrompts()
        {
            RateTheAppNagger.RecordRunStart();
            Assert.IsFalse(RateTheAppNagger.ShouldPrompt(1), "right after start");
            GameClock.Advance(4.8 * 60 - 1);
            Assert.IsFalse(RateTheAppNagger.ShouldPrompt(1));
            GameClock.Advance(1);
            Assert.IsTrue(RateTheAppNagger.ShouldPrompt(1), "4.8 minutes later");
            VantleHost.AccountProbe.SetReachability(0);
            ReachabilityMonitor.Refresh();
            Assert.IsFalse(RateTheAppNagger.ShouldPrompt(1), "no connection");
            VantleHost.AccountProbe.SetReachability(2);
            ReachabilityMonitor.Refresh();

            RateTheAppNagger.ShowPrompt();
            Assert.AreEqual(GameClock.UtcNow, RateTheAppNagger.LastPromptTime);
            GameClock.Advance(3 * 3600 - 1);
            Assert.IsFalse(RateTheAppNagger.ShouldPrompt(1));
            GameClock.Advance(1);
            Assert.IsTrue(RateTheAppNagger.ShouldPrompt(1));
        }

        [Test]
        public void KindsZeroAndTwoPromptOncePerCareerAndKindOneAlways()
        {
            RateTheAppNagger.LastPromptTime = DateTime.MinValue;
            var cases = new[] { new { kind = 0, first = true, second = false }, new { kind = 2, first = true, second = false },
                                new { kind = 1, first = true, second = true }, new { kind = 7, first = true, second = true } };
            foreach (var c in cases)
            {
                Assert.AreEqual(c.first, RateTheAppNagger.ShouldPrompt(c.kind), "kind " + c.kind);
                Assert.AreEqual(c.second, RateTheAppNagger.ShouldPrompt(c.kind), "kind " + c.kind + " again");
            }
            Assert.IsTrue(profile.Data.RatePromptDoneKind0 && profile.Data.RatePromptDoneKind2);
        }

        [Test]
        public void AnAcceptedRatingOpensThePageOnceAndTheWaiterEndsWhenThePlayerIsBack()
        {
            RateTheAppNagger.ShowPrompt();
            GameObject waiter = GameObject.Find(RateTheAppNagger.WaiterName);
            Assert.IsNotNull(waiter);
            VantleHost.Probe.RunFrames(5, 0.02f);
            Assert.IsFalse(waiter.GetComponent<RateTheAppWaiter>().Handled, "no answer yet");
            Assert.IsTrue(VantleHost.AccountProbe.DismissAlert(1), "the prompt's rate button");
            VantleHost.Probe.ClearLog();
            VantleHost.Probe.RunFrames(60, 0.02f);
            Assert.IsTrue(waiter.GetComponent<RateTheAppWaiter>().Handled);
            Assert.AreEqual(1, TimersWorld.LoggedCount("RatingsPageURL"), "the page is opened once");
            Assert.That(TimersWorld.LoggedCount("saved the career of"), Is.GreaterThanOrEqualTo(1), "the answer is saved");
            iOSEvents.ApplicationDidBecomeActive();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(GameObject.Find(RateTheAppNagger.WaiterName) == null);
            iOSEvents.ApplicationDidBecomeActive();
        }

        [Test]
        public void ADeclinedRatingEndsTheWaiter()
        {
            RateTheAppNagger.ShowPrompt();
            Assert.IsTrue(VantleHost.AccountProbe.DismissAlert(0));
            VantleHost.Probe.ClearLog();
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.IsTrue(GameObject.Find(RateTheAppNagger.WaiterName) == null);
            Assert.AreEqual(0, TimersWorld.LoggedCount("RatingsPageURL"));
        }

        [Test]
        public void TheComebackDueDateLiesThreeDaysOnOrSixtyEightYearsWhenNoRewardIsPossible()
        {
            DateTime due = NotificationManager.ScheduleComebackA();
            Assert.AreEqual(TimersWorld.Start.AddSeconds(259190), due);
            Assert.AreEqual(due, NotificationManager.CachedComebackDueDate);
            Assert.AreEqual(1, TimersWorld.Notices().Count);
            Assert.That(Math.Abs(TimersWorld.NoticeDelays()[0] - 259200) <= 1);
            profile.Data.ComebackClaims = world.Store.Data.HighestTierData.RewardAMaxClaims;
            Assert.AreEqual(TimersWorld.Start.AddSeconds(int.MaxValue - 10.0), NotificationManager.ScheduleComebackA());
            Assert.AreEqual(2094, NotificationManager.RefreshCachedDueDate().Year);
            profile.Data.ComebackClaims = 0;
            profile.Data.ComebackRaceCount = world.Store.Data.HighestTierData.RewardARaceThreshold - 1;
            Assert.IsFalse(NotificationManager.IsRewardAPossible(), "too few races");
        }

        // The save after the load comes before the game data are read: the due dates it finds stay, and a player
        // back after the three days gets the reward once the data are in.
        [Test]
        public void ASaveBeforeTheGameDataAreReadKeepsTheComebackDueDates()
        {
            DateTime due = GameClock.UtcNow.AddSeconds(-1), date = GameClock.UtcNow.AddDays(2);
            profile.Data.ComebackDueDate = due;
            profile.Data.ComebackDate = date;
            HighestTierSettings.Table = null;
            try
            {
                Assert.IsFalse(HighestTierSettings.Loaded);
                profile.Save();
                Assert.AreEqual(due, profile.Data.ComebackDueDate);
                Assert.AreEqual(date, profile.Data.ComebackDate);
                Assert.IsFalse(NotificationManager.PromptOpen, "no reward without the data");
            }
            finally
            {
                HighestTierSettings.Table = world.Store.Data.HighestTierData;
            }
            NotificationManager.CheckComeback();
            Assert.IsTrue(NotificationManager.PromptOpen && ComebackPrompt.RewardA);
            profile.Save();
            Assert.AreEqual(GameClock.UtcNow.AddSeconds(259190), profile.Data.ComebackDueDate, "with the data a save moves it on");
        }

        [Test]
        public void TheEveningReminderIsTomorrowAt19LocalTime()
        {
            // 00:30 UTC on 29 March: 01:30 local an hour east of UTC, 17:30 the day before seven hours west.
            var cases = new[] { new { offset = 1, seconds = (24 - 1.5 + 19) * 3600 }, new { offset = -7, seconds = (24 - 17.5 + 19) * 3600 } };
            foreach (var c in cases)
            {
                VantleHost.AccountProbe.ResetNotices();
                GameClock.SetLocalOffset(TimeSpan.FromHours(c.offset));
                NotificationManager.ScheduleTomorrowEvening();
                CollectionAssert.AreEqual(new[] { NotificationManager.EveningTitleKey }, TimersWorld.Notices());
                Assert.That(Math.Abs(TimersWorld.NoticeDelays()[0] - c.seconds) <= 1, "UTC" + c.offset.ToString("+0;-0"));
            }
        }

        [Test]
        public void TheEnergyNoticeIsRemovedWhenItIsDueWithinTenSeconds()
        {
            NotificationManager.ScheduleAt(GameClock.UtcNow.AddSeconds(600));
            Assert.That(Math.Abs(TimersWorld.NoticeDelays()[0] - 600) <= 1);
            NotificationManager.ScheduleAt(GameClock.UtcNow.AddSeconds(9));
            CollectionAssert.IsEmpty(TimersWorld.Notices());
        }

        private GameObject navigatorObject;
        private GameObject coverObject;
        private ModalCover previousCover;

        // A loading cover whose veil is fading in.
        private MaterialFader FadingCover()
        {
            previousCover = ModalCover.Instance;
            coverObject = new GameObject("cover");
            var veilObject = new GameObject(ModalCover.VeilName);
            veilObject.transform.parent = coverObject.transform;
            MaterialFader veil = veilObject.AddComponent<MaterialFader>();
            coverObject.AddComponent<ModalCover>();
            veil.state = 0;
            veil.duration = 100f;
            return veil;
        }

        private void RemoveCover()
        {
            if (coverObject == null)
                return;
            VantleEngine.Object.DestroyImmediate(coverObject);
            coverObject = null;
            ModalCover.Instance = previousCover;
        }

        private StandInScreen Screen(int id)
        {
            navigatorObject = new GameObject("navigator");
            GameScreenNavigator navigator = navigatorObject.AddComponent<GameScreenNavigator>();
            GameScreenNavigator.SetInstance(navigator);
            StandInScreen screen = new GameObject("screen").AddComponent<StandInScreen>();
            screen.id = (ScreenID)id;
            navigator.currentScreen = screen;
            return screen;
        }

        [Test]
        public void AComebackRewardWaitsOnTheHomeScreenAndKindAAlonePaysTheSecondCurrency()
        {
            BalanceSettings.Instance.Catalog.TierTables.OwnedTierTable.Value6 = 25;
            profile.Data.ComebackDueDate = GameClock.UtcNow.AddSeconds(-1);
            profile.Data.ComebackDate = GameClock.UtcNow.AddDays(100);
            int tier = profile.Data.ComebackTier;
            int primary = profile.GetPrimaryCurrencyBalance(), secondary = profile.GetSecondaryCurrencyBalance();
            StandInScreen screen = Screen(27);
            NotificationManager.Start();
            Assert.IsTrue(NotificationManager.PromptOpen);
            Assert.IsTrue(ComebackPrompt.RewardA && !ComebackPrompt.RewardB);
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.IsTrue(NotificationManager.PromptOpen, "screen 27 holds it");
            Assert.IsFalse(PopupManager.PopupOnScreen);
            screen.id = (ScreenID)13;
            MaterialFader veil = FadingCover();
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.IsTrue(NotificationManager.PromptOpen, "the loading cover's fade holds it");
            Assert.IsFalse(PopupManager.PopupOnScreen);
            veil.state = 2;
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsFalse(NotificationManager.PromptOpen);
            Assert.IsTrue(PopupManager.PopupOnScreen);
            Assert.AreEqual(1, profile.Data.ComebackClaims);
            Assert.AreEqual(0, profile.Data.ComebackRaceCount);
            Assert.AreEqual(tier, profile.Data.ComebackTier);
            Assert.AreEqual(primary, profile.GetPrimaryCurrencyBalance());
            Assert.AreEqual(secondary + 25, profile.GetSecondaryCurrencyBalance());
            Assert.AreEqual(GameClock.UtcNow.AddSeconds(int.MaxValue - 10.0), profile.Data.ComebackDueDate,
                            "no reward until enough races again");
            VantleEngine.Object.DestroyImmediate(screen.gameObject);
            VantleEngine.Object.DestroyImmediate(navigatorObject);
        }

        [Test]
        public void TheCurrencyBarHoldsItsCountersUntilTheComebackPopupIsClosed()
        {
            var holder = new GameObject("registry");
            CurrencyBar bar = holder.AddComponent<CurrencyBar>();
            UIServiceRegistry registry = holder.AddComponent<UIServiceRegistry>();
            registry.currencyBarObject = holder;
            UIServiceRegistry previous = UIServiceRegistry.Instance;
            UIServiceRegistry.Instance = registry;
            try
            {
                NotificationManager.GrantComeback(true, false);
                Assert.IsTrue(PopupManager.PopupOnScreen);
                Assert.IsFalse(bar.followPrimary || bar.followSecondary, "held while the pop-up is open");
                PopupManager.Shown.button2Callback();
                Assert.IsTrue(bar.followPrimary && bar.followSecondary, "counting again once it is closed");
            }
            finally
            {
                PopupManager.Dismiss();
                UIServiceRegistry.Instance = previous;
                VantleEngine.Object.DestroyImmediate(holder);
            }
        }

        [Test]
        public void TheComebackCheckRunsWhenTheGameBecomesActiveOnce()
        {
            NotificationManager.Start();
            Assert.IsFalse(NotificationManager.PromptOpen);
            NotificationManager.Start();
            profile.Data.ComebackDueDate = GameClock.UtcNow;
            iOSEvents.ApplicationDidBecomeActive();
            Assert.IsTrue(NotificationManager.PromptOpen);
            GameObject prompt = NotificationManager.PromptObject;
            iOSEvents.ApplicationDidBecomeActive();
            Assert.AreSame(prompt, NotificationManager.PromptObject, "one prompt");
        }

        [Test]
        public void TheRaceCountPromptShowsOnceAndNeverWithinFifteenRaces()
        {
            profile.Data.PromptGateFlag = true;
            profile.Data.OptionFlagA = true;
            profile.Data.PromptGateRaces = 0;
            // Races run, energy, refills bought: shown?
            var cases = new[] { new { races = 20, energy = 5, refills = 0, shown = false },
                                new { races = 20, energy = 0, refills = 0, shown = false },
                                new { races = 40, energy = 10, refills = 0, shown = false },
                                new { races = 14, energy = 0, refills = 1, shown = false },
                                new { races = 20, energy = 0, refills = 1, shown = true },
                                new { races = 34, energy = 5, refills = 0, shown = false } };
            foreach (var c in cases)
            {
                profile.Data.PromptGateFlag = true;
                profile.Data.RacesRun = c.races;
                profile.Data.Energy = c.energy;
                profile.Data.EnergyRefillsBought = c.refills;
                PopupManager.Dismiss();
                Assert.AreEqual(c.shown, UpgradePrompts.MaybeShowRaceCountPrompt(null), c.races + " races, energy " + c.energy);
            }
            Assert.AreEqual(20, profile.Data.PromptGateRaces);
            profile.Data.PromptGateFlag = false;
            profile.Data.RacesRun = 36;
            Assert.IsFalse(UpgradePrompts.MaybeShowRaceCountPrompt(null), "shown once while the gate stays clear");
            profile.Data.PromptGateFlag = true;
            PopupManager.Dismiss();
            Assert.IsTrue(UpgradePrompts.MaybeShowRaceCountPrompt(null), "16 races on");
            StringAssert.EndsWith(UIUtils.HighlightText(world.Store.Data.HighestTierData.Value12), PopupManager.Shown.bodyKey);
        }

        [Test]
        public void TheOfferLevelRisesWithMoreThanTwoTies()
        {
            var cases = new[] { new { levels = new[] { 1, 1, 1, 1, 1, 1, 1 }, level = 1 },
                                new { levels = new[] { 0, 0, 0, 0, 0, 0, 0 }, level = 0 },
                                new { levels = new[] { 3, 1, 1, 1, 1, 1, 1 }, level = 2 },
                                new { levels = new[] { 3, 3, 3, 1, 1, 1, 1 }, level = 2 },
                                new { levels = new[] { 3, 3, 3, 3, 1, 1, 1 }, level = 3 },
                                new { levels = new[] { 1, 4, 2, 4, 4, 4, 0 }, level = 4 } };
            CarGarageInstance car = profile.GetOrCreateGarageCar();
            foreach (var c in cases)
            {
                for (int t = 0; t < c.levels.Length; t++)
                    car.Upgrades[t].OwnedLevel = c.levels[t];
                Assert.AreEqual(c.level, UpgradePrompts.GetLowestOfferLevel(), string.Join(",", Array.ConvertAll(c.levels, l => l.ToString())));
            }
        }

        [Test]
        public void TheOfferPercentageRule()
        {
            // Primary balance and price, secondary balance and price: the percentage.
            var cases = new[] { new { pb = 600, pp = 1000, sb = 0, sp = 0, p = 65 },
                                new { pb = 100, pp = 1000, sb = 0, sp = 0, p = 90 },
                                new { pb = 950, pp = 1000, sb = 0, sp = 0, p = 90 },
                                new { pb = 600, pp = 1000, sb = 70, sp = 100, p = 75 },
                                new { pb = 5, pp = 9, sb = 0, sp = 0, p = 70 },
                                new { pb = 0, pp = 0, sb = 55, sp = 100, p = 60 },
                                new { pb = 500, pp = 0, sb = 0, sp = 0, p = 90 } };
            foreach (var c in cases)
                Assert.AreEqual(c.p, UpgradePrompts.OfferPercentage(c.pb, c.pp, c.sb, c.sp), c.pb + "/" + c.pp + ", " + c.sb + "/" + c.sp);
        }
    }
}
