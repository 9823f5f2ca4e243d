using System;
using System.Collections;

namespace VantleEngine
{
    // Turns the automatic-layout calls of a GUI pass into a layout tree (layout events) and back into
    // rectangles (every other event), one tree per script and per window.
    public class GUILayoutUtility
    {
        internal sealed class LayoutCache
        {
            internal GUILayoutGroup topLevel = new GUILayoutGroup();
            internal Stack layoutGroups = new Stack();
            internal GUILayoutGroup windows = new GUILayoutGroup();

            internal LayoutCache()
            {
                layoutGroups.Push(topLevel);
            }
        }

        private static readonly Hashtable storedLayouts = new Hashtable();
        private static readonly Hashtable storedWindows = new Hashtable();
        internal static readonly LayoutCache current = new LayoutCache();
        private static readonly Rect kDummyRect = new Rect(0f, 0f, 1f, 1f);
        private static GUIStyle s_SpaceStyle;

        internal static LayoutCache SelectCache(int instanceID, bool isWindow)
        {
            Hashtable table = isWindow ? storedWindows : storedLayouts;
            LayoutCache cache = (LayoutCache)table[instanceID];
            if (cache == null)
            {
                cache = new LayoutCache();
                table[instanceID] = cache;
            }
            current.topLevel = cache.topLevel;
            current.layoutGroups = cache.layoutGroups;
            current.windows = cache.windows;
            return cache;
        }

        internal static void Begin(int instanceID)
        {
            LayoutCache cache = SelectCache(instanceID, false);
            if (Event.current.type == EventType.Layout)
            {
                current.topLevel = cache.topLevel = new GUILayoutGroup();
                current.layoutGroups.Clear();
                current.layoutGroups.Push(current.topLevel);
                current.windows = cache.windows = new GUILayoutGroup();
            }
            else
            {
                current.topLevel = cache.topLevel;
                current.layoutGroups = cache.layoutGroups;
                current.windows = cache.windows;
            }
        }

        internal static void BeginWindow(int windowID, GUIStyle style, GUILayoutOption[] options)
        {
            LayoutCache cache = SelectCache(windowID, true);
            if (Event.current.type == EventType.Layout)
            {
                current.topLevel = cache.topLevel = new GUILayoutGroup();
                current.topLevel.style = style;
                current.topLevel.windowId = windowID;
                if (options != null)
                    current.topLevel.ApplyOptions(options);
                current.layoutGroups.Clear();
                current.layoutGroups.Push(current.topLevel);
                current.windows = cache.windows = new GUILayoutGroup();
            }
            else
            {
                current.topLevel = cache.topLevel;
                current.layoutGroups = cache.layoutGroups;
                current.windows = cache.windows;
            }
        }

        internal static void LayoutOnLayoutEvent()
        {
            if (Event.current.type == EventType.Layout)
                Layout();
        }

        internal static void Layout()
        {
            if (current.topLevel.windowId == -1)
            {
                current.topLevel.CalcWidth();
                current.topLevel.SetHorizontal(0f, Mathf.Min(Screen.width, current.topLevel.maxWidth));
                current.topLevel.CalcHeight();
                current.topLevel.SetVertical(0f, Mathf.Min(Screen.height, current.topLevel.maxHeight));
                LayoutEachChildAlone(current.windows);
            }
            else
            {
                LayoutAlone(current.topLevel);
                LayoutEachChildAlone(current.windows);
            }
        }

        internal static void LayoutEachChildAlone(GUILayoutGroup group)
        {
            foreach (GUILayoutEntry entry in group.entries)
                LayoutAlone((GUILayoutGroup)entry);
            group.ResetCursor();
        }

        private static float ClampToRange(float value, float min, float max)
        {
            if (value < min)
                return min;
            if (value > max)
                return max;
            return value;
        }

        internal static void LayoutAlone(GUILayoutGroup g)
        {
            float minWidth = g.minWidth, maxWidth = g.maxWidth;
            g.CalcWidth();
            g.SetHorizontal(g.rect.x, ClampToRange(g.maxWidth, minWidth, maxWidth));
            float minHeight = g.minHeight, maxHeight = g.maxHeight;
            g.CalcHeight();
            g.SetVertical(g.rect.y, ClampToRange(g.maxHeight, minHeight, maxHeight));
        }

        internal static GUILayoutGroup CreateGroupOfType(Type layoutType)
        {
            if (!typeof(GUILayoutGroup).IsAssignableFrom(layoutType))
                throw new ArgumentException("A layout group must be of a type derived from GUILayoutGroup");
            return (GUILayoutGroup)Activator.CreateInstance(layoutType, true);
        }

        internal static GUILayoutGroup BeginLayoutGroup(GUIStyle style, GUILayoutOption[] options, Type layoutType)
        {
            GUILayoutGroup g;
            EventType type = Event.current.type;
            if (type == EventType.Layout || type == EventType.Used)
            {
                g = CreateGroupOfType(layoutType);
                g.style = style;
                if (options != null)
                    g.ApplyOptions(options);
                current.topLevel.Add(g);
            }
            else
            {
                g = current.topLevel.GetNext() as GUILayoutGroup;
                if (g == null)
                    throw new ArgumentException(
                        "GUILayout: Mismatched LayoutGroup." + Event.current.type);
                g.ResetCursor();
            }
            current.layoutGroups.Push(g);
            current.topLevel = g;
            return g;
        }

        internal static void EndLayoutGroup(string name)
        {
            current.layoutGroups.Pop();
            current.topLevel = (GUILayoutGroup)current.layoutGroups.Peek();
        }

        public static Rect GetRect(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            return DoGetRect(content, style, options);
        }

        public static Rect GetRect(float width, float height, GUIStyle style, params GUILayoutOption[] options)
        {
            return DoGetRect(width, width, height, height, style, options);
        }

        private static Rect DoGetRect(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            GUIUtility.CheckOnGUI();
            switch (Event.current.type)
            {
            case EventType.Layout:
                if (style.isHeightDependantOnWidth)
                    current.topLevel.Add(new GUIWordWrapSizer(style, content, options));
                else
                {
                    Vector2 size = style.CalcSize(content);
                    current.topLevel.Add(new GUILayoutEntry(size.x, size.x, size.y, size.y, style, options));
                }
                return kDummyRect;
            case EventType.Used:
                return kDummyRect;
            default:
                return current.topLevel.GetNext().rect;
            }
        }

        private static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                                      GUILayoutOption[] options)
        {
            switch (Event.current.type)
            {
            case EventType.Layout:
                current.topLevel.Add(new GUILayoutEntry(minWidth, maxWidth, minHeight, maxHeight, style, options));
                return kDummyRect;
            case EventType.Used:
                return kDummyRect;
            default:
                return current.topLevel.GetNext().rect;
            }
        }

        internal static GUIStyle spaceStyle
        {
            get
            {
                if (s_SpaceStyle == null)
                    s_SpaceStyle = new GUIStyle();
                s_SpaceStyle.stretchWidth = false;
                return s_SpaceStyle;
            }
        }
    }
}
