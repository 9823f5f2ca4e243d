using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class PanelTabTests : ButtonFixture
    {
        private UIPanelTab Tab(string name, float x, GameObject parent, UIPanelBase panel)
        {
            UIPanelTab tab = UIPanelTab.Create(name, new Vector3(x, 0f, 0f));
            tab.transform.parent = parent.transform;
            tab.panel = panel;
            tab.SetSize(40f, 40f);
            return tab;
        }

        private static RecordingPanel Panel(string name, Transform parent)
        {
            GameObject go = new GameObject(name);
            go.transform.parent = parent;
            return (RecordingPanel)go.AddComponent(typeof(RecordingPanel));
        }

        private void TapAt(float x)
        {
            Frame(Began(0, At(x, 0f)));
            Frame(Ended(0));
        }

        [Test]
        public void TabsInAGroupEachBringTheirPanelInThroughTheSwitcher()
        {
            UIPanelSwitcher switcher = Keep(UIPanelSwitcher.Create("Switcher", new Vector3(0f, 500f, 0f)));
            RecordingPanel first = Panel("First", switcher.transform);
            RecordingPanel second = Panel("Second", switcher.transform);
            GameObject strip = Made("Tabs");
            UIPanelTab a = Tab("A", -50f, strip, first);
            UIPanelTab b = Tab("B", 50f, strip, second);
            b.startShown = false;
            Frame("");
            Assert.AreSame(switcher, a.navigator, "taken from the panel");
            Assert.AreSame(first, switcher.CurrentPanel);
            Assert.IsTrue(a.Value);
            Assert.IsFalse(b.Value);
            CollectionAssert.IsEmpty(second.begun, "a hidden start dismisses nothing that is not current");
            TapAt(50f);
            Assert.AreSame(second, switcher.CurrentPanel);
            Assert.IsTrue(b.Value);
            Assert.IsFalse(a.Value);
            Assert.IsFalse(b.handlingInput);
            TapAt(-50f);
            Assert.AreSame(first, switcher.CurrentPanel);
        }

        [Test]
        public void AToggleTabShowsAndHidesItsOwnPanelAndTheValueFollows()
        {
            GameObject strip = Made("Tabs");
            RecordingPanel panel = Panel("Own", Made("Holder").transform);
            UIPanelTab t = Tab("T", 0f, strip, panel);
            t.togglesPanel = true;
            Frame("");
            CollectionAssert.AreEqual(new[] { 0 }, panel.begun, "shown at start");
            TapAt(0f);
            Assert.IsFalse(t.Value);
            TapAt(0f);
            Assert.IsTrue(t.Value);
            CollectionAssert.AreEqual(new[] { 0, 2, 0 }, panel.begun);
            t.InputEnabled = false;
            TapAt(0f);
            Assert.IsFalse(t.handlingInput);
            t.Value = false;
            CollectionAssert.AreEqual(new[] { 0, 2, 0, 2 }, panel.begun, "code still moves the panel");
        }

        [Test]
        public void ATabWithoutAPanelIsARadioButton()
        {
            GameObject strip = Made("Tabs");
            UIPanelTab a = Tab("A", -50f, strip, null);
            UIPanelTab b = Tab("B", 50f, strip, null);
            b.startShown = false;
            Frame("");
            TapAt(50f);
            Assert.IsTrue(b.Value);
            Assert.IsFalse(a.Value);
        }
    }
}
