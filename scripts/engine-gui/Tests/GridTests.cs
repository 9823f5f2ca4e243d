using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    [TestFixture, Property("Label", "gui-controls")]
    public class GridTests : GUIFixture
    {
        private static readonly string[] kFive = {"a", "b", "c", "d", "e"};
        private static readonly Rect kGrid = new Rect(0, 0, 100, 90);

        // A style with margins of 4 on every side, and a fixed width (0: none).
        private static GUIStyle Margined(float fixedWidth)
        {
            GUIStyle style = SliderTests.Style(fixedWidth, 0);
            style.margin.left = style.margin.right = style.margin.top = style.margin.bottom = 4;
            return style;
        }

        // One event to a grid of five in two columns at kGrid: the index it returned and GUI.changed.
        private static int Grid(EventType type, float x, float y, int selected, out bool changed,
                                float fixedWidth = 0)
        {
            int result = 0;
            bool c = false;
            GUIStyle style = Margined(fixedWidth);
            Pass(type, () =>
            {
                result = GUI.SelectionGrid(kGrid, selected, kFive, 2, style);
                c = GUI.changed;
            }, x, y);
            changed = c;
            return result;
        }

        [Test]
        public void FiveItemsInTwoColumnsMakeThreeRowsAndAFixedWidthSetsEveryButtonsWidth()
        {
            GUIStyle style = Margined(0);
            // (100 - 4) / 2 wide, (90 - 2 * 4) / 3 high, gaps of 4; the fifth alone at the left of the last row.
            Rect[] rects = GUI.CalcMouseRects(kGrid, 5, 2, 48, 82f / 3, style, style, style, style, false);
            float h = 82f / 3;
            var expected = new[]
            {
                new Rect(0, 0, 48, h), new Rect(52, 0, 48, h), new Rect(0, h + 4, 48, h), new Rect(52, h + 4, 48, h),
                new Rect(0, 2 * h + 8, 48, h)
            };
            for (int i = 0; i < 5; i++)
                AssertRect(expected[i], rects[i], "button " + i);
            Assert.AreEqual(4, GUI.CalcTotalHorizSpacing(2, style, style, style, style));
            Assert.AreEqual(12, GUI.CalcTotalHorizSpacing(4, style, style, style, style));
            Assert.AreEqual(0, GUI.CalcTotalHorizSpacing(1, style, style, style, style));

            bool changed;
            Grid(EventType.MouseDown, 60, 40, 0, out changed);
            Assert.AreEqual(3, Grid(EventType.MouseUp, 60, 40, 0, out changed));
            Assert.IsTrue(changed);
            // Fixed 40 wide: the second column starts at 44 and ends at 84, so 90 is past it.
            Grid(EventType.MouseDown, 43, 10, 0, out changed, 40);
            Assert.AreEqual(1, Grid(EventType.MouseUp, 90, 10, 0, out changed, 40), "nearest to the narrow second");
            Rect[] narrow = GUI.CalcMouseRects(kGrid, 5, 2, 40, h, style, style, style, style, false);
            foreach (Rect r in narrow)
                Assert.AreEqual(40f, r.width);
            Assert.AreEqual(44f, narrow[1].x);
        }

        [Test]
        public void ReleasesAwayFromTheButtonsSelectTheNearestOrNoneWhenTooFar()
        {
            bool changed;
            Event press = Pass(MakeEvent(EventType.MouseDown, 50, 10),
                               () => GUI.SelectionGrid(kGrid, 0, kFive, 2, Margined(0)));
            Assert.AreEqual(EventType.Used, press.rawType, "a press in the gap takes the grid");
            Assert.AreEqual(3, Grid(EventType.MouseUp, 150, 45, 0, out changed), "beside the fourth");
            Assert.IsTrue(changed);
            Assert.AreEqual(0, GUIUtility.hotControl);
            Grid(EventType.MouseDown, 10, 10, 2, out changed);
            Assert.AreEqual(-1, Grid(EventType.MouseUp, 9000, 9000, 2, out changed), "no button within reach");
            Assert.IsTrue(changed);
            Assert.AreEqual(0, GUIUtility.hotControl);
            Assert.AreEqual(4, Grid(EventType.MouseUp, 10, 80, 4, out changed), "a release without a press");
            Assert.IsFalse(changed);
        }

        [Test]
        public void OutOfRangeSelectionsAreKeptUntilAButtonIsChosenAndEmptyOrColumnlessGridsFollowTheirRules()
        {
            bool changed;
            foreach (int selected in new[] {-1, 7})
            {
                Assert.AreEqual(selected, Grid(EventType.Repaint, 10, 10, selected, out changed));
                Grid(EventType.MouseDown, 10, 10, selected, out changed);
                Assert.AreEqual(0, Grid(EventType.MouseUp, 10, 10, selected, out changed));
            }
            s_List = GUIProbe.NewIDList();
            int before = 0, after = 0, result = 0;
            Pass(EventType.MouseDown, () =>
            {
                before = GUIUtility.GetControlID(5, FocusType.Native);
                result = GUI.SelectionGrid(kGrid, 3, new string[0], 2);
                after = GUIUtility.GetControlID(5, FocusType.Native);
            }, 10, 10);
            Assert.AreEqual(3, result);
            Assert.AreEqual(before + 1, after, "an empty grid takes no ID");
            Assert.Throws<DivideByZeroException>(() => Pass(EventType.Repaint,
                                                             () => GUI.SelectionGrid(kGrid, 0, kFive, 0)));
        }

        [Test]
        public void AToolbarIsOneRowOfTheSkinsButtonsSpacedByTheirMargins()
        {
            GUIStyle first = null, middle = null, last = null, style = null;
            int chosen = 0;
            Pass(EventType.Repaint, () =>
            {
                style = GUI.skin.button;
                GUIStyle given = null;
                GUI.FindStyles(ref given, out first, out middle, out last, "left", "mid", "right");
                Assert.AreSame(style, given, "a null style is the skin's button");
            });
            Assert.AreSame(style, first);
            Assert.AreSame(style, middle);
            Assert.AreSame(style, last);
            // Three buttons over 140 with margins of 4: 44 wide, the second at 48..92.
            Pass(EventType.MouseDown, () => GUI.Toolbar(new Rect(0, 0, 140, 30), 0, new[] {"x", "y", "z"}), 70, 15);
            Pass(EventType.MouseUp, () => chosen = GUI.Toolbar(new Rect(0, 0, 140, 30), 0, new[] {"x", "y", "z"}), 70,
                 15);
            Assert.AreEqual(1, chosen);
            Pass(EventType.MouseDown, () => GUI.Toolbar(new Rect(0, 0, 140, 30), 1, new[] {"x", "y", "z"}), 95, 15);
            Pass(EventType.MouseUp, () => chosen = GUI.Toolbar(new Rect(0, 0, 140, 30), 1, new[] {"x", "y", "z"}), 95,
                 15);
            Assert.AreEqual(2, chosen, "the gap's nearer neighbour");
        }
    }
}
