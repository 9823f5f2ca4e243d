using System;
using System.Collections;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace GameScreens.Tests
{
    // The pop-up manager of the shipped start-up (its five windows and fourteen images), the shortcuts on it, the
    // card message frame, the event cards, the splash timing, the server message and the sign-in layouts, in the
    // player's start on the shipped bundle.
    [TestFixture, Property("Label", "menu-start")]
    public class MenuStartTests
    {
        private PopupManager m_Manager;
        private GameObject m_Made;
        private GameObject m_Navigator;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
            m_Manager = ShippedManager();
            PopupManager.Dismiss();
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            if (m_Made != null)
                Object.DestroyImmediate(m_Made);
            if (m_Navigator != null)
            {
                Object.DestroyImmediate(m_Navigator);
                GameScreenNavigator.SetInstance(null);
            }
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private static GameObject s_Popups;

        // The shipped start-up's pop-up object (startup/popups), made once: its Awake takes the manager over.
        private static PopupManager ShippedManager()
        {
            if (s_Popups == null)
            {
                var prefab = (GameObject)Resources.Load("startup/popups");
                Assert.IsNotNull(prefab, "the start-up's pop-ups are a resource");
                s_Popups = (GameObject)Object.Instantiate(prefab);
            }
            // The shipped start-up may make its own meanwhile: either is the start-up's prefab.
            PopupManager manager = PopupManager.GetInstance();
            Assert.AreEqual("window", manager.textWindowPrefab, "the start-up's manager took over");
            return manager;
        }

        private static PopupData Text(string id)
        {
            return PopupManager.CreateOneButtonPopup("T", "B", false, null, "OK", id);
        }

        // ---- Pop-up manager (17.101) ----

        [Test]
        public void TheShippedStartUpHasTheManagerWithItsFiveWindowsAndFourteenImages()
        {
            Assert.AreEqual("picture_alt message window picture window_third",
                            string.Join(" ", new[] { m_Manager.imageWindowAltPrefab, m_Manager.textWindowAltPrefab,
                                                     m_Manager.textWindowPrefab, m_Manager.imageWindowPrefab,
                                                     m_Manager.textWindowThirdPrefab }));
            foreach (string window in new[] { "picture_alt", "message", "window", "picture", "window_third" })
                Assert.IsNotNull(PopupManager.LoadPrefab(window), window);
            int images = 0;
            foreach (string[] group in new[] { m_Manager.imageNames, m_Manager.imageGroup1, m_Manager.imageGroup2 })
                foreach (string image in group)
                {
                    Assert.IsNotNull(PopupManager.LoadContent(image), image);
                    ++images;
                }
            Assert.AreEqual(14, images);
        }

        [Test]
        public void PriorityTableEqualRefusedHigherReplacesAndTheFirstTouchFlagSurvives()
        {
            GestureInput gestures = GestureInput.GetInstance();
            bool before = gestures != null && gestures.gesturesEnabled;
            if (gestures != null)
                gestures.gesturesEnabled = true;
            PopupData a = Text("a"), b = Text("b"), c = Text("c");
            Assert.IsTrue(PopupManager.Show(a, 1));
            Assert.IsFalse(PopupManager.Show(b, 1), "an equal priority is refused");
            Assert.IsFalse(PopupManager.Show(b, 0), "a lower one too");
            Assert.IsTrue(PopupManager.IsPopupShown("a"));
            GameObject first = m_Manager.shownObject;
            Assert.IsNotNull(first, "the window is made");
            Assert.IsTrue(PopupManager.Show(c, 2), "a higher one replaces it");
            Assert.AreSame(c, PopupManager.GetShownData());
            Assert.AreEqual(2, PopupManager.GetShownPriority());
            Assert.AreNotSame(first, m_Manager.shownObject);
            if (gestures != null)
                Assert.IsFalse(gestures.gesturesEnabled, "touch off while shown");
            PopupManager.Dismiss();
            Assert.IsFalse(PopupManager.IsPopupShown("c"), "not shown after Dismiss, even by its identifier");
            Assert.AreEqual(2, PopupManager.GetShownPriority(), "the priority is kept after dismissal");
            if (gestures != null)
            {
                Assert.IsTrue(gestures.gesturesEnabled, "the first Show's flag survives the replacement");
                gestures.gesturesEnabled = false;
                PopupManager.Dismiss();
                Assert.IsFalse(gestures.gesturesEnabled, "Dismiss with nothing shown leaves the touch flag");
                gestures.gesturesEnabled = before;
            }
        }

        [Test]
        public void WindowTableByFlagsAndADestroyedImageCountsAsNone()
        {
            var cases = new[] {
                new { alt = false, altImage = false, third = false, image = false, window = "window" },
                new { alt = true, altImage = false, third = false, image = false, window = "message" },
                new { alt = true, altImage = false, third = true, image = false, window = "window_third" },
                new { alt = false, altImage = false, third = false, image = true, window = "picture" },
                new { alt = false, altImage = true, third = true, image = true, window = "picture_alt" },
            };
            var texture = new Texture2D(4, 4);
            foreach (var c in cases)
            {
                var d = new PopupData { altWindow = c.alt, altImageWindow = c.altImage, thirdWindow = c.third,
                                        image = c.image ? texture : null };
                Assert.AreEqual(c.window, m_Manager.WindowPrefabFor(d), c.window);
            }
            var destroyed = new Texture2D(4, 4);
            var withImage = new PopupData { image = destroyed, altImageWindow = true };
            Object.DestroyImmediate(destroyed);
            Assert.AreEqual("window", m_Manager.WindowPrefabFor(withImage), "a destroyed image: the text window");
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void BuildersFillTheirDefaultsAndAnEmptyLabelsButtonIsNotShown()
        {
            PopupData one = PopupManager.CreateOneButtonPopup("T", "B", true, null, "OK", "one");
            Assert.AreEqual("T", one.titleKey);
            Assert.AreEqual("B", one.bodyKey);
            Assert.AreEqual("", one.button1Label, "the one button is the second");
            Assert.AreEqual("OK", one.button2Label);
            Assert.IsNotNull(one.button2Callback, "the dismissing handler even without a caller's");
            Assert.AreEqual("one", one.popupId);
            Assert.IsTrue(one.altWindow, "the flag picks the alternative window");
            Assert.IsFalse(one.titleIsText || one.bodyIsText || one.thirdWindow || one.altImageWindow);
            PopupData two = PopupManager.CreateTwoButtonPopup("T", "B", false, null, null, "", "Two", "two");
            Assert.AreEqual("", two.button1Label);
            Assert.IsTrue(PopupManager.Show(two, 0));
            PopupView view = m_Manager.GetShownWindow();
            Assert.IsNotNull(view, "the text window is made");
            Assert.IsNotNull(view.firstButton);
            UIWidget first = view.firstButton.GetWidget();
            Assert.IsNotNull(first);
            Assert.AreEqual(UIWidget.Hidden, first.GetState(), "an empty label's button is hidden");
            Assert.AreSame(m_Manager.transform, view.transform.parent, "the window is the manager's child");
            Assert.AreEqual(m_Manager.gameObject.layer, view.gameObject.layer);
        }

        [Test]
        public void TheThirdButtonDoesNotDismissTheFirstAndSecondDo()
        {
            int thirds = 0, seconds = 0;
            PopupData d = PopupManager.CreatePopupData("t", "b", false, null, () => ++seconds, "one", "two", null, "",
                                                       false, false, () => ++thirds, "id", false);
            Assert.IsTrue(PopupManager.Show(d, 0));
            d.button3Callback();
            Assert.AreEqual(1, thirds);
            Assert.IsTrue(PopupManager.IsPopupShown("id"));
            d.button2Callback();
            Assert.AreEqual(1, seconds);
            Assert.IsFalse(PopupManager.IsShowing());
        }

        [Test]
        public void TheStoreOfferSetsTheModeFirstThenPushes29Then12()
        {
            m_Navigator = new GameObject("Test Navigator");
            var navigator = (GameScreenNavigator)m_Navigator.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(navigator);
            navigator.screenStack.Clear();
            StoreScreen.productCategory = 5;
            PopupShortcuts.Common.ShowStoreOffer();
            PopupData shown = PopupManager.GetShownData();
            Assert.IsNotNull(shown, "the offer is on the real manager");
            shown.button2Callback();
            Assert.AreEqual(0, StoreScreen.productCategory, "store mode 0");
            Assert.IsFalse(PopupManager.IsShowing());
            ScreenID[] stack = navigator.screenStack.ToArray();
            Assert.AreEqual(new[] { ScreenID.Screen12, ScreenID.Screen29 }, stack, "29 pushed, then 12 on top");
            navigator.screenStack.Clear();
            PopupShortcuts.Common.ShowStoreOfferWithText("x");
            PopupManager.GetShownData().button2Callback();
            Assert.AreEqual(1, StoreScreen.productCategory, "store mode 1");
            navigator.screenStack.Clear();
        }

        // ---- Card message frame (17.114) and event card (17.108) ----

        private CardMessageFrame Frame()
        {
            GameObject prefab = (GameObject)Resources.Load("ui/cards/tipbubble");
            Assert.IsNotNull(prefab, "the tip bubble is a resource");
            m_Made = (GameObject)Object.Instantiate(prefab);
            var bubble = (TipBubble)m_Made.GetComponent(typeof(TipBubble));
            Assert.IsNotNull(bubble.frame);
            return bubble.frame;
        }

        // The world rectangle a sprite draws: (left, top, right, bottom).
        private static float[] Drawn(SpriteRoot s)
        {
            Vector3 a = s.transform.TransformPoint(s.TopLeft), b = s.transform.TransformPoint(s.BottomRight);
            return new[] { Mathf.Min(a.x, b.x), Mathf.Max(a.y, b.y), Mathf.Max(a.x, b.x), Mathf.Min(a.y, b.y) };
        }

        private static void ExpectInside(float[] inner, float[] outer, string what)
        {
            Assert.IsTrue(inner[0] >= outer[0] && inner[1] <= outer[1] && inner[2] <= outer[2] && inner[3] >= outer[3],
                          what + " [" + string.Join(", ", System.Array.ConvertAll(inner, v => v.ToString("F2"))) +
                              "] inside the frame [" +
                              string.Join(", ", System.Array.ConvertAll(outer, v => v.ToString("F2"))) + "]");
        }

        // The dialog window (the upgrade's confirmation, the purchase's thanks, the restart without entries): every
        // piece of its frame shows its own texture, and the frame holds the title, the message and both buttons.
        [Test]
        public void TheMessageWindowsFrameIsWholeAndHoldsItsTextsAndButtons()
        {
            GameObject prefab = PopupManager.LoadPrefab("message");
            Assert.IsNotNull(prefab, "the message window is a resource");
            m_Made = (GameObject)Object.Instantiate(prefab);
            var view = (PopupView)m_Made.GetComponent(typeof(PopupView));
            view.Setup(new PopupData { titleKey = "Buy upgrade", bodyKey = "Buy Gearbox stage 1 for 500?\nSecond line",
                                       titleIsText = true, bodyIsText = true, button1Label = "TEXT_BUTTON_CANCEL",
                                       button2Label = "TEXT_BUTTON_BUY" });
            // The rig's level may load the next one while the frames run.
            Object.DontDestroyOnLoad(m_Made);
            VantleHost.Probe.RunFrames(2, 0.02f);
            CardMessageFrame frame = view.plainFrame;
            GameObject[] pieces = { frame.GetBackground(), frame.cornerTopLeft, frame.topEdge, frame.rightEdge,
                                    frame.bottomEdge, frame.cornerBottomRight };
            Texture2D[] textures = { view.plainFrameTexture, frame.cornerTexture, frame.edgeTextureH,
                                     frame.edgeTextureV, frame.edgeTextureH, frame.cornerTexture };
            var sizes = System.Array.ConvertAll(textures, t => new Vector2(t.width, t.height));
            for (int i = 0; i < pieces.Length; ++i)
            {
                GameObject piece = pieces[i];
                var sprite = (SpriteRoot)piece.GetComponent(typeof(SpriteRoot));
                Assert.AreEqual(sizes[i], sprite.texturePixelSize, piece.name + " maps its texture's pixels");
            }
            float[] topLeft = Drawn((SpriteRoot)frame.cornerTopLeft.GetComponent(typeof(SpriteRoot)));
            float[] bottomRight = Drawn((SpriteRoot)frame.cornerBottomRight.GetComponent(typeof(SpriteRoot)));
            float[] box = { topLeft[0], topLeft[1], bottomRight[2], bottomRight[3] };
            foreach (SpriteText text in new[] { view.title, view.body })
            {
                Vector3 a = text.transform.TransformPoint(text.TopLeft);
                Vector3 b = text.transform.TransformPoint(text.BottomRight);
                Assert.Greater(b.x - a.x, 0.5f, text.name + " is laid out");
                ExpectInside(new[] { a.x, a.y, b.x, b.y }, box, text.name);
            }
            foreach (StyledButtonSpawner button in new[] { view.firstButton, view.secondButton })
                foreach (SpriteRoot part in button.GetComponentsInChildren<SpriteRoot>(false))
                    ExpectInside(Drawn(part), box, part.name);
        }

        [Test]
        public void FrameNumbersOfA264By124Picture()
        {
            CardMessageFrame frame = Frame();
            var picture = new Texture2D(264, 124);
            frame.Setup(picture, null);
            Assert.AreEqual(1.03f, frame.width, 1e-4f);
            Assert.AreEqual(0.61f, frame.height, 1e-4f);
            Assert.AreEqual(1.35f, frame.GetTotalWidth(), 1e-4f);
            Assert.IsNotNull(frame.GetBackground());
            Assert.AreEqual(3, frame.dots.Count);
            for (int i = 0; i < 3; i++)
            {
                Vector3 p = frame.GetDot(i).transform.localPosition;
                Assert.AreEqual(0.675f + 0.4f * (i - 1), p.x, 1e-4f, "dot " + i);
                Assert.AreEqual(-1.54f, p.y, 1e-4f);
                Assert.IsFalse(frame.GetDot(i).active, "hidden until ShowDots");
            }
            frame.text.lineStep = 0.3f;
            frame.ShowMessage("one\ntwo", 0.5f, false);
            Assert.AreEqual(0.42f, frame.textHeight, 1e-4f, "two lines at 0.3");
            Assert.AreEqual(CardMessageFrame.OpeningLeft, frame.mode);
            Assert.IsFalse(frame.opensRight);
            frame.SetAlpha(1.7f);
            var sprite = (SpriteRoot)frame.GetBackground().GetComponent(typeof(SpriteRoot));
            Assert.AreEqual(1f, sprite.color.a, 1e-4f, "SetAlpha clamps");
            frame.SetAlpha(-2f);
            Assert.AreEqual(0f, sprite.color.a, 1e-4f);
            Object.DestroyImmediate(picture);
        }

        [Test]
        public void EventCardWidthIs5835AndCardThreeTakesCardOnesItemPictures()
        {
            GameObject prefab = (GameObject)Resources.Load("ui/cards/eventcard3");
            Assert.IsNotNull(prefab);
            m_Made = (GameObject)Object.Instantiate(prefab);
            var card = (EventCard)m_Made.GetComponentInChildren(typeof(EventCard));
            Assert.IsNotNull(card);
            Assert.AreEqual(0.2f, card.gap, 1e-5f);
            Assert.AreEqual(5.835f, card.GetWidth(), 1e-4f);
            Assert.IsNotNull(Resources.Load("ui/cards/card3_frame"), "card 3's frame");
            Assert.IsNull(Resources.Load("ui/cards/card3_item1"), "card 3 has no item pictures");
            var first = Resources.Load("ui/cards/card1_item1") as Texture2D;
            Assert.IsNotNull(first);
            card.Setup(2, null);
            Assert.IsTrue(card.built);
            Assert.AreEqual(EventCard.ItemCount, card.items.Count);
            Assert.AreEqual(new Vector2(first.width, first.height), card.items[0].pixelDimensions, "card 1's first picture");
        }

        // ---- Splash panel (17.143) ----

        [Test]
        public void SplashWaitsForTheLoadingAfterTheFadeInTakesAtLeast25SecondsAndPushesOnce()
        {
            m_Navigator = new GameObject("Test Navigator");
            var navigator = (GameScreenNavigator)m_Navigator.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(navigator);
            navigator.screenStack.Clear();
            bool ready = GameReset.Ready, pending = GameReset.ReloadPending;
            bool released = GameRoot.GetInstance().StepsReleased;
            m_Made = new GameObject("Splash");
            var splash = (SplashPanel)m_Made.AddComponent(typeof(SplashPanel));
            // The test ticks the panel itself, once a frame.
            splash.enabled = false;
            try
            {
                GameReset.Ready = false;
                GameReset.ReloadPending = true;
                GameRoot.GetInstance().StepsReleased = false;
                const float dt = 0.05f;
                float clock = 0f;
                int guard = 0;
                while (splash.timer > 0f && guard++ < 200)
                {
                    Assert.IsFalse(GameRoot.GetInstance().StepsReleased, "loading held during the fade-in");
                    VantleHost.Probe.RunFrames(1, dt);
                    clock += Time.deltaTime;
                    Tick(splash, navigator, true);
                }
                Assert.AreEqual(0.8f, clock, 0.06f, "the fade-in");
                for (int i = 0; i < 20; i++)
                {
                    VantleHost.Probe.RunFrames(1, dt);
                    Tick(splash, navigator, true);
                }
                Assert.IsTrue(GameRoot.GetInstance().StepsReleased, "loading released after the fade-in");
                Assert.AreEqual(0, splash.state, "waiting while the data loads");
                Assert.AreEqual(0, Count28(navigator), "nothing pushed while loading");
                GameReset.Ready = true;
                int frames = 0;
                while (splash.state != 3 && frames++ < 200)
                {
                    VantleHost.Probe.RunFrames(1, dt);
                    clock += Time.deltaTime;
                    Tick(splash, navigator, false);
                }
                Assert.AreEqual(3, splash.state);
                Assert.GreaterOrEqual(clock, 2.5f - 1e-3f, "fade-in 0.8 + hold 1.2 + fade-out 0.5");
                for (int i = 0; i < 5; i++)
                {
                    VantleHost.Probe.RunFrames(1, dt);
                    Tick(splash, navigator, false);
                }
                Assert.AreEqual(1, Count28(navigator), "28 pushed once");
                Assert.AreEqual(ScreenID.Screen28, navigator.screenStack.Peek());
            }
            finally
            {
                GameReset.Ready = ready;
                GameReset.ReloadPending = pending;
                GameRoot.GetInstance().StepsReleased = released;
                navigator.screenStack.Clear();
            }
        }

        // The shipped start-up's own navigator may wake meanwhile: the panel is ticked against the test's.
        private static int Count28(GameScreenNavigator navigator)
        {
            int n = 0;
            foreach (ScreenID id in navigator.screenStack)
                n += id == ScreenID.Screen28 ? 1 : 0;
            return n;
        }

        // The start-up's own reset may report meanwhile too: while loading, the data is held as not ready.
        private static void Tick(SplashPanel splash, GameScreenNavigator navigator, bool loading)
        {
            GameScreenNavigator.SetInstance(navigator);
            if (loading)
            {
                GameReset.Ready = false;
                GameReset.ReloadPending = true;
            }
            splash.Tick();
        }

        // ---- Server message (17.117) ----

        [Test]
        public void ServerMessageLinksAndNumbersFromOutside()
        {
            var links = new[] {
                new { link = "http://", safe = false }, new { link = "javascript:x", safe = false },
                new { link = "https://h/p", safe = true }, new { link = "http://h", safe = true },
                new { link = "ftp://h/p", safe = false }, new { link = "/news", safe = false },
                new { link = "", safe = false },
            };
            foreach (var c in links)
            {
                var table = new Hashtable { { ServerMessagePopup.LinkKey, c.link } };
                Assert.AreEqual(c.safe ? c.link : "", ServerMessagePopup.GetLink(table), c.link);
            }
            Assert.AreEqual("", ServerMessagePopup.GetLink(new Hashtable { { ServerMessagePopup.LinkKey, 3.0 } }));
            int v;
            var numbers = new[] {
                new { value = (object)7.9, ok = true, expected = 7 },
                new { value = (object)2147483648.0, ok = false, expected = 0 },
                new { value = (object)(-2147483648.0), ok = true, expected = int.MinValue },
                new { value = (object)double.NaN, ok = false, expected = 0 },
                new { value = (object)double.PositiveInfinity, ok = false, expected = 0 },
                new { value = (object)"7", ok = false, expected = 0 },
            };
            foreach (var c in numbers)
            {
                var table = new Hashtable { { ServerMessagePopup.IdKey, c.value } };
                Assert.AreEqual(c.ok, ServerMessagePopup.TryGetInt(table, ServerMessagePopup.IdKey, out v), c.value.ToString());
                Assert.AreEqual(c.expected, v, c.value.ToString());
            }
            Assert.IsNull(ServerMessagePopup.Parse("[1, 2]"), "not an object");
            Assert.IsNull(ServerMessagePopup.Parse(""));
            Assert.IsNotNull(ServerMessagePopup.Parse("{\"id\": 7}"));
        }

        [Test]
        public void ServerMessageLimitsPerIdAndANegativeLimitShowsEveryTime()
        {
            var profile = new PlayerProfile("test") { Data = new PlayerProfileData() };
            int id;
            var once = new Hashtable { { "id", 7.0 }, { "limit", 1.0 } };
            Assert.IsTrue(ServerMessagePopup.MayShow(once, profile, out id));
            Assert.AreEqual(7, id);
            profile.Data.ServerMessageId = 7;
            profile.Data.ServerMessageShows = 1;
            Assert.IsFalse(ServerMessagePopup.MayShow(once, profile, out id), "shown once already");
            // The clock check's offence count is a field of its own.
            profile.Data.ServerMessageShows = 0;
            profile.SetSavedIntH(3);
            Assert.IsTrue(ServerMessagePopup.MayShow(once, profile, out id), "offences are not showings");
            profile.Data.ServerMessageShows = 1;
            Assert.IsFalse(ServerMessagePopup.MayShow(new Hashtable { { "id", 7.0 } }, profile, out id), "missing limit: 1");
            Assert.IsTrue(ServerMessagePopup.MayShow(new Hashtable { { "id", 8.0 } }, profile, out id), "a new id");
            Assert.IsTrue(ServerMessagePopup.MayShow(new Hashtable { { "id", 7.0 }, { "limit", -1.0 } }, profile, out id),
                          "a negative limit shows every time");
            Assert.IsFalse(ServerMessagePopup.MayShow(new Hashtable { { "id", 9.0 }, { "limit", 0.0 } }, profile, out id),
                           "0 never");
            Assert.IsFalse(ServerMessagePopup.MayShow(new Hashtable { { "id", 2147483648.0 } }, profile, out id), "2^31");
            Assert.IsFalse(ServerMessagePopup.MayShow(new Hashtable { { "id", double.NaN } }, profile, out id), "NaN");
            Assert.IsFalse(ServerMessagePopup.MayShow(new Hashtable { { "limit", 3.0 } }, profile, out id), "no id");
        }

        [Test]
        public void ServerMessagePopUpsAreTheMessageWindowAndARefusedShowAnswersFalse()
        {
            string opened = null;
            Action<string> open = ServerMessagePopup.OpenUrl;
            ServerMessagePopup.OpenUrl = url => opened = url;
            try
            {
                Assert.IsTrue(ServerMessagePopup.Show("Hello", "https://h/p"));
                PopupData shown = PopupManager.GetShownData();
                Assert.AreEqual(ServerMessagePopup.PopupId, shown.popupId);
                Assert.AreEqual("message", m_Manager.WindowPrefabFor(shown));
                Assert.IsTrue(shown.bodyIsText, "the message is literal text");
                Assert.AreEqual(ServerMessagePopup.OpenLabel, shown.button2Label);
                shown.button2Callback();
                Assert.AreEqual("https://h/p", opened);
                Assert.IsFalse(PopupManager.IsShowing());
                Assert.IsTrue(PopupManager.Show(Text("higher"), 5));
                Assert.IsFalse(ServerMessagePopup.Show("Hello", null), "refused under a higher pop-up");
                PopupManager.Dismiss();
                Assert.IsTrue(ServerMessagePopup.Show("Hello", null));
                Assert.AreEqual(ServerMessagePopup.OkLabel, PopupManager.GetShownData().button2Label);
                Assert.AreEqual("", PopupManager.GetShownData().button1Label, "one button without a link");
            }
            finally
            {
                ServerMessagePopup.OpenUrl = open;
            }
        }

        // ---- Sign-in screen (17.120) ----

        [Test]
        public void SignInLayoutsFor640PixelScreens()
        {
            m_Made = new GameObject("Layout");
            Transform t = m_Made.transform;
            TallScreenLayout.Apply(t, 640, 2);
            Assert.AreEqual(1136f / 960f, t.localScale.y, 1e-4f, "the tall phone is stretched");
            Assert.AreEqual(-0.3f, t.localPosition.y, 1e-4f);
            t.localScale = Vector3.one;
            TallScreenLayout.Apply(t, 640, 1);
            Assert.AreEqual(1f, t.localScale.y, 1e-4f);
            Assert.AreEqual(-0.1f, t.localPosition.y, 1e-4f);
            t.localPosition = Vector3.zero;
            TallScreenLayout.Apply(t, 960, 2);
            Assert.AreEqual(Vector3.zero, t.localPosition, "other heights untouched");
            Assert.AreEqual(1f, t.localScale.y, 1e-4f);
        }
        private SocialSignInScreen SignInScreen()
        {
            var prefab = (GameObject)Resources.Load("ui/screens/screen28_prefab");
            Assert.IsNotNull(prefab, "the sign-in screen is a resource");
            m_Made = (GameObject)Object.Instantiate(prefab);
            var screen = (SocialSignInScreen)m_Made.GetComponentInChildren(typeof(SocialSignInScreen));
            Assert.IsNotNull(screen);
            return screen;
        }

        private static bool Active(Component c)
        {
            return c != null && c.gameObject.active;
        }

        [Test]
        public void SocialDisabledHidesTheSignInControlsAndAnAutoSignInIsConsumed()
        {
            bool disabled = SocialController.socialDisabled;
            SocialController.socialDisabled = true;
            SocialSignInScreen.autoSignInRequested = true;
            try
            {
                SocialSignInScreen screen = SignInScreen();
                VantleHost.Probe.RunFrames(1, 0.02f);
                screen.OnShown(false);
                Assert.IsFalse(SocialSignInScreen.autoSignInRequested, "the auto sign-in is consumed");
                Assert.IsFalse(Active(screen.signInButton), "no sign-in button");
                Assert.IsFalse(Active(screen.signOutButton), "no sign-out button");
                Assert.IsFalse(Active(screen.rewardLabel), "no reward label");
                Assert.IsTrue(Active(screen.shareButton), "the share button stays");
            }
            finally
            {
                SocialController.socialDisabled = disabled;
                SocialSignInScreen.autoSignInRequested = false;
            }
        }

        // The account's answer may come after the screen's first showing: its message is shown then, once.
        [Test]
        public void TheTeamsMessageOfALateAnswerIsShownOnceWhileTheScreenIsUp()
        {
            AccountManager accounts = AccountManager.Instance;
            GameObject holder = null;
            if (accounts == null)
            {
                holder = new GameObject("late answer");
                holder.active = false;
                accounts = AccountManager.Instance = holder.AddComponent<AccountManager>();
            }
            Account savedAccount = accounts.CurrentAccount;
            Account account = savedAccount ?? new Account { AccountId = "late" };
            accounts.CurrentAccount = account;
            string savedText = account.ServerTextD;
            account.ServerTextD = "";
            PlayerProfileManager profiles = PlayerProfileManager.Instance;
            PlayerProfile savedProfile = profiles.Current;
            var career = new PlayerProfile("late");
            career.CreateNewData();
            profiles.Current = career;
            try
            {
                SocialSignInScreen screen = SignInScreen();
                VantleHost.Probe.RunFrames(1, 0.02f);
                screen.OnShown(false);
                for (int i = 0; i < 100 && !screen.firstShownDone; i++)
                    VantleHost.Probe.RunFrames(1, 0.05f);
                Assert.IsTrue(screen.firstShownDone, "the screen came up");
                Assert.IsFalse(PopupManager.IsShowing(), "no message before the answer");
                VantleHost.Probe.RunFrames(3, 0.05f);
                account.ServerTextD = "{\"id\": 41, \"text\": \"Late news\"}";
                VantleHost.Probe.RunFrames(1, 0.05f);
                Assert.IsTrue(PopupManager.IsShowing(), "shown when the answer came");
                Assert.AreEqual(ServerMessagePopup.PopupId, PopupManager.GetShownData().popupId);
                Assert.AreEqual("Late news", PopupManager.GetShownData().bodyKey);
                Assert.AreEqual(41, career.Data.ServerMessageId);
                Assert.AreEqual(1, career.Data.ServerMessageShows);
                Assert.AreEqual(0, career.GetSavedIntH(), "a showing is no clock offence");
                PopupManager.Dismiss();
                account.ServerTextD = "{\"id\": 42, \"text\": \"Later news\", \"limit\": -1}";
                VantleHost.Probe.RunFrames(3, 0.05f);
                Assert.IsFalse(PopupManager.IsShowing(), "one late showing per screen");
                Assert.AreEqual(1, career.Data.ServerMessageShows);
            }
            finally
            {
                account.ServerTextD = savedText;
                profiles.Current = savedProfile;
                if (holder != null)
                {
                    AccountManager.Instance = null;
                    Object.DestroyImmediate(holder);
                }
                else
                    accounts.CurrentAccount = savedAccount;
            }
        }

        [Test]
        public void TheNewsBadgeThrobsOnlyForNewsNotSeenYet()
        {
            var profile = new PlayerProfile("news");
            profile.CreateNewData();
            var news = new NewsRecord { Id = 101 };
            Assert.IsTrue(SocialSignInScreen.HasUnseenNews(news, profile), "news not seen");
            profile.Data.SeenEventIds.Add(101);
            Assert.IsFalse(SocialSignInScreen.HasUnseenNews(news, profile), "news seen");
            Assert.IsFalse(SocialSignInScreen.HasUnseenNews(null, profile), "no current news");
            Assert.IsFalse(SocialSignInScreen.HasUnseenNews(news, null), "no career");
        }

        [Test]
        public void WithGameServicesOffTheStatsAndRankingsRowsAreDisabled()
        {
            bool off = Kobrix_GameCenterController.GameServicesDisabled;
            Kobrix_GameCenterController.SetGameServicesDisabled(true);
            try
            {
                SocialSignInScreen screen = SignInScreen();
                VantleHost.Probe.RunFrames(1, 0.02f);
                screen.HookContainers();
                Assert.IsNotNull(screen.containers);
                Assert.Greater(screen.containers.Count, 0);
                for (int position = 1; position <= 2; position++)
                {
                    var row = screen.containers[0].GetItem(position) as LabelPictureListItem;
                    Assert.IsNotNull(row, "row " + position);
                    Assert.IsTrue(row.disabled, "row " + position + " disabled");
                }
                var first = screen.containers[0].GetItem(0) as LabelPictureListItem;
                Assert.IsFalse(first.disabled, "the other rows stay");
            }
            finally
            {
                Kobrix_GameCenterController.SetGameServicesDisabled(off);
            }
        }
    }
}
