using System;
using System.Collections.Generic;
using System.Text;

namespace VantleEngine
{
    // A row or column of layout entries, sized in four passes: widths bottom-up, x and width top-down, then
    // heights and y the same way.
    internal class GUILayoutGroup : GUILayoutEntry
    {
        public List<GUILayoutEntry> entries = new List<GUILayoutEntry>();
        private readonly RectOffset ownMargin = new RectOffset();
        public bool isVertical = true;
        public bool childrenAtOrigin = false;
        public float spacing;
        public bool laidOutAsWindow = false;
        public int windowId = -1;
        public int cursor;
        protected int childStretchWidth = 100;
        protected int childStretchHeight = 100;
        private bool heightSetByOption;
        private bool widthSetByOption;
        protected float childMinWidth = 100f;
        protected float childMaxWidth = 100f;
        protected float childMinHeight = 100f;
        protected float childMaxHeight = 100f;

        public GUILayoutGroup() : base(0f, 0f, 0f, 0f, GUIStyle.none)
        {
        }

        public override RectOffset margin
        {
            get { return ownMargin; }
        }

        public override void ApplyOptions(GUILayoutOption[] options)
        {
            if (options == null)
                return;
            base.ApplyOptions(options);
            foreach (GUILayoutOption option in options)
            {
                switch (option.type)
                {
                case GUILayoutOption.Type.fixedWidth:
                case GUILayoutOption.Type.minWidth:
                case GUILayoutOption.Type.maxWidth:
                    widthSetByOption = true;
                    break;
                case GUILayoutOption.Type.fixedHeight:
                case GUILayoutOption.Type.minHeight:
                case GUILayoutOption.Type.maxHeight:
                    heightSetByOption = true;
                    break;
                case GUILayoutOption.Type.spacing:
                    spacing = (int)option.value;
                    break;
                }
            }
        }

        protected override void ApplyStyleSettings(GUIStyle style)
        {
            base.ApplyStyleSettings(style);
            RectOffset m = style.margin;
            ownMargin.left = m.left;
            ownMargin.right = m.right;
            ownMargin.top = m.top;
            ownMargin.bottom = m.bottom;
        }

        public void ResetCursor()
        {
            cursor = 0;
        }

        public GUILayoutEntry GetNext()
        {
            if (cursor < entries.Count)
                return entries[cursor++];
            throw new ArgumentException("Getting control " + cursor + "'s position in a group with only " +
                                        entries.Count + " controls when doing " + Event.current.rawType +
                                        "\nAborting");
        }

        public void Add(GUILayoutEntry e)
        {
            entries.Add(e);
        }

        private static bool IsSpace(GUILayoutEntry e)
        {
            return ReferenceEquals(e.style, GUILayoutUtility.spaceStyle);
        }

        private bool KeepsMarginsInside(bool otherDirectionSetByOption)
        {
            return !ReferenceEquals(style, GUIStyle.none) || otherDirectionSetByOption;
        }

        public override void CalcWidth()
        {
            if (entries.Count == 0)
            {
                maxWidth = minWidth = style.padding.horizontal;
                return;
            }
            childMinWidth = 0f;
            childMaxWidth = 0f;
            childStretchWidth = 0;
            int leftMargin = 0, rightMargin = 0;
            bool first = true;
            if (isVertical)
            {
                foreach (GUILayoutEntry e in entries)
                {
                    e.CalcWidth();
                    RectOffset m = e.margin;
                    if (!IsSpace(e))
                    {
                        if (first)
                        {
                            leftMargin = m.left;
                            rightMargin = m.right;
                            first = false;
                        }
                        else
                        {
                            leftMargin = Mathf.Min(m.left, leftMargin);
                            rightMargin = Mathf.Min(m.right, rightMargin);
                        }
                        childMinWidth = Mathf.Max(e.minWidth + m.horizontal, childMinWidth);
                        childMaxWidth = Mathf.Max(e.maxWidth + m.horizontal, childMaxWidth);
                    }
                    childStretchWidth += e.stretchWidth;
                }
                childMinWidth -= leftMargin + rightMargin;
                childMaxWidth -= leftMargin + rightMargin;
            }
            else
            {
                int lastMargin = 0;
                foreach (GUILayoutEntry e in entries)
                {
                    e.CalcWidth();
                    RectOffset m = e.margin;
                    if (IsSpace(e))
                    {
                        childMinWidth += e.minWidth;
                        childMaxWidth += e.maxWidth;
                    }
                    else
                    {
                        int gap;
                        if (first)
                        {
                            gap = 0;
                            first = false;
                        }
                        else
                            gap = Mathf.Max(lastMargin, m.left);
                        childMinWidth += e.minWidth + spacing + gap;
                        childMaxWidth += e.maxWidth + spacing + gap;
                        lastMargin = m.right;
                    }
                    childStretchWidth += e.stretchWidth;
                }
                childMinWidth -= spacing;
                childMaxWidth -= spacing;
                leftMargin = entries[0].margin.left;
                rightMargin = lastMargin;
            }
            float padLeft, padRight;
            if (KeepsMarginsInside(heightSetByOption))
            {
                padLeft = Mathf.Max(style.padding.left, leftMargin);
                padRight = Mathf.Max(style.padding.right, rightMargin);
            }
            else
            {
                ownMargin.left = leftMargin;
                ownMargin.right = rightMargin;
                padLeft = padRight = 0f;
            }
            minWidth = Mathf.Max(minWidth, childMinWidth + padLeft + padRight);
            if (maxWidth == 0f)
            {
                stretchWidth += childStretchWidth + (style.stretchWidth ? 1 : 0);
                maxWidth = childMaxWidth + padLeft + padRight;
            }
            else
                stretchWidth = 0;
            maxWidth = Mathf.Max(maxWidth, minWidth);
            if (style.fixedWidth != 0f)
            {
                maxWidth = minWidth = style.fixedWidth;
                stretchWidth = 0;
            }
        }

        public override void CalcHeight()
        {
            if (entries.Count == 0)
            {
                maxHeight = minHeight = style.padding.vertical;
                return;
            }
            childMinHeight = 0f;
            childMaxHeight = 0f;
            childStretchHeight = 0;
            int topMargin = 0, bottomMargin = 0;
            bool first = true;
            if (!isVertical)
            {
                foreach (GUILayoutEntry e in entries)
                {
                    e.CalcHeight();
                    RectOffset m = e.margin;
                    if (!IsSpace(e))
                    {
                        if (first)
                        {
                            topMargin = m.top;
                            bottomMargin = m.bottom;
                            first = false;
                        }
                        else
                        {
                            topMargin = Mathf.Min(m.top, topMargin);
                            bottomMargin = Mathf.Min(m.bottom, bottomMargin);
                        }
                        childMinHeight = Mathf.Max(e.minHeight + m.vertical, childMinHeight);
                        childMaxHeight = Mathf.Max(e.maxHeight + m.vertical, childMaxHeight);
                    }
                    childStretchHeight += e.stretchHeight;
                }
                childMinHeight -= topMargin + bottomMargin;
                childMaxHeight -= topMargin + bottomMargin;
            }
            else
            {
                int lastMargin = 0;
                foreach (GUILayoutEntry e in entries)
                {
                    e.CalcHeight();
                    RectOffset m = e.margin;
                    if (IsSpace(e))
                    {
                        childMinHeight += e.minHeight;
                        childMaxHeight += e.maxHeight;
                    }
                    else
                    {
                        int gap;
                        if (first)
                        {
                            gap = 0;
                            first = false;
                        }
                        else
                            gap = Mathf.Max(lastMargin, m.top);
                        childMinHeight += e.minHeight + spacing + gap;
                        childMaxHeight += e.maxHeight + spacing + gap;
                        lastMargin = m.bottom;
                    }
                    childStretchHeight += e.stretchHeight;
                }
                childMinHeight -= spacing;
                childMaxHeight -= spacing;
                topMargin = entries[0].margin.top;
                bottomMargin = lastMargin;
            }
            float padTop, padBottom;
            if (KeepsMarginsInside(widthSetByOption))
            {
                padTop = Mathf.Max(style.padding.top, topMargin);
                padBottom = Mathf.Max(style.padding.bottom, bottomMargin);
            }
            else
            {
                ownMargin.top = topMargin;
                ownMargin.bottom = bottomMargin;
                padTop = padBottom = 0f;
            }
            minHeight = Mathf.Max(minHeight, childMinHeight + padTop + padBottom);
            if (maxHeight == 0f)
            {
                stretchHeight += childStretchHeight + (style.stretchHeight ? 1 : 0);
                maxHeight = childMaxHeight + padTop + padBottom;
            }
            else
                stretchHeight = 0;
            maxHeight = Mathf.Max(maxHeight, minHeight);
            if (style.fixedHeight != 0f)
            {
                maxHeight = minHeight = style.fixedHeight;
                stretchHeight = 0;
            }
        }

        private static float ClampToRange(float value, float min, float max)
        {
            if (value < min)
                return min;
            if (value > max)
                return max;
            return value;
        }

        public override void SetHorizontal(float x, float width)
        {
            base.SetHorizontal(x, width);
            if (childrenAtOrigin)
                x = 0f;
            RectOffset padding = style.padding;
            if (isVertical)
            {
                if (!ReferenceEquals(style, GUIStyle.none))
                {
                    foreach (GUILayoutEntry e in entries)
                    {
                        RectOffset m = e.margin;
                        float left = Mathf.Max(m.left, padding.left);
                        float childX = x + left;
                        float childWidth = width - Mathf.Max(m.right, padding.right) - left;
                        PlaceAcross(e, childX, childWidth);
                    }
                }
                else
                {
                    float x0 = x - ownMargin.left;
                    float w0 = width + ownMargin.horizontal;
                    foreach (GUILayoutEntry e in entries)
                    {
                        RectOffset m = e.margin;
                        PlaceAcross(e, x0 + m.left, w0 - m.left - m.right);
                    }
                }
                return;
            }
            if (!ReferenceEquals(style, GUIStyle.none))
            {
                float padLeft = padding.left, padRight = padding.right;
                if (entries.Count != 0)
                {
                    padLeft = Mathf.Max(padLeft, entries[0].margin.left);
                    padRight = Mathf.Max(padRight, entries[entries.Count - 1].margin.right);
                }
                x += padLeft;
                width -= padRight + padLeft;
            }
            float available = width - spacing * (entries.Count - 1);
            float t = 0f;
            if (childMinWidth != childMaxWidth)
                t = Mathf.Clamp((available - childMinWidth) / (childMaxWidth - childMinWidth), 0f, 1f);
            float extra = 0f;
            if (available > childMaxWidth && childStretchWidth > 0)
                extra = (available - childMaxWidth) / childStretchWidth;
            int lastMargin = 0;
            bool first = true;
            foreach (GUILayoutEntry e in entries)
            {
                float w = Mathf.Lerp(e.minWidth, e.maxWidth, t) + extra * e.stretchWidth;
                if (!IsSpace(e))
                {
                    int leftMargin = e.margin.left;
                    if (first)
                    {
                        leftMargin = 0;
                        first = false;
                    }
                    x += Mathf.Max(lastMargin, leftMargin);
                    lastMargin = e.margin.right;
                }
                e.SetHorizontal(Mathf.Round(x), Mathf.Round(w));
                x += w + spacing;
            }
        }

        private static void PlaceAcross(GUILayoutEntry e, float childX, float childWidth)
        {
            if (e.stretchWidth != 0)
                e.SetHorizontal(childX, childWidth);
            else
                e.SetHorizontal(childX, ClampToRange(childWidth, e.minWidth, e.maxWidth));
        }

        private static void PlaceAcrossVertically(GUILayoutEntry e, float childY, float childHeight)
        {
            if (e.stretchHeight != 0)
                e.SetVertical(childY, childHeight);
            else
                e.SetVertical(childY, ClampToRange(childHeight, e.minHeight, e.maxHeight));
        }

        public override void SetVertical(float y, float height)
        {
            base.SetVertical(y, height);
            if (entries.Count == 0)
                return;
            if (childrenAtOrigin)
                y = 0f;
            RectOffset padding = style.padding;
            if (!isVertical)
            {
                if (!ReferenceEquals(style, GUIStyle.none))
                {
                    foreach (GUILayoutEntry e in entries)
                    {
                        RectOffset m = e.margin;
                        float top = Mathf.Max(m.top, padding.top);
                        PlaceAcrossVertically(e, y + top, height - Mathf.Max(m.bottom, padding.bottom) - top);
                    }
                }
                else
                {
                    float y0 = y - ownMargin.top;
                    float h0 = height + ownMargin.vertical;
                    foreach (GUILayoutEntry e in entries)
                    {
                        RectOffset m = e.margin;
                        PlaceAcrossVertically(e, y0 + m.top, h0 - m.top - m.bottom);
                    }
                }
                return;
            }
            if (!ReferenceEquals(style, GUIStyle.none))
            {
                float padTop = padding.top, padBottom = padding.bottom;
                padTop = Mathf.Max(padTop, entries[0].margin.top);
                padBottom = Mathf.Max(padBottom, entries[entries.Count - 1].margin.bottom);
                y += padTop;
                height -= padBottom + padTop;
            }
            float available = height - spacing * (entries.Count - 1);
            float t = 0f;
            if (childMinHeight != childMaxHeight)
                t = Mathf.Clamp((available - childMinHeight) / (childMaxHeight - childMinHeight), 0f, 1f);
            float extra = 0f;
            if (available > childMaxHeight && childStretchHeight > 0)
                extra = (available - childMaxHeight) / childStretchHeight;
            int lastMargin = 0;
            bool first = true;
            foreach (GUILayoutEntry e in entries)
            {
                float h = Mathf.Lerp(e.minHeight, e.maxHeight, t) + extra * e.stretchHeight;
                if (!IsSpace(e))
                {
                    int topMargin = e.margin.top;
                    if (first)
                    {
                        topMargin = 0;
                        first = false;
                    }
                    y += Mathf.Max(lastMargin, topMargin);
                    lastMargin = e.margin.bottom;
                }
                e.SetVertical(Mathf.Round(y), Mathf.Round(h));
                y += h + spacing;
            }
        }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < indent; ++i)
                text.Append(' ');
            text.Append(base.ToString()).Append(" Margins: ").Append(childMinHeight).Append(" {\n");
            indent += 4;
            foreach (GUILayoutEntry e in entries)
                text.Append(e.ToString()).Append('\n');
            indent -= 4;
            for (int i = 0; i < indent; ++i)
                text.Append(' ');
            text.Append('}');
            return text.ToString();
        }
    }

    // A group that may be smaller than its content along a scrolling direction.
    internal sealed class GUIScrollGroup : GUILayoutGroup
    {
        public GUIStyle horizontalScrollbar = null;
        public GUIStyle verticalScrollbar = null;
        public float calcMinWidth;
        public float calcMaxWidth;
        public float calcMinHeight;
        public float calcMaxHeight;
        public float clientWidth;
        public float clientHeight;
        public bool allowHorizontalScroll = true;
        public bool allowVerticalScroll = true;
        public bool needsHorizontalScrollbar;
        public bool needsVerticalScrollbar = false;

        public override void CalcWidth()
        {
            float optionMin = minWidth, optionMax = maxWidth;
            if (allowHorizontalScroll)
            {
                minWidth = 0f;
                maxWidth = 0f;
            }
            base.CalcWidth();
            calcMinWidth = minWidth;
            calcMaxWidth = maxWidth;
            if (allowHorizontalScroll)
            {
                minWidth = Mathf.Min(minWidth, 32f);
                if (optionMin != 0f)
                    minWidth = optionMin;
                if (optionMax != 0f)
                {
                    maxWidth = optionMax;
                    stretchWidth = 0;
                }
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            float client = needsVerticalScrollbar ? width - verticalScrollbar.fixedWidth - verticalScrollbar.margin.left
                                                  : width;
            if (allowHorizontalScroll && client < calcMinWidth)
            {
                needsHorizontalScrollbar = true;
                minWidth = calcMinWidth;
                maxWidth = calcMaxWidth;
                base.SetHorizontal(x, calcMinWidth);
                rect.width = width;
                clientWidth = calcMinWidth;
            }
            else
            {
                needsHorizontalScrollbar = false;
                if (allowHorizontalScroll)
                {
                    minWidth = calcMinWidth;
                    maxWidth = calcMaxWidth;
                }
                base.SetHorizontal(x, client);
                rect.width = width;
                clientWidth = client;
            }
        }

        public override void CalcHeight()
        {
            float optionMin = minHeight, optionMax = maxHeight;
            if (allowVerticalScroll)
            {
                minHeight = 0f;
                maxHeight = 0f;
            }
            base.CalcHeight();
            calcMinHeight = minHeight;
            calcMaxHeight = maxHeight;
            if (needsHorizontalScrollbar)
            {
                float bar = horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                minHeight += bar;
                maxHeight += bar;
            }
            if (allowVerticalScroll)
            {
                minHeight = Mathf.Min(minHeight, 32f);
                if (optionMin != 0f)
                    minHeight = optionMin;
                if (optionMax != 0f)
                {
                    maxHeight = optionMax;
                    stretchHeight = 0;
                }
            }
        }

        public override void SetVertical(float y, float height)
        {
            float client = needsHorizontalScrollbar
                               ? height - horizontalScrollbar.fixedHeight - horizontalScrollbar.margin.top
                               : height;
            if (allowVerticalScroll && client < calcMinHeight)
            {
                if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
                {
                    clientWidth = rect.width - verticalScrollbar.fixedWidth - verticalScrollbar.margin.left;
                    if (clientWidth < calcMinWidth)
                        clientWidth = calcMinWidth;
                    float outerWidth = rect.width;
                    SetHorizontal(rect.x, clientWidth);
                    CalcHeight();
                    rect.width = outerWidth;
                }
                float oldMin = minHeight, oldMax = maxHeight;
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
                base.SetVertical(y, calcMinHeight);
                minHeight = oldMin;
                maxHeight = oldMax;
                rect.height = height;
                clientHeight = calcMinHeight;
            }
            else
            {
                if (allowVerticalScroll)
                {
                    minHeight = calcMinHeight;
                    maxHeight = calcMaxHeight;
                }
                base.SetVertical(y, client);
                rect.height = height;
                clientHeight = client;
            }
        }
    }
}
