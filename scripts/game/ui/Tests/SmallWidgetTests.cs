using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    // Page dots, purchase options, the two-line and tinted buttons, the lazy prefab and the curve mover, built
    // by the test.
    [TestFixture, Property("Label", "game-ui-popups")]
    public class SmallWidgetTests : ScreenFixture
    {
        private LocalisationManager.LookupMode savedMode;

        [SetUp]
        public void ShowKeys()
        {
            savedMode = LocalisationManager.Mode;
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
        }

        [TearDown]
        public void RestoreLookup()
        {
            LocalisationManager.Mode = savedMode;
        }

        private GameObject Make(string name, GameObject parent)
        {
            var o = Keep(new GameObject(name));
            if (parent != null)
                o.transform.parent = parent.transform;
            return o;
        }

        private AnimatedSprite Sprite(string name, GameObject parent, float w, float h)
        {
            var s = (AnimatedSprite)Make(name, parent).AddComponent(typeof(AnimatedSprite));
            s.SetSize(w, h);
            return s;
        }

        private SpriteText Text(string name, GameObject parent)
        {
            return (SpriteText)Make(name, parent).AddComponent(typeof(SpriteText));
        }

        private static void Near(Color expected, Color actual, string what)
        {
            Assert.AreEqual(expected.r, actual.r, 1e-4f, what + " r");
            Assert.AreEqual(expected.g, actual.g, 1e-4f, what + " g");
            Assert.AreEqual(expected.b, actual.b, 1e-4f, what + " b");
            Assert.AreEqual(expected.a, actual.a, 1e-4f, what + " a");
        }

        // ---- page dots ---------------------------------------------------------------------------------

        private PageDots Dots()
        {
            var prefab = Make("Dot", null);
            var face = (AnimatedSprite)prefab.AddComponent(typeof(AnimatedSprite));
            face.SetSize(0.1f, 0.08f);
            var dots = (PageDots)Make("Dots", null).AddComponent(typeof(PageDots));
            dots.dotPrefab = prefab;
            return dots;
        }

        private static float[] Xs(PageDots dots)
        {
            var xs = new List<float>();
            foreach (SpriteRoot d in dots.dots)
                xs.Add((float)System.Math.Round(d.transform.localPosition.x, 4));
            return xs.ToArray();
        }

        [Test]
        public void DotsAreBuiltCentredTwelveHundredthsApart()
        {
            PageDots dots = Dots();
            dots.Build(0);
            Assert.AreEqual(0, dots.dots.Count);
            Assert.AreEqual(Vector2.zero, dots.dotSize);
            dots.Build(1);
            Assert.AreEqual(new[] {0f}, Xs(dots));
            Assert.AreEqual(new Vector2(0.1f, 0.08f), dots.dotSize);
            dots.Build(3);
            Assert.AreEqual(new[] {-0.12f, 0f, 0.12f}, Xs(dots));
            Assert.AreSame(dots.transform, dots.dots[0].transform.parent);
            foreach (SpriteRoot d in dots.dots)
                Keep(d.gameObject);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(3, dots.transform.childCount, "the earlier dots are destroyed");
        }

        [Test]
        public void SetCurrentHighlightsOneFullSizeDotAndIgnoresIndicesPastTheEnd()
        {
            PageDots dots = Dots();
            dots.Build(3);
            foreach (SpriteRoot d in dots.dots)
                Keep(d.gameObject);
            dots.SetCurrent(1);
            for (int i = 0; i < 3; ++i)
            {
                SpriteRoot d = dots.dots[i];
                bool current = i == 1;
                Assert.AreEqual(current ? 0.1f : 0.075f, d.width, 1e-5f, "dot " + i);
                Assert.AreEqual(current ? 0.08f : 0.06f, d.height, 1e-5f, "dot " + i);
                Near(current ? PageDots.HighlightColour : Color.white, d.Color, "dot " + i);
            }
            Near(new Color(44f / 255f, 195f / 255f, 254f / 255f, 1f), PageDots.HighlightColour, "highlight");
            dots.SetCurrent(3);
            dots.SetCurrent(-1);
            Assert.AreEqual(0.1f, dots.dots[1].width, 1e-5f, "unchanged");
            Assert.AreEqual(0.075f, dots.dots[2].width, 1e-5f, "unchanged");
        }

        // ---- purchase options --------------------------------------------------------------------------

        private StyledButtonSpawner Button(string name, GameObject parent)
        {
            GameObject o = Make(name, parent);
            var b = (LabelButton)o.AddComponent(typeof(LabelButton));
            b.normalLeft = Sprite("nl", o, 0.1f, 0.4f);
            b.normalCentre = Sprite("nc", o, 1f, 0.4f);
            b.normalRight = Sprite("nr", o, 0.1f, 0.4f);
            b.label = Text("Label", o);
            UIPushButton control = UIPushButton.Create("Control", Vector3.zero);
            Keep(control.gameObject).transform.parent = o.transform;
            b.Setup(1f, null, "", null, false);
            var spawner = (StyledButtonSpawner)Make(name + " Spawner", parent).AddComponent(typeof(StyledButtonSpawner));
            spawner.instance = o;
            spawner.textPart = b;
            spawner.buttonPart = b;
            return spawner;
        }

        // A tab hidden (3) and then chosen (4) shows its label again in its own colour, as a normal tab does.
        [Test]
        public void AChosenLabelButtonShowsItsLabelAfterBeingHidden()
        {
            LabelButton b = Button("Tab", null).GetLabelButton();
            Color own = b.labelColour;
            b.SetState(3);
            Assert.IsFalse(b.label.gameObject.active);
            b.SetState(4);
            Assert.IsTrue(b.label.gameObject.active, "the chosen tab's label");
            Near(own, b.label.Color, "in the label's colour");
            b.SetState(2);
            b.SetState(4);
            Near(own, b.label.Color, "not the disabled grey");
        }

        private NineSpriteFrame Frame(string name, GameObject parent)
        {
            GameObject o = Make(name, parent);
            var f = (NineSpriteFrame)o.AddComponent(typeof(NineSpriteFrame));
            f.topLeft = Sprite("tl", o, 0.1f, 0.1f);
            f.topRight = Sprite("tr", o, 0.1f, 0.1f);
            f.leftEdge = Sprite("l", o, 0.1f, 0.1f);
            f.centre = Sprite("c", o, 0.1f, 0.1f);
            f.rightEdge = Sprite("r", o, 0.1f, 0.1f);
            f.bottomLeft = Sprite("bl", o, 0.1f, 0.1f);
            f.bottomEdge = Sprite("b", o, 0.1f, 0.1f);
            f.bottomRight = Sprite("br", o, 0.1f, 0.1f);
            return f;
        }

        private PurchaseOptions Options(out WidgetListener listener)
        {
            GameObject o = Make("Options", null);
            var p = (PurchaseOptions)o.AddComponent(typeof(PurchaseOptions));
            p.buttonA = Button("A", o);
            p.buttonB = Button("B", o);
            p.buttonC = Button("C", o);
            p.primaryPriceText = Text("Primary Price", o);
            p.secondaryPriceText = Text("Secondary Price", o);
            p.secondaryPriceText.transform.localPosition = new Vector3(0.5f, -0.2f, 0f);
            p.primaryPriceText.transform.localPosition = new Vector3(-0.5f, -0.2f, 0f);
            p.messageText = Text("Message", o);
            p.captionText = Text("Caption", o);
            p.titleText = Text("Title", o);
            p.marker = Make("Marker", o).transform;
            p.frameA = Frame("Frame A", o);
            p.frameB = Frame("Frame B", o);
            p.markerEnabled = true;
            listener = (WidgetListener)Make("Listener", null).AddComponent(typeof(WidgetListener));
            return p;
        }

        private static int State(StyledButtonSpawner b)
        {
            return b.GetWidget().GetState();
        }

        private static string Label(StyledButtonSpawner b)
        {
            return b.GetLabelButton().label.Text;
        }

        private static string Method(StyledButtonSpawner b)
        {
            return ((ButtonWidget)b.GetWidget()).clickMethod;
        }

        // (primary, secondary) -> states of A, B, C; C's label; the prices shown; the marker high; B's and C's
        // methods ("-" where the Part gives none).
        [TestCase(0, 0, "3 3 0", "UI_PURCHASE_FREE", "", "", false, "-", "OnPrimary", TestName = "PricesFree")]
        [TestCase(500, 0, "3 3 0", "", "}500", "", false, "-", "OnPrimary", TestName = "PricesPrimaryOnly")]
        [TestCase(0, 20, "3 3 0", "", "", "{20", false, "-", "OnSecondary", TestName = "PricesSecondaryOnly")]
        [TestCase(500, 20, "3 0 0", "", "}500", "{20", true, "OnPrimary", "OnSecondary", TestName = "PricesBoth")]
        public void ShowPricesOffersTheButtonsOfItsCase(int primary, int secondary, string states, string labelC,
                                                        string primaryShown, string secondaryShown, bool high,
                                                        string methodB, string methodC)
        {
            WidgetListener l;
            PurchaseOptions p = Options(out l);
            p.ShowPrices(primary, secondary, "UI_TEST_MESSAGE", l, "OnPrimary", "OnSecondary");
            Assert.AreEqual(states, State(p.buttonA) + " " + State(p.buttonB) + " " + State(p.buttonC));
            Assert.AreEqual(labelC, Label(p.buttonC));
            Assert.AreEqual(primaryShown != "", p.primaryPriceText.gameObject.active, "primary price shown");
            Assert.AreEqual(secondaryShown != "", p.secondaryPriceText.gameObject.active, "secondary price shown");
            if (primaryShown != "")
                Assert.AreEqual(UIUtils.FormatCloseBrace(primary), p.primaryPriceText.Text);
            if (secondaryShown != "")
                Assert.AreEqual(UIUtils.FormatOpenBrace(secondary), p.secondaryPriceText.Text);
            // The single primary price takes the secondary price's place.
            Vector3 expected = primary > 0 && secondary == 0 ? new Vector3(0.5f, -0.2f, 0f) : Vector3.zero;
            if (primary > 0 || secondary > 0)
                Assert.AreEqual(expected, p.primaryPriceText.transform.localPosition);
            Assert.AreEqual(high ? 0.44f : 0.04f, p.marker.transform.localPosition.y, 1e-5f);
            Assert.AreEqual(high, p.frameA.centre.renderer.enabled, "frame A with the high marker");
            Assert.AreEqual(!high, p.frameB.centre.renderer.enabled, "frame B with the low marker");
            Assert.IsTrue(p.frameA.gameObject.active && p.frameB.gameObject.active, "both frames stay active");
            Assert.AreEqual(methodC, Method(p.buttonC));
            if (methodB != "-")
                Assert.AreEqual(methodB, Method(p.buttonB));
            Assert.AreSame(l, ((ButtonWidget)p.buttonC.GetWidget()).clickTarget);
            bool both = primary > 0 && secondary > 0;
            Assert.AreEqual(both, p.messageText.gameObject.active, "the message line with two prices");
            Assert.AreEqual(both ? "UI_PURCHASE_CHOOSE" : "UI_TEST_MESSAGE", p.captionText.Text);
            if (both)
                Assert.AreEqual("UI_TEST_MESSAGE", p.messageText.Text);
        }

        // (current, asked) -> the state after TrySetState.
        [TestCase(0, 2, 2)]
        [TestCase(2, 0, 0)]
        [TestCase(3, 0, 3)]
        [TestCase(3, 2, 3)]
        [TestCase(1, 0, 1)]
        [TestCase(4, 0, 4)]
        [TestCase(1, 2, 2)]
        [TestCase(4, 2, 2)]
        public void TrySetStateKeepsHiddenPressedAndSelectedButtons(int current, int asked, int after)
        {
            WidgetListener l;
            PurchaseOptions p = Options(out l);
            p.buttonA.GetWidget().SetState(current);
            p.buttonB.GetWidget().SetState(current);
            p.buttonC.GetWidget().SetState(current);
            p.SetAllStates(asked);
            Assert.AreEqual(after, State(p.buttonA));
            Assert.AreEqual(after, State(p.buttonB));
            Assert.AreEqual(after, State(p.buttonC));
        }

        [Test]
        public void AMessageWithAButtonShowsOnlyButtonAAndTheUpperCasedText()
        {
            WidgetListener l;
            PurchaseOptions p = Options(out l);
            p.ShowMessageWithButton("not enough cash", true, "UI_TEST_BUTTON", false, 2, l, "OnClicked");
            Assert.AreEqual("NOT ENOUGH CASH", p.captionText.Text);
            Assert.AreEqual("2 3 3", State(p.buttonA) + " " + State(p.buttonB) + " " + State(p.buttonC));
            Assert.AreEqual("UI_TEST_BUTTON", Label(p.buttonA));
            Assert.AreEqual("OnClicked", Method(p.buttonA));
            Assert.IsFalse(p.messageText.gameObject.active);
            p.SetMarkerEnabled(false);
            Assert.IsFalse(p.marker.gameObject.active);
            p.Show(true);
            Assert.IsFalse(p.marker.gameObject.active, "a disabled marker stays off when shown");
        }

        // A message alone (an owned livery or car) has no buttons under it: the low frame ends below the marker, its
        // bottom edge with it; a price or a button brings the frame's own height back.
        [Test]
        public void AMessageAloneShortensTheLowFrameAndAButtonRestoresIt()
        {
            WidgetListener l;
            PurchaseOptions p = Options(out l);
            p.frameB.width = 2.2f;
            p.frameB.height = 1.0f;
            p.frameB.Layout(0);
            p.ShowMessage("UI_TEST_MESSAGE", false);
            Assert.AreEqual(PurchaseOptions.MessageFrameHeight, p.frameB.height, 1e-5f);
            Assert.AreEqual(-PurchaseOptions.MessageFrameHeight, p.frameB.bottomEdge.transform.localPosition.y, 1e-5f);
            p.ShowPrices(500, 0, "UI_TEST_MESSAGE", l, "OnPrimary", "OnSecondary");
            Assert.AreEqual(1.0f, p.frameB.height, 1e-5f, "room for the price button");
            Assert.AreEqual(-1.0f, p.frameB.bottomEdge.transform.localPosition.y, 1e-5f);
            p.ShowMessage("UI_TEST_MESSAGE", false);
            p.ShowMessageWithButton("UI_TEST_MESSAGE", false, "UI_TEST_BUTTON", false, 0, l, "OnClicked");
            Assert.AreEqual(1.0f, p.frameB.height, 1e-5f, "room for button A");
        }

        // ---- two-line and tinted buttons -----------------------------------------------------------------

        [Test]
        public void TwoLineButtonGreysBothLinesWhenDisabledAndRestoresTheirColours()
        {
            GameObject o = Make("Two Line", null);
            var b = (TwoLineButton)o.AddComponent(typeof(TwoLineButton));
            b.normalLeft = Sprite("nl", o, 0.1f, 0.4f);
            b.normalCentre = Sprite("nc", o, 1f, 0.4f);
            b.normalRight = Sprite("nr", o, 0.1f, 0.4f);
            b.titleText = Text("Title", o);
            b.subtitleText = Text("Subtitle", o);
            Color title = new Color(1f, 0.8f, 0.2f, 1f), subtitle = new Color(0.5f, 0.6f, 0.7f, 1f);
            b.titleText.SetColor(title);
            b.subtitleText.SetColor(subtitle);
            b.Setup("UI_TEST_TITLE", "ui_test_subtitle", 1.2f, 0, null, "");
            Assert.AreEqual("UI_TEST_TITLE", b.titleText.Text);
            Assert.AreEqual("UI_TEST_SUBTITLE", b.subtitleText.Text, "upper-cased");
            b.SetState(2);
            Near(new Color(0.15f, 0.15f, 0.15f, 1f), b.titleText.Color, "disabled title");
            Near(new Color(0.15f, 0.15f, 0.15f, 1f), b.subtitleText.Color, "disabled subtitle");
            b.SetState(0);
            Near(title, b.titleText.Color, "title");
            Near(subtitle, b.subtitleText.Color, "subtitle");
            b.SetState(1);
            Near(title, b.titleText.Color, "pressed title");
            b.SetState(3);
            Assert.IsFalse(b.titleText.gameObject.active);
            Assert.IsFalse(b.subtitleText.gameObject.active);
            b.SetState(4);
            Assert.IsFalse(b.titleText.gameObject.active, "other states leave the texts alone");
            b.SetTexts("plain", "text", true);
            Assert.AreEqual("PLAIN", b.titleText.Text);
        }

        private TintedButton Tinted(out UIPushButton control)
        {
            GameObject o = Make("Tinted", null);
            var t = (TintedButton)o.AddComponent(typeof(TintedButton));
            t.leftEnd = Sprite("Left", o, 0.1f, 0.4f);
            t.middle = Sprite("Middle", o, 1f, 0.4f);
            t.rightEnd = Sprite("Right", o, 0.1f, 0.4f);
            t.icon = Sprite("Icon", o, 0.2f, 0.2f);
            t.label = Text("Label", o);
            t.middle.transform.localPosition = new Vector3(0.3f, 0.2f, 0f);
            t.button = Button("Touch", o);
            control = t.GetControl();
            return t;
        }

        [TestCase(0, 1f)]
        [TestCase(1, 0.7f)]
        [TestCase(2, 0.4f)]
        [TestCase(3, 1f)]
        [TestCase(4, 1f)]
        [TestCase(9, 1f)]
        public void TintedButtonTintsItsFiveParts(int state, float grey)
        {
            UIPushButton control;
            TintedButton t = Tinted(out control);
            t.SetState(state);
            Color c = new Color(grey, grey, grey, 1f);
            Near(c, t.leftEnd.Color, "left");
            Near(c, t.middle.Color, "middle");
            Near(c, t.rightEnd.Color, "right");
            Near(c, t.icon.Color, "icon");
            Near(c, t.label.Color, "label");
            Assert.AreEqual(state, t.GetState());
        }

        [Test]
        public void TintedButtonFollowsThePressedControlUnlessDisabled()
        {
            UIPushButton control;
            TintedButton t = Tinted(out control);
            Assert.IsNotNull(control);
            t.SetState(0);
            control.buttonState = ButtonState.Pressed;
            t.Update();
            Near(TintedButton.PressedTint, t.middle.Color, "pressed");
            control.buttonState = ButtonState.Normal;
            t.Update();
            Near(Color.white, t.middle.Color, "released");
            t.SetState(2);
            control.buttonState = ButtonState.Pressed;
            t.Update();
            Near(TintedButton.DisabledTint, t.middle.Color, "disabled stays");
            Assert.AreEqual(2, t.GetState());
            int clicks = 0;
            t.clickCallback = () => ++clicks;
            t.OnClick();
            Assert.AreEqual(1, clicks);
        }

        [Test]
        public void FitControlCentresTheControlOnTheMiddleWithEqualEnds()
        {
            UIPushButton control;
            TintedButton t = Tinted(out control);
            t.FitControl();
            Assert.AreEqual(1.2f, control.width, 1e-5f);
            Assert.AreEqual(0.4f, control.height, 1e-5f);
            Assert.AreEqual(t.middle.transform.position.x, control.transform.position.x, 1e-5f);
            Assert.AreEqual(t.middle.transform.position.y, control.transform.position.y, 1e-5f);
            Assert.AreEqual(new Vector2(1.2f, 0.4f), t.GetSize());
            t.rightEnd.SetSize(0.3f, 0.4f);
            t.FitControl();
            Assert.AreEqual(t.middle.transform.position.x + 0.1f, control.transform.position.x, 1e-5f);
        }

        // ---- lazy prefab -------------------------------------------------------------------------------

        private GameObject Template(bool marked)
        {
            GameObject t = Make("Template", null);
            t.transform.position = new Vector3(3f, 4f, 0f);
            t.AddComponent(typeof(MarkerBehaviourB));
            if (marked)
                t.AddComponent(typeof(MarkerBehaviourA));
            Make("Template Child", t).AddComponent(typeof(WidgetListener));
            t.active = false;
            return t;
        }

        private LazyPrefab Lazy(GameObject prefab, bool defer)
        {
            GameObject o = Make("Lazy", null);
            o.transform.position = new Vector3(1f, 2f, 0f);
            o.active = false;
            var l = (LazyPrefab)o.AddComponent(typeof(LazyPrefab));
            l.prefab = prefab;
            l.deferLoad = defer;
            return l;
        }

        private LazyPrefab KeepInstance(LazyPrefab l)
        {
            if (l.instance != null)
                Keep(l.instance);
            return l;
        }

        [Test]
        public void ADeferredLazyPrefabCreatesNothingBeforeItsStart()
        {
            LazyPrefab l = Lazy(Template(false), true);
            l.Awake();
            Assert.IsNull(l.GetComponent<WidgetListener>());
            Assert.IsNull(l.GetInstance());
            Assert.AreEqual(0, l.transform.childCount);
            l.Start();
            KeepInstance(l);
            Assert.IsNotNull(l.GetInstance());
            Assert.AreSame(l.transform, l.GetInstance().transform.parent);
            Assert.AreEqual(Vector3.zero, l.GetInstance().transform.localPosition, "an unmarked instance is reset");
            Assert.IsNotNull(l.GetComponent<WidgetListener>(), "found among the children");
            Assert.IsNotNull(l.GetComponent<MarkerBehaviourB>(), "found on the object");
        }

        [Test]
        public void ALazyPrefabCreatesOnceAndCachesWhatItLookedUp()
        {
            LazyPrefab l = KeepInstance(Lazy(Template(true), false));
            l.Awake();
            KeepInstance(l);
            GameObject first = l.GetInstance();
            Assert.IsNotNull(first);
            Assert.AreEqual(new Vector3(-1f, -2f, 0f), first.transform.localPosition,
                            "a marked instance stays where it was made, at the origin");
            Assert.IsNull(l.GetComponent<TintedButton>());
            first.AddComponent(typeof(TintedButton));
            Assert.IsNull(l.GetComponent<TintedButton>(), "the missing component stays cached");
            l.Start();
            l.Load();
            Assert.AreSame(first, l.GetInstance(), "created once");
            Assert.AreEqual(1, l.transform.childCount);
            l.blockFlagB = true;
            Assert.IsNull(l.GetInstance(), "blocked after an earlier creation");
            Assert.IsNull(l.GetComponent<MarkerBehaviourB>());
        }

        [Test]
        public void ABlockedLazyPrefabCreatesNothing()
        {
            LazyPrefab l = Lazy(Template(false), false);
            l.blockFlagA = true;
            l.Awake();
            l.Start();
            Assert.IsNull(l.GetInstance());
            Assert.IsNull(l.GetComponent<MarkerBehaviourB>());
            Assert.AreEqual(0, l.transform.childCount);
            Assert.IsFalse(l.loaded);
        }

        [Test]
        public void AResourcePathNamingNoObjectLeavesNoInstanceAndIsNotRetried()
        {
            LazyPrefab l = Lazy(Template(false), false);
            l.resourcePath = "ui/no/such/prefab";
            l.Awake();
            Assert.IsNull(l.GetInstance(), "the path wins over the prefab and names nothing");
            Assert.AreEqual(0, l.transform.childCount, "nothing parented");
            Assert.IsNull(l.GetComponent<MarkerBehaviourB>());
            Assert.IsTrue(Log().Exists(s => s.Contains("LazyPrefab 'Lazy': the resource 'ui/no/such/prefab'")),
                          string.Join("\n", Log().ToArray()));
            l.resourcePath = "";
            l.Start();
            Assert.IsNull(l.GetInstance(), "a failed creation is not retried");
        }

        // ---- curve mover and pulse ----------------------------------------------------------------------

        private CurveMover Mover(AnimationCurve arc)
        {
            GameObject o = Make("Mover", null);
            var m = (CurveMover)o.AddComponent(typeof(CurveMover));
            m.progressCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            m.scaleCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            m.arcCurve = arc;
            m.duration = 1f;
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(0, m.moveState, "idle after its start");
            m.SetEnd(new Vector3(2f, 0f, 0f));
            return m;
        }

        [Test]
        public void AStraightMoveGrowsAlongTheLineAndArrives()
        {
            CurveMover m = Mover(AnimationCurve.Linear(0f, 0f, 1f, 0f));
            m.Begin();
            Assert.IsTrue(m.IsMoving());
            VantleHost.Probe.RunFrames(20, 0.02f);
            Vector3 p = m.transform.position;
            float t = p.x / 2f;
            Assert.Greater(t, 0.3f);
            Assert.Less(t, 0.6f);
            Assert.AreEqual(0f, p.y, 1e-5f, "on the line");
            Assert.AreEqual(t, m.transform.localScale.x, 1e-4f, "the scale grows with the progress");
            VantleHost.Probe.RunFrames(40, 0.02f);
            Assert.IsTrue(m.HasArrived());
            Assert.AreEqual(new Vector3(2f, 0f, 0f), m.transform.position);
            Assert.AreEqual(Vector3.one, m.transform.localScale);
        }

        [Test]
        public void APositiveArcBendsThePathToTheRightOfTravel()
        {
            var arc = new AnimationCurve(new[] {new Keyframe(0f, 0f, 1f, 1f), new Keyframe(0.5f, 0.25f, 0f, 0f),
                                                new Keyframe(1f, 0f, -1f, -1f)});
            CurveMover m = Mover(arc);
            m.Begin();
            VantleHost.Probe.RunFrames(24, 0.02f);
            Vector3 p = m.transform.position;
            float t = p.x / 2f;
            Assert.AreEqual(-2f * arc.Evaluate(t), p.y, 1e-4f, "right of +x is -y, as long as the path");
            Assert.Less(p.y, -0.3f);
            m.duration = 0f;
            m.Begin();
            Assert.IsTrue(m.HasArrived(), "no duration arrives at once");
        }

        [Test]
        public void APulseAtClockZeroHasScaleOneAndPeaksAtItsPeak()
        {
            Assert.AreEqual(Vector3.one, PulseScale.ScaleAt(0f, 0.5f, 1.4f));
            Vector3 peak = PulseScale.ScaleAt(0.5f * (float)System.Math.PI / 2f, 0.5f, 1.4f);
            Assert.AreEqual(1.4f, peak.x, 1e-5f);
        }
    }
}
