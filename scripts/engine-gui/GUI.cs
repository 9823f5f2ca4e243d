using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public enum ScaleMode
    {
        StretchToFill = 0,
        ScaleAndCrop = 1,
        ScaleToFit = 2,
    }

    // The immediate-mode controls scripts call from OnGUI, and the GUI's static state.
    public partial class GUI
    {
        internal static float scrollStepSize = 10f;
        internal static int s_ScrollControlId;
        internal static int hotTextField = -1;
        private static bool s_Changed;
        private static Color s_Color = Color.white;
        private static Color s_BackgroundColor = Color.white;
        private static Color s_ContentColor = Color.white;
        private static bool s_Enabled = true;
        private static string s_AssignedTooltip = string.Empty;
        private static string s_PassTooltip = string.Empty;
        private static string s_CurrentTooltip = string.Empty;
        private static readonly int s_BoxHint = "Box".GetHashCode();
        private static readonly int s_ButtonHint = "Button".GetHashCode();
        private static readonly int s_RepeatButtonHint = "repeatButton".GetHashCode();
        private static readonly int s_ToggleHint = "Toggle".GetHashCode();
        internal static readonly int s_ButtonGridHint = "ButtonGrid".GetHashCode();
        internal static readonly int s_SliderHint = "Slider".GetHashCode();
        internal static readonly int s_BeginGroupHint = "BeginGroup".GetHashCode();
        internal static readonly int s_ScrollViewHint = "scrollView".GetHashCode();
        internal static readonly Stack s_ScrollViewStates = new Stack();
        internal static int focusedWindow = -1;
        internal static bool s_LayersChanged;
        private static DateTime s_NextScrollStepTime = SystemClock.now;

        private static GUISkin s_Skin;
        private static Rect s_ToolTipRect;
        internal static int scrollTroughSide;

        // State ----------------------------------------------------------------------------------------

        public static GUISkin skin
        {
            get
            {
                GUIUtility.CheckOnGUI();
                return s_Skin;
            }
            set
            {
                GUIUtility.CheckOnGUI();
                if (!value)
                    value = GUIUtility.GetDefaultSkin();
                s_Skin = value;
                if (value)
                    value.MakeCurrent();
            }
        }

        public static Color color
        {
            get { return s_Color; }
            set
            {
                s_Color = value;
                UpdateColors();
            }
        }

        public static Color backgroundColor
        {
            get { return s_BackgroundColor; }
            set
            {
                s_BackgroundColor = value;
                UpdateColors();
            }
        }

        public static Color contentColor
        {
            get { return s_ContentColor; }
            set
            {
                s_ContentColor = value;
                UpdateColors();
            }
        }

        public static bool enabled
        {
            get { return s_Enabled; }
            set
            {
                s_Enabled = value;
                Internal_SetEnabled(value);
            }
        }

        public static bool changed
        {
            get { return s_Changed; }
            set { s_Changed = value; }
        }

        public static extern int depth
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static Matrix4x4 matrix
        {
            get { return GUIClip.GetMatrix(); }
            set
            {
                Event e = Event.current;
                GUIClip.Internal_SetMatrix(e, (int)e.type, value);
            }
        }

        public static string tooltip
        {
            get
            {
                if (s_CurrentTooltip != string.Empty)
                    return s_CurrentTooltip;
                if (s_AssignedTooltip != string.Empty)
                    return s_AssignedTooltip;
                return s_PassTooltip;
            }
            set
            {
                s_PassTooltip = value;
                s_AssignedTooltip = value;
                s_CurrentTooltip = value;
            }
        }

        internal static string currentTooltip
        {
            get { return s_CurrentTooltip; }
        }

        internal static Rect tooltipRect
        {
            get { return s_ToolTipRect; }
            set { s_ToolTipRect = value; }
        }

        internal static DateTime nextScrollStepTime
        {
            get { return s_NextScrollStepTime; }
            set { s_NextScrollStepTime = value; }
        }

        internal static extern Material blendMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static extern Material blitMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static extern bool usePageScrollbars
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static void ResetState()
        {
            s_Color = Color.white;
            s_BackgroundColor = Color.white;
            s_ContentColor = Color.white;
            enabled = true;
            s_AssignedTooltip = string.Empty;
            s_CurrentTooltip = string.Empty;
            UpdateColors();
        }

        private static void UpdateColors()
        {
            INTERNAL_CALL_Internal_UpdateColors(ref s_Color, ref s_BackgroundColor, ref s_ContentColor);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_UpdateColors(ref Color color, ref Color backgroundColor,
                                                                       ref Color contentColor);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetEnabled(bool enab);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeGUIClipTexture();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalRepaintEditorWindow();

        public static void SetNextControlName(string name)
        {
            GUIUtility.SetNextControlName(name);
        }

        public static string GetNameOfFocusedControl()
        {
            return GUIUtility.GetNameOfFocusedControl();
        }

        public static void FocusControl(string name)
        {
            GUIUtility.FocusControl(name);
        }

        private static void RecordTooltip(Rect position, GUIContent content)
        {
            string tip = content.tooltip;
            if (string.IsNullOrEmpty(tip))
                return;
            Vector2 mouse = Event.current.mousePosition;
            if (!position.Contains(mouse) || !GUIClip.visibleRect.Contains(mouse))
                return;
            s_CurrentTooltip = tip;
            s_PassTooltip = tip;
            Vector2 corner = GUIUtility.GUIToScreenPoint(new Vector2(position.x, position.y));
            s_ToolTipRect = new Rect(corner.x, corner.y, position.width, position.height);
        }

        // Labels and boxes -----------------------------------------------------------------------------

        public static void Label(Rect position, string text) { Label(position, GUIContent.Temp(text), s_Skin.label); }
        public static void Label(Rect position, Texture image) { Label(position, GUIContent.Temp(image), s_Skin.label); }
        public static void Label(Rect position, GUIContent content) { Label(position, content, s_Skin.label); }
        public static void Label(Rect position, string text, GUIStyle style) { Label(position, GUIContent.Temp(text), style); }
        public static void Label(Rect position, Texture image, GUIStyle style) { Label(position, GUIContent.Temp(image), style); }

        public static void Label(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            if (Event.current.type != EventType.Repaint)
                return;
            style.Draw(position, content, false, false, false, false);
            RecordTooltip(position, content);
        }

        public static void Box(Rect position, string text) { Box(position, GUIContent.Temp(text), s_Skin.box); }
        public static void Box(Rect position, Texture image) { Box(position, GUIContent.Temp(image), s_Skin.box); }
        public static void Box(Rect position, GUIContent content) { Box(position, content, s_Skin.box); }
        public static void Box(Rect position, string text, GUIStyle style) { Box(position, GUIContent.Temp(text), style); }
        public static void Box(Rect position, Texture image, GUIStyle style) { Box(position, GUIContent.Temp(image), style); }

        public static void Box(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_BoxHint, FocusType.Passive);
            if (Event.current.rawType == EventType.Repaint)
                style.Draw(position, content, id);
        }

        // Buttons --------------------------------------------------------------------------------------

        public static bool Button(Rect position, string text) { return Button(position, GUIContent.Temp(text), s_Skin.button); }
        public static bool Button(Rect position, Texture image) { return Button(position, GUIContent.Temp(image), s_Skin.button); }
        public static bool Button(Rect position, GUIContent content) { return Button(position, content, s_Skin.button); }
        public static bool Button(Rect position, string text, GUIStyle style) { return Button(position, GUIContent.Temp(text), style); }
        public static bool Button(Rect position, Texture image, GUIStyle style) { return Button(position, GUIContent.Temp(image), style); }

        public static bool Button(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_ButtonHint, FocusType.Native, position);
            Event e = Event.current;
            switch (e.GetTypeForControl(id))
            {
            case EventType.MouseDown:
                if (position.Contains(e.mousePosition))
                {
                    GUIUtility.hotControl = id;
                    e.Use();
                }
                return false;
            case EventType.MouseUp:
                if (GUIUtility.hotControl != id)
                    return false;
                GUIUtility.hotControl = 0;
                e.Use();
                return position.Contains(e.mousePosition);
            case EventType.MouseDrag:
                if (GUIUtility.hotControl == id)
                    e.Use();
                return false;
            case EventType.Repaint:
                style.Draw(position, content, id);
                return false;
            default:
                return false;
            }
        }

        public static bool RepeatButton(Rect position, string text) { return DoRepeatButton(position, GUIContent.Temp(text), s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, Texture image) { return DoRepeatButton(position, GUIContent.Temp(image), s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, GUIContent content) { return DoRepeatButton(position, content, s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, string text, GUIStyle style) { return DoRepeatButton(position, GUIContent.Temp(text), style, FocusType.Native); }
        public static bool RepeatButton(Rect position, Texture image, GUIStyle style) { return DoRepeatButton(position, GUIContent.Temp(image), style, FocusType.Native); }
        public static bool RepeatButton(Rect position, GUIContent content, GUIStyle style) { return DoRepeatButton(position, content, style, FocusType.Native); }

        internal static bool DoRepeatButton(Rect position, GUIContent content, GUIStyle style, FocusType focusType)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_RepeatButtonHint, focusType, position);
            Event e = Event.current;
            switch (e.GetTypeForControl(id))
            {
            case EventType.MouseDown:
                if (position.Contains(e.mousePosition))
                {
                    GUIUtility.hotControl = id;
                    e.Use();
                }
                return false;
            case EventType.MouseUp:
                if (GUIUtility.hotControl != id)
                    return false;
                GUIUtility.hotControl = 0;
                e.Use();
                return position.Contains(e.mousePosition);
            case EventType.Repaint:
                style.Draw(position, content, id);
                return GUIUtility.hotControl == id && position.Contains(e.mousePosition);
            default:
                return false;
            }
        }

        // Toggles --------------------------------------------------------------------------------------

        public static bool Toggle(Rect position, bool value, string text) { return Toggle(position, value, GUIContent.Temp(text), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, Texture image) { return Toggle(position, value, GUIContent.Temp(image), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, GUIContent content) { return Toggle(position, value, content, s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, string text, GUIStyle style) { return Toggle(position, value, GUIContent.Temp(text), style); }
        public static bool Toggle(Rect position, bool value, Texture image, GUIStyle style) { return Toggle(position, value, GUIContent.Temp(image), style); }

        public static bool Toggle(Rect position, bool value, GUIContent content, GUIStyle style)
        {
            return DoToggle(position, GUIUtility.GetControlID(s_ToggleHint, FocusType.Native, position), value, content,
                            style);
        }

        internal static bool DoToggle(Rect position, int id, bool value, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            Event e = Event.current;
            switch (e.GetTypeForControl(id))
            {
            case EventType.MouseDown:
                if (position.Contains(e.mousePosition))
                {
                    GUIUtility.hotControl = id;
                    e.Use();
                }
                break;
            case EventType.MouseUp:
                if (GUIUtility.hotControl == id)
                {
                    GUIUtility.hotControl = 0;
                    e.Use();
                    if (position.Contains(e.mousePosition))
                    {
                        changed = true;
                        return !value;
                    }
                }
                break;
            case EventType.MouseDrag:
                if (GUIUtility.hotControl == id)
                    e.Use();
                break;
            case EventType.Repaint:
                style.Draw(position, content, id, value);
                break;
            }
            return value;
        }

        // Textures -------------------------------------------------------------------------------------

        public static void DrawTexture(Rect position, Texture image)
        {
            DrawTexture(position, image, ScaleMode.StretchToFill, true, 0f);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode)
        {
            DrawTexture(position, image, scaleMode, true, 0f);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend)
        {
            DrawTexture(position, image, scaleMode, alphaBlend, 0f);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend,
                                       float imageAspect)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            // Nothing to draw without an image, or with an aspect from a zero height.
            if (image == null)
                return;
            if (imageAspect == 0f)
            {
                if (image.height == 0)
                    return;
                imageAspect = (float)image.width / (float)image.height;
            }
            Rect screen;
            Rect source;
            if (!CalculateScaledTextureRects(position, scaleMode, imageAspect, out screen, out source))
                return;
            DrawWithTexCoords(screen, image, source, alphaBlend);
        }

        // The screen and source rectangles of a texture of the aspect drawn into position by the mode; false
        // for an unknown mode.
        internal static bool CalculateScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect,
                                                         out Rect screenRect, out Rect sourceRect)
        {
            float destAspect = position.width / position.height;
            screenRect = position;
            sourceRect = new Rect(0f, 0f, 1f, 1f);
            switch (scaleMode)
            {
            case ScaleMode.StretchToFill:
                return true;
            case ScaleMode.ScaleAndCrop:
                if (imageAspect < destAspect)
                {
                    float s = imageAspect / destAspect;
                    sourceRect = new Rect(0f, (1f - s) * 0.5f, 1f, s);
                }
                else
                {
                    float s = destAspect / imageAspect;
                    sourceRect = new Rect(0.5f - s * 0.5f, 0f, s, 1f);
                }
                return true;
            case ScaleMode.ScaleToFit:
                if (imageAspect < destAspect)
                {
                    float s = imageAspect / destAspect;
                    screenRect = new Rect(position.x + position.width * (1f - s) * 0.5f, position.y, s * position.width,
                                          position.height);
                }
                else
                {
                    float s = destAspect / imageAspect;
                    screenRect = new Rect(position.x, position.y + position.height * (1f - s) * 0.5f, position.width,
                                          s * position.height);
                }
                return true;
            default:
                return false;
            }
        }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords)
        {
            DrawTextureWithTexCoords(position, image, texCoords, true);
        }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords, bool alphaBlend)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            DrawWithTexCoords(position, image, texCoords, alphaBlend);
        }

        private static void DrawWithTexCoords(Rect screenRect, Texture image, Rect sourceRect, bool alphaBlend)
        {
            InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
            arguments.screenRect = screenRect;
            arguments.texture = image;
            arguments.sourceRect = sourceRect;
            arguments.color = color;
            arguments.material = alphaBlend ? blendMaterial : blitMaterial;
            Graphics.DrawTexture(ref arguments);
        }
    }
}
