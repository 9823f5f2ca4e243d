using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public sealed class Shader : Object
    {
        public extern int maximumLOD
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern int globalMaximumLOD
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Draws once with every loaded shader so that none is compiled on first use.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void WarmupAllShaders();
    }
}
