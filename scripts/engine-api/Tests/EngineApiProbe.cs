using System.Runtime.CompilerServices;

namespace VantleHost
{
    // The engine host's test calls for the script API's bindings (Runtime/Mono/Host/EngineApiProbes.cpp).
    internal static class EngineApiProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool ValueTypeLayoutsMatch();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int WriteTextAssetFile(string path, string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsObjectLoaded(int instanceID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyNow(VantleEngine.Object target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void MarkBeingDestroyed(VantleEngine.GameObject target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetRandomState(uint x, uint y, uint z, uint w);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void GetRandomState(out uint x, out uint y, out uint z, out uint w);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] RegisteredInternalCalls();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] DeclaredInternalCallsWithoutBody();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ShaderPropertyID(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string ShaderPropertyName(int id);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int BooleanArgument(int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ConvertRecords(object[] elements);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LastConvertedRecordCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetCachedPointer(VantleEngine.Object wrapper, VantleEngine.Object other);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearCachedPointer(VantleEngine.Object wrapper);
        // The player's pause state (0 running, 1 paused, 2 in the background).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetPlayerPause(int pause);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int PlayerPause();
    }
}
