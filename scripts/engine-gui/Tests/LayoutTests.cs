using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    [TestFixture, Property("Label", "gui-core")]
    public class LayoutTests : GUIFixture
    {
        private static GUILayoutEntry Entry(float min, float max, GUIStyle style = null, params GUILayoutOption[] options)
        {
            return new GUILayoutEntry(min, max, 20, 20, style ?? GUIStyle.none, options);
        }

        private static GUIStyle Margined(int margin)
        {
            var style = new GUIStyle();
            style.margin.left = style.margin.right = style.margin.top = style.margin.bottom = margin;
            style.stretchWidth = false;
            return style;
        }

        private static void Lay(GUILayoutGroup g, float width, float height)
        {
            g.CalcWidth();
            g.SetHorizontal(0, width);
            g.CalcHeight();
            g.SetVertical(0, height);
        }

        [Test]
        public void OptionsSetSizesInOrderWithTheirCrossAdjustments()
        {
            GUILayoutEntry e = Entry(80, 100, null, GUILayout.MaxWidth(50));
            Assert.AreEqual(new[] {50f, 50f}, new[] {e.minWidth, e.maxWidth});
            Assert.AreEqual(0, e.stretchWidth);
            e = Entry(10, 100, null, new GUILayoutOption(GUILayoutOption.Type.minWidth, 120f));
            Assert.AreEqual(new[] {120f, 120f}, new[] {e.minWidth, e.maxWidth});
            e = Entry(10, 0, null, new GUILayoutOption(GUILayoutOption.Type.minWidth, 120f));
            Assert.AreEqual(new[] {120f, 120f}, new[] {e.minWidth, e.maxWidth});
            e = Entry(10, 20, null, GUILayout.Width(30), GUILayout.ExpandWidth(true));
            Assert.AreEqual(30f, e.minWidth);
            Assert.AreEqual(1, e.stretchWidth);
            var stretching = new GUIStyle();
            Assert.AreEqual(1, Entry(1, 2, stretching).stretchWidth);
            Assert.AreEqual(0, Entry(1, 2, stretching, GUILayout.ExpandWidth(false)).stretchWidth);
            Assert.Throws<InvalidCastException>(
                () => Entry(1, 2, null, new GUILayoutOption(GUILayoutOption.Type.fixedWidth, 3)));
        }

        [Test]
        public void AdjoiningMarginsCollapseAndAStylelessGroupPassesItsChildrensMarginsOut()
        {
            GUIStyle m4 = Margined(4);
            var row = new GUILayoutGroup {isVertical = false};
            GUILayoutEntry a = Entry(50, 50, m4), b = Entry(50, 50, m4);
            row.Add(a);
            row.Add(b);
            Lay(row, 300, 100);
            Assert.AreEqual(4f, b.rect.x - (a.rect.x + a.rect.width), "gap");
            Assert.AreEqual(4, row.margin.left);
            Assert.AreEqual(4, row.margin.right);
            Assert.AreEqual(104f, row.minWidth);

            var styled = new GUILayoutGroup {isVertical = false};
            var padded = new GUIStyle();
            padded.padding.left = 6;
            padded.padding.right = 2;
            styled.style = padded;
            GUILayoutEntry c = Entry(50, 50, m4), d = Entry(50, 50, m4);
            styled.Add(c);
            styled.Add(d);
            Lay(styled, 300, 100);
            Assert.AreEqual(6f, c.rect.x, "the larger of padding and margin");
            Assert.AreEqual(6f + 50 + 4 + 50 + 4, styled.minWidth);
            Assert.AreEqual(0, styled.margin.left);
        }

        [TestCase(300f, 0, 100f)]
        [TestCase(300f, 1, 150f)]
        [TestCase(80f, 0, 50f)]
        [TestCase(75f, 1, 50f)]
        public void WidthIsSharedOutBetweenMinimumAndMaximumThenByStretch(float available, int stretch, float each)
        {
            var row = new GUILayoutGroup {isVertical = false};
            GUILayoutEntry a = Entry(50, 100), b = Entry(50, 100);
            a.stretchWidth = b.stretchWidth = stretch;
            row.Add(a);
            row.Add(b);
            Lay(row, available, 100);
            Assert.AreEqual(each, a.rect.width);
            Assert.AreEqual(each, b.rect.width);
            Assert.AreEqual(a.rect.x + each, b.rect.x);
        }

        [Test]
        public void AVerticalGroupClampsNonStretchingChildrenAndSpacingSeparatesThem()
        {
            var column = new GUILayoutGroup();
            GUILayoutEntry fixedOne = Entry(10, 40), stretched = Entry(10, 40);
            fixedOne.stretchWidth = 0;
            stretched.stretchWidth = 1;
            column.Add(fixedOne);
            column.Add(stretched);
            column.ApplyOptions(new[] {new GUILayoutOption(GUILayoutOption.Type.spacing, 5)});
            Lay(column, 200, 300);
            Assert.AreEqual(40f, fixedOne.rect.width);
            Assert.AreEqual(200f, stretched.rect.width);
            Assert.AreEqual(25f, stretched.rect.y, "height 20 plus spacing 5");
        }

        [Test]
        public void PositionsAreRoundedHalvesToEven()
        {
            var row = new GUILayoutGroup {isVertical = false};
            GUILayoutEntry a = Entry(10.5f, 10.5f), b = Entry(1, 1), c = Entry(1, 1);
            row.Add(a);
            row.Add(b);
            row.Add(c);
            Lay(row, 12.5f, 10);
            Assert.AreEqual(0f, a.rect.x);
            Assert.AreEqual(10f, a.rect.width, "10.5 to 10");
            Assert.AreEqual(10f, b.rect.x, "10.5 to 10");
            Assert.AreEqual(12f, c.rect.x, "11.5 to 12");
        }

        [Test]
        public void AFixedWidthStyleWinsOverTheChildrenAndAnEmptyGroupMeasuresItsPadding()
        {
            var style = new GUIStyle();
            typeof(GUIStyle).GetField("m_FixedWidth", System.Reflection.BindingFlags.Instance |
                                                      System.Reflection.BindingFlags.NonPublic).SetValue(style, 70f);
            style.padding.left = 3;
            style.padding.right = 4;
            var g = new GUILayoutGroup {isVertical = false};
            g.style = style;
            g.Add(Entry(200, 300));
            g.CalcWidth();
            Assert.AreEqual(new[] {70f, 70f}, new[] {g.minWidth, g.maxWidth});
            Assert.AreEqual(0, g.stretchWidth);
            var empty = new GUILayoutGroup();
            empty.style = style;
            empty.CalcWidth();
            Assert.AreEqual(new[] {7f, 7f}, new[] {empty.minWidth, empty.maxWidth});
        }

        [Test]
        public void GUILayoutButtonsGetTheirRectanglesBackInOrderAndFlexibleSpaceTakesTheSurplus()
        {
            Rect first = new Rect(), second = new Rect(), right = new Rect();
            Action gui = () =>
            {
                GUILayout.BeginHorizontal(GUILayout.Width(300));
                first = GUILayoutUtility.GetRect(40, 20, GUIStyle.none);
                GUILayout.FlexibleSpace();
                right = GUILayoutUtility.GetRect(40, 20, GUIStyle.none);
                GUILayout.EndHorizontal();
                GUILayout.Space(10);
                second = GUILayoutUtility.GetRect(40, 20, GUIStyle.none);
            };
            LayoutAndPass(EventType.Repaint, gui);
            AssertRect(new Rect(0, 0, 40, 20), first, "first");
            AssertRect(new Rect(260, 0, 40, 20), right, "pushed to the end");
            AssertRect(new Rect(0, 30, 300, 20), second, "after the space, stretched across the column");
        }

        [Test]
        public void MoreRectanglesThanDeclaredEndThePassWithTheLayoutError()
        {
            int count = 3;
            Action gui = () =>
            {
                for (int i = 0; i < count; i++)
                    GUILayoutUtility.GetRect(10, 10, GUIStyle.none);
            };
            Pass(EventType.Layout, gui);
            count = 4;
            var e = Assert.Throws<ArgumentException>(() => Pass(EventType.Repaint, gui));
            StringAssert.Contains("Getting control 3", e.Message);
            Assert.AreEqual(0, GUIProbe.ClipStackCount(), "the pass was closed");
            Assert.IsFalse(GUIUtility.insideGUIPass);
        }

        [Test]
        public void AUsedEventGetsTheDummyRectangleAndTheSpaceStyleNeverStretches()
        {
            Rect r = new Rect(5, 5, 5, 5);
            Pass(EventType.Used, () =>
            {
                GUILayout.BeginHorizontal();
                r = GUILayoutUtility.GetRect(10, 10, GUIStyle.none);
                GUILayout.EndHorizontal();
            });
            Assert.AreEqual(new Rect(0, 0, 1, 1), r);
            GUILayoutUtility.spaceStyle.stretchWidth = true;
            Assert.IsFalse(GUILayoutUtility.spaceStyle.stretchWidth);
        }
    }
}
