using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    // Scroll views with the skin's scrollbars: 14 pixels thick, no margins.
    [TestFixture, Property("Label", "gui-controls")]
    public class ScrollViewTests : GUIFixture
    {
        private static readonly Rect kView = new Rect(0, 0, 100, 100);

        [Test]
        public void ScrollbarsAppearWhenTheContentsNeedThemAndAViewWithoutTakesOnlyItsIDs()
        {
            // Content size, then the visible size inside: a bar takes 14 from the other direction.
            var cases = new[]
            {
                new[] {90f, 90f, 100f, 100f}, new[] {150f, 80f, 100f, 86f}, new[] {150f, 90f, 86f, 86f},
                new[] {80f, 150f, 86f, 100f}, new[] {90f, 150f, 86f, 86f}
            };
            foreach (float[] c in cases)
            {
                Rect visible = new Rect();
                Vector2 scroll = Vector2.zero;
                Pass(EventType.Repaint, () =>
                {
                    scroll = GUI.BeginScrollView(kView, new Vector2(2, 2), new Rect(0, 0, c[0], c[1]));
                    visible = GUIClip.visibleRect;
                    GUI.EndScrollView();
                });
                string what = "contents " + c[0] + " x " + c[1];
                Assert.AreEqual(c[2], visible.width, what);
                Assert.AreEqual(c[3], visible.height, what);
                Assert.AreEqual(c[2] < 100 ? 2f : 0f, scroll.y, what + ": scrolled down only with a vertical bar");
                Assert.AreEqual(c[3] < 100 ? 2f : 0f, scroll.x, what);
            }
            s_List = GUIProbe.NewIDList();
            foreach (EventType type in new[] {EventType.Layout, EventType.Repaint})
            {
                int before = 0, after = 0;
                Pass(type, () =>
                {
                    before = GUIUtility.GetControlID(5, FocusType.Native);
                    GUI.BeginScrollView(kView, Vector2.zero, new Rect(0, 0, 90, 90));
                    GUI.EndScrollView();
                    after = GUIUtility.GetControlID(5, FocusType.Native);
                });
                Assert.AreEqual(before + 8, after, type + ": its own ID and two scrollbars' three");
            }
        }

        private static Vector2 TallView(Event e, Vector2 scroll)
        {
            Vector2 result = Vector2.zero;
            Pass(e, () =>
            {
                result = GUI.BeginScrollView(kView, scroll, new Rect(0, 0, 80, 500));
                GUI.EndScrollView();
            });
            return result;
        }

        [Test]
        public void AWheelNotchOverTheViewScrollsTwentyPixelsALineOnTheNextPass()
        {
            Event wheel = MakeEvent(EventType.ScrollWheel, 50, 50);
            wheel.m_Delta = new Vector2(0, 3);
            Assert.AreEqual(Vector2.zero, TallView(wheel, Vector2.zero));
            Assert.AreEqual(EventType.Used, wheel.rawType);
            Assert.AreEqual(new Vector2(0, 60), TallView(MakeEvent(EventType.Repaint), Vector2.zero));
            Assert.AreEqual(new Vector2(0, 7), TallView(MakeEvent(EventType.Repaint), new Vector2(0, 7)), "once");
            Event outside = MakeEvent(EventType.ScrollWheel, 150, 50);
            outside.m_Delta = new Vector2(0, 3);
            TallView(outside, Vector2.zero);
            Assert.AreEqual(EventType.ScrollWheel, outside.rawType, "a wheel beside the view is left");
            Assert.AreEqual(Vector2.zero, TallView(MakeEvent(EventType.Repaint), Vector2.zero));
        }

        [Test]
        public void ScrollToScrollsTheInnermostViewByTheHiddenPartOnly()
        {
            Vector2 outer = Vector2.zero, inner = Vector2.zero;
            Rect target = new Rect(0, 90, 10, 20);
            bool nested = false;
            System.Action gui = () =>
            {
                outer = GUI.BeginScrollView(kView, outer, new Rect(0, 0, 80, 500));
                if (nested)
                {
                    inner = GUI.BeginScrollView(new Rect(10, 10, 60, 60), inner, new Rect(0, 0, 40, 300));
                    GUI.ScrollTo(target);
                    GUI.EndScrollView();
                }
                else
                    GUI.ScrollTo(target);
                GUI.EndScrollView();
            };
            // The visible part is 86 high (the view less a scrollbar's thickness): 24 of the target are below.
            Pass(EventType.Repaint, gui);
            Pass(EventType.Repaint, gui);
            Assert.AreEqual(new Vector2(0, 24), outer);
            // Inside a nested view the target is the inner view's business: its bottom, at 10 + 90 + 20 on the
            // screen, is 74 below the inner view's 46 visible.
            nested = true;
            s_List = GUIProbe.NewIDList();
            outer = Vector2.zero;
            target = new Rect(0, 90, 10, 20);
            Pass(EventType.Repaint, gui);
            Pass(EventType.Repaint, gui);
            Assert.AreEqual(new Vector2(0, 74), inner);
            Assert.AreEqual(Vector2.zero, outer);
            Assert.IsNull(GUI.GetTopScrollView());
        }

        [Test]
        public void ContentsAreOffsetByTheScrollAndGetNoInputOutsideTheView()
        {
            // The view at (20, 30) scrolled down 40: content y 60 is on the screen at 50.
            EventType seen = EventType.Ignore;
            Vector2 local = Vector2.zero;
            Rect visible = new Rect();
            System.Action gui = () =>
            {
                GUI.BeginScrollView(new Rect(20, 30, 100, 100), new Vector2(0, 40), new Rect(0, 0, 80, 500));
                local = Event.current.mousePosition;
                visible = GUIClip.visibleRect;
                seen = Event.current.type;
                GUI.EndScrollView();
            };
            Pass(EventType.MouseDown, gui, 30, 55);
            Assert.AreEqual(new Vector2(10, 65), local);
            AssertRect(new Rect(0, 40, 86, 100), visible, "the visible contents");
            Assert.AreEqual(EventType.MouseDown, seen, "a press inside reaches the contents");
            Pass(EventType.MouseDown, gui, 30, 20);
            Assert.AreEqual(new Vector2(10, 30), local);
            Assert.AreEqual(EventType.Ignore, seen, "a press above the view does not");
            Pass(EventType.MouseDown, gui, 115, 55);
            Assert.AreNotEqual(EventType.MouseDown, seen, "nor one on the scrollbar");
            GUIUtility.hotControl = 0;
        }

        [Test]
        public void AGroupMovesTheOriginAndAnUnmatchedEndScrollViewOnlyLogs()
        {
            Vector2 local = Vector2.zero;
            Pass(EventType.MouseDown, () =>
            {
                GUI.BeginGroup(new Rect(40, 50, 30, 30));
                local = Event.current.mousePosition;
                GUI.EndGroup();
            }, 45, 60);
            Assert.AreEqual(new Vector2(5, 10), local);
            Assert.AreEqual(0, GUIProbe.ClipStackCount(), "the clip stack is closed after the pass");
            Pass(EventType.Repaint, () => GUI.EndScrollView());
            Assert.IsTrue(Probe.LogMessages().Exists(m => m.Contains("EndScrollView")));
            Vector2 scroll = Vector2.one;
            Pass(EventType.Repaint, () =>
            {
                scroll = GUI.BeginScrollView(kView, new Vector2(0, 9), new Rect(0, 0, 80, 500), false, false,
                                             GUI.skin.horizontalScrollbar, GUI.skin.verticalScrollbar);
                GUI.EndScrollView();
            });
            Assert.AreEqual(new Vector2(0, 9), scroll, "a view made without a background repaints");
        }
    }
}
