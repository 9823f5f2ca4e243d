using System.Runtime.CompilerServices;

namespace VantleEngine
{
    // Immediate drawing on the graphics device: Begin, vertices with the current colour, End.
    public sealed class GL
    {
        // Modes 4 (triangles), 5 (triangle strip), 7 (quads) and 1 (lines).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Begin(int mode);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Vertex3(float x, float y, float z);

        public static void Color(Color c)
        {
            INTERNAL_CALL_Color(ref c);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Color(ref Color c);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void End();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetRevertBackfacing(bool revertBackFaces);
    }
}
