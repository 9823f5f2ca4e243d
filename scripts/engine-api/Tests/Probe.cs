using System;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine host's test calls (Runtime/Mono/Host/HostProbes.cpp).
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TextAsset CreateTextAsset(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyEngineObject(VantleEngine.Object target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern VantleEngine.Object WrapperOfInstanceID(int instanceID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsCachedPointerSet(VantleEngine.Object target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RaiseNullReference();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RaiseIndexOutOfRange();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RaiseVantle(string message, int repeat);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string RoundTripString(string text);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string StringFromBytes(byte[] utf8);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogFileAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogLineAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogModeAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] DescribeException(Exception exception);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] ScriptMethodTable(Type type, out int kind);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] RequiredComponentTypes(Type type);
    }
}
