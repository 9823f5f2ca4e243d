using System.Runtime.CompilerServices;

namespace VantleHost
{
    // Player-loop frames on the engine host's test clock, its log, and engine objects by instance ID.
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern VantleEngine.Object WrapperOfInstanceID(int instanceID);
    }
}
