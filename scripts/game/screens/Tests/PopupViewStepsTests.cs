using NUnit.Framework;
using VantleEngine;

namespace GameScreens.Tests
{
    // The message window's close control, the share channels' option controls and the picture card, each as the
    // window's Setup leaves it.
    [TestFixture, Property("Label", "fidelity-1")]
    public class PopupViewStepsTests
    {
        private GameObject m_Made;
        private GameObject m_Card;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            SocialNetworkManager.FirstChannelDisabled = false;
            SocialNetworkManager.SecondChannelDisabled = false;
        }

        [TearDown]
        public void Finish()
        {
            SocialNetworkManager.FirstChannelDisabled = false;
            SocialNetworkManager.SecondChannelDisabled = false;
            if (m_Made != null)
                Object.DestroyImmediate(m_Made);
            if (m_Card != null)
                Object.DestroyImmediate(m_Card);
            PopupManager.Dismiss();
        }

        private PopupView Message()
        {
            GameObject prefab = PopupManager.LoadPrefab("message");
            Assert.IsNotNull(prefab, "the message window is a resource");
            m_Made = (GameObject)Object.Instantiate(prefab);
            var view = (PopupView)m_Made.GetComponent(typeof(PopupView));
            Assert.IsNotNull(view.closeControl);
            return view;
        }

        private static PopupData Data()
        {
            PopupData data = PopupManager.NewPopupData();
            data.titleKey = "Title";
            data.bodyKey = "Body";
            data.titleIsText = data.bodyIsText = true;
            data.button2Label = "TEXT_BUTTON_OK";
            return data;
        }

        [Test]
        public void TheCloseControlShowsForAnyCloseCallbackAndRunsIt()
        {
            PopupView view = Message();
            view.Setup(Data());
            Assert.IsTrue(view.closeControl.active, "the default close callback is the dismissal");

            int closed = 0;
            PopupData own = Data();
            own.closeCallback = () => ++closed;
            view.Setup(own);
            Assert.IsTrue(view.closeControl.active);
            view.OnClose();
            Assert.AreEqual(1, closed);

            PopupData none = Data();
            none.closeCallback = null;
            view.Setup(none);
            Assert.IsFalse(view.closeControl.active, "nothing to run: no close control");
            view.OnClose();
            Assert.AreEqual(1, closed);
        }

        private static UIPushButton Option(GameObject parent, string name)
        {
            var o = new GameObject(name);
            o.transform.parent = parent.transform;
            return o.AddComponent<UIPushButton>();
        }

        // First channel disabled, second channel disabled: option A's state, option B's state.
        [TestCase(false, false, ButtonState.Normal, ButtonState.Normal)]
        [TestCase(true, false, ButtonState.Disabled, ButtonState.Normal)]
        [TestCase(false, true, ButtonState.Normal, ButtonState.Disabled)]
        [TestCase(true, true, ButtonState.Disabled, ButtonState.Disabled)]
        public void ADisabledChannelDisablesItsOptionControl(bool first, bool second, ButtonState a, ButtonState b)
        {
            PopupView view = Message();
            view.optionA = Option(m_Made, "Option A");
            view.optionB = Option(m_Made, "Option B");
            view.optionA.SetButtonState(ButtonState.Normal);
            view.optionB.SetButtonState(ButtonState.Normal);
            SocialNetworkManager.FirstChannelDisabled = first;
            SocialNetworkManager.SecondChannelDisabled = second;
            view.Setup(Data());
            Assert.AreEqual(a, view.optionA.buttonState, "option A follows the first channel");
            Assert.AreEqual(b, view.optionB.buttonState, "option B follows the second channel");
        }

        [Test]
        public void ThePictureCardShowsThePictureAndTheNumberedTextBelowIt()
        {
            PopupView view = Message();
            GameObject prefab = (GameObject)Resources.Load("ui/cards/tipbubble");
            Assert.IsNotNull(prefab, "the tip bubble is a resource");
            m_Card = (GameObject)Object.Instantiate(prefab);
            var bubble = (TipBubble)m_Card.GetComponent(typeof(TipBubble));
            view.pictureCard = bubble.frame;
            var label = new GameObject(PopupView.NumberLabelName);
            label.transform.parent = bubble.frame.transform;
            label.AddComponent<SpriteText>();
            label.active = false;
            var picture = new Texture2D(64, 32);
            PopupData data = Data();
            data.image = picture;
            data.number = 3;
            view.Setup(data);
            GameObject background = bubble.frame.GetBackground();
            Assert.IsNotNull(background, "the card is built round the picture");
            Assert.AreEqual(new Vector2(64, 32), ((SpriteRoot)background.GetComponent(typeof(SpriteRoot))).texturePixelSize);
            Vector3 card = bubble.frame.transform.localPosition;
            Assert.AreEqual(new Vector3(-0.94f, 0f, -0.48f), card);
            Assert.IsTrue(label.active, "the number label is switched on");
            Assert.AreEqual(new Vector3(0f, -0.9f, 0f), label.transform.localPosition);
            Assert.AreEqual(Localisation.GetNumberedText(3), ((SpriteText)label.GetComponent(typeof(SpriteText))).Text);
            Object.DestroyImmediate(picture);
        }
    }
}
