using System.Runtime.CompilerServices;

namespace VantleHost
{
    // The engine host's download calls (Runtime/Mono/Host/DownloadProbes.cpp).
    internal static class DownloadProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StartDownloadServer(string folder);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool WriteBundleContainer(string path, string fileName, string assetName, string text,
                                                       bool compressed);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void InstallDownloads();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PumpRunLoop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LogFromOtherThread(string text);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern VantleEngine.AssetBundleCreateRequest CreateBundleRequest(VantleEngine.Object target,
                                                                                       bool done);
    }
}
