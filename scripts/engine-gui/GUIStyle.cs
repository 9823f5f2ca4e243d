using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VantleEngine
{
    // The background and text colour of one visual state of a style.
    [Serializable]
    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUIStyleState
    {
        [SerializeField] private Texture2D m_Background;
        [SerializeField] private Color m_TextColor = Color.black;
        [NonSerialized] internal GUIStyle m_SourceStyle;

        public Texture2D background
        {
            get { return m_Background; }
        }

        public Color textColor
        {
            get { return m_TextColor; }
            set
            {
                m_TextColor = value;
                Refresh();
            }
        }

        private void Refresh()
        {
            if (m_SourceStyle != null)
                m_SourceStyle.ApplyToCache();
        }
    }

    // Four edge widths: a background's unscaled border, a content inset, a layout margin or an overflow.
    [Serializable]
    [StructLayout(LayoutKind.Sequential)]
    public sealed class RectOffset
    {
        [SerializeField] private int m_Left;
        [SerializeField] private int m_Right;
        [SerializeField] private int m_Top;
        [SerializeField] private int m_Bottom;
        [NonSerialized] internal GUIStyle m_SourceStyle;

        public RectOffset()
        {
        }

        public int left
        {
            get { return m_Left; }
            set
            {
                m_Left = value;
                Refresh();
            }
        }

        public int right
        {
            get { return m_Right; }
            set
            {
                m_Right = value;
                Refresh();
            }
        }

        public int top
        {
            get { return m_Top; }
            set
            {
                m_Top = value;
                Refresh();
            }
        }

        public int bottom
        {
            get { return m_Bottom; }
            set
            {
                m_Bottom = value;
                Refresh();
            }
        }

        public int horizontal
        {
            get { return m_Left + m_Right; }
        }

        public int vertical
        {
            get { return m_Top + m_Bottom; }
        }

        public Rect Add(Rect rect)
        {
            return new Rect(rect.x - m_Left, rect.y - m_Top, rect.width + m_Left + m_Right,
                            rect.height + m_Top + m_Bottom);
        }

        public Rect Remove(Rect rect)
        {
            return new Rect(rect.x + m_Left, rect.y + m_Top, rect.width - m_Left - m_Right,
                            rect.height - m_Top - m_Bottom);
        }

        public override string ToString()
        {
            return "RectOffset (l:" + m_Left + " r:" + m_Right + " t:" + m_Top + " b:" + m_Bottom + ")";
        }

        private void Refresh()
        {
            if (m_SourceStyle != null)
                m_SourceStyle.ApplyToCache();
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawArguments
    {
        public Texture image;
        public IntPtr target;
        public Rect position;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawWithTextSelectionArguments
    {
        public IntPtr target;
        public Texture image;
        public Rect position;
        public int firstPos;
        public int lastPos;
        public Color cursorColor;
        public Color selectionColor;
    }

    // How a control looks. This object is the master copy; the engine keeps a native copy (the cache) that
    // measures and draws, refreshed from here.
    [Serializable]
    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUIStyle
    {
        [NonSerialized] internal IntPtr m_Ptr;
        [SerializeField] private string m_Name = string.Empty;
        [SerializeField] private GUIStyleState m_Normal = new GUIStyleState();
        [SerializeField] private GUIStyleState m_Hover = new GUIStyleState();
        [SerializeField] private GUIStyleState m_Active = new GUIStyleState();
        [SerializeField] private GUIStyleState m_Focused = new GUIStyleState();
        [SerializeField] private GUIStyleState m_OnNormal = new GUIStyleState();
        [SerializeField] private GUIStyleState m_OnHover = new GUIStyleState();
        [SerializeField] private GUIStyleState m_OnActive = new GUIStyleState();
        [SerializeField] private GUIStyleState m_OnFocused = new GUIStyleState();
        [SerializeField] private RectOffset m_Border = new RectOffset();
        [SerializeField] private RectOffset m_Padding = new RectOffset();
        [SerializeField] private RectOffset m_Margin = new RectOffset();
        [SerializeField] private RectOffset m_Overflow = new RectOffset();
        [SerializeField] private Font m_Font;
        [SerializeField] private int m_ImagePosition;
        [SerializeField] private int m_Alignment;
        [SerializeField] private bool m_WordWrap;
        [SerializeField] private int m_Clipping = 1;
        [SerializeField] private Vector2 m_ContentOffset = Vector2.zero;
        [SerializeField] private Vector2 m_ClipOffset = Vector2.zero;
        [SerializeField] private float m_FixedWidth;
        [SerializeField] private float m_FixedHeight;
        [SerializeField] private int m_FontSize;
        [SerializeField] private int m_FontStyle;
        [SerializeField] private bool m_StretchWidth = true;
        [SerializeField] private bool m_StretchHeight;

        public static bool showKeyboardFocus = true;
        private static GUIStyle s_None;

        public GUIStyle()
        {
            Init();
            m_Normal.m_SourceStyle = this;
            m_Hover.m_SourceStyle = this;
            m_Active.m_SourceStyle = this;
            m_Focused.m_SourceStyle = this;
            m_OnNormal.m_SourceStyle = this;
            m_OnHover.m_SourceStyle = this;
            m_OnActive.m_SourceStyle = this;
            m_OnFocused.m_SourceStyle = this;
            m_Border.m_SourceStyle = this;
            m_Padding.m_SourceStyle = this;
            m_Margin.m_SourceStyle = this;
            m_Overflow.m_SourceStyle = this;
            ApplyToCache();
        }

        ~GUIStyle()
        {
            Cleanup();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_ApplyToCache();

        public static GUIStyle none
        {
            get
            {
                if (s_None == null)
                    s_None = new GUIStyle();
                return s_None;
            }
        }

        public string name
        {
            get { return m_Name; }
            set { m_Name = value; }
        }

        public GUIStyleState normal { get { return m_Normal; } }
        internal GUIStyleState hover { get { return m_Hover; } }
        internal GUIStyleState active { get { return m_Active; } }
        internal GUIStyleState focused { get { return m_Focused; } }
        internal GUIStyleState onNormal { get { return m_OnNormal; } }
        internal GUIStyleState onHover { get { return m_OnHover; } }
        internal GUIStyleState onActive { get { return m_OnActive; } }
        internal GUIStyleState onFocused { get { return m_OnFocused; } }
        internal RectOffset border { get { return m_Border; } }
        public RectOffset margin { get { return m_Margin; } }
        public RectOffset padding { get { return m_Padding; } }
        internal RectOffset overflow { get { return m_Overflow; } }
        public int imagePosition { get { return m_ImagePosition; } }
        internal bool wordWrap { get { return m_WordWrap; } }
        public float fixedWidth { get { return m_FixedWidth; } }
        public float fixedHeight { get { return m_FixedHeight; } }

        public Vector2 contentOffset
        {
            get { return m_ContentOffset; }
            set
            {
                m_ContentOffset = value;
                ApplyToCache();
            }
        }

        public Vector2 clipOffset
        {
            get { return m_ClipOffset; }
            set
            {
                m_ClipOffset = value;
                ApplyToCache();
            }
        }

        public bool stretchWidth
        {
            get { return m_StretchWidth; }
            set
            {
                m_StretchWidth = value;
                ApplyToCache();
            }
        }

        public bool stretchHeight
        {
            get { return m_StretchHeight; }
            set
            {
                m_StretchHeight = value;
                ApplyToCache();
            }
        }

        // Copies this master copy into the engine's cache.
        public void ApplyToCache()
        {
            Internal_ApplyToCache();
        }

        // The script-field reader calls this after it filled the fields.
        private void Apply()
        {
            ApplyToCache();
        }

        public float lineHeight
        {
            get { return Mathf.Round(Internal_GetLineHeight(m_Ptr)); }
        }

        public bool isHeightDependantOnWidth
        {
            get { return m_FixedHeight == 0f && m_WordWrap && m_ImagePosition != 2; }
        }

        public void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, GUIContent.none, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, GUIContent content, bool isHover, bool isActive, bool on,
                         bool hasKeyboardFocus)
        {
            Internal_DrawArguments arguments = new Internal_DrawArguments();
            arguments.image = content.image;
            arguments.target = m_Ptr;
            arguments.position = position;
            Internal_Draw(ref arguments, content.text, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, GUIContent content, int controlID)
        {
            Draw(position, content, controlID, false);
        }

        public void Draw(Rect position, GUIContent content, int controlID, bool on)
        {
            Event e = Event.current;
            bool mouseInside = position.Contains(e.mousePosition) && Internal_AnyTouchesOnScreen();
            bool canHover = mouseInside && GUIClip.enabled;
            bool hover = canHover && (GUIUtility.hotControl == controlID || GUIUtility.hotControl == 0);
            if (canHover)
                GUIUtility.mouseUsed = true;
            bool active = GUIUtility.hotControl == controlID && GUI.enabled && mouseInside;
            bool keyboardFocus = GUIUtility.keyboardControl == controlID && GUI.enabled && showKeyboardFocus;
            Draw(position, content, hover, active, on, keyboardFocus);
        }

        public void DrawCursor(Rect position, GUIContent content, int controlID, int cursorIndex)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            ApplyToCache();
            Color cursorColor = CursorColor();
            INTERNAL_CALL_Internal_DrawCursor(m_Ptr, ref position, content.text, content.image, cursorIndex,
                                              ref cursorColor);
        }

        // The skin's cursor colour while the cursor blinks on, else fully transparent.
        private static Color CursorColor()
        {
            GUISettings settings = GUI.skin.settings;
            float speed = settings.cursorFlashSpeed;
            if (speed == 0f ||
                (Time.realtimeSinceStartup - Internal_GetCursorFlashOffset()) % speed / speed < 0.5f)
                return settings.cursorColor;
            return new Color(0f, 0f, 0f, 0f);
        }

        public void DrawWithTextSelection(Rect position, GUIContent content, int controlID, int firstSelectedCharacter,
                                          int lastSelectedCharacter)
        {
            DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
        }

        public void DrawWithTextSelection(Rect position, GUIContent content, int controlID, int firstSelectedCharacter,
                                          int lastSelectedCharacter, bool drawSelectionAsComposition)
        {
            Internal_DrawWithTextSelectionArguments arguments = new Internal_DrawWithTextSelectionArguments();
            arguments.target = m_Ptr;
            arguments.image = content.image;
            arguments.position = position;
            arguments.firstPos = firstSelectedCharacter;
            arguments.lastPos = lastSelectedCharacter;
            arguments.cursorColor = CursorColor();
            arguments.selectionColor = GUI.skin.settings.selectionColor;
            Event e = Event.current;
            Internal_DrawWithTextSelection(ref arguments, content.text, position.Contains(e.mousePosition),
                                           GUIUtility.hotControl == controlID, false,
                                           GUIUtility.keyboardControl == controlID && showKeyboardFocus,
                                           drawSelectionAsComposition);
        }

        public Vector2 GetCursorPixelPosition(Rect position, GUIContent content, int cursorStringIndex)
        {
            ApplyToCache();
            Vector2 result;
            INTERNAL_CALL_Internal_GetCursorPixelPosition(m_Ptr, ref position, content.text, content.image,
                                                          cursorStringIndex, out result);
            return result;
        }

        public int GetCursorStringIndex(Rect position, GUIContent content, Vector2 cursorPixelPosition)
        {
            ApplyToCache();
            return INTERNAL_CALL_Internal_GetCursorStringIndex(m_Ptr, ref position, content.text, content.image,
                                                               ref cursorPixelPosition);
        }

        public Vector2 CalcSize(GUIContent content)
        {
            Vector2 result;
            Internal_CalcSize(m_Ptr, content.text, content.image, out result);
            return result;
        }

        public float CalcHeight(GUIContent content, float width)
        {
            return Internal_CalcHeight(m_Ptr, content.text, content.image, width);
        }

        public void CalcMinMaxWidth(GUIContent content, out float minWidth, out float maxWidth)
        {
            Internal_CalcMinMaxWidth(m_Ptr, content.text, content.image, out minWidth, out maxWidth);
        }

        public override string ToString()
        {
            return "GUIStyle '" + m_Name + "'";
        }

        public static implicit operator GUIStyle(string str)
        {
            GUISkin skin = GUISkin.current;
            if (skin == null)
            {
                Debug.LogError("Unable to use a named GUIStyle without a current skin. Most likely you need to move your GUIStyle initialization code to OnGUI");
                return GUISkin.error;
            }
            return skin.GetStyle(str);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Draw(ref Internal_DrawArguments arguments, string text, bool isHover,
                                                 bool isActive, bool on, bool hasKeyboardFocus);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_DrawWithTextSelection(ref Internal_DrawWithTextSelectionArguments arguments,
                                                                  string text, bool isHover, bool isActive, bool on,
                                                                  bool hasKeyboardFocus,
                                                                  bool drawSelectionAsComposition);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_DrawCursor(IntPtr target, ref Rect position, string text,
                                                                     Texture image, int pos, ref Color cursorColor);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_GetCursorPixelPosition(IntPtr target, ref Rect position,
                                                                                 string text, Texture image, int pos,
                                                                                 out Vector2 result);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Internal_GetCursorStringIndex(IntPtr target, ref Rect position,
                                                                             string text, Texture image,
                                                                             ref Vector2 cursorPixelPosition);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcSize(IntPtr target, string text, Texture image, out Vector2 result);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_CalcHeight(IntPtr target, string text, Texture image, float width);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcMinMaxWidth(IntPtr target, string text, Texture image,
                                                            out float minWidth, out float maxWidth);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetLineHeight(IntPtr target);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDefaultFont(Font font);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool Internal_AnyTouchesOnScreen();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern float Internal_GetCursorFlashOffset();
    }
}
