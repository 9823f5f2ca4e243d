using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public enum ColorSpace
    {
        Uninitialized = -1,
        Gamma = 0,
        Linear = 1,
    }

    public sealed class QualitySettings
    {
        // Samples of the current quality level's multisampling.
        public static extern int antiAliasing
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The player's colour space where linear rendering is supported, else gamma.
        public static extern ColorSpace activeColorSpace
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
