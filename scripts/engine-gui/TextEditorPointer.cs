using System;

namespace VantleEngine
{
    // Pointer placement and drag selection, the drop cursor, and drawing with the caret kept in view.
    public partial class TextEditor
    {
        private int IndexAtPoint(Vector2 point)
        {
            return textStyle.GetCursorStringIndex(fieldRect, textContent, point + scrollOffset);
        }

        public void PlaceCaretAtPoint(Vector2 point)
        {
            selectIndex = IndexAtPoint(point);
            Event e = Event.current;
            if (e == null || !e.shift)
                caretIndex = selectIndex;
            ClampIndices();
        }

        public void PlaceDropCursorAtPoint(Vector2 point)
        {
            dropIndex = IndexAtPoint(point);
            ClampIndices();
        }

        public bool IsPointOverSelection(Vector2 point)
        {
            int p = IndexAtPoint(point);
            return p > Math.Min(caretIndex, selectIndex) && p < Math.Max(caretIndex, selectIndex);
        }

        public void SetUnitDrag(bool on)
        {
            unitDrag = on;
            dragOriginIndex = caretIndex;
        }

        public void SetDragUnit(DblClickSnapping unit)
        {
            dragUnit = unit;
        }

        public void DragSelectToPoint(Vector2 point)
        {
            int p = IndexAtPoint(point);
            if (!unitDrag)
            {
                caretIndex = p;
                return;
            }
            int o = dragOriginIndex;
            int len = Text.Length;
            if (dragUnit == DblClickSnapping.Words)
            {
                if (p < o)
                {
                    caretIndex = ClassRunEnd(p, -1);
                    selectIndex = ClassRunEnd(o, 1);
                }
                else
                {
                    if (p >= len)
                        p = len - 1;
                    caretIndex = ClassRunEnd(p, 1);
                    selectIndex = ClassRunEnd(o - 1, -1);
                }
            }
            else if (p < o)
            {
                caretIndex = p > 0 ? PreviousLineFeed(p - 2) + 1 : 0;
                // The far end is the end of the origin's paragraph, so that it stays selected.
                int lineFeed = NextLineFeed(o);
                selectIndex = o < len && lineFeed != -1 ? lineFeed + 1 : len;
            }
            else
            {
                if (p < len)
                {
                    int lineFeed = NextLineFeed(p + 1);
                    caretIndex = lineFeed != -1 ? lineFeed + 1 : len;
                }
                else
                    caretIndex = len;
                selectIndex = PreviousLineFeed(o - 2) + 1;
            }
            caretIndex = Math.Max(caretIndex, 0);
            selectIndex = Math.Max(selectIndex, 0);
        }

        public void MoveSelectionToDropCursor()
        {
            if (dropIndex == -1)
                return;
            // Removing the selection clears the drop cursor: its place is kept here.
            int drop = dropIndex;
            string moved = GetSelectedText();
            Text = Text.Insert(Math.Min(drop, Text.Length), moved);
            if (drop < caretIndex)
            {
                caretIndex += moved.Length;
                selectIndex += moved.Length;
            }
            RemoveSelection();
            caretIndex = selectIndex = drop;
            ClearDropCursor();
        }

        // Draws the field showing text, with the input method's composition at the caret, the caret brought
        // into view and the drop cursor.
        public void DrawWithCaret(string text)
        {
            string kept = textContent.text;
            string composition = Input.compositionString;
            if (!string.IsNullOrEmpty(composition))
            {
                int before = Mathf.Clamp(caretIndex, 0, text.Length);
                int after = Mathf.Clamp(selectIndex, 0, text.Length);
                textContent.text = text.Substring(0, before) + composition + text.Substring(after);
            }
            else
                textContent.text = text;
            caretPixelPos = textStyle.GetCursorPixelPosition(new Rect(0f, 0f, fieldRect.width, fieldRect.height),
                                                             textContent, caretIndex);
            float lineHeight = textStyle.lineHeight;
            Input.compositionCursorPos = caretPixelPos + new Vector2(fieldRect.x, fieldRect.y + lineHeight);
            RectOffset padding = textStyle.padding;
            Rect r = padding.Remove(fieldRect);
            Vector2 size = textStyle.CalcSize(textContent);
            if (size.x < r.width)
                scrollOffset.x = 0f;
            else
            {
                if (caretPixelPos.x + 1f > scrollOffset.x + r.width)
                    scrollOffset.x = caretPixelPos.x - r.width;
                if (caretPixelPos.x < scrollOffset.x + padding.left)
                    scrollOffset.x = caretPixelPos.x - padding.left;
            }
            if (size.y < r.height)
                scrollOffset.y = 0f;
            else
            {
                if (caretPixelPos.y + lineHeight > scrollOffset.y + r.height + padding.top)
                    scrollOffset.y = caretPixelPos.y - r.height - padding.top + lineHeight;
                if (caretPixelPos.y < scrollOffset.y + padding.top)
                    scrollOffset.y = caretPixelPos.y - padding.top;
            }
            if (scrollOffset.y > 0f && size.y - scrollOffset.y < r.height)
                scrollOffset.y = size.y - r.height - padding.top - padding.bottom;
            if (scrollOffset.y < 0f)
                scrollOffset.y = 0f;
            textStyle.contentOffset = -scrollOffset;
            textStyle.clipOffset = scrollOffset;
            if (!string.IsNullOrEmpty(composition))
                textStyle.DrawWithTextSelection(fieldRect, textContent, controlId, caretIndex,
                                                caretIndex + composition.Length, true);
            else
                textStyle.DrawWithTextSelection(fieldRect, textContent, controlId, caretIndex, selectIndex);
            if (dropIndex != -1)
                textStyle.DrawCursor(fieldRect, textContent, controlId, dropIndex);
            textStyle.contentOffset = Vector2.zero;
            textStyle.clipOffset = Vector2.zero;
            textContent.text = kept;
        }
    }
}
