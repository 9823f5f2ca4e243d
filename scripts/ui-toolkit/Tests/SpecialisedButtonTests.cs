using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class SpecialisedButtonTests : ButtonFixture
    {
        private void Send(IUIObject b, PointerEvent e)
        {
            POINTER_INFO r = Record(e, PointerKind.Touch, 0f, 0f);
            if (b is UIControlBase)
                ((UIControlBase)b).OnPointer(ref r);
            else
                ((UIControl3DBase)b).OnPointer(ref r);
        }

        [Test]
        public void TheRayTriggerSetsTheRayButtonFromTheStateBeforeEachEvent()
        {
            UIRayTriggerButton b = Button(UIRayTriggerButton.Create("Ray", Vector3.zero));
            b.repeatWhileHeld = true;
            Send(b, PointerEvent.Press);
            Assert.AreEqual(0, m_Manager.RayState, "Normal before the press");
            Send(b, PointerEvent.Drag);
            Assert.AreEqual(2, m_Manager.RayState, "held");
            Send(b, PointerEvent.Tap);
            Assert.AreEqual(2, m_Manager.RayState, "still Pressed before the tap");
            b.repeatWhileHeld = false;
            m_Manager.RayState = 0;
            Send(b, PointerEvent.Press);
            Assert.AreEqual(0, m_Manager.RayState, "not its invoke event");
            Send(b, PointerEvent.Tap);
            Assert.AreEqual(1, m_Manager.RayState, "one click");
        }

        [Test]
        public void ANavButtonTogglesItsPanelBeforeTheButtonFires()
        {
            UIPanelSwitcher switcher = Keep(UIPanelSwitcher.Create("Switcher", Vector3.zero));
            GameObject go = new GameObject("Options");
            go.transform.parent = switcher.transform;
            RecordingPanel panel = (RecordingPanel)go.AddComponent(typeof(RecordingPanel));
            Frame("");
            UIPanelNavButton b = Button(UIPanelNavButton.Create("Nav", new Vector3(200f, 0f, 0f)));
            b.navAction = PanelNavAction.Toggle;
            b.panelName = "OPTIONS";
            UIPanelBase currentWhenFired = null;
            b.AddChangeCallback(o => currentWhenFired = switcher.CurrentPanel);
            Send(b, PointerEvent.Tap);
            Assert.AreSame(switcher, b.navigator, "the switcher singleton, kept");
            Assert.AreSame(panel, switcher.CurrentPanel);
            Assert.AreSame(panel, currentWhenFired, "the action ran first");
            Send(b, PointerEvent.Tap);
            Assert.IsNull(switcher.CurrentPanel, "dismissed on the second firing");
            CollectionAssert.AreEqual(new[] { 0, 2 }, panel.begun);
            Send(b, PointerEvent.Press);
            CollectionAssert.AreEqual(new[] { 0, 2 }, panel.begun, "not its invoke event");
        }

        [Test]
        public void ANavButtonWithoutASwitcherIsAPlainButton()
        {
            UIPanelNavButton b = Button(UIPanelNavButton.Create("Nav", Vector3.zero));
            ButtonTarget target = Target(b);
            Send(b, PointerEvent.Press);
            Send(b, PointerEvent.Tap);
            Frame("");
            Assert.IsNull(b.navigator);
            Assert.AreEqual(1, target.hits);
        }

        [Test]
        public void ASceneButtonShowsItsLoadingPanelFirst()
        {
            GameObject go = Made("Loading");
            RecordingPanel panel = (RecordingPanel)go.AddComponent(typeof(RecordingPanel));
            UISceneLoadButton b = Button(UISceneLoadButton.Create("Load", new Vector3(200f, 0f, 0f)));
            b.loadingPanel = panel;
            b.sceneName = "no such scene";
            Send(b, PointerEvent.Press);
            CollectionAssert.IsEmpty(panel.begun);
            Send(b, PointerEvent.Tap);
            CollectionAssert.AreEqual(new[] { 0 }, panel.begun, "brought in forward by itself");
        }

        [Test]
        public void AWebLinkOpensOnlyHttpAndHttpsAddresses()
        {
            var cases = new[] {
                new { url = "https://example.org/a?b=c", opens = true },
                new { url = "http://example.org", opens = true },
                new { url = "HTTP://EXAMPLE.ORG", opens = true },
                new { url = "javascript:alert(1)", opens = false },
                new { url = "file:///etc/passwd", opens = false },
                new { url = "mailto:a@example.org", opens = false },
                new { url = "example.org", opens = false },
                new { url = "http://", opens = false },
                new { url = "", opens = false },
                new { url = (string)null, opens = false },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.opens, UIWebLinkButton.IsWebAddress(c.url), c.url);
        }

        [Test]
        public void TheThreeDButtonHasNoHiddenTestAndReturnsToNormalWhenEnabled()
        {
            UIPushButton3D b = UIPushButton3D.Create("Model", Vector3.zero);
            Keep(b.gameObject);
            BoxCollider box = (BoxCollider)b.gameObject.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(40f, 40f, 1f);
            ButtonTarget target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            b.targetScript = target;
            b.targetMethod = "Hit";
            Frame("");
            Assert.AreSame(b.gameObject, b.stateTransitions[0].list[0].MainSubject);
            Frame(Began(0, At(0f, 0f)));
            Assert.AreEqual(ButtonState.Pressed, b.buttonState);
            Frame(Ended(0));
            Frame("");
            Assert.AreEqual(ButtonState.Normal, b.buttonState);
            Assert.AreEqual(1, target.hits);
            Send(b, PointerEvent.Press);
            b.InputEnabled = true;
            Assert.AreEqual(ButtonState.Normal, b.buttonState, "true re-applies Normal");
            b.InputEnabled = false;
            Send(b, PointerEvent.Press);
            Assert.AreEqual(ButtonState.Disabled, b.buttonState);
            Probe.ClearLog();
            b.SetButtonState((ButtonState)5);
            Assert.AreEqual(1, Probe.LogCount());
            Assert.AreEqual(ButtonState.Disabled, b.buttonState);
        }

        [Test]
        public void TheThreeDButtonWaitsOnEitherRunningPressedTransition()
        {
            UIPushButton3D b = UIPushButton3D.Create("Model", Vector3.zero);
            Keep(b.gameObject);
            Frame("");
            b.waitForPressTransition = true;
            Timed(b.stateTransitions[2].list[1], 0.1f);
            b.SetButtonState(ButtonState.Hover);
            b.SetButtonState(ButtonState.Pressed);
            b.SetButtonState(ButtonState.Normal);
            Assert.AreEqual(ButtonState.Pressed, b.buttonState);
            for (int i = 0; i < 10; ++i)
                Frame("");
            Assert.AreEqual(ButtonState.Normal, b.buttonState);
            b.SetButtonState(ButtonState.Hover);
            b.SetButtonState(ButtonState.Pressed);
            for (int i = 0; i < 10; ++i)
                Frame("");
            b.SetButtonState(ButtonState.Normal);
            Assert.AreEqual(ButtonState.Normal, b.buttonState, "a finished one holds nothing back");
        }
    }
}
