using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The container rows (car grid, shop row, button strip) and the shop cell.
    [TestFixture, Property("Label", "list-rows")]
    public class GridRowTests : RowFixture
    {
        private class Entry : DevMenuEntry
        {
            public int unbound;

            public override void Execute()
            {
            }

            public override void ApplyLabel()
            {
            }

            public override void Unbind()
            {
                ++unbound;
            }
        }

        private int m_DeviceClass;

        [SetUp]
        public void KeepDeviceClass()
        {
            m_DeviceClass = UIScale.deviceClass;
            UIScale.deviceClass = 1;
        }

        [TearDown]
        public void PutBackDeviceClass()
        {
            UIScale.deviceClass = m_DeviceClass;
        }

        private SingleCarSelectItem Card(GameObject parent, int i)
        {
            GameObject o = Make("Card " + i, parent);
            var card = (SingleCarSelectItem)o.AddComponent(typeof(SingleCarSelectItem));
            card.background = Sprite("Background", o, 1f, 1f);
            card.nameText = Text("Name", o);
            card.statusText = Text("Status", o);
            card.thumbnail = Sprite("Picture", o, 1f, 1f);
            card.frame = Frame(o, 0.1f, 0.8f, 0.9f);
            card.Reset();
            return card;
        }

        private CarGridListItem Grid()
        {
            GameObject o = Make("Grid", null);
            var grid = (CarGridListItem)o.AddComponent(typeof(CarGridListItem));
            grid.cells = new SingleCarSelectItem[8];
            for (int i = 0; i < 8; ++i)
                grid.cells[i] = Card(o, i);
            return grid;
        }

        private static List<string> Cars(int n)
        {
            var cars = new List<string>();
            for (int i = 0; i < n; ++i)
                cars.Add("car" + i);
            return cars;
        }

        [Test]
        public void FiveCarsFillTheTopRowAndTheFirstCellBelow()
        {
            CarGridListItem grid = Grid();
            Vector3 spare = new Vector3(5f, 5f, 0f);
            for (int i = 5; i < 8; ++i)
                grid.cells[i].transform.localPosition = spare;
            grid.Setup(Cars(5), 4f, 2f);
            Assert.IsTrue(grid.fireWithoutPress);
            // Cells 0.7 x 0.82, spaced 0.24 and 0.12.
            float[] xs = { -1.41f, -0.47f, 0.47f, 1.41f, -1.41f };
            float[] ys = { 0.47f, 0.47f, 0.47f, 0.47f, -0.47f };
            for (int i = 0; i < 5; ++i)
            {
                Assert.AreEqual(xs[i], X(grid.GetCell(i)), 1e-5f, "x of " + i);
                Assert.AreEqual(ys[i], Y(grid.GetCell(i)), 1e-5f, "y of " + i);
                Assert.AreEqual("car" + i, grid.GetCell(i).GetCarKey());
                Assert.IsFalse(grid.GetCell(i).IsEmpty());
            }
            for (int i = 5; i < 8; ++i)
            {
                Assert.AreEqual(spare, grid.GetCell(i).transform.localPosition, "cell " + i + " keeps its place");
                Assert.IsTrue(grid.GetCell(i).IsEmpty());
                Assert.IsFalse(grid.GetCell(i).gameObject.active, "cell " + i + " is not drawn");
            }

            var clicked = new List<ListItem>();
            grid.Selected += item => clicked.Add(item);
            grid.GetCell(4).OnTapped();
            Assert.AreEqual(1, clicked.Count, "a cell's tap is the row's click");
            Assert.AreEqual("car4", grid.selectedCar);
            Assert.IsFalse(grid.selectedFlagA);
            Assert.IsTrue(grid.selectedFlagB, "no thumbnail for a car the player does not own");
            InputLock.lockTimer = 0f;
            grid.GetCell(6).OnTapped();
            Assert.AreEqual(1, clicked.Count, "cells past the entries are not the row's");
            grid.Release();
            grid.GetCell(1).OnTapped();
            Assert.AreEqual(1, clicked.Count, "released");
            grid.Hide();
            Assert.IsTrue(grid.gameObject.active, "the grid stays visible");
            grid.Setup(Cars(8), 4f, 2f);
            for (int i = 0; i < 8; ++i)
                Assert.IsTrue(grid.GetCell(i).gameObject.active, "a full page draws cell " + i);
        }

        [Test]
        public void TheLargeDisplayClassDoublesTheGap()
        {
            UIScale.deviceClass = 2;
            Assert.AreEqual(0.12f, CarGridListItem.CellGap(), 1e-6f);
            CarGridListItem grid = Grid();
            grid.Setup(Cars(8), 4f, 2f);
            // Cells 0.4 x 0.64, spaced 0.48 and 0.24.
            Assert.AreEqual(-1.32f, X(grid.GetCell(0)), 1e-5f);
            Assert.AreEqual(1.32f, X(grid.GetCell(3)), 1e-5f);
            Assert.AreEqual(0.44f, Y(grid.GetCell(0)), 1e-5f);
            Assert.AreEqual(-0.44f, Y(grid.GetCell(7)), 1e-5f);
            UIScale.deviceClass = 1;
            Assert.AreEqual(0.06f, CarGridListItem.CellGap(), 1e-6f);
        }

        private ShopListItem Cell(GameObject parent, string name)
        {
            GameObject o = Make(name, parent);
            var cell = (ShopListItem)o.AddComponent(typeof(ShopListItem));
            cell.title = Text("Title", o);
            cell.priceText = Text("Price Text", o);
            cell.background = Sprite("Background", o, 1f, 1f);
            cell.frameLeft = Sprite("Frame Left", o, 0.1f, 1f);
            cell.frameRight = Sprite("Frame Right", o, 0.1f, 1f);
            cell.frameLabel = Sprite("Frame Label", o, 0.8f, 0.2f);
            cell.badgeHolder = Make("Badges", o);
            cell.badgeKind1 = Sprite("Badge 1", cell.badgeHolder, 0.2f, 0.2f);
            cell.badgeKind4 = Sprite("Badge 4", cell.badgeHolder, 0.2f, 0.2f);
            cell.badgeKind2 = Sprite("Badge 2", cell.badgeHolder, 0.2f, 0.2f);
            cell.badgeKind3 = Sprite("Badge 3", cell.badgeHolder, 0.2f, 0.2f);
            cell.bonusTag = Make("Bonus", o);
            cell.bonusText = Text("Bonus Text", cell.bonusTag);
            // A price button already built: its label button takes the price.
            GameObject spawner = Make("Price", o);
            cell.priceButton = (StyledButtonSpawner)spawner.AddComponent(typeof(StyledButtonSpawner));
            cell.priceButton.instance = Make("Price Button", spawner);
            var label = (LabelButton)cell.priceButton.instance.AddComponent(typeof(LabelButton));
            label.label = Text("Price Label", cell.priceButton.instance);
            cell.priceButton.textPart = label;
            cell.priceButton.buttonPart = label;
            label.control = Button("Price Control", cell.priceButton.instance);
            return cell;
        }

        private static ProductData Product(string title, int primary, int primaryBonus, int secondary, int secondaryBonus,
                                           int badge)
        {
            var info = new StoreProductInfo { Title = title, Description = "Now 0.99 only", FullPrice = "0.99", Price = "0.49" };
            var offer = new QRXProduct(title, secondary, secondaryBonus, primary, primaryBonus, 0, 0, ProductKind.CurrencyPack);
            offer.BadgeKind = badge;
            return new ProductData(info, offer);
        }

        [Test]
        public void TheCellShowsItsProductsBadgeBonusAndPrice()
        {
            ShopListItem cell = Cell(null, "Cell");
            cell.Setup(Product("Sack", 500, 50, 20, 0, 3), 0);
            Assert.IsTrue(cell.badgeHolder.active);
            Assert.IsTrue(cell.badgeKind3.gameObject.active);
            Assert.IsFalse(cell.badgeKind1.gameObject.active || cell.badgeKind2.gameObject.active ||
                           cell.badgeKind4.gameObject.active);
            Assert.IsTrue(cell.bonusTag.active);
            Assert.AreEqual(UIUtils.FormatCloseBrace(50), cell.bonusText.text);
            Assert.AreEqual(UIUtils.FormatCloseBrace(550), cell.priceButton.textPart.label.text, "base and bonus");
            Assert.AreEqual("Sack", cell.title.text);
            Assert.AreEqual("Now \"0.49\" only", cell.priceText.text);
            Assert.AreEqual(0, cell.GetLook());
            Assert.AreEqual(Color.white, cell.background.color);
            Assert.IsTrue(cell.priceButton.buttonPart.ignoreInputLock, "the row asks the lock, not the button");
            Assert.AreEqual(cell.frameLabel.transform.position, cell.priceButton.textPart.control.transform.position);

            // Mode 1 with no bonus of its currency: the tag stays as it was, the price is the base alone.
            cell.Setup(Product("Bag", 500, 50, 20, 0, 0), 1);
            Assert.IsFalse(cell.badgeHolder.active, "badge kind 0");
            Assert.IsTrue(cell.bonusTag.active, "left as it was");
            Assert.AreEqual(UIUtils.FormatCloseBrace(50), cell.bonusText.text);
            Assert.AreEqual(UIUtils.FormatOpenBrace(20), cell.priceButton.textPart.label.text);
            cell.bonusTag.SetActiveRecursively(false);
            cell.Setup(Product("Bag", 500, 0, 20, 0, 0), 0);
            Assert.IsFalse(cell.bonusTag.active, "a zero bonus leaves it off");
            Assert.AreEqual(UIUtils.FormatCloseBrace(500), cell.priceButton.textPart.label.text);
            // A description that names no price (the store's own, "50 gold"): the button shows the price.
            foreach (int mode in new[] { 0, 1 })
            {
                ProductData plain = Product("Pile", 500, 0, 50, 0, 0);
                plain.Info.Description = "50 gold";
                plain.Info.FullPrice = "$0.99";
                cell.Setup(plain, mode);
                Assert.AreEqual("$0.99", cell.priceButton.textPart.label.text, "mode " + mode);
                Assert.AreEqual("50 gold", cell.priceText.text, "mode " + mode);
            }
            cell.Setup(Product("Gift", 500, 0, 20, 0, 0), 5);
            Assert.AreEqual("GIFT", cell.priceButton.textPart.label.text, "other modes show the title");

            Hold(cell.priceButton.textPart.control, true);
            cell.Tick();
            Assert.AreEqual(1, cell.GetLook());
            Assert.AreEqual(new Color(0.7f, 0.7f, 0.7f, 1f), cell.background.color);
            Hold(cell.priceButton.textPart.control, false);
            cell.Tick();
            Assert.AreEqual(0, cell.GetLook());
        }

        private static float Signed(float degrees)
        {
            return degrees > 180f ? degrees - 360f : degrees;
        }

        [Test]
        public void TagAnglesAreRandomWithinTheirRanges()
        {
            ShopListItem a = Cell(null, "A");
            ShopListItem b = Cell(null, "B");
            var tagAngles = new HashSet<float>();
            for (int i = 0; i < 10; ++i)
            {
                ProductData product = Product("Sack", 500, 50, 0, 0, 1);
                a.Setup(product, 0);
                b.Setup(product, 0);
                foreach (ShopListItem cell in new[] { a, b })
                {
                    float tag = Signed(cell.bonusTag.transform.localEulerAngles.z);
                    float badge = Signed(cell.badgeHolder.transform.localEulerAngles.z);
                    Assert.That(tag, Is.InRange(-60.01f, -19.99f));
                    Assert.That(badge, Is.InRange(-20.01f, 20.01f));
                    tagAngles.Add(tag);
                }
            }
            Assert.Greater(tagAngles.Count, 10, "each cell draws its own angles");
        }

        [Test]
        public void AnEmptyCellIgnoresTapsAndARowShowsThreeOfFourProducts()
        {
            GameObject o = Make("Shop Row", null);
            var row = (ShopRowListItem)o.AddComponent(typeof(ShopRowListItem));
            row.cells = new[] { Cell(o, "Cell 0"), Cell(o, "Cell 1"), Cell(o, "Cell 2") };
            var products = new List<ProductData> { Product("P0", 1, 0, 0, 0, 0), Product("P1", 2, 0, 0, 0, 1),
                                                   Product("P2", 3, 0, 0, 0, 2), Product("P3", 4, 0, 0, 0, 4) };
            row.Setup(products, 0, 3f);
            Assert.IsTrue(row.fireWithoutPress);
            for (int i = 0; i < 3; ++i)
            {
                Assert.AreSame(products[i], row.cells[i].GetProduct());
                Assert.AreEqual(-1f + i, X(row.cells[i]), 1e-5f);
            }
            var clicked = new List<ListItem>();
            row.Selected += item => clicked.Add(item);
            row.cells[2].OnClicked();
            Assert.AreEqual(1, clicked.Count);
            Assert.AreSame(products[2], row.selectedProduct);

            InputLock.lockTimer = 0f;
            ShopListItem empty = Cell(null, "Empty");
            int taps = 0;
            empty.AddClickHandler(c => ++taps);
            empty.Clear();
            empty.OnClicked();
            Assert.AreEqual(0, taps, "an empty cell does nothing");
            Assert.IsTrue(empty.IsEmpty());
            Assert.AreEqual(2, empty.GetLook());
            Assert.AreEqual(new Color(0.4f, 0.4f, 0.4f, 1f), empty.frameLabel.color);
            Assert.IsFalse(empty.priceButton.instance.active);
            Assert.IsFalse(empty.bonusTag.active);

            row.Release();
            row.cells[0].OnClicked();
            Assert.AreEqual(1, clicked.Count, "released");
        }

        [Test]
        public void TheStripBindsEachEntryToItsButtonAndUnbindsThemOnRelease()
        {
            GameObject o = Make("Strip", null);
            var strip = (WidgetStripListItem)o.AddComponent(typeof(WidgetStripListItem));
            var labels = new List<LabelButton>();
            strip.children = new GameObject[3];
            for (int i = 0; i < 3; ++i)
            {
                GameObject child = Make("Slot " + i, o);
                var spawner = (StyledButtonSpawner)child.AddComponent(typeof(StyledButtonSpawner));
                spawner.instance = Make("Button " + i, child);
                var label = (LabelButton)spawner.instance.AddComponent(typeof(LabelButton));
                spawner.textPart = label;
                spawner.buttonPart = label;
                labels.Add(label);
                strip.children[i] = child;
            }
            var first = new Entry();
            var second = new Entry();
            var entries = new List<DevMenuEntry> { first, second };
            strip.Setup(entries, 3f, 0.4f);
            Assert.IsTrue(strip.fireWithoutPress);
            Assert.AreSame(labels[0], entries[0].button);
            Assert.AreSame(labels[1], entries[1].button);
            var spawner0 = (StyledButtonSpawner)strip.children[0].GetComponent(typeof(StyledButtonSpawner));
            Assert.AreEqual(1.28f, spawner0.size);
            Assert.AreEqual(ButtonStyle.Style8, spawner0.style);
            strip.Release();
            Assert.AreEqual(1, first.unbound);
            Assert.AreEqual(1, second.unbound);
            Assert.AreEqual(0, strip.items.Count);
        }
    }
}

namespace GameCommon.Tests
{
    public class TestArrowRow : ArrowListItem
    {
        public override void Release()
        {
        }

        public override void SetEmphasis(float value)
        {
        }
    }

    // The arrow row: its arrows follow its own flags while its list pages without wrapping.
    [TestFixture, Property("Label", "list-rows")]
    public class ArrowRowTests : RowFixture
    {
        [Test]
        public void ArrowsShowByTheRowsFlagsAndHideTogether()
        {
            GameObject o = Make("Arrows", null);
            var row = (TestArrowRow)o.AddComponent(typeof(TestArrowRow));
            Assert.IsNotNull(row);
            row.leftArrow = Make("Left", o);
            row.rightArrow = Make("Right", o);
            row.showRightArrow = false;
            row.SetArrowsEnabled(true);
            Assert.IsTrue(row.leftArrow.active);
            Assert.IsFalse(row.rightArrow.active);
            row.showRightArrow = true;
            row.SetArrowsEnabled(false);
            Assert.IsFalse(row.leftArrow.active || row.rightArrow.active);

            // A list of one row does not wrap: its layout enables the arrows.
            var list = (PagedList)Make("List", null).AddComponent(typeof(PagedList));
            list.AddItem(row);
            list.Layout();
            Assert.IsTrue(row.leftArrow.active && row.rightArrow.active);
        }
    }
}
