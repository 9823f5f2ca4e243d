using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    // Text controls over the keyboard stand-in: a press opens it, typing goes into it, Done finishes.
    [TestFixture, Property("Label", "gui-controls")]
    public class TextFieldTests : GUIFixture
    {
        private static readonly Rect kFirst = new Rect(10, 10, 100, 26);
        private static readonly Rect kSecond = new Rect(10, 50, 100, 26);

        [SetUp]
        public void FreshKeyboard()
        {
            Probe.ResetInput(false);
            GUI.hotTextField = -1;
            s_List = GUIProbe.NewIDList();
        }

        // One event to two text fields: what each returned, and GUI.changed after them.
        private static string[] Fields(EventType type, float x, float y, string first, string second,
                                       int maxLength = -1)
        {
            var result = new string[3];
            Pass(type, () =>
            {
                result[0] = GUI.TextField(kFirst, first, maxLength);
                result[1] = GUI.TextField(kSecond, second);
                result[2] = GUI.changed ? "changed" : "";
            }, x, y);
            return result;
        }

        [Test]
        public void APressOpensTheKeyboardWithTheTextWhichTheFieldFollowsUntilDone()
        {
            Fields(EventType.MouseDown, 20, 20, "hello", "other");
            CollectionAssert.AreEqual(new[] {0, 0, 0, 0}, GUIProbe.KeyboardFacts(),
                                      "default type, not secure, single line, autocorrection");
            Assert.AreEqual("hello", Probe.KeyboardFieldText());
            Assert.AreEqual(GUIUtility.keyboardControl, GUIUtility.hotControl);
            Assert.AreEqual(GUIUtility.keyboardControl, GUI.hotTextField);
            Probe.FeedInput("keyboard-type XY");
            CollectionAssert.AreEqual(new[] {"helloXY", "other", ""},
                                      Fields(EventType.Repaint, 0, 0, "hello", "other"), "followed, not changed");
            CollectionAssert.AreEqual(new[] {"hello", "other", ""}, Fields(EventType.Layout, 0, 0, "hello", "other"),
                                      "only repaints follow");
            Probe.FeedInput("keyboard-done");
            CollectionAssert.AreEqual(new[] {"helloXY", "other", "changed"},
                                      Fields(EventType.Repaint, 0, 0, "hello", "other"));
            CollectionAssert.AreEqual(new[] {"hello", "other", ""}, Fields(EventType.Repaint, 0, 0, "hello", "other"),
                                      "the keyboard let go");
            Event outside = Pass(MakeEvent(EventType.MouseDown, 200, 200), () => GUI.TextField(kFirst, "x"));
            Assert.AreEqual(EventType.MouseDown, outside.rawType, "a press outside opens nothing");
        }

        [Test]
        public void ASecondFieldTakesTheKeyboardOverAndTheFirstStopsFollowing()
        {
            Fields(EventType.MouseDown, 20, 20, "first", "second");
            int firstID = GUI.hotTextField;
            Fields(EventType.MouseDown, 20, 60, "first", "second");
            Assert.AreNotEqual(firstID, GUI.hotTextField);
            Assert.AreEqual("second", Probe.KeyboardFieldText());
            Probe.FeedInput("keyboard-type !");
            CollectionAssert.AreEqual(new[] {"first", "second!", ""}, Fields(EventType.Repaint, 0, 0, "first", "second"));
            Assert.IsNull(((TextEditor)GUIUtility.QueryStateObject(typeof(TextEditor), firstID)).onScreenKeyboard);
        }

        [Test]
        public void MaximumLengthsCutTheTextOnEveryCallAndAreasEditManyLines()
        {
            var cases = new[] {new object[] {0, ""}, new object[] {-1, "hello"}, new object[] {3, "hel"}};
            foreach (object[] c in cases)
                Assert.AreEqual((string)c[1], Fields(EventType.Layout, 0, 0, "hello", "", (int)c[0])[0],
                                "maximum " + c[0]);
            Fields(EventType.MouseDown, 20, 20, "hello", "", 3);
            Assert.AreEqual("hel", Probe.KeyboardFieldText(), "the keyboard gets the cut text");
            Probe.FeedInput("keyboard-type lo");
            Assert.AreEqual("hel", Fields(EventType.Repaint, 0, 0, "hello", "", 3)[0], "and is cut again");

            Pass(EventType.MouseDown, () => GUI.TextArea(kFirst, "a\nb"), 20, 20);
            Assert.AreEqual(1, GUIProbe.KeyboardFacts()[2], "a text area's keyboard is multi-line");
            Pass(EventType.MouseDown, () => GUI.TextField(kSecond, "c", 5, GUI.skin.textField), 20, 60);
            Assert.AreEqual(1, GUIProbe.KeyboardFacts()[2], "so is the text field's with a length and a style");
            TextEditor editor = (TextEditor)GUIUtility.QueryStateObject(typeof(TextEditor), GUI.hotTextField);
            Assert.IsTrue(editor.isMultiline);
            Assert.AreEqual(kSecond, editor.fieldRect);
        }

        // One event to a password field: what it returned, and GUI.changed after it (true before it when set).
        private static string Password(EventType type, float x, float y, string password, bool changedBefore,
                                       out bool changed)
        {
            string result = null;
            bool c = false;
            Pass(type, () =>
            {
                GUI.changed = changedBefore;
                result = GUI.PasswordField(kFirst, password, '*');
                c = GUI.changed;
            }, x, y);
            changed = c;
            return result;
        }

        [Test]
        public void APasswordFieldShowsAndKeepsOnlyTheMaskAndHandsThePasswordOverWhenDone()
        {
            GUIUtility.systemCopyBuffer = "kept";
            bool changed;
            Password(EventType.MouseDown, 20, 20, "pw12", false, out changed);
            Assert.AreEqual(1, GUIProbe.KeyboardFacts()[1], "a secure keyboard");
            Assert.AreEqual("pw12", Probe.KeyboardFieldText(), "that has the password");
            TextEditor editor = (TextEditor)GUIUtility.QueryStateObject(typeof(TextEditor), GUI.hotTextField);
            Assert.IsTrue(editor.isPassword);
            Assert.AreEqual("****", editor.textContent.text);

            Probe.FeedInput("keyboard-type 34");
            Assert.AreEqual("pw12", Password(EventType.Repaint, 0, 0, "pw12", false, out changed), "not done yet");
            Assert.IsFalse(changed);
            Assert.AreEqual("****", editor.textContent.text, "the editor's copy is the mask");
            Assert.AreEqual("****", editor.backupText, "and so is its backup");
            Assert.AreEqual("pw12", Password(EventType.Layout, 0, 0, "pw12", true, out changed));
            Assert.IsTrue(changed, "a change before the field stays");
            editor.SelectAll();
            editor.Copy();
            Assert.IsFalse(editor.Cut());
            Assert.AreEqual("kept", GUIUtility.systemCopyBuffer);

            Probe.FeedInput("keyboard-done");
            Assert.AreEqual("pw1234", Password(EventType.Repaint, 0, 0, "pw12", false, out changed));
            Assert.IsTrue(changed);
            Assert.AreEqual("pw1234", Password(EventType.Repaint, 0, 0, "pw1234", false, out changed));
            Assert.IsFalse(changed);
            Assert.AreEqual("******", editor.textContent.text);
        }

        [Test]
        public void TheShownPasswordIsTheMaskOnRepaintsAndPresses()
        {
            var shown = new string[3];
            Pass(EventType.Repaint, () => shown[0] = GUI.PasswordFieldGetStrToShow("abc", '#'));
            Pass(EventType.MouseDown, () => shown[1] = GUI.PasswordFieldGetStrToShow("abc", '#'), 500, 500);
            Pass(EventType.Layout, () => shown[2] = GUI.PasswordFieldGetStrToShow("abc", '#'));
            CollectionAssert.AreEqual(new[] {"###", "###", "abc"}, shown);
        }
    }
}
