namespace VantleEngine
{
    // Groups (a moved and clipped origin) and scroll views (a group over larger contents, with scrollbars).
    public partial class GUI
    {
        // What a scroll view keeps between passes.
        internal sealed class ScrollViewState
        {
            public Rect position;
            public Rect visibleRect;
            public Vector2 scrollPosition;
            public bool apply;
            public bool hasScrollTo;
            public Rect scrollTo;

            // Scrolls so that the rectangle comes into view; the next pass of the view applies it.
            internal void ScrollTo(Rect position)
            {
                hasScrollTo = true;
                scrollTo = position;
                Rect visible = new Rect(visibleRect.x + scrollPosition.x, visibleRect.y + scrollPosition.y,
                                        visibleRect.width, visibleRect.height);
                if (position.xMax > visible.xMax)
                    scrollPosition.x += position.xMax - visible.xMax;
                if (position.xMin < visible.xMin)
                    scrollPosition.x -= visible.xMin - position.xMin;
                if (position.yMax > visible.yMax)
                    scrollPosition.y += position.yMax - visible.yMax;
                if (position.yMin < visible.yMin)
                    scrollPosition.y -= visible.yMin - position.yMin;
                apply = true;
                hasScrollTo = false;
            }
        }

        public static void BeginGroup(Rect position) { BeginGroup(position, GUIContent.none, GUIStyle.none); }
        public static void BeginGroup(Rect position, string text) { BeginGroup(position, GUIContent.Temp(text), GUIStyle.none); }
        public static void BeginGroup(Rect position, Texture image) { BeginGroup(position, GUIContent.Temp(image), GUIStyle.none); }
        public static void BeginGroup(Rect position, GUIContent content) { BeginGroup(position, content, GUIStyle.none); }
        public static void BeginGroup(Rect position, GUIStyle style) { BeginGroup(position, GUIContent.none, style); }
        public static void BeginGroup(Rect position, string text, GUIStyle style) { BeginGroup(position, GUIContent.Temp(text), style); }
        public static void BeginGroup(Rect position, Texture image, GUIStyle style) { BeginGroup(position, GUIContent.Temp(image), style); }

        public static void BeginGroup(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_BeginGroupHint, FocusType.Passive);
            if (!ReferenceEquals(content, GUIContent.none) || !ReferenceEquals(style, GUIStyle.none))
            {
                Event e = Event.current;
                if (e.type == EventType.Repaint)
                    style.Draw(position, content, id);
                else if (position.Contains(e.mousePosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position);
        }

        public static void EndGroup()
        {
            GUIClip.Pop();
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            GUIUtility.CheckOnGUI();
            return DoBeginScrollView(position, scrollPosition, viewRect, false, false, s_Skin.horizontalScrollbar,
                                     s_Skin.verticalScrollbar, s_Skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical)
        {
            GUIUtility.CheckOnGUI();
            return DoBeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                     s_Skin.horizontalScrollbar, s_Skin.verticalScrollbar, s_Skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            GUIUtility.CheckOnGUI();
            return DoBeginScrollView(position, scrollPosition, viewRect, false, false, horizontalScrollbar,
                                     verticalScrollbar, s_Skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return DoBeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                     horizontalScrollbar, verticalScrollbar, null);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                              GUIStyle background)
        {
            return DoBeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                     horizontalScrollbar, verticalScrollbar, background);
        }

        internal static Vector2 DoBeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                                  bool alwaysShowHorizontal, bool alwaysShowVertical,
                                                  GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                                  GUIStyle background)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_ScrollViewHint, FocusType.Passive);
            ScrollViewState state = (ScrollViewState)GUIUtility.GetStateObject(typeof(ScrollViewState), id);
            if (state.apply)
            {
                scrollPosition = state.scrollPosition;
                state.apply = false;
            }
            state.position = position;
            state.scrollPosition = scrollPosition;
            state.visibleRect = viewRect;
            state.visibleRect.width = position.width - verticalScrollbar.fixedWidth + verticalScrollbar.margin.left;
            state.visibleRect.height =
                position.height - horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
            s_ScrollViewStates.Push(state);
            Rect clipRect = new Rect(position);
            Event e = Event.current;
            switch (e.type)
            {
            case EventType.Layout:
                TakeScrollbarIDs();
                TakeScrollbarIDs();
                break;
            case EventType.Used:
                break;
            default:
                bool needsHorizontal = alwaysShowHorizontal, needsVertical = alwaysShowVertical;
                float horizontalHeight = horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                float verticalWidth = verticalScrollbar.fixedWidth + verticalScrollbar.margin.left;
                if (needsHorizontal || viewRect.width > clipRect.width)
                {
                    clipRect.height -= horizontalHeight;
                    needsHorizontal = true;
                }
                if (needsVertical || viewRect.height > clipRect.height)
                {
                    clipRect.width -= verticalWidth;
                    needsVertical = true;
                    if (!needsHorizontal && viewRect.width > clipRect.width)
                    {
                        clipRect.height -= horizontalHeight;
                        needsHorizontal = true;
                    }
                }
                // A view made without a background draws none.
                if (e.type == EventType.Repaint && background != null && !ReferenceEquals(background, GUIStyle.none))
                    background.Draw(position, position.Contains(e.mousePosition), false,
                                    needsHorizontal && needsVertical, false);
                if (needsHorizontal && !ReferenceEquals(horizontalScrollbar, GUIStyle.none))
                    scrollPosition.x =
                        HorizontalScrollbar(new Rect(position.x, position.yMax - horizontalScrollbar.fixedHeight,
                                                     clipRect.width, horizontalScrollbar.fixedHeight),
                                            scrollPosition.x, clipRect.width, 0f, viewRect.width, horizontalScrollbar);
                else
                {
                    TakeScrollbarIDs();
                    scrollPosition.x = 0f;
                }
                if (needsVertical)
                    scrollPosition.y =
                        VerticalScrollbar(new Rect(clipRect.xMax + verticalScrollbar.margin.left, clipRect.y,
                                                   verticalScrollbar.fixedWidth, clipRect.height),
                                          scrollPosition.y, clipRect.height, 0f, viewRect.height, verticalScrollbar);
                else
                {
                    TakeScrollbarIDs();
                    scrollPosition.y = 0f;
                }
                break;
            }
            GUIClip.Push(clipRect, new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x),
                                               Mathf.Round(-scrollPosition.y - viewRect.y)));
            return scrollPosition;
        }

        // The IDs a scrollbar takes, for passes where it is not there.
        private static void TakeScrollbarIDs()
        {
            GUIUtility.GetControlID(s_SliderHint, FocusType.Passive);
            GUIUtility.GetControlID(s_RepeatButtonHint, FocusType.Passive);
            GUIUtility.GetControlID(s_RepeatButtonHint, FocusType.Passive);
        }

        public static void EndScrollView()
        {
            EndScrollView(true);
        }

        public static void EndScrollView(bool handleScrollWheel)
        {
            ScrollViewState state = GetTopScrollView();
            GUIUtility.CheckOnGUI();
            if (state == null)
            {
                Debug.LogError("GUI.EndScrollView without an open scroll view");
                return;
            }
            GUIClip.Pop();
            s_ScrollViewStates.Pop();
            Event e = Event.current;
            if (handleScrollWheel && e.type == EventType.ScrollWheel && state.position.Contains(e.mousePosition))
            {
                state.scrollPosition.x += e.delta.x * 20f;
                state.scrollPosition.y += e.delta.y * 20f;
                state.apply = true;
                e.Use();
            }
        }

        // Scrolls the innermost open scroll view so that the rectangle comes into view.
        public static void ScrollTo(Rect position)
        {
            ScrollViewState topmost = GetTopScrollView();
            if (topmost != null)
                topmost.ScrollTo(GUIClip.Unclip(position));
        }

        internal static ScrollViewState GetTopScrollView()
        {
            return s_ScrollViewStates.Count > 0 ? (ScrollViewState)s_ScrollViewStates.Peek() : null;
        }
    }
}
