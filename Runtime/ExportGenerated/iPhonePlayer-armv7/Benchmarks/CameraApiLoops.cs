using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost.Benchmarks
{
    // Managed ends of the camera and stack-trace benchmarks.
    public static class CameraApiLoops
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void EmptyGetRect(Camera self, out Rect value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void EmptySetRect(Camera self, ref Rect value);

        public static float RectGetSet(Camera camera, int n)
        {
            float sum = 0f;
            for (int i = 0; i < n; i++)
            {
                Rect r = camera.rect;
                sum += r.width;
                camera.rect = r;
            }
            return sum;
        }

        public static float EmptyRectGetSet(Camera camera, int n)
        {
            float sum = 0f;
            for (int i = 0; i < n; i++)
            {
                Rect r;
                EmptyGetRect(camera, out r);
                sum += r.width;
                EmptySetRect(camera, ref r);
            }
            return sum;
        }

        // The trace is taken 10 frames deep (this method's frames included).
        [MethodImpl(MethodImplOptions.NoInlining)]
        public static int EngineTrace(int depth)
        {
            if (depth > 1)
                return EngineTrace(depth - 1);
            return StackTraceUtility.ExtractStackTrace().Length;
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        public static int LibraryTrace(int depth)
        {
            if (depth > 1)
                return LibraryTrace(depth - 1);
            return new StackTrace(1, true).ToString().Length;
        }
    }
}
