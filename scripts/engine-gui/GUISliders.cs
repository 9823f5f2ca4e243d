using System;

namespace VantleEngine
{
    // Sliders, and scrollbars: a sliding thumb of a size on a track between two repeating end buttons.
    public partial class GUI
    {
        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
        {
            GUIUtility.CheckOnGUI();
            return HorizontalSlider(position, value, leftValue, rightValue, s_Skin.horizontalSlider,
                                    s_Skin.horizontalSliderThumb);
        }

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue,
                                             GUIStyle slider, GUIStyle thumb)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_SliderHint, FocusType.Native, position);
            return Slider(position, value, 0f, leftValue, rightValue, slider, thumb, true, id);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue)
        {
            GUIUtility.CheckOnGUI();
            return VerticalSlider(position, value, topValue, bottomValue, s_Skin.verticalSlider,
                                  s_Skin.verticalSliderThumb);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue,
                                           GUIStyle slider, GUIStyle thumb)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_SliderHint, FocusType.Native, position);
            return Slider(position, value, 0f, topValue, bottomValue, slider, thumb, false, id);
        }

        public static float Slider(Rect position, float value, float size, float start, float end,
                                   GUIStyle slider, GUIStyle thumb, bool horiz, int id)
        {
            GUIUtility.CheckOnGUI();
            return new SliderHandler(position, value, size, start, end, slider, thumb, horiz, id).Handle();
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue,
                                                float rightValue)
        {
            GUIUtility.CheckOnGUI();
            return Scroller(position, value, size, leftValue, rightValue, s_Skin.horizontalScrollbar,
                            s_Skin.horizontalScrollbarThumb, s_Skin.horizontalScrollbarLeftButton,
                            s_Skin.horizontalScrollbarRightButton, true);
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue,
                                                float rightValue, GUIStyle style)
        {
            GUISkin current = skin;
            return Scroller(position, value, size, leftValue, rightValue, style,
                            current.GetStyle(style.name + "thumb"), current.GetStyle(style.name + "leftbutton"),
                            current.GetStyle(style.name + "rightbutton"), true);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue,
                                              float bottomValue)
        {
            GUIUtility.CheckOnGUI();
            return Scroller(position, value, size, topValue, bottomValue, s_Skin.verticalScrollbar,
                            s_Skin.verticalScrollbarThumb, s_Skin.verticalScrollbarUpButton,
                            s_Skin.verticalScrollbarDownButton, false);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue,
                                              float bottomValue, GUIStyle style)
        {
            GUISkin current = skin;
            return Scroller(position, value, size, topValue, bottomValue, style,
                            current.GetStyle(style.name + "thumb"), current.GetStyle(style.name + "upbutton"),
                            current.GetStyle(style.name + "downbutton"), false);
        }

        // The body of every scrollbar: the track in the middle, a stepping button at each end.
        internal static float Scroller(Rect position, float value, float size, float leftValue, float rightValue,
                                       GUIStyle slider, GUIStyle thumb, GUIStyle leftButton, GUIStyle rightButton,
                                       bool horiz)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_SliderHint, FocusType.Passive, position);
            Rect track, first, second;
            if (horiz)
            {
                float left = leftButton.fixedWidth, right = rightButton.fixedWidth;
                track = new Rect(position.x + left, position.y, position.width - left - right, position.height);
                first = new Rect(position.x, position.y, left, position.height);
                second = new Rect(position.xMax - right, position.y, right, position.height);
            }
            else
            {
                float up = leftButton.fixedHeight, down = rightButton.fixedHeight;
                track = new Rect(position.x, position.y + up, position.width, position.height - up - down);
                first = new Rect(position.x, position.y, position.width, up);
                second = new Rect(position.x, position.yMax - down, position.width, down);
            }
            value = Slider(track, value, size, leftValue, rightValue, slider, thumb, horiz, id);
            bool wasMouseUp = Event.current.type == EventType.MouseUp;
            float direction = leftValue < rightValue ? 1f : -1f;
            if (ScrollerRepeatButton(id, first, leftButton))
                value -= scrollStepSize * direction;
            if (ScrollerRepeatButton(id, second, rightButton))
                value += scrollStepSize * direction;
            if (wasMouseUp && Event.current.type == EventType.Used)
                s_ScrollControlId = 0;
            if (leftValue < rightValue)
                return Mathf.Clamp(value, leftValue, rightValue - size);
            return Mathf.Clamp(value, rightValue, leftValue - size);
        }

        // Whether a held end button steps now: at the press, then after 250 ms every 30 ms.
        internal static bool ScrollerRepeatButton(int scrollerID, Rect rect, GUIStyle style)
        {
            if (!DoRepeatButton(rect, GUIContent.none, style, FocusType.Passive))
                return false;
            bool firstPress = s_ScrollControlId != scrollerID;
            s_ScrollControlId = scrollerID;
            bool step = false;
            DateTime now = SystemClock.now;
            if (firstPress)
            {
                changed = true;
                step = true;
                nextScrollStepTime = now.AddMilliseconds(250);
            }
            else if (now.Ticks >= nextScrollStepTime.Ticks)
            {
                changed = true;
                step = true;
                nextScrollStepTime = now.AddMilliseconds(30);
            }
            if (Event.current.type == EventType.Repaint)
                InternalRepaintEditorWindow();
            return step;
        }
    }
}
