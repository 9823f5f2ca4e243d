using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // A script's state sent and received as a network view observing it does
    // (Runtime/Mono/Host/NetworkProbes.cpp).
    internal static class NetworkProbe
    {
        // The sender's changed flag (1 or 0), the bits sent, the receiver's read ok (1 or 0).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] SendScriptState(MonoBehaviour sender, MonoBehaviour receiver);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ForgetScriptStates();
    }
}
