namespace VantleEngine
{
    // Toolbars and selection grids: rows of buttons of which one is selected.
    public partial class GUI
    {
        public static int Toolbar(Rect position, int selected, string[] texts) { return Toolbar(position, selected, GUIContent.Temp(texts), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, Texture[] images) { return Toolbar(position, selected, GUIContent.Temp(images), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, GUIContent[] contents) { return Toolbar(position, selected, contents, s_Skin.button); }
        public static int Toolbar(Rect position, int selected, string[] texts, GUIStyle style) { return Toolbar(position, selected, GUIContent.Temp(texts), style); }
        public static int Toolbar(Rect position, int selected, Texture[] images, GUIStyle style) { return Toolbar(position, selected, GUIContent.Temp(images), style); }

        public static int Toolbar(Rect position, int selected, GUIContent[] contents, GUIStyle style)
        {
            GUIStyle first, middle, last;
            FindStyles(ref style, out first, out middle, out last, "left", "mid", "right");
            return DoButtonGrid(position, selected, contents, contents.Length, style, first, middle, last);
        }

        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount) { return SelectionGrid(position, selected, GUIContent.Temp(texts), xCount, null); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount) { return SelectionGrid(position, selected, GUIContent.Temp(images), xCount, null); }
        public static int SelectionGrid(Rect position, int selected, GUIContent[] content, int xCount) { return SelectionGrid(position, selected, content, xCount, null); }
        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount, GUIStyle style) { return SelectionGrid(position, selected, GUIContent.Temp(texts), xCount, style); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount, GUIStyle style) { return SelectionGrid(position, selected, GUIContent.Temp(images), xCount, style); }

        public static int SelectionGrid(Rect position, int selected, GUIContent[] contents, int xCount, GUIStyle style)
        {
            if (style == null)
                style = skin.button;
            return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
        }

        // The styles of a toolbar's first, middle and last buttons: the skin's styles named by the style's
        // name and a suffix, falling back to the style itself.
        internal static void FindStyles(ref GUIStyle style, out GUIStyle firstStyle, out GUIStyle midStyle,
                                        out GUIStyle lastStyle, string first, string mid, string last)
        {
            if (style == null)
                style = skin.button;
            string baseName = style.name;
            GUISkin current = skin;
            midStyle = current.FindStyle(baseName + mid) ?? style;
            firstStyle = current.FindStyle(baseName + first) ?? midStyle;
            lastStyle = current.FindStyle(baseName + last) ?? midStyle;
        }

        internal static int DoButtonGrid(Rect position, int selected, GUIContent[] contents, int xCount,
                                         GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle)
        {
            GUIUtility.CheckOnGUI();
            int count = contents.Length;
            if (count == 0)
                return selected;
            int id = GUIUtility.GetControlID(s_ButtonGridHint, FocusType.Native, position);
            int rows = count / xCount;
            if (count % xCount != 0)
                rows++;
            float horizontalSpacing = CalcTotalHorizSpacing(xCount, style, firstStyle, midStyle, lastStyle);
            float verticalSpacing = Mathf.Max(style.margin.top, style.margin.bottom) * (rows - 1);
            float elemWidth = (position.width - horizontalSpacing) / xCount;
            float elemHeight = (position.height - verticalSpacing) / rows;
            if (style.fixedWidth != 0f)
                elemWidth = style.fixedWidth;
            if (style.fixedHeight != 0f)
                elemHeight = style.fixedHeight;
            Event e = Event.current;
            Rect[] rects;
            switch (e.GetTypeForControl(id))
            {
            case EventType.MouseDown:
                if (position.Contains(e.mousePosition))
                {
                    rects = CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle,
                                           midStyle, lastStyle, false);
                    if (GetButtonGridMouseSelection(rects, e.mousePosition, true) != -1)
                    {
                        GUIUtility.hotControl = id;
                        e.Use();
                    }
                }
                return selected;
            case EventType.MouseDrag:
                if (GUIUtility.hotControl == id)
                    e.Use();
                return selected;
            case EventType.MouseUp:
                if (GUIUtility.hotControl != id)
                    return selected;
                GUIUtility.hotControl = 0;
                e.Use();
                rects = CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle,
                                       lastStyle, false);
                // A release too far from every button selects none of them (-1).
                changed = true;
                return GetButtonGridMouseSelection(rects, e.mousePosition, true);
            case EventType.Repaint:
                DrawButtonGrid(position, id, selected, contents, xCount, elemWidth, elemHeight, style, firstStyle,
                               midStyle, lastStyle);
                return selected;
            default:
                return selected;
            }
        }

        private static void DrawButtonGrid(Rect position, int id, int selected, GUIContent[] contents, int xCount,
                                           float elemWidth, float elemHeight, GUIStyle style, GUIStyle firstStyle,
                                           GUIStyle midStyle, GUIStyle lastStyle)
        {
            int count = contents.Length;
            GUIClip.Push(position);
            Rect local = new Rect(0f, 0f, position.width, position.height);
            Rect[] rects = CalcMouseRects(local, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle,
                                          lastStyle, false);
            Event e = Event.current;
            bool isHot = GUIUtility.hotControl == id;
            int over = GetButtonGridMouseSelection(rects, e.mousePosition, isHot);
            GUIUtility.mouseUsed = GUIUtility.mouseUsed || local.Contains(e.mousePosition);
            bool hoverAllowed = (GUIClip.enabled || isHot) && (isHot || GUIUtility.hotControl == 0);
            GUIStyle selectedStyle = null;
            for (int i = 0; i < count; i++)
            {
                GUIStyle buttonStyle = count == 1 ? style : i == 0 ? firstStyle : i == count - 1 ? lastStyle : midStyle;
                if (i == selected)
                {
                    selectedStyle = buttonStyle;
                    continue;
                }
                buttonStyle.Draw(rects[i], contents[i], i == over && hoverAllowed, isHot && enabled, false, false);
            }
            if (selected >= 0 && selected < count)
                selectedStyle.Draw(rects[selected], contents[selected], selected == over && hoverAllowed,
                                   isHot || (selected == over && GUIUtility.hotControl == 0), true, false);
            GUIClip.Pop();
        }

        // The width the gaps between xCount buttons take: each gap the larger of its two adjoining margins.
        internal static int CalcTotalHorizSpacing(int xCount, GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle,
                                                  GUIStyle lastStyle)
        {
            if (xCount < 2)
                return 0;
            if (xCount == 2)
                return Mathf.Max(firstStyle.margin.right, lastStyle.margin.left);
            int internalSpace = Mathf.Max(midStyle.margin.left, midStyle.margin.right);
            return Mathf.Max(firstStyle.margin.right, midStyle.margin.left) +
                   Mathf.Max(midStyle.margin.right, lastStyle.margin.left) + internalSpace * (xCount - 3);
        }

        // The rectangles of count buttons in rows of xCount, neighbours sharing pixel edges.
        internal static Rect[] CalcMouseRects(Rect position, int count, int xCount, float elemWidth, float elemHeight,
                                              GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle,
                                              GUIStyle lastStyle, bool addBorders)
        {
            Rect[] rects = new Rect[count];
            float x = position.xMin, y = position.yMin;
            int column = 0;
            GUIStyle current = count > 1 ? firstStyle : style;
            for (int i = 0; i < count; i++)
            {
                Rect r = new Rect(x, y, elemWidth, elemHeight);
                if (addBorders)
                    r = current.margin.Add(r);
                float left = Mathf.Round(r.x);
                r.width = Mathf.Round(r.x + r.width) - left;
                r.x = left;
                rects[i] = r;
                GUIStyle next = i == count - 2 ? lastStyle : midStyle;
                x += elemWidth + Mathf.Max(current.margin.right, next.margin.left);
                current = next;
                if (++column >= xCount)
                {
                    column = 0;
                    x = position.xMin;
                    y += elemHeight + Mathf.Max(style.margin.top, style.margin.bottom);
                }
            }
            return rects;
        }

        // The button containing the point; with nearest, else the closest one within the search limit.
        internal static int GetButtonGridMouseSelection(Rect[] buttonRects, Vector2 mousePos, bool findNearest)
        {
            for (int i = 0; i < buttonRects.Length; i++)
                if (buttonRects[i].Contains(mousePos))
                    return i;
            if (!findNearest)
                return -1;
            float best = 10000000f;
            int bestIndex = -1;
            for (int i = 0; i < buttonRects.Length; i++)
            {
                Rect r = buttonRects[i];
                Vector2 closest = new Vector2(Mathf.Clamp(mousePos.x, r.xMin, r.xMax),
                                              Mathf.Clamp(mousePos.y, r.yMin, r.yMax));
                float distance = (mousePos - closest).sqrMagnitude;
                if (distance < best)
                {
                    bestIndex = i;
                    best = distance;
                }
            }
            return bestIndex;
        }
    }
}
