using System.Runtime.CompilerServices;

namespace VantleHost
{
    // The game services on a device of the test's own (Runtime/Mono/Host/GameCenterProbes.cpp).
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GameCenterUseDevice(string lines, string systemVersion);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void GameCenterSettle();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GameCenterFrame();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GameCenterQueued();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string GameCenterReports();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int TextureWidth(VantleEngine.Object texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int TextureHeight(VantleEngine.Object texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int TextureFirstRed(VantleEngine.Object texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool WriteSolidPNG(string path, int width, int height, int red);
    }
}
