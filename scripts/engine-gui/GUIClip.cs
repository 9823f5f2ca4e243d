using System.Runtime.CompilerServices;

namespace VantleEngine
{
    // The managed face of the engine's GUI clip stack; the current event goes along so that the engine can
    // re-express its pointer position in the innermost clip.
    internal sealed class GUIClip
    {
        internal static void Push(Rect screenRect)
        {
            Push(screenRect, Vector2.zero);
        }

        internal static void Push(Rect screenRect, Vector2 scrollOffset)
        {
            Event e = Event.current;
            Internal_Push(e, (int)e.type, screenRect, scrollOffset, Vector2.zero, false);
        }

        internal static void Internal_Push(Event e, int eventType, Rect screenRect, Vector2 scrollOffset,
                                           Vector2 renderOffset, bool resetOffset)
        {
            INTERNAL_CALL_Push(e, eventType, ref screenRect, ref scrollOffset, ref renderOffset, resetOffset);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Push(Event e, int eventType, ref Rect screenRect,
                                                      ref Vector2 scrollOffset, ref Vector2 renderOffset,
                                                      bool resetOffset);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Pop(Event e, int eventType);

        internal static void Pop()
        {
            Event e = Event.current;
            Pop(e, (int)e.type);
        }

        public static extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static Vector2 Unclip(Vector2 pos)
        {
            INTERNAL_CALL_Unclip_Vector2_icall(ref pos);
            return pos;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Unclip_Vector2_icall(ref Vector2 pos);

        public static Rect Unclip(Rect rect)
        {
            INTERNAL_CALL_Unclip_Rect_icall(ref rect);
            return rect;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Unclip_Rect_icall(ref Rect rect);

        public static Vector2 Clip(Vector2 absolutePos)
        {
            INTERNAL_CALL_Clip_Vector2_icall(ref absolutePos);
            return absolutePos;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Clip_Vector2_icall(ref Vector2 absolutePos);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Matrix4x4 GetMatrix();

        internal static void Internal_SetMatrix(Event e, int eventType, Matrix4x4 m)
        {
            INTERNAL_CALL_SetMatrix(e, eventType, ref m);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetMatrix(Event e, int eventType, ref Matrix4x4 m);

        public static extern Rect visibleRect
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Begin(Event e, int eventType);

        internal static Vector2 GetAbsoluteMousePosition()
        {
            Vector2 position;
            INTERNAL_GetAbsoluteMousePosition(out position);
            return position;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_GetAbsoluteMousePosition(out Vector2 output);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void End(int eventType);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void EndThroughException();
    }
}
