using System;
using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;
using VantleEngine;
using EventCard = GameScreens.EventCard;
using Object = VantleEngine.Object;

namespace VantleHost
{
    internal static class SpriteProbe
    {
        // A script component's bytes as a scene file stores them: the engine's fields, then the script's.
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern byte[] StoredBytes(MonoBehaviour behaviour);
    }
}

namespace GameScreens.Tests
{
    // The effect steps, their phase runner and the race-event presentation (screen 44) on the shipped bundle.
    [TestFixture, Property("Label", "game-ui-steps")]
    public class PresentationTests
    {
        private GameObject m_Navigator;
        private GameScreenNavigator m_Nav;
        private RaceEventPresentation m_Panel;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
            // The shipped start loads its table and makes the career within its first frames.
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && CompletedEvents.CurrentProfile() != null);)
                VantleHost.Probe.RunFrames(1, 0.05f);
            ShippedPopups();
            PopupManager.Dismiss();
            m_Navigator = new GameObject("Test Navigator");
            m_Nav = (GameScreenNavigator)m_Navigator.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(m_Nav);
            m_Nav.screenStack.Clear();
            m_Panel = RaceEventPresentation.Open(0);
            Assert.IsNotNull(m_Panel, "screen 44 is the shipped presentation");
            // The test runs the panel's frames itself.
            m_Panel.enabled = false;
            m_Panel.curveA = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            m_Panel.curveB = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            Frame(0f);
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            Object.DestroyImmediate(m_Navigator);
            GameScreenNavigator.SetInstance(null);
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private static GameObject s_Popups;

        // The shipped start-up's pop-up object, made once: its Awake takes the manager over.
        private static void ShippedPopups()
        {
            if (s_Popups == null)
                s_Popups = (GameObject)Object.Instantiate(Resources.Load("startup/popups"));
        }

        // One engine frame of dt: the steps read it as Time.deltaTime until the next frame.
        private static void Frame(float dt)
        {
            VantleHost.Probe.RunFrames(1, dt);
            Assert.AreEqual(dt, Time.deltaTime, 1e-4f, "the frame clock");
        }

        // An elapsed time that the next Advance (adding this frame's time) takes exactly to at.
        private static float Before(float at)
        {
            float dt = Time.deltaTime;
            float e = at - dt;
            for (int i = 0; i < 16; i++)
            {
                float sum = (float)(e + dt);
                if (sum == at)
                    return e;
                int bits = BitConverter.ToInt32(BitConverter.GetBytes(e), 0);
                e = BitConverter.ToSingle(BitConverter.GetBytes(sum < at ? bits + 1 : bits - 1), 0);
            }
            Assert.Fail("no elapsed time reaches " + at);
            return e;
        }

        // ---- The phase runner ----

        private class LoggedStep : EffectStep
        {
            private readonly List<string> m_Log;
            private readonly string m_Name;
            public int doneAfter;
            public int advances;
            public Action onEnd;

            public LoggedStep(List<string> log, string stepName, int doneAfter) : base(null)
            {
                m_Log = log;
                m_Name = stepName;
                this.doneAfter = doneAfter;
            }

            public override void Begin() { m_Log.Add(m_Name + ".Begin"); }

            public override bool Advance()
            {
                ++advances;
                m_Log.Add(m_Name + ".Advance");
                return advances >= doneAfter;
            }

            public override void End()
            {
                m_Log.Add(m_Name + ".End");
                if (onEnd != null)
                    onEnd();
            }
        }

        // The fades give a card's items and header an alpha every frame, also once done: an alpha the card gave
        // last is not written again (a colour put on meanwhile stays), another is, and a card set up again takes
        // the next alpha whatever it had before.
        [Test]
        public void ACardWritesOnlyAnAlphaItDidNotGiveLastAndAllAgainOnceSetUp()
        {
            m_Panel.ResetCard(0);
            GameScreens.EventCard card = m_Panel.cards[0];
            var frame = (SpriteRoot)card.GetMessageFrame().GetBackground().GetComponent(typeof(SpriteRoot));
            var pieces = new[] { new { name = "item 0's back", sprite = (SpriteRoot)card.backs[0], item = 0 },
                                 new { name = "the message frame", sprite = frame, item = GameScreens.EventCard.ItemCount },
                                 new { name = "the header", sprite = (SpriteRoot)card.header, item = -1 } };
            Action<int, float> give = (item, alpha) =>
            {
                if (item < 0)
                    card.SetHeaderAlpha(alpha);
                else
                    card.SetItemAlpha(item, alpha);
            };
            foreach (var p in pieces)
            {
                give(p.item, 0.6f);
                Assert.AreEqual(new Color(1f, 1f, 1f, 0.6f), p.sprite.Color, p.name);
                p.sprite.SetColor(Color.green);
                give(p.item, 0.6f);
                Assert.AreEqual(Color.green, p.sprite.Color, p.name + ": the alpha given last is not written again");
                give(p.item, 1f);
                Assert.AreEqual(Color.white, p.sprite.Color, p.name + ": another alpha is written");
                p.sprite.SetColor(Color.green);
            }
            m_Panel.ResetCard(0);
            frame = (SpriteRoot)card.GetMessageFrame().GetBackground().GetComponent(typeof(SpriteRoot));
            give(0, 1f);
            give(GameScreens.EventCard.ItemCount, 1f);
            give(-1, 1f);
            Assert.AreEqual(Color.white, card.backs[0].Color, "set up again, item 0's back takes the alpha");
            Assert.AreEqual(Color.white, frame.Color, "set up again, the message frame takes it");
            Assert.AreEqual(Color.white, card.header.Color, "set up again, the header takes it");
        }

        [Test]
        public void APhaseLastsAFrameTheNextBeginsInTheFrameOfTheLastEndAndFinishedStepsKeepAdvancing()
        {
            var log = new List<string>();
            var a = new LoggedStep(log, "a", 1);
            var b = new LoggedStep(log, "b", 3);
            var c = new LoggedStep(log, "c", 1);
            var phases = new List<List<EffectStep>> { new List<EffectStep> { a, b }, new List<EffectStep> { c } };
            int index = -1;
            PhaseRunner.Start(phases, ref index);
            Assert.AreEqual(0, index);
            Assert.AreEqual("a.Begin b.Begin", string.Join(" ", log.ToArray()));
            log.Clear();
            var own = new List<bool>();
            for (int frame = 0; frame < 4; frame++)
            {
                own.Add(PhaseRunner.Step(phases, ref index, () => true));
                log.Add("|");
            }
            Assert.AreEqual("a.Advance b.Advance | a.Advance b.Advance | a.Advance b.Advance a.End b.End c.Begin | " +
                            "c.Advance c.End |", string.Join(" ", log.ToArray()));
            Assert.AreEqual(new[] { true, true, false, false }, own.ToArray(), "no own update in a frame that ended a phase");
            Assert.AreEqual(3, a.advances, "the finished step is advanced until the phase is done");
            Assert.AreEqual(2, index);
            Assert.IsTrue(PhaseRunner.Step(phases, ref index, () => true), "after the last phase only the own update");
        }

        [Test]
        public void AScreenChangeInAnEndStopsTheRunnerForGood()
        {
            var log = new List<string>();
            bool shown = true;
            var leave = new LoggedStep(log, "leave", 1) { onEnd = () => shown = false };
            var after = new LoggedStep(log, "after", 1);
            var next = new LoggedStep(log, "next", 1);
            var phases = new List<List<EffectStep>> { new List<EffectStep> { leave, after },
                                                      new List<EffectStep> { next } };
            int index = 0;
            PhaseRunner.Start(phases, ref index);
            log.Clear();
            Assert.IsFalse(PhaseRunner.Step(phases, ref index, () => shown));
            Assert.AreEqual("leave.Advance after.Advance leave.End", string.Join(" ", log.ToArray()),
                            "nothing after the End that left the screen");
            log.Clear();
            // The navigator has not finished the change yet: the panel still runs its frames.
            for (int frame = 0; frame < 3; frame++)
                Assert.IsTrue(PhaseRunner.Step(phases, ref index, () => shown));
            Assert.AreEqual(0, log.Count, "no End runs twice and the next phase never begins: " +
                                               string.Join(" ", log.ToArray()));
        }

        // ---- The steps at x = 0 and x = 1 ----

        private struct Boundary
        {
            public string name;
            public Func<RaceEventPresentation, EffectStep> make;
            public float at;        // elapsed at which x is exactly 1
            public bool? inclusive; // finished at x = 1 (x >= 1) or only past it (x > 1); null: 1 is not exact
        }

        private static Boundary B(string name, Func<RaceEventPresentation, EffectStep> make, float at, bool? inclusive)
        {
            return new Boundary { name = name, make = make, at = at, inclusive = inclusive };
        }

        [Test]
        public void EachTimedStepIsOpenAtXZeroAndFinishesAtXOneByItsOwnTest()
        {
            m_Panel.ResetAllCards();
            var table = new[] {
                B("WaitStep", p => new WaitStep(p, 0.7f), 0.7f, false),
                B("SlideSubElementStep", p => new SlideSubElementStep(p, 0, 1), 0.72f, null),
                B("SlideRowsStep", p => new SlideRowsStep(p, 0, 1, 0.5f), 1.5f, false),
                B("ScrollBackStep", p => new ScrollBackStep(p), 1.4f, false),
                B("ScrollToRowStep", p => new ScrollToRowStep(p, 1, 1), 1.4f, null),
                B("SlideCardInStep", p => new SlideCardInStep(p, 2, 0f), 0.8f, false),
                B("SlideCardStep", p => new SlideCardStep(p, 2, 0f, false), 0.8f, false),
                B("FadeCaptionInStep", p => new FadeCaptionInStep(p, "x", 0.5f, 0.5f), 1f, false),
                B("FadeCaptionOutStep", p => new FadeCaptionOutStep(p, 2f, 0.75f), 2.75f, false),
                B("FadeRowCardOutStep", p => new FadeRowCardOutStep(p, 0), 0.4f, false),
                B("FadeRowCardAndLastElementStep", p => new FadeRowCardAndLastElementStep(p, 0), 0.4f, false),
                B("FadeRowValueOutStep", p => new FadeRowValueOutStep(p, 0, 1f), 1f, false),
                B("FadeRowTextsInStep", p => new FadeRowTextsInStep(p, 0), 0.5f, true),
                B("FadeRowTextsOutStep", p => new FadeRowTextsOutStep(p, 0), 0.5f, true),
                B("StaggeredElementFadeOutStep", p => new StaggeredElementFadeOutStep(p, 0, -1, 0.5f, 0.125f), 0.75f, true),
                B("StaggeredFadeOutStep", p => new StaggeredFadeOutStep(p, 0), 0.6f, true),
                B("FadeRowBadgeOutStep", p => new FadeRowBadgeOutStep(p, 0), 2.5f, true),
                B("FadePictureCardInStep", p => new FadePictureCardInStep(p, 1f), 1f, true),
                B("FadePictureCardOutStep", p => new FadePictureCardOutStep(p, 2f), 2f, true),
                B("FadePictureCardPartsOutStep", p => new FadePictureCardPartsOutStep(p, 2f), 2f, true),
                B("FadePictureCardTextOutStep", p => new FadePictureCardTextOutStep(p), 0.4f, false),
                B("RowCardGlowStep", p => new RowCardGlowStep(p, 0), 2.5f, true),
                B("RowBadgeGlowStep", p => new RowBadgeGlowStep(p, 0), 2.5f, true),
                B("PopInRowMarkerStep", p => new PopInRowMarkerStep(p, 0), 0.3f, true),
                B("PopInElementMarkerStep", p => new PopInElementMarkerStep(p, 0, 1), 0.3f, true),
                B("PopInSubElementMarkerStep", p => new PopInSubElementMarkerStep(p, 0, 1), 0.3f, true),
            };
            Frame(0f);
            foreach (Boundary row in table)
            {
                EffectStep open = row.make(m_Panel);
                open.Begin();
                Assert.IsFalse(open.Advance(), row.name + " at x = 0");
                EffectStep step = row.make(m_Panel);
                step.Begin();
                step.elapsed = row.inclusive.HasValue ? Before(row.at) : row.at - 0.01f;
                Assert.AreEqual(row.inclusive ?? false, step.Advance(), row.name + " at x = 1");
                step.elapsed = row.at + 0.01f;
                Assert.IsTrue(step.Advance(), row.name + " past x = 1");
                Assert.IsTrue(step.Advance(), row.name + " keeps answering done");
            }
        }

        [Test]
        public void InstantStepsFinishInTheirFirstFrameAndAMessageWithoutWaitStaysShown()
        {
            m_Panel.ResetAllCards();
            Frame(0.02f);
            var instant = new EffectStep[] {
                new ClearRowsStep(m_Panel), new HideRowElementsStep(m_Panel, 1), new EnableWidgetAStep(m_Panel),
                new EnableWidgetBStep(m_Panel), new LeavePresentationStep(m_Panel), new GoToScreen46Step(m_Panel),
                new GoToScreen21Step(m_Panel), new HideLastRowPartStep(m_Panel), new ShowPictureCardStep(m_Panel),
                new WaitStep(m_Panel, 0f), new RowMessageStep(m_Panel, 3, true, 0f, "shown", false),
            };
            foreach (EffectStep step in instant)
            {
                step.Begin();
                Assert.IsTrue(step.Advance(), step.GetType().Name);
            }
            Assert.AreEqual("shown", m_Panel.cards[3].GetMessageFrame().text.Text);
            Assert.IsFalse(m_Panel.cards[4].title.gameObject.active, "card 4's title is hidden");
            Assert.IsNotNull(m_Panel.GetTipBubble(), "the tip bubble lies under the strip");
            Assert.IsNull(m_Panel.tapHandlers, "no message without wait listens for the continue button");
        }

        [Test]
        public void ScrollRowsRampsQuadraticallyThenCutsLongFramesAndEndsAtRowFoursSwitchPoint()
        {
            m_Panel.BuildFirstEventIntro();
            var tour = (ScrollRowsStep)m_Panel.phases[0][1];
            Frame(0.05f);
            Assert.IsFalse(tour.Advance());
            Assert.AreEqual(0.05f * 0.05f * 0.05f, tour.progress, 1e-7f, "deltaTime x (elapsed / 1)^2 in the first second");
            tour.elapsed = 1.5f;
            float before = tour.progress;
            Frame(0.25f);
            tour.Advance();
            Assert.AreEqual(before + 0.1f, tour.progress, 1e-5f, "a frame of 0.25 s counts 0.1");
            // Row 0 reaches its switch point: row 1 is set up once.
            tour.progress = ScrollRowsStep.SwitchPoint * ScrollRowsStep.RowTime + 0.01f;
            tour.pending = true;
            Frame(0.1f);
            m_Panel.ClearCard(1);
            tour.Advance();
            Assert.IsTrue(m_Panel.cards[1].built, "row 1 highlighted at the switch point");
            Assert.IsFalse(tour.pending);
            m_Panel.ClearCard(1);
            tour.Advance();
            Assert.IsFalse(m_Panel.cards[1].built, "highlighted once per row");
            // Row 4's switch point ends the step without writing the offset.
            tour.current = 4;
            tour.progress = ScrollRowsStep.SwitchPoint * ScrollRowsStep.RowTime + 0.01f;
            m_Panel.scrollOffset = 123f;
            m_Panel.ClearCard(0);
            Assert.IsTrue(tour.Advance());
            Assert.AreEqual(123f, m_Panel.scrollOffset, "the last frame leaves the offset");
            Assert.IsTrue(m_Panel.cards[0].built, "card 0 set up again");
            for (int i = 0; i < 4; i++)
                Assert.IsFalse(m_Panel.cards[i].caption.gameObject.active, "caption " + i + " hidden");
            Assert.IsTrue(m_Panel.cards[4].caption.gameObject.active, "the last row shows the final caption");
            Assert.AreEqual(LocalisationManager.GetString(ScrollRowsStep.FinalRowKey), m_Panel.cards[4].caption.Text);
        }

        [Test]
        public void SlideSubElementStartsAtAboutOneThirteenthAndTheItemFadeInLasts096FromItsSecondFrame()
        {
            m_Panel.ResetCard(0);
            var slide = new SlideSubElementStep(m_Panel, 0, 1);
            slide.Begin();
            Frame(0f);
            slide.elapsed = Before(0.2f);
            slide.Advance();
            float t = 0.2f / 0.6f - 0.2f;
            Vector3 expected = slide.start2 + (slide.end2 - slide.start2) * t;
            Vector3 at = m_Panel.cards[0].GetFrameObject().transform.position;
            Assert.AreEqual(expected.x, at.x, 1e-4f, "t = 0.2 / 0.6 - 0.2 at the end of the delay");
            Assert.AreNotEqual(slide.start2.x, at.x, "not from t = 0");

            var reveal = new StaggeredElementFadeInStep(m_Panel, 0);
            reveal.Begin();
            Frame(0.0625f);
            int frames = 0;
            while (!reveal.Advance() && frames < 100)
                ++frames;
            Assert.AreEqual(16, frames, "the first frame is discarded, then 0.96 s (16 frames of 0.0625 s)");
        }

        // The shipped strip draws its cards larger; the strip's scroll and the pair's places beside the anchors
        // keep to the cards' measure: one card's length brings the next card where this one stood.
        [Test]
        public void TheStripScrollsAndTheCardPairMovesAtTheCardsScale()
        {
            float s = m_Panel.GetStripAnchor().localScale.x;
            Assert.Greater(s, 1.1f, "the shipped cards are drawn larger");
            Assert.AreEqual(s, m_Panel.CardScale(), 1e-5f);
            m_Panel.ResetCard(0);
            m_Panel.ResetCard(1);
            m_Panel.scrollOffset = 0f;
            m_Panel.PlaceStrip();
            float card0 = m_Panel.cards[0].transform.position.x;
            m_Panel.scrollOffset = -m_Panel.stripWidth;
            m_Panel.PlaceStrip();
            Assert.AreEqual(card0, m_Panel.cards[1].transform.position.x, 0.006f, "card 1 where card 0 stood");

            var slide = new SlideSubElementStep(m_Panel, 0, 0);
            slide.Begin();
            Vector3 first = m_Panel.GetFirstAnchor().position, second = m_Panel.GetSecondAnchor().position;
            Assert.AreEqual(first.x + 0.6f * s, slide.end1.x, 0.006f, "the item beside the first anchor");
            Assert.AreEqual(second.x - 0.88f * s, slide.end2.x, 0.006f, "the frame left of the second anchor");
            Assert.AreEqual(first.z - 0.2f, slide.end1.z, 0.006f, "the depth as it was");
            // A pair of frames spreads about its middle at the cards' scale, so that the larger frames stand side by
            // side rather than one over the other.
            var rows = new SlideRowsStep(m_Panel, 0, 1, 0f);
            rows.Begin();
            float a = first.x + 0.8f, b = second.x - 0.88f, middle = (a + b) / 2f;
            Assert.AreEqual(middle + (a - middle) * s, rows.end1.x, 0.006f);
            Assert.AreEqual(first.y - 0.04f, rows.end1.y, 0.006f);
            Assert.AreEqual(middle + (b - middle) * s, rows.end2.x, 0.006f);
            float drawn = (m_Panel.cards[0].GetMessageFrame().width + 0.29f) * s;
            Assert.GreaterOrEqual(rows.end2.x - rows.end1.x, drawn, "the two frames side by side");
            var single = new SlideRowsStep(m_Panel, 0, -1, 0f);
            single.Begin();
            Assert.AreEqual(first.x + 0.8f * s, single.end1.x, 0.006f, "a card alone beside the first anchor");
        }

        [Test]
        public void TheItemFadeOutSkipsItsKeptItemAndNeverTouchesTheFrame()
        {
            m_Panel.ResetCard(0);
            EventCard card = m_Panel.cards[0];
            card.SetAllItemsAlpha(0.5f);
            var fade = new StaggeredElementFadeOutStep(m_Panel, 0, 0);
            Frame(0f);
            fade.elapsed = 0.6f * (1f + 3f * 0.08f) - 0.01f;
            Assert.IsFalse(fade.Advance(), "item 1 is not out yet");
            fade.elapsed = 0.6f * (1f + 3f * 0.08f) + 0.01f;
            Assert.IsTrue(fade.Advance(), "done once item 1 is out");
            Assert.AreEqual(0.5f, card.GetBack(0).Color.a, 1e-5f, "the kept item");
            Assert.AreEqual(0.5f, card.labels[EventCard.ItemCount].Color.a, 1e-5f, "the message frame, item 4");
            Assert.AreEqual(0f, card.GetBack(3).Color.a, 1e-5f);
            fade.End();
            Assert.IsTrue(card.GetBack(0).gameObject.active);
            Assert.IsFalse(card.GetBack(1).gameObject.active, "faded items are hidden at the end");
        }

        [Test]
        public void ScrollExtraByModeAndWidthWithFiveAsTwoAndAThousandPixelsWide()
        {
            var cases = new[] { new { mode = 0, width = 640, extra = 0f }, new { mode = 1, width = 999, extra = 0.7f },
                                new { mode = 1, width = 1000, extra = 0.4f }, new { mode = 2, width = 999, extra = 1.3f },
                                new { mode = 2, width = 1000, extra = 1f }, new { mode = 5, width = 960, extra = 1.3f },
                                new { mode = 5, width = 1000, extra = 1f } };
            foreach (var c in cases)
                Assert.AreEqual(c.extra, ScrollToRowStep.Extra(c.mode, c.width), "mode " + c.mode + " at " + c.width);
            var scroll = new ScrollToRowStep(m_Panel, 2, 5);
            scroll.Begin();
            Assert.AreEqual(-2f * m_Panel.stripWidth, m_Panel.scrollOffset, 1e-5f, "jumps to the card");
            Frame(0f);
            scroll.elapsed = 1.5f;
            Assert.IsTrue(scroll.Advance());
            Assert.AreEqual(-(scroll.start + ScrollToRowStep.Extra(5, Screen.width)), m_Panel.scrollOffset, 1e-4f);
        }

        [Test]
        public void QuickMarkersFinishInTheirFirstFrameAtTheScaleOfCurveAOfOne()
        {
            m_Panel.ResetCard(1);
            m_Panel.curveA = AnimationCurve.Linear(0f, 0f, 1f, 0.5f);
            Frame(0.01f);
            var row = new PopInRowMarkerStep(m_Panel, 1, true);
            var dot = new PopInElementMarkerStep(m_Panel, 1, 2, true);
            foreach (PopInMarkerStep marker in new PopInMarkerStep[] { row, dot })
            {
                marker.Begin();
                Assert.IsNotNull(marker.marker, marker.GetType().Name + " made its marker");
                Assert.IsTrue(marker.Advance(), marker.GetType().Name);
                float s = 1f * 0.5f + 1.6f * 0.5f;
                Assert.AreEqual(new Vector3(s, s, 1f), marker.marker.transform.localScale);
            }
            Assert.AreSame(row.marker, m_Panel.GetBadge(1).transform.parent.gameObject, "the stamp is the frame's marker");
        }

        [Test]
        public void LeavingPopsOrReplacesWithScreen35AfterStoringTheArgument()
        {
            var leave = new LeavePresentationStep(m_Panel);
            m_Panel.exitToScreen = false;
            leave.End();
            Assert.AreEqual(0, m_Nav.screenStack.Count, "popped");
            m_Nav.screenStack.Push(ScreenID.Screen44);
            m_Panel.exitToScreen = true;
            m_Panel.exitArgument = 3;
            CarOfferPanel.offerTier = -1;
            leave.End();
            Assert.AreEqual(3, CarOfferPanel.offerTier);
            Assert.AreEqual(new[] { ScreenID.Screen35 }, m_Nav.screenStack.ToArray());
        }

        [Test]
        public void ATapBeforeAQuarterSecondIsNotSeenAndARefusedPopUpDoesNotHold()
        {
            m_Panel.ResetCard(0);
            var message = new RowMessageStep(m_Panel, 0, true, 0f, "wait", true);
            message.Begin();
            Frame(0.1f);
            Assert.IsFalse(message.Advance());
            m_Panel.OnContinueButton();
            Frame(0.2f);
            Assert.IsFalse(message.Advance(), "listening from 0.25 s");
            Assert.IsFalse(message.tapped, "the early tap was not seen");
            Assert.AreEqual(UIWidget.Normal, m_Panel.continueButton.GetWidget().GetState(), "continue shown");
            Assert.IsFalse(message.Advance());
            m_Panel.OnContinueButton();
            Assert.AreEqual(UIWidget.Hidden, m_Panel.continueButton.GetWidget().GetState(), "continue hidden");
            Assert.IsTrue(message.Advance());
            Assert.IsNull(m_Panel.tapHandlers, "unsubscribed");

            Assert.IsTrue(PopupManager.Show(PopupManager.CreateOneButtonPopup("T", "B", false, null, "OK", "high"), 5));
            var popup = new ShowPopupStep(m_Panel);
            popup.Begin();
            Assert.IsTrue(popup.Advance(), "refused at priority 0: done at once");
            PopupManager.Dismiss();
            var shown = new ShowPopupStep(m_Panel);
            shown.Begin();
            Assert.IsFalse(shown.Advance(), "waits for its button");
            PopupManager.GetShownData().button2Callback();
            Assert.IsTrue(shown.Advance());
        }

        // ---- The presentation ----

        private string Script()
        {
            return string.Join(" | ", m_Panel.phases.Select(
                p => string.Join("+", p.Select(s => s.GetType().Name).ToArray())).ToArray());
        }

        [Test]
        public void CardsArePlacedAlongTheStripByLengthAndSpacing()
        {
            Assert.AreEqual(5, m_Panel.cards.Count);
            float length = m_Panel.cards[0].GetWidth();
            for (int k = 0; k < 5; k++)
            {
                Assert.AreSame(m_Panel.GetStripAnchor(), m_Panel.cards[k].transform.parent, "card " + k);
                Assert.AreEqual(-0.22f + k * (length + 0.5f), m_Panel.cards[k].transform.localPosition.x, 1e-4f);
            }
            Assert.AreEqual(length + 0.5f, m_Panel.stripWidth, 1e-5f);
            Assert.AreEqual(UIWidget.Hidden, m_Panel.doneButton.GetWidget().GetState());
            Assert.IsFalse(m_Panel.caption.gameObject.active);
        }

        // A card's caption and header hang under the panel, so the strip's scrolling leaves them where they stand.
        [Test]
        public void ACardsCaptionStaysPutWhileTheStripScrolls()
        {
            m_Panel.ResetCard(0);
            GameScreens.EventCard card = m_Panel.cards[0];
            Vector3 caption = card.caption.transform.position, header = card.header.transform.position;
            float strip = m_Panel.GetStripAnchor().position.x;
            m_Panel.scrollOffset = -m_Panel.stripWidth * 1.2f;
            m_Panel.PlaceStrip();
            Assert.Less(m_Panel.GetStripAnchor().position.x, strip - 1f, "the strip scrolled");
            Assert.AreEqual(caption.x, card.caption.transform.position.x, 1e-4f);
            Assert.AreEqual(header.x, card.header.transform.position.x, 1e-4f);
        }

        [Test]
        public void EachBuilderMakesThePhasesOfItsScript()
        {
            const string reveal = "StaggeredElementFadeInStep+ScrollToRowStep+FadeRowTextsInStep";
            var cases = new[] {
                new { build = (Action)(() => m_Panel.BuildFirstEventIntro()), script =
                      "StaggeredElementFadeInStep+ScrollRowsStep | ScrollBackStep | WaitStep | " +
                      "StaggeredElementFadeOutStep+SlideSubElementStep | RowMessageStep+FadeRowValueOutStep | EnableWidgetAStep" },
                new { build = (Action)(() => m_Panel.BuildGroupProgress(1, 2)), script =
                      reveal + " | StaggeredElementFadeOutStep+SlideSubElementStep | RowMessageStep | EnableWidgetAStep" },
                new { build = (Action)(() => m_Panel.BuildWonEventProgress(1, 2)), script =
                      reveal + " | PopInSubElementMarkerStep | SlideSubElementStep+StaggeredElementFadeOutStep | " +
                      "RowMessageStep | EnableWidgetBStep" },
                new { build = (Action)(() => m_Panel.BuildGroupFinale(2, 2)), script =
                      reveal + "+PopInElementMarkerStep+PopInElementMarkerStep | StaggeredElementFadeOutStep | " +
                      "RowMessageStep | EnableWidgetAStep" },
                new { build = (Action)(() => m_Panel.BuildWonGroupFinale(2, 1)), script =
                      "PopInElementMarkerStep+" + reveal + " | StaggeredElementFadeOutStep+PopInElementMarkerStep | " +
                      "RowMessageStep | WaitStep | EnableWidgetBStep" },
                new { build = (Action)(() => m_Panel.BuildTierFinale(0)), script =
                      reveal + " | StaggeredElementFadeOutStep+PopInRowMarkerStep | SlideRowsStep | RowMessageStep | " +
                      "FadeRowCardOutStep | RowMessageStep | FadeRowCardOutStep+RowCardGlowStep+RowBadgeGlowStep | " +
                      "WaitStep | GoToScreen46Step" },
                // Card 4 has one message: the car finale's.
                new { build = (Action)(() => m_Panel.BuildTierFinale(3)), script =
                      reveal + " | StaggeredElementFadeOutStep+PopInRowMarkerStep | SlideRowsStep | RowMessageStep | " +
                      "FadeRowCardOutStep+RowCardGlowStep+RowBadgeGlowStep | WaitStep | GoToScreen46Step" },
                new { build = (Action)(() => m_Panel.BuildTierFinale(4)), script =
                      reveal + " | StaggeredElementFadeOutStep+PopInRowMarkerStep | GoToScreen46Step" },
            };
            foreach (var c in cases)
            {
                c.build();
                Assert.AreEqual(c.script, Script());
                Assert.AreEqual(0, m_Panel.phaseIndex);
            }
            Assert.IsTrue(m_Panel.exitToScreen);
            Assert.AreEqual(4, m_Panel.exitArgument);

            // The tier-3 finale's message is the car finale's text with the car's name put in.
            m_Panel.BuildTierFinale(3);
            var message = (RowMessageStep)m_Panel.phases[3][0];
            Assert.AreEqual(Localisation.GetFinaleText(4, 1), message.text);
            StringAssert.DoesNotContain("{0}", message.text);
            // The tier finale's messages alternate between the two cards, beginning with the first.
            m_Panel.BuildTierFinale(0);
            var first = (RowMessageStep)m_Panel.phases[3][0];
            var second = (RowMessageStep)m_Panel.phases[5][0];
            Assert.AreEqual(new[] { 0, 1 }, new[] { first.row, second.row });
            Assert.AreEqual(new[] { true, false }, new[] { first.style, second.style }, "the side flag on card a");
            Assert.IsTrue(first.waitForTap);
            m_Panel.BuildTierFinale(2);
            Assert.AreEqual(3, ((RowMessageStep)m_Panel.phases[3][0]).row, "card a + 1 first when a is 2");

            m_Panel.BuildChampionshipFinale();
            string[] phases = Script().Split(new[] { " | " }, StringSplitOptions.None);
            Assert.AreEqual("ClearRowsStep+FadeRowTextsInStep", phases[0]);
            Assert.AreEqual("SlideCardInStep", phases[1]);
            Assert.AreEqual("ShowPopupStep+HideRowElementsStep+HideLastRowPartStep", phases[18]);
            Assert.AreEqual("ShowPictureCardStep+FadePictureCardInStep", phases[19]);
            Assert.AreEqual("LeavePresentationStep", phases[phases.Length - 1]);
            Assert.AreEqual(38, phases.Length, "intro, 14 dialogue phases, stamp, glow, wait, pop-up, 18 tip phases, wait, leave");
        }

        private static NewsRecord News(int id, params int[] cardsOfEntries)
        {
            var record = new NewsRecord { Id = id };
            foreach (int c in cardsOfEntries)
                record.Entries.Add(new NewsEntry { TextKey = "NEWS_101_PRO", CardIndex = c });
            return record;
        }

        [Test]
        public void NewsTwoEntriesOnOneCardAnEmptyRecordAndABadCardIndex()
        {
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            Assume.That(profile != null, "the shipped start has a career");
            NewsRecord before = NewsFeed.Instance.Current;
            try
            {
                NewsFeed.Instance.Current = News(901, 1, 1, -1, 3);
                m_Panel.BuildNews();
                Assert.AreEqual("ClearRowsStep | SlideCardInStep | RowMessageStep | FadeRowCardOutStep | RowMessageStep | " +
                                "FadeRowCardAndLastElementStep | FadeCaptionInStep | FadeCaptionOutStep | SlideCardInStep | " +
                                "RowMessageStep | FadeRowCardAndLastElementStep | LeavePresentationStep", Script());
                Assert.IsFalse(m_Panel.exitToScreen, "the news pops the panel");

                NewsFeed.Instance.Current = News(902, 7, 0, -3);
                m_Panel.BuildNews();
                Assert.AreEqual("ClearRowsStep | SlideCardInStep | RowMessageStep | FadeRowCardAndLastElementStep | " +
                                "LeavePresentationStep", Script(), "the bad entries are skipped");

                profile.Data.SeenEventIds.Remove(903);
                PlayerProfileManager.Instance.SaveRequested = false;
                NewsFeed.Instance.Current = News(903);
                m_Panel.BuildNews();
                Assert.AreEqual("ClearRowsStep | LeavePresentationStep", Script());
                Assert.IsTrue(profile.Data.SeenEventIds.Contains(903), "an empty record is still seen");
                Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
            }
            finally
            {
                NewsFeed.Instance.Current = before;
                foreach (int id in new[] { 901, 902, 903 })
                    profile.Data.SeenEventIds.Remove(id);
            }
        }

        [Test]
        public void TheDoneButtonStartsTheRaceUnlessTheDeveloperMenuIsInTheStack()
        {
            var cases = new[] { new { stack = new[] { ScreenID.Screen44 }, starts = 1 },
                                new { stack = new[] { ScreenID.Screen43, ScreenID.Screen44 }, starts = 0 } };
            // A mode state of the test's own: the race is asked for, and no frame runs for its level to load.
            GameModeState savedMode = GameModeState.Instance;
            var modeObject = new GameObject("Presentation Test Modes");
            try
            {
                GameModeState.Instance = null;
                var modes = (GameModeState)modeObject.AddComponent(typeof(GameModeState));
                GameModeState.Instance = modes;
                foreach (var c in cases)
                {
                    modes.CurrentMode = GameMode.MenuScene;
                    m_Nav.screenStack.Clear();
                    foreach (ScreenID id in c.stack)
                        m_Nav.screenStack.Push(id);
                    int before = MenuSceneStart.StartRequests;
                    m_Panel.OnDoneButton();
                    string stack = string.Join(",", c.stack.Select(s => s.ToString()).ToArray());
                    Assert.IsFalse(m_Nav.screenStack.Contains(ScreenID.Screen44), "popped: " + stack);
                    Assert.AreEqual(c.starts, MenuSceneStart.StartRequests - before, stack);
                    // A start leaves the menus: the level-change screen (38) on top and the race mode asked for.
                    Assert.AreEqual(c.starts == 1, m_Nav.screenStack.Count > 0 && m_Nav.screenStack.Peek() == ScreenID.Screen38,
                                    "screen 38: " + stack);
                    Assert.AreEqual(c.starts == 1 ? GameMode.Race : GameMode.MenuScene, modes.CurrentMode, stack);
                    UIComponent shown = m_Nav.GetCurrentScreen();
                    if (shown != null && !ReferenceEquals(shown, m_Panel))
                        Object.DestroyImmediate(shown.gameObject);
                }
            }
            finally
            {
                Object.DestroyImmediate(modeObject);
                GameModeState.Instance = savedMode;
            }
        }

        [Test]
        public void ThePanelStoresItsFieldsInOrderAfterItsTwoCurves()
        {
            var o = new GameObject("Stored Presentation");
            o.SetActiveRecursively(false);
            try
            {
                var p = (RaceEventPresentation)o.AddComponent(typeof(RaceEventPresentation));
                p.curveA = AnimationCurve.Linear(0f, 0f, 1f, 1f);
                p.curveB = AnimationCurve.Linear(0f, 1f, 1f, 0f);
                p.phaseIndex = 2;
                p.scrollOffset = 1.5f;
                p.exitToScreen = true;
                p.exitArgument = 3;
                p.stripWidth = 6.33f;
                // The layout reference, three buttons and the caption; the cards (none); spacing, phase index,
                // scroll offset, exit flag and argument, strip width. The callbacks and phases are not stored.
                byte[] tail = new ScriptFieldBytes().Null(5).Int(0).Float(0.5f).Int(2).Float(1.5f).Bool(true).Int(3)
                                  .Float(6.33f).ToArray();
                byte[] stored = VantleHost.SpriteProbe.StoredBytes(p);
                var storedTail = new byte[tail.Length];
                Array.Copy(stored, stored.Length - tail.Length, storedTail, 0, tail.Length);
                CollectionAssert.AreEqual(tail, storedTail);
            }
            finally
            {
                Object.DestroyImmediate(o);
            }
        }

        // ---- The entries ----

        private static List<RaceEventData> Ladder()
        {
            RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
            Assume.That(tiers != null && tiers.TierSet0 != null, "the shipped game data are loaded");
            return tiers.TierSet0.KindA.Groups[0].Events;
        }

        private int Pushed()
        {
            return m_Nav.screenStack.Count;
        }

        [Test]
        public void TakeOverDecidesBeforeItOpensByFlagPositionAndKind()
        {
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            Assume.That(profile != null, "the shipped start has a career");
            List<RaceEventData> ladder = Ladder();
            Assume.That(ladder.Count >= 4, "a ladder with events before its last three");
            RaceSetup setup = RaceSetup.GetInstance();
            RaceEventData saved = setup.Event;
            bool flag = profile.GetPanelFlagA();
            try
            {
                m_Nav.screenStack.Clear();
                var kindB = new RaceEventData();
                setup.Event = kindB;
                Assert.IsFalse(RaceEventPresentation.TryTakeOver(), "not of kind A");
                Assert.AreEqual(0, Pushed(), "nothing opened");

                var cases = new[] {
                    new { e = ladder[0], flag = false, built = "ScrollRowsStep", setsFlag = true },
                    new { e = ladder[0], flag = true, built = "ScrollToRowStep", setsFlag = false },
                    new { e = ladder[ladder.Count - 3], flag = true, built = "StaggeredElementFadeOutStep", setsFlag = false },
                };
                foreach (var c in cases)
                {
                    m_Nav.screenStack.Clear();
                    profile.SetPanelFlagA(c.flag);
                    setup.Event = c.e;
                    Assert.IsTrue(RaceEventPresentation.TryTakeOver(), c.built);
                    var shown = m_Nav.GetCurrentScreen() as RaceEventPresentation;
                    Assert.IsNotNull(shown);
                    Assert.AreEqual(new[] { ScreenID.Screen44 }, m_Nav.screenStack.ToArray());
                    string script = string.Join(" ", shown.phases.SelectMany(p => p).Select(s => s.GetType().Name).ToArray());
                    StringAssert.Contains(c.built, script);
                    if (c.built == "StaggeredElementFadeOutStep")
                        Assert.AreEqual(-1, ((StaggeredElementFadeOutStep)shown.phases[1][0]).skipped, "the group finale keeps none");
                    Assert.IsTrue(profile.GetPanelFlagA(), "the first intro flag");
                    shown.enabled = false;
                }
            }
            finally
            {
                setup.Event = saved;
                profile.SetPanelFlagA(flag);
            }
        }

        [Test]
        public void AfterAWinAndTheNewsNeedTheirResultAndConditions()
        {
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            Assume.That(profile != null, "the shipped start has a career");
            List<RaceEventData> ladder = Ladder();
            RaceSetup setup = RaceSetup.GetInstance();
            RaceEventData saved = setup.Event;
            RaceResult result = RaceResults.LastResult;
            NewsRecord news = NewsFeed.Instance.Current;
            GameObject madePrompts = null;
            if (GuidedPromptController.instance == null)
            {
                madePrompts = new GameObject("Test Prompts");
                madePrompts.AddComponent(typeof(GuidedPromptController));
            }
            GuidedPromptController prompts = GuidedPromptController.instance;
            int progress = prompts.progress;
            bool addedFirst = false;
            try
            {
                m_Nav.screenStack.Clear();
                setup.Event = ladder[1];
                RaceResults.RecordResult(null);
                Assert.IsFalse(RaceEventPresentation.TryShowAfterWin(ScreenID.Screen28), "no result");
                RaceResults.RecordResult(new RaceResult { Won = true, EventId = ladder[2].Id });
                Assert.IsFalse(RaceEventPresentation.TryShowAfterWin(ScreenID.Screen28), "won another event");
                Assert.AreEqual(0, Pushed(), "nothing opened");
                RaceResults.RecordResult(new RaceResult { Won = true, EventId = ladder[1].Id });
                Assert.IsTrue(RaceEventPresentation.TryShowAfterWin(ScreenID.Screen28));
                Assert.AreEqual(new[] { ScreenID.Screen44, ScreenID.Screen28 }, m_Nav.screenStack.ToArray());
                var shown = (RaceEventPresentation)m_Nav.GetCurrentScreen();
                shown.enabled = false;
                Assert.AreEqual("PopInSubElementMarkerStep", shown.phases[1][0].GetType().Name, "the won-event script");

                m_Nav.screenStack.Clear();
                NewsFeed.Instance.Current = News(904, 2);
                profile.Data.SeenEventIds.Remove(904);
                prompts.progress = 16;
                if (!profile.Data.CompletedEventIds.Contains(ladder[0].Id))
                {
                    profile.Data.CompletedEventIds.Add(ladder[0].Id);
                    addedFirst = true;
                }
                RaceResults.RecordResult(new RaceResult { Won = false, EventId = ladder[1].Id });
                prompts.progress = 15;
                Assert.IsFalse(RaceEventPresentation.TryShowNews(0), "the prompts are not past 15");
                prompts.progress = 16;
                RaceResults.RecordResult(new RaceResult { Won = true, EventId = ladder[1].Id });
                Assert.IsFalse(RaceEventPresentation.TryShowNews(0), "a won kind-A race shows its own presentation");
                RaceResults.RecordResult(new RaceResult { Won = false, EventId = ladder[1].Id });
                Assert.AreEqual(0, Pushed());
                Assert.IsTrue(RaceEventPresentation.TryShowNews(0));
                shown = (RaceEventPresentation)m_Nav.GetCurrentScreen();
                shown.enabled = false;
                Assert.IsTrue(profile.Data.SeenEventIds.Contains(904));
                m_Nav.screenStack.Clear();
                Assert.IsFalse(RaceEventPresentation.TryShowNews(0), "a seen record is not shown again");
            }
            finally
            {
                setup.Event = saved;
                RaceResults.RecordResult(result);
                NewsFeed.Instance.Current = news;
                profile.Data.SeenEventIds.Remove(904);
                if (addedFirst)
                    profile.Data.CompletedEventIds.Remove(ladder[0].Id);
                prompts.progress = progress;
                if (madePrompts != null)
                    Object.DestroyImmediate(madePrompts);
            }
        }
            // The showroom is drawn only while the opaque backdrop leaves some of the screen to see: hidden while it
        // covers everything, back once it does not, and back when the screen goes; a scene another screen
        // switched off stays off.
        [Test]
        public void TheSceneIsHiddenOnlyWhileTheBackdropCoversTheScreen()
        {
            Assert.IsNotNull(UICamera.Instance, "the shipped start makes the UI camera");
            Camera earlier = Camera.main;
            if (earlier != null)
                earlier.gameObject.tag = "Untagged";
            var scene = new GameObject("Scene Camera", typeof(Camera));
            scene.tag = "MainCamera";
            Camera eye = scene.GetComponent<Camera>();
            eye.cullingMask = 0x2F;
            Transform backdrop = m_Panel.transform.Find(RaceEventPresentation.BackdropName);
            Assert.IsNotNull(backdrop, "the shipped presentation has its backdrop");
            Vector3 place = backdrop.position;
            // Two screens' widths or one screen's height aside: the backdrop then leaves a part of the screen.
            Camera ui = UICamera.Instance.camera;
            Vector3 aside = ui.ScreenToWorldPoint(new Vector3(Screen.width * 2f, 0f, 0f)) - ui.ScreenToWorldPoint(Vector3.zero);
            Vector3 up = ui.ScreenToWorldPoint(new Vector3(0f, Screen.height, 0f)) - ui.ScreenToWorldPoint(Vector3.zero);
            try
            {
                var cases = new[] {
                    new { moved = Vector3.zero, hidden = true, what = "covering" },
                    new { moved = aside, hidden = false, what = "to the right" },
                    new { moved = -aside, hidden = false, what = "to the left" },
                    new { moved = up, hidden = false, what = "up" },
                    new { moved = aside * 0.01f, hidden = true, what = "a hundredth aside, within its margin" },
                    new { moved = Vector3.zero, hidden = true, what = "covering again" },
                };
                foreach (var c in cases)
                {
                    backdrop.position = place + c.moved;
                    m_Panel.LateUpdate();
                    Assert.AreEqual(c.hidden ? 0 : 0x2F, eye.cullingMask, c.what);
                }
                backdrop.renderer.enabled = false;
                m_Panel.LateUpdate();
                Assert.AreEqual(0x2F, eye.cullingMask, "a backdrop not drawn hides nothing");
                backdrop.renderer.enabled = true;
                m_Panel.LateUpdate();
                Assert.AreEqual(0, eye.cullingMask);
                m_Panel.DestroySpawned();
                Assert.AreEqual(0x2F, eye.cullingMask, "the screen going shows the scene");
                m_Panel.LateUpdate();
                Assert.AreEqual(0x2F, eye.cullingMask, "nor hides it again on its way out");

                // Switched off by another screen: the presentation leaves it off when it goes.
                var toggle = scene.GetComponent<CameraCullingToggle>();
                toggle.Hide();
                RaceEventPresentation other = RaceEventPresentation.Open(0);
                other.enabled = false;
                other.LateUpdate();
                Assert.AreEqual(0, eye.cullingMask);
                other.DestroySpawned();
                Assert.AreEqual(0, eye.cullingMask, "still the other screen's to switch on");
                toggle.Show();
                Assert.AreEqual(0x2F, eye.cullingMask);
            }
            finally
            {
                if (backdrop != null)
                    backdrop.position = place;
                Object.DestroyImmediate(scene);
                if (earlier != null)
                    earlier.gameObject.tag = "MainCamera";
            }
        }
    }
}
