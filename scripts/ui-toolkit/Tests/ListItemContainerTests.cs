using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class ListItemContainerTests : ButtonFixture
    {
        [Test]
        public void AContainerSpansItsChildrenAndOnlyForwardedTapsSelectIt()
        {
            UIScrollList list = UIScrollList.Create("List", Vector3.zero);
            Keep(list.gameObject);
            list.orientation = ScrollOrientation.Vertical;
            list.viewableArea = new Vector2(200f, 100f);
            UIListItemContainer item = UIListItemContainer.Create("Item", new Vector3(0f, 300f, 0f));
            UIPushButton left = UIPushButton.Create("Left", Vector3.zero);
            left.transform.parent = item.transform;
            left.transform.localPosition = new Vector3(-30f, 0f, 0f);
            left.SetSize(20f, 10f);
            UIPushButton right = UIPushButton.Create("Right", Vector3.zero);
            right.transform.parent = item.transform;
            right.transform.localPosition = new Vector3(30f, 5f, 0f);
            right.SetSize(20f, 30f);
            Frame("");
            list.AddItem(item);
            Assert.AreSame(item, left.Container, "a child control takes the item as its host");
            Assert.AreSame(right, item.GetChildControl("Right"));
            Assert.AreEqual(new Vector2(-40f, 20f), item.TopLeftEdge);
            Assert.AreEqual(new Vector2(40f, -10f), item.BottomRightEdge);
            Assert.AreEqual(30f, list.ContentExtent, 1e-3f);

            var direct = Record(PointerEvent.Tap, PointerKind.Touch, 0f, 0f);
            item.HandleInput(direct);
            Assert.IsNull(list.selectedItem, "a tap on the item itself selects nothing");
            var tap = Record(PointerEvent.Tap, PointerKind.Touch, 0f, 0f);
            left.OnPointer(ref tap);
            Assert.AreSame(item, list.selectedItem, "forwarded from a child control");
            item.Selected = false;
            Assert.AreSame(item, list.selectedItem);
        }
    }
}
