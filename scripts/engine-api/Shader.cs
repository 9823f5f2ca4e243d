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

        // The same warm-up spread over frames: at most this many combinations a call, going on from the last
        // call unless restarting; false once all are drawn.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool WarmupShadersStep(int combinations, bool restart);
    }
}
