using System;
using System.Collections;

namespace VantleEngine
{
    // Immediate-mode windows: registered by scripts during their passes, laid out, painted and given input
    // in their own turn.
    public partial class GUI
    {
        public delegate void WindowFunction(int id);

        private static _WindowList s_InGameWindows;

        internal sealed class _Window
        {
            internal GUIStyle style;
            internal GUIContent title = new GUIContent();
            internal WindowFunction func;
            internal GUISkin skin;
            internal Rect rect;
            internal int depth;
            internal float opacity;
            internal int id;
            internal bool used;
            internal bool moved;
            internal bool forceRect;
            internal Color color;
            internal Color backgroundColor;
            internal Color contentColor;
            internal Matrix4x4 matrix;
            internal int hint;
            internal bool enabled;

            internal static _Window s_CurrentWindow;

            internal _Window(int id)
            {
                this.id = id;
                hint = ("Window" + id).GetHashCode();
                depth = _WindowList.instance.windows.Count;
            }

            internal void Do()
            {
                GUIUtility.GetControlID(hint, FocusType.Passive);
                s_CurrentWindow = this;
                try
                {
                    GUIClip.Push(rect);
                    GUIStyle.showKeyboardFocus = focusedWindow == id;
                    func(id);
                }
                finally
                {
                    GUIStyle.showKeyboardFocus = true;
                    Event e = Event.current;
                    GUIClip.Pop(e, (int)e.type);
                    s_CurrentWindow = null;
                }
            }

            internal void SetupGUIValues()
            {
                GUI.color = color;
                GUI.backgroundColor = backgroundColor;
                GUI.contentColor = contentColor;
                GUI.matrix = matrix;
                GUI.skin = skin;
                GUI.enabled = enabled;
            }

            internal int CompareTo(_Window other)
            {
                return depth - other.depth;
            }
        }

        internal sealed class _WindowList
        {
            internal Hashtable windows = new Hashtable();

            internal static _WindowList instance = new _WindowList();
            internal static Hashtable s_EditorWindows;

            internal static _Window Get(int id)
            {
                _Window w = (_Window)instance.windows[id];
                if (w == null)
                    Debug.LogError("No window with the ID " + id + " is registered");
                return w;
            }
        }

        private sealed class WindowDepthComparer : IComparer
        {
            internal static readonly WindowDepthComparer instance = new WindowDepthComparer();

            public int Compare(object a, object b)
            {
                return ((_Window)a).CompareTo((_Window)b);
            }
        }

        internal sealed class WindowDragState
        {
            internal Vector2 dragStartPos = Vector2.zero;
            internal Rect dragStartRect = new Rect(0f, 0f, 0f, 0f);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text)
        {
            return DoWindow(id, clientRect, func, GUIContent.Temp(text), skin.window, true);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image)
        {
            return DoWindow(id, clientRect, func, GUIContent.Temp(image), skin.window, true);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent content)
        {
            return DoWindow(id, clientRect, func, content, skin.window, true);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, GUIContent.Temp(text), style, true);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, GUIContent.Temp(image), style, true);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, title, style, true);
        }

        internal static Rect DoWindow(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style,
                                      bool forceRectOnLayout)
        {
            GUIUtility.CheckOnGUI();
            _Window w = (_Window)_WindowList.instance.windows[id];
            if (w == null)
            {
                w = new _Window(id);
                _WindowList.instance.windows[id] = w;
                s_LayersChanged = true;
            }
            if (!w.moved)
                w.rect = clientRect;
            w.moved = false;
            w.opacity = 1f;
            w.style = style;
            w.title.text = title.text;
            w.title.image = title.image;
            w.title.tooltip = title.tooltip;
            w.func = func;
            w.used = true;
            w.enabled = enabled;
            w.color = color;
            w.backgroundColor = backgroundColor;
            w.matrix = matrix;
            w.skin = skin;
            w.contentColor = contentColor;
            w.forceRect = forceRectOnLayout;
            return w.rect;
        }

        private static ArrayList GetSortedWindows()
        {
            ArrayList list = new ArrayList(_WindowList.instance.windows.Values);
            list.Sort(WindowDepthComparer.instance);
            return list;
        }

        private static _Window FindWindowUnderMouse()
        {
            Event e = Event.current;
            foreach (_Window w in GetSortedWindows())
            {
                matrix = w.matrix;
                if (w.rect.Contains(e.mousePosition))
                    return w;
            }
            return null;
        }

        public static void DragWindow()
        {
            DragWindow(new Rect(0f, 0f, 10000f, 10000f));
        }

        public static void DragWindow(Rect position)
        {
            GUIUtility.CheckOnGUI();
            _Window w = _Window.s_CurrentWindow;
            if (w == null)
            {
                Debug.LogError("Dragging window when not inside a window function");
                return;
            }
            int id = GUIUtility.GetControlID(0, FocusType.Passive);
            WindowDragState state = (WindowDragState)GUIUtility.GetStateObject(typeof(WindowDragState), id + 100);
            Event e = Event.current;
            switch (e.GetTypeForControl(id))
            {
            case EventType.MouseDown:
                if (position.Contains(e.mousePosition) && GUIUtility.hotControl == 0)
                {
                    GUIUtility.hotControl = id;
                    e.Use();
                    state.dragStartPos = GUIClip.GetAbsoluteMousePosition() -
                                         (Vector2)w.matrix.MultiplyPoint(new Vector3(w.rect.x, w.rect.y, 0f));
                    state.dragStartRect = w.rect;
                }
                break;
            case EventType.MouseUp:
                if (GUIUtility.hotControl == id)
                {
                    GUIUtility.hotControl = 0;
                    e.Use();
                }
                break;
            case EventType.MouseDrag:
                if (GUIUtility.hotControl == id)
                {
                    Vector2 d = GUIClip.GetAbsoluteMousePosition() - state.dragStartPos;
                    Vector3 p = w.matrix.inverse.MultiplyPoint(new Vector3(d.x, d.y, 0f));
                    w.rect = new Rect(p.x, p.y, state.dragStartRect.width, state.dragStartRect.height);
                    w.moved = true;
                    e.Use();
                }
                break;
            }
        }

        public static void FocusWindow(int windowID)
        {
            GUIUtility.CheckOnGUI();
            focusedWindow = windowID;
        }

        public static void UnfocusWindow()
        {
            GUIUtility.CheckOnGUI();
            focusedWindow = -1;
        }

        public static void BringWindowToFront(int windowID)
        {
            GUIUtility.CheckOnGUI();
            _Window w = _WindowList.Get(windowID);
            if (w == null)
                return;
            int least = 0;
            foreach (_Window other in _WindowList.instance.windows.Values)
                if (other.depth < least)
                    least = other.depth;
            w.depth = least - 1;
            s_LayersChanged = true;
        }

        public static void BringWindowToBack(int windowID)
        {
            GUIUtility.CheckOnGUI();
            _Window w = _WindowList.Get(windowID);
            if (w == null)
                return;
            int most = 0;
            foreach (_Window other in _WindowList.instance.windows.Values)
                if (other.depth > most)
                    most = other.depth;
            w.depth = most + 1;
            s_LayersChanged = true;
        }

        // The engine's windows turn: the event goes to the window under the pointer or to the focused one.
        internal static void BeginWindows(int skinMode, IDList idList, int editorWindowInstanceID)
        {
            GUILayoutGroup oldTopLevel = GUILayoutUtility.current.topLevel;
            Stack oldGroups = GUILayoutUtility.current.layoutGroups;
            GUILayoutGroup oldWindows = GUILayoutUtility.current.windows;
            try
            {
                SelectWindowList(editorWindowInstanceID);
                Matrix4x4 oldMatrix = matrix;
                try
                {
                    Event e = Event.current;
                    _Window target = null;
                    switch (e.rawType)
                    {
                    case EventType.MouseDown:
                    {
                        focusedWindow = -1;
                        bool found = false;
                        foreach (_Window w in GetSortedWindows())
                        {
                            matrix = w.matrix;
                            if (w.rect.Contains(e.mousePosition))
                            {
                                focusedWindow = w.id;
                                w.depth = -1;
                                found = true;
                                target = w;
                                break;
                            }
                        }
                        if (found || s_LayersChanged)
                        {
                            int d = 0;
                            foreach (_Window w in GetSortedWindows())
                                w.depth = d++;
                            s_LayersChanged = false;
                        }
                        break;
                    }
                    case EventType.MouseUp:
                    case EventType.MouseDrag:
                        target = GUIUtility.hotControl == 0 ? FindWindowUnderMouse()
                                                            : (_Window)_WindowList.instance.windows[focusedWindow];
                        break;
                    case EventType.Layout:
                        foreach (_Window w in _WindowList.instance.windows.Values)
                            w.used = false;
                        break;
                    case EventType.Repaint:
                        return;
                    case EventType.Reserved9:
                    case EventType.Reserved10:
                    case EventType.Reserved15:
                        target = FindWindowUnderMouse();
                        break;
                    default:
                        target = (_Window)_WindowList.instance.windows[focusedWindow];
                        break;
                    }
                    if (target == null)
                        return;
                    target.SetupGUIValues();
                    IDList remembered = GUIUtility.currentIDList;
                    bool layout = e.rawType == EventType.Layout;
                    GUIUtility.BeginIDList(idList, target.id, true, layout, true);
                    target.Do();
                    GUIUtility.BeginIDList(remembered, 0, false, layout, false);
                    GUIUtility.SetDidGUIWindowsEatLastEvent(true);
                }
                finally
                {
                    matrix = oldMatrix;
                }
            }
            finally
            {
                GUILayoutUtility.current.topLevel = oldTopLevel;
                GUILayoutUtility.current.layoutGroups = oldGroups;
                GUILayoutUtility.current.windows = oldWindows;
            }
        }

        private static void SelectWindowList(int editorWindowInstanceID)
        {
            if (editorWindowInstanceID == 0)
            {
                if (s_InGameWindows == null)
                    s_InGameWindows = new _WindowList();
                _WindowList.instance = s_InGameWindows;
                return;
            }
            if (_WindowList.s_EditorWindows == null)
                _WindowList.s_EditorWindows = new Hashtable();
            _WindowList list = (_WindowList)_WindowList.s_EditorWindows[editorWindowInstanceID];
            if (list == null)
            {
                list = new _WindowList();
                _WindowList.s_EditorWindows[editorWindowInstanceID] = list;
            }
            _WindowList.instance = list;
        }

        internal static void EndWindows(IDList idList)
        {
            DoWindows(idList);
        }

        // Lays out or paints the registered windows.
        internal static void DoWindows(IDList idList)
        {
            GUILayoutGroup oldTopLevel = GUILayoutUtility.current.topLevel;
            Stack oldGroups = GUILayoutUtility.current.layoutGroups;
            GUILayoutGroup oldWindows = GUILayoutUtility.current.windows;
            try
            {
                ResetState();
                Event e = Event.current;
                if (e.rawType == EventType.Layout)
                {
                    Hashtable kept = new Hashtable();
                    IDList remembered = GUIUtility.currentIDList;
                    foreach (_Window w in new ArrayList(_WindowList.instance.windows.Values))
                    {
                        if (!w.used)
                            continue;
                        GUILayoutOption[] options =
                            w.forceRect ? new GUILayoutOption[] {GUILayout.Width(w.rect.width), GUILayout.Height(w.rect.height)}
                                        : null;
                        GUILayoutUtility.BeginWindow(w.id, w.style, options);
                        w.SetupGUIValues();
                        GUIUtility.BeginIDList(idList, w.id, true, true, true);
                        w.Do();
                        GUILayoutUtility.Layout();
                        kept[w.id] = w;
                    }
                    GUIUtility.BeginIDList(remembered, 0, false, true, false);
                    _WindowList.instance.windows = kept;
                }
                else if (e.rawType == EventType.Repaint)
                {
                    ArrayList sorted = GetSortedWindows();
                    sorted.Reverse();
                    IDList remembered = GUIUtility.currentIDList;
                    foreach (_Window w in sorted)
                    {
                        w.SetupGUIValues();
                        bool inside = w.rect.Contains(e.mousePosition);
                        if (w.style != GUIStyle.none)
                            w.style.Draw(w.rect, w.title, inside, false, focusedWindow == w.id, false);
                        if (inside)
                            GUIUtility.mouseUsed = true;
                        GUIUtility.BeginIDList(idList, w.id, true, false, true);
                        w.Do();
                    }
                    GUIUtility.BeginIDList(remembered, 0, false, false, false);
                }
            }
            finally
            {
                GUILayoutUtility.current.topLevel = oldTopLevel;
                GUILayoutUtility.current.layoutGroups = oldGroups;
                GUILayoutUtility.current.windows = oldWindows;
            }
        }
    }
}
