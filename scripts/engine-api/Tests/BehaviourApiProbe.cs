using System;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine host's test calls for behaviours, cameras, touches and stack traces
    // (Runtime/Mono/Host/BehaviourApiProbes.cpp).
    internal static class BehaviourApiProbe
    {
        // The value size, then each instance field's offset in declaration order.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] ValueTypeLayout(Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool TouchFromBytes(byte[] bytes, out Touch touch);
    }
}
