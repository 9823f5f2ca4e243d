using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    [TestFixture, Property("Label", "gui-controls")]
    public class TextEditorTests : GUIFixture
    {
        private const string kLines = "one\ntwo\nthree";

        // An editor over the text in the skin's text area, wide enough that every line is one row.
        private static TextEditor Editor(string text, int caret, int select)
        {
            var editor = new TextEditor();
            editor.textContent = new GUIContent(text);
            editor.textStyle = GUIUtility.GetDefaultSkin().textArea;
            editor.fieldRect = new Rect(0, 0, 400, 200);
            editor.isMultiline = true;
            editor.caretIndex = caret;
            editor.selectIndex = select;
            return editor;
        }

        private static string State(TextEditor e)
        {
            return e.textContent.text + "|" + e.caretIndex + "|" + e.selectIndex;
        }

        // Text, caret, select, operation; then the text, caret and select after it and what it returned.
        private static readonly object[][] kOperations =
        {
            new object[] {"it's a", 0, 0, TextEditOp.CaretWordRight, "it's a", 4, 4, false},
            new object[] {"it's a", 0, 0, TextEditOp.CaretToNextWordStart, "it's a", 5, 5, false},
            new object[] {"it's a test", 11, 11, TextEditOp.CaretWordLeft, "it's a test", 7, 7, false},
            new object[] {"it's a test", 11, 11, TextEditOp.CaretToPreviousWordEnd, "it's a test", 7, 7, false},
            new object[] {"a, b", 0, 3, TextEditOp.CaretToNextWordStart, "a, b", 3, 3, false},
            new object[] {kLines, 1, 1, TextEditOp.CaretParagraphDown, kLines, 3, 3, false},
            new object[] {kLines, 3, 3, TextEditOp.CaretParagraphDown, kLines, 7, 7, false},
            new object[] {kLines, 13, 2, TextEditOp.CaretParagraphDown, kLines, 13, 2, false},
            new object[] {kLines, 9, 9, TextEditOp.CaretParagraphUp, kLines, 8, 8, false},
            new object[] {kLines, 8, 8, TextEditOp.CaretParagraphUp, kLines, 4, 4, false},
            new object[] {kLines, 1, 1, TextEditOp.CaretParagraphUp, kLines, 0, 0, false},
            new object[] {kLines, 6, 6, TextEditOp.CaretToLineStart, kLines, 4, 4, false},
            new object[] {kLines, 5, 5, TextEditOp.CaretToLineEnd, kLines, 7, 7, false},
            new object[] {kLines, 9, 9, TextEditOp.CaretToLineEnd, kLines, 13, 13, false},
            new object[] {"abc", 1, 1, TextEditOp.CaretLeft, "abc", 0, 0, false},
            new object[] {"abc", 0, 0, TextEditOp.CaretLeft, "abc", 0, 0, false},
            new object[] {"abc", 1, 3, TextEditOp.CaretLeft, "abc", 1, 1, false},
            new object[] {"abc", 3, 3, TextEditOp.CaretRight, "abc", 3, 3, false},
            new object[] {"abc", 1, 3, TextEditOp.CaretRight, "abc", 3, 3, false},
            new object[] {kLines, 1, 1, TextEditOp.ExtendParagraphDown, kLines, 3, 1, false},
            new object[] {kLines, 1, 2, TextEditOp.ExtendParagraphDown, kLines, 2, 2, false},
            new object[] {kLines, 9, 12, TextEditOp.ExtendParagraphUp, kLines, 8, 12, false},
            new object[] {kLines, 12, 9, TextEditOp.ExtendParagraphUp, kLines, 9, 9, false},
            new object[] {kLines, 1, 5, TextEditOp.ExtendParagraphUp, kLines, 0, 0, false},
            new object[] {"abc", 2, 0, TextEditOp.ExtendLeft, "abc", 1, 0, false},
            new object[] {"abc", 3, 0, TextEditOp.ExtendRight, "abc", 3, 0, false},
            new object[] {"it's a test", 9, 8, TextEditOp.ExtendWordLeft, "it's a test", 8, 8, false},
            new object[] {"it's a test", 9, 3, TextEditOp.ExtendWordLeft, "it's a test", 7, 3, false},
            new object[] {"it's a test", 0, 2, TextEditOp.ExtendWordRight, "it's a test", 2, 2, false},
            new object[] {"it's a test", 6, 2, TextEditOp.ExtendWordRight, "it's a test", 11, 2, false},
            new object[] {"it's a test", 1, 1, TextEditOp.ExtendToNextWordStart, "it's a test", 5, 1, false},
            new object[] {"abc", 1, 1, TextEditOp.ExtendToTextEnd, "abc", 3, 1, false},
            new object[] {"abc", 2, 3, TextEditOp.ExtendToTextStart, "abc", 0, 3, false},
            new object[] {"abc", 1, 1, TextEditOp.SelectAll, "abc", 0, 3, false},
            new object[] {"abc", 1, 3, TextEditOp.SelectNone, "abc", 1, 1, false},
            new object[] {"abc   ", 6, 6, TextEditOp.DeleteWordBackward, "", 0, 0, true},
            new object[] {"ab cd", 0, 0, TextEditOp.DeleteWordBackward, "ab cd", 0, 0, false},
            new object[] {"one two", 0, 0, TextEditOp.DeleteWordForward, "two", 0, 0, true},
            new object[] {"one", 3, 3, TextEditOp.DeleteWordForward, "one", 3, 3, false},
            new object[] {"abc", 2, 2, TextEditOp.DeleteBackward, "ac", 1, 1, true},
            new object[] {"abc", 0, 0, TextEditOp.DeleteBackward, "abc", 0, 0, false},
            new object[] {"abc", 1, 1, TextEditOp.DeleteForward, "ac", 1, 1, true},
            new object[] {"abc", 3, 3, TextEditOp.DeleteForward, "abc", 3, 3, false},
            new object[] {"abc", 2, 0, TextEditOp.DeleteForward, "c", 0, 0, true},
            new object[] {"abc", 0, 2, TextEditOp.DeleteWordBackward, "c", 0, 0, true},
            // Indices past the text are brought back before the text is read.
            new object[] {"abc", 7, 7, TextEditOp.DeleteBackward, "ab", 2, 2, true},
            new object[] {"abc", 7, 9, TextEditOp.DeleteForward, "abc", 3, 3, false},
            new object[] {"ab  ", 9, 9, TextEditOp.DeleteWordBackward, "", 0, 0, true},
            new object[] {"abc", 9, 9, TextEditOp.DeleteWordForward, "abc", 3, 3, false},
            new object[] {"abc", 9, 1, TextEditOp.CaretToLineStart, "abc", 0, 0, false},
            new object[] {"abc", 9, 9, TextEditOp.CaretWordLeft, "abc", 0, 0, false},
            new object[] {"abc", 9, 9, TextEditOp.CaretToPreviousWordEnd, "abc", 0, 0, false},
            new object[] {"abc", 5, 1, TextEditOp.Cut, "a", 1, 1, true},
            new object[] {"abc", 1, 1, TextEditOp.Reserved8, "abc", 1, 1, false},
        };

        [Test]
        public void EachOperationCodeRunsItsOperationOnSmallTexts()
        {
            foreach (object[] c in kOperations)
            {
                TextEditor editor = Editor((string)c[0], (int)c[1], (int)c[2]);
                bool changed = editor.RunOperation((TextEditOp)c[3]);
                string what = c[3] + " on '" + c[0] + "' at " + c[1] + "," + c[2];
                Assert.AreEqual((string)c[4] + "|" + c[5] + "|" + c[6], State(editor), what);
                Assert.AreEqual((bool)c[7], changed, what + ": result");
            }
        }

        [Test]
        public void TheCopyBufferServesCopyCutAndPasteButNeverAPasswordField()
        {
            GUIUtility.systemCopyBuffer = "";
            TextEditor editor = Editor("abc", 0, 2);
            Assert.IsFalse(editor.HasPasteText());
            Assert.IsFalse(editor.Paste(), "an empty buffer");
            Assert.AreEqual("abc|0|2", State(editor), "the selection stays");
            editor.Copy();
            Assert.AreEqual("ab", GUIUtility.systemCopyBuffer);
            editor.caretIndex = editor.selectIndex = 3;
            Assert.IsTrue(editor.Paste());
            Assert.AreEqual("abcab|5|5", State(editor));
            TextEditor password = Editor("****", 0, 4);
            password.isPassword = true;
            password.Copy();
            Assert.IsFalse(password.Cut());
            Assert.AreEqual("ab", GUIUtility.systemCopyBuffer);
            Assert.AreEqual("****|0|4", State(password));
            Assert.AreEqual("bc", Editor("abc", 9, 1).GetSelectedText(), "indices past the text are lowered");
        }

        [Test]
        public void WordSelectionBackupAndFocusFollowTheirRules()
        {
            TextEditor editor = Editor("abc", 3, 3);
            editor.SelectWordAtCaret();
            Assert.AreEqual("abc|3|0", State(editor));
            editor.RunOperation(TextEditOp.ExtendLeft);
            Assert.AreEqual("abc|0|3", State(editor), "after a word selection its start moves");
            TextEditor empty = Editor("", 0, 0);
            empty.SelectWordAtCaret();
            Assert.AreEqual("|0|0", State(empty));
            TextEditor paragraph = Editor(kLines, 5, 5);
            paragraph.SelectParagraphAtCaret();
            Assert.AreEqual(kLines + "|8|4", State(paragraph));

            editor = Editor("abc", 1, 2);
            editor.StoreBackup();
            editor.RunOperation(TextEditOp.DeleteBackward);
            editor.RestoreBackup();
            Assert.AreEqual("abc|1|2", State(editor));
            editor.isMultiline = false;
            editor.GainFocus();
            Assert.AreEqual("abc|0|3", State(editor), "a single line is selected whole");
            editor.isMultiline = true;
            editor.GainFocus();
            Assert.AreEqual("abc|0|0", State(editor));
            editor.scrollOffset = new Vector2(3, 4);
            editor.LoseFocus();
            Assert.AreEqual(Vector2.zero, editor.scrollOffset);
        }

        [Test]
        public void RowsAndLinesUpAndDownGoThroughTheStylesPixels()
        {
            // Lines one, two, three: up from the later end of a selection, down from the earlier one.
            TextEditor editor = Editor(kLines, 9, 5);
            editor.CaretUp();
            Assert.AreEqual(kLines + "|5|5", State(editor));
            editor = Editor(kLines, 9, 5);
            editor.CaretDown();
            Assert.AreEqual(kLines + "|9|9", State(editor));
            var rows = new[]
            {
                new object[] {10, 10, TextEditOp.CaretToRowStart, 8, 8},
                new object[] {5, 5, TextEditOp.CaretToRowEnd, 7, 7},
                new object[] {6, 2, TextEditOp.GrowToRowEnd, 7, 2},
                new object[] {1, 6, TextEditOp.GrowToRowEnd, 7, 1},
                new object[] {6, 10, TextEditOp.GrowToRowStart, 4, 10},
                new object[] {6, 2, TextEditOp.GrowToRowStart, 0, 6},
                new object[] {9, 9, TextEditOp.ExtendUp, 5, 9},
                new object[] {1, 1, TextEditOp.ExtendDown, 5, 1},
            };
            foreach (object[] c in rows)
            {
                editor = Editor(kLines, (int)c[0], (int)c[1]);
                editor.RunOperation((TextEditOp)c[2]);
                Assert.AreEqual(kLines + "|" + c[3] + "|" + c[4], State(editor), c[2] + " from " + c[0] + "," + c[1]);
            }
        }

        // The bindings in use here (platform code 8): key description and operation.
        private static readonly object[][] kKeys =
        {
            new object[] {"left", TextEditOp.CaretLeft}, new object[] {"right", TextEditOp.CaretRight},
            new object[] {"up", TextEditOp.CaretUp}, new object[] {"down", TextEditOp.CaretDown},
            new object[] {"#left", TextEditOp.ExtendLeft}, new object[] {"#right", TextEditOp.ExtendRight},
            new object[] {"#up", TextEditOp.ExtendUp}, new object[] {"#down", TextEditOp.ExtendDown},
            new object[] {"delete", TextEditOp.DeleteForward}, new object[] {"backspace", TextEditOp.DeleteBackward},
            new object[] {"#backspace", TextEditOp.DeleteBackward},
            new object[] {"%left", TextEditOp.CaretToRowStart}, new object[] {"%right", TextEditOp.CaretToRowEnd},
            new object[] {"&left", TextEditOp.CaretWordLeft}, new object[] {"&right", TextEditOp.CaretWordRight},
            new object[] {"&up", TextEditOp.CaretParagraphUp}, new object[] {"&down", TextEditOp.CaretParagraphDown},
            new object[] {"^left", TextEditOp.CaretToRowStart}, new object[] {"^right", TextEditOp.CaretToRowEnd},
            new object[] {"%up", TextEditOp.CaretToTextStart}, new object[] {"%down", TextEditOp.CaretToTextEnd},
            new object[] {"#%up", TextEditOp.ExtendToTextStart}, new object[] {"#%down", TextEditOp.ExtendToTextEnd},
            new object[] {"#%left", TextEditOp.GrowToRowStart}, new object[] {"#%right", TextEditOp.GrowToRowEnd},
            new object[] {"#&up", TextEditOp.ExtendParagraphUp}, new object[] {"#&down", TextEditOp.ExtendParagraphDown},
            new object[] {"#&left", TextEditOp.ExtendWordLeft}, new object[] {"#&right", TextEditOp.ExtendWordRight},
            new object[] {"#^up", TextEditOp.ExtendParagraphUp}, new object[] {"#^down", TextEditOp.ExtendParagraphDown},
            new object[] {"#^left", TextEditOp.GrowToRowStart}, new object[] {"#^right", TextEditOp.GrowToRowEnd},
            new object[] {"#home", TextEditOp.ExtendToTextStart}, new object[] {"#end", TextEditOp.ExtendToTextEnd},
            new object[] {"%a", TextEditOp.SelectAll}, new object[] {"%x", TextEditOp.Cut},
            new object[] {"%c", TextEditOp.Copy}, new object[] {"%v", TextEditOp.Paste},
            new object[] {"^d", TextEditOp.DeleteForward}, new object[] {"^h", TextEditOp.DeleteBackward},
            new object[] {"^b", TextEditOp.CaretLeft}, new object[] {"^f", TextEditOp.CaretRight},
            new object[] {"^a", TextEditOp.CaretToLineStart}, new object[] {"^e", TextEditOp.CaretToLineEnd},
            new object[] {"&delete", TextEditOp.DeleteWordForward},
            new object[] {"&backspace", TextEditOp.DeleteWordBackward},
        };

        [Test]
        public void EveryBoundKeyRunsItsOperationAndOthersRunNothing()
        {
            Assert.AreEqual(8, (int)Application.platform);
            foreach (object[] c in kKeys)
            {
                // A selection inside the middle line, so that every operation has something to do.
                GUIUtility.systemCopyBuffer = "pasted";
                TextEditor byKey = Editor("one two\nthree four\nfive", 10, 14);
                Event key = Event.KeyboardEvent((string)c[0]);
                Assert.IsTrue(byKey.ApplyKeyEvent(key), (string)c[0] + " is bound");
                string buffer = GUIUtility.systemCopyBuffer;
                GUIUtility.systemCopyBuffer = "pasted";
                TextEditor byCode = Editor("one two\nthree four\nfive", 10, 14);
                byCode.RunOperation((TextEditOp)c[1]);
                Assert.AreEqual(State(byCode), State(byKey), (string)c[0] + " runs " + c[1]);
                Assert.AreEqual(GUIUtility.systemCopyBuffer, buffer, (string)c[0] + ": the copy buffer");
            }
            TextEditor editor = Editor("abc", 1, 1);
            foreach (string unbound in new[] {"^z", "#&%left", "home", "#a", "escape"})
                Assert.IsFalse(editor.ApplyKeyEvent(Event.KeyboardEvent(unbound)), unbound);
            Assert.AreEqual("abc|1|1", State(editor));
            Event extra = Event.KeyboardEvent("#left");
            extra.modifiers = (EventModifiers)((int)extra.modifiers | 32);
            EventModifiers before = extra.modifiers;
            Assert.IsTrue(editor.ApplyKeyEvent(extra), "bit 32 aside");
            Assert.AreEqual(before, extra.modifiers, "the modifiers are put back");
            Assert.AreEqual("abc|0|1", State(editor));
        }

        [Test]
        public void UnimplementedCodesLogOneLineAndChangeNothing()
        {
            foreach (int code in new[] {8, 9, 24, 25, 45})
            {
                Probe.ClearLog();
                TextEditor editor = Editor("abc", 1, 2);
                Assert.IsFalse(editor.RunOperation((TextEditOp)code));
                Assert.AreEqual("abc|1|2", State(editor));
                Assert.AreEqual(1, Probe.LogMessages().FindAll(m => m.Contains("not implemented")).Count, "code " + code);
            }
            Assert.IsTrue(Editor("abc", 0, 2).RunOperation(TextEditOp.DeleteForward), "code 36 on a selection");
        }

        // The point inside the row of the character at index.
        private static Vector2 PointAt(TextEditor editor, int index)
        {
            Vector2 p = editor.textStyle.GetCursorPixelPosition(editor.fieldRect, editor.textContent, index);
            return new Vector2(p.x + 1, p.y + editor.textStyle.lineHeight / 2);
        }

        [Test]
        public void PointerDragsSelectByCharactersWordsAndParagraphs()
        {
            // alpha beta gamma: beta is 6..10, gamma 11..16.
            TextEditor editor = Editor("alpha beta gamma", 8, 8);
            editor.SetUnitDrag(true);
            editor.SetDragUnit(DblClickSnapping.Words);
            editor.DragSelectToPoint(PointAt(editor, 2));
            Assert.AreEqual(0, editor.caretIndex, "from the start of the word under the pointer");
            Assert.AreEqual(10, editor.selectIndex, "to the end of the word at the origin");
            editor.DragSelectToPoint(PointAt(editor, 13));
            Assert.AreEqual(16, editor.caretIndex);
            Assert.AreEqual(6, editor.selectIndex);
            editor.SetUnitDrag(false);
            editor.DragSelectToPoint(PointAt(editor, 3));
            Assert.AreEqual(3, editor.caretIndex, "by characters, the other end stays");
            Assert.AreEqual(6, editor.selectIndex);

            TextEditor lines = Editor(kLines, 5, 5);
            lines.SetUnitDrag(true);
            lines.SetDragUnit(DblClickSnapping.Paragraphs);
            lines.DragSelectToPoint(PointAt(lines, 10));
            Assert.AreEqual(kLines + "|13|4", State(lines), "down to the end of the paragraph under the pointer");
            lines.DragSelectToPoint(PointAt(lines, 1));
            Assert.AreEqual(kLines + "|0|8", State(lines), "up: both paragraphs stay selected");
        }

        [Test]
        public void ClicksPlaceTheCaretShiftClicksMoveOnlyTheSelectionEndAndTheDropCursorMovesText()
        {
            TextEditor editor = Editor("alpha beta", 2, 2);
            Vector2 point = PointAt(editor, 7);
            Pass(EventType.MouseDown, () => editor.PlaceCaretAtPoint(point));
            Assert.AreEqual("alpha beta|7|7", State(editor));
            Event shifted = MakeEvent(EventType.MouseDown);
            shifted.modifiers = EventModifiers.Shift;
            Vector2 start = PointAt(editor, 1);
            Pass(shifted, () => editor.PlaceCaretAtPoint(start));
            Assert.AreEqual("alpha beta|7|1", State(editor));
            Assert.IsTrue(editor.IsPointOverSelection(PointAt(editor, 4)));
            Assert.IsFalse(editor.IsPointOverSelection(PointAt(editor, 8)));

            // Move "lph" (1..4) to the end.
            editor = Editor("alpha beta", 4, 1);
            editor.PlaceDropCursorAtPoint(PointAt(editor, 10) + new Vector2(20, 0));
            Assert.AreEqual(10, editor.dropIndex);
            editor.MoveSelectionToDropCursor();
            Assert.AreEqual("aa betalph|10|10", State(editor));
            Assert.AreEqual(-1, editor.dropIndex);
            editor.MoveSelectionToDropCursor();
            Assert.AreEqual("aa betalph|10|10", State(editor), "no drop cursor, nothing moves");
        }

        [Test]
        public void DrawingKeepsTheCaretInViewAndShowsTheComposition()
        {
            GUIStyle field = GUIUtility.GetDefaultSkin().textField;
            var editor = new TextEditor();
            editor.textStyle = field;
            editor.fieldRect = new Rect(10, 20, 60, 26);
            string text = "abcdefghijklmnopqrstuvwxyz";
            editor.textContent = new GUIContent(text);
            float padded = 60 - field.padding.horizontal;
            editor.caretIndex = editor.selectIndex = 26;
            Pass(EventType.Repaint, () => editor.DrawWithCaret(text));
            Assert.AreEqual(editor.caretPixelPos.x - padded, editor.scrollOffset.x, 1e-3f, "the end in view");
            Assert.Greater(editor.scrollOffset.x, 0f);
            editor.caretIndex = editor.selectIndex = 0;
            Pass(EventType.Repaint, () => editor.DrawWithCaret(text));
            Assert.AreEqual(editor.caretPixelPos.x - field.padding.left, editor.scrollOffset.x, 1e-3f, "back at the start");
            editor.caretIndex = editor.selectIndex = 2;
            Pass(EventType.Repaint, () => editor.DrawWithCaret("ab"));
            Assert.AreEqual(0f, editor.scrollOffset.x, "a short text is not scrolled");
            Assert.AreEqual(Vector2.zero, field.contentOffset);

            GUIProbe.SetCompositionString("xyz");
            try
            {
                editor.textContent.text = "hello";
                editor.caretIndex = editor.selectIndex = 2;
                Pass(EventType.Repaint, () => editor.DrawWithCaret("hello"));
                Assert.AreEqual("hello", editor.textContent.text, "the content is put back");
                float[] candidates = GUIProbe.CompositionCursorPos();
                Assert.AreEqual(editor.caretPixelPos.x + 10, candidates[0], 1e-3f);
                Assert.AreEqual(editor.caretPixelPos.y + 20 + field.lineHeight, candidates[1], 1e-3f);
            }
            finally
            {
                GUIProbe.SetCompositionString("");
            }
        }
    }
}
