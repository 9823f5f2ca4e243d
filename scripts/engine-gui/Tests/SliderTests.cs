using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    [TestFixture, Property("Label", "gui-controls")]
    public class SliderTests : GUIFixture
    {
        // A style with a fixed size (0: none) and a padding on every side.
        internal static GUIStyle Style(float fixedWidth, float fixedHeight, int padding = 0)
        {
            var style = new GUIStyle();
            typeof(GUIStyle).GetField("m_FixedWidth", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValue(style, fixedWidth);
            typeof(GUIStyle).GetField("m_FixedHeight", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValue(style, fixedHeight);
            style.padding.left = style.padding.right = style.padding.top = style.padding.bottom = padding;
            style.ApplyToCache();
            return style;
        }

        private static readonly GUIStyle kTrack = Style(0, 0);

        [SetUp]
        public void ClearRepeats()
        {
            GUI.s_ScrollControlId = 0;
            GUI.scrollTroughSide = 0;
        }

        // One event to a horizontal slider at (0, 0, width, 20) with a thumb of the given width.
        private static float Slide(EventType type, float x, float value, float start, float end, float thumbWidth,
                                   float width = 110)
        {
            float result = 0;
            GUIStyle thumb = Style(thumbWidth, 0);
            Pass(type, () => result = GUI.HorizontalSlider(new Rect(0, 0, width, 20), value, start, end, kTrack, thumb),
                 x, 10);
            return result;
        }

        [Test]
        public void ADragMovesTheValueByThePointersTravelSinceThePressWithinTheRange()
        {
            // 1 pixel a unit; the thumb of 30 lies at 30..40.
            Assert.AreEqual(30f, Slide(EventType.MouseDown, 35, 30, 0, 100, 10));
            Assert.AreNotEqual(0, GUIUtility.hotControl, "the press on the thumb takes the pointer");
            var cases = new[] {new[] {55f, 50f}, new[] {36f, 31f}, new[] {400f, 100f}, new[] {-400f, 0f}};
            foreach (float[] c in cases)
                Assert.AreEqual(c[1], Slide(EventType.MouseDrag, c[0], 30, 0, 100, 10), 1e-4f, "drag to " + c[0]);
            Assert.AreEqual(30f, Slide(EventType.MouseUp, 55, 30, 0, 100, 10));
            Assert.AreEqual(0, GUIUtility.hotControl);
            Assert.AreEqual(30f, Slide(EventType.MouseDrag, 55, 30, 0, 100, 10), "no drag after the release");
        }

        [Test]
        public void APressOnThePlainTrackCentresTheThumbThereAndTheDragGoesOnFromIt()
        {
            bool changed = false;
            float value = 0;
            Pass(EventType.MouseDown, () =>
            {
                value = GUI.HorizontalSlider(new Rect(0, 0, 110, 20), 10, 0, 100, kTrack, Style(10, 0));
                changed = GUI.changed;
            }, 80, 10);
            Assert.AreEqual(75f, value, 1e-4f);
            Assert.IsTrue(changed);
            Assert.AreEqual(85f, Slide(EventType.MouseDrag, 90, value, 0, 100, 10), 1e-4f);
            Assert.AreEqual(100f, Slide(EventType.MouseDown, 109, 10, 0, 100, 10), 1e-4f, "clamped to the end");
        }

        [Test]
        public void AThinThumbIsGrabbedInATwelvePixelBandAndReversedRangesRunBackwards()
        {
            // A 4-pixel thumb at 50..54 (1 pixel a unit): a press at 57 grabs it instead of jumping.
            Assert.AreEqual(50f, Slide(EventType.MouseDown, 57, 50, 0, 100, 4, 104));
            Assert.AreEqual(53f, Slide(EventType.MouseDrag, 60, 50, 0, 100, 4, 104), 1e-4f);
            Slide(EventType.MouseUp, 60, 50, 0, 100, 4, 104);
            // From 100 down to 0: the thumb of 30 lies at 70..80, and moving right lowers the value.
            Assert.AreEqual(30f, Slide(EventType.MouseDown, 75, 30, 100, 0, 10));
            Assert.AreEqual(20f, Slide(EventType.MouseDrag, 85, 30, 100, 0, 10), 1e-4f);
            Assert.AreEqual(100f, Slide(EventType.MouseDrag, -400, 30, 100, 0, 10), 1e-4f);
        }

        [Test]
        public void AVerticalSliderRunsDownItsTrack()
        {
            GUIStyle thumb = Style(0, 10);
            Func<EventType, float, float> slide = (type, y) =>
            {
                float result = 0;
                Pass(type, () => result = GUI.VerticalSlider(new Rect(0, 0, 20, 110), 30, 0, 100, kTrack, thumb), 10, y);
                return result;
            };
            Assert.AreEqual(30f, slide(EventType.MouseDown, 35), "the thumb at 30..40");
            Assert.AreEqual(50f, slide(EventType.MouseDrag, 55), 1e-4f);
            slide(EventType.MouseUp, 55);
            Assert.AreEqual(75f, slide(EventType.MouseDown, 80), 1e-4f, "a press below the thumb jumps");
            slide(EventType.MouseUp, 80);
        }

        [Test]
        public void PressesOutsideOrOnAnEmptyRangeAreNotTakenAndNullStylesChangeNothing()
        {
            Event e = Pass(EventType.MouseDown,
                           () => GUI.HorizontalSlider(new Rect(0, 0, 110, 20), 5, 0, 100, kTrack, Style(10, 0)), 200, 10);
            Assert.AreEqual(EventType.MouseDown, e.rawType, "not used");
            Assert.AreEqual(0, GUIUtility.hotControl);
            Assert.AreEqual(7f, Slide(EventType.MouseDown, 50, 7, 5, 5, 10), "equal ends");
            Assert.AreEqual(0, GUIUtility.hotControl);
            float value = 0;
            Pass(EventType.MouseDown, () => value = GUI.HorizontalSlider(new Rect(0, 0, 110, 20), 250, 0, 100, null, null),
                 50, 10);
            Assert.AreEqual(250f, value, "the value passed in, unclamped");
            Assert.AreEqual(0, GUIUtility.hotControl);
        }

        // The skin's horizontal scrollbar at (0, 0, 120, 20): end buttons 10 wide, the track (10, 0, 100, 20),
        // a thumb of 30 pixels plus its share, 0.7 pixels a unit over 0..100 with a size of 10.
        private static float Scroll(EventType type, float x, float value, float left = 0, float right = 100)
        {
            float result = 0;
            Pass(type, () => result = GUI.HorizontalScrollbar(new Rect(0, 0, 120, 20), value, 10, left, right), x, 10);
            return result;
        }

        [Test]
        public void APressOnTheTrackPagesAtOnceThenAfter250MsThenEvery30MsUntilTheThumbReachesThePointer()
        {
            DateTime before = DateTime.Now;
            float value = Scroll(EventType.MouseDown, 90, 0);
            DateTime after = DateTime.Now;
            Assert.AreEqual(9f, value, 1e-4f, "0.9 of the size");
            Assert.AreEqual(1, GUI.scrollTroughSide);
            Assert.That(GUI.nextScrollStepTime, Is.InRange(before.AddMilliseconds(250), after.AddMilliseconds(250)));
            GUI.nextScrollStepTime = DateTime.Now.AddHours(1);
            Assert.AreEqual(9f, Scroll(EventType.Repaint, 90, value), "not due yet");
            var steps = new List<float>();
            for (int i = 0; i < 20 && GUIUtility.hotControl != 0; i++)
            {
                GUI.nextScrollStepTime = DateTime.Now.AddSeconds(-1);
                before = DateTime.Now;
                float next = Scroll(EventType.Repaint, 90, value);
                if (next != value)
                {
                    steps.Add(next);
                    Assert.That(GUI.nextScrollStepTime,
                                Is.InRange(before.AddMilliseconds(30), DateTime.Now.AddMilliseconds(30)));
                }
                value = next;
            }
            CollectionAssert.AreEqual(new[] {18f, 27f, 36f, 45f, 54f, 63f}, steps.ConvertAll(v => (float)Math.Round(v, 3)));
            Assert.AreEqual(0, GUIUtility.hotControl, "the thumb under the pointer ends the paging");
        }

        [Test]
        public void PagingStopsWhenThePointerCrossesTheThumbAndNeverLeavesTheRangeLessTheSize()
        {
            float value = Scroll(EventType.MouseDown, 90, 0);
            GUI.nextScrollStepTime = DateTime.Now.AddSeconds(-1);
            Assert.AreEqual(value, Scroll(EventType.Repaint, 12, value), "the pointer before the thumb");
            Scroll(EventType.MouseUp, 12, value);
            // Paging on either side of the thumb from near the ends.
            var cases = new[]
            {
                new[] {12f, 95f, 86f}, // a value above the range pages from its clamped thumb
                new[] {12f, 5f, 0f},   // before the thumb: down, not past the start
                new[] {105f, 82f, 90f} // beyond it: up, not past the end less the size
            };
            foreach (float[] c in cases)
            {
                Assert.AreEqual(c[2], Scroll(EventType.MouseDown, c[0], c[1]), 1e-4f, "from " + c[1]);
                Scroll(EventType.MouseUp, c[0], c[2]);
            }
            // Reversed, from 100 down to 0: clamped to 0..90, and the left button raises the value.
            Assert.AreEqual(90f, Scroll(EventType.Layout, 0, 100, 100, 0), "clamped in every event");
            Scroll(EventType.MouseDown, 5, 50, 100, 0);
            Assert.AreEqual(60f, Scroll(EventType.Repaint, 5, 50, 100, 0), 1e-4f);
            Scroll(EventType.MouseUp, 5, 60, 100, 0);
        }

        [Test]
        public void EndButtonsStepAtThePressThenRepeatAndAReleaseMakesTheNextPressAFirstOne()
        {
            Assert.AreEqual(50f, Scroll(EventType.MouseDown, 115, 50), "the press takes the button");
            DateTime before = DateTime.Now;
            Assert.AreEqual(60f, Scroll(EventType.Repaint, 115, 50), 1e-4f, "first repaint held: a step");
            Assert.That(GUI.nextScrollStepTime, Is.InRange(before.AddMilliseconds(250), DateTime.Now.AddMilliseconds(250)));
            Assert.AreEqual(60f, Scroll(EventType.Repaint, 115, 60), "250 ms not over");
            GUI.nextScrollStepTime = DateTime.Now.AddSeconds(-1);
            Assert.AreEqual(70f, Scroll(EventType.Repaint, 115, 60), 1e-4f);
            Assert.AreNotEqual(0, GUI.s_ScrollControlId);
            GUI.nextScrollStepTime = DateTime.Now.AddHours(1);
            Assert.AreEqual(70f, Scroll(EventType.MouseUp, 115, 70), "a release before the step is due");
            Assert.AreEqual(0, GUI.s_ScrollControlId, "a release over the button");
            Scroll(EventType.MouseDown, 5, 70);
            Assert.AreEqual(60f, Scroll(EventType.Repaint, 5, 70), 1e-4f, "the left button, a first press again");
            Scroll(EventType.MouseUp, 5, 60);
            Assert.AreEqual(90f, Scroll(EventType.Repaint, 0, 250), "clamped to the range less the size");
        }

        [Test]
        public void AScrollbarTakesThreeIDsAndItsStyleFindsItsPartsByName()
        {
            s_List = GUIProbe.NewIDList();
            int first = 0, last = 0;
            GUIStyle named = null;
            Pass(EventType.Repaint, () =>
            {
                first = GUIUtility.GetControlID(5, FocusType.Native);
                GUI.VerticalScrollbar(new Rect(0, 0, 20, 120), 0, 10, 0, 100, GUI.skin.verticalScrollbar);
                last = GUIUtility.GetControlID(5, FocusType.Native);
                named = GUI.skin.verticalScrollbar;
            });
            Assert.AreEqual(first + 4, last);
            Assert.AreEqual("verticalscrollbar", named.name);
            Assert.IsFalse(Probe.LogMessages().Exists(m => m.Contains("Unable to find style")));
        }
    }
}
