using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }
}

namespace GameUI.PopupTests
{
    // The window prefab of Content/ui on the pop-up rig (Content/tests/ui/popups) at 960 x 640, tapped through
    // input-script touches. The rig's own window is switched off; each test shows a window of its own.
    [TestFixture, Property("Label", "game-ui-popups")]
    public class PopupWindowTests
    {
        private GameObject m_Window;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            VantleHost.Probe.RunFrames(3, 0.02f);
            var rig = (UIPopupsTestRig)Object.FindObjectOfType(typeof(UIPopupsTestRig));
            Assert.IsNotNull(rig);
            rig.loadNextLevel = false;
            // The table loads on the real clock: an optimised build runs many more frames meanwhile.
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 30 && (rig.view == null || !LocalisationManager.IsLoaded);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(LocalisationManager.IsLoaded, "the language table is in");
            Assert.IsNotNull(rig.view, "the rig showed its window");
            rig.view.gameObject.SetActiveRecursively(false);
            InputLock.lockTimer = 0f;
        }

        [TearDown]
        public void Finish()
        {
            if (m_Window != null)
                Object.DestroyImmediate(m_Window);
        }

        private PopupView Show(PopupData data)
        {
            GameObject prefab = PopupManager.LoadPrefab(UIPopupsTestRig.WindowPrefab);
            Assert.IsNotNull(prefab, "the window prefab is a resource");
            m_Window = (GameObject)Object.Instantiate(prefab, UIPopupsTestRig.WindowPosition, Quaternion.identity);
            var view = (PopupView)m_Window.GetComponent(typeof(PopupView));
            Assert.IsNull(view.GetShownPopupId(), "no pop-up before the first set-up");
            view.Setup(data);
            Frames(2);
            return view;
        }

        private static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
            {
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
        }

        private static void Feed(string line)
        {
            Assert.IsTrue(VantleHost.Probe.FeedInput(line), line);
        }

        // Input scripts give points from the top-left; the device file's screen scale is 2.
        private static void Tap(Vector3 world)
        {
            Vector2 s = UICamera.Instance.WorldToScreen(world);
            Feed("touch-began 0 " + s.x / 2f + " " + (Screen.height - s.y) / 2f);
            Frames(1);
            Feed("touch-ended 0");
            Frames(1);
        }

        [Test]
        public void AnEmptyFirstLabelHidesTheFirstButtonAndCentresTheSecondWhoseTapRunsItsCallbackOnce()
        {
            Assert.AreEqual(960, Screen.width);
            Assert.AreEqual(640, Screen.height);
            int taps = 0;
            PopupData data = PopupManager.CreateOneButtonPopup(CommonPopups.NoticeTitleKey, CommonPopups.NoticeTextKey, false,
                                                               () => ++taps, PopupShortcuts.ConfirmLabel, "notice");
            int firsts = 0;
            data.button1Callback += () => ++firsts;
            PopupView view = Show(data);
            Assert.AreEqual("notice", view.GetShownPopupId());
            Assert.AreEqual(UIWidget.Hidden, view.firstButton.GetWidget().GetState());
            Vector3 second = view.secondButton.transform.localPosition;
            Assert.AreEqual(new Vector3(0f, -0.72f, -0.5f), second, "moved to x 0, y and z kept");
            Assert.AreEqual(LocalisationManager.GetString(PopupShortcuts.ConfirmLabel).ToUpper(),
                            view.secondButton.GetLabelButton().label.Text);

            view.OnFirstButton();
            Assert.AreEqual(0, firsts, "the first button without a label does nothing");
            Tap(view.secondButton.GetLabelButton().transform.position);
            Frames(10);
            Assert.AreEqual(1, taps, "one tap, one call");
        }

        [Test]
        public void CloseHidesTheFrameAndSwitchesTheWindowOff()
        {
            PopupView view = Show(new PopupData { button2Label = PopupShortcuts.ConfirmLabel });
            NineSpriteFrame frame = view.frame;
            SpriteRoot[] pieces = { frame.topLeft, frame.topEdge, frame.topRight, frame.leftEdge, frame.centre,
                                    frame.rightEdge, frame.bottomLeft, frame.bottomEdge, frame.bottomRight };
            foreach (SpriteRoot piece in pieces)
                Assert.IsTrue(piece.renderer.enabled);
            view.Close();
            foreach (SpriteRoot piece in pieces)
                Assert.IsFalse(piece.renderer.enabled, piece.name);
            Assert.IsFalse(view.gameObject.active);
            Assert.IsFalse(view.secondButton.gameObject.active, "the window's objects are switched off with it");
        }

        // The content offset: the header's height while the menus' top band rests on screen, none while it is
        // away, and never the bar's width.
        [Test]
        public void BelowTheOverlayBarTheFrameIsLoweredByTheContentOffset()
        {
            UIOverlay overlay = UIServiceRegistry.Instance.GetOverlay();
            Assert.IsNotNull(overlay, "the rig's overlay");
            SpriteRoot bar = overlay.barSprite;
            var header = new GameObject("Header Bar Stand-in");
            var sprite = (RegionSprite)header.AddComponent(typeof(RegionSprite));
            sprite.width = 4.8f;
            sprite.height = 0.36f;
            overlay.barSprite = sprite;
            GameObject band = null;
            if (SlideGroup.Instance == null)
            {
                band = new GameObject("Top Band Stand-in");
                band.AddComponent(typeof(SlideGroup));
            }
            SlideGroup group = SlideGroup.Instance;
            int state = group.state;
            try
            {
                Assert.AreEqual(0.32f, overlay.GetHeaderOffset(), 1e-5f);
                var cases = new[] { new { below = true, resting = true, y = -0.32f },
                                    new { below = true, resting = false, y = 0f },
                                    new { below = false, resting = true, y = 0f } };
                foreach (var c in cases)
                {
                    group.state = c.resting ? 1 : 2;
                    Assert.AreEqual(c.resting ? 0.32f : 0f, overlay.GetContentOffset(), 1e-5f, "content offset");
                    PopupData data = PopupManager.CreateOneButtonPopup(CommonPopups.NoticeTitleKey,
                                                                       CommonPopups.NoticeTextKey, false, null,
                                                                       PopupShortcuts.ConfirmLabel, "notice");
                    data.belowOverlayBar = c.below;
                    PopupView view = Show(data);
                    Vector3 at = view.secondExtra.transform.localPosition;
                    string name = (c.below ? "below the bar" : "in place") +
                                  (c.resting ? ", band at rest" : ", band away");
                    Assert.AreEqual(c.y, at.y, 1e-5f, name);
                    Assert.AreEqual(PopupView.FrameDepth, at.z, 1e-5f);
                    Object.DestroyImmediate(m_Window);
                }
            }
            finally
            {
                group.state = state;
                overlay.barSprite = bar;
                Object.DestroyImmediate(header);
                if (band != null)
                {
                    Object.DestroyImmediate(band);
                    SlideGroup.Instance = null;
                }
            }
        }

        [Test]
        public void TheTextsAndTheThirdButtonFollowTheData()
        {
            var cases = new[] { new { third = false, body = new Vector3(0f, 0.2f, -0.5f), details = new Vector3(0f, -0.12f, -0.5f) },
                                new { third = true, body = new Vector3(0f, 0.34f, -0.5f), details = new Vector3(0f, 0.06f, -0.5f) } };
            foreach (var c in cases)
            {
                var data = new PopupData { titleKey = "Delivery", bodyKey = "Your Car Is Here", titleIsText = true,
                                           bodyIsText = true, button1Label = "TEXT_BUTTON_LATER", extraText1 = "first",
                                           extraText2 = "second", showExtra = true, belowOverlayBar = false };
                if (c.third)
                    data.button3Callback = () => { };
                PopupView view = Show(data);
                string name = c.third ? "with a third callback" : "without";
                Assert.AreEqual("DELIVERY", view.title.Text, "a literal title is upper-cased");
                Assert.AreEqual("Your Car Is Here", view.body.Text, "a literal body keeps its case");
                Assert.AreEqual(new[] { "first", "second" }, new[] { view.firstDetail.Text, view.secondDetail.Text });
                Assert.IsTrue(view.detailObject.gameObject.active);
                Assert.AreEqual(c.third ? UIWidget.Normal : UIWidget.Hidden, view.thirdButton.GetWidget().GetState(), name);
                Assert.AreEqual(c.third, view.thirdButtonExtra.active, name);
                Assert.AreEqual(c.body, view.body.transform.localPosition, name);
                Assert.AreEqual(c.details, view.movable.transform.localPosition, name);
                Assert.AreEqual(new Vector3(0f, 0f, PopupView.FrameDepth), view.secondExtra.transform.localPosition);
                Assert.AreEqual(UIWidget.Hidden, view.secondButton.GetWidget().GetState(), "no second label");
                Assert.AreEqual(0f, view.firstButton.transform.localPosition.x, "the first button centred");
                Object.DestroyImmediate(m_Window);
            }
        }

        [Test]
        public void APictureWithoutACaptionKeyHasNoCaptionLine()
        {
            var picture = new Texture2D(8, 8);
            try
            {
                var cases = new[] { new { key = (string)null, caption = "" }, new { key = "", caption = "" },
                                    new { key = "PROMPT_IMAGE_CASH", caption = "CASH" } };
                foreach (var c in cases)
                {
                    PopupView view = Show(new PopupData { titleKey = "Ready", titleIsText = true, image = picture,
                                                          imageCaptionKey = c.key });
                    Assert.AreEqual(c.caption, view.caption.Text, "caption key '" + c.key + "'");
                    Object.DestroyImmediate(m_Window);
                }
            }
            finally
            {
                Object.DestroyImmediate(picture);
            }
        }

        [Test]
        public void ALabelWiderThanItsButtonIsDrawnSmallerToFitAndAShortOneAtItsOwnSize()
        {
            PopupView view = Show(new PopupData { titleKey = "Ready", titleIsText = true,
                                                  button2Label = "TEXT_BUTTON_LATER" });
            LabelButton button = view.secondButton.GetLabelButton();
            float height = button.label.characterHeight;
            float room = button.laidOutWidth - button.laidOutCaps / 2f;
            Assert.Greater(room, 0.3f, "the button is laid out");
            button.SetLabel("CONTINUE TO THE NEXT RACE", true, true);
            Assert.Less(button.label.characterHeight, height, "a long label is drawn smaller");
            Assert.LessOrEqual(button.label.TotalWidth * button.label.transform.localScale.x, room + 1e-3f,
                               "and fits inside its button");
            button.SetLabel("OK", true, true);
            Assert.AreEqual(height, button.label.characterHeight, "a short one at the prefab's size");
        }
    }
}
