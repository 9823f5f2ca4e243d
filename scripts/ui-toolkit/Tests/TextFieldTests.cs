using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class TextFieldRuleTests
    {
        [Test]
        public void ASingleLineTextLosesOnlyItsFirstLineFeedAndFirstCarriageReturn()
        {
            var cases = new[] {
                new { text = "abc", result = "abc", broke = false },
                new { text = "ab\nc", result = "abc", broke = true },
                new { text = "a\nb\nc", result = "ab\nc", broke = true },
                new { text = "a\r\nb\rc\n", result = "ab\rc\n", broke = true },
                new { text = "a\rb", result = "ab", broke = true },
                new { text = "", result = "", broke = false },
            };
            foreach (var c in cases)
            {
                bool broke;
                Assert.AreEqual(c.result, UITextField.WithoutLineBreaks(c.text, out broke), c.text);
                Assert.AreEqual(c.broke, broke, c.text);
            }
        }

        [Test]
        public void TheBoxIsTheQuadInsetByTheMargins()
        {
            Vector2 tl, br;
            UITextField.BoxCorners(Vector3.zero, 4f, 1f, Vector2.zero, out tl, out br);
            Assert.AreEqual(new Vector2(-2f, 0.5f), tl);
            Assert.AreEqual(new Vector2(2f, -0.5f), br);
            UITextField.BoxCorners(new Vector3(1f, 2f, 0f), 4f, 2f, new Vector2(0.5f, 0.25f), out tl, out br);
            Assert.AreEqual(new Vector2(-0.5f, 2.75f), tl);
            Assert.AreEqual(new Vector2(2.5f, 1.25f), br);
        }

        [Test]
        public void TheWrapWidthFollowsTheColumnOfTheLabelsAnchor()
        {
            var tl = new Vector2(-2f, 0.5f);
            var br = new Vector2(2f, -0.5f);
            var cases = new[] {
                new { anchor = SpriteText.AnchorPoint.TopLeft, origin = -1.8f, scale = 1f, width = 3.8f },
                new { anchor = SpriteText.AnchorPoint.BottomLeft, origin = -1.8f, scale = 2f, width = 1.9f },
                // A centred label: twice the box's width less twice its distance from the centre.
                new { anchor = SpriteText.AnchorPoint.TopCenter, origin = 0f, scale = 1f, width = 8f },
                new { anchor = SpriteText.AnchorPoint.MiddleCenter, origin = 1f, scale = 1f, width = 6f },
                new { anchor = SpriteText.AnchorPoint.MiddleCenter, origin = -1.5f, scale = 2f, width = 2.5f },
                new { anchor = SpriteText.AnchorPoint.TopRight, origin = 1.5f, scale = 1f, width = 3.5f },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.width, UITextField.WrapWidth(c.anchor, c.origin, tl, br, c.scale), 1e-5f,
                                c.anchor + " at " + c.origin);
        }
    }

    [TestFixture, Property("Label", "uikit-controls")]
    public class TextFieldTests : ControlFixture
    {
        private UIManager m_Manager;

        [SetUp]
        public void MakeManager()
        {
            m_Manager = FontManager();
        }

        // A field 200 x 30 centred at the point.
        private UITextField Field(string name, float x, float y, System.Action<UITextField> setUp)
        {
            UITextField f = UITextField.Create(name, new Vector3(x, y, 0f));
            Keep(f.gameObject);
            f.anchor = SpriteAnchor.MiddleCenter;
            f.SetSize(200f, 30f);
            f.caretSize = new Vector2(2f, 16f);
            f.showCaretOnMobile = true;
            if (setUp != null)
                setUp(f);
            Frame("");
            return f;
        }

        private Vector3 At(float x, float y) { return ScreenOf(m_Camera, x, y); }

        [Test]
        public void StartMakesAnEmptyTopLeftLabelThatReadsNoColourCodesAndAHiddenCaret()
        {
            UITextField f = Field("Field", 0f, 0f, null);
            Assert.IsNotNull(f.textObject);
            Assert.AreEqual("", f.Text);
            Assert.AreEqual(SpriteText.AnchorPoint.TopLeft, f.textObject.Anchor);
            Assert.IsFalse(f.textObject.colorCodesEnabled);
            Assert.AreEqual(new Vector3(-100f, 15f, 0f), f.textObject.transform.localPosition);
            Assert.AreEqual(new Vector2(-100f, 15f), f.clipTopLeft);
            Assert.AreEqual(new Vector2(100f, -15f), f.clipBottomRight);
            Assert.IsNotNull(f.caret);
            Assert.AreEqual("Field" + ControlLiterals.CaretSuffix, f.caret.name);
            Assert.IsTrue(f.caret.IsHidden());
            Assert.IsNotNull(f.collider, "Start adds a collider");
            Assert.AreEqual(0, f.insert);
            UITextField inset = Field("Inset", 0f, 200f, x => x.margins = new Vector2(4f, 2f));
            Assert.AreEqual(new Vector3(-96f, 17f, 0f), inset.textObject.transform.localPosition,
                            "the label starts at half the height plus the y margin");
            Assert.AreEqual(new Vector2(-96f, 13f), inset.clipTopLeft);
            Assert.AreEqual(inset.textObject.transform.localPosition, inset.textOrigin);
            Assert.AreEqual(8, (int)Application.platform, "the host runs as the phone player");
            Assert.IsNull(Field("Bare", 0f, -100f, x => x.showCaretOnMobile = false).caret,
                          "no caret on a phone unless asked for");

            // A label that content gave the field reads no colour codes either.
            UITextField authored = UITextField.Create("Authored", new Vector3(0f, 100f, 0f));
            Keep(authored.gameObject);
            authored.SetSize(200f, 30f);
            GameObject label = Made("Label");
            label.transform.parent = authored.transform;
            label.AddComponent(typeof(MeshFilter));
            label.AddComponent(typeof(MeshRenderer));
            SpriteText text = (SpriteText)label.AddComponent(typeof(SpriteText));
            text.SetFont(m_Manager.defaultFont, m_Manager.defaultFontMaterial);
            authored.textObject = text;
            Frame("");
            authored.Text = "[#ff0000]ab";
            Assert.IsFalse(text.colorCodesEnabled);
            StringAssert.StartsWith("[", text.PlainText, "the code is shown as typed");
        }

        [Test]
        public void InputIsCutToTheLimitAndEachChangeIsReportedOnce()
        {
            UITextField f = Field("Field", 0f, 0f, x => x.maxLength = 5);
            var changes = new List<int>();
            f.AddChangeCallback(o => changes.Add(((UITextField)o).insert));
            int caret = 7;
            Assert.AreEqual("abcde", f.SetInputText("abcdefg", ref caret));
            Assert.AreEqual(7, caret, "the manager's caret is never written");
            Assert.AreEqual(5, f.insert);
            Assert.IsTrue(f.LengthExceeded);
            CollectionAssert.AreEqual(new[] { 5 }, changes, "once, after the insertion point is stored");
            caret = 2;
            Assert.AreEqual("ab", f.SetInputText("ab", ref caret));
            Assert.AreEqual(2, f.insert);
            Assert.IsFalse(f.LengthExceeded, "the setter measures every text against the limit");
            CollectionAssert.AreEqual(new[] { 5, 2 }, changes);

            UITextField open = Field("Open", 0f, 100f, null);
            open.lengthExceeded = true;
            caret = 40;
            string longText = new string('a', 40);
            Assert.AreEqual(longText, open.SetInputText(longText, ref caret), "no limit");
            Assert.IsTrue(open.LengthExceeded, "without a limit the flag keeps its value");
        }

        [Test]
        public void APasswordShowsOnlyMaskCharactersAndTheTextKeepsItsPlace()
        {
            UITextField f = Field("Secret", 0f, 0f, x => x.password = true);
            int caret = 6;
            Assert.AreEqual("secret", f.SetInputText("secret", ref caret));
            Assert.AreEqual("******", f.textObject.DisplayString);
            Assert.AreEqual("secret", f.Content);
            f.Text = "ab";
            Assert.AreEqual(2, f.insert, "an insertion point at the end stays at the end");
            f.insert = 1;
            f.Text = "abcd";
            Assert.AreEqual(1, f.insert, "one elsewhere is kept as a number");
            Assert.AreEqual("****", f.textObject.DisplayString);
        }

        [Test]
        public void ALineBreakInASingleLineFieldEndsEditingAndCommitsOnce()
        {
            UITextField f = Field("Field", 0f, 0f, null);
            int commits = 0;
            f.AddCommitHandler(x => ++commits);
            m_Manager.SetFocus(f);
            Assert.AreSame(f, m_Manager.FocusObject);
            Assert.IsFalse(f.caret.IsHidden(), "focus shows the caret");
            int caret = 4;
            Assert.AreEqual("abcd\n", f.SetInputText("ab\nc\rd\n", ref caret), "only the first of each goes");
            Assert.IsNull(m_Manager.FocusObject);
            Assert.IsFalse(f.hasFocus);
            Assert.IsTrue(f.caret.IsHidden());
            Assert.AreEqual(1, commits);

            UITextField lost = Field("Lost", 0f, 100f, x => x.commitOnLostFocus = true);
            int lostCommits = 0;
            lost.AddCommitHandler(x => ++lostCommits);
            m_Manager.SetFocus(lost);
            caret = 2;
            lost.SetInputText("a\nb", ref caret);
            Assert.AreEqual(1, lostCommits, "committed by the loss of focus only");

            UITextField many = Field("Many", 0f, -100f, x => x.multiline = true);
            int manyCommits = 0;
            many.AddCommitHandler(x => ++manyCommits);
            m_Manager.SetFocus(many);
            caret = 5;
            Assert.AreEqual("a\nb\nc", many.SetInputText("a\nb\nc", ref caret));
            Assert.AreSame(many, m_Manager.FocusObject, "a multi-line field keeps focus");
            Assert.AreEqual(0, manyCommits);
        }

        [Test]
        public void FocusIsRefusedOrFollowsTheInputSetting()
        {
            UITextField f = Field("Field", 0f, 0f, null);
            f.refuseFocus = true;
            f.hasFocus = true;
            Assert.IsFalse(f.ClaimFocus());
            Assert.IsTrue(f.hasFocus, "a refusal changes nothing");
            f.refuseFocus = false;
            f.InputEnabled = false;
            Assert.IsFalse(f.ClaimFocus());
            Assert.IsFalse(f.hasFocus);
            f.InputEnabled = true;
            Assert.IsTrue(f.ClaimFocus());
            var info = new KEYBOARD_INFO();
            f.password = true;
            f.keyboardType = 4;
            f.Text = "xy";
            Assert.AreEqual("xy", f.GetInputText(ref info));
            Assert.IsTrue(info.secure);
            Assert.AreEqual(4, info.keyboardType);
            Assert.AreEqual(2, info.caret);
        }

        [Test]
        public void TypingThroughTheKeyboardCommitsToTheTargetWithinTheLimit()
        {
            UITextField f = Field("Field", 0f, 0f, x => x.maxLength = 4);
            ButtonTarget target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            f.targetScript = target;
            f.targetMethod = "Hit";
            UITextField secure = Field("Secure", 0f, 100f, x => x.password = true);
            Frame(Began(0, At(0f, 0f)));
            Frame(Ended(0));
            Assert.AreSame(f, m_Manager.FocusObject);
            Assert.IsTrue(Probe.KeyboardVisible());
            Frame("keyboard-type abcdef");
            Assert.AreEqual("abcd", f.Text);
            Assert.IsTrue(f.LengthExceeded);
            Assert.IsFalse(f.caret.IsHidden());
            Frame("keyboard-done");
            Frame("");
            Assert.AreEqual(1, target.hits, "the commit invokes the target's method once");
            Assert.IsNull(m_Manager.FocusObject);
            Assert.IsTrue(f.caret.IsHidden());

            Frame(Began(0, At(0f, 100f)));
            Frame(Ended(0));
            Assert.AreSame(secure, m_Manager.FocusObject);
            Frame("keyboard-type secret");
            Frame("keyboard-done");
            Assert.AreEqual("secret", secure.Text);
            Assert.AreEqual("******", secure.textObject.DisplayString);
            for (int i = 0; i < Probe.LogCount(); ++i)
                StringAssert.DoesNotContain("secret", Probe.LogMessageAt(i));
        }

        [Test]
        public void TheCaretScrollsTheLabelToKeepItInTheBox()
        {
            // Letters advance 10; the box is 60 wide.
            UITextField f = Field("Field", 0f, 0f, x => x.SetSize(60f, 30f));
            Frame(Began(0, At(0f, 0f)));
            Frame(Ended(0));
            Frame("keyboard-type abcd");
            float origin = f.textOrigin.x;
            Assert.AreEqual(-30f, origin, 1e-3f);
            Assert.AreEqual(origin, f.textObject.transform.localPosition.x, 1e-3f, "40 wide: no scrolling yet");
            Assert.AreEqual(origin + 40f, f.caret.transform.localPosition.x, 1e-3f, "the caret at the end");
            Frame("keyboard-type efgh");
            float moved = f.textObject.transform.localPosition.x;
            Assert.Less(moved, origin, "past the right edge the label moves left");
            Assert.AreEqual(0f, f.caret.transform.localPosition.x, 1e-3f, "the insertion point at the centre");
            Assert.LessOrEqual(f.caret.transform.localPosition.x, f.clipBottomRight.x);
            int caret = 0;
            f.SetInputText(f.Text, ref caret);
            Assert.AreEqual(origin, f.textObject.transform.localPosition.x, 1e-3f,
                            "back past the left edge: never further right than the origin");
            Assert.IsTrue(f.textObject.Clipped, "the label is clipped to the box");
        }

        [Test]
        public void HidingAFocusedFieldHidesTheCaretAndAClipOutsideCollapsesTheBox()
        {
            UITextField f = Field("Field", 0f, 0f, null);
            m_Manager.SetFocus(f);
            f.Hide(true);
            Assert.IsTrue(f.caret.IsHidden());
            f.Hide(false);
            Assert.IsFalse(f.caret.IsHidden(), "shown again while focused");
            m_Manager.SetFocus(null);
            f.Hide(true);
            f.Hide(false);
            Assert.IsTrue(f.caret.IsHidden(), "not while unfocused");

            // A clip rectangle wholly right of the box leaves an empty box on its right edge.
            var r = new Rect3D(new Rect(300f, -50f, 100f, 100f));
            f.ClipRect = r;
            Assert.AreEqual(100f, f.textClipRect.TopLeft.x, 1e-3f);
            Assert.AreEqual(0f, f.textClipRect.Width, 1e-3f);
            f.ClearClipRect();
            f.Clipped = false;
            Assert.AreEqual(200f, f.textClipRect.Width, 1e-3f);
        }
    }
}
