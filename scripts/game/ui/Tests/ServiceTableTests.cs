using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    [TestFixture, Property("Label", "game-ui-services")]
    public class ServiceTableTests : ScreenFixture
    {
        // (start state, clock, request: "in", "out", "frame", "set on", "set off") → state after; duration 1 s,
        // frames of 0.5 s.
        [TestCase(0, 0f, "in", 1), TestCase(1, 0.5f, "frame", 3), TestCase(1, 0.2f, "frame", 1),
         TestCase(3, 1f, "out", 2), TestCase(2, 0.4f, "frame", 0), TestCase(0, 0f, "out", 2),
         TestCase(1, 0.2f, "in", 1), TestCase(2, 0.5f, "in", 2), TestCase(3, 1f, "in", 3),
         TestCase(2, 0.5f, "set on", 3), TestCase(3, 1f, "set off", 0)]
        public void DimmerStates(int from, float clock, string request, int expected)
        {
            var overlay = (UIOverlay)Keep(new GameObject("Overlay")).AddComponent(typeof(UIOverlay));
            overlay.dimmerState = from;
            overlay.dimmerClock = clock;
            switch (request)
            {
            case "in": overlay.FadeDimmer(true); break;
            case "out": overlay.FadeDimmer(false); break;
            case "set on": overlay.SetDimmer(true); break;
            case "set off": overlay.SetDimmer(false); break;
            default: overlay.Step(0.5f); break;
            }
            Assert.AreEqual(expected, overlay.dimmerState);
        }

        [Test]
        public void AFadeOutFromShownPassesTheCurveDownAndStartsFromTheFullDuration()
        {
            int state = 3;
            float clock = 1f, t;
            var overlay = (UIOverlay)Keep(new GameObject("Overlay")).AddComponent(typeof(UIOverlay));
            overlay.dimmerState = state;
            overlay.FadeDimmer(false);
            Assert.AreEqual(1f, overlay.dimmerClock);
            state = 2;
            Assert.IsTrue(UIOverlay.StepDimmer(ref state, ref clock, 1f, 0.25f, out t));
            Assert.AreEqual(0.75f, t, 1e-6f);
            Assert.IsTrue(UIOverlay.StepDimmer(ref state, ref clock, 1f, 0.8f, out t));
            Assert.AreEqual(0f, t);
            Assert.AreEqual(0, state);
            Assert.IsFalse(UIOverlay.StepDimmer(ref state, ref clock, 1f, 0.25f, out t), "hidden: nothing to write");
        }

        [Test]
        public void TheSlideGroupStartsAwayAndSlidesLinearly()
        {
            var group = (SlideGroup)Keep(new GameObject("Group")).AddComponent(typeof(SlideGroup));
            var piece = Keep(new GameObject("Piece"));
            piece.transform.localPosition = new Vector3(1f, 2f, 0f);
            group.Register(piece);
            group.Step(0.02f);
            Assert.AreEqual(2.65f, piece.transform.localPosition.y, 1e-5f, "away after the first frame");
            Assert.AreEqual(0f, group.GetRestFactor());
            group.SlideToRest();
            group.clock = 0.3f;
            group.Step(0.15f);
            Assert.AreEqual(2.325f, piece.transform.localPosition.y, 1e-5f);
            Assert.AreEqual(0f, group.GetRestFactor(), "sliding");
            group.Step(0.15f);
            Assert.AreEqual(2f, piece.transform.localPosition.y, 1e-5f);
            Assert.IsTrue(group.IsAtRest());
            Assert.AreEqual(1f, group.GetRestFactor());
            group.SlideAway();
            group.Step(0.1f);
            Assert.AreEqual(2f + 0.65f / 3f, piece.transform.localPosition.y, 1e-5f, "a third of the way");
            Assert.IsFalse(group.IsSettled());
        }

        [Test]
        public void ADestroyedRegisteredObjectIsDroppedAndTheOthersKeepMoving()
        {
            var group = (SlideGroup)Keep(new GameObject("Group")).AddComponent(typeof(SlideGroup));
            var gone = new GameObject("Gone");
            var kept = Keep(new GameObject("Kept"));
            group.Register(gone);
            group.Register(kept);
            VantleEngine.Object.DestroyImmediate(gone);
            group.SnapAway();
            group.SnapToRest();
            Assert.AreEqual(1, group.objects.Count);
            Assert.AreEqual(1, group.restPositions.Count);
            Assert.AreEqual(0f, kept.transform.localPosition.y, 1e-6f);
            Assert.AreEqual(1, Log().FindAll(l => l.Contains(SlideGroup.DroppedWarning)).Count);
        }

        [Test]
        public void TheBackButtonListAndTheHomeAction()
        {
            var hidden = new List<int> { 26, 27, 28, 35, 36, 38, 40, 41, 44, 46 };
            CurrentRace.modeFlag = false;
            for (int id = 1; id <= 47; ++id)
                Assert.AreEqual(!hidden.Contains(id), UIOverlay.ScreenShowsBackButton((ScreenID)id), "screen " + id);
            CurrentRace.modeFlag = true;
            Assert.IsFalse(UIOverlay.ScreenShowsBackButton(ScreenID.Screen39));
            Assert.IsTrue(UIOverlay.ScreenShowsBackButton(ScreenID.Screen05));
            CurrentRace.modeFlag = false;
            // 0 nothing, 1 leave the race, 2 move 29 to the top.
            Assert.AreEqual(0, UIOverlay.HomeActionFor(ScreenID.Screen12));
            Assert.AreEqual(0, UIOverlay.HomeActionFor(ScreenID.Screen29));
            Assert.AreEqual(0, UIOverlay.HomeActionFor(ScreenID.Screen38));
            Assert.AreEqual(1, UIOverlay.HomeActionFor(ScreenID.Screen39));
            Assert.AreEqual(1, UIOverlay.HomeActionFor(ScreenID.Screen40));
            Assert.AreEqual(2, UIOverlay.HomeActionFor(ScreenID.Screen05));
        }

        [Test]
        public void WithHomeDisabledTheHomeActionIsIgnoredAndTheLockNotTaken()
        {
            var overlay = (UIOverlay)Keep(new GameObject("Overlay")).AddComponent(typeof(UIOverlay));
            overlay.DisableHome();
            overlay.OnHomePressed();
            Assert.AreEqual(0f, InputLock.lockTimer);
            overlay.EnableHome();
            overlay.OnHomePressed();
            Assert.AreNotEqual(0f, InputLock.lockTimer);
        }

        [TestCase(1, 0.3f), TestCase(10, 0.6f), TestCase(100, 0.9f), TestCase(250, 1.0194f), TestCase(500000, 2.0097f)]
        public void CountDurationsGrowWithTheLogarithmOfTheDifference(int difference, float seconds)
        {
            Assert.AreEqual(seconds, CurrencyBar.CountDuration(difference), 1e-3f);
            Assert.AreEqual(seconds, CurrencyBar.CountDuration(-difference), 1e-3f, "a drop counts as long");
        }

        [Test]
        public void BubbleSizeAndTouchingOverlap()
        {
            Vector2 size = GameUI.TipBubble.FrameSize(1.0f, 0.1f, 1);
            Assert.AreEqual(1.25f, size.x, 1e-6f);
            Assert.AreEqual(0.35f, size.y, 1e-6f);
            Assert.IsFalse(TipBubbleSpawner.ExtentsOverlap(-1f, 0.8f, 1f, 0.8f));
            Assert.IsTrue(TipBubbleSpawner.ExtentsOverlap(1f, 0.8f, 0.9f, 0.8f));
            Assert.IsFalse(TipBubbleSpawner.ExtentsOverlap(-1f, 0.8f, 0.9f, 0.8f));
            Assert.IsTrue(TipBubbleSpawner.ExtentsOverlap(0f, 1f, 1f, 1f), "touching edges overlap");
            Assert.IsTrue(TipBubbleSpawner.ExtentsOverlap(1f, 1f, 0f, 1f), "either way round");
            Assert.IsFalse(TipBubbleSpawner.ExtentsOverlap(0f, 1f, 1.01f, 1f));
        }

        // Icons: 0 low, 1 normal, 2 full.
        [TestCase(11f, 2, -1), TestCase(10f, 1, 10), TestCase(4f, 1, 4), TestCase(3f, 0, 3), TestCase(-1f, 0, 0)]
        public void GaugeIconsAndAlphas(float value, int icon, int entry)
        {
            float[] table = ServerValueGauge.DefaultAlphas;
            float alpha;
            Assert.AreEqual(icon, ServerValueGauge.IconFor(value, table, out alpha));
            if (entry >= 0)
                Assert.AreEqual(table[entry], alpha, 1e-6f);
        }

        [Test]
        public void ABlendedGaugeValueMixesTheTwoEntries()
        {
            float[] table = ServerValueGauge.DefaultAlphas;
            float alpha;
            Assert.AreEqual(1, ServerValueGauge.IconFor(3.5f, table, out alpha), "above 3: the normal icon");
            Assert.AreEqual((table[3] + table[4]) / 2f, alpha, 1e-6f);
        }

        [Test]
        public void TokenPositions()
        {
            Assert.AreEqual(new[] { 4, 3 }, Positions(5, 2));
            Assert.AreEqual(new[] { 1, 0 }, Positions(2, 2));
            Assert.AreEqual(new[] { 9, 9, 9, 9, 9, 9, 8, 7, 6, 5, 4, 3 }, Positions(15, 12));
            Assert.AreEqual(0.16f, 4 * ServerValueGauge.TokenStep, 1e-6f);
            Assert.AreEqual("-2", ServerValueGauge.ChangeText(-2));
            Assert.AreEqual("+3", ServerValueGauge.ChangeText(3));
        }

        private static int[] Positions(int from, int n)
        {
            var p = new int[n];
            for (int i = 1; i <= n; ++i)
                p[i - 1] = ServerValueGauge.TokenPosition(from, i);
            return p;
        }

        [Test]
        public void TheBannerNamesTheNetworkAndNoticesChangesOnlyWhenSettled()
        {
            Assert.IsNull(DownloadBanner.NetworkKeyFor(0));
            Assert.AreEqual(DownloadBanner.CarrierNetworkKey, DownloadBanner.NetworkKeyFor(1));
            Assert.AreEqual(DownloadBanner.LocalNetworkKey, DownloadBanner.NetworkKeyFor(2));
            var banner = (DownloadBanner)Keep(new GameObject("Banner")).AddComponent(typeof(DownloadBanner));
            banner.state = 1;
            banner.Notice(true);
            Assert.AreEqual(2, banner.state, "hidden and busy: shows");
            Assert.AreEqual(0.9f, banner.stripeOffset);
            banner.Notice(false);
            Assert.AreEqual(2, banner.state, "a stop while showing waits for shown");
            banner.Animate(0.3f);
            Assert.AreEqual(3, banner.state);
            banner.Notice(false);
            Assert.AreEqual(0, banner.state);
            banner.Notice(true);
            Assert.AreEqual(0, banner.state, "a start while hiding waits for hidden");
            banner.Animate(0.3f);
            Assert.AreEqual(1, banner.state);
            Assert.AreEqual(0.05f, DownloadBanner.WrapStripe(0.95f, 0.1f), 1e-5f, "the stripe wraps");
        }

        [Test]
        public void TheBannerSlideAppliesAValueOnce()
        {
            var banner = (DownloadBanner)Keep(new GameObject("Banner")).AddComponent(typeof(DownloadBanner));
            banner.slider = Keep(new GameObject("Slider"));
            banner.bannerBody = Keep(new GameObject("Body"));
            banner.SetSlide(1f);
            Assert.IsFalse(banner.bannerBody.active);
            banner.SetSlide(0.5f);
            Assert.IsTrue(banner.bannerBody.active);
            Assert.AreEqual(0.075f, banner.slider.transform.localPosition.y, 1e-6f);
            banner.slider.transform.localPosition = Vector3.zero;
            banner.SetSlide(0.5f);
            Assert.AreEqual(0f, banner.slider.transform.localPosition.y, "the same value changes nothing");
        }

        [Test]
        public void MeterHighlightStates()
        {
            PlayerLevels levels = PlayerLevels.Instance;
            LevelSettings old = levels.Settings;
            try
            {
                levels.SetSettings(new LevelSettings { LevelBaseXp = 100 });
                var meter = (LevelProgressMeter)Keep(new GameObject("Meter")).AddComponent(typeof(LevelProgressMeter));
                meter.level = 1;
                meter.lastShown = 10;
                meter.shown = 50;
                meter.UpdateFill();
                Assert.AreEqual(1, meter.highlightState, "a change rises");
                meter.UpdateFill();
                Assert.AreEqual(2, meter.highlightState, "no change falls");
                meter.shown = 120;
                meter.UpdateFill();
                Assert.AreEqual(3, meter.highlightState, "a passed threshold levels up");
                Assert.AreEqual(2, meter.level);
                meter.UpdateFill();
                Assert.AreEqual(3, meter.highlightState, "level-up stays");
                meter.shown = 130;
                meter.UpdateFill();
                Assert.AreEqual(3, meter.highlightState);
                meter.Dismiss();
                Assert.AreEqual(2, meter.highlightState);
                meter.highlightAlpha = 0f;
                meter.UpdateHighlight();
                Assert.AreEqual(0, meter.highlightState, "the fall ends at alpha 0");
            }
            finally
            {
                levels.SetSettings(old);
            }
        }

        [Test]
        public void TheMeterCounterRestartsFromTheShownValueAndSoundsOnlyFromAPositiveValue()
        {
            var meter = (LevelProgressMeter)Keep(new GameObject("Meter")).AddComponent(typeof(LevelProgressMeter));
            meter.shown = meter.to = 0;
            meter.target = 100;
            Assert.IsFalse(meter.AnimateCounter(0f), "a gain from 0 is silent");
            meter.AnimateCounter(0.25f);
            Assert.AreEqual(50, meter.shown);
            meter.target = 200;
            Assert.IsTrue(meter.AnimateCounter(0f), "a gain from a positive value sounds");
            Assert.AreEqual(50, meter.from, "restarts from the value shown");
            Assert.AreEqual(0.5f, meter.counterDuration);
            Assert.IsTrue(LevelProgressMeter.LevelUpAllowed(true, false, ScreenID.Screen05, false, false));
            Assert.IsFalse(LevelProgressMeter.LevelUpAllowed(true, false, ScreenID.Screen05, true, false), "a pop-up");
            Assert.IsFalse(LevelProgressMeter.LevelUpAllowed(true, false, ScreenID.Screen05, false, true), "the cover");
            Assert.IsFalse(LevelProgressMeter.LevelUpAllowed(true, false, ScreenID.Screen26, false, false));
            Assert.IsFalse(LevelProgressMeter.LevelUpAllowed(true, true, ScreenID.Screen05, false, false));
            Assert.IsFalse(LevelProgressMeter.LevelUpAllowed(false, false, ScreenID.Screen05, false, false));
        }

        // (mode, modeFlag, secondFlag, fixed event, event set) → race summary.
        [TestCase(1, false, false, false, true, true), TestCase(1, false, false, true, true, false),
         TestCase(0, false, false, false, true, false), TestCase(2, false, false, false, true, false),
         TestCase(1, true, false, false, true, false), TestCase(1, false, true, false, true, false),
         TestCase(1, false, false, false, false, false)]
        public void TheCoverShowsARaceSummaryOnlyForASetCareerRace(int mode, bool modeFlag, bool secondFlag,
                                                                  bool fixedEvent, bool hasEvent, bool summary)
        {
            Assert.AreEqual(summary, ModalCover.ShowsRaceSummary(mode, modeFlag, secondFlag, fixedEvent, hasEvent));
        }

        [Test]
        public void TheFixedEventsAreTheTwoTheStoreKeeps()
        {
            var fixedEvent = new RaceEventData();
            RaceEventData.FixedEvents[1] = fixedEvent;
            try
            {
                CurrentRace.raceEvent = fixedEvent;
                Assert.IsTrue(RaceEventData.IsFixedEvent());
                CurrentRace.raceEvent = new RaceEventData();
                Assert.IsFalse(RaceEventData.IsFixedEvent());
                CurrentRace.raceEvent = null;
                Assert.IsFalse(RaceEventData.IsFixedEvent());
            }
            finally
            {
                RaceEventData.FixedEvents[1] = null;
                CurrentRace.raceEvent = null;
            }
        }

        [Test]
        public void TheScreenFaderHoldsThroughItsDelayAndAZeroDurationEndsAtOnce()
        {
            Color from = new Color(0f, 0f, 0f, 1f), to = new Color(0f, 0f, 0f, 0f);
            Assert.AreEqual(1f, GameUI.ScreenFader.ColourAt(from, to, null, -0.25f, 0.5f).a, "the delay");
            Assert.AreEqual(0.5f, GameUI.ScreenFader.ColourAt(from, to, null, 0.25f, 0.5f).a, 1e-6f);
            Assert.AreEqual(0f, GameUI.ScreenFader.ColourAt(from, to, null, 0f, 0f).a, "duration 0: the end colour");
            Assert.IsFalse(float.IsNaN(GameUI.ScreenFader.ColourAt(from, to, null, 0f, 0f).a));
        }

        [Test]
        public void AFadeToClearEndsWithTheRendererOffAndHideStopsAFade()
        {
            var go = Keep(new GameObject("Fader"));
            go.AddComponent(typeof(MeshRenderer));
            var fader = (GameUI.ScreenFader)go.AddComponent(typeof(GameUI.ScreenFader));
            fader.FadeToClear(0.5f, 0.25f);
            Assert.IsTrue(go.renderer.enabled);
            Assert.IsTrue(fader.enabled);
            fader.Step(0.7f);
            Assert.IsTrue(fader.enabled, "0.05 s left");
            fader.Step(0.1f);
            Assert.IsFalse(fader.enabled);
            Assert.IsFalse(go.renderer.enabled);
            fader.FadeToOpaque(1f, 0f);
            fader.Hide();
            Assert.IsFalse(fader.enabled);
            Assert.IsFalse(fader.clock < fader.duration, "hidden: the clock never passes the test again");
        }
    }
}
