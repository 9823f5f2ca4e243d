using System;
using NUnit.Framework;
using VantleEngine;

namespace RaceFlow.Shipped
{
    // The shipped menu level's start on the shipped data: the first start opens the home screen in place of
    // the level-change screen; a race started from the menus and left comes back to the garage and opens the
    // screen it was asked for, once; the daily races' reward notice.
    [TestFixture, Property("Label", "race-playable"), Property("Serial", "true")]
    public class ShippedMenuStartTests
    {
        private const float Frame = 1f / 60f;

        // The loads run on the real clock, not by frames: an optimised build runs many more frames meanwhile.
        private static void RunUntil(Func<bool> done, string what)
        {
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 60 && !done();)
                VantleHost.Probe.RunFrames(1, Frame);
            Assert.IsTrue(done(), what);
        }

        private static GameScreenNavigator Navigator()
        {
            return GameScreenNavigator.GetInstance();
        }

        private static string Stack()
        {
            return string.Join(",", Array.ConvertAll(Navigator().GetStack(), id => ((int)id).ToString()));
        }

        private static void Dismiss()
        {
            PopupManager popups = PopupManager.GetInstance();
            if (popups != null && popups.popupShown)
                PopupManager.Dismiss();
        }

        // From the menus to the race level's line-up and back through the race's leave.
        private static void RaceAndLeave(RaceEventData raceEvent)
        {
            RaceSetup.GetInstance().SetUpEventRace(raceEvent);
            MenuSceneStart.StartRaceLogged();
            Assert.AreEqual(ScreenID.Screen38, Navigator().GetCurrentScreenID(), "the level-change screen at once");
            RunUntil(() => RaceController.Instance != null && Application.loadedLevelName == "Race",
                     "the mode change loads the race level");
            // The engine host draws no camera, so the plate studio's render-time bake would never answer.
            PlateRenderer.Instance = null;
            RaceController race = RaceController.Instance;
            RunUntil(() =>
            {
                Dismiss();
                return race.Machine.CurrentStateId == (int)RaceStateEnum.LineUp;
            }, "the intro loads the cars");
            race.LeaveRace();
            GameModeState modes = GameModeState.Instance;
            RunUntil(() => Application.loadedLevelName == "MenuScene" && !modes.IsChanging &&
                           !Navigator().IsTransitionPending(), "the leave goes back to the menu level");
        }

        [Test]
        public void TheMenusOpenHomeFirstAndAfterARaceTheGarageAndThePendingScreenOnce()
        {
            VantleHost.Probe.SetUpFrames();
            RunUntil(() => GameReset.Ready && PlayerProfileManager.Instance != null &&
                           PlayerProfileManager.Instance.Current != null && BundleRegistry.Instance != null &&
                           RaceEventRegistry.Instance != null && RaceEventRegistry.Instance.IsLoaded,
                     "the start-up brings the game up on the home screen");
            Assert.AreEqual("MenuScene", Application.loadedLevelName);
            Assert.IsFalse(MenuSceneStart.BackFromRace());
            Assert.AreEqual(ScreenID.Home, Navigator().GetCurrentScreenID());
            Assert.AreEqual("27", Stack(), "the level-change screen gave way to the home screen");

            RaceEventData raceEvent = RaceEventRegistry.Instance.Tiers.TierSet0.KindA.Groups[0].Events[0];
            MenuSceneStart.SetPendingScreen(ScreenID.Screen29);
            RaceAndLeave(raceEvent);
            Assert.IsTrue(MenuSceneStart.BackFromRace());
            Assert.AreEqual(ScreenID.Screen29, Navigator().GetCurrentScreenID(), Stack());
            Assert.AreEqual("29,5,27", Stack(), "the garage under the pending screen, the level change gone");
            Assert.AreEqual(ScreenID.None, MenuSceneStart.PendingScreen, "cleared once opened");
            // The race hid the menus' permanent pieces; they are back with the menus.
            UIServiceRegistry services = UIServiceRegistry.Instance;
            Assert.IsTrue(services.GetCurrencyBar().gameObject.active, "the currency bar");
            Assert.IsTrue(services.GetProgressMeter().gameObject.active, "the level meter");

            // The next race asks for nothing: the garage already on the stack comes back on top, not pushed again
            // (each race would leave one more garage under the next).
            RaceAndLeave(raceEvent);
            Assert.AreEqual(ScreenID.Screen05, Navigator().GetCurrentScreenID(), Stack());
            Assert.AreEqual("5,27", Stack());
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
        }

        // A post-race panel of its own (the won event's progress) takes the pending screen: it is dropped, and
        // no reward notice comes over the panel; a lost race opens the pending screen and then the notice.
        [Test]
        public void ThePendingScreenIsTakenByAPostRacePanelWithNoRewardNoticeOverIt()
        {
            VantleHost.Probe.SetUpFrames();
            RunUntil(() => GameReset.Ready && PlayerProfileManager.Instance != null &&
                           PlayerProfileManager.Instance.Current != null && BundleRegistry.Instance != null &&
                           RaceEventRegistry.Instance != null && RaceEventRegistry.Instance.IsLoaded,
                     "the start-up");
            RaceEventData raceEvent = RaceEventRegistry.Instance.Tiers.TierSet0.KindA.Groups[0].Events[0];
            RaceAndLeave(raceEvent);
            Assert.AreEqual("5,27", Stack());
            PlayerProfile profile = PlayerProfileManager.Instance.Current;
            RaceSetup setup = RaceSetup.GetInstance();
            Func<DateTime> savedClock = PlayerProfile.UtcClock;
            DateTime day = new DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind.Utc);
            PlayerProfile.UtcClock = () => day;
            var start = (MenuSceneStart)VantleEngine.Object.FindObjectOfType(typeof(MenuSceneStart));
            var cases = new[] {
                new { won = true, top = ScreenID.Screen44, stack = "44,29,5,27", notice = false },
                new { won = false, top = ScreenID.Screen29, stack = "29,5,27", notice = true },
            };
            try
            {
                foreach (var c in cases)
                {
                    string label = c.won ? "won" : "lost";
                    RaceResults.RecordResult(new RaceResult { Won = c.won, EventId = raceEvent.Id });
                    setup.Event = raceEvent;
                    setup.SameCarRace = true;
                    profile.Data.DailyUseDay = day.DayOfYear;
                    profile.Data.DailyUsesToday = 3;
                    MenuSceneStart.SetPendingScreen(ScreenID.Screen29);
                    start.Start();
                    Navigator().ApplyPendingTransition();
                    Assert.AreEqual(c.top, Navigator().GetCurrentScreenID(), label + ": " + Stack());
                    Assert.AreEqual(c.stack, Stack(), label);
                    Assert.AreEqual(ScreenID.None, MenuSceneStart.PendingScreen, label + ": cleared");
                    PopupData shown = PopupManager.GetShownData();
                    Assert.AreEqual(c.notice, shown != null && shown.popupId == MenuSceneStart.RewardPopupId, label);
                    Dismiss();
                    Navigator().PopToScreen(ScreenID.Screen05);
                    Navigator().ApplyPendingTransition();
                }
            }
            finally
            {
                Dismiss();
                PlayerProfile.UtcClock = savedClock;
                setup.SameCarRace = false;
                RaceResults.RecordResult(null);
            }
        }

        [Test]
        public void ARequestedShowcaseStandsThePlayersCarInItsPaintPicturesItAndReturnsTheCameraToTheStand()
        {
            VantleHost.Probe.SetUpFrames();
            RunUntil(() => GameReset.Ready && PlayerProfileManager.Instance != null &&
                           PlayerProfileManager.Instance.Current != null && CarDatabase.Instance != null &&
                           CarDatabase.Instance.IsLoaded, "the start-up");
            Dismiss();
            CarShowcase showcase = CarShowcase.Instance;
            ShowcaseCameraRig rig = ShowcaseCameraRig.Instance;
            Assert.IsNotNull(showcase, "the menu level's showcase");
            Assert.IsNotNull(rig, "the menu level's camera stand");
            Assert.IsFalse(showcase.Busy, "nothing is shown before a request");
            CarGarageInstance entry = PlayerProfileManager.Instance.Current.GetOrCreateGarageCar();
            entry.PaintIndex = 1;
            string picture = ThumbnailCache.Instance.GetPath(entry);
            FileUtils.FinishWrites();
            if (System.IO.File.Exists(picture))
                System.IO.File.Delete(picture);
            Assert.IsFalse(ThumbnailCache.Instance.Exists(entry), "no picture of the car in this paint yet");
            showcase.Request();
            RunUntil(() => showcase.Shown, "the showcase shows the car");
            Assert.IsNull(showcase.Loader);
            Assert.IsNotNull(showcase.CarVisual);
            Assert.AreEqual(1, showcase.CarVisual.paintIndex, "the player's paint for the car");
            Assert.IsTrue(showcase.ShownCar.active);
            Assert.AreSame(showcase.transform, showcase.ShownCar.transform.parent, "on the stand");
            Assert.IsTrue(ThumbnailCache.Instance.Exists(entry), "the garage picture taken");
            Assert.AreEqual(ShowcaseCameraRig.LoadingMode, rig.Mode);
            Assert.IsFalse(rig.Busy);
            // Back at the stand, the stand's sequence takes the main camera, looping.
            Assert.AreEqual(ShowroomOverlay.SequenceS0, SequenceManager.Instance.Current.name);
            Assert.IsTrue(SequenceManager.Instance.Loop);

            showcase.Hide();
            Assert.IsFalse(showcase.ShownCar.active);
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
        }

        [Test]
        public void TheRewardNoticeFollowsTheDaysLastDailyRaceWithTheBonusOnlyWhenThereIsOne()
        {
            VantleHost.Probe.SetUpFrames();
            RunUntil(() => GameReset.Ready && PlayerProfileManager.Instance != null &&
                           PlayerProfileManager.Instance.Current != null, "the start-up");
            Dismiss();
            PlayerProfile profile = PlayerProfileManager.Instance.Current;
            RaceSetup setup = RaceSetup.GetInstance();
            KindSettings kindC = BalanceSettings.Instance.GetKindCSettings();
            float savedEscalation = kindC.EscalationA;
            Func<DateTime> savedClock = PlayerProfile.UtcClock;
            DateTime day = new DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind.Utc);
            PlayerProfile.UtcClock = () => day;
            var cases = new[] {
                // The day's third race: tomorrow's first race is on a streak of one, paid by escalation A.
                new { sameCar = true, usesToday = 3, escalation = 1.25f, shown = true, primary = 375, secondary = 27, percent = "25%" },
                new { sameCar = true, usesToday = 3, escalation = 1f, shown = true, primary = 300, secondary = 21, percent = (string)null },
                new { sameCar = true, usesToday = 2, escalation = 1.25f, shown = false, primary = 0, secondary = 0, percent = (string)null },
                new { sameCar = false, usesToday = 3, escalation = 1.25f, shown = false, primary = 0, secondary = 0, percent = (string)null },
            };
            try
            {
                setup.Event = new RaceEventData { Reward = new RaceEventReward { FixedAmount = 100, Bonus = 7 } };
                foreach (var c in cases)
                {
                    string label = "same car " + c.sameCar + ", " + c.usesToday + " uses, escalation " + c.escalation;
                    setup.SameCarRace = c.sameCar;
                    profile.Data.DailyUseDay = day.DayOfYear;
                    profile.Data.DailyUsesToday = c.usesToday;
                    profile.Data.DailyStreak = 1;
                    kindC.EscalationA = c.escalation;
                    Assert.AreEqual(c.shown, MenuSceneStart.ShowRewardNotice(), label);
                    PopupData shown = PopupManager.GetShownData();
                    if (!c.shown)
                    {
                        Assert.IsNull(shown, label);
                        continue;
                    }
                    Assert.AreEqual(MenuSceneStart.RewardPopupId, shown.popupId, label);
                    Assert.AreEqual(MenuSceneStart.RewardTitleKey, shown.titleKey, label);
                    Assert.AreEqual(MenuSceneStart.RewardButtonKey, shown.button2Label, label);
                    Assert.IsTrue(shown.bodyIsText, label);
                    Assert.IsNotNull(shown.image, label + ": the manager's content picture");
                    // The amounts with their unit words: tomorrow's gold, then its cash.
                    StringAssert.Contains(UIUtils.FormatDuration(c.secondary, c.primary), shown.bodyKey, label);
                    if (c.percent != null)
                        StringAssert.Contains(c.percent, shown.bodyKey, label);
                    else
                        StringAssert.DoesNotContain("%", shown.bodyKey, label);
                    StringAssert.DoesNotContain(LocalisationManager.MissingMarker, shown.bodyKey, label);
                    shown.button2Callback();
                    Assert.IsNull(PopupManager.GetShownData(), label + ": the button closes it");
                }
            }
            finally
            {
                Dismiss();
                kindC.EscalationA = savedEscalation;
                PlayerProfile.UtcClock = savedClock;
                setup.Event = null;
                setup.SameCarRace = false;
            }
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
        }
    }
}
