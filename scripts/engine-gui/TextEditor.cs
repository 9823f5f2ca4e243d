using System;
using System.Collections;

namespace VantleEngine
{
    // The unit a pointer drag selects by.
    public enum DblClickSnapping : byte
    {
        Words = 0,
        Paragraphs = 1,
    }

    // The editing model of a text field: its text, a caret and a selection end, the field's geometry, and the
    // operations that move, select, delete, insert and use the copy buffer.
    public partial class TextEditor : IKeyboardFocusReceiver
    {
        public TouchScreenKeyboard onScreenKeyboard;
        public GUIContent textContent = new GUIContent();
        public GUIStyle textStyle = GUIStyle.none;
        internal string backupText;
        public int caretIndex;
        public int selectIndex;
        public int controlId;
        public Rect fieldRect;
        public bool isMultiline;
        public bool isPassword;
        public Vector2 scrollOffset;
        public Vector2 caretPixelPos;
        public Vector2 selectPixelPos;
        internal bool unitDrag;
        internal int dragOriginIndex;
        internal DblClickSnapping dragUnit;
        internal bool wordJustSelected;
        internal int dropIndex = -1;
        internal int backupCaretIndex;
        internal int backupSelectIndex;

        private static Hashtable keyTable;

        internal enum CharacterType
        {
            WordChar = 0,
            Symbol = 1,
            WhiteSpace = 3,
        }

        public TextEditor()
        {
        }

        private string Text
        {
            get { return textContent.text ?? string.Empty; }
            set { textContent.text = value; }
        }

        void IKeyboardFocusReceiver.OnKeyboardFocusGained()
        {
            GainFocus();
        }

        void IKeyboardFocusReceiver.OnKeyboardFocusLost()
        {
            LoseFocus();
        }

        // Queries ----------------------------------------------------------------------------------------

        public bool HasSelection()
        {
            return caretIndex != selectIndex;
        }

        public string GetSelectedText()
        {
            LowerIndicesToLength();
            if (caretIndex == selectIndex)
                return string.Empty;
            int min = Math.Min(caretIndex, selectIndex);
            return Text.Substring(min, Math.Max(caretIndex, selectIndex) - min);
        }

        public bool HasPasteText()
        {
            return !string.IsNullOrEmpty(GUIUtility.systemCopyBuffer);
        }

        // Housekeeping ------------------------------------------------------------------------------------

        public void ClampIndices()
        {
            int len = Text.Length;
            caretIndex = caretIndex < 0 ? 0 : caretIndex > len ? len : caretIndex;
            selectIndex = selectIndex < 0 ? 0 : selectIndex > len ? len : selectIndex;
            if (dropIndex > len)
                dropIndex = len;
        }

        private void LowerIndicesToLength()
        {
            int len = Text.Length;
            if (caretIndex > len)
                caretIndex = len;
            if (selectIndex > len)
                selectIndex = len;
        }

        public void ClearDropCursor()
        {
            dropIndex = -1;
        }

        public void GainFocus()
        {
            if (isMultiline)
                caretIndex = selectIndex = 0;
            else
                SelectAll();
        }

        public virtual void LoseFocus()
        {
            scrollOffset = Vector2.zero;
        }

        public void StoreBackup()
        {
            backupText = textContent.text;
            backupCaretIndex = caretIndex;
            backupSelectIndex = selectIndex;
        }

        public void RestoreBackup()
        {
            textContent.text = backupText;
            caretIndex = backupCaretIndex;
            selectIndex = backupSelectIndex;
        }

        public void UpdatePixelPositions()
        {
            caretPixelPos = textStyle.GetCursorPixelPosition(fieldRect, textContent, caretIndex);
            selectPixelPos = textStyle.GetCursorPixelPosition(fieldRect, textContent, selectIndex);
        }

        private int IndexAtPixel(Vector2 point)
        {
            return textStyle.GetCursorStringIndex(fieldRect, textContent, point);
        }

        // Characters and searches -------------------------------------------------------------------------

        public static bool IsWordChar(char c)
        {
            return char.IsLetterOrDigit(c) || c == '\'';
        }

        internal static CharacterType ClassifyChar(char c)
        {
            if (char.IsWhiteSpace(c))
                return CharacterType.WhiteSpace;
            return IsWordChar(c) ? CharacterType.WordChar : CharacterType.Symbol;
        }

        // A start beyond the text counts as the text's end.
        private int AtMostLength(int p)
        {
            return Math.Min(p, Text.Length);
        }

        // The first line feed at or after start, -1 when none or when start is outside the text.
        private int NextLineFeed(int start)
        {
            string text = Text;
            if (start < 0 || start >= text.Length)
                return -1;
            return text.IndexOf('\n', start);
        }

        // The last line feed at or before start, -1 when none or when start is outside the text.
        private int PreviousLineFeed(int start)
        {
            string text = Text;
            if (start < 0 || start >= text.Length)
                return -1;
            return text.LastIndexOf('\n', start);
        }

        public int NextWordBoundary(int p)
        {
            string text = Text;
            p = AtMostLength(Math.Max(p, 0));
            while (p < text.Length && !IsWordChar(text[p]))
                p++;
            while (p < text.Length && IsWordChar(text[p]))
                p++;
            return p;
        }

        public int PreviousWordBoundary(int p)
        {
            string text = Text;
            int i = AtMostLength(p) - 1;
            while (i > 0 && !IsWordChar(text[i]))
                i--;
            while (i >= 0 && IsWordChar(text[i]))
                i--;
            return i + 1;
        }

        public int NextWordStart(int p)
        {
            string text = Text;
            int len = text.Length;
            p = AtMostLength(Math.Max(p, 0));
            if (p == len)
                return p;
            char c = text[p];
            CharacterType t = ClassifyChar(c);
            if (t != CharacterType.WhiteSpace)
            {
                while (p < len && ClassifyChar(text[p]) == t)
                    p++;
            }
            else if (c == '\t' || c == '\n')
                return p + 1;
            if (p == len)
                return p;
            if (text[p] == ' ')
                while (p < len && ClassifyChar(text[p]) == CharacterType.WhiteSpace)
                    p++;
            return p;
        }

        public int PreviousWordEnd(int p)
        {
            string text = Text;
            p = AtMostLength(p);
            if (p <= 0)
                return 0;
            p--;
            while (p > 0 && text[p] == ' ')
                p--;
            CharacterType t = ClassifyChar(text[p]);
            if (t != CharacterType.WhiteSpace)
                while (p > 0 && ClassifyChar(text[p - 1]) == t)
                    p--;
            return p;
        }

        // The end of the run of characters of one class from p: d = 1 the index after it, d = -1 the index of
        // its first character.
        public int ClassRunEnd(int p, int d)
        {
            string text = Text;
            int len = text.Length;
            if (p < 0 || p >= len)
                return p;
            CharacterType t = ClassifyChar(text[p]);
            while (true)
            {
                p += d;
                if (p < 0)
                    return 0;
                if (p >= len)
                    return len;
                if (ClassifyChar(text[p]) != t)
                    break;
            }
            return d == 1 ? p : p + 1;
        }

        public int RowStartIndex(int p)
        {
            Vector2 point = textStyle.GetCursorPixelPosition(fieldRect, textContent, p);
            point.x = 0f;
            return IndexAtPixel(point);
        }

        public int RowEndIndex(int p)
        {
            Vector2 point = textStyle.GetCursorPixelPosition(fieldRect, textContent, p);
            point.x += 5000f;
            return IndexAtPixel(point);
        }

        // Edits ------------------------------------------------------------------------------------------

        public bool RemoveSelection()
        {
            LowerIndicesToLength();
            if (caretIndex == selectIndex)
                return false;
            int min = Math.Min(caretIndex, selectIndex), max = Math.Max(caretIndex, selectIndex);
            Text = Text.Remove(min, max - min);
            caretIndex = selectIndex = min;
            ClearDropCursor();
            return true;
        }

        public bool DeleteForward()
        {
            ClampIndices();
            if (HasSelection())
                return RemoveSelection();
            if (caretIndex >= Text.Length)
                return false;
            Text = Text.Remove(caretIndex, 1);
            return true;
        }

        public bool DeleteBackward()
        {
            ClampIndices();
            if (HasSelection())
                return RemoveSelection();
            if (caretIndex <= 0)
                return false;
            Text = Text.Remove(caretIndex - 1, 1);
            caretIndex = selectIndex = caretIndex - 1;
            ClearDropCursor();
            return true;
        }

        public bool DeleteWordBackward()
        {
            ClampIndices();
            if (HasSelection())
                return RemoveSelection();
            int q = PreviousWordEnd(caretIndex);
            if (q == caretIndex)
                return false;
            Text = Text.Remove(q, caretIndex - q);
            caretIndex = selectIndex = q;
            return true;
        }

        public bool DeleteWordForward()
        {
            ClampIndices();
            if (HasSelection())
                return RemoveSelection();
            int q = NextWordStart(caretIndex);
            if (caretIndex >= Text.Length)
                return false;
            Text = Text.Remove(caretIndex, q - caretIndex);
            return true;
        }

        public void ReplaceSelectionWith(string replace)
        {
            ClampIndices();
            int min = Math.Min(caretIndex, selectIndex);
            Text = Splice(Text, min, Math.Max(caretIndex, selectIndex) - min, replace);
            caretIndex = selectIndex = min + replace.Length;
            ClearDropCursor();
        }

        private static char[] s_Scratch = new char[0];

        // The text with count characters from start replaced by insert, made as one new string.
        private static string Splice(string text, int start, int count, string insert)
        {
            if (count == 0)
                return text.Insert(start, insert);
            if (insert.Length == 0)
                return text.Remove(start, count);
            int length = text.Length - count + insert.Length;
            if (s_Scratch.Length < length)
                s_Scratch = new char[Math.Max(length, s_Scratch.Length * 2)];
            text.CopyTo(0, s_Scratch, 0, start);
            insert.CopyTo(0, s_Scratch, start, insert.Length);
            text.CopyTo(start + count, s_Scratch, start + insert.Length, text.Length - start - count);
            return new string(s_Scratch, 0, length);
        }

        public void InsertChar(char c)
        {
            ReplaceSelectionWith(c.ToString());
        }

        public void Copy()
        {
            if (!HasSelection() || isPassword)
                return;
            GUIUtility.systemCopyBuffer = GetSelectedText();
        }

        public bool Cut()
        {
            if (isPassword)
                return false;
            Copy();
            return RemoveSelection();
        }

        public bool Paste()
        {
            string buffer = GUIUtility.systemCopyBuffer;
            if (string.IsNullOrEmpty(buffer))
                return false;
            ReplaceSelectionWith(buffer);
            return true;
        }

        // Caret moves (the selection collapses) ---------------------------------------------------------------

        public void CaretLeft()
        {
            if (!HasSelection())
                caretIndex = Math.Max(caretIndex - 1, 0);
            else
                caretIndex = Math.Min(caretIndex, selectIndex);
            selectIndex = caretIndex;
            ClearDropCursor();
        }

        public void CaretRight()
        {
            ClearDropCursor();
            if (!HasSelection())
            {
                caretIndex++;
                ClampIndices();
                selectIndex = caretIndex;
            }
            else
                caretIndex = selectIndex = Math.Max(caretIndex, selectIndex);
        }

        public void CaretUp()
        {
            caretIndex = selectIndex = Math.Max(caretIndex, selectIndex);
            UpdatePixelPositions();
            caretPixelPos.y -= 1f;
            caretIndex = selectIndex = IndexAtPixel(caretPixelPos);
            if (caretIndex <= 0)
                ClearDropCursor();
        }

        public void CaretDown()
        {
            caretIndex = selectIndex = Math.Min(caretIndex, selectIndex);
            UpdatePixelPositions();
            caretPixelPos.y += textStyle.lineHeight + 5f;
            caretIndex = selectIndex = IndexAtPixel(caretPixelPos);
            if (caretIndex == Text.Length)
                ClearDropCursor();
        }

        public void CaretToLineStart()
        {
            caretIndex = selectIndex = PreviousLineFeed(Math.Min(caretIndex, selectIndex) - 1) + 1;
        }

        public void CaretToLineEnd()
        {
            int lineFeed = NextLineFeed(Math.Max(caretIndex, selectIndex));
            caretIndex = selectIndex = lineFeed != -1 ? lineFeed : Text.Length;
        }

        public void CaretToTextStart()
        {
            caretIndex = selectIndex = 0;
        }

        public void CaretToTextEnd()
        {
            caretIndex = selectIndex = Text.Length;
        }

        public void CaretToRowStart()
        {
            caretIndex = selectIndex = RowStartIndex(Math.Min(caretIndex, selectIndex));
        }

        public void CaretToRowEnd()
        {
            caretIndex = selectIndex = RowEndIndex(Math.Max(caretIndex, selectIndex));
        }

        public void CaretWordRight()
        {
            caretIndex = selectIndex = NextWordBoundary(Math.Max(caretIndex, selectIndex));
            ClearDropCursor();
        }

        public void CaretWordLeft()
        {
            caretIndex = selectIndex = PreviousWordBoundary(Math.Min(caretIndex, selectIndex));
        }

        public void CaretToNextWordStart()
        {
            ClearDropCursor();
            if (HasSelection())
                CaretRight();
            else
                caretIndex = selectIndex = NextWordStart(caretIndex);
        }

        public void CaretToPreviousWordEnd()
        {
            ClearDropCursor();
            if (HasSelection())
                CaretLeft();
            else
                caretIndex = selectIndex = PreviousWordEnd(caretIndex);
        }

        public void CaretParagraphDown()
        {
            caretIndex = Math.Max(caretIndex, selectIndex);
            if (caretIndex < Text.Length)
            {
                int lineFeed = NextLineFeed(caretIndex + 1);
                caretIndex = selectIndex = lineFeed != -1 ? lineFeed : Text.Length;
            }
        }

        public void CaretParagraphUp()
        {
            caretIndex = Math.Min(caretIndex, selectIndex);
            if (caretIndex > 1)
                caretIndex = selectIndex = PreviousLineFeed(caretIndex - 2) + 1;
            else
                caretIndex = selectIndex = 0;
        }

        // Selection changes (the caret moves, the other end stays) -----------------------------------------

        private void SwapIndices()
        {
            int caret = caretIndex;
            caretIndex = selectIndex;
            selectIndex = caret;
        }

        public void ExtendLeft()
        {
            if (wordJustSelected && caretIndex > selectIndex)
                SwapIndices();
            wordJustSelected = false;
            caretIndex = Math.Max(caretIndex - 1, 0);
        }

        public void ExtendRight()
        {
            if (wordJustSelected && caretIndex < selectIndex)
                SwapIndices();
            wordJustSelected = false;
            caretIndex = Math.Min(caretIndex + 1, Text.Length);
        }

        public void ExtendUp()
        {
            UpdatePixelPositions();
            caretPixelPos.y -= 1f;
            caretIndex = IndexAtPixel(caretPixelPos);
        }

        public void ExtendDown()
        {
            UpdatePixelPositions();
            caretPixelPos.y += textStyle.lineHeight + 5f;
            caretIndex = IndexAtPixel(caretPixelPos);
        }

        public void ExtendToTextStart()
        {
            caretIndex = 0;
        }

        public void ExtendToTextEnd()
        {
            caretIndex = Text.Length;
        }

        public void ExtendToRowStart()
        {
            ClearDropCursor();
            caretIndex = RowStartIndex(caretIndex);
        }

        public void ExtendToRowEnd()
        {
            ClearDropCursor();
            caretIndex = RowEndIndex(caretIndex);
        }

        public void GrowToRowStart()
        {
            ClearDropCursor();
            if (caretIndex < selectIndex)
                caretIndex = RowStartIndex(caretIndex);
            else
            {
                int caret = caretIndex;
                caretIndex = RowStartIndex(selectIndex);
                selectIndex = caret;
            }
        }

        public void GrowToRowEnd()
        {
            ClearDropCursor();
            if (caretIndex > selectIndex)
                caretIndex = RowEndIndex(caretIndex);
            else
            {
                int caret = caretIndex;
                caretIndex = RowEndIndex(selectIndex);
                selectIndex = caret;
            }
        }

        public void ExtendWordRight()
        {
            ClearDropCursor();
            int anchor = selectIndex;
            bool before = caretIndex < anchor;
            selectIndex = caretIndex;
            CaretWordRight();
            selectIndex = anchor;
            if (before && caretIndex > anchor)
                caretIndex = anchor;
        }

        public void ExtendWordLeft()
        {
            ClearDropCursor();
            int anchor = selectIndex;
            bool after = caretIndex > anchor;
            selectIndex = caretIndex;
            CaretWordLeft();
            selectIndex = anchor;
            if (after && caretIndex < anchor)
                caretIndex = anchor;
        }

        public void ExtendToNextWordStart()
        {
            ClearDropCursor();
            caretIndex = NextWordStart(caretIndex);
        }

        public void ExtendToPreviousWordEnd()
        {
            ClearDropCursor();
            caretIndex = PreviousWordEnd(caretIndex);
        }

        public void ExtendParagraphDown()
        {
            ClearDropCursor();
            if (caretIndex >= Text.Length)
                return;
            bool before = caretIndex < selectIndex;
            int lineFeed = NextLineFeed(caretIndex + 1);
            caretIndex = lineFeed != -1 ? lineFeed : Text.Length;
            if (before && caretIndex > selectIndex)
                caretIndex = selectIndex;
        }

        public void ExtendParagraphUp()
        {
            ClearDropCursor();
            if (caretIndex > 1)
            {
                bool after = caretIndex > selectIndex;
                caretIndex = PreviousLineFeed(caretIndex - 2) + 1;
                if (after && caretIndex < selectIndex)
                    caretIndex = selectIndex;
            }
            else
                caretIndex = selectIndex = 0;
        }

        public void SelectAll()
        {
            caretIndex = 0;
            selectIndex = Text.Length;
            ClearDropCursor();
        }

        public void SelectNone()
        {
            selectIndex = caretIndex;
            ClearDropCursor();
        }

        public void SelectWordAtCaret()
        {
            ClearDropCursor();
            selectIndex = caretIndex;
            int len = Text.Length;
            if (len == 0)
                return;
            if (caretIndex >= len)
                caretIndex = len - 1;
            if (selectIndex >= len)
                selectIndex--;
            if (caretIndex < selectIndex)
            {
                caretIndex = ClassRunEnd(caretIndex, -1);
                selectIndex = ClassRunEnd(selectIndex, 1);
            }
            else
            {
                caretIndex = ClassRunEnd(caretIndex, 1);
                selectIndex = ClassRunEnd(selectIndex, -1);
            }
            wordJustSelected = true;
        }

        public void SelectParagraphAtCaret()
        {
            ClearDropCursor();
            if (caretIndex < Text.Length)
            {
                int lineFeed = NextLineFeed(caretIndex);
                caretIndex = lineFeed != -1 ? lineFeed + 1 : Text.Length;
            }
            if (selectIndex != 0)
                selectIndex = PreviousLineFeed(selectIndex - 1) + 1;
        }
    }
}
