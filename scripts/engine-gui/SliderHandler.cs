using System;

namespace VantleEngine
{
    // What a slider keeps from the press to the release.
    internal sealed class SliderState
    {
        public float dragOrigin;
        public float dragOriginValue;
        public bool dragging;
    }

    // The input and drawing of one slider or scrollbar track for one event: press, drag and release,
    // paging on the track with its auto-repeat, and the thumb.
    internal struct SliderHandler
    {
        private Rect trackRect;
        private float currentValue;
        private float thumbExtent;
        private float rangeStart;
        private float rangeEnd;
        private GUIStyle trackStyle;
        private GUIStyle thumbStyle;
        private bool isHorizontal;
        private int controlId;
        private Rect? cachedThumbRect;

        public SliderHandler(Rect trackRect, float currentValue, float thumbExtent, float rangeStart, float rangeEnd,
                             GUIStyle trackStyle, GUIStyle thumbStyle, bool isHorizontal, int controlId)
        {
            this.trackRect = trackRect;
            this.currentValue = currentValue;
            this.thumbExtent = thumbExtent;
            this.rangeStart = rangeStart;
            this.rangeEnd = rangeEnd;
            this.trackStyle = trackStyle;
            this.thumbStyle = thumbStyle;
            this.isHorizontal = isHorizontal;
            this.controlId = controlId;
            cachedThumbRect = null;
        }

        public float Handle()
        {
            if (trackStyle == null || thumbStyle == null)
                return currentValue;
            switch (CurrentEventType())
            {
            case EventType.MouseDown:
                return OnMouseDown();
            case EventType.MouseUp:
                return OnMouseUp();
            case EventType.MouseDrag:
                return OnMouseDrag();
            case EventType.Repaint:
                return OnRepaint();
            default:
                return currentValue;
            }
        }

        private float OnMouseDown()
        {
            Event e = CurrentEvent();
            if (!trackRect.Contains(e.mousePosition) || IsEmptyRange())
                return currentValue;
            GUI.scrollTroughSide = 0;
            GUIUtility.hotControl = controlId;
            e.Use();
            if (ThumbHitRect().Contains(e.mousePosition))
            {
                BeginDrag(ClampedValue());
                return currentValue;
            }
            GUI.changed = true;
            if (PagingEnabled())
            {
                DragState().dragging = false;
                GUI.nextScrollStepTime = SystemClock.now.AddMilliseconds(250);
                GUI.scrollTroughSide = PointerSideOfThumb();
                return PagedValue();
            }
            float v = ValueAtPointer();
            BeginDrag(v);
            return ClampValue(v);
        }

        private float OnMouseDrag()
        {
            if (GUIUtility.hotControl != controlId)
                return currentValue;
            SliderState state = DragState();
            if (!state.dragging)
                return currentValue;
            GUI.changed = true;
            CurrentEvent().Use();
            return ClampValue(state.dragOriginValue + (PointerOffset() - state.dragOrigin) / PixelsPerUnit());
        }

        private float OnMouseUp()
        {
            if (GUIUtility.hotControl == controlId)
            {
                CurrentEvent().Use();
                GUIUtility.hotControl = 0;
            }
            return currentValue;
        }

        private float OnRepaint()
        {
            trackStyle.Draw(trackRect, GUIContent.none, controlId);
            thumbStyle.Draw(ThumbRectangle(), GUIContent.none, controlId);
            Vector2 mouse = CurrentEvent().mousePosition;
            if (GUIUtility.hotControl != controlId || !trackRect.Contains(mouse) || IsEmptyRange())
                return currentValue;
            if (ThumbRectangle().Contains(mouse))
            {
                // Paging has brought the thumb under the pointer: it ends there.
                if (GUI.scrollTroughSide != 0)
                    GUIUtility.hotControl = 0;
                return currentValue;
            }
            GUI.InternalRepaintEditorWindow();
            DateTime now = SystemClock.now;
            if (now.Ticks < GUI.nextScrollStepTime.Ticks)
                return currentValue;
            if (PointerSideOfThumb() != GUI.scrollTroughSide)
                return currentValue;
            GUI.nextScrollStepTime = now.AddMilliseconds(30);
            if (PagingEnabled())
            {
                DragState().dragging = false;
                GUI.changed = true;
                return PagedValue();
            }
            return ClampedValue();
        }

        private static Event CurrentEvent()
        {
            return Event.current;
        }

        private EventType CurrentEventType()
        {
            return CurrentEvent().GetTypeForControl(controlId);
        }

        private bool IsEmptyRange()
        {
            return rangeStart == rangeEnd;
        }

        private float ThumbLength()
        {
            if (isHorizontal)
                return thumbStyle.fixedWidth != 0f ? thumbStyle.fixedWidth : thumbStyle.padding.horizontal;
            return thumbStyle.fixedHeight != 0f ? thumbStyle.fixedHeight : thumbStyle.padding.vertical;
        }

        private float PixelsPerUnit()
        {
            float length = isHorizontal ? trackRect.width : trackRect.height;
            float padding = isHorizontal ? trackStyle.padding.horizontal : trackStyle.padding.vertical;
            return (length - padding - ThumbLength()) / (rangeEnd - rangeStart);
        }

        private float MinThumbValue()
        {
            return Mathf.Min(rangeStart, rangeEnd);
        }

        private float MaxThumbValue()
        {
            return Mathf.Max(rangeStart, rangeEnd) - thumbExtent;
        }

        private float ClampValue(float value)
        {
            return Mathf.Clamp(value, MinThumbValue(), MaxThumbValue());
        }

        private float ClampedValue()
        {
            return ClampValue(currentValue);
        }

        internal Rect ThumbRectangle()
        {
            if (!cachedThumbRect.HasValue)
                cachedThumbRect = isHorizontal ? HorizontalThumbRectangle() : VerticalThumbRectangle();
            return cachedThumbRect.Value;
        }

        private Rect HorizontalThumbRectangle()
        {
            float p = PixelsPerUnit();
            float c = ClampedValue();
            RectOffset pad = trackStyle.padding;
            float length = ThumbLength();
            float y = trackRect.y + pad.top;
            float height = trackRect.height - pad.vertical;
            if (rangeStart < rangeEnd)
                return new Rect((c - rangeStart) * p + trackRect.x + pad.left, y, thumbExtent * p + length, height);
            return new Rect((c + thumbExtent - rangeStart) * p + trackRect.x + pad.left, y,
                            thumbExtent * -p + length, height);
        }

        private Rect VerticalThumbRectangle()
        {
            float p = PixelsPerUnit();
            float c = ClampedValue();
            RectOffset pad = trackStyle.padding;
            float length = ThumbLength();
            float x = trackRect.x + pad.left;
            float width = trackRect.width - pad.horizontal;
            if (rangeStart < rangeEnd)
                return new Rect(x, (c - rangeStart) * p + trackRect.y + pad.top, width, thumbExtent * p + length);
            return new Rect(x, (c + thumbExtent - rangeStart) * p + trackRect.y + pad.top, width,
                            thumbExtent * -p + length);
        }

        // The thumb grown to at least 12 by 12 pixels about its centre, for presses.
        private Rect ThumbHitRect()
        {
            Rect r = ThumbRectangle();
            if (r.width < 12f)
            {
                r.x -= (12f - r.width) / 2f;
                r.width = 12f;
            }
            if (r.height < 12f)
            {
                r.y -= (12f - r.height) / 2f;
                r.height = 12f;
            }
            return r;
        }

        private float PointerOffset()
        {
            Vector2 mouse = CurrentEvent().mousePosition;
            return isHorizontal ? mouse.x - trackRect.x : mouse.y - trackRect.y;
        }

        private float ValueAtPointer()
        {
            Rect thumb = ThumbRectangle();
            float t = isHorizontal ? thumb.width : thumb.height;
            return (PointerOffset() - t * 0.5f) / PixelsPerUnit() + rangeStart - thumbExtent * 0.5f;
        }

        private float ThumbFarEdge()
        {
            Rect thumb = ThumbRectangle();
            return isHorizontal ? thumb.xMax - trackRect.x : thumb.yMax - trackRect.y;
        }

        private int PointerSideOfThumb()
        {
            Vector2 mouse = CurrentEvent().mousePosition;
            Rect thumb = ThumbRectangle();
            return (isHorizontal ? mouse.x > thumb.x : mouse.y > thumb.y) ? 1 : -1;
        }

        private bool PagingEnabled()
        {
            return thumbExtent != 0f && GUI.usePageScrollbars;
        }

        private float PagedValue()
        {
            float direction = rangeEnd < rangeStart ? -1f : 1f;
            float v = PointerOffset() > ThumbFarEdge() ? currentValue + thumbExtent * direction * 0.9f
                                                       : currentValue - thumbExtent * direction * 0.9f;
            return ClampValue(v);
        }

        private SliderState DragState()
        {
            return (SliderState)GUIUtility.GetStateObject(typeof(SliderState), controlId);
        }

        private void BeginDrag(float value)
        {
            SliderState state = DragState();
            state.dragOrigin = PointerOffset();
            state.dragOriginValue = value;
            state.dragging = true;
        }
    }
}
