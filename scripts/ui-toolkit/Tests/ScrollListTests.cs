using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class ScrollListTests : ButtonFixture
    {
        private UIScrollList m_List;
        private readonly List<UIListButton> m_Rows = new List<UIListButton>();

        // A vertical list 200 x 100 at the origin with rows 100 x 20, top first.
        private void MakeList(int rows)
        {
            m_List = UIScrollList.Create("List", Vector3.zero);
            Keep(m_List.gameObject);
            m_List.orientation = ScrollOrientation.Vertical;
            m_List.viewableArea = new Vector2(200f, 100f);
            m_Rows.Clear();
            for (int i = 0; i < rows; ++i)
            {
                UIListButton row = UIListButton.Create("Row " + i, new Vector3(0f, 400f, 0f));
                row.SetSize(100f, 20f);
                m_Rows.Add(row);
            }
            Frame("");
            foreach (UIListButton row in m_Rows)
                m_List.AddItem(row);
        }

        private float RowY(int i) { return m_Rows[i].transform.position.y; }

        [Test]
        public void RowsStackFromTheTopAndOnlyThoseInViewAreShown()
        {
            MakeList(10);
            Assert.AreEqual(200f, m_List.ContentExtent, 1e-3f);
            Assert.AreEqual(100f, m_List.ScrollableAmount, 1e-3f);
            for (int i = 0; i < 10; ++i)
                Assert.AreEqual(40f - 20f * i, m_Rows[i].transform.localPosition.y, 1e-3f, "row " + i);
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 4 }, Indices(m_List.visibleItems));
            Assert.IsTrue(m_Rows[4].gameObject.active);
            Assert.IsFalse(m_Rows[5].gameObject.active, "out of view: deactivated");
            Assert.IsTrue(m_Rows[4].Clipped, "the row at the edge is clipped");
            Assert.IsFalse(m_Rows[2].Clipped);
        }

        private static int[] Indices(List<IUIListObject> list)
        {
            var r = new int[list.Count];
            for (int i = 0; i < r.Length; ++i)
                r[i] = list[i].Index;
            return r;
        }

        [Test]
        public void ATapSelectsAndADragMovesTheRowsWithThePointer()
        {
            MakeList(10);
            ButtonTarget target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            m_List.targetScript = target;
            m_List.targetMethod = "Hit";
            POINTER_INFO press = Record(PointerEvent.Press, PointerKind.Touch, 0f, 20f);
            m_Rows[1].OnPointer(ref press);
            Assert.AreEqual(ButtonState.Normal, m_Rows[1].buttonState, "no press highlight");
            POINTER_INFO far = Record(PointerEvent.Tap, PointerKind.Touch, 0f, 20f);
            far.pressPosition = new Vector3(0f, 0f, 0f);
            far.position = new Vector3(0f, 9f, 0f);
            m_Rows[1].OnPointer(ref far);
            Assert.AreEqual(PointerEvent.Release, far.@event, "past the list's threshold a tap is a release");
            Assert.IsNull(m_List.selectedItem);
            POINTER_INFO tap = Record(PointerEvent.Tap, PointerKind.Touch, 0f, 20f);
            m_Rows[1].OnPointer(ref tap);
            Frame("");
            Assert.AreSame(m_Rows[1], m_List.selectedItem);
            Assert.AreEqual(ButtonState.Pressed, m_Rows[1].buttonState, "selection shows as Pressed");
            Assert.AreEqual(1, target.hits);
            m_List.SetSelectedItem(3);
            Assert.AreEqual(ButtonState.Normal, m_Rows[1].buttonState);

            float before = RowY(2);
            Frame(Began(0, At(0f, 0f)));
            for (int k = 1; k <= 4; ++k)
                Frame(Moved(0, At(0f, 10f * k)));
            Assert.AreEqual(before + 40f, RowY(2), 0.5f, "the rows moved with the finger");
            Assert.AreEqual(0.4f, m_List.ScrollPosition, 0.01f);
            Frame(Ended(0));
            Frame("");
            Assert.AreSame(m_Rows[3], m_List.selectedItem, "a drag past the threshold is no tap");
            Assert.AreEqual(1, target.hits);
        }

        [Test]
        public void InjectedTapsReachTheRowUnderThemAlsoAfterScrolling()
        {
            MakeList(10);
            ButtonTarget target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            m_List.targetScript = target;
            m_List.targetMethod = "Hit";
            Frame(Began(0, At(0f, 20f)));
            Frame(Ended(0));
            Frame("");
            Assert.AreSame(m_Rows[1], m_List.selectedItem, "row 1 spans 10..30");
            Assert.AreEqual(1, target.hits);
            // Half way down rows move up 50: row 3 spans 20..40 and row 7 (-60..-40) is cut at -50 by the view;
            // both were out of view and deactivated before.
            m_List.ScrollListTo(0.5f);
            Frame("");
            Frame(Began(0, At(0f, 30f)));
            Frame(Ended(0));
            Frame("");
            Assert.AreSame(m_Rows[3], m_List.selectedItem);
            Frame(Began(0, At(0f, -45f)));
            Frame(Ended(0));
            Frame("");
            Assert.AreSame(m_Rows[7], m_List.selectedItem, "the clipped row at the view's edge");
            Assert.AreEqual(3, target.hits);
            RaycastHit hit;
            Assert.IsTrue(m_Rows[7].collider.Raycast(new Ray(new Vector3(0f, -45f, -10f), Vector3.forward), out hit, 100f));
            for (int i = 0; i < Probe.LogCount(); ++i)
                StringAssert.DoesNotContain("illegal parameters", Probe.LogMessageAt(i));
        }

        // Only the rows in view ride on the mover, so a scroll step moves those alone; every row keeps its place in
        // the mover's space, and one that comes into view, leaves the list or is enabled again with it stands
        // where the mover carries it.
        [Test]
        public void OnlyTheRowsInViewRideOnTheMoverAndEveryRowStandsWhereItCarriesThem()
        {
            MakeList(10);
            Transform mover = m_List.mover.transform;
            Assert.AreEqual(5, mover.childCount, "rows 0-4 in view");
            // Half way down the mover stands 50 up: rows 2-7 are in view, row 7 cut at the view's edge.
            m_List.ScrollListTo(0.5f);
            CollectionAssert.AreEqual(new[] { 2, 3, 4, 5, 6, 7 }, Indices(m_List.visibleItems));
            Assert.AreEqual(6, mover.childCount);
            for (int i = 0; i < 10; ++i)
            {
                bool inView = i >= 2 && i <= 7;
                Assert.AreEqual(40f - 20f * i, m_Rows[i].transform.localPosition.y, 1e-3f, "row " + i);
                Assert.AreEqual(inView, m_Rows[i].transform.parent == mover, "row " + i + " on the mover");
                Assert.AreEqual(inView, m_Rows[i].gameObject.active, "row " + i + " active");
                if (inView)
                    Assert.AreEqual(90f - 20f * i, RowY(i), 1e-3f, "row " + i);
            }
            m_List.ScrollListTo(0f);
            m_List.ScrollToItem(6, 0f);
            Frame("");
            Assert.AreEqual(0.8f, m_List.ScrollPosition, 1e-4f, "row 6's place, read while it was out of view");

            m_List.ScrollListTo(0.5f);
            m_List.RemoveItem(9, false);
            Assert.IsNull(m_Rows[9].transform.parent);
            Assert.AreEqual(90f - 180f, RowY(9), 1e-3f, "a removed row leaves from where the mover carried it");
            Assert.IsFalse(m_Rows[9].gameObject.active);

            // 40 up; enabling the list again activates every row on the mover.
            m_List.ScrollListTo(0.5f);
            m_List.enabled = false;
            m_List.enabled = true;
            for (int i = 0; i < 9; ++i)
            {
                Assert.IsTrue(m_Rows[i].transform.parent == mover, "enabled again: row " + i + " on the mover");
                Assert.IsTrue(m_Rows[i].gameObject.active, "row " + i + " active");
                Assert.AreEqual(40f + m_Rows[i].transform.localPosition.y, RowY(i), 1e-3f, "row " + i);
            }
            Assert.AreEqual(9, mover.childCount);
        }

        [Test]
        public void WheelScrollToItemAndSnap()
        {
            MakeList(10);
            m_List.ScrollWheel(-0.25f);
            Assert.AreEqual(0.25f, m_List.ScrollPosition, 1e-4f);
            Assert.AreEqual(25f, m_List.mover.transform.localPosition.y, 1e-3f);
            m_List.ScrollToItem(5, 0.1f);
            for (int i = 0; i < 8; ++i)
                Frame("");
            Assert.AreEqual(0.6f, m_List.ScrollPosition, 1e-4f, "row 5's position over the scrollable amount");
            Assert.AreSame(m_Rows[5], m_List.SnappedItem);
            m_List.scrollDelta = 0f;
            m_List.ScrollListTo(0.33f);
            m_List.SnapToNearestItem();
            Assert.AreSame(m_Rows[4], m_List.SnappedItem, "row 4 (at 0.4) is nearest to 0.33");
            Assert.AreEqual(1f, m_List.snapDuration);
        }

        [Test]
        public void ContentThatFitsDoesNotScroll()
        {
            MakeList(3);
            Assert.Less(m_List.ScrollableAmount, 0f);
            float before = RowY(0);
            Frame(Began(0, At(0f, 40f)));
            for (int k = 1; k <= 4; ++k)
                Frame(Moved(0, At(0f, 40f + 10f * k)));
            Frame(Ended(0));
            for (int i = 0; i < 5; ++i)
                Frame("");
            Assert.AreEqual(before, RowY(0), 1e-3f);
            Assert.IsFalse(float.IsNaN(m_List.smoothedVelocity));
            Assert.IsFalse(float.IsNaN(m_List.ScrollPosition));
        }
    }
}
