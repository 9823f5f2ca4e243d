using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    // The lists on a 3:2 screen of the host (4.8 units wide), rows made by the test.
    [TestFixture, Property("Label", "game-ui-widgets,reliability-2")]
    public class ListTests : ScreenFixture
    {
        private T List<T>() where T : ListContainer
        {
            return (T)Keep(new GameObject(typeof(T).Name)).AddComponent(typeof(T));
        }

        private UITestRow Row(string name)
        {
            return (UITestRow)Keep(new GameObject(name)).AddComponent(typeof(UITestRow));
        }

        private List<UITestRow> Fill(ListContainer list, int n)
        {
            var rows = new List<UITestRow>();
            for (int i = 0; i < n; ++i)
            {
                UITestRow row = Row("Row " + i);
                rows.Add(row);
                list.AddItem(row);
            }
            list.Layout();
            return rows;
        }

        private static GenericTouch Drag(float pitches, float pitch)
        {
            var t = GenericTouch.Began(1, 0, Vector2.zero);
            t.deltaPosition = new Vector2(pitches * pitch / UIScale.GetUnitsPerScreenWidth() * Screen.width, 0f);
            return t;
        }

        [Test]
        public void ThePitchIsAnEvenNumberOfHundredthsFixedAtFirstUse()
        {
            var cases = new[] { new { set = 0.9f, pitch = 0.9f }, new { set = 0.95f, pitch = 0.94f },
                                new { set = -1f, pitch = 0.96f } };
            foreach (var c in cases)
                Assert.AreEqual(c.pitch, ListContainer.PitchFor(c.set, 4.8f), 1e-6f, "itemWidth " + c.set);
            var list = List<HorizontalList>();
            list.itemWidth = 0.95f;
            Assert.AreEqual(0.94f, list.GetItemWidth(), 1e-6f);
            list.itemWidth = 2f;
            Assert.AreEqual(0.94f, list.GetItemWidth(), 1e-6f, "computed once");
        }

        [Test]
        public void AHorizontalListCentresItsRowsAndPassesItsStateOn()
        {
            var list = List<HorizontalList>();
            int layouts = 0;
            list.LayoutChanged += () => ++layouts;
            list.Layout();
            Assert.AreEqual(1, layouts, "raised with no rows");
            List<UITestRow> rows = Fill(list, 3);
            Assert.AreEqual(new[] { -0.9f, 0f, 0.9f },
                            rows.ConvertAll(r => UIUtils.Round2(r.transform.localPosition.x)).ToArray());
            var heard = new List<ListItem>();
            list.ItemSelected += heard.Add;
            rows[1].fireWithoutPress = true;
            list.SetState(2);
            Assert.IsTrue(rows[0].disabled);
            rows[1].disabled = false;
            rows[1].FireSelected();
            Assert.AreEqual(0, heard.Count, "a disabled list raises nothing");
            list.SetState(3);
            Assert.IsFalse(rows[2].gameObject.active, "hidden");
            rows[2].selected = true;
            list.SetState(0);
            Assert.IsTrue(rows[2].gameObject.active);
            Assert.IsFalse(rows[2].selected || rows[2].disabled, "shown again with its flags cleared");
            InputLock.lockTimer = 0f;
            rows[1].FireSelected();
            Assert.AreEqual(new ListItem[] { rows[1] }, heard.ToArray());
            list.RemoveAllItems();
            Assert.AreEqual(0, list.GetCount());
            Assert.AreEqual(1, rows[1].released);
            InputLock.lockTimer = 0f;
            rows[1].FireSelected();
            Assert.AreEqual(1, heard.Count, "the list's handler left the row before it went back");
        }

        [Test]
        public void FireSelectedClicksUnpressedTapsTakesTheLockFirstAndARemovedPressedRowLetsGoOfTheClaim()
        {
            var list = List<HorizontalList>();
            List<UITestRow> rows = Fill(list, 3);
            var heard = new List<ListItem>();
            list.ItemSelected += heard.Add;

            // A tap too quick for any tick to see it pressed still clicks, and leaves another row's claim.
            bool otherClaim = InputLock.TryClaim();
            rows[0].FireSelected();
            Assert.AreEqual(new ListItem[] { rows[0] }, heard.ToArray(), "a row never seen pressed is heard");
            Assert.AreEqual(InputLock.TapLockSeconds, InputLock.lockTimer, "and takes the lock");
            Assert.AreEqual(otherClaim, InputLock.claimed, "the claim it never held stays");
            InputLock.claimed = false;
            InputLock.lockTimer = 0f;
            heard.Clear();

            rows[0].selected = true;
            rows[0].pressed = InputLock.TryClaim();
            rows[0].FireSelected();
            Assert.IsFalse(InputLock.claimed, "the claim is cleared");
            Assert.AreEqual(InputLock.TapLockSeconds, InputLock.lockTimer, "a selected row still takes the lock");
            Assert.AreEqual(0, heard.Count);

            // Two rows released within 0.33 s: only the first is heard.
            InputLock.lockTimer = 0f;
            rows[1].pressed = InputLock.TryClaim();
            rows[1].FireSelected();
            InputLock.Tick(0.2f);
            rows[2].pressed = InputLock.TryClaim();
            Assert.IsTrue(rows[2].pressed);
            rows[2].FireSelected();
            Assert.AreEqual(new ListItem[] { rows[1] }, heard.ToArray());

            // A pressed row removed from the list leaves the other rows usable.
            rows[2].pressed = InputLock.TryClaim();
            list.RemoveItem(rows[2]);
            Assert.IsFalse(InputLock.claimed, "removal released the claim");
            Assert.IsTrue(InputLock.TryClaim(), "another row can be pressed");
            InputLock.claimed = false;

            // So does a pressed row whose object is switched off.
            rows[1].pressed = InputLock.TryClaim();
            rows[1].gameObject.active = false;
            Assert.IsFalse(InputLock.claimed || rows[1].pressed);
        }

        // W = 4.8, w = 0.9: three rows each side, seven across.
        [Test]
        public void OnAScreenOf4Point8TenRowsWrapAroundTheCurrentOne()
        {
            int side = PagedList.SideCountFor(4.8f, 0.9f);
            Assert.AreEqual(3, side);
            Assert.AreEqual(7, 2 * side + 1, "wraps with 7 rows or more, not with 6");
            var cases = new[] { new { row = 9, x = -0.9f }, new { row = 3, x = 2.7f }, new { row = 7, x = -2.7f },
                                new { row = 0, x = 0f }, new { row = 4, x = 3.6f } };
            foreach (var c in cases)
                Assert.AreEqual(c.x, PagedList.RowOffsetFor(c.row, 0, 10, side, true, 0.9f), 1e-5f, "row " + c.row);
            Assert.AreEqual(6.3f, PagedList.RowOffsetFor(7, 0, 10, side, false, 0.9f), 1e-5f, "no wrap");

            var list = List<PagedList>();
            int visible = list.GetVisibleCount();
            Fill(list, visible - 1);
            Assert.IsFalse(list.Wraps(), "one row short of the visible count");
            list.AddItem(Row("Last"));
            Assert.IsTrue(list.Wraps());
            list.noWrap = true;
            Assert.IsFalse(list.Wraps());
            list.noWrap = false;
            list.SetCurrentIndex(visible);
            Assert.AreEqual(0, list.GetCurrentIndex(), "wrapped past the end");
            list.SetCurrentIndex(-1);
            Assert.AreEqual(visible - 1, list.GetCurrentIndex(), "wrapped before the start");
            list.noWrap = true;
            list.SetCurrentIndex(-1);
            Assert.AreEqual(0, list.GetCurrentIndex(), "held at the ends without wrapping");
        }

        [Test]
        public void DragsChangeTheRowAtHalfAPitchAndGoBack()
        {
            var list = List<PagedList>();
            List<UITestRow> rows = Fill(list, 10);
            float w = list.GetItemWidth();
            var changes = new List<string>();
            list.CurrentChanged += item => changes.Add(item.name);
            list.dragging = true;

            list.ApplyDrag(Drag(-0.6f, w));
            Assert.AreEqual(1, list.GetCurrentIndex(), "0.6 pitches to the left");
            Assert.IsTrue(list.pageCrossed);
            Assert.AreEqual(0.4f * w, list.GetDragDisplayOffset(), 1e-4f, "drawn 0.4 pitches right");
            Assert.AreEqual(0.2f, list.pageChangeCooldown, "a change while dragging starts the cooldown");
            list.PlaceRows();
            Assert.AreEqual(0.36f, rows[1].transform.localPosition.x, 1e-5f, "the new current row");
            Assert.AreEqual(0.6f, rows[1].emphasis, 1e-4f);

            list.ApplyDrag(Drag(0.3f, w));
            Assert.AreEqual(0, list.GetCurrentIndex(), "back to the old row at -0.3");
            Assert.AreEqual(-0.3f * w, list.GetDragDisplayOffset(), 1e-4f);
            Assert.AreEqual(new[] { "Row 1", "Row 0" }, changes.ToArray());

            var fixedList = List<PagedList>();
            fixedList.noWrap = true;
            Fill(fixedList, 3);
            fixedList.dragging = true;
            fixedList.ApplyDrag(Drag(0.4f, w));
            fixedList.ApplyDrag(Drag(0.2f, w));
            Assert.AreEqual(0, fixedList.GetCurrentIndex(), "no row left of the first");
            Assert.AreEqual(0.4f, fixedList.dragOffset, 1e-4f, "the offset stops growing");
        }

        // A list made to fit whose rows fit the screen stands still, centred as one row: taps at one spot keep
        // choosing the row there, and a drag moves nothing; rows past the screen's width go back to the strip.
        [Test]
        public void AFittedListHoldsItsRowsStillWhenTheyFit()
        {
            var list = List<PagedList>();
            list.noWrap = true;
            list.fitRow = true;
            // Three rows as wide as the screen.
            list.itemWidth = Mathf.Floor(UIScale.GetUnitsPerScreenWidth() / 3f / 0.02f) * 0.02f;
            list.cachedItemWidth = -1f;
            List<UITestRow> rows = Fill(list, 3);
            float w = list.GetItemWidth();
            Assert.IsTrue(list.HoldsRowStill());
            for (int tap = 0; tap < 3; ++tap)
            {
                list.OnItemSelected(rows[2]);
                VantleHost.Probe.RunFrames(30, 0.02f);
                Assert.AreEqual(2, list.GetCurrentIndex(), "tap " + tap);
                for (int i = 0; i < 3; ++i)
                    Assert.AreEqual((i - 1) * w, rows[i].transform.localPosition.x, 1e-4f, "row " + i + ", tap " + tap);
            }
            Assert.AreEqual(1f, rows[2].emphasis);
            Assert.AreEqual(0f, rows[0].emphasis);
            list.OnDragBegan(Drag(-0.6f, w));
            Assert.IsFalse(list.dragging, "no drag");

            list.AddItem(Row("Past the edge"));
            list.Layout();
            Assert.IsFalse(list.HoldsRowStill(), "four rows do not fit");
        }

        [Test]
        public void InATwoRowListTheRowJustLeftKeepsItsEmphasisAfterAPageCross()
        {
            var list = List<PagedList>();
            List<UITestRow> rows = Fill(list, 2);
            float w = list.GetItemWidth();
            list.dragging = true;
            list.ApplyDrag(Drag(-0.6f, w));
            Assert.AreEqual(1, list.GetCurrentIndex());
            Assert.AreEqual(-0.6f, list.dragOffset, 1e-4f);
            list.PlaceRows();
            Assert.AreEqual(0.6f, rows[1].emphasis, 1e-4f, "the new current row");
            Assert.AreEqual(0.4f, rows[0].emphasis, 1e-4f, "the row just left, 0.6 pitches from the centre");
        }

        [Test]
        public void TheSpringSettlesTheStripAndAListAtRestWritesNothing()
        {
            var list = List<PagedList>();
            List<UITestRow> rows = Fill(list, 10);
            list.PlaceRows();
            list.SetCurrentIndex(1);
            Assert.AreEqual(0.9f, list.springPosition, 1e-5f, "starts from where row 1 stands");
            VantleHost.Probe.RunFrames(1, 0.02f);
            float dt = Time.deltaTime;
            float v = (-5000f * 0.9f) / 50f * dt;
            Assert.AreEqual(v, list.springVelocity, 1e-3f, "one spring step");
            Assert.AreEqual(0.9f + v * dt, list.springPosition, 1e-3f);
            VantleHost.Probe.RunFrames(120, 0.02f);
            Assert.AreEqual(0f, list.springPosition, "settled");
            Assert.AreEqual(0f, list.springVelocity);
            Assert.AreEqual(0f, rows[1].transform.localPosition.x);
            Assert.AreEqual(-0.9f, rows[0].transform.localPosition.x, 1e-5f);

            list.SetCurrentIndex(1);
            Assert.AreEqual(0f, list.springPosition, "the same row: nothing to settle");
        }

        [Test]
        public void ScrollLimitsOfTwentyAndTenRows()
        {
            var cases = new[] { new { n = 20, bottom = 0.57f, min = -1.6f, max = 2.17f, bar = 3.5011f },
                                new { n = 10, bottom = 0f, min = -1.6f, max = 1.6f, bar = 4f } };
            foreach (var c in cases)
            {
                var list = List<ScrollList>();
                Fill(list, c.n);
                ScrollState s = list.scroll;
                Assert.AreEqual(c.bottom, s.contentBottom, 1e-4f, c.n + " rows");
                Assert.AreEqual(c.min, s.minPosition, 1e-4f);
                Assert.AreEqual(c.max, s.maxPosition, 1e-4f);
                Assert.AreEqual(c.bar, list.scrollBar.height, 1e-3f, "the bar's length");
                s.SetTarget(5f);
                Assert.AreEqual(c.bottom, s.target, 1e-4f, "the target stays inside the content");
                s.SetTarget(-5f);
                Assert.AreEqual(0f, s.target);
                s.Jump(-5f);
                Assert.AreEqual(c.min, s.position, 1e-4f, "a pull stops at the hard limit");
                VantleHost.Probe.RunFrames(150, 0.02f);
                Assert.AreEqual(0f, s.position, 1e-4f, "springs back to the top");
            }
        }

        [Test]
        public void AReEnabledListsOldScrollStateNoLongerFollowsItsLayout()
        {
            var list = List<ScrollList>();
            ScrollState first = list.scroll;
            list.gameObject.active = false;
            list.gameObject.active = true;
            ScrollState second = list.scroll;
            Assert.AreNotSame(first, second, "a new state on every enable");
            first.contentBottom = -7f;
            Fill(list, 20);
            Assert.AreEqual(-7f, first.contentBottom, "the old state is no longer subscribed");
            Assert.AreEqual(0.57f, second.contentBottom, 1e-4f);
        }

        [Test]
        public void OnSlowFramesBothSpringsStillSettle()
        {
            var scroll = List<ScrollList>();
            Fill(scroll, 20);
            ScrollState s = scroll.scroll;
            s.Jump(5f);
            s.SetTarget(5f);
            Assert.AreEqual(2.17f, s.position, 1e-4f, "pulled past the end");
            var paged = List<PagedList>();
            Fill(paged, 10);
            paged.PlaceRows();
            paged.SetCurrentIndex(1);
            foreach (float frame in new[] { 0.1f, 0.25f })
            {
                VantleHost.Probe.RunFrames(40, frame);
                Assert.AreEqual(0.57f, s.position, 1e-4f, "the scroll list at its end, frames of " + frame + " s");
                Assert.AreEqual(0f, paged.springPosition, "the paged list on its row, frames of " + frame + " s");
                s.Jump(2.17f);
                s.SetTarget(5f);
                paged.springPosition = 0.9f;
            }
        }

        // A row's face, the row's full height and half the screen wide.
        private AnimatedSprite Face(UITestRow row, float height)
        {
            GameObject o = Keep(new GameObject(row.name + " Face"));
            o.transform.parent = row.transform;
            o.transform.localPosition = Vector3.zero;
            o.AddComponent(typeof(MeshFilter));
            o.AddComponent(typeof(MeshRenderer));
            var s = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
            s.SetSize(2.4f, height);
            row.face = s;
            return s;
        }

        // The drawn top and bottom of the sprite in the list's space.
        private static float[] Drawn(ScrollList list, SpriteRoot s)
        {
            Matrix4x4 m = list.transform.worldToLocalMatrix * s.transform.localToWorldMatrix;
            return new[] { UIUtils.Round2(m.MultiplyPoint3x4(s.TopLeft).y),
                           UIUtils.Round2(m.MultiplyPoint3x4(s.BottomRight).y) };
        }

        [Test]
        public void RowsReachingPastTheWindowAreDrawnOnlyInsideIt()
        {
            // Window 2 high (1 to -1), rows 0.6 high 0.1 apart: rows 0 to 2 fit, row 3 ends past the bottom.
            var list = List<ScrollList>();
            list.top = 1f;
            list.bottom = -1f;
            list.rowHeight = 0.6f;
            list.rowSpacing = 0.1f;
            List<UITestRow> rows = Fill(list, 6);
            var faces = rows.ConvertAll(r => Face(r, 0.6f));
            VantleHost.Probe.RunFrames(1, 0.02f);
            var heard = new List<ListItem>();
            list.ItemSelected += heard.Add;
            var rest = new[] { new[] { 1.0f, 0.4f }, new[] { 0.3f, -0.3f }, new[] { -0.4f, -1.0f },
                               new[] { -1.0f, -1.0f } };
            var cases = new[] {
                // Scrolled by half a row: row 0 cut at the top, row 3 drawn down to the bottom edge.
                new { p = 0.35f, drawn = new[] { new[] { 1.0f, 0.75f }, new[] { 0.65f, 0.05f },
                                                 new[] { -0.05f, -0.65f }, new[] { -0.75f, -1.0f } } },
                new { p = 0f, drawn = rest },
            };
            foreach (var c in cases)
            {
                list.scroll.Jump(c.p);
                list.UpdateWidget();
                for (int i = 0; i < c.drawn.Length; ++i)
                    Assert.AreEqual(c.drawn[i], Drawn(list, faces[i]), "row " + i + " scrolled to " + c.p);
            }
            rows[1].fireWithoutPress = true;
            rows[1].FireSelected();
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            rows[4].fireWithoutPress = true;
            rows[4].FireSelected();
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            Assert.AreEqual(new ListItem[] { rows[1] }, heard.ToArray(), "a row outside the window is not selected");
            list.RemoveAllItems();
            Assert.IsFalse(faces[3].Clipped, "a row goes back to the pool whole");
        }

        [Test]
        public void TheBarStandsAtTheTopWhenTheContentFits()
        {
            Assert.AreEqual(0f, ScrollList.BarFraction(0.2f, 4f, 4f), "C = H");
            Assert.AreEqual(0f, ScrollList.BarFraction(-0.2f, 2.27f, 4f), "C < H");
            Assert.AreEqual(0.5f, ScrollList.BarFraction(0.285f, 4.57f, 4f), 1e-4f);
            Assert.AreEqual(1f, ScrollList.BarFraction(2f, 4.57f, 4f));
        }

        [Test]
        public void TheBarHoldsThenFades()
        {
            var list = List<ScrollList>();
            Fill(list, 20);
            list.barAlwaysVisible = false;
            list.scrolling = true;
            list.UpdateScrollBar();
            Assert.AreEqual(1f, list.scrollBar.Color.a, "opaque while scrolling");
            list.scrolling = false;
            VantleHost.Probe.RunFrames(25, 0.02f);
            Assert.IsTrue(list.barHolding, "held 0.6 s");
            Assert.AreEqual(1f, list.scrollBar.Color.a);
            VantleHost.Probe.RunFrames(10, 0.02f);
            Assert.IsTrue(list.barFading);
            float a = list.scrollBar.Color.a;
            Assert.Less(a, 1f);
            Assert.AreEqual(list.barFadeTimer / 1.5f, a, 1e-4f, "linear");
            VantleHost.Probe.RunFrames(80, 0.02f);
            Assert.IsFalse(list.barFading);
            Assert.AreEqual(0f, list.scrollBar.Color.a, 1e-4f);
        }

        [Test]
        public void ScrollRowsAndDividersAndWhatDisablingLeaves()
        {
            var list = List<ScrollList>();
            list.dividerTexture = new Texture2D(4, 2);
            List<UITestRow> rows = Fill(list, 3);
            Assert.AreEqual(2, list.dividers.Count, "one divider per gap");
            list.UpdateWidget();
            Assert.AreEqual(1.9f, rows[0].transform.localPosition.y, 1e-5f);
            Assert.AreEqual(1.67f, rows[1].transform.localPosition.y, 1e-5f);
            Assert.AreEqual(1.785f, list.dividers[0].transform.localPosition.y, 1e-5f);
            AnimatedSprite second = list.dividers[1];
            list.RemoveItem(rows[2]);
            Assert.AreEqual(new[] { second }, list.dividers.ToArray(), "the first divider goes, whatever the row");
            var heard = new List<ListItem>();
            list.ItemSelected += heard.Add;
            rows[0].fireWithoutPress = true;
            list.scrolling = true;
            rows[0].FireSelected();
            Assert.AreEqual(0, heard.Count, "not while scrolling");
            list.gameObject.active = false;
            Assert.AreEqual(0, list.GetCount(), "a disabled list is emptied");
            Assert.IsNull(list.scrollBar);
        }
    }
}
