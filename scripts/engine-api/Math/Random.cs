using System.Runtime.CompilerServices;

namespace VantleEngine
{
    // The engine's one random generator, shared by every caller.
    public static class Random
    {
        public static extern int seed
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // In [0, 1], both ends included.
        public static extern float value
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Between min and max, both included; min may exceed max.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Range(float min, float max);

        // min <= result < max; for min > max, max < result <= min; min when equal.
        public static int Range(int min, int max) { return RandomRangeInt(min, max); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RandomRangeInt(int min, int max);
    }
}
